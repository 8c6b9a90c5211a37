/*
 * Drives the loading, repairing and saving of the player list, the progress saves and the settings
 * against real files in a test game folder. Most tests put exact bytes in the folder or values in
 * the globals, call a load or save function, then compare the globals, the file bytes and the
 * number of log lines. The list, the current index, the progress entries and the settings are
 * globals shared by the tests, so a test sets or clears what it depends on before the call it
 * checks. Reloading after ReleaseUsers is how several tests show that a change reached the disk.
 */
#include "interface/records.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_folders.h"

namespace {

// UTF-16 LE with FF FE, each '\n' written as CR LF: the bytes the game writes and a text editor
// shows.
std::vector<uint8_t> Utf16File(const std::u16string& text) {
  std::vector<uint8_t> b{0xFF, 0xFE};
  for (char16_t c : text) {
    // The CR goes in as a full 16-bit unit before the LF, so "1\n" becomes FF FE 31 00 0D 00 0A
    // 00.
    if (c == u'\n') PutU16(b, u'\r');
    PutU16(b, c);
  }
  return b;
}

// A save has no header: entry i starts at byte 4 * i. The cast keeps the bits of a negative value,
// so -3 is stored as 0xFFFFFFFD.
std::vector<uint8_t> SaveBytes(const std::vector<int32_t>& entries) {
  std::vector<uint8_t> b;
  for (int32_t v : entries) PutU32(b, uint32_t(v));
  return b;
}

// Leaves the scores out, so a test can compare names and their order in one step.
std::vector<std::u16string> Names() {
  std::vector<std::u16string> names;
  for (const UserRecord& u : g_Users) names.push_back(u.name);
  return names;
}

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::UseLocale("C.UTF-8");
    SetLogSink(&log);
  }
  // The sink points at a member of this fixture, so it must be detached before the fixture is
  // destroyed, or later log lines would go to a dead vector.
  void TearDown() override { SetLogSink(nullptr); }
  void LoadList(const std::u16string& text) {
    folder.Write("user/users.dat", Utf16File(text));
    LoadUsers();
  }
  TempGameFolder folder;
  std::vector<std::string> log;
};

TEST_F(RecordsTest, PlayerListRoundTripsByteForByte) {
  // The layout is the count, that many names, then the zero-based index of the current player:
  // here 1, which is Bob.
  const std::vector<uint8_t> bytes = Utf16File(u"2\nAnn\nBob\n1\n");
  folder.Write("user/users.dat", bytes);
  LoadUsers();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Ann", u"Bob"}));
  EXPECT_EQ(g_nCurrentUser, 1);
  // With the file gone, the bytes read back below can come only from SaveUsers, not from the write
  // above.
  std::filesystem::remove(folder.Path("user/users.dat"));
  SaveUsers();
  EXPECT_EQ(folder.Read("user/users.dat"), bytes);
}

