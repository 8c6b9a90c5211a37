// The user-data folder and the saves in it, met wrong by the real start-up and frame loop: a
// folder that cannot be written, a full disk, a path too long, no home, a file in the folder's
// place, no folder at all. Whatever is wrong is said on screen with the folder it concerns, the
// game never moves to another folder while the player's games are in one, and nothing the game
// meant to save is lost once it can be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/record_files.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Ann, well into her game (26 levels won), windowed.
void WriteAnnsGames(const std::string& folder) {
  fs::create_directories(folder);
  WriteBytes(folder + "users.dat", crt::EncodeUtf16TextFile(u"1\nAnn\n0\n"));
  std::vector<uint8_t> save(PROGRESS_SIZE * 4, 0);
  for (auto [entry, value] : {std::pair{PROG_LEVELS_WON, 26},
                              {PROG_INTRO_SEEN, 1},
                              {PROG_PLAY_MODE, PLAY_MODE_UNTIMED},
                              {PROG_TIMEOUTS_LEFT, 2}})
    save[4 * size_t(entry)] = uint8_t(value);
  WriteBytes(folder + "Ann.sav", save);
  WriteBytes(folder + "settings.dat", {0, 0, 0x80, 0x3F, 0, 0, 0x40, 0x3F, 0, 0});
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files[entry.path().filename()] = ReadNative(entry.path());
  return files;
}

// The notice's text as one line: the folders in it are broken over lines to fit the window.
std::string Flat(std::u16string text) {
  std::erase(text, u'\n');
  return crt::ToUtf8(text);
}

// The quit window's text as it opens now, on one line.
std::string QuitWindowText() {
  g_pStrings->SetString(239, u"");
  OpenQuitWindow();
  return Flat(g_pStrings->GetText(239));
}

// What a run showed: each notice about the player's files as it opened, the last player's levels.
struct Seen {
  std::vector<std::string> notices;
  int levelsWon = -1;
};

harness::Options GameOptions(int frames, Seen& seen) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.realGpu = false;
  options.onFrame = [&seen, open = false, menuFrames = 0](int) mutable {
    const bool now = g_InterfaceManager.GetWindow(WND_FILE_NOTICE) != nullptr;
    if (now && !open) seen.notices.push_back(Flat(g_pStrings->GetText(238)));
    open = now;
    seen.levelsWon = g_Progress[PROG_LEVELS_WON];
    // The menu has been up long enough for a notice to open: nothing more to see.
    if (g_nScreen == SCREEN_MAINMENU && ++menuFrames == 60) app::RequestQuit(0);
  };
  return options;
}

// The game chooses its folder from XDG_DATA_HOME (or nothing) and an executable folder of the
// test's own, where UserData/ would go.
harness::Options FromEnvironment(int frames, Seen& seen, std::optional<std::string> xdg,
                                 const std::string& exe) {
  harness::Options options = GameOptions(frames, seen);
  options.folderEnvironment =
      os::FolderEnvironment{std::move(xdg), std::nullopt, std::nullopt, crt::FromUtf8(exe)};
  return options;
}

// Ann's games are in a folder she cannot write (a mode of 0500, as an unprivileged user): the game
// plays her games from it and says so on the menu, naming the folder and why; no other folder is
// made, and every file stays as it was. Where no lock file is there (none can be made) the game
// plays without one and says so in the log.
TEST(DataFolder, AFolderThatCannotBeWrittenIsPlayedFromAndSaidOnScreen) {
  for (const bool lockThere : {true, false}) {
    SCOPED_TRACE(lockThere ? "its lock file is there" : "no lock file");
    TempFolder temp;
    const std::string data = temp.native() + "data/Orvandel/";
    WriteAnnsGames(data);
    if (lockThere) WriteBytes(data + "orvandel.lock", {});
    ASSERT_EQ(chmod(data.c_str(), 0500), 0);
    GiveToUnprivileged(temp.native());
    const auto before = Contents(data);
    EXPECT_TRUE(RunUnprivileged([&] {
      Seen seen;
      // Caught in here: its reading thread must not be running when the check forks.
      StderrCapture err;
      EXPECT_EQ(
          harness::Run(FromEnvironment(1000, seen, temp.native() + "data", temp.native() + "exe/")),
          0);
      const std::string said = err.Stop();
      EXPECT_EQ(said.find("lock file") != std::string::npos, !lockThere) << said;
      ASSERT_EQ(seen.notices.size(), 1u);
      EXPECT_THAT(seen.notices[0], HasSubstr("Your games are in" + data));
      EXPECT_THAT(seen.notices[0], HasSubstr("read-only"));
      EXPECT_EQ(seen.levelsWon, 26);
      EXPECT_EQ(crt::ToUtf8(os::UserDataFolder()), data);
    }));
    EXPECT_FALSE(fs::exists(temp.native() + "exe"));
    EXPECT_EQ(Contents(data), before);
  }
}

