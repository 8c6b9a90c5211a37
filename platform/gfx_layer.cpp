#include "platform/gfx_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gfx_draw_key.h"
#include "platform/gfx_gl.h"

namespace gfx::layer {
namespace {

using internal::SpriteVertex;

// Below half a screen of drawing the copies would save little.
constexpr double kWorthKeeping = 0.5 * double(kFrameWidth) * kFrameHeight;
constexpr int kBucket = 32;  // the side of the squares that index the copied rectangles
constexpr int kBucketsX = (kFrameWidth + kBucket - 1) / kBucket;
constexpr int kBucketsY = (kFrameHeight + kBucket - 1) / kBucket;

// Which texels of a texture have alpha 255, a bit each, row by row.
struct Opacity {
  int width = 0, height = 0, words = 0;
  std::vector<uint64_t> bits;

  bool Whole(int u0, int v0, int u1, int v1) const {
    if (u0 < 0 || v0 < 0 || u1 > width || v1 > height || u0 >= u1 || v0 >= v1) return false;
    for (int v = v0; v < v1; ++v) {
      const uint64_t* row = &bits[size_t(v) * words];
      for (int u = u0; u < u1;) {
        int bit = u & 63, n = std::min(64 - bit, u1 - u);
        uint64_t mask = (n == 64 ? ~0ull : ((1ull << n) - 1)) << bit;
        if ((row[u >> 6] & mask) != mask) return false;
        u += n;
      }
    }
    return true;
  }
};

// A quad of the sequence: what pairs it with its twin in the saved picture, and its pixels.
struct Kept {
  uint64_t key;  // the draw's key and the quad's corners
  Rect pixels;   // where it lay in the saved picture
};

// A draw of the sequence: held back, or drawn and kept for the picture saved after it.
struct SequenceDraw {
  DeviceState s{};
  unsigned texture = 0;
  Size size{};
  std::vector<SpriteVertex> vertices;
  std::vector<Kept> quads;  // one for each 4 vertices, worked out once when the draw comes
};

// The frame's transform (world · view · projection into window pixels) as the layer can follow
// it by copying: every point moved by the same whole number of pixels, (x, y) to (x + px, y + py),
// nothing scaled, turned or seen in perspective and depth moving no point. The scroll is then the
// change of (px, py) from the saved picture, in the pixels the copies move by, whatever units the
// world's translation is in. The transform is affine once its last column is (0, 0, 0, w > 0); it
// is read through the window rule itself at the origin and a frame's width and height from it.
bool WholePixelShift(const Mat4& wvp, int& px, int& py) {
  const auto& m = wvp.m;
  if (m[0][3] != 0 || m[1][3] != 0 || m[2][3] != 0 || !(m[3][3] > 0)) return false;
  using internal::SamePlace;
  using internal::ToWindow;
  const float w = float(kFrameWidth), h = float(kFrameHeight);
  internal::Window o = ToWindow(wvp, {0, 0, 0, 0, 0, 0}),
                   across = ToWindow(wvp, {w, 0, 0, 0, 0, 0}),
                   down = ToWindow(wvp, {0, h, 0, 0, 0, 0}),
                   deep = ToWindow(wvp, {0, 0, 1, 0, 0, 0});
  if (!SamePlace(across.x - o.x, w) || !SamePlace(across.y, o.y) || !SamePlace(down.y - o.y, h) ||
      !SamePlace(down.x, o.x) || !SamePlace(deep.x, o.x) || !SamePlace(deep.y, o.y))
    return false;
  if (!(std::fabs(o.x) < 1.0e6f && std::fabs(o.y) < 1.0e6f)) return false;
  if (!internal::OnWholePixel(o.x) || !internal::OnWholePixel(o.y)) return false;
  px = int(std::lround(o.x)), py = int(std::lround(o.y));
  return true;
}

// Blending that leaves nothing of what lay under a texel of alpha 255.
bool Covers(const DeviceState& s) {
  return !s.blend || (s.source == Blend::SourceAlpha && s.destination == Blend::InverseSourceAlpha);
}

void DrawRun(const DeviceState& s, const SpriteVertex* v, int quads, unsigned texture) {
  if (quads <= 0) return;
  internal::SpriteRun run{0, 0, quads};
  gl::DrawSprites(s, v, quads, &texture, &run, 1);
}

// A quad's pixels in the frame: it lands texel for pixel, so its corners are whole.
Rect Pixels(const Mat4& wvp, const SpriteVertex* q) {
  internal::Window a = internal::ToWindow(wvp, q[0]), d = internal::ToWindow(wvp, q[3]);
  return {int(std::lround(std::min(a.x, d.x))), int(std::lround(std::min(a.y, d.y))),
          int(std::lround(std::max(a.x, d.x))), int(std::lround(std::max(a.y, d.y)))};
}

bool InFrame(const Rect& r, int dx, int dy) {
  return r.left - dx >= 0 && r.top - dy >= 0 && r.right - dx <= kFrameWidth &&
         r.bottom - dy <= kFrameHeight && r.left < r.right && r.top < r.bottom;
}

// Rectangles of the frame (those to copy, those that changed), indexed by the squares they touch.
struct RectIndex {
  std::vector<Rect> rects;
  std::vector<std::vector<int>> buckets = std::vector<std::vector<int>>(kBucketsX * kBucketsY);

