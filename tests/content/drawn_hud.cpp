#include "drawn_hud.h"

#include <algorithm>
#include <memory>

#include "pack_reader.h"

namespace {

constexpr int kHudBank = 37;
constexpr int kFirstToolAnim = 3;

const Pack& Media() {
  static const Pack p = ReadPack(BinDir() / "Resources" / "media.sfp");
  return p;
}

// The entry a texture name reaches with the game's rule: the first stored name that is a prefix
// of the wanted one.
const PackEntry* TextureEntry(const std::string& wanted) {
  for (const PackEntry& e : Media().entries)
    if (wanted.compare(0, e.name.size(), e.name) == 0) return &e;
  return nullptr;
}

// A frame of the HUD bank drawn in place at (0, 0) over a clear screen.
struct Screen {
  uint8_t rgba[600][800][4] = {};
  const uint8_t* At(int x, int y) const { return rgba[y][x]; }
};

std::unique_ptr<Screen> ReadFrame(int anim, int step) {
  auto s = std::make_unique<Screen>();
  if (Media().entries.size() <= kHudBank) return s;
  const Bank b = ParseBank(Media().entries[kHudBank].bytes);
  for (int pi : b.FrameOf(anim, step).parts) {
    const Part& p = b.parts.at(static_cast<size_t>(pi));
    const PackRect& r = b.rects.at(static_cast<size_t>(p.rect));
    const PackEntry* tex = TextureEntry(b.names.at(static_cast<size_t>(r.tex)));
    if (!tex) continue;
    const Image img = DecodePng(tex->bytes);
    if (img.rgba.empty()) continue;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        const int sx = p.ox + x, sy = p.oy + y;
        if (sx < 0 || sx >= 800 || sy < 0 || sy >= 600) continue;
        const size_t at = (static_cast<size_t>(r.y + y) * img.w + (r.x + x)) * 4;
        std::copy_n(img.rgba.begin() + static_cast<std::ptrdiff_t>(at), 4, s->rgba[sy][sx]);
      }
  }
  return s;
}

// Tool k's button picture (its step 0).
const Screen& ButtonFrame(int k) {
  static std::unique_ptr<Screen> frames[4];
  if (!frames[k]) frames[k] = ReadFrame(kFirstToolAnim + k, 0);
  return *frames[k];
}

// The frame drawn over the needles: the top bar with its plaques and their icons.
const Screen& HudFrame() {
  static const std::unique_ptr<Screen> frame = ReadFrame(0, 0);
  return *frame;
}

}  // namespace

bool DrawnToolButtonCovers(int k, int x, int y) {
  return x >= 0 && x < 800 && y >= 0 && y < 600 && ButtonFrame(k).At(x, y)[3] >= 128;
}

DrawnBox DrawnToolButton(int k) {
  DrawnBox d{800, 600, -1, -1, 0, 0, false};
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (DrawnToolButtonCovers(k, x, y)) {
        d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y);
        d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
        d.found = true;
      }
  d.cx = 0.5f * static_cast<float>(d.x0 + d.x1 + 1);
  d.cy = 0.5f * static_cast<float>(d.y0 + d.y1 + 1);
  return d;
}

// The plaque is greyish wood, its channels within 40 of one another however its gradient runs;
// the coin, the log and the brick on it are each of a stronger colour than that over most of
// their pictures. The columns holding such pixels fall into one run per icon.
std::vector<DrawnBox> DrawnResourceIcons(int x0, int y0, int x1, int y1) {
  constexpr int kColourful = 50;
  std::vector<DrawnBox> icons;
  for (int x = x0; x <= x1; ++x) {
    int top = 600, bottom = -1;
    for (int y = y0; y <= y1; ++y) {
      const uint8_t* p = HudFrame().At(x, y);
      const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
      if (p[3] >= 128 && spread > kColourful) top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (bottom < 0) continue;
    if (icons.empty() || icons.back().x1 < x - 1) icons.push_back({x, top, x, bottom, 0, 0, true});
    DrawnBox& d = icons.back();
    d.x1 = x, d.y0 = std::min(d.y0, top), d.y1 = std::max(d.y1, bottom);
  }
  for (DrawnBox& d : icons) {
    d.cx = 0.5f * static_cast<float>(d.x0 + d.x1 + 1);
    d.cy = 0.5f * static_cast<float>(d.y0 + d.y1 + 1);
  }
  return icons;
}