// A new player whose folder is another user's (mode 0500, or his own with no permission at all):
// he never had a save there, so nothing tells him that his saved game cannot be read. The notice,
// the quit window and the end's box say what is true: the folder cannot be read or written.
TEST(DataFolder, ANewPlayerInAFolderHeCannotReadIsToldOfTheFolderNotOfASave) {
  TempFolder temp;
  const std::string data = temp.native() + "data/Orvandel/";
  fs::create_directories(data);
  GiveToUnprivileged(temp.native());
  ASSERT_EQ(lchown(data.c_str(), geteuid(), getegid()), 0);  // not his, as root
  ASSERT_EQ(chmod(data.c_str(), geteuid() == 0 ? 0500 : 0), 0);
  EXPECT_TRUE(RunUnprivileged([&] {
    Seen seen;
    harness::Options options =
        FromEnvironment(1000, seen, temp.native() + "data", temp.native() + "exe/");
    options.startScreen = SCREEN_TOWN;  // a new player, in the town, which saves
    std::string quitText;
    options.onFrame = [&, watch = options.onFrame, townFrames = 0](int frame) mutable {
      watch(frame);
      if (g_nScreen == SCREEN_TOWN && ++townFrames == 60) {
        quitText = QuitWindowText();
        app::RequestQuit(0);
      }
    };
    StderrCapture err;
    EXPECT_EQ(harness::Run(options), 0);
    err.Stop();
    ASSERT_EQ(seen.notices.size(), 1u);
    EXPECT_EQ(seen.notices[0], "The folder for your games" + data +
                                   "cannot be read or written: there is no permission to use it. "
                                   "You can play, but nothing is saved until the game can use "
                                   "that folder.");
    EXPECT_EQ(quitText,
              "Quit now? The folder for your games cannot be read, so this game is not saved: it "
              "is lost when you quit.");
    const auto& boxes = os::TestRecord().boxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(crt::ToUtf8(boxes[0].text),
              "Orvandel has ended. The folder for your games could not be read, so this game was "
              "not saved.");
  }));
  chmod(data.c_str(), 0700);
}

