#include "platform/gfx_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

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

// A draw held back: it comes again, only moved, and may be made from the layer target.
struct Held {
  DeviceState s{};
  unsigned texture = 0;
  Size size{};
  std::vector<SpriteVertex> vertices;
};

struct State {
  std::unordered_map<unsigned, Opacity> opacity;
  // This frame: its sequence of draws under one translation, from its first such draw.
  bool started = false, open = true;
  int tx = 0, ty = 0;
  std::vector<uint64_t> seq, prev;
  std::vector<double> area;
  // The layer target: the frame after the draws `saved`, made under the translation (sx, sy).
  std::vector<uint64_t> saved;
  int sx = 0, sy = 0;
  bool holding = false;    // this frame's draws so far are held back, not drawn
  std::vector<Held> seen;  // this frame's draws of the sequence
  std::vector<Held> kept;  // the draws `saved` as they were when the frame was saved
  // Learnt at the end of the frame before: save after these draws when they come again.
  std::vector<uint64_t> plan;
};

State& l = *new State;

// A whole-pixel translation, the only change of place the layer can follow by copying.
bool Translation(const Mat4& m, int& x, int& y) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (r == 3 && c < 2) continue;
      if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    }
  if (m.m[3][0] != std::round(m.m[3][0]) || m.m[3][1] != std::round(m.m[3][1])) return false;
  if (std::fabs(m.m[3][0]) > 1.0e6f || std::fabs(m.m[3][1]) > 1.0e6f) return false;
  x = int(m.m[3][0]), y = int(m.m[3][1]);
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

void DrawHeld() {
  for (size_t i = 0; i < l.seq.size(); ++i) {
    const Held& h = l.seen[i];
    DrawRun(h.s, h.vertices.data(), int(h.vertices.size() / 4), h.texture);
  }
  l.holding = false;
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

bool Opaque(const Held& h, const SpriteVertex* q) {
  for (int k = 0; k < 4; ++k)
    if ((q[k].argb >> 24) != 0xFF) return false;
  auto it = l.opacity.find(h.texture);
  if (it == l.opacity.end()) return false;
  float w = float(h.size.width), t = float(h.size.height);
  int u0 = int(std::lround(std::min(q[0].u, q[3].u) * w));
  int u1 = int(std::lround(std::max(q[0].u, q[3].u) * w));
  int v0 = int(std::lround(std::min(q[0].v, q[3].v) * t));
  int v1 = int(std::lround(std::max(q[0].v, q[3].v) * t));
  return it->second.Whole(u0, v0, u1, v1);
}

// The rectangles to copy, and an index of them by the squares they touch.
struct Copies {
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
  bool Inside(const Rect& q) const {
    if (!InFrame(q, 0, 0)) return false;
    for (int i : buckets[size_t(q.top / kBucket * kBucketsX + q.left / kBucket)]) {
      const Rect& r = rects[size_t(i)];
      if (r.left <= q.left && r.top <= q.top && q.right <= r.right && q.bottom <= r.bottom)
        return true;
    }
    return false;
  }
};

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

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the held draws differ from the kept ones: each changed quad where it is and where it was.
// The layer target is wrong there, so nothing over those pixels is copied.
void ChangedPixels(std::vector<Rect>& dirty) {
  dirty.clear();
  for (size_t i = 0; i < l.seq.size(); ++i) {
    const Held &now = l.seen[i], &was = l.kept[i];
    const Mat4 wvp = now.s.world * now.s.view * now.s.projection;
    for (size_t q = 0; q < now.vertices.size(); q += 4)
      if (std::memcmp(&now.vertices[q], &was.vertices[q], 4 * sizeof(SpriteVertex)) != 0) {
        dirty.push_back(Pixels(wvp, &now.vertices[q]));
        dirty.push_back(Pixels(wvp, &was.vertices[q]));
      }
  }
}

bool Clean(const Rect& r, const std::vector<Rect>& dirty) {
  for (const Rect& d : dirty)
    if (Overlap(r, d)) return false;
  return true;
}

// The held draws, made from the layer target: see the header.
void Restore() {
  const int dx = l.tx - l.sx, dy = l.ty - l.sy;
  static Copies copies;
  static std::vector<Rect> dirty;
  static std::vector<SpriteVertex> rest;
  copies.Clear();
  ChangedPixels(dirty);
  for (size_t i = 0; i < l.seq.size(); ++i) {
    const Held& h = l.seen[i];
    if (!Covers(h.s)) continue;
    const Mat4 wvp = h.s.world * h.s.view * h.s.projection;
    for (size_t q = 0; q < h.vertices.size(); q += 4) {
      Rect r = Pixels(wvp, &h.vertices[q]);
      if (InFrame(r, 0, 0) && InFrame(r, dx, dy) && Opaque(h, &h.vertices[q]) && Clean(r, dirty))
        copies.Add(r);
    }
  }
  for (size_t i = 0; i < l.seq.size(); ++i) {
    const Held& h = l.seen[i];
    const Mat4 wvp = h.s.world * h.s.view * h.s.projection;
    rest.clear();
    for (size_t q = 0; q < h.vertices.size(); q += 4) {
      Rect r = Pixels(wvp, &h.vertices[q]);
      bool outside =
          r.right <= 0 || r.bottom <= 0 || r.left >= kFrameWidth || r.top >= kFrameHeight;
      if (!outside && !copies.Inside(r))
        rest.insert(rest.end(), h.vertices.begin() + std::ptrdiff_t(q),
                    h.vertices.begin() + std::ptrdiff_t(q + 4));
    }
    DrawRun(h.s, rest.data(), int(rest.size() / 4), h.texture);
  }
  MergeSpans(copies.rects);
  gl::RestoreLayer(copies.rects.data(), int(copies.rects.size()), dx, dy);
  l.holding = false;
}

// After each draw of the sequence: the frame is saved once it holds what the plan asks for.
void MaybeSave() {
  if (l.plan.empty() || l.seq.size() != l.plan.size() || l.holding) return;
  if (!std::equal(l.seq.begin(), l.seq.end(), l.plan.begin())) return;
  gl::SaveLayer();
  l.saved = l.plan;
  if (l.kept.size() < l.seq.size()) l.kept.resize(l.seq.size());
  for (size_t i = 0; i < l.seq.size(); ++i) l.kept[i] = l.seen[i];
  l.sx = l.tx, l.sy = l.ty;
  l.plan.clear();
}

// Every draw of the sequence is kept for the frame: held back, compared with the kept ones, or
// kept itself when the frame is saved after it.
void See(const DeviceState& s, const SpriteVertex* v, int quads, unsigned texture, Size size) {
  size_t i = l.seq.size();
  if (i == l.seen.size()) l.seen.emplace_back();
  Held& h = l.seen[i];
  h.s = s;
  h.texture = texture;
  h.size = size;
  h.vertices.assign(v, v + size_t(quads) * 4);
}

}  // namespace

