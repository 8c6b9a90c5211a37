#include "interface/high_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/log.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/record.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "tests/support/game_folders.h"

namespace {

const char16_t* const kDefaultNames[HIGH_SCORE_ROWS] = {
    u"Bartholomew", u"Ida",  u"Quill", u"Marlo",   u"Tess",
    u"Oswin",       u"Pell", u"Rhea",  u"Sunniva", u"Vigo"};

// One 28-byte row as the game writes it: the name's units, zeros to 24 bytes, the score.
std::vector<uint8_t> Row(const std::u16string& name, uint32_t score) {
  std::vector<uint8_t> b;
  for (char16_t c : name) PutU16(b, c);
  b.resize(24, 0);
  PutU32(b, score);
  return b;
}

std::vector<uint8_t> File(const std::vector<std::pair<std::u16string, uint32_t>>& rows) {
  std::vector<uint8_t> b;
  for (const auto& [name, score] : rows) {
    const std::vector<uint8_t> row = Row(name, score);
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

std::vector<std::pair<std::u16string, uint32_t>> DefaultRows() {
  std::vector<std::pair<std::u16string, uint32_t>> rows;
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
    rows.push_back(
        {std::u16string(kDefaultNames[i]).substr(0, 10), 1000000u - 100000u * uint32_t(i)});
  return rows;
}

std::vector<std::pair<std::u16string, uint32_t>> Rows(
    const HighScoreEntry (&table)[HIGH_SCORE_ROWS]) {
  std::vector<std::pair<std::u16string, uint32_t>> rows;
  for (const HighScoreEntry& e : table) rows.push_back({e.name, e.score});
  return rows;
}

class HighScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(&log);
    ReleaseUsers();
    g_nCurrentUser = -1;
    strings.m_Alphabet = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
    strings.m_nAlphabetSize = int(strings.m_Alphabet.size());
    strings.m_nCount = MAX_STRING_ID + 1;
    strings.m_Glyphs.resize(size_t(strings.m_nCount));
    strings.m_Texts.resize(size_t(strings.m_nCount));
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i) strings.SetString(205 + i, kDefaultNames[i]);
    g_pStrings = &strings;
    SetDefaultHighScores();
  }
  void TearDown() override {
    g_pStrings = nullptr;
    SetLogSink(nullptr);
  }
  void AddPlayer(const char16_t* name, uint32_t score) {
    g_Users.push_back(UserRecord{name, score});
  }

  TempGameFolder folder;
  CStringTable strings;
  std::vector<std::string> log;
};

TEST_F(HighScoresTest, DefaultTableIsWrittenAsTenRowsOf28BytesAndReadsBack) {
  EXPECT_EQ(Rows(g_HighScores), DefaultRows());  // "Bartholomew" is cut to 10
  SaveHighScores();
  EXPECT_EQ(folder.Read("user/hs.dat"), File(DefaultRows()));
  for (HighScoreEntry& e : g_HighScores) e = {};
  ASSERT_TRUE(LoadHighScores());
  EXPECT_EQ(Rows(g_HighScores), DefaultRows());
  EXPECT_TRUE(log.empty());
}

using Table = std::vector<std::pair<std::u16string, uint32_t>>;

// A player's table, whose scores fall between the default table's, so a row taken from the
// defaults shows where it lands.
const Table kPlayed = {{u"Ann", 950000}, {u"Bo", 850000},  {u"Cy", 750000},  {u"Di", 650000},
                       {u"Ed", 550000},  {u"Fay", 450000}, {u"Gus", 350000}, {u"Hal", 250000},
                       {u"Ivy", 150000}, {u"Jo", 50000}};

// The table best first, equal scores in their order, as the game keeps it.
Table Sorted(Table rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return rows;
}

