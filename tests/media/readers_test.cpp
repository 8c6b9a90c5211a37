/*
 * Checks the little-endian field readers, then the sprite reader that adds a byte budget on top of
 * a file. The fixture turns a byte list into a real file, and the tests compare both the values
 * and how far the file position moved. Input that runs out reads as 0, and an invalid width gives
 * 666.
 */
#include "media/readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "media/spr_reader.h"
#include "platform/os.h"
#include "tests/support/failing_read.h"
#include "tests/support/game_folders.h"

namespace {

class ReadersTest : public ::testing::Test {
 protected:
  // Reopens the same member on new bytes, so a reference from an earlier call no longer reads the
  // earlier data.
  os::File& Stream(const std::vector<uint8_t>& bytes) {
    folder.Write("field.bin", bytes);
    file.Open(crt::FromUtf8(folder.Path("field.bin").string()), os::FileMode::Read);
    return file;
  }
  TempGameFolder folder;
  os::File file;
};

TEST_F(ReadersTest, VariableFormatWidthFollowsTheTwoMaskBits) {
  constexpr uint16_t kBit = 0x0040;
  struct Case {
    uint16_t maskA, maskB;
    bool bSigned;
    std::vector<uint8_t> bytes;
    int32_t value;
    int64_t consumed;
  };
  // Only maskB's bit set means 1 byte, only maskA's 2, both 4, neither no read at all. The
  // trailing 0x11 would show up in the value or position if a read went too far.
  const Case cases[] = {
      {0, kBit, true, {0xFF, 0x11}, -1, 1},
      {0, kBit, false, {0xFF, 0x11}, 255, 1},
      {kBit, 0, true, {0xFF, 0x7F, 0x11}, 32767, 2},
      {kBit, 0, true, {0x00, 0x80}, -32768, 2},
      {kBit, 0, false, {0x00, 0x80}, 32768, 2},
      {kBit, kBit, false, {0x78, 0x56, 0x34, 0x12, 0x11}, 0x12345678, 4},
      {kBit, kBit, true, {0xFE, 0xFF, 0xFF, 0xFF}, -2, 4},
      {0xFFBF, 0xFFBF, true, {0x11}, 666, 0},  // every bit but the field's: no width
      {0, 0, false, {0x11}, 666, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maskA << " " << c.maskB << " " << c.bSigned);
    os::File& f = Stream(c.bytes);
    EXPECT_EQ(ReadVariableFormat(&f, c.maskA, c.maskB, kBit, c.bSigned), c.value);
    EXPECT_EQ(f.Tell(), c.consumed);
  }
}

TEST_F(ReadersTest, InvalidWidthLogsOneLine) {
  std::vector<std::string> log;
  SetLogSink(&log);
  os::File& f = Stream({0x01});
  EXPECT_EQ(ReadVariableFormat(&f, 0, 0, 1, true), 666);
  // Detached before the ASSERT, which may return early and would leave the sink pointing at a
  // destroyed local.
  SetLogSink(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "ReadVariableFormat -> invalid params\n");
}

TEST_F(ReadersTest, ByteAndWordAreLittleEndianAndZeroPastTheEnd) {
  os::File& f = Stream({0x9A, 0x34, 0x12, 0x56});
  EXPECT_EQ(ReadByte(&f), 0x9A);
  EXPECT_EQ(ReadWord(&f), 0x1234);
  EXPECT_EQ(ReadWord(&f), 0x0056);  // one byte left: the missing one reads as 0
  EXPECT_EQ(ReadByte(&f), 0);
  EXPECT_EQ(ReadVariableFormat(&f, 1, 1, 1, true), 0);
  EXPECT_EQ(ReadWord(nullptr), 0);
}

// A bank whose archive read fails inside the entry's byte budget reads 0s from there on, which
// the budget alone would pass as fields: the failure makes the entry short, so loaders refuse it.
TEST(SprReader, AReadFailingInsideTheEntryMakesItShort) {
  FailingRead disk(3);
  os::File file;
  if (!disk.Open(file)) GTEST_SKIP() << "this system does not let a process read its own memory";
  // The budget of 100 far exceeds the 5 bytes requested, so Short can turn true only through the
  // failed read after byte 3.
  CSprReader r(&file, 100);
  EXPECT_EQ(r.Byte(), 0);
  EXPECT_EQ(r.Word(), 0x0201);
  EXPECT_FALSE(r.Short());
  EXPECT_EQ(r.Word(), 0);
  EXPECT_TRUE(r.Short());
}

}  // namespace
