#include "platform/gfx_damage.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/gfx_damage_tracker.h"
#include "platform/gfx_draw_key.h"
#include "platform/gfx_hash.h"
#include "platform/gfx_held.h"
#include "platform/gfx_cached_start.h"

namespace gfx::damage {

// Never destroyed, like the device's own state (gfx.cpp): a texture released from a static
// destructor at exit, while the device still lives, reaches it.
State& tracker = *new State;

namespace {

using cache::Hash;
using internal::SpriteVertex;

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

Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double Area(const Rect& r) { return Empty(r) ? 0 : double(r.right - r.left) * (r.bottom - r.top); }

double Common(const Rect& a, const Rect& b) {
  return Area({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)});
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
  if (tracker.inFrame) return;
  tracker.inFrame = true;
  tracker.count = 0;
  tracker.resolved = false;
  tracker.direct = !tracker.enabled || !gl::FrameCachesRun();  // see gl::FrameCachesRun
}

// The frame is drawn whole from here on, and the next frame cannot lean on this one.
void GoDirect();

// The rest of the frame goes straight on: null, for a draw to make now.
TrackedDraw* Direct() {
  StartFrame();
  if (!tracker.direct) GoDirect();
  return nullptr;
}

// A slot for the next draw, or null when it goes straight on.
TrackedDraw* Slot() {
  StartFrame();
  if (tracker.resolved && !tracker.direct) GoDirect();
  if (tracker.direct) return nullptr;
  if (tracker.count == tracker.held.size()) tracker.held.emplace_back();
  return &tracker.held[tracker.count++];
}

void DrawWhole(const TrackedDraw& h) {
  switch (h.kind) {
    case TrackedDraw::ClearColour: cached_start::Clear(h.argb, h.depth); break;
    case TrackedDraw::Sprites: {
      internal::SpriteRun run{0, 0, h.count};
      cached_start::Sprites(h.s, h.Quads(), &h.texture, &h.size, &run, 1);
      break;
    }
    case TrackedDraw::Screen:
      cached_start::Screen(h.s, h.b, h.prim, h.twoStage, h.bytes.data(), h.count,
                           h.hasIndices ? h.indices.data() : nullptr, int(h.indices.size()));
      break;
  }
}

// The part of a held draw inside r, under a scissor over r. A sprite run is drawn whole, not only
// its quads over r: the rasterizer may take another way through a draw with fewer vertices,
// rounding some a step apart.
void DrawIn(const TrackedDraw& h, const Rect& r) {
  gl::Scissor(&r);
  if (h.kind == TrackedDraw::ClearColour) gl::ClearDepth(h.depth);
  DeviceState s = h.s;
  if (h.kind == TrackedDraw::Sprites && h.texelForPixel) s.filter[0] = Filter::Point;
  h.Draw(s);
}

void GoDirect() {
  if (!tracker.resolved)
    for (size_t i = 0; i < tracker.count; ++i) DrawWhole(tracker.held[i]);
  tracker.count = 0;
  tracker.direct = true;
  tracker.prevKnown = false;
  // Drawn as it comes, whatever an earlier frame's report said.
  tracker.report = {};
  tracker.report.squares = kSquares;
}

// Changed squares as rectangles: runs along each row, a run continuing the same run of the row
// above joining its rectangle.
void Rectangles() {
  tracker.rects.clear();
  std::vector<size_t>& open = tracker.open;
  std::vector<size_t>& next = tracker.next;
  open.clear();
  for (int sy = 0; sy < kSquaresY; ++sy) {
    next.clear();
    for (int sx = 0; sx < kSquaresX;) {
      if (!tracker.dirty[size_t(sy * kSquaresX + sx)]) {
        ++sx;
        continue;
      }
      int x0 = sx;
      while (sx < kSquaresX && tracker.dirty[size_t(sy * kSquaresX + sx)]) ++sx;
      Rect run{x0, sy, sx, sy + 1};
      auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return tracker.rects[i].left == run.left && tracker.rects[i].right == run.right;
      });
      if (same != open.end()) {
        tracker.rects[*same].bottom = sy + 1;
        next.push_back(*same);
      } else {
        next.push_back(tracker.rects.size());
        tracker.rects.push_back(run);
      }
    }
    open.swap(next);
  }
  for (Rect& r : tracker.rects)
    r = {r.left * kSquare, r.top * kSquare, std::min(r.right * kSquare, kFrameWidth),
         std::min(r.bottom * kSquare, kFrameHeight)};
}