// Each damaged file keeps every row that is whole, mends what the table allows, fills the rest
// from the default table row for row, and says so in one line; the file is left exactly as it
// was (quitting saves the table too) until a new score enters, which writes the mended table.
TEST_F(HighScoresTest, ADamagedFileIsMendedRowByRowAndKeptUntilANewScoreEnters) {
  const Table defaults = DefaultRows();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Table expected;
    std::vector<std::string> notes;  // each in the one log line
  };
  auto played = [&](const std::function<void(std::vector<uint8_t>&)>& damage) {
    std::vector<uint8_t> b = File(kPlayed);
    damage(b);
    return b;
  };
  auto playedWith = [&](std::vector<std::pair<int, std::pair<std::u16string, uint32_t>>> rows) {
    Table t = kPlayed;
    for (const auto& [i, row] : rows) t[size_t(i)] = row;
    return t;
  };
  const Case cases[] = {
      {"empty", {}, defaults, {"holds 0 of 280 bytes: rows 1 to 10 take the default table's"}},
      {"one byte short",
       played([](auto& b) { b.pop_back(); }),
       playedWith({{9, defaults[9]}}),
       {"holds 279 of 280 bytes: row 10 takes the default table's"}},
      {"cut at 100 bytes: three whole rows",
       played([](auto& b) { b.resize(100); }),
       Sorted({kPlayed[0], kPlayed[1], kPlayed[2], defaults[3], defaults[4], defaults[5],
               defaults[6], defaults[7], defaults[8], defaults[9]}),
       {"holds 100 of 280 bytes: rows 4 to 10"}},
      {"the largest total, and a score past it",
       File(playedWith({{0, {u"Bot", 2147483647u}}, {9, {u"Jo", 4294967295u}}})),
       Sorted(playedWith({{0, {u"Bot", 2147483647u}}, {9, {u"Jo", 2147483647u}}})),
       {"row 10's score 4294967295 is past any game's total and counts as 2147483647"}},
      {"a name of nothing but control characters and half pairs",
       File(playedWith({{3, {u"\x01\xDC00\x1B\xD800", 650000}}})),
       Sorted(playedWith({{3, defaults[3]}})),
       {"row 4 has no name and takes the default table's row"}},
      {"a row of zeros",
       played([](auto& b) { std::fill(b.begin() + 56, b.begin() + 84, 0); }),
       Sorted(playedWith({{2, defaults[2]}})),
       {"row 3 has no name"}},
      // names the game never writes: what the row shows is cut from them
      {"a name of all twelve units, with no end",
       File(playedWith({{0, {u"ABCDEFGHIJKL", 950000}}})),
       playedWith({{0, {u"ABCDEFGHIJ", 950000}}}),
       {"row 1's name runs on past its end and is cut to 10 characters"}},
      {"units after a name's end",
       played([](auto& b) { b[28 * 1 + 8] = 'q'; }),
       kPlayed,
       {"row 2's name runs on past its end and is cut to 2 characters"}},
      {"control characters in a name",
       File(playedWith({{1, {u"B\x07o\x7F", 850000}}})),
       kPlayed,
       {"row 2's name held characters no name holds, left out"}},
      {"several faults in one file",
       played([](auto& b) {
         std::fill(b.begin(), b.begin() + 24, 0);
         b[28 * 5 + 27] = 0x80;  // row 6 over 2^31, shown negative by "%d"
         b.resize(28 * 8);
       }),
       Sorted({defaults[0],
               kPlayed[1],
               kPlayed[2],
               kPlayed[3],
               kPlayed[4],
               {u"Fay", 2147483647u},
               kPlayed[6],
               kPlayed[7],
               defaults[8],
               defaults[9]}),
       {"row 1 has no name", "row 6's score 2147933648", "rows 9 to 10"}},
  };
  AddPlayer(u"Kim", 0);
  g_nCurrentUser = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDefaultHighScores();
    log.clear();
    folder.Write("user/hs.dat", c.bytes);
    EXPECT_TRUE(LoadHighScores());
    EXPECT_EQ(Rows(g_HighScores), c.expected);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("hs.dat are damaged ("), std::string::npos) << log[0];
    for (const std::string& note : c.notes)
      EXPECT_NE(log[0].find(note), std::string::npos) << note << "\n" << log[0];
    SaveHighScores();
    EXPECT_EQ(folder.Read("user/hs.dat"), c.bytes) << "written over before a new score entered";
    EXPECT_EQ(AddHighScore(40000), HIGH_SCORE_ROWS);
    EXPECT_EQ(folder.Read("user/hs.dat"), c.bytes) << "written over by a score that did not enter";

    Table written = c.expected;
    const auto at = std::find_if(written.begin(), written.end(),
                                 [](const auto& row) { return row.second < 2000000; });
    ASSERT_EQ(AddHighScore(2000000), int(at - written.begin()));
    written.insert(at, {u"Kim", 2000000});
    written.pop_back();
    EXPECT_EQ(folder.Read("user/hs.dat"), File(written));
    log.clear();
    EXPECT_TRUE(LoadHighScores());
    EXPECT_EQ(Rows(g_HighScores), written);
    EXPECT_TRUE(log.empty()) << log[0];
  }
}

