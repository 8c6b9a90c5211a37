// The level entry writer (one entry of levels.sfp): a 15-byte header, then one record per inner
// cell, rows from the top, each row from the left. A void record is 6 bytes, a ground record 3,
// a blaster (Special 8) 5. The game reads the entry strictly in order and checks nothing, so the
// writer refuses a cell list that does not match the grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LevelCell {
  uint8_t layers = 1;  // 0 void; 1 plain ground; 2..4 raised
  // void cells
  uint8_t voidTile = 0;
  uint8_t voidEdges = 0;  // bit 0 up, 1 right, 2 down, 3 left: that neighbour is live ground
  uint8_t deco[3] = {0xFF, 0xFF, 0xFF};
  // ground cells
  uint8_t special = 0;  // 0..8
  uint8_t path = 0;
  uint8_t blasterDirections = 0;  // Special 8 only
  uint8_t blasterRange = 0;
};

struct LevelData {
  uint16_t index = 0;
  int columns = 0, rows = 0;           // inner grid
  int columnFactorB = 1, rowFactorB = 1;  // columns = A x B; the builder ships B = 1
  int startX = 0, startY = 0, exitX = 0, exitY = 0;  // 0-based over the inner cells
  std::vector<LevelCell> cells;        // columns x rows, row by row from the top

  LevelCell& At(int x, int y) { return cells[static_cast<size_t>(y * columns + x)]; }
  const LevelCell& At(int x, int y) const { return cells[static_cast<size_t>(y * columns + x)]; }
};

// The entry's bytes; empty, with the reason on stderr, when the grid and its factors disagree.
std::vector<uint8_t> LevelBytes(const LevelData& level);