// What each way shades, roughly. The parts: every held draw inside the changed rectangles. The
// whole pass: every draw after the frame's unchanged start, as far as the cached start holds it
// and brings it back in one blit. Beyond what it holds the unchanged draws are shaded again: a
// frame whose start matched the frame before's far past the cached picture (a caption over a
// board at rest) drawn whole would shade nearly the whole frame, twice as the next one saves it.
// Where draw i is drawn again inside the rectangle r: around the squares of r whose pixels it may
// change, those not covered whole by a later draw. Elsewhere in r it would change no pixel, or
// pixels a later draw replaces; empty for none.
Rect Redrawn(size_t i, const Rect& r) {
  const TrackedDraw& h = tracker.held[i];
  if (!Overlap(h.box, r)) return {0, 0, 0, 0};
  int x0 = kSquaresX, y0 = kSquaresY, x1 = 0, y1 = 0;
  for (int sy = r.top / kSquare; sy < (r.bottom + kSquare - 1) / kSquare; ++sy)
    for (int sx = r.left / kSquare; sx < (r.right + kSquare - 1) / kSquare; ++sx) {
      const size_t square = size_t(sy * kSquaresX + sx);
      if (!h.touched[square] || tracker.coveredFrom[square] > i) continue;
      x0 = std::min(x0, sx), y0 = std::min(y0, sy);
      x1 = std::max(x1, sx + 1), y1 = std::max(y1, sy + 1);
    }
  if (x0 >= x1) return {0, 0, 0, 0};
  return {std::max(r.left, x0 * kSquare), std::max(r.top, y0 * kSquare),
          std::min(r.right, x1 * kSquare), std::min(r.bottom, y1 * kSquare)};
}

// The pixels draws begin..end shade again in the changed rectangles, roughly.
double PartsCost(size_t begin, size_t end) {
  double cost = 0;
  for (size_t i = begin; i < end; ++i) {
    const TrackedDraw& h = tracker.held[i];
    double weight = h.kind == TrackedDraw::ClearColour ? kClearWeight : 1;
    for (const Rect& r : tracker.rects) {
      const Rect in = Redrawn(i, r);
      if (Empty(in)) continue;
      if (h.kind != TrackedDraw::Sprites) cost += weight * Common(h.box, in);
      for (const Rect& q : h.quads)
        if (h.kind == TrackedDraw::Sprites) cost += Common(q, in);
    }
  }
  return cost;
}

double WholeCost() {
  tracker.curDraws.clear();
  for (size_t i = 0; i < tracker.count; ++i) tracker.curDraws.push_back(tracker.held[i].whole);
  size_t start = 0;
  while (start < tracker.count && start < tracker.prevDraws.size() &&
         tracker.prevDraws[start] == tracker.curDraws[start])
    ++start;
  start = std::min(start, tracker.from);
  double cost = 0;
  for (size_t i = start; i < tracker.count; ++i) cost += tracker.held[i].area;
  tracker.prevDraws.swap(tracker.curDraws);
  return cost;
}

// Whether this frame starts with the draws whose picture the cached start holds.
size_t CachedStart() {
  if (tracker.start.empty() || tracker.start.size() > tracker.count) return 0;
  for (size_t i = 0; i < tracker.start.size(); ++i)
    if (tracker.held[i].whole != tracker.start[i]) return 0;
  return tracker.start.size();
}

// Tests: the frame just drawn against all of its draws drawn whole over it.
void CompareWithWhole() {
  if (!tracker.checking) return;
  gl::ReadFrame(tracker.parts);
  for (size_t i = 0; i < tracker.count; ++i) DrawIn(tracker.held[i], kWhole);
  gl::Scissor(nullptr);
  gl::ReadFrame(tracker.whole);
  tracker.mismatches += tracker.parts != tracker.whole;
}

