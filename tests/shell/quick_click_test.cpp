// Taps through the real frame loop: a button that goes down and up between two frames (a touchpad
// tap, a quick click) still presses window buttons, closes messages and selects and swaps items.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/window_catalogue.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"

namespace {

// The main menu of a first start comes at frame 729; its zoom is over 30 frames later.
constexpr int kMenuFrame = 770;

bool WindowOpen(int nId) {
  for (CInterfaceWindow* w : g_InterfaceManager.m_Windows)
    if (w->m_nId == nId && !w->m_bClosing) return true;
  return false;
}

TEST(QuickClicks, ATapPressesTheOkOfTheShortNameMessage) {
  TempFolder user;
  ScheduledRun run(user);
  bool bShown = false, bOpenAfter = true;
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame + 50) {
      bShown = WindowOpen(WND_MESSAGE);
      run.TapAt(400, 315);  // its OK, faded in by now
    }
    if (frame == kMenuFrame + 90) bOpenAfter = WindowOpen(WND_MESSAGE);
  };
  ASSERT_EQ(run.Run(kMenuFrame + 91, std::to_string(kMenuFrame + 5) + " text ab\n" +
                                         std::to_string(kMenuFrame + 10) + " key enter\n"),
            0);
  ASSERT_TRUE(bShown);
  EXPECT_FALSE(bOpenAfter);
}

// Screen centre of a cell as the board was last drawn.
int CellScreenX(int x) { return int(g_Level.m_fOriginX) + 40 * x + 20; }
int CellScreenY(int y) { return int(g_Level.m_fOriginY) + 40 * y + 20; }

bool Swappable(const CItem* item) {
  return item && item->m_nState == Idle && IsSwappableType(item->m_nType) && !item->m_nChains &&
         !item->m_bLocked;
}

// Two side by side items of different kinds that can be swapped, away from the HUD.
bool FindPair(CItem** a, CItem** b) {
  BoardGrid g = g_Level.Grid();
  for (int y = 0; y < g.m_nRows; ++y)
    for (int x = 0; x + 1 < g.m_nColumns; ++x) {
      CItem *p = g.Item(x, y), *q = g.Item(x + 1, y);
      if (!Swappable(p) || !Swappable(q) || p->m_nType == q->m_nType) continue;
      if (!g.Cell(x, y)->m_bLive || !g.Cell(x + 1, y)->m_bLive) continue;
      int sx = CellScreenX(x), sy = CellScreenY(y);
      if (sx < 200 || CellScreenX(x + 1) > 740 || sy < 120 || sy > 560) continue;
      *a = p, *b = q;
      return true;
    }
  return false;
}

// Level 0 in play: its first tutorial message closes on a tap, a tap selects an item and a tap on
// its neighbour swaps the two.
TEST(QuickClicks, TapsCloseTheTutorialSelectAnItemAndSwapTwo) {
  TempFolder user;
  ScheduledRun run(user);
  int nMessageFrame = -1, nClosedFrame = -1, nSelected = -1;
  bool bSelectedFirst = false, bSwapping = false;
  CItem *a = nullptr, *b = nullptr;
  run.onFrame = [&](int frame) {
    if (g_nScreen != SCREEN_LEVEL) return;
    CInterfaceWindow* pTutorial = g_InterfaceManager.GetWindow(WND_TUTORIAL_FIRST);
    if (nMessageFrame < 0 && pTutorial && pTutorial->m_fDrawAlpha == 1.0f) {
      nMessageFrame = frame;
      run.TapAt(400, 300);
    }
    if (nMessageFrame < 0 || nClosedFrame >= 0 || g_InterfaceManager.m_Windows.size()) return;
    nClosedFrame = frame;
    if (!FindPair(&a, &b)) return;
    run.TapAt(CellScreenX(a->m_nCellX), CellScreenY(a->m_nCellY));
    run.Later(4, [&] {
      nSelected = g_Level.m_nSelected;
      bSelectedFirst = g_Level.m_pSelected[0] == a && a->m_bSelected;
    });
    run.TapAt(CellScreenX(b->m_nCellX), CellScreenY(b->m_nCellY), 5);
    run.Later(9, [&] {
      bSwapping = g_Level.FindObject(Swap) && a->m_nState == Swapping && b->m_nState == Swapping;
    });
  };
  // The level's intro runs along its whole path before the first message shows.
  ASSERT_EQ(run.Run(2400, "", SCREEN_LEVEL, 0), 0);
  ASSERT_GT(nMessageFrame, 0) << "the first tutorial showed";
  ASSERT_GT(nClosedFrame, 0) << "a tap closed it";
  EXPECT_LT(nClosedFrame, nMessageFrame + 40);
  ASSERT_NE(a, nullptr) << "a pair to swap";
  EXPECT_EQ(nSelected, 1);
  EXPECT_TRUE(bSelectedFirst);
  EXPECT_TRUE(bSwapping);
}

}  // namespace
