// The player's own files met damaged or unreadable by the real game, start-up and frame loop
// included: whatever is wrong, no progress is lost, nothing that could not be read is written
// over, and the error log says what was found and what was done.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A text as one line: the paths in it are broken over lines to fit their window.
std::string Flat(std::u16string text) {
  std::erase(text, u'\n');
  return crt::ToUtf8(text);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

// "users.dat" as the game writes it: UTF-16 LE with FF FE and CR LF.
std::string UsersFile(const std::string& lines) {
  std::string b = "\xFF\xFE";
  for (char c : lines) {
    if (c == '\n') b += std::string("\r\0", 2);
    b += c;
    b += '\0';
  }
  return b;
}

// A player's save well into his game: the intro seen, the mode chosen, a score and levels won
// that tell it from a fresh game.
std::string SaveFile(int32_t score, int32_t levelsWon) {
  std::vector<int32_t> entries(PROGRESS_SIZE, 0);
  entries[PROG_TOTAL_SCORE] = score;
  entries[PROG_LEVELS_WON] = levelsWon;
  entries[PROG_TIMEOUTS_LEFT] = 2;
  entries[PROG_INTRO_SEEN] = 1;
  entries[PROG_PLAY_MODE] = PLAY_MODE_UNTIMED;
  entries[PROG_LEVELS_TO_BOARD] = -1;
  std::string b;
  for (int32_t v : entries)
    for (int i = 0; i < 4; ++i) b += char(uint32_t(v) >> (8 * i));
  return b;
}

// Windowed, so that no test depends on the desktop taking a full-screen switch.
void WriteSettings(const TempFolder& user) {
  WriteBytes(user.native() + "settings.dat", std::string("\0\0\x80\x3F\0\0\x40\x3F\0\0", 10));
}

std::vector<std::string> LogLinesWith(const TempFolder& user, const std::string& text) {
  std::istringstream log(ReadNative(user.native() + "error.log"));
  std::vector<std::string> found;
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// The bytes of a file, or a mark for what a stream cannot read (a folder, a FIFO); a link is its
// target and what that holds.
std::string Contents(const std::string& path) {
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status))
    return "<link to " + fs::read_symlink(path).string() + ">" +
           (fs::exists(path) ? Contents(fs::canonical(path).string()) : "");
  if (fs::is_directory(status)) return "<folder>";
  if (fs::is_fifo(status)) return "<fifo>";
  return ReadNative(path);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

harness::Options GameOptions(const TempFolder& user, int frames) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = user.native();
  options.realGpu = false;
  return options;
}

// How a file is made unreadable. Root reads a file whatever its mode, so that way is left out
// when the tests run as root; the refused read stands in for it.
struct Unreadable {
  const char* what;
  std::function<void(const std::string& path)> make;
  bool refusedRead = false;  // the harness refuses to read the file instead
};

const Unreadable kUnreadable[] = {
    {"no read permission", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0), 0); }},
    {"its read refused", [](const std::string&) {}, true},
    {"a folder in its place",
     [](const std::string& path) {
       fs::remove(path);
       fs::create_directory(path);
     }},
    {"a FIFO in its place",
     [](const std::string& path) {
       fs::remove(path);
       ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
     }},
    // Read through, the link would be replaced by the next save, or written through to wherever
    // it points.
    {"a link to the file beside it",
     [](const std::string& path) {
       fs::rename(path, path + ".kept");
       fs::create_symlink(fs::path(path + ".kept").filename(), path);
     }},
    {"a dangling link",
     [](const std::string& path) {
       fs::remove(path);
       fs::create_symlink("gone", path);
     }},
};

bool SkippedAsRoot(const Unreadable& way) {
  return geteuid() == 0 && !way.refusedRead && std::string(way.what) == "no read permission";
}