// Adds no mark and changes no line ending, unlike Utf16File, so each case spells out its exact
// bytes.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A list without its byte-order mark is read in the encoding its count reads in (UTF-16 LE, the
// game's own, first), with a line saying so; the next save writes the game's bytes. A list marked
// either way reads silently, and one that reads in neither is not a list.
TEST_F(RecordsTest, AListWithoutItsByteOrderMarkIsReadInTheEncodingItsCountReadsIn) {
  std::vector<uint8_t> unmarked16 = Utf16File(u"2\nAnn\nZo\u00EB\n1\n");
  unmarked16.erase(unmarked16.begin(), unmarked16.begin() + 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<std::u16string> names;
    std::string line;  // in the one log line, or none
  };
  const std::vector<std::u16string> both = {u"Ann", u"Zo\u00EB"};
  // The UTF-8 mark has a literal of its own because a hex escape runs on through any hex digit
  // after it: "\xBF2" would be one escape. Without a mark, "2\n" is the bytes 32 0A, which as
  // UTF-16 LE form the single character U+0A32 and no count, so UTF-8 is tried next.
  const Case cases[] = {
      {"UTF-16 LE with its mark", Utf16File(u"2\nAnn\nZo\u00EB\n1\n"), both, ""},
      {"UTF-16 LE without its mark", unmarked16, both,
       "no byte-order mark: it is read as UTF-16 LE"},
      {"UTF-8 with its mark",
       Bytes("\xEF\xBB\xBF"
             "2\r\nAnn\r\nZo\xC3\xAB\r\n1\r\n"),
       both, ""},
      {"UTF-8 without a mark, CR LF", Bytes("2\r\nAnn\r\nZo\xC3\xAB\r\n1\r\n"), both,
       "no byte-order mark: it is read as UTF-8"},
      {"UTF-8 without a mark, LF", Bytes("2\nAnn\nZo\xC3\xAB\n1\n"), both, "read as UTF-8"},
      // A single digit has no second byte: as UTF-16 LE it holds nothing at all.
      {"one digit", Bytes("0"), {}, "read as UTF-8"},
      {"neither", Bytes("[players]\nname=Ann\n"), {}, "is not a list of players"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    folder.Write("user/users.dat", c.bytes);
    LoadUsers();
    EXPECT_EQ(Names(), c.names);
    if (c.line.empty()) {
      // The streamed log[0] is evaluated only when the check fails, which is when the log has a
      // line to show.
      EXPECT_TRUE(log.empty()) << log[0];
      // Silent cases stop here, so the save below is checked only for unmarked lists that gave
      // names.
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.line), std::string::npos) << log[0];
    if (c.names.empty()) continue;
    EXPECT_EQ(g_nCurrentUser, 1);
    SaveUsers();
    EXPECT_EQ(folder.Read("user/users.dat"), Utf16File(u"2\nAnn\nZo\u00EB\n1\n"));
  }
}

TEST_F(RecordsTest, HostilePlayerListsLoadOnlyNamesThatStayInTheFolder) {
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<std::u16string> names;
    // Index into the names kept, not into the file. In "dots" the file's index 4 means Bob; two
    // names before him are dropped, so 2 is expected. It is -1 when the index is bad or its own
    // player was dropped.
    int current;
    size_t lines = 0;  // log lines: one for each name dropped and each other fault
  };
  std::u16string many = u"30\n";
  std::vector<std::u16string> first23;
  for (int i = 0; i < 30; ++i) {
    many += u"P" + crt::Format(u"%d", i) + u"\n";
    if (i < MAX_USERS) first23.push_back(u"P" + crt::Format(u"%d", i));
  }
  // P29 lies past MAX_USERS and is cut off, so the index that names him must give no current
  // player.
  many += u"29\n";
  // The last token is the index even when the count promises more names: "5, Ann, Bob, 0" gives
  // two players and index 0, not a player called "0". Names are compared without regard to case,
  // so ANN is dropped as a second Ann, and the index 1 that pointed at it becomes -1.
  const Case cases[] = {
      {"long token", u"2\nAnn\nAlexandrinaXY\n1\n", {u"Ann"}, -1, 2},
      {"ten letters fit", u"1\nAlexandrin\n0\n", {u"Alexandrin"}, 0},
      {"written by hand",
       u"3\nMary-Ann\nBob\nAbcdefghijk\n2\n",
       {u"Mary-Ann", u"Bob", u"Abcdefghijk"},
       2},
      {"dots", u"5\n.\n..\n...\n.Ann\nBob\n4\n", {u"...", u".Ann", u"Bob"}, 2, 2},
      {"control characters", u"4\nA\u0007b\nC\u0085\nZo\u00EB\nD\u007F\n2\n", {u"Zo\u00EB"}, 0, 3},
      {"separators", u"3\nx\\y\nAnn\n/\n1\n", {u"Ann"}, 0, 2},
      {"half a surrogate pair", u"3\n\xD800x\nAnn\ny\xDC00\n1\n", {u"Ann"}, 0, 2},
      {"whole surrogate pair", u"1\nA\xD83D\xDE00\n0\n", {u"A\xD83D\xDE00"}, 0},
      {"huge count", u"2000000000\nAnn\nBob\n1\n", {u"Ann", u"Bob"}, 1, 1},
      {"count past the names", u"5\nAnn\nBob\n0\n", {u"Ann", u"Bob"}, 0, 1},
      {"path", u"3\n../x\nBob\na/b\n1\n", {u"Bob"}, 0, 2},
      {"empty names", u"3\n\nAnn\n\nBob\n\n1\n", {u"Ann", u"Bob"}, 1, 1},
      {"index too large", u"2\nAnn\nBob\n7\n", {u"Ann", u"Bob"}, -1, 1},
      {"index negative", u"2\nAnn\nBob\n-5\n", {u"Ann", u"Bob"}, -1, 1},
      {"index missing", u"2\nAnn\nBob\n", {u"Ann", u"Bob"}, -1, 1},
      {"index not a number", u"2\nAnn\nBob\n1x\n", {u"Ann", u"Bob"}, -1, 1},
      {"same name twice", u"2\nAnn\nANN\n1\n", {u"Ann"}, -1, 2},
      {"count not a number", u"x\nAnn\n0\n", {}, -1, 1},
      {"empty", u"", {}, -1, 1},
      {"no players", u"0\n-1\n", {}, -1},
      {"negative count", u"-3\nAnn\n0\n", {}, -1, 1},
      {"more than the list shows", many, first23, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case loaded; otherwise a load that changed nothing could pass on
    // old names or an old index.
    ReleaseUsers();
    g_nCurrentUser = -1;
    log.clear();
    LoadList(c.text);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(g_nCurrentUser, c.current);
    EXPECT_EQ(log.size(), c.lines);
    for (const std::string& line : log)
      EXPECT_NE(line.find("users.dat"), std::string::npos) << line;
  }
}

