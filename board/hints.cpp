// Searches over the visible window: the nearest item of a kind and a possible move for the hint.
#include "board/rules.h"

bool IsAdjacentCells(int x1, int y1, int x2, int y2) {
  int dx = x1 > x2 ? x1 - x2 : x2 - x1;
  int dy = y1 > y2 ? y1 - y2 : y2 - y1;
  return (dx == 1 && y1 == y2) || (dy == 1 && x1 == x2);
}

CellPos FindNearestItem(const BoardGrid& grid, const CellWindow& w, int x, int y, int32_t type) {
  CellPos best;
  int bestDistance = 0;
  for (int cy = w.y0; cy <= w.y1; ++cy)
    for (int cx = w.x0; cx <= w.x1; ++cx) {
      CCell* cell = grid.Cell(cx, cy);
      if (!cell || cell->m_nLayers == 0 || !cell->m_pItem) continue;
      const CItem& item = *cell->m_pItem;
      if (item.m_nType != type || (item.m_nFlags & IF_TARGETED)) continue;
      int d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
      if (best.x < 0 || d < bestDistance) {
        best = {cx, cy};
        bestDistance = d;
      }
    }
  return best;
}

namespace {

bool Free(const CItem* item) { return item->m_nChains == 0 && !item->m_bLocked; }

// The item at (x, y) when the cell lies strictly inside the window, else null.
CItem* InsideItem(const BoardGrid& grid, const CellWindow& w, int x, int y) {
  return w.StrictlyInside(x, y) ? grid.Item(x, y) : nullptr;
}

// The pair to swap, when the player can press both of its items.
bool TakeMove(const CellFilter& inReach, CellPos a, CellPos b, CellPos& from, CellPos& to) {
  if (inReach && (!inReach(a.x, a.y) || !inReach(b.x, b.y))) return false;
  from = a;
  to = b;
  return true;
}

// A, B in line, C next in line: moving an item of A's type from beside C into C makes A, B, C.
bool PairPattern(const BoardGrid& grid, const CellWindow& w, const CellFilter& inReach, int ax,
                 int ay, CellPos& from, CellPos& to) {
  int32_t t = grid.Item(ax, ay)->m_nType;
  for (int k = 0; k < 4; ++k) {
    int bx = ax + g_Directions[k].dx, by = ay + g_Directions[k].dy;
    CItem* b = InsideItem(grid, w, bx, by);
    if (!b || b->m_nType != t) continue;
    int cx = bx + g_Directions[k].dx, cy = by + g_Directions[k].dy;
    CItem* c = InsideItem(grid, w, cx, cy);
    if (!c || !IsMatchable(c->m_nType) || !Free(c)) continue;
    for (int l = 0; l < 4; ++l) {
      if (l == (k + 2) % 4) continue;
      int dx = cx + g_Directions[l].dx, dy = cy + g_Directions[l].dy;
      CItem* d = InsideItem(grid, w, dx, dy);
      if (!d || d->m_nType != t || !Free(d)) continue;
      if (TakeMove(inReach, {dx, dy}, {cx, cy}, from, to)) return true;
    }
  }
  return false;
}

// E and F of one type on both sides of A: moving a third one beside A into A makes E, A, F.
bool GapPattern(const BoardGrid& grid, const CellWindow& w, const CellFilter& inReach, int ax,
                int ay, CellPos& from, CellPos& to) {
  if (!Free(grid.Item(ax, ay))) return false;
  for (int k = 0; k < 4; ++k) {
    CItem* e = InsideItem(grid, w, ax + g_Directions[k].dx, ay + g_Directions[k].dy);
    if (!e || !IsMatchable(e->m_nType)) continue;
    int32_t u = e->m_nType;
    int o = (k + 2) % 4;
    CItem* f = InsideItem(grid, w, ax + g_Directions[o].dx, ay + g_Directions[o].dy);
    if (!f || f->m_nType != u) continue;
    for (int l = 0; l < 4; ++l) {
      if (l == k || l == o) continue;
      int gx = ax + g_Directions[l].dx, gy = ay + g_Directions[l].dy;
      CItem* g = InsideItem(grid, w, gx, gy);
      if (!g || g->m_nType != u || !Free(g)) continue;
      if (TakeMove(inReach, {gx, gy}, {ax, ay}, from, to)) return true;
    }
  }
  return false;
}

}  // namespace

bool FindHintMove(const BoardGrid& grid, const CellWindow& w, CellPos& from, CellPos& to,
                  const CellFilter& inReach) {
  for (int ay = grid.m_nRows - 2; ay >= 1; --ay)
    for (int ax = 2; ax <= grid.m_nColumns - 2; ++ax) {
      CItem* a = grid.Item(ax, ay);
      if (!a || !IsMatchable(a->m_nType)) continue;
      if (PairPattern(grid, w, inReach, ax, ay, from, to) ||
          GapPattern(grid, w, inReach, ax, ay, from, to))
        return true;
    }
  return false;
}
