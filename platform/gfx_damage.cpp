#include "platform/gfx_damage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/gfx_hash.h"
#include "platform/gfx_prefix.h"

namespace gfx::damage {
namespace {

using cache::Hash;
using internal::SpriteVertex;

constexpr int kSquare = 32;
constexpr int kSquaresX = (kFrameWidth + kSquare - 1) / kSquare;
constexpr int kSquaresY = (kFrameHeight + kSquare - 1) / kSquare;
constexpr int kSquares = kSquaresX * kSquaresY;
// Past this share of the frame changed, the whole pass costs less: its cached start comes back
// in one blit and the scrolling layer copies the board, where the parts would shade it all.
constexpr double kMostOfTheFrame = 0.6;
constexpr Rect kWhole{0, 0, kFrameWidth, kFrameHeight};

// A draw of the frame, held back until the frame is resolved. The slots keep their buffers from
// frame to frame: a steady frame allocates nothing.
struct Held {
  enum Kind { ClearColour, Sprites, Screen } kind = ClearColour;
  uint64_t hash = 0;
  Rect box{};  // the pixels it can touch, inside the frame; empty for none
  uint32_t argb = 0;
  float depth = 1;
  DeviceState s{};  // as the game set it
  bool texelForPixel = false;
  gl::Bound b{};
  Primitive prim = Primitive::TriangleList;
  bool twoStage = false, hasIndices = false;
  unsigned texture = 0;
  Size size{};
  int count = 0;  // quads or vertices
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> indices;
  std::vector<Rect> quads;  // each sprite quad's box
};

struct State {
  bool enabled = true;
  std::unordered_map<unsigned, uint64_t> versions;  // a texture's pictures, by GL name
  uint64_t nextVersion = 0;
  std::vector<Held> held;
  size_t count = 0;
  bool inFrame = false;
  bool resolved = false;  // the frame was resolved: the draws held so far are drawn
  bool direct = false;    // this frame's draws go straight to the cached start
  std::vector<uint64_t> prev = std::vector<uint64_t>(kSquares),
                        cur = std::vector<uint64_t>(kSquares);
  bool prevKnown = false;  // prev holds the frame before's squares' keys
  std::vector<uint8_t> dirty = std::vector<uint8_t>(kSquares);
  std::vector<Rect> rects;
  std::vector<SpriteVertex> scratch;
  Report report;
};

State& d = *new State;

uint64_t Version(unsigned name) {
  if (!name) return 0;
  auto it = d.versions.find(name);
  return it == d.versions.end() ? 0 : it->second;
}

// The pixels a shape of window coordinates x0..x1, y0..y1 can touch, a pixel wider all round
// (pixel i covers window coordinates i to i + 1), inside the frame.
Rect Box(float x0, float y0, float x1, float y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return kWhole;
  auto clampX = [](float v) { return int(std::clamp(v, -1.0f, float(kFrameWidth) + 1)); };
  auto clampY = [](float v) { return int(std::clamp(v, -1.0f, float(kFrameHeight) + 1)); };
  Rect r{clampX(std::floor(x0) - 1), clampY(std::floor(y0) - 1), clampX(std::ceil(x1) + 1),
         clampY(std::ceil(y1) + 1)};
  r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kFrameWidth),
       std::min(r.bottom, kFrameHeight)};
  if (r.left >= r.right || r.top >= r.bottom) return {0, 0, 0, 0};
  return r;
}

bool Empty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A sprite quad's box through the sprite program's rule; behind the eye it may land anywhere.
Rect QuadBox(const Mat4& wvp, const SpriteVertex* q) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int k = 0; k < 4; ++k) {
    const SpriteVertex& v = q[k];
    float pw = v.x * wvp.m[0][3] + v.y * wvp.m[1][3] + v.z * wvp.m[2][3] + wvp.m[3][3];
    if (!(pw > 1.0e-6f)) return kWhole;
    internal::Window w = internal::ToWindow(wvp, v);
    x0 = k ? std::min(x0, w.x) : w.x, x1 = k ? std::max(x1, w.x) : w.x;
    y0 = k ? std::min(y0, w.y) : w.y, y1 = k ? std::max(y1, w.y) : w.y;
  }
  return Box(x0, y0, x1, y1);
}