// Only a table that is not there, or cannot be read, leaves the defaults to the caller.
TEST_F(HighScoresTest, AMissingFileFailsAndLeavesTheTableForTheDefaults) {
  g_HighScores[0] = {u"Zed", 5};
  EXPECT_FALSE(LoadHighScores());
  EXPECT_EQ(g_HighScores[0].name, u"Zed");
  EXPECT_TRUE(log.empty());
}

// The table is the file's first 280 bytes: a file with more after them keeps its table.
TEST_F(HighScoresTest, LongerFileKeepsTheTableOfItsFirst280Bytes) {
  const std::vector<std::pair<std::u16string, uint32_t>> rows = {
      {u"Ann", 90}, {u"Bo", 80},  {u"Cy", 70},  {u"Di", 60},  {u"Ed", 50},
      {u"Fay", 40}, {u"Gus", 30}, {u"Hal", 20}, {u"Ivy", 10}, {u"Jo", 5}};
  std::vector<uint8_t> bytes = File(rows);
  bytes.resize(bytes.size() + 5000, 0xAB);
  folder.Write("user/hs.dat", bytes);
  ASSERT_TRUE(LoadHighScores());
  EXPECT_EQ(Rows(g_HighScores), rows);
  EXPECT_TRUE(log.empty());
}

// A name whose tenth unit is a high surrogate (its pair cut off, or none ever) reads back from its
// own save the same as it was saved: the table is stable however often it is written and read.
TEST_F(HighScoresTest, ANameEndingInAHalfPairReadsBackAsSaved) {
  std::vector<std::pair<std::u16string, uint32_t>> rows = DefaultRows();
  rows[0].first = u"ABCDEFGHI\xD83D";       // ten units, the last a lone high surrogate
  rows[1].first = u"ABCDEFGH\xD83D\xD83D";  // two of them
  folder.Write("user/hs.dat", File(rows));
  ASSERT_TRUE(LoadHighScores());
  const std::vector<std::pair<std::u16string, uint32_t>> loaded = Rows(g_HighScores);
  EXPECT_EQ(loaded[0].first, u"ABCDEFGHI");
  EXPECT_EQ(loaded[1].first, u"ABCDEFGH");
  SaveHighScores();
  ASSERT_TRUE(LoadHighScores());
  EXPECT_EQ(Rows(g_HighScores), loaded);
}

// Names that fill all 12 units (no terminator) are cut by the copy rule, units after a terminator
// are ignored, and a table out of order is put best first, equal scores keeping their file order.
TEST_F(HighScoresTest, LoadedRowsKeepTenUnitsAndComeBestFirst) {
  std::vector<uint8_t> bytes = File({{u"ABCDEFGHIJKL", 10},
                                     {u"Low", 5},
                                     {u"Top", 900},
                                     {u"Tie1", 5},
                                     {u"Tie2", 5},
                                     {u"X", 1},
                                     {u"Y", 1},
                                     {u"Z", 1},
                                     {u"W", 0},
                                     {u"V", 0}});
  bytes[28 * 1 + 8] = 'q';  // after the terminator of "Low"
  folder.Write("user/hs.dat", bytes);
  ASSERT_TRUE(LoadHighScores());
  const std::vector<std::pair<std::u16string, uint32_t>> expected = {
      {u"Top", 900}, {u"ABCDEFGHIJ", 10}, {u"Low", 5}, {u"Tie1", 5}, {u"Tie2", 5},
      {u"X", 1},     {u"Y", 1},           {u"Z", 1},   {u"W", 0},    {u"V", 0}};
  EXPECT_EQ(Rows(g_HighScores), expected);
}