  void Clear() {
    rects.clear();
    for (auto& b : buckets) b.clear();
  }
  void Add(const Rect& r) {
    int i = int(rects.size());
    rects.push_back(r);
    for (int by = r.top / kBucket; by <= (r.bottom - 1) / kBucket; ++by)
      for (int bx = r.left / kBucket; bx <= (r.right - 1) / kBucket; ++bx)
        buckets[size_t(by * kBucketsX + bx)].push_back(i);
  }
  // Only the part inside the frame: nothing outside it is ever copied.
  void AddClipped(Rect r) {
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kFrameWidth),
         std::min(r.bottom, kFrameHeight)};
    if (r.left < r.right && r.top < r.bottom) Add(r);
  }
  // Whether q, inside the frame, lies whole inside one of the rectangles.
  bool Inside(const Rect& q) const {
    if (!InFrame(q, 0, 0)) return false;
    for (int i : buckets[size_t(q.top / kBucket * kBucketsX + q.left / kBucket)]) {
      const Rect& r = rects[size_t(i)];
      if (r.left <= q.left && r.top <= q.top && q.right <= r.right && q.bottom <= r.bottom)
        return true;
    }
    return false;
  }
  // Whether q, inside the frame, overlaps any of the rectangles.
  bool Touches(const Rect& q) const;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool RectIndex::Touches(const Rect& q) const {
  for (int by = q.top / kBucket; by <= (q.bottom - 1) / kBucket; ++by)
    for (int bx = q.left / kBucket; bx <= (q.right - 1) / kBucket; ++bx)
      for (int i : buckets[size_t(by * kBucketsX + bx)])
        if (Overlap(rects[size_t(i)], q)) return true;
  return false;
}

// Rows of copied rectangles side by side become one blit.
void MergeSpans(std::vector<Rect>& rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
    if (a.top != b.top) return a.top < b.top;
    if (a.bottom != b.bottom) return a.bottom < b.bottom;
    return a.left < b.left;
  });
  size_t kept = 0;
  for (const Rect& r : rects) {
    Rect& last = rects[kept > 0 ? kept - 1 : 0];
    if (kept > 0 && last.top == r.top && last.bottom == r.bottom && r.left <= last.right) {
      last.right = std::max(last.right, r.right);
      continue;
    }
    rects[kept++] = r;
  }
  rects.resize(kept);
}

// This frame's quads of the sequence, in order, as the restore sees them.
struct Now {
  uint64_t key;
  Rect pixels;
  bool opaque, matched;
};

struct State {
  std::unordered_map<unsigned, Opacity> opacity;
  // This frame: its sequence of draws under one shift of the frame's transform (tx, ty), in window
  // pixels, from its first such draw.
  bool started = false, open = true;
  bool holding = false;  // the sequence so far is held back, not drawn
  int tx = 0, ty = 0;
  std::vector<SequenceDraw> seen;
  size_t count = 0;  // draws in `seen` this frame
  double area = 0;
  // The layer target: the frame after the sequence `kept`, drawn under the shift (sx, sy).
  bool saved = false;
  int sx = 0, sy = 0;
  std::vector<Kept> kept;
  size_t keptDraws = 0;
  uint64_t copied = 0;  // pixels copied from the layer target since the device was made
  // The restore's scratch, kept from frame to frame so that a steady scroll allocates nothing.
  std::vector<Now> now;
  RectIndex copies, dirty;
  std::vector<Rect> changed;
  std::vector<SpriteVertex> rest;
  std::unordered_map<uint64_t, std::vector<size_t>> where;  // kept quads by key
  std::vector<bool> used;                                   // kept quads matched
};