void Reset() { l = State{}; }

void TextureMade(unsigned name, int width, int height, const uint8_t* rgba) {
  l.opacity.erase(name);
  if (!name || !rgba || width <= 0 || height <= 0 || !gl::LayerBlitsAreCheap()) return;
  Opacity& o = l.opacity[name];
  o.width = width, o.height = height, o.words = (width + 63) / 64;
  o.bits.assign(size_t(o.words) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(size_t(y) * width + x) * 4 + 3] == 0xFF)
        o.bits[size_t(y) * o.words + size_t(x >> 6)] |= 1ull << (x & 63);
}

void TextureGone(unsigned name) { l.opacity.erase(name); }

void TexturesChanged() {
  Break();
  l.saved.clear();
  l.plan.clear();
  l.prev.clear();
}

bool Sprites(const DeviceState& s, const SpriteVertex* vertices, int quadCount, unsigned texture,
             Size textureSize, bool exact, uint64_t hash, double area) {
  int x = 0, y = 0;
  bool candidate = l.open && exact && s.filter[0] == Filter::Point && gl::LayerBlitsAreCheap() &&
                   Translation(s.world, x, y) && (x != 0 || y != 0);
  if (candidate && l.started && (x != l.tx || y != l.ty)) candidate = false;
  if (!candidate) {
    Break();
    return false;
  }
  if (!l.started) {
    l.started = true;
    l.tx = x, l.ty = y;
    l.holding = !l.saved.empty();
  }
  size_t i = l.seq.size();
  See(s, vertices, quadCount, texture, textureSize);
  if (l.holding && !(i < l.saved.size() && l.saved[i] == hash)) DrawHeld();
  l.seq.push_back(hash);
  l.area.push_back(area);
  if (l.holding) {
    if (i + 1 == l.saved.size()) Restore();
  } else {
    DrawRun(s, vertices, quadCount, texture);
  }
  MaybeSave();
  return true;
}

void Flush() {
  if (l.holding) DrawHeld();
}

void Break() {
  Flush();
  if (l.started) l.open = false;
}

void EndFrame() {
  Break();
  size_t n = 0;
  double area = 0;
  while (n < l.seq.size() && n < l.prev.size() && l.seq[n] == l.prev[n]) area += l.area[n++];
  l.plan.clear();
  if (n > 0 && area >= kWorthKeeping)
    l.plan.assign(l.seq.begin(), l.seq.begin() + std::ptrdiff_t(n));
  l.prev.swap(l.seq);
  l.seq.clear();
  l.area.clear();
  l.started = false;
  l.open = true;
  l.holding = false;
}

int SavedDraws() { return int(l.saved.size()); }

}  // namespace gfx::layer
