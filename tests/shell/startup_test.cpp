// Start-up and shutdown through the game's own entry point, run headlessly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interface/records.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "shell/winmain.h"
#include "tests/shell/run_game.h"

namespace {

void WriteSettings(const TempFolder& folder, uint8_t fullScreen) {
  const uint8_t bytes[10] = {0, 0, 0x80, 0x3F, 0, 0, 0x40, 0x3F, 0, fullScreen};
  std::ofstream(folder.native() + "settings.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(Startup, ShutdownSwitchesSoundOffAndLeavesNoDanglingManager) {
  TempFolder userData;
  WriteSettings(userData, 0);
  bool sawManager = false;
  int rc = RunGame(userData, 3, "", [&](int) {
    sawManager = g_pSoundManager != nullptr;
    g_bSoundEnabled = true;  // as after a good sound start
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(sawManager);
  EXPECT_FALSE(g_bSoundEnabled);
  EXPECT_EQ(g_pSoundManager, nullptr);
  EXPECT_EQ(g_pStrings, nullptr);
}

TEST(Startup, ASmallDesktopInAWindowForcesTheCustomCursorButFullScreenDoesNot) {
  for (uint8_t fullScreen : {0, 1}) {
    TempFolder userData;
    WriteSettings(userData, fullScreen);
    harness::Options options;
    options.frames = 1;
    options.appDir = ORVANDEL_BIN_DIR;
    options.userData = userData.native();
    options.realGpu = false;
    options.workAreaWidth = 800;
    options.workAreaHeight = 600;
    g_bCustomCursorSetting = 0;
    EXPECT_EQ(harness::Run(options), 0);
    std::string log = ReadNative(userData.native() + "error.log");
    bool forced =
        log.find(
            "\tMinimum Desktop Resolution found (800x600) ! Forcing custom mouse cursor !\n") !=
        std::string::npos;
    EXPECT_EQ(forced, fullScreen == 0);
    EXPECT_EQ(g_bCustomCursorSetting, fullScreen == 0 ? 1 : 0);
  }
}

TEST(Startup, AStoredFullScreenSettingIsAppliedAndTheModeInUseIsStored) {
  TempFolder userData;
  WriteSettings(userData, 1);
  EXPECT_EQ(RunGame(userData, 2, ""), 0);
  std::string settings = ReadNative(userData.native() + "settings.dat");
  ASSERT_EQ(settings.size(), 10u);
  // Whether the desktop took the switch or not, the file names the mode actually used.
  EXPECT_EQ(uint8_t(settings[9]), g_bFullScreen);
}

TEST(Startup, WithoutAGraphicsDeviceNothingRunsAndTheLogSaysWhy) {
  // No GL library to load: the window (which asks for GL) cannot be made.
  setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
  setenv("SDL_VIDEO_GL_DRIVER", "/nonexistent/libGL.so", 1);
  TempFolder userData;
  harness::Options options;
  options.frames = 5;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData.native();
  int frames = 0;
  options.onFrame = [&](int) { ++frames; };
  g_nScreen = SCREEN_CREDITS;
  EXPECT_NE(harness::Run(options), 0);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(g_nScreen, SCREEN_CREDITS) << "no screen was entered";
  EXPECT_EQ(g_pSoundManager, nullptr) << "sound was never set up";
  EXPECT_NE(ReadNative(userData.native() + "error.log").find("no window or graphics device"),
            std::string::npos);
  ASSERT_EQ(os::TestRecord().boxes.size(), 1u)
      << "the player is told once, not left with a silent exit";
  EXPECT_FALSE(os::TestRecord().boxes[0].question);
}

// The game runs only with the folder's lock in hand. A copy holding it keeps a second one out; a
// link or a folder in the lock file's place is said to be what it is, and the game does not start
// without the lock (before, a link passed for "already running" and a folder turned the lock off).
TEST(Startup, WithoutTheFoldersLockTheGameSaysWhyAndDoesNotStart) {
  enum Kind { Held, Link, Folder };
  struct Case {
    const char* what;
    Kind kind;
    const char* told;  // in the box
  } cases[] = {
      {"held by another copy", Held, "already running"},
      {"a link", Link, "orvandel.lock (it is a link)"},
      {"a folder", Folder, "orvandel.lock (it is a folder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder userData;
    const std::string lock = userData.native() + "orvandel.lock";
    pid_t holder = -1;
    if (c.kind == Held) {
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      holder = fork();
      if (holder == 0) {
        int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX) == 0) (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
      }
      char x = 0;
      ASSERT_EQ(read(ready[0], &x, 1), 1);
      close(ready[0]);
      close(ready[1]);
    } else if (c.kind == Link) {
      ASSERT_EQ(symlink((userData.native() + "elsewhere").c_str(), lock.c_str()), 0);
    } else {
      ASSERT_EQ(mkdir(lock.c_str(), 0700), 0);
    }
    int frames = 0;
    EXPECT_EQ(RunGame(userData, 5, "", [&](int) { ++frames; }), 1);
    if (holder > 0) {
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
    }
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(std::filesystem::exists(userData.native() + "settings.dat"))
        << "nothing of the game ran";
    ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
    EXPECT_NE(crt::ToUtf8(os::TestRecord().boxes[0].text).find(c.told), std::string::npos)
        << crt::ToUtf8(os::TestRecord().boxes[0].text);
  }
}

// Temporaries of saves a crash cut short are gone after the next start, with a line in the log;
// the save they were meant for and files that only look alike stay.
TEST(Startup, TemporariesLeftByACrashAreRemovedAtTheNextStart) {
  TempFolder userData;
  const std::vector<std::string> leftovers = {"Player.sav.tmp.4242.7", "settings.dat.tmp.4242.8"};
  const std::vector<std::string> kept = {"Player.sav", "notes.tmp", "Player.sav.tmp.4242"};
  for (const auto& names : {leftovers, kept})
    for (const std::string& name : names) std::ofstream(userData.native() + name) << "x";
  EXPECT_EQ(RunGame(userData, 3, ""), 0);
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(userData.native() + name)) << name;
  for (const std::string& name : kept)
    EXPECT_TRUE(std::filesystem::exists(userData.native() + name)) << name;
  EXPECT_NE(ReadNative(userData.native() + "error.log")
                .find("\tRemoved 2 temporary files left by saves a crash"),
            std::string::npos);
}

}  // namespace

namespace {

// A built game keeps its data beside itself; an installed one finds it under share/orvandel/.
TEST(Startup, GameDataIsBesideTheProgramOrInItsInstalledFolder) {
  TempFolder root;
  std::filesystem::create_directories(root.native() + "build/Resources");
  std::filesystem::create_directories(root.native() + "prefix/bin");
  std::filesystem::create_directories(root.native() + "prefix/share/orvandel/Resources");
  std::filesystem::create_directories(root.native() + "bare");
  const std::u16string build = root / u"build/", bin = root / u"prefix/bin/",
                       bare = root / u"bare/";
  EXPECT_EQ(GameDataFolder(build), build);
  EXPECT_EQ(GameDataFolder(bin), bin + u"../share/orvandel/");
  EXPECT_EQ(GameDataFolder(bare), bare);
  EXPECT_EQ(GameDataFolder(u""), u"");
}

}  // namespace
