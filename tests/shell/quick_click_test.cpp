// Taps through the real frame loop: a button that goes down and up between two frames (a touchpad
// tap, a quick click) still presses window buttons, closes messages and selects and swaps items.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/level.h"
#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "shell/frame_move.h"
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

// Eleven players, so the player list scrolls; "Ann" is the current one.
void WriteElevenPlayers(const TempFolder& user) {
  const char* names[] = {"Ann", "Ben",  "Cara", "Dan", "Eve", "Finn",
                         "Gus", "Hana", "Ivo",  "Jan", "Kim"};
  std::string lines = "11\r\n";
  for (const char* name : names) lines += std::string(name) + "\r\n";
  lines += "0\r\n";
  std::string bytes = "\xFF\xFE";
  for (char c : lines) bytes += std::string{c, '\0'};
  std::ofstream(user.native() + "users.dat", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

CInterfaceWindow* OpenWindowOf(int nId) {
  CInterfaceWindow* w = g_InterfaceManager.GetWindow(nId);
  return w && w->IsFullyOpen() ? w : nullptr;
}

CInterfaceControl* ControlOfType(CInterfaceWindow* w, int nType) {
  for (CInterfaceControl* c : w->m_Controls)
    if (c->m_nType == nType) return c;
  return nullptr;
}

// The middle of an arrow: the bar's first (up, left) or last (down, right) part.
void ArrowCentre(const CInterfaceControl& c, bool bLast, int* x, int* y) {
  if (!bLast) {
    *x = c.m_nX + c.m_nPartAW / 2, *y = c.m_nY + c.m_nPartAH / 2;
  } else if (c.m_nType == CT_HSLIDER) {
    *x = c.m_nX + c.m_nW - c.m_nPartBW / 2, *y = c.m_nY + c.m_nPartBH / 2;
  } else {
    *x = c.m_nX + c.m_nPartBW / 2, *y = c.m_nY + c.m_nH - c.m_nPartBH / 2;
  }
}

// Each tap on an arrow, down and up between two frames, moves what it drives by a step the player
// sees: the player list a row, a volume slider a notch. A tap that comes with the move from one
// slider's arrow to the other's is the other's. A hold still runs on at a hundred pixels a second.
TEST(QuickClicks, EveryTapOnAnArrowStepsTheListARowAndASliderANotch) {
  TempFolder user;
  WriteElevenPlayers(user);
  ScheduledRun run(user);
  enum Step { kMenu, kList, kListDone, kOptions, kOptionsDone, kEnd } step = kMenu;
  std::vector<int> rows;  // the list's first row after each tap
  int nMaxRow = -1;
  std::vector<float> music;  // the music volume before the taps and after each
  float fSoundBefore = -1, fSoundAfter = -1;
  int nHeldFrom = -1, nHeldTo = -1, nNotch = 0;
  auto tapArrow = [&](const CInterfaceControl& c, bool bLast, int after) {
    int x, y;
    ArrowCentre(c, bLast, &x, &y);
    run.TapAt(x, y, after);
  };
  run.onFrame = [&](int frame) {
    if (step == kMenu && frame == kMenuFrame + 20) {
      run.ClickAt(400, 30);  // the player banner
      step = kList;
    }
    CInterfaceWindow* w = nullptr;
    if (step == kList && (w = OpenWindowOf(WND_CHOOSE_PLAYER))) {
      CInterfaceControl* bar = ControlOfType(w, CT_VSCROLL);
      CInterfaceControl* list = ControlOfType(w, CT_LIST);
      ASSERT_TRUE(bar && list);
      nMaxRow = int(11) - ListVisibleRows(*list);
      for (int i = 0; i < 8; ++i) {
        tapArrow(*bar, i < 4, 1 + 6 * i);
        run.Later(5 + 6 * i, [&rows, list] { rows.push_back(ListFirstRow(*list)); });
      }
      run.Later(60, [&] { step = kListDone; });
      step = kEnd;
    }
    if (step == kListDone) {
      const CInterfaceControl* pOk = g_InterfaceManager.GetControl(ID_CHOOSE);
      ASSERT_TRUE(pOk);
      run.ClickAt(pOk->m_nX + pOk->m_nW / 2, pOk->m_nY + pOk->m_nH / 2);
      run.Later(40, [&] { run.ClickAt(170, 318); });  // the options item
      step = kOptions;
    }
    if (step == kOptions && (w = OpenWindowOf(WND_OPTIONS))) {
      CInterfaceControl* pMusic = g_InterfaceManager.GetControl(ID_MUSIC_VOLUME);
      CInterfaceControl* pSound = g_InterfaceManager.GetControl(ID_SOUND_VOLUME);
      ASSERT_TRUE(pMusic && pSound);
      music.push_back(g_fMusicVolume);
      for (int i = 0; i < 5; ++i) {
        tapArrow(*pMusic, false, 1 + 4 * i);
        run.Later(3 + 4 * i, [&] { music.push_back(g_fMusicVolume); });
      }
      // From the music slider's arrow straight onto the sound slider's, tapped as it arrives.
      run.Later(22, [&, pSound] {
        fSoundBefore = g_fSoundVolume;
        tapArrow(*pSound, false, 1);
      });
      run.Later(26, [&] { fSoundAfter = g_fSoundVolume; });
      // Held for half a second on the music slider's right arrow.
      run.Later(30, [&, pMusic] {
        int x, y;
        ArrowCentre(*pMusic, true, &x, &y);
        nHeldFrom = pMusic->m_nValue;
        nNotch = pMusic->m_nMax / 20;
        OnMouse({.left = true, .x = x, .y = y});
        run.Later(25, [&, pMusic, x, y] {
          OnMouse({.left = false, .x = x, .y = y});
          nHeldTo = pMusic->m_nValue;
        });
      });
      step = kEnd;
    }
  };
  ASSERT_EQ(run.Run(kMenuFrame + 400), 0);
  ASSERT_GT(nMaxRow, 4) << "the list scrolls past four rows";
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0}));
  ASSERT_EQ(music.size(), 6u);
  for (size_t i = 1; i < music.size(); ++i)
    EXPECT_NEAR(music[i - 1] - music[i], 0.05f, 0.006f) << i;
  EXPECT_NEAR(fSoundBefore - fSoundAfter, 0.05f, 0.006f);
  // A notch on the press, then about 25 frames' repeat at a pixel each 0.01 s.
  EXPECT_NEAR(nHeldTo - nHeldFrom, nNotch + 48, 3);
}