// Names the name entry cannot make stay players, with their saves, and the list is written back
// as it was but for the unsafe name.
TEST_F(RecordsTest, AListWrittenByHandKeepsItsPlayersAndTheirSaves) {
  // Must exist before the list is loaded, because LoadUsers already takes each player's score from
  // the save. One entry of four bytes is enough for that.
  folder.Write("user/Abcdefghijk.sav", SaveBytes({777}));
  LoadList(u"3\nMary-Ann\n../x\nAbcdefghijk\n2\n");
  // The file says 2, but "../x" before that player is dropped, so the index moves down to 1.
  ASSERT_EQ(g_nCurrentUser, 1);
  EXPECT_EQ(g_Users[1].score, 777u);
  LoadProgress();
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 777);
  g_Progress[PROG_TOTAL_SCORE] = 778;
  SaveProgress();
  // The four-byte save has grown to full size: saving writes all 200 entries, whatever length was
  // read.
  EXPECT_EQ(folder.Read("user/Abcdefghijk.sav").size(), 800u);
  SaveUsers();
  EXPECT_EQ(folder.Read("user/users.dat"), Utf16File(u"2\nMary-Ann\nAbcdefghijk\n1\n"));
  // "../x" taken from the user folder would have landed here, one level up.
  EXPECT_FALSE(folder.Exists("x.sav"));
}

TEST_F(RecordsTest, NamesThatAreNotLettersOrDigitsNeverBecomeFiles) {
  // "Elevenchars" holds nothing but letters, so only its length of eleven can refuse it. Loading a
  // list accepts the equally long "Abcdefghijk": creating a player is stricter than reading one.
  for (const char16_t* name : {u"../x", u"", u"a b", u"a.b", u"Elevenchars", u"x/"})
    EXPECT_FALSE(CreateUser(name)) << crt::ToUtf8(name);
  EXPECT_TRUE(g_Users.empty());
  EXPECT_TRUE(CreateUser(u"Ann"));
  EXPECT_FALSE(CreateUser(u"aNN"));
  EXPECT_EQ(g_Users.size(), 1u);
  EXPECT_TRUE(folder.Exists("user/Ann.sav"));
  EXPECT_FALSE(folder.Exists("x.sav"));
}

