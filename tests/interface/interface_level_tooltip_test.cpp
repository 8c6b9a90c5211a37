// In a running level the HUD asks for its tooltips through the interface: with the mouse resting
// on the score, the board asks for its help once play begins and the help shows a second later.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

TEST(LevelTooltip, TheScoresHelpShowsASecondAfterTheBoardAsksForIt) {
  TempFolder folder;
  harness::Options options;
  options.frames = 1500;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.realGpu = false;
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = 2;
  std::string error;
  ASSERT_TRUE(harness::ParseScript("0 move 250 20\n", options, error)) << error;
  int nPlay = -1, nAsked = -1, nShown = -1;
  options.onFrame = [&](int frame) {
    const CInterfaceManager& m = g_InterfaceManager;
    if (nPlay < 0 && g_nScreen == SCREEN_LEVEL && g_Level.m_nState == int(LevelState::Play)) {
      // No tutorial may cover the board: the help is the HUD's alone.
      nPlay = frame;
      for (int id = 50; id <= 70; ++id) g_Progress[id] = 1;
      g_nQueuedTutorial = -1;
      g_InterfaceManager.CloseAllWindows(true);
    }
    if (nPlay >= 0 && nAsked < 0 && m.m_nTooltipRequested == 2) nAsked = frame;
    if (nAsked >= 0 && nShown < 0 && m.m_fTooltipAlpha > 0 && m.m_nTooltipShown == 2)
      nShown = frame;
  };
  ASSERT_EQ(harness::Run(options), 0);
  ASSERT_GE(nPlay, 0);
  ASSERT_GE(nAsked, nPlay);
  EXPECT_GE(nShown - nAsked, 49);
  EXPECT_LE(nShown - nAsked, 52);
}

}  // namespace
