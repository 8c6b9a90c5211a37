// The loading screen: its two loading points at their moments, once each, and the more-games
// targets read from beside the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "shell/loading.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/support/game_device.h"
#include "tests/support/game_folders.h"

namespace {

TEST(MoreGamesTargets, AMissingShortOrNonWebTargetHidesTheButton) {
  const struct {
    const char* text;  // null: no file
    bool bAvailable;
  } cases[] = {
      {nullptr, false},
      {"", false},
      {"# left\n", false},
      {"# left\nhttps://a.example/1\n", false},  // no right target
      {"# left\nhttps://a.example/1\n# right\n", false},
      {"# left\nhttps://a.example/1\n# right\nab\n", false},   // 3 bytes with the break
      {"# left\nabc\n# right\nhttps://b.example/2\n", false},  // long enough, but no web address
      {"# left\nfile:///etc/passwd\n# right\nhttps://b.example/2\n", false},
      {"# left\r\nhttps://a.example/1\r\n# right\r\nhttp://b.example/2\r\n", true},
      {"# left\nhttps://a.example/1\n# right\nhttps://b.example/2", true},  // no final break
  };
  for (const auto& c : cases) {
    TempGameFolder folder;
    std::filesystem::create_directories(folder.Path("Publishers"));
    if (c.text) {
      std::string text = c.text;
      folder.Write("Publishers/advertising.dat", std::vector<uint8_t>(text.begin(), text.end()));
    }
    g_bMoreGamesAvailable = true;
    EXPECT_EQ(ReadMoreGamesTargets(), c.bAvailable) << (c.text ? c.text : "(no file)");
    EXPECT_EQ(g_bMoreGamesAvailable, c.bAvailable);
    if (c.bAvailable) {
      EXPECT_EQ(g_szMoreGamesTarget1, u"https://a.example/1");
      EXPECT_TRUE(g_szMoreGamesTarget2 == u"http://b.example/2" ||
                  g_szMoreGamesTarget2 == u"https://b.example/2");
    }
  }
}

// With the built game's resources, a fresh user folder with no high scores and the custom cursor
// chosen: each point runs in the frame that reaches it, and the loading ends after about three
// seconds.
TEST(LoadingSequence, EachPointRunsOnceInItsFrameAndTheScreenLeavesAfterThreeSeconds) {
  ASSERT_TRUE(StartGameDevice());
  TempGameFolder folder;
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  g_szUserDataPath = crt::FromUtf8(folder.Path("user").string() + "/");
  g_bMoreGamesAvailable = true;
  g_bCustomCursorSetting = 1;
  g_bCustomCursor = 0;

  g_Back.m_nState = BS_LOADING;
  g_Back.m_nSubState = 0;
  g_nScreenStep = 0;
  UpdateLoading(0.04f);
  EXPECT_EQ(g_nScreenStep, 0);  // the picture is still fading in
  g_Back.m_nSubState = 1;

  int nStringsFrame = -1, nMeshFrame = -1, nLeaveFrame = -1;
  CStringTable* pStrings = nullptr;
  for (int frame = 0; frame < 200 && g_nScreenStep < 3; ++frame) {
    UpdateLoading(0.04f);
    if (g_pStrings && nStringsFrame < 0) nStringsFrame = frame, pStrings = g_pStrings;
    if (g_nFrameMesh >= 0 && nMeshFrame < 0) nMeshFrame = frame;
    if (g_nScreenStep == 2 && nLeaveFrame < 0) nLeaveFrame = frame;
  }
  // Frame 0 only starts the timer; then 0.08 per frame: 2.5 in frame 32, 4.5 in 57, 6.0 in 75.
  EXPECT_EQ(nStringsFrame, 32);
  EXPECT_EQ(nMeshFrame, 57);
  EXPECT_NEAR(nLeaveFrame, 75, 1);  // float steps may land a hair below 6.0
  EXPECT_EQ(g_fLoadingTimer, 6.0f);
  EXPECT_EQ(g_nScreenStep, 3);
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_MAINMENU);
  EXPECT_EQ(g_Transition.nKind, TRANSITION_ZOOM);

  EXPECT_EQ(g_pStrings, pStrings);  // the first point ran once
  for (const CBitmapFont& font : g_Fonts) EXPECT_GT(font.m_nGlyphCount, 0);
  ASSERT_TRUE(folder.Exists("user/hs.dat"));
  EXPECT_EQ(g_HighScores[0].score, 1000000u);
  EXPECT_EQ(g_HighScores[9].score, 100000u);
  EXPECT_TRUE(g_bMoreGamesAvailable);
  EXPECT_EQ(g_bCustomCursor, 1);
}

TEST(LoadingSequence, AMissingAdvertisingFileStillTurnsOnTheCustomCursor) {
  TempGameFolder folder;
  g_bCustomCursorSetting = 1;
  g_bCustomCursor = 0;
  LoadSecondPoint();
  EXPECT_FALSE(g_bMoreGamesAvailable);
  EXPECT_EQ(g_bCustomCursor, 1);
}

TEST(LoadingSequence, AFailedLoadingPictureStillLoads) {
  g_Back.m_nState = BS_NONE;
  g_Back.m_nSubState = 0;
  g_nScreenStep = 0;
  UpdateLoading(0.04f);
  EXPECT_EQ(g_nScreenStep, 1);
}

}  // namespace
