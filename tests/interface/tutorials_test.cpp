// Tutorials and dialogues: once per player (again when forced), the seen flag set before the
// window opens and kept with the save, the ids without a window, the one-slot queue and its
// firing in the real frame loop, and the dialogue openers.
#include "interface/tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"
#include "tests/support/game_folders.h"

namespace {

int Count(int nId) {
  return int(std::count_if(g_InterfaceManager.m_Windows.begin(), g_InterfaceManager.m_Windows.end(),
                           [&](CInterfaceWindow* w) { return w->m_nId == nId; }));
}

void FreshProgress() {
  std::fill(std::begin(g_Progress), std::end(g_Progress), 0);
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0, 0);
  ClearQueuedTutorial();
}

TEST(Tutorials, OpenOncePerPlayerAndAgainOnlyWhenForced) {
  FreshProgress();
  ASSERT_NE(ShowTutorial(55, false, true), nullptr);
  EXPECT_EQ(g_Progress[55], 1);
  EXPECT_EQ(ShowTutorial(55, false, true), nullptr);
  EXPECT_EQ(Count(55), 1);
  EXPECT_NE(ShowTutorial(55, true, true), nullptr);
  EXPECT_EQ(Count(55), 2);
}

TEST(Tutorials, IdsWithoutAWindowOpenNothingAndMarkNothing) {
  FreshProgress();
  for (int id : {49, 69, 70, 71, -1}) {
    EXPECT_EQ(ShowTutorial(id, true, true), nullptr) << id;
    if (id >= 0) {
      EXPECT_EQ(g_Progress[id], 0) << id;
    }
  }
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());
}

TEST(Tutorials, SeenFlagsAreKeptWithTheSaveAndClearedForANewPlayer) {
  TempGameFolder folder;
  ASSERT_TRUE(CreateUser(u"Mira"));
  ShowTutorial(60, false, true);
  SaveProgress();
  ASSERT_TRUE(CreateUser(u"Tobin"));
  EXPECT_EQ(g_Progress[60], 0) << "a new player sees every tutorial";
  ASSERT_TRUE(ChooseUser(0));
  EXPECT_EQ(g_Progress[60], 1);
  EXPECT_EQ(ShowTutorial(60, false, true), nullptr);
}

TEST(TutorialQueue, HoldsOneTutorialUntilItsDelayRanOut) {
  FreshProgress();
  QueueTutorial(1.0f, 61, false, true);
  QueueTutorial(1.0f, 52, false, true);
  EXPECT_EQ(g_nQueuedTutorial, 61);
  g_fQueuedTutorialDelay = 0.0f;  // as after firing
  g_nQueuedTutorial = -1;
  QueueTutorial(1.0f, 52, false, true);
  EXPECT_EQ(g_nQueuedTutorial, 52);
  ClearQueuedTutorial();
  g_Progress[53] = 1;
  QueueTutorial(1.0f, 53, false, true);
  EXPECT_EQ(g_nQueuedTutorial, -1) << "a seen tutorial is not queued";
  QueueTutorial(1.0f, 53, true, true);
  EXPECT_EQ(g_nQueuedTutorial, 53);
  ClearQueuedTutorial();
  QueueTutorial(1.0f, 80, true, true);
  EXPECT_EQ(g_nQueuedTutorial, -1);
}

// Frames of 0.02 s on the publisher screen, which changes no screen before frame 300: a tutorial
// queued under a modal window waits for it to close, then opens a second later.
TEST(TutorialQueue, FiresOneSecondAfterTheModalWindowClosed) {
  TempFolder user;
  int nClosed = -1, nOpened = -1;
  RunGame(user, 200, "", [&](int frame) {
    if (frame == 10) {
      std::fill(std::begin(g_Progress), std::end(g_Progress), 0);
      OpenWindow(g_WndPauseDesc, ANIM_FADE);
      QueueTutorial(1.0f, 61, false, true);
    }
    if (frame == 100) {
      EXPECT_EQ(g_nQueuedTutorial, 61);
      EXPECT_FLOAT_EQ(g_fQueuedTutorialDelay, 1.0f) << "no count-down under a modal window";
      g_InterfaceManager.CloseAllWindows(true);
      nClosed = frame;
    }
    if (nOpened < 0 && g_InterfaceManager.GetWindow(61)) nOpened = frame;
  });
  ASSERT_GT(nOpened, 0);
  EXPECT_NEAR(nOpened - nClosed, 50, 3);
  EXPECT_EQ(g_nQueuedTutorial, -1);
  EXPECT_EQ(g_Progress[61], 1);
}

// A tutorial queued in a level under the pause menu must not open in the town after leaving.
TEST(TutorialQueue, IsEmptiedWhenTheScreenChanges) {
  FreshProgress();
  QueueTutorial(1.0f, 50, false, true);
  ASSERT_EQ(g_nQueuedTutorial, 50);
  SetScreen(SCREEN_CREDITS, 0, 0);
  EXPECT_EQ(g_nQueuedTutorial, -1);
  EXPECT_LE(g_fQueuedTutorialDelay, 0.0f);
}

TEST(Dialogues, OpenOncePerPlayerAndOnlyForTheirIds) {
  FreshProgress();
  CInterfaceWindow* pWindow = g_InterfaceManager.ShowDialogue(71);
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(pWindow->m_nId, WND_DIALOGUE);
  EXPECT_TRUE(pWindow->m_bModal);
  EXPECT_EQ(g_Progress[71], 1);
  EXPECT_EQ(g_InterfaceManager.ShowDialogue(71), nullptr);
  EXPECT_EQ(Count(WND_DIALOGUE), 1);
  // The picture board passes 73 plus a group from its data.
  for (int id : {70, 78, 80, 0, -5}) {
    EXPECT_EQ(g_InterfaceManager.ShowDialogue(id), nullptr) << id;
    if (id >= 0) {
      EXPECT_EQ(g_Progress[id], 0) << id;
    }
  }
  EXPECT_EQ(Count(WND_DIALOGUE), 1);
}

}  // namespace
