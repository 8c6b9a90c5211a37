// A bot that plays a level: of every legal swap it takes the one whose runs reach the walker's next
// raised path cell (or break what stands on it), else one that digs anywhere, else the hint move,
// else the first legal swap. Used by the board's bot tests and benchmark (through the headless
// board driver) and by the playthrough bot (through the mouse).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "board/board_driver.h"
#include "board/rules.h"
#include "interface/economy.h"

// A level whose board has offered no move in reach for this long is left and played again. The
// board scatters its items when it has no move a press can reach, so this never comes in a sound
// game; it keeps a bot from waiting for ever should that break.
constexpr float kNoMoveSeconds = 30;

struct BotMove {
  CellPos a, b;
  int value = -1;
};

// Whether a press at the screen point reaches the board, by the board's own rule.
inline bool BoardPointClickable(float sx, float sy) { return ScreenPointReachesBoard(sx, sy); }

// The first unvisited raised path cell ahead of the walker, or (-1, -1).
inline CellPos NextRaisedPathCell() {
  CLevel& l = g_Level;
  BoardGrid g = l.Grid();
  CellPos best;
  int bestIndex = 1 << 30;
  for (int x = 0; x < l.m_nColumns; ++x)
    for (int y = 0; y < l.m_nRows; ++y) {
      const CCell* c = g.Cell(x, y);
      if (!(c->m_nPathFlags & PATH_CELL) || (c->m_nPathFlags & PATH_VISITED) || c->m_nLayers <= 1)
        continue;
      if (c->m_nPathIndex >= 0 && c->m_nPathIndex < bestIndex)
        bestIndex = c->m_nPathIndex, best = {x, y};
    }
  return best;
}

// The cells a charged tool is tried on, nearest first to the walker's next raised cell (or to the
// walker): live, holding an idle item, and accepted by `reachable`.
template <class Reachable>
std::vector<CellPos> ToolTargets(Reachable reachable) {
  CLevel& l = g_Level;
  CellPos target = NextRaisedPathCell();
  if (target.x < 0) target = {l.m_nWalkerX, l.m_nWalkerY};
  std::vector<std::pair<int, CellPos>> cells;
  BoardGrid g = l.Grid();
  for (int x = 0; x < l.m_nColumns; ++x)
    for (int y = 0; y < l.m_nRows; ++y) {
      const CCell* c = g.Cell(x, y);
      if (!c->m_bLive || !c->m_pItem || c->m_pItem->m_nState != Idle || !reachable(CellPos{x, y}))
        continue;
      cells.push_back({std::abs(x - target.x) + std::abs(y - target.y), {x, y}});
    }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CellPos> out;
  for (const auto& cell : cells) out.push_back(cell.second);
  return out;
}

// How much a swap of a and b helps: 0 no run, 1 a run, 2 a run on raised ground, 3 + nearness
// when a run (or a bomb's blast) reaches the target cell or its neighbours.
inline int MoveValue(const BoardGrid& g, CellPos a, CellPos b, CellPos target) {
  CItem* ia = g.Item(a.x, a.y);
  CItem* ib = g.Item(b.x, b.y);
  std::swap(ia->m_nType, ib->m_nType);
  int value = 0;
  for (CellPos p : {a, b}) {
    CItem* item = g.Item(p.x, p.y);
    int reach = 0;
    if (item->m_nType == ItemBomb) {
      reach = 2;
    } else if (IsMatchable(item->m_nType)) {
      RunExtent e = FindRunExtent(g, p.x, p.y);
      if (e.Width() < 3 && e.Height() < 3) continue;
      if (e.Width() < 3) e.x0 = e.x1 = p.x;
      if (e.Height() < 3) e.y0 = e.y1 = p.y;
      bool raised = false;
      for (int x = e.x0; x <= e.x1; ++x) raised |= g.Cell(x, p.y)->m_nLayers > 1;
      for (int y = e.y0; y <= e.y1; ++y) raised |= g.Cell(p.x, y)->m_nLayers > 1;
      value = std::max(value, raised ? 2 : 1);
      if (target.x < 0) continue;
      bool row = e.Width() >= 3 && std::abs(target.y - p.y) <= 1 && target.x >= e.x0 - 1 &&
                 target.x <= e.x1 + 1;
      bool col = e.Height() >= 3 && std::abs(target.x - p.x) <= 1 && target.y >= e.y0 - 1 &&
                 target.y <= e.y1 + 1;
      if (row || col) reach = 1;
    } else {
      continue;
    }
    value = std::max(value, 1);
    if (reach && target.x >= 0) {
      int d = std::abs(target.x - p.x) + std::abs(target.y - p.y);
      if (d <= reach + 1) value = std::max(value, 10 - d);
    }
  }
  std::swap(ia->m_nType, ib->m_nType);
  return value;
}

