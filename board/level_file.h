// The level file: one entry of "levels.sfp". A 15-byte header (two ignored fields, the column and
// row factors, the start and exit cells over the inner grid) and then one record per inner cell,
// rows from the top, each row from the left: 6 bytes for a void cell (layers 0, tile, edge bits,
// three decorations), 3 for ground (layers, special code, path flag), 5 for a blaster (special 8,
// then its direction bits and range). ParseLevelFile reads it strictly in order and rejects what
// the board could not show or play: it never reads past the bytes it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct LevelRecord {
  uint8_t m_nLayers = 0;
  uint8_t m_nSpecial = 0;
  uint8_t m_nPath = 0;
  uint8_t m_nVoidTile = 0;
  uint8_t m_nVoidEdges = 0;
  uint8_t m_Decorations[3] = {0xFF, 0xFF, 0xFF};
  uint8_t m_nBlasterDirections = 0;
  uint8_t m_nBlasterRange = 0;
};

struct LevelFileData {
  int32_t m_nInnerColumns = 0;
  int32_t m_nInnerRows = 0;
  // Grid coordinates (the file's values + 1, past the void border).
  int32_t m_nStartX = 0, m_nStartY = 0;
  int32_t m_nExitX = 0, m_nExitY = 0;
  std::vector<LevelRecord> m_Records;  // inner cells, row by row
  const LevelRecord& At(int gridX, int gridY) const {
    return m_Records[static_cast<size_t>((gridY - 1) * m_nInnerColumns + (gridX - 1))];
  }
};

enum class LevelFileError {
  None,
  Short,          // the header or a record runs past the entry's end
  TrailingBytes,  // bytes left over after the last record
  ZeroFactor,
  StartOutside,
  ExitOutside,
  TooManyLayers,  // more than 4
  BadVoidTile,    // above 15
  BadVoidEdges,   // bits above 0..3
  BadDecoration,  // neither a decoration picture nor 0xFF
};

constexpr int kLevelHeaderSize = 15;
constexpr int kMaxLayers = 4;
constexpr int kSpecialBlaster = 8;

LevelFileError ParseLevelFile(const uint8_t* data, size_t size, LevelFileData& out);
