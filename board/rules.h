// The board's pure rules. Each takes the grid it works on and returns its answer; the CLevel
// methods of the same names gather the grid from g_Level, call these, and add the effects, sounds,
// score and tool charging around them. Random draws go through crt::Random(), one per statement.
// What a run and a won level earn is the economy's (interface/economy.h).
#pragma once

#include <cstdint>
#include <functional>

#include "board/board_types.h"

// ---- runs (runs.cpp) ----------------------------------------------------------------------------

// An item continues a run of type t only while it is of that type and Idle or Hit: a falling,
// vanishing or swapping item stops the run before it.
inline bool ContinuesRun(const CItem* item, int32_t t) {
  return item && item->m_nType == t && (item->m_nState == Idle || item->m_nState == Hit);
}

struct RunExtent {
  int32_t x0, x1, y0, y1;
  int32_t Width() const { return x1 - x0 + 1; }
  int32_t Height() const { return y1 - y0 + 1; }
};

// Row and column extent of equal items through (x, y), which must hold an item.
RunExtent FindRunExtent(const BoardGrid& grid, int x, int y);

// Sets every item of a run (3 or more) through (x, y) to Hit: the row run first, then the column
// run. onNewHit(item, cell, fromRow) is called for each item that was not Hit yet, so the shared
// cell is counted once. Returns how many items were newly hit; 0 for a non-matchable item.
template <class OnNewHit>
int MarkRuns(const BoardGrid& grid, int x, int y, OnNewHit onNewHit) {
  CItem* centre = grid.Item(x, y);
  if (!centre || !IsMatchable(centre->m_nType)) return 0;
  RunExtent e = FindRunExtent(grid, x, y);
  int count = 0;
  auto treat = [&](int cx, int cy, bool fromRow) {
    CCell* cell = grid.Cell(cx, cy);
    CItem* item = cell->m_pItem;
    if (item->m_nState == Hit) return;
    item->m_nState = Hit;
    ++count;
    onNewHit(*item, *cell, fromRow);
  };
  if (e.Width() >= 3)
    for (int cx = e.x0; cx <= e.x1; ++cx) treat(cx, y, true);
  if (e.Height() >= 3)
    for (int cy = e.y0; cy <= e.y1; ++cy) treat(x, cy, false);
  return count;
}

// ---- blasts and neighbour hits (blasts.cpp) -----------------------------------------------------

// Hits the idle blockers and heavy blockers beside (x, y); returns how many.
int HitNeighbourBlockers(const BoardGrid& grid, int x, int y);

// Hits the idle, blastable items of the blast area of `power` around (x, y); returns how many.
// The caller has checked that (x, y) holds an item on a non-void cell.
int BlastArea(const BoardGrid& grid, int x, int y, int power);

// ---- hints and searches (hints.cpp) -------------------------------------------------------------

bool IsAdjacentCells(int x1, int y1, int x2, int y2);

// The nearest untargeted item of exactly `type` in the window; ties go to the first in row order.
CellPos FindNearestItem(const BoardGrid& grid, const CellWindow& window, int x, int y,
                        int32_t type);

// Whether the player can press the item of a cell; an empty filter takes every cell.
using CellFilter = std::function<bool(int x, int y)>;

// One swap that makes a run, strictly inside the window, whose two cells `inReach` takes: `from`
// is the item to move, `to` the cell it swaps with. False when the board has no such move.
bool FindHintMove(const BoardGrid& grid, const CellWindow& window, CellPos& from, CellPos& to,
                  const CellFilter& inReach = {});

// ---- dealing and refill (refill.cpp) ------------------------------------------------------------

struct ItemDealer {
  const int32_t* m_pPalette;
  uint32_t m_nSize;
};

// A dealt type that never repeats a swappable item directly below (x, y); the palette index
// drawn goes to `index`.
int32_t DealItemType(const BoardGrid& grid, const ItemDealer& dealer, int x, int y, int32_t& index);

struct RefillResult {
  bool stopped = false;        // a hit, vanishing or swapping item held the column back
  bool filled = false;         // at least one empty cell was filled
  bool dropSelection = false;  // a selected item started to fall
};

// Pulls items down into the empty live cells of column x and deals new ones above the cell that
// ended each search; heavy and chained items get invisible supports below them instead.
RefillResult RefillColumnCells(const BoardGrid& grid, const ItemDealer& dealer, int x);

// Deletes every support below (x, y) in its column, whatever lies between.
void RemoveSupportsBelow(const BoardGrid& grid, int x, int y);

// ---- falling (gravity.cpp) ----------------------------------------------------------------------

// Advances a falling item; true in the frame it lands on its home cell.
bool AdvanceFall(CItem& item, float dt);

// Lands the landing bounce; true when it touched down this frame.
bool AdvanceBounce(CItem& item, float dt);
