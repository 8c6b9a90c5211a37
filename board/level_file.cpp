// Reader of one level entry; every length and value is checked against the bytes it has.
#include "board/level_file.h"

#include "board/board_types.h"

namespace {

// A cursor over bytes it does not own. Byte and Word check nothing themselves, so each caller must
// first ask Has for as many bytes as it is about to take.
class EntryReader {
 public:
  EntryReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
  // Comparing what remains avoids the overflow that m_nPos + n could have; the subtraction cannot
  // wrap while m_nPos stays within m_nSize.
  bool Has(size_t n) const { return m_nSize - m_nPos >= n; }
  uint8_t Byte() { return m_pData[m_nPos++]; }
  uint16_t Word() {
    // The low byte is taken in a statement of its own, which fixes the order of the two reads:
    // 0x2C then 0x01 gives 300.
    uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | (Byte() << 8));
  }
  bool AtEnd() const { return m_nPos == m_nSize; }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

LevelFileError ReadHeader(EntryReader& in, LevelFileData& out) {
  if (!in.Has(kLevelHeaderSize)) return LevelFileError::Short;
  in.Byte();
  in.Word();
  int colA = in.Byte(), rowA = in.Byte(), colB = in.Byte(), rowB = in.Byte();
  int startX = in.Word(), startY = in.Word(), exitX = in.Word(), exitY = in.Word();
  // Tested before the products are used: a zero factor would make an empty board. The largest
  // product, 255 * 255 = 65025, fits an int easily.
  if (colA == 0 || rowA == 0 || colB == 0 || rowB == 0) return LevelFileError::ZeroFactor;
  out.m_nInnerColumns = colA * colB;
  out.m_nInnerRows = rowA * rowB;
  if (startX >= out.m_nInnerColumns || startY >= out.m_nInnerRows)
    return LevelFileError::StartOutside;
  if (exitX >= out.m_nInnerColumns || exitY >= out.m_nInnerRows) return LevelFileError::ExitOutside;
  out.m_nStartX = startX + 1;
  out.m_nStartY = startY + 1;
  out.m_nExitX = exitX + 1;
  out.m_nExitY = exitY + 1;
  return LevelFileError::None;
}

LevelFileError ReadVoid(EntryReader& in, LevelRecord& r) {
  // Five, not six: the layer byte that chose this branch has already been taken.
  if (!in.Has(5)) return LevelFileError::Short;
  r.m_nVoidTile = in.Byte();
  r.m_nVoidEdges = in.Byte();
  for (uint8_t& d : r.m_Decorations) d = in.Byte();
  if (r.m_nVoidTile > 15) return LevelFileError::BadVoidTile;
  if (r.m_nVoidEdges > 15) return LevelFileError::BadVoidEdges;
  for (uint8_t d : r.m_Decorations)
    if (d != kNoDecoration && d >= kDecorationCount) return LevelFileError::BadDecoration;
  return LevelFileError::None;
}

LevelFileError ReadGround(EntryReader& in, LevelRecord& r) {
  if (r.m_nLayers > kMaxLayers) return LevelFileError::TooManyLayers;
  if (!in.Has(2)) return LevelFileError::Short;
  r.m_nSpecial = in.Byte();
  r.m_nPath = in.Byte();
  if (r.m_nSpecial != kSpecialBlaster) return LevelFileError::None;
  if (!in.Has(2)) return LevelFileError::Short;
  r.m_nBlasterDirections = in.Byte();
  r.m_nBlasterRange = in.Byte();
  return LevelFileError::None;
}

}  // namespace

LevelFileError ParseLevelFile(const uint8_t* data, size_t size, LevelFileData& out) {
  out = LevelFileData{};
  EntryReader in(data, size);
  LevelFileError e = ReadHeader(in, out);
  if (e != LevelFileError::None) return e;
  // Every record is at least 3 bytes: a short entry is refused before anything is reserved.
  size_t cells = static_cast<size_t>(out.m_nInnerColumns) * static_cast<size_t>(out.m_nInnerRows);
  // ReadHeader has proved size to be at least 15, so the subtraction cannot wrap. A 10 by 10 board
  // needs 300 bytes here; 299 / 3 = 99 is refused. Void and blaster records are longer, so the
  // loop still checks each one.
  if ((size - kLevelHeaderSize) / 3 < cells) return LevelFileError::Short;
  out.m_Records.resize(cells);
  for (LevelRecord& r : out.m_Records) {
    if (!in.Has(1)) return LevelFileError::Short;
    r.m_nLayers = in.Byte();
    e = r.m_nLayers == 0 ? ReadVoid(in, r) : ReadGround(in, r);
    if (e != LevelFileError::None) return e;
  }
  return in.AtEnd() ? LevelFileError::None : LevelFileError::TrailingBytes;
}
