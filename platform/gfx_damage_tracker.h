// What the frame damage's files share (gfx_damage.cpp, which holds a frame's draws back and
// decides how it is drawn, and gfx_damage_keys.cpp, which keys its squares): the squares, what is
// known of each texture's texels, the held draws and the one state they all live in. Only those
// two files include it.
#pragma once
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx_damage.h"
#include "platform/gfx_held.h"

namespace gfx::damage {

constexpr int kSquare = 64;
constexpr int kSquaresX = (kFrameWidth + kSquare - 1) / kSquare;
constexpr int kSquaresY = (kFrameHeight + kSquare - 1) / kSquare;
constexpr int kSquares = kSquaresX * kSquaresY;
// Past this share of the frame changed, the whole pass: the scrolling layer copies the board
// where the parts would shade it all.
constexpr double kMostOfTheFrame = 0.85;
// Past this share changed over a start that stays the same from frame to frame but is not cached
// (a picture board played after its intro, whose whole frames all zoomed), the frame is drawn
// whole: the cached start learns a picture from whole frames alone, and the parts blit it back
// after.
constexpr double kLearnTheStart = 0.5;
// A pixel cleared costs the rasterizer a small part of one shaded.
constexpr double kClearWeight = 0.1;
// A steady start the cached start does not hold is drawn into it once when it covers half a
// screen (as the cached start asks) and a quarter of a screen of it is drawn again in the changed
// parts.
constexpr double kWorthLearning = 0.5;
constexpr Rect kWhole{0, 0, kFrameWidth, kFrameHeight};
// A run of more quads than any screen draws is not copied: the frame goes straight on.
constexpr int kMostQuads = 1 << 16;
constexpr int kBlock = 8;  // texels a side of a texture's blocks, for where it has content

// An upright quad's texels along the frame: texel u0 + (x - x0) * du at window x, likewise v.
struct Texels {
  bool upright = false;
  float x0, y0, u0, v0, du, dv;
  float x1, y1;  // the opposite corner
};

using Squares = std::bitset<kSquares>;

// Where a texture has any texel with alpha above 0, and where all its texels are opaque, block by
// block, as sums over the blocks above and to the left of each corner: whether a rectangle of
// blocks has any, or is all opaque, is four look-ups.
struct Content {
  int width = 0, height = 0, blocksX = 0, blocksY = 0;
  std::vector<uint32_t> sums, opaque;  // (blocksX + 1) x (blocksY + 1)

