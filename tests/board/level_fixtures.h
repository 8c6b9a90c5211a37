// Level entries written by hand for the board's set-up and play tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_driver.h"
#include "board/level.h"

// 3 x 4 inner cells; start (0, 0), exit (2, 3). Rows from the top:
//   path        plain       raised 2, blocker
//   path        raised 3    void (tile 3, rim 2, decoration 1)
//   path        path        blaster on the path (directions 5, range 2)
//   locked      raised 2    path (the exit)
inline std::vector<uint8_t> SmallLevel() {
  std::vector<uint8_t> b = {1, 0, 0, 3, 4, 1, 1, 0, 0, 0, 0, 2, 0, 3, 0};
  auto ground = [&](uint8_t layers, uint8_t special, uint8_t path) {
    b.insert(b.end(), {layers, special, path});
  };
  ground(1, 0, 1), ground(1, 0, 0), ground(2, 1, 0);
  ground(1, 0, 1), ground(3, 0, 0), b.insert(b.end(), {0, 3, 2, 1, 0xFF, 0xFF});
  ground(1, 0, 1), ground(1, 0, 1), ground(1, 8, 1), b.insert(b.end(), {5, 2});
  ground(1, 4, 0), ground(2, 0, 0), ground(1, 0, 1);
  return b;
}

// Plain ground, `cols` x `rows`, the path along the bottom row from its left end to its right.
// With `walled` the path cells after the start are raised, so the walker stays at the start and
// the level does not complete under a test.
inline std::vector<uint8_t> PlainLevel(int cols, int rows, bool walled = true) {
  std::vector<uint8_t> b = {1,
                            0,
                            0,
                            static_cast<uint8_t>(cols),
                            static_cast<uint8_t>(rows),
                            1,
                            1,
                            0,
                            0,
                            static_cast<uint8_t>(rows - 1),
                            0,
                            static_cast<uint8_t>(cols - 1),
                            0,
                            static_cast<uint8_t>(rows - 1),
                            0};
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      bool path = y == rows - 1;
      uint8_t layers = walled && path && x > 0 ? 2 : 1;
      b.insert(b.end(), {layers, 0, static_cast<uint8_t>(path)});
    }
  return b;
}

// Writes item types over the inner grid ('a'..'n' = types 0..13); the variant becomes the type's
// palette index where it has one.
inline void PaintTypes(const std::vector<std::string>& rows) {
  BoardGrid g = g_Level.Grid();
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      CItem* item = g.Item(static_cast<int>(x) + 1, static_cast<int>(y) + 1);
      if (!item) continue;
      item->m_nType = rows[y][x] - 'a';
      item->m_nVariant = 4;
      for (int i = 0; i < 5; ++i)
        if (g_Level.m_Palette[i] == item->m_nType) item->m_nVariant = i;
    }
}

// A loaded plain level played through its intro, ready for the player's first move.
inline bool ReadyPlainLevel(CBoardDriver& driver, int cols, int rows) {
  return driver.LoadBytes(PlainLevel(cols, rows)) == 0 && driver.AdvanceUntilReady();
}