// Never destroyed, like the device's own state (gfx.cpp): a texture released from a static
// destructor at exit, while the device still lives, reaches it.
State& scrolling = *new State;

// Whether every pixel of the quad is written with alpha 255: its vertices opaque and every texel
// under it opaque, read texel for pixel (the layer takes only point-sampled runs: see Sprites).
bool Opaque(const SequenceDraw& h, const SpriteVertex* q) {
  for (int k = 0; k < 4; ++k)
    if ((q[k].argb >> 24) != 0xFF) return false;
  auto it = scrolling.opacity.find(h.texture);
  if (it == scrolling.opacity.end()) return false;
  float w = float(h.size.width), t = float(h.size.height);
  int u0 = int(std::lround(std::min(q[0].u, q[3].u) * w));
  int u1 = int(std::lround(std::max(q[0].u, q[3].u) * w));
  int v0 = int(std::lround(std::min(q[0].v, q[3].v) * t));
  int v1 = int(std::lround(std::max(q[0].v, q[3].v) * t));
  return it->second.Whole(u0, v0, u1, v1);
}

// Pairs this frame's quads with the kept ones, keeping their order: a quad is matched to the
// first kept quad just like it after the last one matched. What is left over on either side, a
// quad that came, went or changed, is where the saved picture is wrong: nothing over it is
// copied. A pixel copied thus lies under the same quads, in the same order, as when it was saved.
void Match(std::vector<Now>& now, std::vector<Rect>& dirty, int dx, int dy) {
  auto& where = scrolling.where;
  auto& used = scrolling.used;
  where.clear();
  for (size_t k = 0; k < scrolling.kept.size(); ++k) where[scrolling.kept[k].key].push_back(k);
  used.assign(scrolling.kept.size(), false);
  size_t last = 0;
  bool any = false;
  for (Now& q : now) {
    q.matched = false;
    auto it = where.find(q.key);
    if (it != where.end())
      for (size_t k : it->second)
        if (!used[k] && (!any || k > last)) {
          used[k] = true, last = k, any = true, q.matched = true;
          break;
        }
    if (!q.matched) dirty.push_back(q.pixels);
  }
  for (size_t k = 0; k < scrolling.kept.size(); ++k)
    if (!used[k]) {
      Rect r = scrolling.kept[k].pixels;
      dirty.push_back({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    }
}

// The held draws, made from the layer target: see the header.
void Restore() {
  const int dx = scrolling.tx - scrolling.sx, dy = scrolling.ty - scrolling.sy;
  auto& now = scrolling.now;
  auto& copies = scrolling.copies;
  auto& dirty = scrolling.dirty;
  auto& rest = scrolling.rest;
  now.clear();
  for (size_t i = 0; i < scrolling.count; ++i) {
    const SequenceDraw& h = scrolling.seen[i];
    const bool covers = Covers(h.s);
    for (size_t j = 0; j < h.quads.size(); ++j)
      now.push_back(
          {h.quads[j].key, h.quads[j].pixels, covers && Opaque(h, &h.vertices[j * 4]), false});
  }
  auto& changed = scrolling.changed;
  changed.clear();
  Match(now, changed, dx, dy);
  dirty.Clear();
  for (const Rect& r : changed) dirty.AddClipped(r);
  copies.Clear();
  for (const Now& q : now)
    if (q.matched && q.opaque && InFrame(q.pixels, 0, 0) && InFrame(q.pixels, dx, dy) &&
        !dirty.Touches(q.pixels))
      copies.Add(q.pixels);
  size_t n = 0;
  for (size_t i = 0; i < scrolling.count; ++i) {
    const SequenceDraw& h = scrolling.seen[i];
    rest.clear();
    for (size_t q = 0; q < h.vertices.size(); q += 4, ++n) {
      const Rect& r = now[n].pixels;
      bool outside =
          r.right <= 0 || r.bottom <= 0 || r.left >= kFrameWidth || r.top >= kFrameHeight;
      if (!outside && !copies.Inside(r))
        rest.insert(rest.end(), h.vertices.begin() + std::ptrdiff_t(q),
                    h.vertices.begin() + std::ptrdiff_t(q + 4));
    }
    DrawRun(h.s, rest.data(), int(rest.size() / 4), h.texture);
  }
  MergeSpans(copies.rects);
  for (const Rect& r : copies.rects)
    scrolling.copied += uint64_t(r.right - r.left) * (r.bottom - r.top);
  gl::RestoreLayer(copies.rects.data(), int(copies.rects.size()), dx, dy);
  scrolling.holding = false;
}

// The sequence is over: the frame is saved as it stands, with its quads, for the next frame.
void Save() {
  scrolling.saved = false;
  if (scrolling.count == 0 || scrolling.area < kWorthKeeping || !gl::SaveLayer()) return;
  scrolling.saved = true;
  scrolling.sx = scrolling.tx, scrolling.sy = scrolling.ty;
  scrolling.kept.clear();
  for (size_t i = 0; i < scrolling.count; ++i)
    scrolling.kept.insert(scrolling.kept.end(), scrolling.seen[i].quads.begin(),
                          scrolling.seen[i].quads.end());
  scrolling.keptDraws = scrolling.count;
}

void See(const DeviceState& s, const Mat4& wvp, const SpriteVertex* v, int quads, unsigned texture,
         Size size, const cache::Hash& run) {
  if (scrolling.count == scrolling.seen.size()) scrolling.seen.emplace_back();
  SequenceDraw& h = scrolling.seen[scrolling.count++];
  h.s = s;
  h.texture = texture;
  h.size = size;
  h.vertices.assign(v, v + size_t(quads) * 4);
  h.quads.clear();
  for (int q = 0; q < quads; ++q)
    h.quads.push_back({cache::QuadKey(run, v + q * 4), Pixels(wvp, v + q * 4)});
}

}  // namespace

void Reset() { scrolling = State{}; }

void TextureMade(unsigned name, int width, int height, const uint8_t* rgba) {
  scrolling.opacity.erase(name);
  if (!name || !rgba || width <= 0 || height <= 0 || !gl::LayerRuns()) return;
  Opacity& o = scrolling.opacity[name];
  o.width = width, o.height = height, o.words = (width + 63) / 64;
  o.bits.assign(size_t(o.words) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(size_t(y) * width + x) * 4 + 3] == 0xFF)
        o.bits[size_t(y) * o.words + size_t(x >> 6)] |= 1ull << (x & 63);
}