// Pre-transformed vertices: the game's coordinate + 0.5 is the window's, whatever their rhw.
Rect ScreenBox(const uint8_t* v, int count, int stride) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < count; ++i) {
    float xy[2];
    std::memcpy(xy, v + size_t(i) * stride, 8);
    x0 = i ? std::min(x0, xy[0]) : xy[0], x1 = i ? std::max(x1, xy[0]) : xy[0];
    y0 = i ? std::min(y0, xy[1]) : xy[1], y1 = i ? std::max(y1, xy[1]) : xy[1];
  }
  return count > 0 ? Box(x0 + 0.5f, y0 + 0.5f, x1 + 0.5f, y1 + 0.5f) : Rect{0, 0, 0, 0};
}

void StartFrame() {
  if (d.inFrame) return;
  d.inFrame = true;
  d.count = 0;
  d.resolved = false;
  d.direct = !d.enabled;
}

// The frame is drawn whole from here on, and the next frame cannot lean on this one.
void GoDirect();

// A slot for the next draw, or null when it goes straight on.
Held* Slot() {
  StartFrame();
  if (d.resolved && !d.direct) GoDirect();
  if (d.direct) return nullptr;
  if (d.count == d.held.size()) d.held.emplace_back();
  return &d.held[d.count++];
}

void DrawWhole(const Held& h) {
  switch (h.kind) {
    case Held::ClearColour: prefix::Clear(h.argb, h.depth); break;
    case Held::Sprites: {
      internal::SpriteRun run{0, 0, h.count};
      prefix::Sprites(h.s, reinterpret_cast<const SpriteVertex*>(h.bytes.data()), &h.texture,
                      &h.size, &run, 1);
      break;
    }
    case Held::Screen:
      prefix::Screen(h.s, h.b, h.prim, h.twoStage, h.bytes.data(), h.count,
                     h.hasIndices ? h.indices.data() : nullptr, int(h.indices.size()));
      break;
  }
}

// The part of a held draw inside r, under a scissor over r.
void DrawIn(const Held& h, const Rect& r) {
  gl::Scissor(&r);
  switch (h.kind) {
    case Held::ClearColour:
      gl::ClearDepth(h.depth);
      gl::ClearColour(h.argb);
      break;
    case Held::Sprites: {
      const SpriteVertex* v = reinterpret_cast<const SpriteVertex*>(h.bytes.data());
      d.scratch.clear();
      for (int q = 0; q < h.count; ++q)
        if (Overlap(h.quads[size_t(q)], r))
          d.scratch.insert(d.scratch.end(), v + q * 4, v + q * 4 + 4);
      int quads = int(d.scratch.size() / 4);
      if (quads == 0) break;
      DeviceState s = h.s;
      if (h.texelForPixel) s.filter[0] = Filter::Point;
      internal::SpriteRun run{0, 0, quads};
      gl::DrawSprites(s, d.scratch.data(), quads, &h.texture, &run, 1);
      break;
    }
    case Held::Screen:
      gl::DrawScreen(h.s, h.b, h.prim, h.twoStage, h.bytes.data(), h.count,
                     h.hasIndices ? h.indices.data() : nullptr, int(h.indices.size()));
      break;
  }
}

void GoDirect() {
  if (!d.resolved)
    for (size_t i = 0; i < d.count; ++i) DrawWhole(d.held[i]);
  d.count = 0;
  d.direct = true;
  d.prevKnown = false;
}

