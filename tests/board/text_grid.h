// Grids written as text for the board's rule tests: one character per inner cell, the void border
// added around. Items: '#' void cell, '.' empty live cell, 'a'..'n' matchable types 0..13, 'B'
// bomb, 'X' blocker, 'A' armoured blocker, 'H' heavy blocker, 'K' heavy block, 'Z' blaster, 'S'
// support. Optional overlays of the same shape: layers as digits (default 1 on live cells), and
// item states/marks: 'h' Hit, 'f' Falling, 'v' Vanishing, 's' Swapping, 'L' locked, '1'/'2' chains.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_types.h"

class TextGrid {
 public:
  explicit TextGrid(const std::vector<std::string>& items,
                    const std::vector<std::string>& layers = {},
                    const std::vector<std::string>& marks = {}) {
    m_Grid.m_nRows = static_cast<int32_t>(items.size()) + 2;
    m_Grid.m_nColumns = static_cast<int32_t>(items[0].size()) + 2;
    for (int x = 0; x < m_Grid.m_nColumns; ++x) {
      m_Columns.emplace_back(new CCell[static_cast<size_t>(m_Grid.m_nRows)]);
      m_Pointers.push_back(m_Columns.back().get());
    }
    m_Grid.m_ppCells = m_Pointers.data();
    for (size_t r = 0; r < items.size(); ++r)
      for (size_t c = 0; c < items[r].size(); ++c) {
        char layer = layers.empty() ? '1' : layers[r][c];
        char mark = marks.empty() ? ' ' : marks[r][c];
        Place(static_cast<int>(c) + 1, static_cast<int>(r) + 1, items[r][c], layer, mark);
      }
  }

  const BoardGrid& Grid() const { return m_Grid; }
  CItem* Item(int x, int y) const { return m_Grid.Item(x, y); }
  CCell* Cell(int x, int y) const { return m_Grid.Cell(x, y); }

  // The inner cells as text: '#' void, '.' empty, otherwise the item's letter, upper-cased when it
  // is Hit.
  std::vector<std::string> Picture() const {
    std::vector<std::string> out;
    for (int y = 1; y < m_Grid.m_nRows - 1; ++y) {
      std::string line;
      for (int x = 1; x < m_Grid.m_nColumns - 1; ++x) line += Letter(*Cell(x, y));
      out.push_back(line);
    }
    return out;
  }

 private:
  static int TypeOf(char ch) {
    switch (ch) {
      case 'B': return ItemBomb;
      case 'X': return ItemBlocker;
      case 'A': return ItemArmouredBlocker;
      case 'H': return ItemHeavyBlocker;
      case 'K': return ItemHeavyBlock;
      case 'Z': return ItemBlaster;
      case 'S': return ItemSupport;
      default: return ch - 'a';
    }
  }

  static char Letter(const CCell& cell) {
    if (!cell.m_bLive) return '#';
    if (!cell.m_pItem) return '.';
    int t = cell.m_pItem->m_nType;
    char ch = '?';
    if (t <= 13) ch = static_cast<char>('a' + t);
    for (char special : std::string("BXAHKZS"))
      if (TypeOf(special) == t) ch = special;
    if (cell.m_pItem->m_nState == Hit && t <= 13) ch = static_cast<char>(ch - 'a' + 'A');
    return ch;
  }

  void Place(int x, int y, char ch, char layer, char mark) {
    CCell& cell = *Cell(x, y);
    if (ch == '#') return;
    cell.m_bLive = 1;
    cell.m_nLayers = static_cast<uint8_t>(layer - '0');
    if (ch == '.') return;
    CItem* item = new CItem{};
    item->m_nType = TypeOf(ch);
    item->m_fX = item->m_fHomeX = static_cast<float>(x * kCellSize);
    item->m_fY = item->m_fHomeY = static_cast<float>(y * kCellSize);
    item->m_nCellX = x;
    item->m_nCellY = y;
    switch (mark) {
      case 'h': item->m_nState = Hit; break;
      case 'f': item->m_nState = Falling; break;
      case 'v': item->m_nState = Vanishing; break;
      case 's': item->m_nState = Swapping; break;
      case 'L': item->m_bLocked = 1; break;
      case '1': item->m_nChains = 1; break;
      case '2': item->m_nChains = 2; break;
      default: break;
    }
    cell.m_pItem = item;
  }

  BoardGrid m_Grid;
  std::vector<std::unique_ptr<CCell[]>> m_Columns;
  std::vector<CCell*> m_Pointers;
};