// The changed rectangles begin from the cached start's picture where there is one to blit: the
// backdrop under them is not shaded again.
void DrawParts() {
  if (tracker.from > 0 && !gl::RestoreFrameRects(tracker.rects.data(), int(tracker.rects.size())))
    tracker.from = 0;
  for (size_t i = tracker.from; i < tracker.count; ++i)
    for (const Rect& r : tracker.rects) {
      const Rect in = Redrawn(i, r);
      if (Empty(in)) continue;
      DrawIn(tracker.held[i], in);
      ++tracker.report.replayed;
    }
  gl::Scissor(nullptr);
  tracker.report.rectangles = int(tracker.rects.size());
  CompareWithWhole();
}

// A frame's overlay: its first draw after the clear over the whole frame that the frame before
// did not have in its place (a fade's black, a window's dimming as it fades in, the zoom's
// picture). It changes every square, frame after frame, while the draws under it may change few.
// 0 for none.
size_t Overlay() {
  for (size_t i = 1; i < tracker.count; ++i) {
    const TrackedDraw& h = tracker.held[i];
    if (h.kind == TrackedDraw::ClearColour) return 0;
    const Rect& b = h.box;
    if (b.left > 0 || b.top > 0 || b.right < kFrameWidth || b.bottom < kFrameHeight) continue;
    if (i >= tracker.prevDraws.size() || tracker.prevDraws[i] != h.whole) return i;
  }
  return 0;
}

// A blit's cost against a pixel shaded.
constexpr double kBlitWeight = 0.3;

// The draws under the overlay in the changed rectangles, over the cached start where it holds
// their first draws, into the under target (each square's covers those under the overlay).
void DrawUnderParts(size_t from) {
  tracker.coveredFrom.swap(tracker.coveredUnder);
  if (from > 0 && !gl::RestoreFrameRects(tracker.rects.data(), int(tracker.rects.size()))) from = 0;
  for (size_t i = from; i < tracker.overlay; ++i)
    for (const Rect& r : tracker.rects) {
      const Rect in = Redrawn(i, r);
      if (Empty(in)) continue;
      DrawIn(tracker.held[i], in);
      ++tracker.report.replayed;
    }
  tracker.coveredFrom.swap(tracker.coveredUnder);
  gl::Scissor(nullptr);
}

// A frame whose overlay changes every square: the draws under it are drawn in their changed parts
// into the under target, which holds them from frame to frame, and copied into the frame in one
// blit; the overlay and the draws after it are drawn over that whole. False, with nothing drawn,
// where the under target holds no frame before's or this would cost more than the whole pass.
bool DrawOverUnder(double whole) {
  const size_t split = tracker.overlay;
  if (split == 0 || !tracker.underKnown) return false;
  int changed = 0;
  for (int i = 0; i < kSquares; ++i) {
    tracker.dirty[size_t(i)] = tracker.curUnder[size_t(i)] != tracker.prevUnder[size_t(i)];
    changed += tracker.dirty[size_t(i)];
  }
  if (changed > kMostOfTheFrame * kSquares) return false;
  Rectangles();
  const size_t from = tracker.from <= split ? tracker.from : 0;
  tracker.coveredFrom.swap(tracker.coveredUnder);
  // Its blit stands for the cached start's in the whole pass, where there is one.
  double cost = PartsCost(from, split) + (tracker.from > 0 ? 0 : kBlitWeight * Area(kWhole));
  tracker.coveredFrom.swap(tracker.coveredUnder);
  for (size_t i = split; i < tracker.count; ++i) cost += tracker.held[i].area;
  if (cost > whole || !gl::DrawIntoUnder(true)) return false;
  DrawUnderParts(from);
  gl::DrawIntoUnder(false);
  gl::UnderIntoFrame();
  for (size_t i = split; i < tracker.count; ++i) DrawIn(tracker.held[i], kWhole);
  gl::Scissor(nullptr);
  tracker.prevUnder.swap(tracker.curUnder);
  tracker.report.partial = tracker.report.under = true;
  tracker.report.squares = changed;
  tracker.report.rectangles = int(tracker.rects.size());
  CompareWithWhole();
  return true;
}

