/*
 * Builds small string files byte by byte, loads them through the real loader, and checks the
 * global table it leaves behind. StringFile lays out the bytes, and the fixture's Load writes them
 * into a temporary game folder, captures the log and runs LoadStringTable. Tests then read
 * g_pStrings, which TearDown deletes so that no table carries over. The cases cover code and
 * character mapping, id limits, and cut or absent files.
 */
#include "media/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "platform/os.h"
#include "tests/support/game_folders.h"

namespace {

// A "strings.sbs" written by hand: the alphabet, then each string as its glyph codes.
std::vector<uint8_t> StringFile(const std::u16string& alphabet,
                                const std::vector<std::vector<uint16_t>>& strings) {
  // Every field is 16 bits wide. For the alphabet "ab" and one string {0}, the values are 2, 'a',
  // 'b', 1, 1, 0: twelve bytes.
  std::vector<uint8_t> b;
  PutU16(b, uint32_t(alphabet.size()));
  for (char16_t c : alphabet) PutU16(b, c);
  PutU16(b, uint32_t(strings.size()));
  for (const std::vector<uint16_t>& s : strings) {
    PutU16(b, uint32_t(s.size()));
    for (uint16_t code : s) PutU16(b, code);
  }
  return b;
}

class StringTableTest : public ::testing::Test {
 protected:
  void Load(const std::vector<uint8_t>& bytes) {
    folder.Write("Resources/strings.sbs", bytes);
    SetLogSink(&log);
    loaded = LoadStringTable();
    // The sink is detached before the assertion, which may return early, so the logger does not
    // keep a pointer to this fixture's vector.
    SetLogSink(nullptr);
    ASSERT_NE(g_pStrings, nullptr);
  }
  void TearDown() override {
    delete g_pStrings;
    g_pStrings = nullptr;
  }
  TempGameFolder folder;
  std::vector<std::string> log;
  bool loaded = false;
};

TEST_F(StringTableTest, CodesBecomeTextsWithSpaceNewlineAndUnknownCodes) {
  // Code 2 lies past the two-letter alphabet: it is drawn, and read back, as a space.
  Load(StringFile(u"ab", {{0, 1}, {GLYPH_SPACE, GLYPH_NEWLINE}, {1, 2, 0}, {}}));
  EXPECT_TRUE(loaded);
  ASSERT_EQ(g_pStrings->GetCount(), 4);
  EXPECT_EQ(std::u16string(g_pStrings->GetText(0)), u"ab");
  EXPECT_EQ(std::u16string(g_pStrings->GetText(1)), u" \n");
  EXPECT_EQ(std::u16string(g_pStrings->GetText(2)), u"b a");
  ASSERT_EQ(g_pStrings->GetLength(2), 3);
  EXPECT_EQ(g_pStrings->GetGlyphs(2)[1], GLYPH_SPACE);
  EXPECT_EQ(g_pStrings->GetLength(3), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(StringTableTest, SetStringRefusesIdsAboveTheHighestAndAtOrPastTheCount) {
  // Two more than the highest id, so that MAX_STRING_ID + 1 lies inside the table and only the id
  // limit can refuse it.
  Load(StringFile(u"ab", std::vector<std::vector<uint16_t>>(MAX_STRING_ID + 2)));
  EXPECT_TRUE(g_pStrings->SetString(MAX_STRING_ID, u"ba"));
  EXPECT_EQ(g_pStrings->GetLength(MAX_STRING_ID), 2);
  EXPECT_FALSE(g_pStrings->SetString(MAX_STRING_ID + 1, u"a"));
  EXPECT_FALSE(g_pStrings->SetString(-1, u"a"));
  EXPECT_FALSE(g_pStrings->SetString(0, nullptr));

  Load(StringFile(u"ab", std::vector<std::vector<uint16_t>>(10)));
  EXPECT_FALSE(g_pStrings->SetString(10, u"a"));
  EXPECT_FALSE(g_pStrings->SetString(200, u"a"));
  EXPECT_EQ(g_pStrings->GetCount(), 10);
  // Reading past the count gives an empty text, not null, from which a std::u16string could not be
  // built.
  EXPECT_EQ(std::u16string(g_pStrings->GetText(200)), u"");
}

TEST_F(StringTableTest, CharacterMissingFromTheAlphabetIsASpaceGlyphButStaysInTheText) {
  Load(StringFile(u"ab", {{}}));
  ASSERT_TRUE(g_pStrings->SetString(0, u"a?\nb"));
  const uint16_t* glyphs = g_pStrings->GetGlyphs(0);
  ASSERT_EQ(g_pStrings->GetLength(0), 4);
  // 'a' and 'b' take their alphabet positions 0 and 1, and '?' has none.
  EXPECT_EQ(std::vector<uint16_t>(glyphs, glyphs + 4),
            (std::vector<uint16_t>{0, GLYPH_SPACE, GLYPH_NEWLINE, 1}));
  EXPECT_EQ(std::u16string(g_pStrings->GetText(0)), u"a?\nb");
  ASSERT_TRUE(g_pStrings->SetString(0, u""));
  EXPECT_EQ(g_pStrings->GetLength(0), 0);
}

TEST_F(StringTableTest, EmptyAlphabetMapsEverythingButNewlineToSpace) {
  Load(StringFile(u"", {}));
  EXPECT_EQ(g_pStrings->GetCount(), 0);
  EXPECT_EQ(g_pStrings->CharToGlyph(u'a'), GLYPH_SPACE);
  EXPECT_EQ(g_pStrings->CharToGlyph(u'\n'), GLYPH_NEWLINE);
}

TEST_F(StringTableTest, TruncatedFileKeepsWhatItHoldsAndLogs) {
  std::vector<uint8_t> bytes = StringFile(u"ab", {{0, 1}, {1, 1, 1}, {0}});
  // The whole file is 26 bytes and 19 remain. String 1 still claims three codes, but only its
  // first is complete.
  bytes.resize(bytes.size() - 4 - 3);  // the last string, then a code and a half of string 1
  Load(bytes);
  ASSERT_EQ(g_pStrings->GetCount(), 3);
  EXPECT_EQ(std::u16string(g_pStrings->GetText(0)), u"ab");
  EXPECT_EQ(std::u16string(g_pStrings->GetText(1)), u"b");
  EXPECT_EQ(g_pStrings->GetLength(2), 0);
  // The string lost in the cut still has its slot, so it can be set later.
  EXPECT_TRUE(g_pStrings->SetString(2, u"a"));
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(StringTableTest, HugeLengthInACutFileAllocatesOnlyWhatTheFileHolds) {
  std::vector<uint8_t> bytes = StringFile(u"ab", {{0}});
  // The last four bytes are the string's length and its single code, so this overwrites the length
  // alone.
  bytes[bytes.size() - 4] = bytes[bytes.size() - 3] = 0xFF;  // the string claims 65535 codes
  Load(bytes);
  ASSERT_EQ(g_pStrings->GetCount(), 1);
  EXPECT_EQ(g_pStrings->GetLength(0), 1);
}

TEST_F(StringTableTest, MissingFileLeavesAnEmptyTableAndLogsTheCriticalLine) {
  // Load would write the file first, so this test attaches the sink and calls the loader itself.
  SetLogSink(&log);
  EXPECT_FALSE(LoadStringTable());
  SetLogSink(nullptr);
  ASSERT_NE(g_pStrings, nullptr);
  EXPECT_EQ(g_pStrings->GetCount(), 0);
  EXPECT_EQ(g_pStrings->GetGlyphs(0), nullptr);
  EXPECT_FALSE(g_pStrings->SetString(27, u"x"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "CRITICAL ERROR !!! Could not load strings\n");
}

}  // namespace