void TextureGone(unsigned name) { scrolling.opacity.erase(name); }

void TexturesChanged() {
  Flush();
  scrolling.saved = false;
  scrolling.kept.clear();
}

bool Sprites(const DeviceState& s, const SpriteVertex* vertices, int quadCount, unsigned texture,
             Size textureSize, bool exact, const cache::Hash& run, double area) {
  int x = 0, y = 0;
  const Mat4 wvp = s.world * s.view * s.projection;
  // Only point-sampled runs, as the cached start draws a run whose every quad lands texel for
  // pixel: then each pixel of a quad is its one texel, whatever lies beside it in the texture or
  // the frame, so the pixels saved are the pixels the quad draws anywhere it moves by whole pixels,
  // and a quad is opaque where its texels are (Opaque reads them texel for pixel). A run drawn
  // linear, even exact, is drawn as it comes.
  bool candidate = scrolling.open && exact && s.filter[0] == Filter::Point && gl::LayerRuns() &&
                   WholePixelShift(wvp, x, y) && (x != 0 || y != 0);
  if (candidate && scrolling.started && (x != scrolling.tx || y != scrolling.ty)) candidate = false;
  if (!candidate) {
    Break();
    return false;
  }
  if (!scrolling.started) {
    scrolling.started = true;
    scrolling.tx = x, scrolling.ty = y;
    scrolling.holding = scrolling.saved;
  }
  See(s, wvp, vertices, quadCount, texture, textureSize, run);
  scrolling.area += area;
  if (!scrolling.holding) DrawRun(s, vertices, quadCount, texture);
  return true;
}

// Held draws are made now, from the saved picture; the draws after them are drawn as they come.
void Flush() {
  if (scrolling.holding) Restore();
}

void Break() {
  if (!scrolling.started || !scrolling.open) return;
  Flush();
  Save();
  scrolling.open = false;
}

void EndFrame() {
  Break();
  scrolling.started = false;
  scrolling.open = true;
  scrolling.holding = false;
  scrolling.count = 0;
  scrolling.area = 0;
}

int SavedDraws() { return scrolling.saved ? int(scrolling.keptDraws) : 0; }

uint64_t CopiedPixels() { return scrolling.copied; }

}  // namespace gfx::layer