// The frame whole; with an overlay, what lies under it is copied into the under target on the way,
// for the frames after it to draw in parts. The under target is written nowhere else: what it
// holds is known by its keys, whatever the frames between drew.
void DrawWholeFrame() {
  tracker.report.squares = kSquares;
  for (size_t i = 0; i < tracker.count; ++i) {
    if (i == tracker.overlay && i > 0) {
      cached_start::Resolve();
      tracker.underKnown = gl::SaveUnder();
      tracker.prevUnder.swap(tracker.curUnder);
    }
    DrawWhole(tracker.held[i]);
  }
}

// A frame this quiet pays for drawing the cached start's next draws whole once.
constexpr int kQuietSquares = kSquares / 4;

bool OverTheWholeFrame(const TrackedDraw& h) {
  const Rect& b = h.box;
  return h.kind != TrackedDraw::ClearColour && b.left == 0 && b.top == 0 &&
         b.right == kFrameWidth && b.bottom == kFrameHeight;
}

// Draws drawn..end go into the cache target BeginGrow or BeginLearn bound, and draws
// tracker.start.size()..end join the cached start (those before `drawn` show nowhere).
void DrawIntoStart(size_t drawn, size_t end) {
  const size_t base = tracker.start.size();
  for (size_t i = base; i < end; ++i) {
    if (i >= drawn) DrawIn(tracker.held[i], kWhole);
    tracker.start.push_back(tracker.held[i].whole);
  }
  gl::Scissor(nullptr);
  cached_start::EndGrow(tracker.start.data() + base, int(end - base));
  tracker.from = end;
}

// The cached start grows towards the frame's steady start, its draws the same as in the frame
// before: a screen whose steady draws the cached start does not hold would shade them again in
// every changed rectangle of every frame drawn in parts (and frames drawn in parts never teach
// the cached start). The steady draws past the cached ones are drawn into the cached picture once,
// and this frame and the ones after it blit them with the start. What they are drawn over decides
// how far they reach and when that pays:
//   - over the cached picture (the level's overlay, still once the board has faded in): the
//     steady draws over the whole frame just after it, on a quiet frame; a board's pieces change
//     too often, and a start that no longer matches is lost whole;
//   - over nothing cached, from the steady start's last draw that covers the whole frame (the
//     menu's picture over its clear; a clear would clear the frame, not the cached picture): the
//     whole steady start, when it covers half a screen and the changed parts would draw a quarter
//     of a screen of it again; once for each such start, so that one that comes and goes is not
//     drawn again and again;
//   - over nothing it can be drawn on (a picture board played after its intro, its backdrop
//     translucent): the frame is drawn whole where most of it changed anyway, and the cached start
//     learns the steady start from the whole frames, two in a row that begin the same.
// True where this frame is to be drawn whole for it.
bool GrowStart(int changed) {
  const size_t from = tracker.from;
  size_t n = from;
  Hash key;
  double area = 0;
  while (n < tracker.count && n < tracker.prevDraws.size() &&
         tracker.prevDraws[n] == tracker.held[n].whole &&
         (from == 0 || OverTheWholeFrame(tracker.held[n]))) {
    key.Word(tracker.held[n].whole);
    area += tracker.held[n++].area;
  }
  if (from > 0) {
    if (n > from && changed <= kQuietSquares && cached_start::BeginGrow()) DrawIntoStart(from, n);
  } else if (const size_t cover = tracker.hidden;
             changed <= kMostOfTheFrame * kSquares && cover > 0 && n > cover &&
             tracker.held[0].kind == TrackedDraw::ClearColour &&
             tracker.held[cover].kind != TrackedDraw::ClearColour && key.h != tracker.learnt &&
             area >= kWorthLearning * Area(kWhole) &&
             PartsCost(0, n) >= kWorthLearning * 0.5 * Area(kWhole)) {
    tracker.learnt = key.h;
    // The cached picture is dropped even where the cache target cannot be drawn into.
    tracker.start.clear();
    if (cached_start::BeginLearn()) DrawIntoStart(cover, n);
  }
  return tracker.from == 0 && changed > kLearnTheStart * kSquares && area >= 0.5 * Area(kWhole);
}

