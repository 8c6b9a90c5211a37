// Dealing new items and refilling a column from above.
#include "board/rules.h"
#include "platform/crt.h"

int32_t DealItemType(const BoardGrid& grid, const ItemDealer& dealer, int x, int y,
                     int32_t& index) {
  const CItem* below = grid.Item(x, y + 1);
  int32_t avoid = below && IsSwappableType(below->m_nType) ? below->m_nType : -1;
  uint32_t drawn = static_cast<uint32_t>(crt::Random()) % dealer.m_nSize;
  // A palette of one repeated type could never differ; give up after a bounded number of draws.
  for (int tries = 0; dealer.m_pPalette[drawn] == avoid && tries < 1000; ++tries)
    drawn = static_cast<uint32_t>(crt::Random()) % dealer.m_nSize;
  index = static_cast<int32_t>(drawn);
  return dealer.m_pPalette[drawn];
}

void RemoveSupportsBelow(const BoardGrid& grid, int x, int y) {
  for (int row = y + 1; row < grid.m_nRows; ++row) {
    CCell* cell = grid.Cell(x, row);
    if (cell->m_pItem && cell->m_pItem->m_nType == ItemSupport) cell->DeleteItem();
  }
}

namespace {

enum class Search { NewItem, Support, Moved, Stop, Nothing };

bool HoldsColumn(const CItem& item) {
  return item.m_nState == Hit || item.m_nState == Vanishing || item.m_nState == Swapping;
}

CItem* NewSupport(int x, int row) {
  CItem* s = new CItem{};
  s->m_nType = ItemSupport;
  s->m_fX = s->m_fHomeX = static_cast<float>(x * kCellSize);
  s->m_fY = s->m_fHomeY = static_cast<float>(row * kCellSize);
  s->m_nCellX = x;
  s->m_nCellY = row;
  s->m_fAppear = 1;
  s->m_fAlpha = 0;
  return s;
}

// The new item queues above the cell that ended the search, `stacked` places higher.
CItem* NewDealtItem(const BoardGrid& grid, const ItemDealer& dealer, int x, int row, int blockRow,
                    int stacked) {
  CItem* n = new CItem{};
  n->m_nType = DealItemType(grid, dealer, x, row, n->m_nVariant);
  n->m_nState = Falling;
  n->m_fAppear = 1;
  n->m_nFlags = IF_LANDED;
  n->m_fHomeX = n->m_fX = static_cast<float>(x * kCellSize);
  n->m_fHomeY = static_cast<float>(row * kCellSize);
  n->m_fY = static_cast<float>(kCellSize * (blockRow - stacked));
  n->m_fAlpha = -0.5f * static_cast<float>(stacked);
  n->m_nCellX = x;
  n->m_nCellY = row;
  return n;
}

// Looks upward from the empty cell (x, row) for what fills it.
Search FillFromAbove(const BoardGrid& grid, int x, int row, int& blockRow, RefillResult& result) {
  CCell& target = *grid.Cell(x, row);
  for (int r = row - 1; r >= 0; --r) {
    CCell& above = *grid.Cell(x, r);
    CItem* item = above.m_pItem;
    if (above.m_bLive && !item) continue;
    if (!above.m_bLive || item->m_bLocked || item->m_nType == ItemBlaster) {
      blockRow = r;
      return Search::NewItem;
    }
    if (item->m_nType == ItemHeavyBlocker || item->m_nType == ItemHeavyBlock ||
        item->m_nChains > 0) {
      target.m_pItem = NewSupport(x, row);
      return Search::Support;
    }
    if (HoldsColumn(*item)) return Search::Stop;
    if (item->m_nState == Falling) {
      if (item->m_fFallSpeed < 0) item->m_fFallSpeed = 0;
    } else {
      if (item->m_bSelected) result.dropSelection = true;
      item->m_nState = Falling;
      item->m_fFallSpeed = 0;
    }
    // Flights aim at cells: one aimed at the item's old cell no longer concerns it, and a mark
    // left behind would keep the item from every later strike, zap and same-kind search.
    item->m_nFlags &= static_cast<uint8_t>(~IF_TARGETED);
    target.m_pItem = item;
    above.m_pItem = nullptr;
    item->m_fHomeY = static_cast<float>(row * kCellSize);
    item->m_nCellY = row;
    return Search::Moved;
  }
  return Search::Nothing;
}

}  // namespace

RefillResult RefillColumnCells(const BoardGrid& grid, const ItemDealer& dealer, int x) {
  RefillResult result;
  int stacked = 0;
  for (int row = grid.m_nRows - 1; row >= 0; --row) {
    CCell& cell = *grid.Cell(x, row);
    if (!cell.m_bLive || (cell.m_pItem && cell.m_pItem->m_bLocked)) {
      stacked = 0;
      continue;
    }
    if (cell.m_pItem) continue;
    int blockRow = 0;
    Search s = FillFromAbove(grid, x, row, blockRow, result);
    if (s == Search::Stop) {
      result.stopped = true;
      return result;
    }
    if (s == Search::NewItem) {
      cell.m_pItem = NewDealtItem(grid, dealer, x, row, blockRow, stacked);
      ++stacked;
    }
    if (s != Search::Nothing) result.filled = true;
  }
  return result;
}