  static uint32_t At(const std::vector<uint32_t>& t, int stride, int bx, int by) {
    return t[size_t(by) * stride + bx];
  }
  uint32_t At(int bx, int by) const { return At(sums, blocksX + 1, bx, by); }
  uint32_t In(const std::vector<uint32_t>& t, int bx0, int by0, int bx1, int by1) const {
    const int w = blocksX + 1;
    return At(t, w, bx1, by1) - At(t, w, bx0, by1) - At(t, w, bx1, by0) + At(t, w, bx0, by0);
  }
  // Texels u0..u1, v0..v1 (real numbers, any order clamped to the texture).
  bool Any(float u0, float v0, float u1, float v1) const {
    int bx0 = std::clamp(int(std::floor(u0 / kBlock)), 0, blocksX);
    int by0 = std::clamp(int(std::floor(v0 / kBlock)), 0, blocksY);
    int bx1 = std::clamp(int(std::floor(u1 / kBlock)) + 1, 0, blocksX);
    int by1 = std::clamp(int(std::floor(v1 / kBlock)) + 1, 0, blocksY);
    if (bx0 >= bx1 || by0 >= by1) return false;
    return In(sums, bx0, by0, bx1, by1) > 0;
  }
  // Whether every texel u0..u1, v0..v1 is opaque; a range reaching out of the texture is not.
  bool AllOpaque(float u0, float v0, float u1, float v1) const {
    if (!(u0 >= 0 && v0 >= 0 && u1 <= float(width) && v1 <= float(height) && u0 <= u1 && v0 <= v1))
      return false;
    int bx0 = int(u0) / kBlock, by0 = int(v0) / kBlock;
    int bx1 = std::min(int(std::floor(u1 / kBlock)) + 1, blocksX);
    int by1 = std::min(int(std::floor(v1 / kBlock)) + 1, blocksY);
    return In(opaque, bx0, by0, bx1, by1) == uint32_t((bx1 - bx0) * (by1 - by0));
  }
};

// A draw of the frame, held back until the frame is resolved, its state as the game set it.
struct TrackedDraw : cache::HeldDraw {
  uint64_t hash = 0;
  uint64_t whole = 0;  // the hash of everything it draws, its quads included
  Rect box{};          // the pixels it can touch, inside the frame; empty for none
  double area = 0;     // the pixels it shades, roughly
  float depth = 1;
  bool texelForPixel = false;
  Size size{};
  std::vector<Rect> quads;         // each sprite quad's box
  std::vector<uint64_t> quadKeys;  // and its hash, the run's with its corners
  std::vector<Texels> texels;      // and where its texels land, for a run that can be trimmed
  // or can cover squares
  bool covers = false;  // its opaque texels may cover squares whole (see Covers)
  Squares touched;      // the squares whose pixels it may change
};

struct State {
  bool enabled = true;
  bool checking = false;  // tests: every frame drawn in parts is drawn whole after, and compared
  int mismatches = 0;
  std::vector<uint8_t> parts, whole;
  std::unordered_map<unsigned, Content> content;  // where known
  std::vector<TrackedDraw> held;
  size_t count = 0;
  bool inFrame = false;
  bool resolved = false;  // the frame was resolved: the draws held so far are drawn
  bool direct = false;    // this frame's draws go straight to the cached start
  std::vector<uint64_t> prev = std::vector<uint64_t>(kSquares),
                        cur = std::vector<uint64_t>(kSquares);
  bool prevKnown = false;                     // prev holds the frame before's squares' keys
  std::vector<uint64_t> prevDraws, curDraws;  // the frames' draws, each whole
  // The draws whose picture the cached start's target holds, and how many pictures it had.
  std::vector<uint64_t> start;
  uint64_t startSaves = 0;
  size_t from = 0;  // this frame's draws before it are the cached start's: they need no drawing
  std::vector<uint8_t> dirty = std::vector<uint8_t>(kSquares);
  // Each square's last draw that covers it whole, from which on its key and its redraw start.
  std::vector<size_t> coveredFrom = std::vector<size_t>(kSquares);
  uint64_t learnt = 0;  // the last steady start drawn into the cached start from nothing
  size_t hidden = 0;    // the frame's draws before it show nowhere: it covers every square
  // The frame's overlay (see Overlay in gfx_damage.cpp): its first draw, 0 for none; each
  // square's key and last cover over the draws before it, and the keys the under target holds
  // when underKnown.
  size_t overlay = 0;
  std::vector<uint64_t> curUnder = std::vector<uint64_t>(kSquares),
                        prevUnder = std::vector<uint64_t>(kSquares);
  std::vector<size_t> coveredUnder = std::vector<size_t>(kSquares);
  bool underKnown = false;
  std::vector<Rect> rects;
  // Rectangles' scratch, kept for its capacity: the rectangles still open at the row above, and
  // those open at this row.
  std::vector<size_t> open, next;
  Report report;
};

extern State& tracker;

inline bool Empty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// Where a draw's pixels may change, as the keys see it (gfx_damage_keys.cpp).
bool Trims(const DeviceState& s);
bool Covers(const DeviceState& s);
Texels Upright(const Mat4& wvp, const internal::SpriteVertex* q, Size tex);
// Each square's key for this frame's held draws, into tracker.cur (and coveredFrom, hidden).
void Keys();

}  // namespace gfx::damage