// Each square's key: the ordered hashes of the draws whose boxes touch it.
void Keys() {
  std::fill(d.cur.begin(), d.cur.end(), 0x5E1F5E1Full);
  for (size_t i = 0; i < d.count; ++i) {
    const Held& h = d.held[i];
    if (Empty(h.box)) continue;
    for (int sy = h.box.top / kSquare; sy <= (h.box.bottom - 1) / kSquare; ++sy)
      for (int sx = h.box.left / kSquare; sx <= (h.box.right - 1) / kSquare; ++sx) {
        Hash k;
        k.Word(d.cur[size_t(sy * kSquaresX + sx)]);
        k.Word(h.hash);
        d.cur[size_t(sy * kSquaresX + sx)] = k.h;
      }
  }
}

// Changed squares as rectangles: runs along each row, a run continuing the same run of the row
// above joining its rectangle.
void Rectangles() {
  d.rects.clear();
  static std::vector<size_t> open, next;
  open.clear();
  for (int sy = 0; sy < kSquaresY; ++sy) {
    next.clear();
    for (int sx = 0; sx < kSquaresX;) {
      if (!d.dirty[size_t(sy * kSquaresX + sx)]) {
        ++sx;
        continue;
      }
      int x0 = sx;
      while (sx < kSquaresX && d.dirty[size_t(sy * kSquaresX + sx)]) ++sx;
      Rect run{x0, sy, sx, sy + 1};
      auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return d.rects[i].left == run.left && d.rects[i].right == run.right;
      });
      if (same != open.end()) {
        d.rects[*same].bottom = sy + 1;
        next.push_back(*same);
      } else {
        next.push_back(d.rects.size());
        d.rects.push_back(run);
      }
    }
    open.swap(next);
  }
  for (Rect& r : d.rects)
    r = {r.left * kSquare, r.top * kSquare, std::min(r.right * kSquare, kFrameWidth),
         std::min(r.bottom * kSquare, kFrameHeight)};
}

void DrawParts() {
  Rectangles();
  for (size_t i = 0; i < d.count; ++i) {
    const Held& h = d.held[i];
    if (Empty(h.box)) continue;
    for (const Rect& r : d.rects)
      if (Overlap(h.box, r)) {
        DrawIn(h, r);
        ++d.report.replayed;
      }
  }
  gl::Scissor(nullptr);
  d.report.rectangles = int(d.rects.size());
}

// The held draws into the frame: the changed parts alone, or the whole frame.
void Decide() {
  Keys();
  int changed = 0;
  for (int i = 0; i < kSquares; ++i) {
    d.dirty[size_t(i)] = !d.prevKnown || d.cur[size_t(i)] != d.prev[size_t(i)];
    changed += d.dirty[size_t(i)];
  }
  d.report = {};
  d.report.draws = int(d.count);
  d.report.squares = changed;
  d.report.partial = changed <= kMostOfTheFrame * kSquares;
  if (d.report.partial) {
    DrawParts();
  } else {
    d.report.squares = kSquares;
    for (size_t i = 0; i < d.count; ++i) DrawWhole(d.held[i]);
  }
  d.prev.swap(d.cur);
  d.prevKnown = true;
}

}  // namespace

void Reset() {
  bool enabled = d.enabled;
  d = State{};
  d.enabled = enabled;
}

void TextureChanged(unsigned name) {
  if (name) d.versions[name] = ++d.nextVersion;
}

void Enable(bool on) {
  d.enabled = on;
  d.prevKnown = false;
  d.report = {};
}

void Clear(uint32_t argb, float depth) {
  Held* h = Slot();
  if (!h) return prefix::Clear(argb, depth);
  h->kind = Held::ClearColour;
  h->argb = argb;
  h->depth = depth;
  h->box = kWhole;
  Hash k;
  k.Value(0xC1EA5);
  k.Value(argb);
  h->hash = k.h;
}

