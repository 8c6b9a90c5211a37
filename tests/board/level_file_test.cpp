/*
 * Feeds hand-written level bytes to ParseLevelFile and checks the error code it returns and, on
 * success, the fields it fills. The tests start from the same valid 56-byte entry, so each
 * malformed case differs from a good one by a single byte or by where it is cut. Offsets in the
 * case table count from the start of that entry, so a change to its layout shifts them.
 */
#include <gtest/gtest.h>

#include "board/level_file.h"

namespace {

// A 3x4 level: columns 3, rows 4; start (0, 0), exit (2, 3) over the inner cells.
std::vector<uint8_t> SmallLevel() {
  // Columns are colA * colB and rows are rowA * rowB. The start and exit follow as 16-bit values,
  // low byte first, making a 15-byte header.
  std::vector<uint8_t> b = {1, 0, 0, /*colA*/ 3, /*rowA*/ 4, /*colB*/ 1, /*rowB*/ 1, 0,
                            0, 0, 0, /*exit*/ 2, 0,          3,          0};
  auto ground = [&](uint8_t layers, uint8_t special, uint8_t path) {
    b.insert(b.end(), {layers, special, path});
  };
  ground(1, 0, 1), ground(1, 0, 0), ground(2, 1, 0);                              // row 1
  // Zero layers mark a void, whose record takes six bytes instead of three.
  ground(1, 0, 1), ground(3, 0, 0), b.insert(b.end(), {0, 3, 2, 1, 0xFF, 0xFF});  // row 2
  // Special 8 lengthens its record by two bytes, directions then range.
  ground(1, 0, 1), ground(1, 0, 1), ground(1, 8, 1), b.insert(b.end(), {5, 2});   // row 3
  ground(1, 4, 0), ground(2, 0, 0), ground(1, 0, 1);                              // row 4
  return b;
}

TEST(LevelFile, ReadsHeaderAndEveryRecordKind) {
  std::vector<uint8_t> b = SmallLevel();
  LevelFileData d;
  ASSERT_EQ(ParseLevelFile(b.data(), b.size(), d), LevelFileError::None);
  EXPECT_EQ(d.m_nInnerColumns, 3);
  EXPECT_EQ(d.m_nInnerRows, 4);
  // The file counts inner cells from 0 and the parsed grid from 1, so start 0 reads as 1 and exit
  // (2, 3) as (3, 4).
  EXPECT_EQ(d.m_nStartX, 1);
  EXPECT_EQ(d.m_nExitX, 3);
  EXPECT_EQ(d.m_nExitY, 4);
  EXPECT_EQ(d.At(3, 1).m_nSpecial, 1);
  EXPECT_EQ(d.At(3, 2).m_nLayers, 0);
  EXPECT_EQ(d.At(3, 2).m_nVoidTile, 3);
  EXPECT_EQ(d.At(3, 2).m_Decorations[0], 1);
  EXPECT_EQ(d.At(3, 3).m_nBlasterDirections, 5);
  EXPECT_EQ(d.At(3, 3).m_nBlasterRange, 2);
  EXPECT_EQ(d.At(1, 4).m_nSpecial, 4);
}

TEST(LevelFile, RejectsMalformedEntriesWithoutReadingPastThem) {
  struct Case {
    const char* name;
    size_t offset;  // byte changed, or the size cut to when value < 0
    int value;
    LevelFileError expected;
  };
  // Ground records begin at byte 15, the void takes 30 to 35 and the blaster 42 to 46. A high byte
  // of 1 at offset 10 makes the start row 256.
  const Case cases[] = {
      {"header cut short", 10, -1, LevelFileError::Short},
      {"last record cut short", 55, -1, LevelFileError::Short},
      {"blaster record cut short", 46, -1, LevelFileError::Short},
      {"zero column factor", 3, 0, LevelFileError::ZeroFactor},
      {"zero row factor B", 6, 0, LevelFileError::ZeroFactor},
      {"start column outside", 7, 3, LevelFileError::StartOutside},
      {"start row outside (high byte)", 10, 1, LevelFileError::StartOutside},
      {"exit row outside", 13, 4, LevelFileError::ExitOutside},
      {"five layers", 15, 5, LevelFileError::TooManyLayers},
      {"void tile 16", 31, 16, LevelFileError::BadVoidTile},
      {"void edge bit 4", 32, 0x10, LevelFileError::BadVoidEdges},
      {"decoration past the pictures", 33, 200, LevelFileError::BadDecoration},
      {"a row more than the records", 4, 5, LevelFileError::Short},
      {"a byte past the last record", 56, 0, LevelFileError::TrailingBytes},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = SmallLevel();
    if (c.value < 0)
      b.resize(c.offset);
    else if (c.offset >= b.size())
      b.push_back(static_cast<uint8_t>(c.value));
    else
      b[c.offset] = static_cast<uint8_t>(c.value);
    // Copy into an exact-size buffer so a read past the end shows under the sanitizer.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size()]);
    std::copy(b.begin(), b.end(), exact.get());
    LevelFileData d;
    EXPECT_EQ(ParseLevelFile(exact.get(), b.size(), d), c.expected) << c.name;
  }
}

TEST(LevelFile, OtherFactorisationsGiveTheSameGrid) {
  std::vector<uint8_t> b = SmallLevel();
  b[4] = 2, b[6] = 2;  // rows 2 x 2
  LevelFileData d;
  ASSERT_EQ(ParseLevelFile(b.data(), b.size(), d), LevelFileError::None);
  EXPECT_EQ(d.m_nInnerRows, 4);
}

}  // namespace