// The held draws into the frame: the changed parts alone, or the whole frame.
void Decide() {
  tracker.overlay = Overlay();
  Keys();
  // An overlay under which nothing shows is no overlay.
  if (tracker.overlay <= tracker.hidden) tracker.overlay = 0;
  int changed = 0;
  for (int i = 0; i < kSquares; ++i) {
    tracker.dirty[size_t(i)] =
        !tracker.prevKnown || tracker.cur[size_t(i)] != tracker.prev[size_t(i)];
    changed += tracker.dirty[size_t(i)];
  }
  tracker.report = {};
  tracker.report.draws = int(tracker.count);
  tracker.report.squares = changed;
  Rectangles();
  tracker.from = CachedStart();
  const bool learn = GrowStart(changed);
  double whole = WholeCost();
  tracker.report.partial = !learn && changed <= kMostOfTheFrame * kSquares &&
                           PartsCost(tracker.from, tracker.count) <= whole;
  if (tracker.report.partial) {
    DrawParts();
  } else if (learn || !DrawOverUnder(whole)) {
    DrawWholeFrame();
  }
  tracker.prev.swap(tracker.cur);
  tracker.prevKnown = true;
}

// A sprite run into its slot: its vertices, its hash and each quad's box and key.
void Hold(TrackedDraw& slot, const DeviceState& s, const Mat4& wvp, const SpriteVertex* first,
          unsigned texture, Size size, int quadCount) {
  TrackedDraw* h = &slot;
  h->HoldSprites(s, first, texture, quadCount);
  h->size = size;
  h->texelForPixel = cached_start::RunTexelForPixel(wvp, first, h->count, h->size);
  const Hash run = cache::SpriteRunKey(s, h->texture, h->size, h->texelForPixel);
  h->hash = run.h;
  h->quadKeys.clear();
  h->whole = cache::RunKey(run, first, h->count, &h->quadKeys);
  h->quads.clear();
  h->texels.clear();
  const bool known = tracker.content.count(h->texture) > 0;
  const bool trims = Trims(s) && known;
  h->covers = Covers(s) && known;
  h->box = {0, 0, 0, 0};
  h->area = 0;
  for (int q = 0; q < h->count; ++q) {
    h->quads.push_back(QuadBox(wvp, first + q * 4));
    h->box = Union(h->box, h->quads.back());
    h->area += Area(h->quads.back());
    if (trims || h->covers) h->texels.push_back(Upright(wvp, first + q * 4, h->size));
  }
}

}  // namespace

void Reset() {
  bool enabled = tracker.enabled, checking = tracker.checking;
  int mismatches = tracker.mismatches;
  tracker = State{};
  tracker.enabled = enabled, tracker.checking = checking, tracker.mismatches = mismatches;
}

void ResetAll() { tracker = State{}; }

void Check(bool on) {
  tracker.checking = on;
  tracker.mismatches = 0;
}

int Mismatches() { return tracker.mismatches; }

void TextureChanged(unsigned name) { tracker.content.erase(name); }

// Sums over the blocks above and to the left of each block corner of a block's 0 or 1.
void Sums(const Content& c, const std::vector<uint8_t>& blocks, std::vector<uint32_t>& sums) {
  const int w = c.blocksX + 1;
  sums.assign(size_t(w) * (c.blocksY + 1), 0);
  for (int by = 0; by < c.blocksY; ++by)
    for (int bx = 0; bx < c.blocksX; ++bx)
      sums[size_t(by + 1) * w + bx + 1] =
          blocks[size_t(by) * c.blocksX + bx] + Content::At(sums, w, bx, by + 1) +
          Content::At(sums, w, bx + 1, by) - Content::At(sums, w, bx, by);
}

void TextureMade(unsigned name, int width, int height, const uint8_t* rgba) {
  TextureChanged(name);
  if (!name || !rgba || width <= 0 || height <= 0) return;
  Content& c = tracker.content[name];
  c.width = width, c.height = height;
  c.blocksX = (width + kBlock - 1) / kBlock, c.blocksY = (height + kBlock - 1) / kBlock;
  std::vector<uint8_t> any(size_t(c.blocksX) * c.blocksY, 0), opaque(any.size(), 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t alpha = rgba[(size_t(y) * width + x) * 4 + 3];
      const size_t block = size_t(y / kBlock) * c.blocksX + x / kBlock;
      if (alpha) any[block] = 1;
      if (alpha != 255) opaque[block] = 0;
    }
  Sums(c, any, c.sums);
  Sums(c, opaque, c.opaque);
}

