/*
 * Turns a LevelData into the bytes of one archive entry. The grid is checked first, and its column
 * and row counts are split into factors that each fit a byte; then the header and the cell records
 * are appended to one ByteWriter in reading order.
 */
#include "level_writer.h"

#include <cstdio>

#include "byte_writer.h"

namespace {

// Finds A for total = A x B. 300 columns fail with B = 1, as A would not fit a byte, but pass with
// B = 2 as 150.
bool Factor(int total, int b, int* a) {
  if (b < 1 || b > 255 || total % b != 0) return false;
  *a = total / b;
  return *a >= 1 && *a <= 255;
}

void WriteCell(ByteWriter& w, const LevelCell& c) {
  w.U8(c.layers);
  if (c.layers == 0) {
    w.U8(c.voidTile);
    w.U8(c.voidEdges);
    for (uint8_t d : c.deco) w.U8(d);
    return;
  }
  w.U8(c.special);
  w.U8(c.path);
  if (c.special == 8) {
    w.U8(c.blasterDirections);
    w.U8(c.blasterRange);
  }
}

}  // namespace

std::vector<uint8_t> LevelBytes(const LevelData& l) {
  int colA = 0, rowA = 0;
  if (!Factor(l.columns, l.columnFactorB, &colA) || !Factor(l.rows, l.rowFactorB, &rowA) ||
      l.cells.size() != static_cast<size_t>(l.columns) * static_cast<size_t>(l.rows)) {
    std::fprintf(stderr, "level %d: %dx%d grid does not match its factors or its %zu cells\n",
                 l.index, l.columns, l.rows, l.cells.size());
    // Empty bytes are the error signal, which BuildLevels tests for.
    return {};
  }
  ByteWriter w;
  w.U8(1);  // our format tag; the game skips it
  w.U16(l.index);
  w.U8(static_cast<uint32_t>(colA));
  w.U8(static_cast<uint32_t>(rowA));
  w.U8(static_cast<uint32_t>(l.columnFactorB));
  w.U8(static_cast<uint32_t>(l.rowFactorB));
  w.U16(static_cast<uint32_t>(l.startX));
  w.U16(static_cast<uint32_t>(l.startY));
  w.U16(static_cast<uint32_t>(l.exitX));
  w.U16(static_cast<uint32_t>(l.exitY));
  for (const LevelCell& c : l.cells) WriteCell(w, c);
  return w.Take();
}
