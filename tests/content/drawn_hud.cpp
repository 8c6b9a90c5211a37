#include "drawn_hud.h"

#include <algorithm>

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

// The opacity of tool k's button picture (its step 0, drawn in place at (0, 0)) over the screen.
struct Coverage {
  bool opaque[600][800] = {};
};

const Coverage& ButtonCoverage(int k) {
  static Coverage cover[4];
  static bool read[4] = {};
  Coverage& c = cover[k];
  if (read[k]) return c;
  read[k] = true;
  if (Media().entries.size() <= kHudBank) return c;
  const Bank b = ParseBank(Media().entries[kHudBank].bytes);
  for (int pi : b.FrameOf(kFirstToolAnim + k, 0).parts) {
    const Part& p = b.parts.at(static_cast<size_t>(pi));
    const Rect& r = b.rects.at(static_cast<size_t>(p.rect));
    const PackEntry* tex = TextureEntry(b.names.at(static_cast<size_t>(r.tex)));
    if (!tex) continue;
    const Image img = DecodePng(tex->bytes);
    if (img.rgba.empty()) continue;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        const int sx = p.ox + x, sy = p.oy + y;
        if (sx >= 0 && sx < 800 && sy >= 0 && sy < 600 && img.Alpha(r.x + x, r.y + y) >= 128)
          c.opaque[sy][sx] = true;
      }
  }
  return c;
}

}  // namespace

bool DrawnToolButtonCovers(int k, int x, int y) {
  return x >= 0 && x < 800 && y >= 0 && y < 600 && ButtonCoverage(k).opaque[y][x];
}

DrawnButton DrawnToolButton(int k) {
  DrawnButton d{800, 600, -1, -1, 0, 0, false};
  const Coverage& c = ButtonCoverage(k);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (c.opaque[y][x]) {
        d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y);
        d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
        d.found = true;
      }
  d.cx = 0.5f * static_cast<float>(d.x0 + d.x1 + 1);
  d.cy = 0.5f * static_cast<float>(d.y0 + d.y1 + 1);
  return d;
}
