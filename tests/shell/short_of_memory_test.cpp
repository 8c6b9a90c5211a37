// Short of memory, met as a player would meet it: a picture every level needs that does not fit
// ends the start with a box and exit code 1, so no level is ever played without its HUD; a
// picture or sound that does not fit later is told once on screen, and the game plays on.
#include <gtest/gtest.h>

#include <string>

#include "interface/interface_manager.h"
#include "interface/window_catalogue.h"
#include "media/short_of_memory.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/os.h"
#include "shell/loading.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/game_device.h"
#include "tests/support/game_folders.h"
#include "tools/harness/harness.h"

namespace {

constexpr int kNoticeSlot = 238;  // the string slot the file notice window shows
constexpr char kCannotStart[] = "Orvandel cannot start: there is not enough memory";
constexpr char kNotice[] = "Some of the game's pictures or sounds could not be loaded";

harness::Options MenuRun(const TempFolder& user, int frames) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = user.native();
  options.realGpu = false;
  return options;
}

// Every picture of the loading screen's first point refused in turn, the HUD's among them: each
// one ends the start with the one box, and nothing that fits asks for an end.
TEST(ShortOfMemory, EachPictureEveryLevelNeedsThatDoesNotFitEndsTheStart) {
  ASSERT_TRUE(StartGameDevice());
  TempGameFolder folder;
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  g_szUserDataPath = crt::FromUtf8(folder.Path("user").string() + "/");
  ASSERT_FALSE(app::IsQuitRequested());
  bool sawHudRefused = false;
  int nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE(nth);
    os::SetTestHooks({});
    ResetShortOfMemory();
    gfx::test::FailTextureCreation(nth);
    LoadFirstPoint();
    gfx::test::FailTextureCreation(0);
    if (ShortOfMemoryCount() == 0) break;  // the first point makes fewer pictures than nth
    EXPECT_EQ(ShortOfMemoryCount(), 1);
    ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
    EXPECT_EQ(crt::ToUtf8(os::TestRecord().boxes[0].text).rfind(kCannotStart, 0), 0u);
    EXPECT_TRUE(app::IsQuitRequested());
    sawHudRefused =
        sawHudRefused || g_InterfaceManager.m_IngameSprites.m_Textures.GetTexture(0) == 0;
  }
  EXPECT_GT(nth, 5) << "the fonts, the interface, the HUD, the board and the walker";
  EXPECT_TRUE(sawHudRefused);
  EXPECT_TRUE(os::TestRecord().boxes.empty());
  EXPECT_NE(g_InterfaceManager.m_IngameSprites.m_Textures.GetTexture(0), 0u);
  app::Shutdown();
}

// The whole start: a font's picture refused as the loading screen reaches its first point.
TEST(ShortOfMemory, TheStartEndsWithTheBoxAndExitCodeOne) {
  TempFolder user;
  harness::Options options = MenuRun(user, 900);
  bool armed = false, sawMenu = false;
  options.onFrame = [&](int) {
    sawMenu = sawMenu || g_nScreen == SCREEN_MAINMENU;
    if (!armed && g_nScreen == SCREEN_LOADING) gfx::test::FailTextureCreation(1), armed = true;
  };
  EXPECT_EQ(harness::Run(options), 1);
  EXPECT_TRUE(armed);
  EXPECT_FALSE(sawMenu);
  ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
  EXPECT_EQ(crt::ToUtf8(os::TestRecord().boxes[0].text).rfind(kCannotStart, 0), 0u);
  EXPECT_NE(ReadNative(user.native() + "error.log").find("did not fit in memory: the game ends"),
            std::string::npos);
}

// A picture that does not fit after the start (the main menu's, as it arrives): the game plays on
// and the menu says so once, also when another one fails after it.
TEST(ShortOfMemory, APictureThatDoesNotFitLaterIsToldOnceAndTheGamePlaysOn) {
  TempFolder user;
  harness::Options options = MenuRun(user, 900);
  int notices = 0, frameOfNotice = -1;
  bool armed = false, open = false;
  std::string text;
  options.onFrame = [&](int frame) {
    // Both loading points are behind: the next picture made is the menu's.
    if (!armed && g_nScreen == SCREEN_LOADING && g_nScreenStep >= 2)
      gfx::test::FailTextureCreation(1), armed = true;
    const bool nowOpen = g_InterfaceManager.GetWindow(WND_FILE_NOTICE) != nullptr;
    if (nowOpen && !open) {
      ++notices;
      frameOfNotice = frame;
      text = crt::ToUtf8(g_pStrings->GetText(kNoticeSlot));
    }
    open = nowOpen;
    if (open && frame == frameOfNotice + 30) g_InterfaceManager.CloseAllWindows(true);
    if (frameOfNotice >= 0 && frame == frameOfNotice + 40) NoteShortOfMemory();
  };
  EXPECT_EQ(harness::Run(options), 0);
  EXPECT_TRUE(armed);
  EXPECT_EQ(ShortOfMemoryCount(), 2);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(text.rfind(kNotice, 0), 0u) << text;
  EXPECT_TRUE(os::TestRecord().boxes.empty());
  EXPECT_NE(ReadNative(user.native() + "error.log").find("no memory was left for"),
            std::string::npos);
}

}  // namespace
