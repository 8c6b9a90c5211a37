// The frame damage's keys: for each square of the frame, the hash of the ordered draws that may
// change its pixels, from the last one that covers it whole on (gfx_damage.h tells why).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx_damage_tracker.h"
#include "platform/gfx_hash.h"

namespace gfx::damage {
namespace {

using cache::Hash;
using internal::SpriteVertex;

}  // namespace

// Alpha 0 under these blends leaves a pixel exactly as it was: a quad changes nothing where every
// texel it can sample is clear (the clouds' wide strip over the menu's sky, mostly sky).
bool Trims(const DeviceState& s) {
  return s.blend && s.source == Blend::SourceAlpha &&
         (s.destination == Blend::InverseSourceAlpha || s.destination == Blend::One);
}

// Under these states a quad's opaque texels replace the pixels under them whatever they held: no
// blend, or the usual blend of a quad whose vertex colours are all opaque (its texels' alpha 255
// and the colours' 255 make the source's share exactly one). Alpha testing could drop texels.
bool Covers(const DeviceState& s) {
  if (s.alphaTest || s.lighting || s.texture[1]) return false;
  return !s.blend || (s.source == Blend::SourceAlpha && s.destination == Blend::InverseSourceAlpha);
}

namespace {

bool Opaque(const SpriteVertex* q) {
  for (int k = 0; k < 4; ++k)
    if (q[k].argb >> 24 != 0xFF) return false;
  return true;
}

// A quad drawn blended whose vertex colours are all clear changes no pixel.
bool Invisible(const DeviceState& s, const SpriteVertex* q) {
  if (!Trims(s)) return false;
  for (int k = 0; k < 4; ++k)
    if (q[k].argb >> 24) return false;
  return true;
}

}  // namespace

// A quad upright on the frame, its texels upright on it and inside the texture, under a 2D
// transform: its texel at each window point is known without rounding past a texel.
Texels Upright(const Mat4& wvp, const SpriteVertex* q, Size tex) {
  Texels t{};
  if (wvp.m[0][3] != 0 || wvp.m[1][3] != 0 || wvp.m[2][3] != 0 || wvp.m[3][3] != 1) return t;
  using internal::ToWindow;
  internal::Window a = ToWindow(wvp, q[0]), b = ToWindow(wvp, q[1]), c = ToWindow(wvp, q[2]),
                   e = ToWindow(wvp, q[3]);
  using internal::SamePlace;
  if (!SamePlace(a.y, b.y) || !SamePlace(a.x, c.x) || !SamePlace(c.y, e.y) || !SamePlace(b.x, e.x))
    return t;
  if (q[1].v != q[0].v || q[2].u != q[0].u || q[3].u != q[1].u || q[3].v != q[2].v) return t;
  float w = b.x - a.x, h = c.y - a.y;
  float u0 = q[0].u * tex.width, u1 = q[1].u * tex.width;
  float v0 = q[0].v * tex.height, v1 = q[2].v * tex.height;
  auto inside = [](float x, float y, int n) {
    return std::min(x, y) >= -0.01f && std::max(x, y) <= n + 0.01f;
  };
  if (std::fabs(w) < 0.5f || std::fabs(h) < 0.5f || !inside(u0, u1, tex.width) ||
      !inside(v0, v1, tex.height))
    return t;
  return {true, a.x, a.y, u0, v0, (u1 - u0) / w, (v1 - v0) / h, b.x, c.y};
}

namespace {

constexpr uint64_t kKeySeed = 0x5E1F5E1Full;

// The pixels a screen draw sets whatever was under them, in window coordinates: an upright quad
// (a strip of four), opaque at every corner, replacing the pixel where its texel is opaque
// (unblended, or blended by the texel's alpha), sampling only opaque texels. Empty for any other.
struct Cover {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Cover OpaqueCover(const TrackedDraw& h) {
  const DeviceState& s = h.s;
  if (h.kind != TrackedDraw::Screen || h.twoStage || s.stage1Modulate || h.hasIndices ||
      h.prim != Primitive::TriangleStrip || h.count != 4)
    return {};
  if (s.blend && !(s.source == Blend::SourceAlpha && s.destination == Blend::InverseSourceAlpha))
    return {};
  ScreenVertex v[4];
  std::memcpy(v, h.bytes.data(), sizeof v);
  for (const ScreenVertex& p : v)
    if (p.argb >> 24 != 0xFF || !(p.rhw > 0) || !std::isfinite(p.x) || !std::isfinite(p.y))
      return {};
  if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x) return {};
  if (h.b.texture[0]) {
    auto content = tracker.content.find(h.b.texture[0]);
    if (content == tracker.content.end()) return {};
    const Content& c = content->second;
    float u0 = v[0].u, u1 = v[0].u, v0 = v[0].v, v1 = v[0].v;
    for (const ScreenVertex& p : v) {
      u0 = std::min(u0, p.u), u1 = std::max(u1, p.u);
      v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
    }
    // A filtered texel reaches a texel either side.
    const float margin = 1.5f;
    if (!c.AllOpaque(u0 * c.width - margin, v0 * c.height - margin, u1 * c.width + margin,
                     v1 * c.height + margin))
      return {};
  }
  return {std::min(v[0].x, v[1].x) + 0.5f, std::min(v[0].y, v[2].y) + 0.5f,
          std::max(v[0].x, v[1].x) + 0.5f, std::max(v[0].y, v[2].y) + 0.5f};
}

// A quarter pixel to spare: no pixel centre lies on a cover's edge, where the rasterizer's tie rule
// decides, nor past any rounding of its corners to the rasterizer's grid.
constexpr float kInside = 0.25f;

// The pixels of a square, inside the frame.
Rect SquarePixels(int sx, int sy) {
  return {sx * kSquare, sy * kSquare, std::min((sx + 1) * kSquare, kFrameWidth),
          std::min((sy + 1) * kSquare, kFrameHeight)};
}

// Whether every pixel centre of the square lies well inside a cover.
bool Inside(const Cover& c, const Rect& sq) {
  return c.x0 <= sq.left + kInside && c.x1 >= sq.right - kInside && c.y0 <= sq.top + kInside &&
         c.y1 >= sq.bottom - kInside;
}

// Each square's key: the ordered hashes of the draws that may change its pixels, from the last one
// that covers it whole on (what was drawn under that shows nowhere). A sprite run counts quad by
// quad: one item of a run moving changes only the squares it leaves and enters.
void KeySquare(TrackedDraw& h, size_t index, int square, uint64_t hash, bool covers) {
  uint64_t& key = tracker.cur[size_t(square)];
  if (covers) {
    key = kKeySeed;
    tracker.coveredFrom[size_t(square)] = index;
  }
  Hash k;
  k.Word(key);
  k.Word(hash);
  key = k.h;
  h.touched.set(size_t(square));
}

void Key(TrackedDraw& h, size_t index, const Rect& box, uint64_t hash, const Cover& cover = {}) {
  if (Empty(box)) return;
  for (int sy = box.top / kSquare; sy <= (box.bottom - 1) / kSquare; ++sy)
    for (int sx = box.left / kSquare; sx <= (box.right - 1) / kSquare; ++sx)
      KeySquare(h, index, sy * kSquaresX + sx, hash, Inside(cover, SquarePixels(sx, sy)));
}

// Whether an upright quad, its vertex colours opaque under a covering state, lays opaque texels
// on every pixel of the square: every pixel's centre well inside the quad, and every texel its
// sampling can reach opaque.
bool CoversSquare(const TrackedDraw& h, const Texels& t, const Content& c, const Rect& sq) {
  if (!Inside(
          {std::min(t.x0, t.x1), std::min(t.y0, t.y1), std::max(t.x0, t.x1), std::max(t.y0, t.y1)},
          sq))
    return false;
  // The texels at the pixels' centres, half a pixel inside the square's edges: point sampling
  // reads the texel each centre lies in, a linear filter the texels either side as well (a
  // texel more to spare).
  const bool point = h.texelForPixel || h.s.filter[0] == Filter::Point;
  const float mu = point ? 0.5f * std::fabs(t.du) - 0.01f : -1.0f;
  const float mv = point ? 0.5f * std::fabs(t.dv) - 0.01f : -1.0f;
  float ua = t.u0 + (float(sq.left) - t.x0) * t.du, ub = t.u0 + (float(sq.right) - t.x0) * t.du;
  float va = t.v0 + (float(sq.top) - t.y0) * t.dv, vb = t.v0 + (float(sq.bottom) - t.y0) * t.dv;
  float u0 = std::min(ua, ub) + mu, u1 = std::max(ua, ub) - mu;
  float v0 = std::min(va, vb) + mv, v1 = std::max(va, vb) - mv;
  // Past the texture's edge a wrapped texture samples its other side; clamped and mirrored ones
  // sample the edge texels, in the range already.
  if (h.s.addressU[0] != Address::Wrap) u0 = std::max(u0, 0.0f), u1 = std::min(u1, float(c.width));
  if (h.s.addressV[0] != Address::Wrap) v0 = std::max(v0, 0.0f), v1 = std::min(v1, float(c.height));
  return c.AllOpaque(u0, v0, u1, v1);
}

// An upright quad's key goes only to the squares where it samples a texel that is not clear:
// elsewhere it leaves the pixels as they were, wherever it lies. Where its opaque texels cover a
// square whole under a covering state, the square's key starts from it.
void KeyWhereDrawn(TrackedDraw& h, size_t index, size_t q, const Content& c) {
  const Rect& box = h.quads[q];
  const Texels& t = h.texels[q];
  if (Empty(box)) return;
  const bool trims = Trims(h.s);
  const bool mayCover = h.covers && (!h.s.blend || Opaque(h.Quads() + q * 4));
  // A pixel's centre samples up to a texel either side of its texel; a pixel more all round.
  const float margin = 1.5f;
  for (int sy = box.top / kSquare; sy <= (box.bottom - 1) / kSquare; ++sy) {
    float y0 = float(std::max(sy * kSquare, box.top) - 1);
    float y1 = float(std::min((sy + 1) * kSquare, box.bottom) + 1);
    float va = t.v0 + (y0 - t.y0) * t.dv, vb = t.v0 + (y1 - t.y0) * t.dv;
    float v0 = std::min(va, vb) - margin, v1 = std::max(va, vb) + margin;
    for (int sx = box.left / kSquare; sx <= (box.right - 1) / kSquare; ++sx) {
      float x0 = float(std::max(sx * kSquare, box.left) - 1);
      float x1 = float(std::min((sx + 1) * kSquare, box.right) + 1);
      float ua = t.u0 + (x0 - t.x0) * t.du, ub = t.u0 + (x1 - t.x0) * t.du;
      float u0 = std::min(ua, ub) - margin, u1 = std::max(ua, ub) + margin;
      if (trims && !c.Any(u0, v0, u1, v1)) continue;
      bool covers = mayCover && CoversSquare(h, t, c, SquarePixels(sx, sy));
      KeySquare(h, index, sy * kSquaresX + sx, h.quadKeys[q], covers);
    }
  }
}

void KeyDraw(size_t i) {
  TrackedDraw& h = tracker.held[i];
  h.touched.reset();
  if (h.kind != TrackedDraw::Sprites) {
    // A clear sets every pixel.
    const Cover all{0, 0, float(kFrameWidth), float(kFrameHeight)};
    Key(h, i, h.box, h.hash, h.kind == TrackedDraw::ClearColour ? all : OpaqueCover(h));
    return;
  }
  auto content = h.texels.empty() ? tracker.content.end() : tracker.content.find(h.texture);
  for (size_t q = 0; q < h.quads.size(); ++q)
    if (Invisible(h.s, h.Quads() + q * 4))
      continue;
    else if (content != tracker.content.end() && h.texels[q].upright)
      KeyWhereDrawn(h, i, q, content->second);
    else
      Key(h, i, h.quads[q], h.quadKeys[q]);
}

}  // namespace

void Keys() {
  std::fill(tracker.cur.begin(), tracker.cur.end(), kKeySeed);
  std::fill(tracker.coveredFrom.begin(), tracker.coveredFrom.end(), 0);
  tracker.hidden = 0;
  for (size_t i = 0; i < tracker.count; ++i) {
    if (i == tracker.overlay && i > 0) {
      tracker.curUnder = tracker.cur;
      tracker.coveredUnder = tracker.coveredFrom;
    }
    KeyDraw(i);
    if (std::all_of(tracker.coveredFrom.begin(), tracker.coveredFrom.end(),
                    [&](size_t c) { return c == i; }))
      tracker.hidden = i;
  }
}

}  // namespace gfx::damage