// The resources a swap's own runs bring, by the game's rule for a run, weighted by how much the
// town's buildings ask of each (A most). The run through a cell counts its row and its column, so
// a cross counts its middle item twice where the game books it once.
inline int MoveResources(const BoardGrid& g, CellPos a, CellPos b) {
  CItem* ia = g.Item(a.x, a.y);
  CItem* ib = g.Item(b.x, b.y);
  std::swap(ia->m_nType, ib->m_nType);
  int total = 0;
  for (CellPos p : {a, b}) {
    const int t = g.Item(p.x, p.y)->m_nType;
    if (!IsMatchable(t)) continue;
    RunExtent e = FindRunExtent(g, p.x, p.y);
    const int n = (e.Width() >= 3 ? e.Width() : 0) + (e.Height() >= 3 ? e.Height() : 0);
    const ResourceCounts r = RunResources(n, t);
    total += 3 * r[0] + 2 * r[1] + 2 * r[2];
  }
  std::swap(ia->m_nType, ib->m_nType);
  return total;
}

// The best move among those whose two cells `reachable` accepts (every cell by default). A run
// that reaches the walker's next raised cell wins; failing that, with `resources` the run that
// brings the most resources for the town, then a run on raised ground and then any run, the one
// nearest that cell first (its cascades stir the items around it, where a run far off changes
// nothing that matters). Without a target the hint move comes before a plain run.
template <class Reachable>
BotMove ChooseMove(Reachable reachable, bool resources = false) {
  CLevel& l = g_Level;
  BoardGrid g = l.Grid();
  CellPos target = NextRaisedPathCell();
  BotMove best, richest;
  int bestDistance = 1 << 30, bestResources = 0, richestDistance = 1 << 30;
  for (int y = 1; y < l.m_nRows - 1; ++y)
    for (int x = 1; x < l.m_nColumns - 1; ++x)
      for (Offset d : {Offset{1, 0}, Offset{0, 1}}) {
        CellPos a{x, y}, b{x + d.dx, y + d.dy};
        CItem* ia = g.Item(a.x, a.y);
        CItem* ib = g.Item(b.x, b.y);
        if (!reachable(a) || !reachable(b) || !CBoardDriver::Swappable(ia, g.Cell(a.x, a.y)) ||
            !CBoardDriver::Swappable(ib, g.Cell(b.x, b.y)) || ia->m_nType == ib->m_nType)
          continue;
        int v = MoveValue(g, a, b, target);
        if (v <= 0) continue;
        int distance = target.x < 0 ? 0 : std::abs(target.x - a.x) + std::abs(target.y - a.y);
        if (v > best.value || (v == best.value && v < 3 && distance < bestDistance)) {
          best = {a, b, v};
          bestDistance = distance;
        }
        int r = resources && v < 3 ? MoveResources(g, a, b) : 0;
        if (r > bestResources || (r > 0 && r == bestResources && distance < richestDistance)) {
          richest = {a, b, v};
          bestResources = r;
          richestDistance = distance;
        }
      }
  if (best.value < 3 && bestResources > 0) return richest;
  if (best.value >= 2 || (best.value >= 1 && target.x >= 0)) return best;
  CellPos from, to;
  if (FindHintMove(g, l.Window(), from, to, [&](int x, int y) { return reachable(CellPos{x, y}); }))
    return {from, to, 1};
  return best;
}

inline BotMove ChooseMove() {
  return ChooseMove([](CellPos) { return true; });
}

// Plays the loaded level to its end: the number of moves, or -1 when it was not complete within
// maxMoves (or the board stopped offering moves and time ran out).
inline int PlayLevel(CBoardDriver& driver, int maxMoves) {
  int moves = 0;
  while (moves <= maxMoves) {
    driver.AdvanceUntilReady(60 * 60);
    if (g_Level.m_nState == Complete) return moves;
    if (driver.Ended() || !driver.Ready()) return -1;
    BotMove m = ChooseMove();
    if (m.value < 0 || !driver.Swap(m.a.x, m.a.y, m.b.x, m.b.y)) {
      // No move at all: the board's own free scatter comes when the hint countdown runs out.
      for (int i = 0; i < 60 * 6; ++i) driver.Frame();
      continue;
    }
    ++moves;
    driver.Frame();
  }
  return -1;
}