void Enable(bool on) {
  tracker.enabled = on;
  tracker.prevKnown = tracker.underKnown = false;
  tracker.report = {};
}

void Clear(uint32_t argb, float depth) {
  TrackedDraw* h = Slot();
  if (!h) return cached_start::Clear(argb, depth);
  h->kind = TrackedDraw::ClearColour;
  h->argb = argb;
  h->depth = depth;
  h->box = kWhole;
  h->area = kClearWeight * Area(kWhole);
  h->hash = h->whole = cache::ClearKey(argb);
}

// Each run is a draw of its own, as in the cached start.
void Sprites(const DeviceState& s, const SpriteVertex* vertices, const unsigned* runTextures,
             const Size* runSizes, const internal::SpriteRun* runs, int runCount) {
  const Mat4 wvp = s.world * s.view * s.projection;
  for (int r = 0; r < runCount; ++r) {
    if (!runTextures[r] || runs[r].quadCount <= 0) continue;
    const SpriteVertex* first = vertices + size_t(runs[r].firstQuad) * 4;
    TrackedDraw* h = runs[r].quadCount <= kMostQuads ? Slot() : Direct();
    if (h) {
      // Short of memory for the copy, the frame is drawn as it comes, as without the tracking.
      try {
        Hold(*h, s, wvp, first, runTextures[r], runSizes[r], runs[r].quadCount);
        continue;
      } catch (const std::bad_alloc&) {
        --tracker.count;
        Direct();
      }
    }
    internal::SpriteRun run{0, 0, runs[r].quadCount};
    cached_start::Sprites(s, first, &runTextures[r], &runSizes[r], &run, 1);
  }
}

void Screen(const DeviceState& s, gl::Bound b, Primitive prim, bool twoStage, const void* vertices,
            int vertexCount, const uint16_t* indices, int indexCount) {
  // Depth ties a pixel to the draws before it in ways a scissor cannot follow.
  if (s.depthTest) Direct();
  TrackedDraw* h = Slot();
  if (!h)
    return cached_start::Screen(s, b, prim, twoStage, vertices, vertexCount, indices, indexCount);
  int stride = twoStage ? int(sizeof(ScreenVertex2)) : int(sizeof(ScreenVertex));
  const uint8_t* v = static_cast<const uint8_t*>(vertices);
  h->HoldScreen(s, b, prim, twoStage, vertices, vertexCount, indices, indexCount);
  h->box = ScreenBox(v, vertexCount, stride);
  h->hash = h->whole =
      cache::ScreenKey(s, b, prim, twoStage, vertices, h->bytes.size(), indices, indexCount);
  h->area = Area(h->box);
}

// Meshes (the transitions' card) draw from the device's own buffers, and test depth.
void Mesh(const DeviceState& s, gl::Bound b, unsigned vertexBuffer, unsigned indexBuffer,
          int indexCount) {
  Direct();
  cached_start::Mesh(s, b, vertexBuffer, indexBuffer, indexCount);
}

void Resolve() {
  if (tracker.inFrame && !tracker.direct && !tracker.resolved) {
    tracker.resolved = true;
    Decide();
  }
  cached_start::Resolve();
}

// A new picture in the cached start's target holds this frame's first draws, when they were held
// here (a frame drawn straight on keeps none).
void EndFrame() {
  Resolve();
  cached_start::EndFrame();
  tracker.inFrame = false;
  if (cached_start::Saves() == tracker.startSaves) return;
  tracker.startSaves = cached_start::Saves();
  size_t n = size_t(cached_start::CachedDraws());
  tracker.start.clear();
  if (tracker.direct || n > tracker.count) return;
  for (size_t i = 0; i < n; ++i) tracker.start.push_back(tracker.held[i].whole);
}

Report LastFrame() { return tracker.report; }

}  // namespace gfx::damage
