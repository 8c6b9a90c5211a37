// The scene sequencer's timed states, its zoom, and the splash list read from beside the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "interface/progress.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "base/folders.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/support/game_device.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/game_folders.h"

namespace {

// Seconds of updates until `done`, at a fixed dt (capped so a broken state cannot hang the test).
template <class Done>
float SecondsUntil(float dt, Done done) {
  float t = 0.0f;
  for (int i = 0; i < 10000 && !done(); ++i, t += dt) g_Back.Update(dt, t);
  return t;
}

// Each step boundary starts its timer afresh, so a state ends up to one frame late per boundary.
void ExpectLasts(float t, float fSeconds, int nBoundaries, float dt) {
  EXPECT_GE(t, fSeconds - 1e-3f);
  EXPECT_LE(t, fSeconds + nBoundaries * dt * 1.01f);
}

const float kFrameTimes[] = {0.005f, 0.01f, 0.02f, 0.04f, 0.1f};

TEST(BackTimings, SplashLogoAndLoadingPictureLastTheirTimesAtAnyFrameRate) {
  for (float dt : kFrameTimes) {
    SCOPED_TRACE(dt);
    for (bool bHeld : {false, true}) {
      // One picture and no device: the end of its fade-out moves to the logo screen.
      SetScreen(SCREEN_LOADING, 0, 0);
      g_Back.m_nState = BS_PUBLISHERS;
      g_Back.m_nSplashCount = 1;
      g_Back.m_nSplash = 0;
      g_Back.m_nSplashPhase = SPLASH_FADE_IN;
      g_Back.m_fSplashTimer = 0.0f;
      g_nLeftButton = bHeld ? BTN_HELD : BTN_UP;
      float t = SecondsUntil(dt, [] { return g_nScreen == SCREEN_SEPPIA; });
      // A held button cuts the hold: the picture only fades in and out.
      ExpectLasts(t, bHeld ? 1.0f : 3.0f, 3, dt);
      g_nLeftButton = BTN_UP;
    }
    g_Back.m_nState = BS_SEPPIA;
    g_Back.m_nSubState = 0;
    g_Back.m_fTimer = 1.0f;
    ExpectLasts(SecondsUntil(dt, [] { return g_Back.m_nSubState == 1; }), 1.0f, 1, dt);
    ExpectLasts(SecondsUntil(dt, [] { return g_Back.m_nSubState == 4; }), 3.0f, 3, dt);

    g_Back.m_nState = BS_LOADING;
    g_Back.m_nSubState = 0;
    g_Back.m_fFade = 0.0f;
    ExpectLasts(SecondsUntil(dt, [] { return g_Back.m_nSubState == 1; }), 1.0f, 1, dt);
    EXPECT_EQ(g_Back.m_fFade, 1.0f);
  }
}

TEST(BackState, ALogoWithoutItsPictureEndsAtOnceSoTheGameMovesOnToLoading) {
  std::vector<std::string> log;
  crt::SetLogSink(&log);
  SetScreen(SCREEN_SEPPIA, 0, 0);  // no device: the picture cannot be made
  crt::SetLogSink(nullptr);
  EXPECT_EQ(g_Back.m_nState, BS_NONE);
  EXPECT_EQ(g_Back.m_nSubState, 4);
  ASSERT_EQ(log.size(), 1u);
  UpdateScreen(0.02f, 0.0f);
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_LOADING);
}

TEST(BackState, TheMenuLoadsAgainAfterACleanupOrALostDevice) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
  ASSERT_GT(g_Back.m_Bank.GetAnimationLength(2), 0);
  g_Back.Cleanup();
  EXPECT_EQ(g_Back.m_Bank.GetAnimationLength(2), -1);
  ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
  EXPECT_GT(g_Back.m_Bank.GetAnimationLength(2), 0);
  g_Back.OnDestroyDevice();
  EXPECT_EQ(g_Back.m_nState, BS_NONE);
  ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
  EXPECT_EQ(g_Back.m_nState, BS_MENU);
  EXPECT_GT(g_Back.m_Bank.GetAnimationLength(2), 0);
}

TEST(BackZoom, EasesAtAQuarterPerSecondAndStopsExactlyOnTheTarget) {
  g_Back.SetZoom(1.2f, 5.0f, -3.0f);
  for (int i = 0; i < 100; ++i) g_Back.Update(0.01f, 0.0f);
  EXPECT_EQ(g_Back.m_fZoom, 1.2f);
  EXPECT_NEAR(g_Back.m_fOffsetX, 5.0f - 0.2f * 400.0f, 1e-3f);
  EXPECT_NEAR(g_Back.m_fOffsetY, -3.0f - 0.2f * 300.0f, 1e-3f);
  g_Back.SetZoom(1.0f, 0.0f, 0.0f);
  for (int i = 0; i < 100; ++i) g_Back.Update(0.01f, 0.0f);
  EXPECT_EQ(g_Back.m_fZoom, 1.0f);
}

TEST(BackState, TheSameStateAndArgumentsKeepEverything) {
  g_Back.m_nState = BS_LEVEL_BACKDROP;
  g_Back.m_nStateArgA = 0;
  g_Back.m_nStateArgB = 7;
  g_Back.m_fZoom = 1.1f;
  EXPECT_EQ(g_Back.SetState(BS_LEVEL_BACKDROP, 0, 7), 0);
  EXPECT_EQ(g_Back.m_fZoom, 1.1f);
}