// Ann's save cannot be read: she plays a fresh game in the town (whose entering saves), the file
// stays as it was, and one line names it with the reason. She is told so on screen, and once she
// has played, the quit window says that quitting loses it.
TEST(DamagedRecords, ASaveThatCannotBeReadIsNeverWrittenOver) {
  for (const Unreadable& way : kUnreadable) {
    SCOPED_TRACE(way.what);
    if (SkippedAsRoot(way)) continue;
    TempFolder user;
    WriteSettings(user);
    WriteBytes(user.native() + "users.dat", UsersFile("1\nAnn\n0\n"));
    const std::string save = user.native() + "Ann.sav";
    WriteBytes(save, SaveFile(123456, 7));
    way.make(save);
    const std::string before = Contents(save);
    const mode_t mode = ModeOf(save);
    harness::Options options = GameOptions(user, 900);
    options.startScreen = SCREEN_TOWN;
    if (way.refusedRead) options.unreadableFiles = {"Ann.sav"};
    int townFrames = 0;
    int32_t score = -1;
    std::string notice, quit;
    options.onFrame = [&](int) {
      if (g_InterfaceManager.GetWindow(WND_FILE_NOTICE)) notice = Flat(g_pStrings->GetText(238));
      if (g_nScreen != SCREEN_TOWN) return;
      if (++townFrames == 1) score = g_Progress[PROG_TOTAL_SCORE];
      if (townFrames == 100) {
        g_InterfaceManager.CloseAllWindows(true);
        g_Progress[PROG_TOTAL_SCORE] = 500;  // a level played
        SaveProgress();
        OpenQuitWindow();
        quit = Flat(g_pStrings->GetText(239));
      }
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_GT(townFrames, 100);
    EXPECT_EQ(score, 0) << "the town plays a fresh game";
    EXPECT_THAT(notice, HasSubstr("Your saved game" + save + "cannot be read ("));
    EXPECT_THAT(notice, HasSubstr("You play a fresh game, and it is not saved."));
    EXPECT_EQ(quit,
              "Quit now? Your saved game cannot be read, so this game is not saved: it is "
              "lost when you quit.");
    EXPECT_TRUE(Contents(save) == before) << "the save was written over";
    EXPECT_EQ(ModeOf(save), mode);
    const std::vector<std::string> lines = LogLinesWith(user, "Ann.sav");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be read ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
  }
}

// The high scores and the settings cannot be read: the game starts on their defaults, which it
// would write at once for missing files (the table on loading, the settings on the switch to full
// screen), and leaves both files as they were; the end says nothing is lost, as nothing was.
TEST(DamagedRecords, HighScoresAndSettingsThatCannotBeReadAreNeverWrittenOver) {
  for (const Unreadable& way : kUnreadable) {
    SCOPED_TRACE(way.what);
    if (SkippedAsRoot(way)) continue;
    TempFolder user;
    // A table and settings the defaults differ from: every row 7, music off, windowed.
    std::string table(HIGH_SCORE_FILE_BYTES, '\0');
    for (size_t row = 0; row < 10; ++row) table[28 * row] = 'Z', table[28 * row + 24] = 7;
    const std::string files[] = {user.native() + "hs.dat", user.native() + "settings.dat"};
    WriteBytes(files[0], table);
    WriteBytes(files[1], std::string("\0\0\x80\x3F\0\0\0\0\0\0", 10));
    std::string before[2];
    mode_t modes[2];
    for (int i = 0; i < 2; ++i) {
      way.make(files[i]);
      before[i] = Contents(files[i]);
      modes[i] = ModeOf(files[i]);
    }
    harness::Options options = GameOptions(user, 800);
    if (way.refusedRead) options.unreadableFiles = {"hs.dat", "settings.dat"};
    bool sawMenu = false;
    options.onFrame = [&](int) { sawMenu = sawMenu || g_nScreen == SCREEN_MAINMENU; };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(g_HighScores[0].score, 1000000u) << "the default table is in use";
    EXPECT_EQ(g_fMusicVolume, 0.75f) << "the default settings are in use";
    // The defaults saved in their place are what the game uses there: nothing is lost.
    EXPECT_TRUE(os::TestRecord().boxes.empty());
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(files[i]);
      EXPECT_TRUE(Contents(files[i]) == before[i]) << "written over";
      EXPECT_EQ(ModeOf(files[i]), modes[i]);
      const std::vector<std::string> lines = LogLinesWith(user, files[i]);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("cannot be read ("), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("left as it is"), std::string::npos) << lines[0];
    }
  }
}

