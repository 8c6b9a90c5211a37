// The screen state machine: leave and enter order, the re-entered SetScreen, and the rules the
// game applies while screens change.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "scenes/back.h"
#include "platform/crt.h"
#include "base/folders.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

TEST(SetScreen, TheSameScreenAgainRunsOnlyTheEnterStep) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");  // the backdrop's bank comes from the build
  SetScreen(SCREEN_LEVEL, 3, 0);
  EXPECT_EQ(g_Back.m_nState, BS_LEVEL_BACKDROP);
  g_Back.m_fZoom = 1.1f;  // the board's zoom, which leaving the level resets at once
  SetScreen(SCREEN_LEVEL, 4, 0);
  EXPECT_EQ(g_nScreen, SCREEN_LEVEL);
  EXPECT_FLOAT_EQ(g_Back.m_fZoom, 1.1f);
  SetScreen(SCREEN_TOWN, 0, 0);
  EXPECT_FLOAT_EQ(g_Back.m_fZoom, 1.0f);
  EXPECT_EQ(g_Back.m_nState, BS_NONE);
}

TEST(SetScreen, LeavesTheOldScreenBeforeEnteringTheNewOne) {
  g_nCurrentUser = -1;
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");  // the menu's bank comes from the build
  SetScreen(SCREEN_MAINMENU, 0, 0);
  EXPECT_EQ(g_Back.m_nState, BS_MENU);
  // Leaving the menu cleans the backdrop up; entering the board sets it: the order shows.
  SetScreen(SCREEN_PICTUREBOARD, 21, 2);
  EXPECT_EQ(g_Back.m_nState, BS_PICTUREBOARD);
  EXPECT_EQ(g_Back.m_nStateArgA, 21);
  EXPECT_EQ(g_Back.m_nStateArgB, 2);
}

TEST(SetScreen, TheMenuWithoutAPlayerAsksForANameAndTheHighScoreArgumentPressesItsItem) {
  g_nCurrentUser = -1;
  SetScreen(SCREEN_MAINMENU, 1, 0);
  ASSERT_NE(g_InterfaceManager.GetWindow(WND_ENTER_NAME), nullptr);
  EXPECT_TRUE(g_InterfaceManager.m_bModal) << "the modal flag is recomputed at once";
  EXPECT_FLOAT_EQ(g_Back.m_fPressed[2], 1.0f);
  EXPECT_FLOAT_EQ(g_Back.m_fGlow[2], -1.0f);
}

TEST(SetScreen, HidesTheTooltipAtOnceOnEveryChange) {
  g_InterfaceManager.ShowTooltip(5);
  g_InterfaceManager.m_fTooltipAlpha = 1.0f;
  SetScreen(SCREEN_SEPPIA, 0, 0);
  EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, -1);
  EXPECT_FLOAT_EQ(g_InterfaceManager.m_fTooltipAlpha, 0.0f);
}

// The logo's end starts a fade to the loading screen from inside the logo's own update: the logo
// resets itself on its own screen, and only the fade's switch enters the loading picture.
TEST(ScreenDispatch, TheLogoEndFadesToLoadingAndResetsOnlyItself) {
  SetScreen(SCREEN_SEPPIA, 0, 0);
  g_Back.m_nSubState = 4;
  g_Back.m_fTimer = 0.25f;
  UpdateScreen(0.02f, 1.0f);
  EXPECT_EQ(g_nScreen, SCREEN_SEPPIA);
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_LOADING);
  EXPECT_EQ(g_Back.m_nSubState, 0);
  EXPECT_FLOAT_EQ(g_Back.m_fTimer, 1.0f);
  for (int i = 0; i < 20 && g_nScreen == SCREEN_SEPPIA; ++i) UpdateScreenTransition(0.02f);
  EXPECT_EQ(g_nScreen, SCREEN_LOADING);
}

TEST(ScreenDispatch, AClickDuringTheLogoSkipsToItsFadeOutButNotWhileAWindowIsModal) {
  SetScreen(SCREEN_SEPPIA, 0, 0);
  g_Back.m_nSubState = 2;
  g_nLeftButton = BTN_PRESSED;
  g_InterfaceManager.m_bModal = true;
  UpdateScreen(0.02f, 1.0f);
  EXPECT_EQ(g_Back.m_nSubState, 2);
  g_InterfaceManager.m_bModal = false;
  UpdateScreen(0.02f, 1.0f);
  EXPECT_EQ(g_Back.m_nSubState, 3);
  EXPECT_FLOAT_EQ(g_Back.m_fTimer, 1.0f);
}

}  // namespace

namespace {

// A level entry that cannot be loaded leaves the board without a grid; the level screen then
// sends the player back to the town instead of showing an empty board.
TEST(ScreenDispatch, ALevelThatFailedToLoadGoesBackToTheTown) {
  SetScreen(SCREEN_LEVEL, 5000, 0);  // no archive here: the load fails
  ASSERT_EQ(g_Level.m_ppCells, nullptr);
  for (int i = 0; i < 100 && g_nScreen == SCREEN_LEVEL; ++i) {
    UpdateScreen(0.02f, 0.02f * i);
    UpdateScreenTransition(0.02f);
  }
  EXPECT_EQ(g_nScreen, SCREEN_TOWN);
}

}  // namespace