TEST(LevelBackdrop, ShowsTheGroupsPictureAsFarAsItsBoardsAreWon) {
  const struct {
    int nBoardsDone, nGroup, nStage;
  } cases[] = {
      {0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2},
      {4, 0, 3},  // group 0 finished, group 1 not open yet: its last picture
      {4, 1, 0}, {6, 1, 1}, {8, 1, 3}, {9, 2, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BackdropStage(c.nBoardsDone, c.nGroup), c.nStage)
        << c.nBoardsDone << " in group " << c.nGroup;
}

TEST(SplashList, ANameCountsOnlyWhenLongEnoughAndInsideItsFolder) {
  const struct {
    const char* line;
    bool bName;
  } cases[] = {
      {"a.png\n", true},    {"abc\n", true},          {"ab\n", false},        {"abc", false},
      {"x.png\r\n", true},  {"../x.png\n", false},    {"sub/x.png\n", false}, {"..\\x.png", false},
      {"C:x.png\n", false}, {"/etc/passwd\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSplashLine(c.line), c.bName) << c.line;
  EXPECT_EQ(SplashName("x.png\r\n"), u"x.png");
  EXPECT_EQ(SplashName("\xE9.png\n"), u"\u00E9.png");  // bytes widen one by one
}

class SplashFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartGameDevice());
    crt::SetLogSink(&m_Log);
    std::filesystem::create_directories(m_Folder.Path("Publishers"));
    std::filesystem::copy_file(
        std::filesystem::path(ORVANDEL_BIN_DIR) / "Publishers" / "splash-1.png",
        m_Folder.Path("Publishers/one.png"));
  }
  void TearDown() override { crt::SetLogSink(nullptr); }
  void List(const std::string& text) const {
    m_Folder.Write("Publishers/publishers.dat", std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Frames of plain updates until the logo screen, counting the pictures shown on the way.
  int PicturesShown() {
    int nShown = 0, nLast = -1;
    for (int i = 0; i < 5000 && g_nScreen == SCREEN_PUBLISHERS; ++i) {
      if (g_Back.m_nSplash != nLast && g_Back.m_pTexture) ++nShown, nLast = g_Back.m_nSplash;
      g_Back.Update(0.02f, 0.0f);
    }
    return nShown;
  }
  TempGameFolder m_Folder;
  std::vector<std::string> m_Log;
};

TEST_F(SplashFiles, ThreeNamesWithAFinalLineBreakShowThreePicturesOnceEach) {
  List("one.png\none.png\r\none.png\n");
  SetScreen(SCREEN_PUBLISHERS, 0, 0);
  ASSERT_EQ(g_nScreen, SCREEN_PUBLISHERS);
  EXPECT_EQ(g_Back.m_nSplashCount, 3);
  EXPECT_EQ(PicturesShown(), 3);
  EXPECT_EQ(g_nScreen, SCREEN_SEPPIA);
}

// A picture that is missing or not a picture is logged and goes to the logo at once: the
// pictures after it are never shown.
TEST_F(SplashFiles, APictureThatFailsIsLoggedAndEndsTheSplashes) {
  const std::string png = ReadNative(m_Folder.Path("Publishers/one.png"));
  m_Folder.Write("Publishers/cut.png",
                 std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 3)));
  m_Folder.Write("Publishers/noise.png", std::vector<uint8_t>(700, 0xA5));
  const struct {
    const char* list;
    int shown;  // pictures shown before the logo
    const char* line;
  } cases[] = {
      {"gone.png\none.png\n", 0, "failed loading first splash texture\n"},
      {"noise.png\none.png\n", 0, "failed loading first splash texture\n"},
      {"one.png\ngone.png\none.png\n", 1, "failed loading splash texture\n"},
      {"one.png\none.png\ncut.png\none.png\n", 2, "failed loading splash texture\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    List(c.list);
    SetScreen(SCREEN_LOADING, 0, 0);
    m_Log.clear();
    SetScreen(SCREEN_PUBLISHERS, 0, 0);
    EXPECT_EQ(PicturesShown(), c.shown);
    EXPECT_EQ(g_nScreen, SCREEN_SEPPIA);
    std::vector<std::string> splashLines;  // this folder has no logo to load: its line is left out
    std::copy_if(m_Log.begin(), m_Log.end(), std::back_inserter(splashLines),
                 [](const std::string& line) { return line.find("splash") != std::string::npos; });
    EXPECT_EQ(splashLines, std::vector<std::string>{c.line});
  }
}

TEST_F(SplashFiles, NoListOrOnlyShortOrEscapingLinesGoStraightToTheLogo) {
  const char* const texts[] = {"", "ab\n\n\nx\n", "../Publishers/one.png\n", nullptr};
  for (const char* text : texts) {
    std::filesystem::remove(m_Folder.Path("Publishers/publishers.dat"));
    if (text) List(text);
    SetScreen(SCREEN_LOADING, 0, 0);
    SetScreen(SCREEN_PUBLISHERS, 0, 0);
    EXPECT_EQ(g_nScreen, SCREEN_SEPPIA) << (text ? text : "(no file)");
    EXPECT_FALSE(g_Back.m_pTexture != 0 && g_Back.m_nState == BS_PUBLISHERS);
  }
}

}  // namespace

namespace {

// Whatever the progress holds, the backdrop's set and the level's group caption name one of the
// five groups.
TEST(LevelBackdrop, TheNextLevelsGroupIsOneOfTheFive) {
  const int values[] = {-1000, -1, 0, 3, 4, 19, 20, 99, 100, 1000, 2147483647};
  for (int bought : {0, 1})
    for (int won : values)
      for (int done : values) {
        ResetProgress(true);
        for (int b = PROG_BUILDING_FIRST; b <= PROG_BUILDING_LAST; ++b) g_Progress[b] = bought;
        g_Progress[PROG_LEVELS_WON] = won;
        g_Progress[PROG_BOARDS_DONE] = done;
        const int g = NextLevelGroup();
        EXPECT_TRUE(g >= 0 && g <= 4) << won << " " << done << ": " << g;
      }
}

}  // namespace