// A row of "hs.dat" as the game writes it: the name's units, zeros to 24 bytes, the score.
std::string TableRow(const std::string& name, uint32_t score) {
  std::string b;
  for (char c : name) b += c, b += '\0';
  b.resize(24, '\0');
  for (int i = 0; i < 4; ++i) b += char(score >> (8 * i));
  return b;
}

// What a run to the town saw: the file notices as they opened, and the game in play there.
struct TownSeen {
  std::vector<std::string> notices;
  int32_t score = -1, levelsWon = -1;
};

// Starts in the town (whose entering saves) and watches it; `then` runs at the town's 100th frame.
harness::Options TownRun(const TempFolder& user, TownSeen& seen, std::function<void()> then = {}) {
  harness::Options options = GameOptions(user, 900);
  options.startScreen = SCREEN_TOWN;
  options.onFrame = [&seen, then, open = false, townFrames = 0](int) mutable {
    const bool now = g_InterfaceManager.GetWindow(WND_FILE_NOTICE) != nullptr;
    if (now && !open) seen.notices.push_back(Flat(g_pStrings->GetText(238)));
    open = now;
    if (g_nScreen != SCREEN_TOWN) return;
    if (++townFrames == 1) {
      seen.score = g_Progress[PROG_TOTAL_SCORE];
      seen.levelsWon = g_Progress[PROG_LEVELS_WON];
    }
    if (townFrames == 100 && then) then();
  };
  return options;
}

