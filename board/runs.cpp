// The run finder: the extent of equal, resting items through one cell.
#include "board/rules.h"

RunExtent FindRunExtent(const BoardGrid& grid, int x, int y) {
  int32_t t = grid.Item(x, y)->m_nType;
  RunExtent e{x, x, y, y};
  while (ContinuesRun(grid.Item(e.x0 - 1, y), t)) --e.x0;
  while (ContinuesRun(grid.Item(e.x1 + 1, y), t)) ++e.x1;
  while (ContinuesRun(grid.Item(x, e.y0 - 1), t)) --e.y0;
  while (ContinuesRun(grid.Item(x, e.y1 + 1), t)) ++e.y1;
  return e;
}