// Each run is a draw of its own, as in the cached start.
void Sprites(const DeviceState& s, const SpriteVertex* vertices, const unsigned* runTextures,
             const Size* runSizes, const internal::SpriteRun* runs, int runCount) {
  const Mat4 wvp = s.world * s.view * s.projection;
  for (int r = 0; r < runCount; ++r) {
    if (!runTextures[r] || runs[r].quadCount <= 0) continue;
    const SpriteVertex* first = vertices + size_t(runs[r].firstQuad) * 4;
    Held* h = Slot();
    if (!h) {
      internal::SpriteRun run{0, 0, runs[r].quadCount};
      prefix::Sprites(s, first, &runTextures[r], &runSizes[r], &run, 1);
      continue;
    }
    size_t vertexCount = size_t(runs[r].quadCount) * 4;
    h->kind = Held::Sprites;
    h->s = s;
    h->texture = runTextures[r];
    h->size = runSizes[r];
    h->count = runs[r].quadCount;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(first);
    h->bytes.assign(bytes, bytes + vertexCount * sizeof *first);
    h->texelForPixel = prefix::RunTexelForPixel(wvp, first, h->count, h->size);
    h->quads.clear();
    h->box = {0, 0, 0, 0};
    for (int q = 0; q < h->count; ++q) {
      h->quads.push_back(QuadBox(wvp, first + q * 4));
      h->box = Union(h->box, h->quads.back());
    }
    Hash k;
    k.Value(0x5B1D);
    cache::HashState(k, s);
    k.Value(h->texture);
    k.Value(Version(h->texture));
    k.Value(h->size.width);
    k.Value(h->size.height);
    k.Bytes(first, vertexCount * sizeof *first);
    h->hash = k.h;
  }
}

void Screen(const DeviceState& s, gl::Bound b, Primitive prim, bool twoStage, const void* vertices,
            int vertexCount, const uint16_t* indices, int indexCount) {
  // Depth ties a pixel to the draws before it in ways a scissor cannot follow.
  if (s.depthTest) {
    StartFrame();
    if (!d.direct) GoDirect();
  }
  Held* h = Slot();
  if (!h) return prefix::Screen(s, b, prim, twoStage, vertices, vertexCount, indices, indexCount);
  int stride = twoStage ? int(sizeof(ScreenVertex2)) : int(sizeof(ScreenVertex));
  const uint8_t* v = static_cast<const uint8_t*>(vertices);
  h->kind = Held::Screen;
  h->s = s;
  h->b = b;
  h->prim = prim;
  h->twoStage = twoStage;
  h->count = vertexCount;
  h->bytes.assign(v, v + size_t(vertexCount) * stride);
  h->hasIndices = indices != nullptr;
  if (indices)
    h->indices.assign(indices, indices + indexCount);
  else
    h->indices.clear();
  h->box = ScreenBox(v, vertexCount, stride);
  Hash k;
  k.Value(0x5C4E);
  cache::HashState(k, s);
  for (unsigned t : b.texture) {
    k.Value(t);
    k.Value(Version(t));
  }
  k.Value(int(prim));
  k.Value(twoStage);
  k.Bytes(v, h->bytes.size());
  k.Value(h->hasIndices);
  if (indices) k.Bytes(indices, size_t(indexCount) * 2);
  h->hash = k.h;
}

// Meshes (the transitions' card) draw from the device's own buffers, and test depth.
void Mesh(const DeviceState& s, gl::Bound b, unsigned vertexBuffer, unsigned indexBuffer,
          int indexCount) {
  StartFrame();
  if (!d.direct) GoDirect();
  prefix::Mesh(s, b, vertexBuffer, indexBuffer, indexCount);
}

void Resolve() {
  if (d.inFrame && !d.direct && !d.resolved) {
    d.resolved = true;
    Decide();
  }
  prefix::Resolve();
}

void EndFrame() {
  Resolve();
  prefix::EndFrame();
  d.inFrame = false;
}

Report LastFrame() { return d.report; }

}  // namespace gfx::damage