TEST_F(RecordsTest, NewPlayerStartsAFreshGameAndIsSaved) {
  // A flag left over from an earlier player; CreateUser has to clear it.
  g_Progress[PROG_TUTORIAL_FIRST] = 1;
  ASSERT_TRUE(CreateUser(u"Ann"));
  EXPECT_EQ(g_nCurrentUser, 0);
  EXPECT_EQ(g_Progress[PROG_TUTORIAL_FIRST], 0);
  EXPECT_EQ(g_Progress[PROG_PLAY_MODE], PLAY_MODE_NOT_CHOSEN);
  EXPECT_EQ(folder.Read("user/Ann.sav").size(), 800u);
  // Forgetting the list in memory shows that CreateUser wrote users.dat as well as the save.
  ReleaseUsers();
  g_nCurrentUser = -1;
  LoadUsers();
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Ann"});
  EXPECT_EQ(g_nCurrentUser, 0);
}

TEST_F(RecordsTest, ResetKeepsUnnamedEntriesAndTutorialsUnlessAsked) {
  // 7 is a value the resets are not expected to write, so an entry still holding it was left
  // alone.
  for (int i = 0; i < PROGRESS_SIZE; ++i) g_Progress[i] = 7;
  ResetProgress(false);
  EXPECT_EQ(g_Progress[PROG_TIMEOUTS_LEFT], 2);
  EXPECT_EQ(g_Progress[PROG_PLAY_MODE], -1);
  EXPECT_EQ(g_Progress[PROG_LEVELS_TO_BOARD], -1);
  for (int i : {0, 1, 6, 11, 14, 35, 71, 100, 101, 121}) EXPECT_EQ(g_Progress[i], 0) << i;
  for (int i : {2, 4, 15, 34, 37, 49, 50, 70, 122, 199}) EXPECT_EQ(g_Progress[i], 7) << i;
  ResetProgress(true);
  // Entries 50 and 70 survived the first reset and are cleared only when tutorials are asked for;
  // 49 survives both.
  EXPECT_EQ(g_Progress[50], 0);
  EXPECT_EQ(g_Progress[70], 0);
  EXPECT_EQ(g_Progress[49], 7);
}

TEST_F(RecordsTest, ShortSaveStartsItsMissingEntriesFreshNotFromThePreviousPlayer) {
  // Half of a full save: entries 100 to 199 are missing from the file.
  std::vector<int32_t> entries(100, 1);
  entries[PROG_LEVELS_WON] = 500;
  entries[PROG_BOARDS_DONE] = -3;
  folder.Write("user/Ann.sav", SaveBytes(entries));
  g_Users = {{u"Ann", 0}};
  g_nCurrentUser = 0;
  // Stands for the previous player's progress. A 9 left after the load would mean a missing entry
  // was not reset.
  for (int i = 0; i < PROGRESS_SIZE; ++i) g_Progress[i] = 9;
  LoadProgress();
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 1);
  EXPECT_EQ(g_Progress[99], 1);
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], 100);
  EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], 0);
  EXPECT_EQ(g_Progress[PROG_BUILD_PAGE], 0);
  EXPECT_EQ(g_Progress[150], 0);
  EXPECT_EQ(g_Progress[199], 0);
  EXPECT_EQ(log.size(), 2u);  // the short file, and the two entries brought into range
}