// The folder cannot be written at the start (mode 0500, with or without its lock file there) and
// is mended during the run: the saves before go nowhere, with at most one log line between them,
// and the first one after is written with all that waited, the player hears so, and nothing is
// lost. Started in full screen, as a first start is: an unchanged setting is not a save.
TEST(DataFolder, AFolderMadeWritableDuringTheRunTakesTheSavesFromThenOn) {
  for (const bool lockThere : {true, false}) {
    SCOPED_TRACE(lockThere ? "its lock file is there" : "no lock file");
    TempFolder temp;
    const std::string data = temp.native() + "data/Orvandel/";
    WriteAnnsGames(data);
    WriteBytes(data + "settings.dat", {0, 0, 0x80, 0x3F, 0, 0, 0x40, 0x3F, 0, 1});
    if (lockThere) WriteBytes(data + "orvandel.lock", {});
    ASSERT_EQ(chmod(data.c_str(), 0500), 0);
    GiveToUnprivileged(temp.native());
    EXPECT_TRUE(RunUnprivileged([&] {
      Seen seen;
      harness::Options options =
          FromEnvironment(1200, seen, temp.native() + "data", temp.native() + "exe/");
      options.startScreen = SCREEN_TOWN;
      const auto watch = options.onFrame;
      int townFrames = 0;
      bool waitedUnchanged = true;
      options.onFrame = [&](int frame) {
        watch(frame);
        if (g_nScreen != SCREEN_TOWN) return;
        ++townFrames;
        if (townFrames == 1) waitedUnchanged = RecordWritesPending();
        if (townFrames == 10 || townFrames == 20 || townFrames == 30) {
          g_InterfaceManager.CloseAllWindows(true);
          if (townFrames == 30) chmod(data.c_str(), 0700);
          g_Progress[PROG_TOTAL_SCORE] = 1000 + townFrames;
          SaveProgress();
        } else if (townFrames == 60) {
          app::RequestQuit(0);
        }
      };
      StderrCapture err;
      EXPECT_EQ(harness::Run(options), 0);
      const std::string said = err.Stop();
      EXPECT_FALSE(waitedUnchanged) << "a save of what the files hold already waits";
      ASSERT_EQ(seen.notices.size(), 2u);
      EXPECT_THAT(seen.notices[0], HasSubstr("Your games are in" + data));
      EXPECT_EQ(seen.notices[1],
                "Your progress can be saved in" + data + "now: nothing that waited is lost.");
      size_t failures = 0;
      for (size_t at = said.find("Could not save"); at != std::string::npos;
           at = said.find("Could not save", at + 1))
        ++failures;
      EXPECT_EQ(failures, lockThere ? 1u : 0u) << said;
      const std::string save = ReadNative(data + "Ann.sav");
      ASSERT_EQ(save.size(), 800u);
      EXPECT_EQ(uint8_t(save[0]) | uint8_t(save[1]) << 8, 1030);
      EXPECT_EQ(uint8_t(save[4 * PROG_LEVELS_WON]), 26);
      EXPECT_TRUE(fs::exists(data + "orvandel.lock"));
      EXPECT_TRUE(os::TestRecord().boxes.empty());
    }));
  }
}

