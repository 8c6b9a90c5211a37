// Blasts and the blocker hits beside a run.
#include "board/rules.h"

// Both functions turn idle items to Hit, prime their timers or flags and return how many they
// marked; leaving Idle keeps an item from being counted again.
int HitNeighbourBlockers(const BoardGrid& grid, int x, int y) {
  int count = 0;
  for (const Offset& d : g_Directions) {
    CItem* item = grid.Item(x + d.dx, y + d.dy);
    if (!item || item->m_nState != Idle) continue;
    if (item->m_nType != ItemBlocker && item->m_nType != ItemHeavyBlocker) continue;
    item->m_nState = Hit;
    item->m_fTimer = 0.001f;
    ++count;
  }
  return count;
}

// Walks the first `cells` entries of g_BlastOffsets, so the table's order shapes each power's
// blast.
int BlastArea(const BoardGrid& grid, int x, int y, int power) {
  int cells = BlastCellCount(power);
  int count = 0;
  for (int i = 0; i < cells; ++i) {
    CItem* item = grid.Item(x + g_BlastOffsets[i].dx, y + g_BlastOffsets[i].dy);
    // Only idle items: one already hit, falling or vanishing is not scored twice.
    if (!item || !IsBlastable(item->m_nType) || item->m_nState != Idle) continue;
    item->m_nState = Hit;
    ++count;
    if (IsMatchable(item->m_nType)) {
      // A chained or locked item is still hit and counted, just not flagged.
      if (item->m_nChains == 0 && !item->m_bLocked) item->m_nFlags |= IF_THROW_COPY;
    } else if (item->m_nType == ItemBlocker || item->m_nType == ItemHeavyBlocker) {
      item->m_fTimer = 0.001f;
    } else if (item->m_nType == ItemBomb) {
      // Longer than the 0.2 a bomb gets when clicked twice.
      item->m_fTimer = 1.0f;
    }
  }
  return count;
}