// Entries that nothing names come back as saved; named ones come back as a game can have them,
// with one line for the save.
TEST_F(RecordsTest, SaveRoundTripsAndALoadBringsNamedEntriesIntoRange) {
  g_Users = {{u"Ann", 0}};
  g_nCurrentUser = 0;
  // Gives each entry its own value, so a shifted or swapped entry shows. Entries 0 to 16 come out
  // negative (16 * 3 - 50 = -2), which tests the lower limits.
  for (int i = 0; i < PROGRESS_SIZE; ++i) g_Progress[i] = i * 3 - 50;
  g_Progress[PROG_BUILD_PAGE] = 9;
  SaveProgress();
  const std::vector<uint8_t> bytes = folder.Read("user/Ann.sav");
  ASSERT_EQ(bytes.size(), 800u);
  EXPECT_EQ(bytes[0], uint8_t(-50));
  // Entry 199 holds 547, or 0x223, so its first byte in the file is 0x23.
  EXPECT_EQ(bytes[4 * 199], uint8_t(199 * 3 - 50));
  // Wiped so that the values checked next must come from the file.
  std::memset(g_Progress, 0, sizeof g_Progress);
  LoadProgress();
  for (int i : {2, 4, 15, 49, 78, 100, 122, 199}) EXPECT_EQ(g_Progress[i], i * 3 - 50) << i;
  const std::pair<int, int32_t> named[] = {
      {PROG_TOTAL_SCORE, 0},    {PROG_LEVELS_WON, 0},    {PROG_TIMEOUTS_LEFT, 0},
      {PROG_INTRO_SEEN, 1},     {PROG_PLAY_MODE, -1},    {PROG_RESOURCE_A, 0},
      {PROG_VISITORS, 0},       {PROG_BOARDS_DONE, 20},  {PROG_LEVELS_TO_BOARD, 58},
      {PROG_TUTORIAL_FIRST, 1}, {PROG_DIALOGUE_LAST, 1}, {PROG_BUILD_PAGE, 3},
      {PROG_BUILDING_LAST, 1},
  };
  for (auto [i, value] : named) EXPECT_EQ(g_Progress[i], value) << i;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Ann.sav holds values no game reaches"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("total score (entry 0) -50 became 0"), std::string::npos) << log[0];
  // Saving the repaired values and loading them again must log nothing: a repair has to give
  // values that the load itself accepts.
  SaveProgress();
  log.clear();
  LoadProgress();
  EXPECT_TRUE(log.empty()) << "a save the game wrote after a load needs nothing brought into range";
}

// A damaged save as a player met it: levels won and the score far out of range, a play mode and
// flags past what the game writes.
TEST_F(RecordsTest, OutOfRangeSaveValuesAreBroughtIntoRangeWithOneLine) {
  std::vector<int32_t> entries(PROGRESS_SIZE, 0);
  entries[PROG_TOTAL_SCORE] = -30214434;
  entries[PROG_LEVELS_WON] = -1963939952;
  entries[PROG_TIMEOUTS_LEFT] = 9;
  entries[PROG_PLAY_MODE] = 5;
  entries[PROG_INTRO_SEEN] = -1;
  // The lowest 32-bit value, which has no positive counterpart, so a repair that negated it would
  // overflow.
  entries[PROG_RESOURCE_B] = INT32_MIN;
  entries[PROG_LEVELS_TO_BOARD] = -7;
  folder.Write("user/Ann.sav", SaveBytes(entries));
  g_Users = {{u"Ann", 0}};
  g_nCurrentUser = 0;
  LoadProgress();
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 0);
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], 0);
  EXPECT_EQ(g_Progress[PROG_TIMEOUTS_LEFT], 2);
  EXPECT_EQ(g_Progress[PROG_PLAY_MODE], PLAY_MODE_UNTIMED);  // chosen, as the game read it
  EXPECT_EQ(g_Progress[PROG_INTRO_SEEN], 1);                 // seen, as the game read it
  EXPECT_EQ(g_Progress[PROG_RESOURCE_B], 0);
  EXPECT_EQ(g_Progress[PROG_LEVELS_TO_BOARD], -1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("levels won (entry 1) -1963939952 became 0"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("total score (entry 0) -30214434 became 0"), std::string::npos) << log[0];
  // Seven entries are out of range but share one log line, which spells some out and only counts
  // the rest.
  EXPECT_NE(log[0].find("and 1 more"), std::string::npos) << log[0];
}

TEST_F(RecordsTest, NoCurrentPlayerMeansNoSaveAndNoLoad) {
  g_Users = {{u"Ann", 0}};
  // Both lie outside a list of one player: -1 is no choice, and 1 is one past the end.
  for (int current : {-1, 1}) {
    g_nCurrentUser = current;
    g_Progress[0] = 5;
    SaveProgress();
    LoadProgress();
    EXPECT_EQ(g_Progress[0], 5);
  }
  EXPECT_FALSE(folder.Exists("user/Ann.sav"));
}

