// Tutorials and dialogues: once per player (again when forced), the seen flag set before the
// window opens and kept with the save, the ids without a window, the one-slot queue and its
// firing in the real frame loop, and the dialogue openers.
#include "interface/tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_effects.h"
#include "board/board_types.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "scenes/back.h"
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

CInterfaceControl* Arrow(CInterfaceWindow* pWindow) {
  for (CInterfaceControl* c : pWindow ? pWindow->m_Controls : std::vector<CInterfaceControl*>{})
    if (c->m_nType == CT_ARROW) return c;
  return nullptr;
}

// 52 points 40 to 60 pixels below the top of the first charged tool's button, at its centre
// line; 59 over the first complete picture column. With none ready, the first.
TEST(Tutorials, TheToolAndColumnArrowsPointAtWhatIsReady) {
  struct Case {
    float charge[4];
    int tool;
  };
  for (const Case& c :
       {Case{{0, 0, 20, 25}, 2}, Case{{0, 15, 20, 0}, 1}, Case{{9, 14, 19, 24}, 0}}) {
    FreshProgress();
    std::copy(std::begin(c.charge), std::end(c.charge), g_Level.m_fChargeAcc);
    CInterfaceControl* pArrow = Arrow(ShowTutorial(52, false, true));
    ASSERT_NE(pArrow, nullptr);
    const Offset& at = g_ToolIconPositions[c.tool];
    EXPECT_EQ(pArrow->m_nX, at.dx + 20) << c.tool;
    EXPECT_EQ(pArrow->m_nW, at.dx + 20);
    EXPECT_EQ(pArrow->m_nY, at.dy + 40);
    EXPECT_EQ(pArrow->m_nH, at.dy + 60);
  }
  struct Column {
    uint32_t masks[4];
    int column;
  };
  for (const Column& c :
       {Column{{7, 31, 31, 0}, 1}, Column{{0x3F, 0, 0, 31}, 3}, Column{{1, 2, 3, 4}, 0}}) {
    FreshProgress();
    std::copy(std::begin(c.masks), std::end(c.masks), g_Back.m_nColumnMask);
    CInterfaceControl* pArrow = Arrow(ShowTutorial(59, false, true));
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->m_nX, 44 + 86 * c.column);
    EXPECT_EQ(pArrow->m_nW, 44 + 86 * c.column);
    EXPECT_EQ(pArrow->m_nY, 90);
    EXPECT_EQ(pArrow->m_nH, 100);
  }
}

// An item tutorial opens below an item of the board's upper half and points at the item's top.
TEST(Tutorials, AnItemTutorialMovesBelowAnItemHighUpAndPointsAtIt) {
  struct Case {
    float boardY;
    int windowY;
  };
  for (Case c : {Case{120, 300}, Case{340, 0}}) {
    FreshProgress();
    ASSERT_TRUE(BoardShowItemTutorial(57, 260.5f, 180.7f, c.boardY));
    CInterfaceWindow* pWindow = g_InterfaceManager.GetWindow(57);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->m_nY, c.windowY);
    CInterfaceControl* pArrow = Arrow(pWindow);
    EXPECT_EQ(pArrow->m_nX, 260);
    EXPECT_EQ(pArrow->m_nW, 260);
    EXPECT_EQ(pArrow->m_nY, 180);
    EXPECT_EQ(pArrow->m_nH, 160);
    EXPECT_FALSE(BoardShowItemTutorial(57, 260, 180, c.boardY)) << "seen";
  }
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
