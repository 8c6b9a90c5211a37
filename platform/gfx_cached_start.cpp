#include "platform/gfx_cached_start.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx_draw_key.h"
#include "platform/gfx_hash.h"
#include "platform/gfx_held.h"
#include "platform/gfx_layer.h"

namespace gfx::cached_start {
namespace {

using cache::Hash;
using cache::HashState;

constexpr double kScreenArea = double(kFrameWidth) * kFrameHeight;
// Below half a screen of drawing the blit would save little or nothing.
constexpr double kWorthCaching = 0.5 * kScreenArea;
constexpr size_t kNone = size_t(-1);

using cache::HeldDraw;

struct State {
  std::vector<uint64_t> prev, cur;  // the draws' hashes of the frame before and of this one
  std::vector<double> area;         // this frame's draws' covered pixels, roughly
  std::vector<uint64_t> cached;     // the draws whose picture the cache target holds
  // Slots for matched draws not drawn yet, each under the state it is to be drawn with (its
  // filter the run's own).
  std::vector<HeldDraw> held;
  size_t heldCount = 0;
  bool holding = false;     // this frame's draws so far match `cached` and are held back
  bool matchesPrev = true;  // this frame's draws so far equal the frame before's
  bool startedWithClear = false;
  bool inFrame = false;
  size_t saveAt = kNone;  // save the frame target after this many draws that matched
  uint64_t epoch = 0;
  uint64_t unique = 0;  // hashes for draws that never match
};

// Never destroyed, like the device's own state (gfx.cpp): a texture released from a static
// destructor at exit, while the device still lives, reaches it.
State& start = *new State;
bool enabled = true;  // kept through Reset: tests turn the caches off for a whole run
uint64_t saves = 0;   // the cache target's pictures so far

void StartFrame() {
  if (start.inFrame) return;
  start.inFrame = true;
  start.cur.clear();
  start.area.clear();
  start.heldCount = 0;
  start.holding = !start.cached.empty();
  start.matchesPrev = true;
  start.startedWithClear = false;
}

// Short of memory for the cache target, nothing is cached and every frame is drawn whole.
void Save() {
  if (gl::SaveFrame()) {
    start.cached.assign(start.cur.begin(), start.cur.begin() + std::ptrdiff_t(start.saveAt));
    ++saves;
  } else
    start.cached.clear();
  start.saveAt = kNone;
}

// The cached picture when every cached draw came again, else the held-back draws themselves
// (and the cache is no longer the frame's start).
void StopHolding() {
  if (!start.holding) return;
  start.holding = false;
  if (start.cur.size() == start.cached.size()) {
    gl::RestoreFrame();
  } else {
    for (size_t i = 0; i < start.heldCount; ++i) start.held[i].Draw(start.held[i].s);
    start.cached.clear();
  }
  start.heldCount = 0;
}

// Counts a draw into the frame: a slot to fill when it is held back, null when the caller must
// draw it now (everything held before it has been dealt with).
HeldDraw* Op(uint64_t hash, double area, bool cacheable, bool isClear) {
  StartFrame();
  size_t i = start.cur.size();
  if (i == 0) start.startedWithClear = isClear;
  Hash h;
  h.Word(hash);
  h.Word(start.epoch);
  // Off (see gl::FrameCachesRun), every draw is one that never matches: nothing is saved.
  hash = cacheable && enabled && gl::FrameCachesRun() ? h.h : ~0ull - ++start.unique;
  bool samePrev = i < start.prev.size() && start.prev[i] == hash;
  HeldDraw* slot = nullptr;
  if (start.holding && i < start.cached.size() && start.cached[i] == hash) {
    if (start.heldCount == start.held.size()) start.held.emplace_back();
    slot = &start.held[start.heldCount++];
  } else {
    StopHolding();
    if (start.saveAt == i && start.matchesPrev) {
      layer::Flush();
      Save();
    }
  }
  start.matchesPrev = start.matchesPrev && samePrev;
  start.cur.push_back(hash);
  start.area.push_back(area);
  return slot;
}

double QuadArea(const internal::SpriteVertex* v) {
  // Corners (0,0), (w,0), (0,h), (w,h): the parallelogram of the first three.
  float ax = v[1].x - v[0].x, ay = v[1].y - v[0].y, bx = v[2].x - v[0].x, by = v[2].y - v[0].y;
  double a = double(ax) * by - double(ay) * bx;
  return a < 0 ? -a : a;
}

double BoxArea(const void* vertices, int count, int stride) {
  if (count <= 0) return 0;
  const uint8_t* b = static_cast<const uint8_t*>(vertices);
  float xy[2];
  std::memcpy(xy, b, 8);
  float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
  for (int i = 1; i < count; ++i) {
    std::memcpy(xy, b + size_t(i) * stride, 8);
    x0 = std::min(x0, xy[0]), x1 = std::max(x1, xy[0]);
    y0 = std::min(y0, xy[1]), y1 = std::max(y1, xy[1]);
  }
  return double(x1 - x0) * double(y1 - y0);
}

bool Whole(float v) { return internal::OnWholePixel(v); }
bool Same(float a, float b) { return internal::SamePlace(a, b); }

// Corners (0,0), (w,0), (0,h), (w,h): one texel per pixel along both edges, mirrored or not,
// starting on a whole pixel and a whole texel.
bool TexelForPixel(const Mat4& wvp, const internal::SpriteVertex* q, Size tex) {
  using internal::ToWindow;
  internal::Window a = ToWindow(wvp, q[0]), b = ToWindow(wvp, q[1]), c = ToWindow(wvp, q[2]);
  float du = (q[1].u - q[0].u) * tex.width, dv = (q[2].v - q[0].v) * tex.height;
  return Whole(a.x) && Whole(a.y) && Whole(q[0].u * tex.width) && Whole(q[0].v * tex.height) &&
         Same(a.y, b.y) && Same(std::fabs(b.x - a.x), std::fabs(du)) && Same(a.x, c.x) &&
         Same(std::fabs(c.y - a.y), std::fabs(dv)) && std::fabs(du) >= 1 && std::fabs(dv) >= 1;
}

}  // namespace

bool RunTexelForPixel(const Mat4& wvp, const internal::SpriteVertex* quads, int quadCount,
                      Size texture) {
  for (int q = 0; q < quadCount; ++q)
    if (!TexelForPixel(wvp, quads + size_t(q) * 4, texture)) return false;
  return true;
}

void Reset() {
  start = State{};
  layer::Reset();
}

void TexturesChanged() {
  ++start.epoch;
  layer::TexturesChanged();
}

void Clear(uint32_t argb, float depth) {
  gl::ClearDepth(depth);
  if (HeldDraw* held = Op(cache::ClearKey(argb), 0, true, true)) {
    held->kind = HeldDraw::ClearColour;
    held->argb = argb;
  } else {
    layer::Break();
    gl::ClearColour(argb);
  }
}

// Each run of the batch is a draw of its own: the ground's run stays the same while the items'
// runs after it move.
void Sprites(const DeviceState& state, const internal::SpriteVertex* vertices,
             const unsigned* runTextures, const Size* runSizes, const internal::SpriteRun* runs,
             int runCount) {
  const Mat4 wvp = state.world * state.view * state.projection;
  for (int r = 0; r < runCount; ++r) {
    if (!runTextures[r] || runs[r].quadCount <= 0) continue;
    const internal::SpriteVertex* first = vertices + size_t(runs[r].firstQuad) * 4;
    size_t count = size_t(runs[r].quadCount) * 4;
    double area = 0;
    for (size_t q = 0; q < count; q += 4) area += QuadArea(first + q);
    bool texelForPixel = RunTexelForPixel(wvp, first, runs[r].quadCount, runSizes[r]);
    uint64_t key =
        cache::RunKey(cache::SpriteRunKey(state, runTextures[r], runSizes[r], texelForPixel), first,
                      runs[r].quadCount);
    // Point-sampled when every quad lands texel for pixel: the scrolling layer takes only such
    // runs.
    DeviceState s = state;
    if (texelForPixel) s.filter[0] = Filter::Point;
    HeldDraw* held = Op(key, area, true, false);
    if (!held) {
      const Hash unplaced = cache::UnplacedRunKey(s, runTextures[r], runSizes[r], texelForPixel);
      if (!enabled || !layer::Sprites(s, first, runs[r].quadCount, runTextures[r], runSizes[r],
                                      texelForPixel, unplaced, area)) {
        internal::SpriteRun run{0, 0, runs[r].quadCount};
        gl::DrawSprites(s, first, runs[r].quadCount, &runTextures[r], &run, 1);
      }
      continue;
    }
    held->HoldSprites(s, first, runTextures[r], runs[r].quadCount);
  }
}

void Screen(const DeviceState& s, gl::Bound b, Primitive prim, bool twoStage, const void* vertices,
            int vertexCount, const uint16_t* indices, int indexCount) {
  int stride = twoStage ? int(sizeof(ScreenVertex2)) : int(sizeof(ScreenVertex));
  size_t vertexBytes = size_t(vertexCount) * stride;
  uint64_t key = cache::ScreenKey(s, b, prim, twoStage, vertices, vertexBytes, indices, indexCount);
  bool writesDepth = s.depthTest && s.depthWrite;
  HeldDraw* held = Op(key, BoxArea(vertices, vertexCount, stride), !writesDepth, false);
  if (!held) {
    layer::Break();
    return gl::DrawScreen(s, b, prim, twoStage, vertices, vertexCount, indices, indexCount);
  }
  held->HoldScreen(s, b, prim, twoStage, vertices, vertexCount, indices, indexCount);
}

// Meshes are few (the transitions' card) and their buffers are the device's own: never held back,
// only counted, so the draws before them can still be cached.
void Mesh(const DeviceState& s, gl::Bound b, unsigned vertexBuffer, unsigned indexBuffer,
          int indexCount) {
  Op(0, 0, false, false);
  layer::Break();
  gl::DrawMesh(s, b, vertexBuffer, indexBuffer, indexCount);
}

void Resolve() {
  if (!start.inFrame) return;
  StopHolding();
  layer::Break();
  if (start.saveAt == start.cur.size() && start.matchesPrev) Save();
}

void EndFrame() {
  if (!start.inFrame) return;
  Resolve();
  layer::EndFrame();
  start.inFrame = false;
  // A longer stable start than the cached one (the board has stopped moving in) is saved anew.
  size_t n = 0;
  double area = 0;
  if (start.startedWithClear)
    while (n < start.cur.size() && n < start.prev.size() && start.cur[n] == start.prev[n])
      area += start.area[n++];
  start.saveAt = n > start.cached.size() && area >= kWorthCaching ? n : kNone;
  start.prev.swap(start.cur);
}

bool BeginGrow() {
  if (start.inFrame || start.cached.empty() || !enabled || !gl::FrameCachesRun()) return false;
  return gl::DrawIntoCache();
}

bool BeginLearn() {
  if (start.inFrame || !enabled || !gl::FrameCachesRun()) return false;
  // Saving makes the cache target where there was none; the first draw replaces it all.
  if (!gl::SaveFrame()) return false;
  start.cached.clear();
  return gl::DrawIntoCache();
}

void EndGrow(const uint64_t* keys, int count) {
  gl::BindFrame();
  for (int i = 0; i < count; ++i) {
    Hash h;
    h.Word(keys[i]);
    h.Word(start.epoch);
    start.cached.push_back(h.h);
  }
}

int CachedDraws() { return int(start.cached.size()); }

uint64_t Saves() { return saves; }

void Enable(bool on) {
  Resolve();
  enabled = on;
}

void ResetAll() {
  Reset();
  enabled = true;
  saves = 0;
}

}  // namespace gfx::cached_start