TEST_F(RecordsTest, MissingSaveIsAFreshGameWithTutorialsCleared) {
  g_Users = {{u"Ann", 0}};
  g_nCurrentUser = 0;
  // Leftovers in memory, a tutorial flag and a score; a player without a save must inherit
  // neither.
  g_Progress[60] = 1;
  g_Progress[PROG_TOTAL_SCORE] = 40;
  LoadProgress();
  EXPECT_EQ(g_Progress[60], 0);
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 0);
}

TEST_F(RecordsTest, InterruptedSaveLeavesTheOldFileWhole) {
  g_Users = {{u"Ann", 0}};
  g_nCurrentUser = 0;
  g_Progress[0] = 1234;
  SaveProgress();
  const std::vector<uint8_t> old = folder.Read("user/Ann.sav");
  g_Progress[0] = 99;
  {
    // A save is 800 bytes, so a limit of 100 stops it partway. The inner block lifts the limit
    // before the files are read again.
    FileSizeLimit fullDisk(100);  // the next save fails while writing its temporary
    SaveProgress();
  }
  EXPECT_EQ(folder.Read("user/Ann.sav"), old);
  ASSERT_EQ(log.size(), 1u);
  // The write that failed waits in memory: a load takes it up, not the older file.
  g_Progress[0] = 0;
  LoadProgress();
  EXPECT_EQ(g_Progress[0], 99);
}

TEST_F(RecordsTest, FirstStartWritesTheDefaultSettings) {
  LoadSettings();
  // Two little-endian floats, sound then music, followed by one byte each for cursor and full
  // screen: 00 00 80 3F is 1.0 and 00 00 40 3F is 0.75.
  EXPECT_EQ(folder.Read("user/settings.dat"),
            (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x40, 0x3F, 0x01, 0x01}));
  EXPECT_EQ(g_fSoundVolume, 1.0f);
  EXPECT_EQ(g_fMusicVolume, 0.75f);
  EXPECT_EQ(g_bCustomCursorSetting, 1);
  EXPECT_EQ(g_bFullScreen, 1);
  // The saved setting and g_bCustomCursor are separate variables: the setting is 1 here while this
  // one still reads 0.
  EXPECT_EQ(g_bCustomCursor, 0);
}

TEST_F(RecordsTest, DamagedSettingsFieldsTakeTheirDefaults) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    float sound, music;
    uint8_t cursor, full;
  };
  // Each field is judged alone, so one bad value does not cost the others. NaN, 2.0 and -1.0 fall
  // back to the default, while 0.0 is a valid volume. A flag byte of 7 counts as 1. The five bytes
  // of "short" hold the whole sound volume but only part of the music volume, which takes its
  // default. An extra byte at the end is logged, yet the fields are kept.
  const Case cases[] = {
      {"good", {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00}, 0.5f, 0.25f, 0, 0},
      {"NaN and 2.0",
       {0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01},
       1.0f,
       0.75f,
       0,
       1},
      {"negative, odd flag",
       {0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00},
       1.0f,
       0.0f,
       1,
       0},
      {"short", {0x00, 0x00, 0x00, 0x3F, 0x00}, 0.5f, 0.75f, 1, 1},
      {"empty", {}, 1.0f, 0.75f, 1, 1},
      {"long",
       {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x01, 0x00, 0x55},
       0.5f,
       0.25f,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("user/settings.dat", c.bytes);
    log.clear();
    LoadSettings();
    // One line for a damaged file, naming it; none for a good one.
    ASSERT_EQ(log.size(), std::string(c.what) == "good" ? 0u : 1u);
    if (!log.empty()) {
      EXPECT_NE(log[0].find("settings.dat are damaged"), std::string::npos) << log[0];
    }
    EXPECT_EQ(g_fSoundVolume, c.sound);
    EXPECT_EQ(g_fMusicVolume, c.music);
    EXPECT_EQ(g_bCustomCursorSetting, c.cursor);
    EXPECT_EQ(g_bFullScreen, c.full);
  }
}

