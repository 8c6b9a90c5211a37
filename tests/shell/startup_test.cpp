// Start-up and shutdown through the game's own entry point, run headlessly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "interface/records.h"
#include "media/sound.h"
#include "media/string_table.h"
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
    bool forced = log.find("\tMinimum Desktop Resolution found (800x600) ! Forcing custom mouse cursor !\n") !=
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
  EXPECT_NE(ReadNative(userData.native() + "error.log").find("no window or graphics device"), std::string::npos);
  ASSERT_EQ(os::TestRecord().boxes.size(), 1u) << "the player is told once, not left with a silent exit";
  EXPECT_FALSE(os::TestRecord().boxes[0].question);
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
  const std::u16string build = root / u"build/", bin = root / u"prefix/bin/", bare = root / u"bare/";
  EXPECT_EQ(GameDataFolder(build), build);
  EXPECT_EQ(GameDataFolder(bin), bin + u"../share/orvandel/");
  EXPECT_EQ(GameDataFolder(bare), bare);
  EXPECT_EQ(GameDataFolder(u""), u"");
}

}  // namespace