// What stands in the way of the usual folder is named on screen with the folder: a file in its
// place, a path whose files' names would pass the system's limit (refused before anything is made
// or saved there), no home at all (only the log says it: the folder beside the game is then
// simply the place). Each time the games go to UserData/ beside the executable and are saved there.
TEST(DataFolder, WhatKeepsTheUsualFolderFromUseIsNamedAndTheGamesAreSavedBesideTheGame) {
  TempFolder temp;
  fs::create_directories(temp.native() + "file");
  WriteBytes(temp.native() + "file/Orvandel", {'x'});
  const std::string tooLong = temp.native() + std::string(4070 - temp.native().size(), 'd');
  struct Case {
    const char* what;
    std::optional<std::string> xdg;
    std::string notice;  // empty: no notice
    std::string logged;
  } cases[] = {
      {"a file in its place", temp.native() + "file",
       "cannot be kept in" + temp.native() +
           "file/Orvandel/(it is a file, not a folder), so they "
           "are kept in" +
           temp.native() + "a file in its place/UserData/",
       "it is a file, not a folder"},
      {"a path too long", tooLong, "(its path is too long (4080 bytes", "its path is too long"},
      {"no home", std::nullopt, "", "no home folder is known"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string exe = temp.native() + c.what + "/";
    Seen seen;
    EXPECT_EQ(harness::Run(FromEnvironment(1000, seen, c.xdg, exe)), 0);
    EXPECT_EQ(crt::ToUtf8(os::UserDataFolder()), exe + "UserData/");
    if (c.notice.empty()) {
      EXPECT_TRUE(seen.notices.empty());
    } else {
      ASSERT_EQ(seen.notices.size(), 1u);
      EXPECT_THAT(seen.notices[0], HasSubstr(c.notice));
    }
    EXPECT_THAT(ReadNative(exe + "UserData/error.log"), HasSubstr(c.logged));
    EXPECT_TRUE(fs::exists(exe + "UserData/settings.dat"));
    EXPECT_TRUE(fs::exists(exe + "UserData/orvandel.lock"));
  }
  EXPECT_EQ(ReadNative(temp.native() + "file/Orvandel"), "x");
  EXPECT_FALSE(fs::exists(tooLong.substr(0, 255)));
}

// A notice names its folders in full as the font draws them: '_', '~', letters beyond ASCII are
// glyphs of the font, and a character it has none for reads as its code point, never as a blank.
TEST(DataFolder, TheNoticeDrawsEveryCharacterOfItsFolders) {
  TempFolder temp;
  WriteBytes(temp.native() + "file", {'x'});
  const std::string exe = temp.native() + "x_y~J\u00f8rn \u4e2d/";
  // The notice's text as the font lays it out: its glyph codes, read back through the alphabet.
  std::u16string read;
  Seen seen;
  harness::Options options = FromEnvironment(1000, seen, temp.native() + "file", exe);
  options.onFrame = [&, next = options.onFrame](int frame) {
    next(frame);
    if (!read.empty() || !g_InterfaceManager.GetWindow(WND_FILE_NOTICE)) return;
    const uint16_t* glyphs = g_pStrings->GetGlyphs(238);
    for (int i = 0; i < g_pStrings->GetLength(238); ++i) {
      if (glyphs[i] == GLYPH_NEWLINE) continue;
      read += g_Fonts[1].IsGlyph(glyphs[i]) ? g_pStrings->m_Alphabet.at(glyphs[i]) : u' ';
    }
  };
  EXPECT_EQ(harness::Run(options), 0);
  // Blanks only where the text has its spaces.
  const std::string t = temp.native();
  EXPECT_EQ(crt::ToUtf8(read), "Your games cannot be kept in" + t + "file/Orvandel/(\"" + t +
                                   "file\" is a file, not a folder), so they are kept in" + t +
                                   "x_y~J\u00f8rn [U+4E2D]/UserData/");
}

// Games kept beside the executable (an earlier start could not make the usual folder) stay there
// while the usual folder is not made: the game does not start afresh in a new one.
TEST(DataFolder, GamesKeptBesideTheGameStayThereWhileTheUsualFolderIsMissing) {
  TempFolder temp;
  const std::string exe = temp.native() + "exe/";
  WriteAnnsGames(exe + "UserData/");
  Seen seen;
  EXPECT_EQ(harness::Run(FromEnvironment(1000, seen, temp.native() + "data", exe)), 0);
  EXPECT_EQ(crt::ToUtf8(os::UserDataFolder()), exe + "UserData/");
  EXPECT_EQ(seen.levelsWon, 26);
  EXPECT_TRUE(seen.notices.empty());
  EXPECT_FALSE(fs::exists(temp.native() + "data"));
  EXPECT_THAT(ReadNative(exe + "UserData/error.log"),
              HasSubstr(temp.native() + "data/Orvandel/ could not be made"));
}

// Once the usual folder is there (made by hand), games kept beside the executable are not played:
// the game uses the usual folder and says on screen and in its log where those games are, as
// long as the usual folder holds no player list of its own. Nothing beside the game is touched.
TEST(DataFolder, GamesLeftBesideTheGameAreNamedWhileTheUsualFolderHasNoneOfItsOwn) {
  TempFolder temp;
  const std::string exe = temp.native() + "exe/";
  const std::string data = temp.native() + "data/Orvandel/";
  WriteAnnsGames(exe + "UserData/");
  const auto before = Contents(exe + "UserData/");
  fs::create_directories(data);
  for (const bool ownGames : {false, true}) {
    SCOPED_TRACE(ownGames ? "a player list of its own" : "none of its own");
    if (ownGames) WriteAnnsGames(data);
    Seen seen;
    EXPECT_EQ(harness::Run(FromEnvironment(1000, seen, temp.native() + "data", exe)), 0);
    EXPECT_EQ(crt::ToUtf8(os::UserDataFolder()), data);
    if (ownGames) {
      EXPECT_TRUE(seen.notices.empty());
      continue;
    }
    ASSERT_EQ(seen.notices.size(), 1u);
    EXPECT_EQ(seen.notices[0], "Games kept earlier beside the game are still in" + exe +
                                   "UserData/but your games are now kept in" + data +
                                   "To go on with those games, quit and move their files into "
                                   "that folder.");
    EXPECT_THAT(ReadNative(data + "error.log"),
                HasSubstr("Games kept earlier in " + exe + "UserData/ are left there"));
  }
  EXPECT_EQ(Contents(exe + "UserData/"), before);
}

// No folder can be made at all: the game still starts (no word of a lock file in a folder that
// is not there) and says on screen that nothing is saved; nothing is made.
TEST(DataFolder, WithNoFolderAtAllTheGamePlaysUnsavedAndSaysSo) {
  TempFolder temp;
  WriteBytes(temp.native() + "file", {'x'});
  Seen seen;
  StderrCapture err;
  EXPECT_EQ(harness::Run(FromEnvironment(1000, seen, temp.native() + "file/data",
                                         temp.native() + "file/exe/")),
            0);
  const std::string said = err.Stop();
  ASSERT_EQ(seen.notices.size(), 1u);
  EXPECT_THAT(seen.notices[0], HasSubstr("Your games cannot be saved: their folder" +
                                         temp.native() + "file/data/Orvandel/cannot be made"));
  const std::string inTheWay = "(\"" + temp.native() + "file\" is a file, not a folder)";
  EXPECT_THAT(seen.notices[0], HasSubstr("cannot be made " + inTheWay + ", nor" + temp.native() +
                                         "file/exe/UserData/beside the game " + inTheWay));
  EXPECT_THAT(said, HasSubstr("no user-data folder can be used"));
  EXPECT_THAT(said, Not(HasSubstr("lock file")));
  EXPECT_TRUE(os::TestRecord().boxes.empty());  // no lock file's error box: the game runs
  EXPECT_EQ(ReadNative(temp.native() + "file"), "x");
}

// The folder removed with everything in it while the menu is up, made again by hand (empty) or
// not: the next save point (a level's end) makes it again if need be and writes back every record
// the game holds, as it held them (both players' saves, the list, the settings, the high scores),
// with its lock taken anew; nothing was lost, so nothing needs a notice.
TEST(DataFolder, AFolderThatVanishesComesBackWholeAtTheNextSavePoint) {
  for (const bool madeByHand : {false, true}) {
    SCOPED_TRACE(madeByHand ? "made again by hand" : "not made again");
    TempFolder temp;
    const std::string data = temp.native() + "data/Orvandel/";
    WriteAnnsGames(data);
    WriteBytes(data + "users.dat", crt::EncodeUtf16TextFile(u"2\nAnn\nBob\n0\n"));
    std::vector<uint8_t> bobs(PROGRESS_SIZE * 4, 0);
    bobs[0] = 77;
    WriteBytes(data + "Bob.sav", bobs);
    Seen seen;
    harness::Options options = GameOptions(1500, seen);
    options.userData = data;
    const auto watch = options.onFrame;
    std::map<std::string, std::string> before;
    int menuFrames = 0;
    options.onFrame = [&](int frame) {
      watch(frame);
      if (g_nScreen != SCREEN_MAINMENU) return;
      if (++menuFrames == 20) {
        before = Contents(data);
        fs::remove_all(data);
      } else if (menuFrames == 30 && madeByHand) {
        fs::create_directories(data);
      } else if (menuFrames == 40) {
        g_Progress[PROG_TOTAL_SCORE] = 4242;
        SaveProgress();
      }
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(seen.notices.empty()) << seen.notices[0];
    ASSERT_TRUE(fs::is_directory(data));
    const auto after = Contents(data);
    for (const char* file : {"users.dat", "settings.dat", "hs.dat", "Bob.sav"}) {
      SCOPED_TRACE(file);
      ASSERT_EQ(before.count(file), 1u);
      ASSERT_EQ(after.count(file), 1u) << "not written back";
      EXPECT_EQ(after.at(file), before.at(file));
    }
    ASSERT_EQ(after.count("Ann.sav"), 1u);
    const std::string& save = after.at("Ann.sav");
    ASSERT_EQ(save.size(), 800u);
    EXPECT_EQ(uint8_t(save[0]) | uint8_t(save[1]) << 8, 4242);
    EXPECT_EQ(uint8_t(save[4 * PROG_LEVELS_WON]), 26);
    EXPECT_EQ(after.count("orvandel.lock"), 1u) << "the lock is not taken anew";
    EXPECT_THAT(after.at("error.log"), HasSubstr("and are written back: "));
    EXPECT_TRUE(os::TestRecord().boxes.empty());
  }
}

// A full disk (a file-size limit) from the first save on: one notice names the folder and the
// reason however many saves fail after it, and the saves wait. Then, as the table says, there is
// room again (the next save point writes everything that waited, and a notice says so), or the
// player quits from the quit window (it says what quitting loses, so no box follows; with room
// again it says nothing of the kind, as what waited is written), or the game ends still full (an
// error box says so).
TEST(DataFolder, AFullDiskIsToldOnceAndWhatWaitedIsSavedOnceThereIsRoom) {
  enum class Then { Room, QuitWindow, QuitWindowWithRoom, EndFull };
  for (const Then then : {Then::Room, Then::QuitWindow, Then::QuitWindowWithRoom, Then::EndFull}) {
    SCOPED_TRACE(int(then));
    TempFolder user;
    std::optional<FileSizeLimit> fullDisk(std::in_place, 2);
    Seen seen;
    harness::Options options = GameOptions(1100, seen);
    options.userData = user.native();
    options.startScreen = SCREEN_TOWN;  // makes a player and enters the town, which saves
    const auto watch = options.onFrame;
    int townFrames = 0;
    std::string quitText;
    options.onFrame = [&](int frame) {
      watch(frame);
      if (g_nScreen != SCREEN_TOWN) return;
      ++townFrames;
      if (townFrames == 20) {
        g_InterfaceManager.CloseAllWindows(true);
        SaveProgress();  // a later save point, still on a full disk
      } else if (townFrames == 40 && then == Then::Room) {
        fullDisk.reset();
        SaveProgress();
      } else if (townFrames == 40 && then != Then::Room && then != Then::EndFull) {
        if (then == Then::QuitWindowWithRoom) fullDisk.reset();
        quitText = QuitWindowText();
      } else if (townFrames == 60 && then != Then::Room && then != Then::EndFull) {
        OnGUIEvent(UIE_CLICK, ID_QUIT, WND_QUIT, 0);  // its Quit: he has read what is lost
      } else if (townFrames == 60) {
        app::RequestQuit(0);
      }
    };
    StderrCapture err;
    EXPECT_EQ(harness::Run(options), 0);
    err.Stop();
    fullDisk.reset();
    // Room again is told too, once what waited is written.
    const bool room = then == Then::Room || then == Then::QuitWindowWithRoom;
    ASSERT_EQ(seen.notices.size(), room ? 2u : 1u);
    EXPECT_THAT(seen.notices[0], HasSubstr("could not be saved in" + user.native() +
                                           "(a file-size limit stops the write)"));
    if (room) {
      EXPECT_EQ(seen.notices[1], "Your progress can be saved in" + user.native() +
                                     "now: nothing that waited is lost.");
    }
    const bool saved = fs::exists(user.native() + "Player.sav");
    EXPECT_EQ(saved, room);
    EXPECT_EQ(fs::exists(user.native() + "users.dat"), saved);
    EXPECT_EQ(fs::exists(user.native() + "settings.dat"), saved);
    EXPECT_EQ(fs::exists(user.native() + "hs.dat"), saved);
    if (then == Then::QuitWindow) {
      EXPECT_THAT(quitText, HasSubstr("Quit now? Your progress could not be saved in" +
                                      user.native() + "(a file-size limit stops the write)"));
    }
    if (then == Then::QuitWindowWithRoom) {
      EXPECT_EQ(quitText, "") << "the plain quit window: nothing is lost";
    }
    const auto& boxes = os::TestRecord().boxes;
    ASSERT_EQ(boxes.size(), then == Then::EndFull ? 1u : 0u);
    if (then == Then::EndFull) {
      EXPECT_THAT(crt::ToUtf8(boxes[0].text), HasSubstr("could not be saved in\n" + user.native()));
    }
  }
}

}  // namespace