TEST_F(HighScoresTest, InsertionGoesBelowEqualScoresAndDropsTheLastRow) {
  struct Case {
    int64_t score;
    int row;
  };
  const Case cases[] = {
      {1000001, 0}, {1000000, 1}, {950000, 1},           {100001, 9}, {100000, 10},
      {0, 10},      {-5, 10},     {4294967296 + 200, 0},  // clamped to the largest total, not
                                                          // wrapped to 200
  };
  AddPlayer(u"Ann", 0);
  g_nCurrentUser = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    SetDefaultHighScores();
    std::filesystem::remove(folder.Path("user/hs.dat"));
    EXPECT_EQ(AddHighScore(c.score), c.row);
    std::vector<std::pair<std::u16string, uint32_t>> expected = DefaultRows();
    if (c.row < HIGH_SCORE_ROWS) {
      expected.insert(expected.begin() + c.row,
                      {u"Ann", uint32_t(std::min<int64_t>(c.score, INT32_MAX))});
      expected.pop_back();
    }
    EXPECT_EQ(Rows(g_HighScores), expected);
    // Only a row taken is saved.
    EXPECT_EQ(folder.Exists("user/hs.dat"), c.row < HIGH_SCORE_ROWS);
  }
  SetDefaultHighScores();
  g_nCurrentUser = -1;
  EXPECT_EQ(AddHighScore(2000000), HIGH_SCORE_ROWS);
  EXPECT_EQ(Rows(g_HighScores), DefaultRows());
}

TEST_F(HighScoresTest, ViewMergesEveryPlayersRunningGameWithTheTable) {
  AddPlayer(u"Ann", 950000);
  AddPlayer(u"Bob", 0);
  g_nCurrentUser = 1;
  struct Case {
    const char* what;
    int32_t total;
    float running;  // the level in play, for the in-game view
    bool inGame;
    int row;
  };
  const Case cases[] = {
      {"between 200000 and 300000", 250000, 0, false, 9},
      {"below 200000", 150000, 0, false, 10},
      {"in game, the level's points rounded down", 150000, 100000.75f, true, 9},
      {"in game, not enough", 150000, 49999.9f, true, 10},
      {"a negative total never enters", -1, 0, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Progress[PROG_TOTAL_SCORE] = c.total;
    EXPECT_EQ(c.inGame ? BuildHighScoreViewInGame(c.running) : BuildHighScoreView(), c.row);
    EXPECT_EQ(g_HighScoreView[1].name, u"Ann");
    // The stored table's 200000 row drops out once Ann's and a placed current row push it.
    EXPECT_EQ(g_HighScoreView[8].score, 300000u);
    EXPECT_EQ(g_HighScoreView[9].score, c.row == 9 ? 250000u : 200000u);
  }
  EXPECT_EQ(std::u16string(strings.GetText(216)), u"2. Ann");
  EXPECT_EQ(std::u16string(strings.GetText(226)), u"950000");
  EXPECT_EQ(Rows(g_HighScores), DefaultRows());  // the view never changes the table

  // A finished game in the table and the same player's new game both show.
  g_HighScores[0] = {u"Bob", 1200000};
  g_Progress[PROG_TOTAL_SCORE] = 960000;
  EXPECT_EQ(BuildHighScoreView(), 1);
  EXPECT_EQ(g_HighScoreView[0].name, u"Bob");
  EXPECT_EQ(g_HighScoreView[1].name, u"Bob");

  // With no player yet the others still compete and nothing is placed.
  g_nCurrentUser = -1;
  EXPECT_EQ(BuildHighScoreView(), HIGH_SCORE_ROWS);
  EXPECT_EQ(g_HighScoreView[1].name, u"Ann");
}

class HighScoreRowsTest : public HighScoresTest {
 protected:
  void SetUp() override {
    HighScoresTest::SetUp();
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&g_pSprite), 0);
    ASSERT_EQ(gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
    CBitmapFont& font = g_Fonts[1];
    const size_t glyphs = strings.m_Alphabet.size();
    font.m_nGlyphCount = int(glyphs);
    font.m_Width.assign(glyphs, 10);
    font.m_X.assign(glyphs, 0);
    font.m_Y.assign(glyphs, 0);
    font.m_Height.assign(glyphs, 20);
    font.m_YOffset.assign(glyphs, 0);
    font.m_rcSource.assign(glyphs, Rect{0, 0, 10, 20});
    font.m_nSpaceWidth = 5;
    font.m_nLetterSpacing = 0;
    font.m_nLineHeight = 20;
    BuildHighScoreView();
  }
  void TearDown() override {
    record::Stop();
    gfx::End(g_pSprite);
    gfx::ReleaseSpriteBatch(g_pSprite);
    g_pSprite = nullptr;
    gfx::DestroyDevice();
    HighScoresTest::TearDown();
  }
  // Each draw as (row by its line's top, colour, scale).
  static std::set<std::tuple<float, uint32_t, float>> Draws() {
    std::set<std::tuple<float, uint32_t, float>> draws;
    for (const record::Call& c : record::Of(record::Op::SpriteDraw)) {
      const float scale = c.matrix.m[0][0];
      draws.insert({std::round(c.position.y * scale), c.argb, scale});
    }
    return draws;
  }
};

