// The board's shared vocabulary: item types, states and flags, the cell and item records, the
// constant tables every rule reads, and BoardGrid, the view of a grid that the pure rules take.
//
// Coordinates: cell (x, y) is column x from the left, row y from the top; it covers board pixels
// x*40 .. x*40+40 across and y*40 .. y*40+40 down. The outermost ring of cells is always void and
// empty, so a walk along a row or column from an item cell stops at the border by itself.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCellSize = 40;

// Item types (CItem::m_nType). 0..13 are matchable; 15, 16 and 22..29 are never created.
enum ItemType : int32_t {
  ItemMatchableLast = 13,
  ItemBomb = 14,
  ItemBlocker = 17,
  ItemArmouredBlocker = 18,
  ItemHeavyBlocker = 19,
  ItemHeavyBlock = 20,
  ItemBlaster = 21,
  ItemSupport = 30,
};

// The rules compare types against these bounds rather than listing kinds.
inline bool IsMatchable(int32_t type) { return type < 14; }
inline bool IsSwappableType(int32_t type) { return type <= 16; }
inline bool IsBlastable(int32_t type) { return type < 20; }

enum ItemState : int32_t {
  Idle = 0,
  Hit = 1,
  Falling = 2,
  Vanishing = 3,
  Swapping = 5,
};

enum ItemFlags : uint8_t {
  IF_TARGETED = 0x01,
  IF_DIG_FULLY = 0x02,
  IF_LANDED = 0x04,
  IF_BOMB0 = 0x08,
  IF_BOMB1 = 0x10,
  IF_BOMB2 = 0x20,
  IF_THROW_COPY = 0x40,
  IF_REPASS = 0x80,
};

enum PathFlags : uint8_t { PATH_CELL = 0x01, PATH_VISITED = 0x02 };
enum ColumnFlags : uint8_t { COL_REFILL = 0x01, COL_FROZEN = 0x02 };

enum LevelState : int32_t { Intro = 0, Play = 1, Complete = 2, TimeOut = 3, Results = 4 };
enum IntroSubState : int32_t { IntroSlide = 0, IntroFlight = 1 };
enum CompleteSubState : int32_t {
  CompleteBonus = 0,
  CompleteTally = 1,
  CompleteFadeWave = 2,
  CompleteFadeOut = 3,
  CompletePause = 4,
};
enum TimeOutSubState : int32_t { TimeOutFadeWave = 0, TimeOutFadeOut = 1 };
enum ResultsSubState : int32_t {
  ResultsOpen = 0,
  ResultsReveal = 1,
  ResultsCount = 2,
  ResultsLanding = 3,  // the total counted, its burst still fading: no prompt, no booking yet
  ResultsDone = 4
};
enum ToolKind : int32_t { ToolDig = 0, ToolBlast = 1, ToolScatter = 2, ToolSameKind = 3 };

// Decoration pictures a void cell may show: steps of board animation 30.
constexpr int kDecorationCount = 16;
constexpr uint8_t kNoDecoration = 0xFF;

struct CItem {
  // The fields the per-cell pass reads of every resting item come first, so they share one cache
  // line (the pool aligns each item to one).
  int32_t m_nType = 0;
  int32_t m_nState = Idle;
  float m_fHighlight = 0;
  float m_fSelectedTime = 0;
  float m_fGlint = 0;
  float m_fAppear = 1;
  float m_fY = 0, m_fHomeY = 0;
  float m_fBounce = 0, m_fBounceSpeed = 0;
  uint8_t m_bSelected = 0;
  uint8_t m_nFlags = 0;
  uint8_t m_nChains = 0;
  uint8_t m_bLocked = 0;
  float m_fX = 0, m_fHomeX = 0;
  float m_fFallSpeed = 0;
  int32_t m_nCellX = 0, m_nCellY = 0;
  float m_fTimer = 0;
  float m_fAlpha = 1;
  // Matchable: palette index; bomb: 0..2; armoured blocker: look 0..2; blaster: direction bits
  // in bits 0..7 (up, right, down, left) and the range in cells in bits 8..15.
  int32_t m_nVariant = 0;

  // Items come from one pool of slabs, so a board's items lie close together and the per-cell
  // pass walking them every frame stays in cache (item_pool.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;
};

// A cell owns its item: deleting the cell deletes the item, so cells are never copied.
struct CCell {
  CItem* m_pItem = nullptr;
  uint8_t m_nLayers = 0;  // 0 void, 1 plain, more raised
  uint8_t m_nEdges = 0;
  uint8_t m_nCorners = 0;
  uint8_t m_bLive = 0;
  uint8_t m_nPathFlags = 0;
  uint8_t m_nPathLinks = 0;
  int32_t m_nPathIndex = -1;
  float m_fPreviewTimer = 0;
  uint8_t m_nVoidTile = 0;
  uint8_t m_nVoidEdges = 0;
  uint8_t m_Decorations[3] = {kNoDecoration, kNoDecoration, kNoDecoration};

  CCell() = default;
  CCell(const CCell&) = delete;
  CCell& operator=(const CCell&) = delete;
  ~CCell() { delete m_pItem; }
  void DeleteItem() {
    delete m_pItem;
    m_pItem = nullptr;
  }
};

// The grid as the rules see it: column-major, border included. Every access tests the grid, so a
// board without a level answers "nothing here" instead of touching a null pointer.
struct BoardGrid {
  CCell** m_ppCells = nullptr;
  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;

  bool Inside(int x, int y) const {
    return m_ppCells && x >= 0 && y >= 0 && x < m_nColumns && y < m_nRows;
  }
  CCell* Cell(int x, int y) const { return Inside(x, y) ? &m_ppCells[x][y] : nullptr; }
  CItem* Item(int x, int y) const {
    CCell* c = Cell(x, y);
    return c ? c->m_pItem : nullptr;
  }
};

// The visible cell window, inclusive on both ends.
struct CellWindow {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool StrictlyInside(int x, int y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
};

struct CellPos {
  int32_t x = -1, y = -1;
  bool operator==(const CellPos&) const = default;
};

struct Offset {
  int32_t dx, dy;
};

// Neighbour order of the match, tool and hint rules: left, up, right, down. The opposite of
// direction k is (k + 2) mod 4.
extern const Offset g_Directions[4];
extern const float g_ToolChargeThresholds[4];
extern const Offset g_ToolIconPositions[4];
extern const uint32_t g_ItemColours[14];
// Ordered by ring: power 1, 2, 3, 4 use the first 5, 9, 13, 21 entries.
extern const Offset g_BlastOffsets[21];
extern const float g_DebrisGravity[2];

// Number of g_BlastOffsets entries a blast of this power covers (the centre alone for any power
// outside 1..4).
int BlastCellCount(int power);