// Bot's save cut short or grown long from outside: the town plays what it holds, the player is
// told on screen what was read, what starts fresh and where the file's bytes are kept, and once
// the town has saved over it they are there beside it, under a name that takes no earlier copy's.
TEST(DamagedRecords, ADamagedSaveIsToldAndItsBytesAreKeptBesideIt) {
  const std::string whole = SaveFile(123456, 7);
  const std::string cut = whole.substr(0, 400);
  const std::string buildingsFresh =
      "it holds 400 of 800 bytes. Of your game, the buildings start fresh; the rest is kept.";
  struct Case {
    const char* what;
    std::string bytes;
    std::string earlierCopy;  // in "Bot.sav.damaged-1" before the start, when not empty
    std::string told;         // after "is damaged: "
    int32_t score, levelsWon;
    const char* copy;
  };
  const Case cases[] = {
      {"0 bytes", "", "", "it holds 0 of 800 bytes. Your whole game starts fresh.", 0, 0,
       "Bot.sav.damaged-1"},
      {"4 bytes", whole.substr(0, 4), "",
       "it holds 4 of 800 bytes. Of your game, the levels won, the play mode, the resources and "
       "visitors, the picture boards, the tutorials and dialogues seen and the buildings start "
       "fresh; the rest is kept.",
       123456, 0, "Bot.sav.damaged-1"},
      {"400 bytes", cut, "", buildingsFresh, 123456, 7, "Bot.sav.damaged-1"},
      {"799 bytes", whole.substr(0, 799), "", "it holds 799 of 800 bytes. Your whole game is kept.",
       123456, 7, "Bot.sav.damaged-1"},
      {"900 bytes", whole + std::string(100, 'x'), "",
       "it holds more than 800 bytes. Your whole game is kept.", 123456, 7, "Bot.sav.damaged-1"},
      {"values no game reaches", SaveFile(123456, -5), "",
       "it holds values out of range. Values no game reaches are brought into range.", 123456, 0,
       "Bot.sav.damaged-1"},
      {"an earlier copy of other bytes there", cut, "older", buildingsFresh, 123456, 7,
       "Bot.sav.damaged-2"},
      {"these bytes kept by a start that ended before it saved", cut, cut, buildingsFresh, 123456,
       7, "Bot.sav.damaged-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    WriteSettings(user);
    WriteBytes(user.native() + "users.dat", UsersFile("1\nBot\n0\n"));
    const std::string save = user.native() + "Bot.sav", earlier = save + ".damaged-1";
    WriteBytes(save, c.bytes);
    if (!c.earlierCopy.empty()) WriteBytes(earlier, c.earlierCopy);
    TownSeen seen;
    EXPECT_EQ(harness::Run(TownRun(user, seen)), 0);
    EXPECT_EQ(seen.score, c.score);
    EXPECT_EQ(seen.levelsWon, c.levelsWon);
    const std::string copy = user.native() + c.copy;
    ASSERT_EQ(seen.notices.size(), 1u);
    EXPECT_EQ(seen.notices[0],
              "The file" + save + "is damaged: " + c.told +
                  " Before the game saves over it, it keeps the file as it was in" + copy);
    EXPECT_EQ(ReadNative(save).size(), 800u) << "the town saved the game in play";
    EXPECT_TRUE(ReadNative(copy) == c.bytes) << "the damaged file's bytes are not kept";
    if (!c.earlierCopy.empty()) {
      EXPECT_TRUE(ReadNative(earlier) == c.earlierCopy);
    }
    EXPECT_FALSE(fs::exists(save + ".damaged-3"));
    if (c.earlierCopy == c.bytes) {
      EXPECT_FALSE(fs::exists(save + ".damaged-2"));
    }
    EXPECT_EQ(LogLinesWith(user, "is kept as " + copy).size(), 1u);
  }
}

// The player list, the settings and the high scores found damaged are told the same, and their
// bytes kept beside them once the game saves over them: the table only when a new score enters,
// as until then its file is left as it is.
TEST(DamagedRecords, ADamagedListSettingsOrTableIsToldAndKeptBeforeItIsSavedOver) {
  struct Case {
    const char* file;
    std::string bytes;
    std::string told;  // after "is damaged: "
  };
  const Case cases[] = {
      {"users.dat", UsersFile("2\nBot\n../Bob\n0\n"),
       "some of what it holds cannot be used. Every player in it that can be read is kept."},
      {"settings.dat", std::string("\0\0\x80\x3F\0", 5),
       "it holds 5 of 10 bytes. Each setting without a good value takes its default."},
      {"hs.dat", TableRow("Zed", 4000000) + TableRow("Yan", 3000000),
       "it holds 56 of 280 bytes. The table keeps its good rows and the file stays as it is until "
       "a new high score."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder user;
    WriteSettings(user);
    WriteBytes(user.native() + "users.dat", UsersFile("1\nBot\n0\n"));
    WriteBytes(user.native() + "Bot.sav", SaveFile(123456, 7));
    const std::string file = user.native() + c.file, copy = file + ".damaged-1";
    WriteBytes(file, c.bytes);
    bool tableLeft = false;
    TownSeen seen;
    harness::Options options = TownRun(user, seen, [&] {
      tableLeft = ReadNative(file) == c.bytes && !fs::exists(copy);
      SaveUsers();
      SaveSettings();
      AddHighScore(5000000);
    });
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_EQ(seen.score, 123456);
    ASSERT_EQ(seen.notices.size(), 1u);
    EXPECT_EQ(seen.notices[0],
              "The file" + file + "is damaged: " + c.told +
                  " Before the game saves over it, it keeps the file as it was in" + copy);
    if (std::string(c.file) == "hs.dat") {
      EXPECT_TRUE(tableLeft) << "the table was written over";
    }
    EXPECT_TRUE(ReadNative(copy) == c.bytes) << "the damaged file's bytes are not kept";
    EXPECT_FALSE(ReadNative(file) == c.bytes) << "the file was not saved over";
  }
}

// A damaged table loads mended at start-up: the rows that were whole stay in it, the loading
// screen does not replace it with the defaults, and the file stays as it was, with one line.
TEST(DamagedRecords, ADamagedHighScoreTableKeepsItsWholeRowsAndIsNotWrittenOver) {
  std::string table;
  const char* const names[] = {"Bot", "Ann", "Bo", "Cy", "Di", "Ed", "Fay", "Gus", "Hal", "Jo"};
  for (uint32_t i = 0; i < 10; ++i)
    table += TableRow(names[i], i == 0 ? 2147483647u : i == 9 ? 4294967295u : 900000 - 50000 * i);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> names;  // the table's first rows in play
    std::vector<uint32_t> scores;       // all of its rows
  };
  const Case cases[] = {
      {"a score past any total",
       table,
       {u"Bot", u"Jo", u"Ann", u"Bo"},
       {2147483647u, 2147483647u, 850000, 800000, 750000, 700000, 650000, 600000, 550000, 500000}},
      // Rows 4 to 10 are the default table's.
      {"cut to 100 bytes",
       table.substr(0, 100),
       {u"Bot", u"Ann", u"Bo"},
       {2147483647u, 850000, 800000, 700000, 600000, 500000, 400000, 300000, 200000, 100000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    WriteSettings(user);
    const std::string file = user.native() + "hs.dat";
    WriteBytes(file, c.bytes);
    harness::Options options = GameOptions(user, 800);
    bool sawMenu = false;
    options.onFrame = [&](int) { sawMenu = sawMenu || g_nScreen == SCREEN_MAINMENU; };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(sawMenu);
    std::vector<std::u16string> names;
    std::vector<uint32_t> scores;
    for (const HighScoreEntry& row : g_HighScores)
      names.push_back(row.name), scores.push_back(row.score);
    names.resize(c.names.size());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(g_HighScoreView[0].name, u"Bot") << "the high-score window shows the mended table";
    EXPECT_TRUE(ReadNative(file) == c.bytes) << "written over";
    const std::vector<std::string> lines = LogLinesWith(user, "hs.dat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("are damaged ("), std::string::npos) << lines[0];
  }
}

// The frame from which the first start's name entry takes typing, and a script typing `name`.
constexpr int kNameEntryFrame = 775;
std::string TypeName(const std::string& name) {
  return std::to_string(kNameEntryFrame) + " text " + name + "\n" +
         std::to_string(kNameEntryFrame + 5) + " key enter\n";
}

// "users.dat" lost in any way opens the first start's name entry; Ann types her name again and
// plays on with her own save, which is not reset or written over. A list there but damaged is
// told on screen (she closes the notice first) and kept beside the new one.
TEST(DamagedRecords, ALostPlayerListGivesAPlayerWhoTypesHisNameAgainHisOwnSave) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> lose;
    bool refusedRead = false;
    bool unreadable = false;  // the list is then left as it is too
    bool damaged = false;
  };
  std::string random;
  for (uint32_t x = 99, i = 0; i < 300; ++i)
    random += char((x = x * 1103515245 + 12345) >> 24 | 0x80);
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"empty", [](const std::string& p) { WriteBytes(p, ""); }, false, false, true},
      {"random bytes", [&](const std::string& p) { WriteBytes(p, random); }, false, false, true},
      {"another program's file",
       [](const std::string& p) { WriteBytes(p, "[players]\nname=Ann\n"); }, false, false, true},
      {"a dangling link",
       [](const std::string& p) { ASSERT_EQ(symlink("gone.dat", p.c_str()), 0); }, false, true},
      {"a link to a device",
       [](const std::string& p) { ASSERT_EQ(symlink("/dev/null", p.c_str()), 0); }, false, true},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, false, true},
      {"its read refused", [](const std::string& p) { WriteBytes(p, UsersFile("1\nAnn\n0\n")); },
       true, true},
      {"no read permission",
       [](const std::string& p) {
         WriteBytes(p, UsersFile("1\nAnn\n0\n"));
         ASSERT_EQ(chmod(p.c_str(), 0), 0);
       },
       false, true},
  };
  const std::string saved = SaveFile(123456, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (geteuid() == 0 && std::string(c.what) == "no read permission") continue;
    TempFolder user;
    WriteSettings(user);
    const std::string list = user.native() + "users.dat", save = user.native() + "Ann.sav";
    c.lose(list);
    WriteBytes(save, saved);
    const std::string listBefore = Contents(list);
    harness::Options options = GameOptions(user, kNameEntryFrame + 60);
    if (c.refusedRead) options.unreadableFiles = {"users.dat"};
    std::string error;
    ASSERT_TRUE(harness::ParseScript(TypeName("Ann"), options, error)) << error;
    bool asked = false;
    std::vector<std::u16string> names;
    int current = -2;
    int32_t score = -1, levelsWon = -1;
    std::string notice;
    options.onFrame = [&](int frame) {
      if (frame == kNameEntryFrame - 1) asked = g_nScreen == SCREEN_MAINMENU && g_nCurrentUser < 0;
      if (frame == kNameEntryFrame - 1 && g_InterfaceManager.GetWindow(WND_FILE_NOTICE)) {
        notice = Flat(g_pStrings->GetText(238));
        g_InterfaceManager.CloseWindow(WND_FILE_NOTICE, false);
      }
      if (frame != options.frames - 1) return;
      for (const UserRecord& u : g_Users) names.push_back(u.name);
      current = g_nCurrentUser;
      score = g_Progress[PROG_TOTAL_SCORE];
      levelsWon = g_Progress[PROG_LEVELS_WON];
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(asked) << "the name entry of a first start";
    EXPECT_EQ(names, std::vector<std::u16string>{u"Ann"});
    EXPECT_EQ(current, 0);
    EXPECT_EQ(score, 123456);
    EXPECT_EQ(levelsWon, 7);
    EXPECT_TRUE(ReadNative(save) == saved) << "the save was reset";
    EXPECT_EQ(LogLinesWith(user, "Ann.sav is already there and is taken up").size(), 1u);
    // Only a list that is simply not there goes without a word.
    EXPECT_EQ(LogLinesWith(user, "users.dat").size() - LogLinesWith(user, "is kept as").size(),
              std::string(c.what) == "missing" ? 0u : 1u);
    EXPECT_EQ(notice.empty(), !c.damaged) << notice;
    if (c.damaged) {
      EXPECT_THAT(notice, HasSubstr("No player is listed: a player who types his name again takes "
                                    "up his saved game."));
      EXPECT_TRUE(ReadNative(list + ".damaged-1") == listBefore) << "the list's bytes are lost";
    }
    if (c.unreadable) {
      EXPECT_TRUE(Contents(list) == listBefore)
          << "the list that could not be read was written over";
      EXPECT_EQ(LogLinesWith(user, "users.dat cannot be read (").size(), 1u);
    } else {
      EXPECT_NE(ReadNative(list).find(std::string("A\0n\0n\0", 6)), std::string::npos)
          << "the list names Ann";
    }
  }
}

// A new player's save is taken up only when it can be read: whatever else stands in its place is
// named once, he plays a fresh game that is not saved, and it is left as it was.
TEST(DamagedRecords, ANewPlayerWhoseSaveCannotBeReadNeverWritesOverIt) {
  for (const Unreadable& way : kUnreadable) {
    SCOPED_TRACE(way.what);
    if (SkippedAsRoot(way)) continue;
    TempFolder user;
    WriteSettings(user);
    const std::string save = user.native() + "Ann.sav";
    WriteBytes(save, SaveFile(123456, 7));
    way.make(save);
    const std::string before = Contents(save);
    harness::Options options = GameOptions(user, kNameEntryFrame + 60);
    if (way.refusedRead) options.unreadableFiles = {"Ann.sav"};
    std::string error;
    ASSERT_TRUE(harness::ParseScript(TypeName("Ann"), options, error)) << error;
    int32_t score = -1;
    options.onFrame = [&](int frame) {
      if (frame == options.frames - 1 && g_nCurrentUser == 0) score = g_Progress[PROG_TOTAL_SCORE];
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_EQ(score, 0) << "a fresh game";
    EXPECT_TRUE(Contents(save) == before) << "written over";
    const std::vector<std::string> lines = LogLinesWith(user, "Ann");
    ASSERT_EQ(lines.size(), 1u) << lines[0] << "\n" << lines.back();
    EXPECT_NE(lines[0].find("Ann.sav cannot be read ("), std::string::npos) << lines[0];
  }
}

// A list written by hand names players the name entry cannot make: they stay, the current one
// plays on with his own save, and only the name that would leave the folder goes, with a line.
TEST(DamagedRecords, AHandWrittenListKeepsEveryPlayerWhoseNameIsASafeFileName) {
  TempFolder user;
  WriteSettings(user);
  WriteBytes(user.native() + "users.dat", UsersFile("4\nMary-Ann\n../Bob\nAbcdefghijk\n..\n2\n"));
  WriteBytes(user.native() + "Abcdefghijk.sav", SaveFile(4242, 3));
  harness::Options options = GameOptions(user, 900);
  options.startScreen = SCREEN_TOWN;
  std::vector<std::u16string> names;
  std::u16string current;
  int32_t score = -1;
  options.onFrame = [&](int) {
    if (g_nScreen != SCREEN_TOWN || !names.empty()) return;
    for (const UserRecord& u : g_Users) names.push_back(u.name);
    if (g_nCurrentUser >= 0) current = g_Users[size_t(g_nCurrentUser)].name;
    score = g_Progress[PROG_TOTAL_SCORE];
  };
  EXPECT_EQ(harness::Run(options), 0);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Mary-Ann", u"Abcdefghijk"}));
  EXPECT_EQ(current, u"Abcdefghijk");
  EXPECT_EQ(score, 4242);
  EXPECT_EQ(LogLinesWith(user, "dropped").size(), 2u);
  EXPECT_FALSE(fs::exists(user.native() + "../Bob.sav"));
}

// A list that lost its byte-order mark (saved again by an editor, or written by hand) still names
// its players: the current one plays on with his own save, and one line says how it was read.
TEST(DamagedRecords, AListWithoutItsByteOrderMarkStillNamesItsPlayers) {
  const std::string marked = UsersFile("2\nBob\nAnn\n1\n");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16 LE", marked.substr(2)},
      {"UTF-8", "2\r\nBob\r\nAnn\r\n1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    WriteSettings(user);
    WriteBytes(user.native() + "users.dat", c.bytes);
    WriteBytes(user.native() + "Ann.sav", SaveFile(123456, 7));
    harness::Options options = GameOptions(user, 900);
    options.startScreen = SCREEN_TOWN;
    std::vector<std::u16string> names;
    int32_t score = -1;
    options.onFrame = [&](int) {
      if (g_nScreen != SCREEN_TOWN || !names.empty()) return;
      for (const UserRecord& u : g_Users) names.push_back(u.name);
      score = g_nCurrentUser == 1 ? g_Progress[PROG_TOTAL_SCORE] : -1;
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Bob", u"Ann"}));
    EXPECT_EQ(score, 123456);
    const std::vector<std::string> lines = LogLinesWith(user, "users.dat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("no byte-order mark: it is read as ") + c.what),
              std::string::npos)
        << lines[0];
  }
}

// A save with values no game reaches and settings of random bytes: the game plays on with the
// save brought into range and the settings' defaults, and one line says so for each file.
TEST(DamagedRecords, DamagedSavesAndSettingsAreMendedWithALineEach) {
  TempFolder user;
  WriteBytes(user.native() + "users.dat", UsersFile("1\nAnn\n0\n"));
  std::string save = SaveFile(-30214434, -1963939952);
  WriteBytes(user.native() + "Ann.sav", save);
  WriteBytes(user.native() + "settings.dat",
             std::string("\xC7\x1B\xFF\x7F\x00\x00\x80\xC0\x09\x00", 10));
  harness::Options options = GameOptions(user, 900);
  options.startScreen = SCREEN_TOWN;
  int32_t score = 1, levelsWon = 1;
  float music = 0;
  bool sawTown = false;
  options.onFrame = [&](int) {
    if (g_nScreen != SCREEN_TOWN || sawTown) return;
    sawTown = true;
    score = g_Progress[PROG_TOTAL_SCORE];
    levelsWon = g_Progress[PROG_LEVELS_WON];
    music = g_fMusicVolume;
  };
  EXPECT_EQ(harness::Run(options), 0);
  EXPECT_TRUE(sawTown);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(levelsWon, 0);
  EXPECT_EQ(music, 0.75f);
  // Entering the town saved the mended game.
  EXPECT_EQ(ReadNative(user.native() + "Ann.sav").substr(0, 8), std::string(8, '\0'));
  const std::vector<std::string> saveLines = LogLinesWith(user, "Ann.sav holds");
  ASSERT_EQ(saveLines.size(), 1u);
  EXPECT_NE(saveLines[0].find("levels won (entry 1) -1963939952 became 0"), std::string::npos)
      << saveLines[0];
  const std::vector<std::string> settingsLines = LogLinesWith(user, "settings.dat are damaged");
  ASSERT_EQ(settingsLines.size(), 1u);
  EXPECT_NE(settingsLines[0].find("music volume"), std::string::npos) << settingsLines[0];
}

}  // namespace