TEST_F(HighScoreRowsTest, RevealDrawsWholeRowsThenTheNextFadingAndShrinking) {
  g_fTickAcc1s = 0.9f;  // the highlight's white part of the second
  record::Start();
  DrawHighScoreRows(100, 400, 50, 1.0f, 3.5f, 10);
  // Glyph tops lie one line height (the font's drop) below each row's top; the fourth row's,
  // laid out at scale 1.5, is trunc(110 / 1.5 + 20) = 93, which lands on screen at 139.5.
  const std::set<std::tuple<float, uint32_t, float>> expected = {{70, 0xFFFFFFFF, 1.0f},
                                                                 {90, 0xFFFFFFFF, 1.0f},
                                                                 {110, 0xFFFFFFFF, 1.0f},
                                                                 {140, 0x7FFFFFFF, 1.5f}};
  EXPECT_EQ(Draws(), expected);

  record::Start();
  DrawHighScoreRows(100, 400, 50, 0.5f, 25.0f, 10);
  std::set<float> rows;
  for (const auto& [y, argb, scale] : Draws()) {
    EXPECT_EQ(argb, 0x7FFFFFFFu);
    EXPECT_EQ(scale, 1.0f);
    rows.insert(y);
  }
  EXPECT_EQ(rows.size(), size_t(HIGH_SCORE_ROWS));

  for (float reveal : {0.0f, -2.5f, NAN}) {
    record::Start();
    DrawHighScoreRows(100, 400, 50, 1.0f, reveal, 10);
    EXPECT_TRUE(Draws().empty()) << reveal;
  }
}

TEST_F(HighScoreRowsTest, HighlightedRowBlinksBlueForEightTenthsOfASecond) {
  for (const auto& [tick, rgb] : {std::pair{0.5f, 0xCCCCFFu}, {0.85f, 0xFFFFFFu}}) {
    g_fTickAcc1s = tick;
    record::Start();
    DrawHighScoreRows(100, 400, 0, 1.0f, 2.0f, 1);
    const std::set<std::tuple<float, uint32_t, float>> expected = {{20, 0xFFFFFFFF, 1.0f},
                                                                   {40, 0xFF000000 | rgb, 1.0f}};
    EXPECT_EQ(Draws(), expected) << tick;
  }
}

}  // namespace