TEST_F(RecordsTest, SettingsRoundTripAndAFailedSaveLogsOneLine) {
  // 0.3 and 0.6 have no exact float form, so the equality checks below hold only if the volumes
  // come back bit for bit.
  g_fSoundVolume = 0.3f;
  g_fMusicVolume = 0.6f;
  g_bCustomCursorSetting = 0;
  g_bFullScreen = 1;
  SaveSettings();
  g_fSoundVolume = g_fMusicVolume = 0;
  LoadSettings();
  EXPECT_EQ(g_fSoundVolume, 0.3f);
  EXPECT_EQ(g_fMusicVolume, 0.6f);
  EXPECT_EQ(g_bCustomCursorSetting, 0);
  EXPECT_TRUE(log.empty());
  // Points the path at a folder that was never made, so the write fails.
  g_szUserDataPath += u"gone/";
  SaveSettings();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RecordsTest, ListTextAndGreetingNameEveryPlayer) {
  g_pStrings = new CStringTable;
  // The count and both vectors must agree in size, since texts are reached by index.
  g_pStrings->m_nCount = 346;
  g_pStrings->m_Glyphs.resize(346);
  g_pStrings->m_Texts.resize(346);
  // Text 91 is the greeting word; UpdateUserListText joins it with the current player's name into
  // text 92 and puts the list of names into text 27.
  g_pStrings->m_Texts[91] = u"Hello";
  // Only Bob has a save, so his score comes from its first entry and Ann's stays 0.
  folder.Write("user/Bob.sav", SaveBytes({4321}));
  g_Users = {{u"Ann", 0}, {u"Bob", 0}};
  g_nCurrentUser = 1;
  UpdateUserListText();
  EXPECT_EQ(std::u16string(g_pStrings->GetText(27)), u"Ann\nBob\n");
  EXPECT_EQ(std::u16string(g_pStrings->GetText(92)), u"Hello Bob !");
  EXPECT_EQ(g_Users[1].score, 4321u);
  EXPECT_EQ(g_Users[0].score, 0u);
  delete g_pStrings;
  // Cleared after the delete so that no later test reaches the freed table through the global.
  g_pStrings = nullptr;
}

TEST_F(RecordsTest, DeletingAPlayerRemovesHisSaveAndKeepsTheIndexInTheList) {
  ASSERT_TRUE(CreateUser(u"Ann"));
  ASSERT_TRUE(CreateUser(u"Bob"));
  // One past the last player: refused, and the current index stays on Bob, who was created last.
  EXPECT_FALSE(DeleteUser(2));
  EXPECT_EQ(g_nCurrentUser, 1);
  ASSERT_TRUE(DeleteUser(1));
  EXPECT_FALSE(folder.Exists("user/Bob.sav"));
  EXPECT_TRUE(folder.Exists("user/Ann.sav"));
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Ann"});
  // The current player was the last in the list, so the index steps back to one that still exists.
  EXPECT_EQ(g_nCurrentUser, 0);
  ASSERT_TRUE(DeleteUser(0));
  EXPECT_EQ(g_nCurrentUser, -1);
  // The reload shows that the empty list and the index -1 were written to disk too.
  ReleaseUsers();
  LoadUsers();
  EXPECT_TRUE(g_Users.empty());
  EXPECT_EQ(g_nCurrentUser, -1);
}

TEST_F(RecordsTest, ChoosingAPlayerLoadsHisProgress) {
  ASSERT_TRUE(CreateUser(u"Ann"));
  g_Progress[PROG_TOTAL_SCORE] = 11;
  SaveProgress();
  ASSERT_TRUE(CreateUser(u"Bob"));
  // Creating Bob resets the entries in memory, so Ann's 11 is now only in her save.
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 0);
  EXPECT_FALSE(ChooseUser(5));
  ASSERT_TRUE(ChooseUser(0));
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 11);
  // Reloading shows that ChooseUser also stored the new index in the list file.
  ReleaseUsers();
  LoadUsers();
  EXPECT_EQ(g_nCurrentUser, 0);
}

}  // namespace
