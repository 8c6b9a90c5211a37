#include <gtest/gtest.h>

#include <cmath>

#include "board/board_driver.h"
#include "board/hud_layout.h"
#include "board/rules.h"
#include "tools/harness/board_bot.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "base/folders.h"
#include "shell/frame_move.h"
#include "level_fixtures.h"

namespace {

// Drives g_Level with a scripted mouse. The button edges are computed before each frame, as the
// shell computes them at the end of the previous one, and the screen origin follows the walker as
// the board's drawing places it (plus a shift that moves the board under parts of the HUD).
class MouseDriver {
 public:
  explicit MouseDriver(CBoardDriver& driver) : m_Driver(driver) {}

  void Frame() {
    UpdateMouseButtons();
    g_Level.m_fOriginX = 400 - g_Level.m_fWalkerX + m_fShiftX;
    g_Level.m_fOriginY = 280 - g_Level.m_fWalkerY + m_fShiftY;
    m_Driver.Frame();
  }
  float ScreenX(int x) const { return 400 - g_Level.m_fWalkerX + m_fShiftX + 40.0f * x + 20; }
  float ScreenY(int y) const { return 280 - g_Level.m_fWalkerY + m_fShiftY + 40.0f * y + 20; }
  void MoveToCell(int x, int y) { MoveTo(ScreenX(x), ScreenY(y)); }
  static void MoveTo(float sx, float sy) {
    g_nMouseX = static_cast<int>(sx);
    g_nMouseY = static_cast<int>(sy);
  }
  // Down in one frame, up in the next: the board sees exactly one press.
  void Click() {
    g_bLeftDown = true;
    Frame();
    g_bLeftDown = false;
    Frame();
  }
  void ClickCell(int x, int y) {
    MoveToCell(x, y);
    Click();
  }
  void Drag(int x1, int y1, int x2, int y2) {
    MoveToCell(x1, y1);
    g_bLeftDown = true;
    Frame();
    Frame();
    MoveToCell(x2, y2);
    Frame();
    g_bLeftDown = false;
    Frame();
  }
  // A right click is seen when the button comes up after being held.
  void RightClick() {
    g_bRightDown = true;
    Frame();
    Frame();
    g_bRightDown = false;
    Frame();
  }

  CBoardDriver& m_Driver;
  float m_fShiftX = 0, m_fShiftY = 0;
};

// A board with runs nowhere and one move, the swap of (3, 1) and (3, 2).
const std::vector<std::string> kStuck = {"cffggc", "gcdgef", "efdfee", "egefdc", "fgcedd"};

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(kStuck);
  }
  void TearDown() override { g_Level.FreeLevel(); }
  CItem* Item(int x, int y) { return g_Level.Grid().Item(x, y); }
  static void PressToolButton(MouseDriver& mouse, int k) {
    MouseDriver::MoveTo(g_ToolIconPositions[k].dx + 20.0f, g_ToolIconPositions[k].dy + 20.0f);
    mouse.Click();
  }
  CBoardDriver m_Driver;
  MouseDriver m_Mouse{m_Driver};
};

TEST_F(Input, TwoClicksOnNeighboursStartASwap) {
  m_Mouse.ClickCell(3, 1);
  EXPECT_EQ(g_Level.m_nSelected, 1);
  EXPECT_TRUE(Item(3, 1)->m_bSelected);
  m_Mouse.ClickCell(3, 2);
  EXPECT_EQ(g_Level.m_nSelected, 0);
  EXPECT_FALSE(g_Level.m_bSelecting);
  ASSERT_NE(g_Level.FindObject(Swap), nullptr);
  EXPECT_EQ(Item(3, 1)->m_nState, Swapping);
  EXPECT_EQ(Item(3, 2)->m_nState, Swapping);
  EXPECT_FALSE(Item(3, 1)->m_bSelected);
}

TEST_F(Input, DraggingOntoANeighbourSwapsWithoutASecondClick) {
  PaintTypes({"aabggc", "gcagef", "efdfee", "egefdc", "fgcedd"});
  m_Mouse.Drag(3, 1, 3, 2);
  ASSERT_NE(g_Level.FindObject(Swap), nullptr);
  EXPECT_EQ(Item(3, 1)->m_nState, Swapping);
  EXPECT_EQ(Item(3, 2)->m_nState, Swapping);
  // The swap resolves into a run: the player's move went through.
  ASSERT_TRUE(m_Driver.AdvanceUntil([] { return g_Level.FindObject(Swap) == nullptr; }, 120));
  EXPECT_GT(g_Level.m_fScore, 0);
}

TEST_F(Input, SecondClickOnAFarOrSameTypeItemMovesTheSelection) {
  struct Case {
    const char* name;
    CellPos first, second;
  } cases[] = {
      {"not a neighbour", {1, 1}, {4, 1}},
      {"neighbour of the same type", {4, 1}, {5, 1}},
      {"the selected item again", {2, 2}, {2, 2}},
  };
  for (const Case& c : cases) {
    g_Level.ClearSelection(true);
    m_Mouse.ClickCell(c.first.x, c.first.y);
    m_Mouse.ClickCell(c.second.x, c.second.y);
    EXPECT_EQ(g_Level.FindObject(Swap), nullptr) << c.name;
    EXPECT_EQ(g_Level.m_nSelected, 1) << c.name;
    EXPECT_EQ(g_Level.m_pSelected[0], Item(c.second.x, c.second.y)) << c.name;
    EXPECT_TRUE(Item(c.second.x, c.second.y)->m_bSelected) << c.name;
    if (!(c.first == c.second)) {
      EXPECT_FALSE(Item(c.first.x, c.first.y)->m_bSelected) << c.name;
    }
  }
}

TEST_F(Input, LockedChainedAndBlockingItemsAreNeverSelected) {
  Item(2, 1)->m_bLocked = 1;
  Item(2, 2)->m_nChains = 1;
  Item(2, 3)->m_nType = ItemBlocker;
  Item(2, 4)->m_nType = ItemSupport;
  for (int y = 1; y <= 4; ++y) {
    m_Mouse.ClickCell(2, y);
    EXPECT_EQ(g_Level.m_nSelected, 0) << "row " << y;
  }
  // Nor can one be the second of a swap: the click leaves the first selected.
  m_Mouse.ClickCell(1, 1);
  m_Mouse.ClickCell(2, 1);
  EXPECT_EQ(g_Level.m_pSelected[0], Item(1, 1));
  EXPECT_EQ(g_Level.FindObject(Swap), nullptr);
}

TEST_F(Input, SelectionNoLongerSwappableIsDroppedInsteadOfSwapped) {
  m_Mouse.ClickCell(3, 1);
  Item(3, 1)->m_bLocked = 1;  // changed under the selection
  m_Mouse.ClickCell(3, 2);
  EXPECT_EQ(g_Level.FindObject(Swap), nullptr);
  EXPECT_EQ(g_Level.m_pSelected[0], Item(3, 2));
  EXPECT_FALSE(Item(3, 1)->m_bSelected);
}

TEST_F(Input, RightClickDropsTheSelectionOrDisarmsTheToolEvenWhileBusy) {
  m_Mouse.ClickCell(3, 1);
  g_Level.m_nBusy = 1;
  m_Mouse.RightClick();
  EXPECT_EQ(g_Level.m_nSelected, 0);
  EXPECT_FALSE(Item(3, 1)->m_bSelected);

  g_Level.m_nBusy = 0;
  g_Level.m_nCharges[ToolBlast] = 2;
  PressToolButton(m_Mouse, ToolBlast);
  ASSERT_EQ(g_Level.m_nSelectedTool, ToolBlast);
  g_Level.m_nBusy = 1;
  m_Mouse.RightClick();
  EXPECT_EQ(g_Level.m_nSelectedTool, -1);
  EXPECT_EQ(g_Level.m_nCharges[ToolBlast], 2);
}

TEST_F(Input, NothingReactsWhileTheBoardIsBusy) {
  g_Level.m_nBusy = 1;
  g_Level.m_nCharges[ToolDig] = 1;
  m_Mouse.ClickCell(3, 1);
  m_Mouse.ClickCell(3, 2);
  PressToolButton(m_Mouse, ToolDig);
  MouseDriver::MoveTo(g_ToolIconPositions[ToolDig].dx + 20.0f,
                      g_ToolIconPositions[ToolDig].dy + 20.0f);
  m_Mouse.Frame();
  EXPECT_EQ(g_Level.m_nSelected, 0);
  EXPECT_EQ(g_Level.FindObject(Swap), nullptr);
  EXPECT_EQ(g_Level.m_nSelectedTool, -1);
  EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, -1);
}

TEST_F(Input, ASelectedBombClickedAgainExplodes) {
  Item(2, 2)->m_nType = ItemBomb;
  Item(2, 2)->m_nVariant = 0;
  m_Mouse.ClickCell(2, 2);
  ASSERT_EQ(g_Level.m_nSelected, 1);
  m_Mouse.ClickCell(2, 2);
  EXPECT_EQ(g_Level.m_nSelected, 0);
  EXPECT_FALSE(Item(2, 2)->m_bSelected);
  EXPECT_NE(Item(2, 2)->m_nState, Idle);
  // The blast takes its neighbours with it.
  ASSERT_TRUE(m_Driver.AdvanceUntilReady());
  EXPECT_GT(g_Level.m_nItemsRemoved, 1);
}

TEST_F(Input, ToolButtonsArmDisarmAndRefuseWithoutCharges) {
  PressToolButton(m_Mouse, ToolScatter);
  EXPECT_EQ(g_Level.m_nSelectedTool, -1) << "no charges";
  g_Level.m_nCharges[ToolScatter] = 1;
  g_Level.m_nCharges[ToolDig] = 1;
  m_Mouse.ClickCell(3, 1);
  PressToolButton(m_Mouse, ToolScatter);
  EXPECT_EQ(g_Level.m_nSelectedTool, ToolScatter);
  EXPECT_EQ(g_Level.m_ToolCursor.m_nAnimation, 11 + ToolScatter);
  EXPECT_EQ(g_Level.m_nSelected, 0) << "arming drops the selection";
  PressToolButton(m_Mouse, ToolDig);
  EXPECT_EQ(g_Level.m_nSelectedTool, ToolDig);
  PressToolButton(m_Mouse, ToolDig);
  EXPECT_EQ(g_Level.m_nSelectedTool, -1) << "the armed tool's button again";
}

TEST_F(Input, ArmedToolFiresOnAClickedItemAndSpendsEveryCharge) {
  g_Level.m_nCharges[ToolDig] = 3;
  g_Level.m_fChargeAcc[ToolDig] = 0.5f;
  PressToolButton(m_Mouse, ToolDig);
  // A void cell is no target: the tool stays armed.
  m_Mouse.ClickCell(0, 2);
  EXPECT_EQ(g_Level.m_nSelectedTool, ToolDig);
  EXPECT_EQ(g_Level.m_nToolKind, -1);
  m_Mouse.MoveToCell(4, 3);
  g_bLeftDown = true;
  m_Mouse.Frame();
  EXPECT_EQ(g_Level.m_nToolKind, ToolDig);
  EXPECT_EQ(g_Level.m_nToolX, 4);
  EXPECT_EQ(g_Level.m_nToolY, 3);
  EXPECT_EQ(g_Level.m_nToolPower, 3);
  EXPECT_EQ(g_Level.m_nCharges[ToolDig], 0);
  EXPECT_EQ(g_Level.m_fChargeAcc[ToolDig], 0);
  EXPECT_EQ(g_Level.m_nSelectedTool, -1);
  EXPECT_EQ(g_Level.m_nSelected, 0) << "the press that fired selects nothing";
}

// The HUD covers the board's top strip, the tool panel and the menu button: a press there never
// selects the item beneath nor fires an armed tool at it.
TEST_F(Input, PressesOnTheHudNeverReachTheBoard) {
  struct Case {
    const char* name;
    float sx, sy;
  } cases[] = {{"top strip", 500, 30}, {"tool panel", 120, 120}, {"menu button", 777, 125}};
  for (const Case& c : cases) {
    // Put cell (3, 2) under the point.
    m_Mouse.m_fShiftX = c.sx - m_Mouse.ScreenX(3) + m_Mouse.m_fShiftX;
    m_Mouse.m_fShiftY = c.sy - m_Mouse.ScreenY(2) + m_Mouse.m_fShiftY;
    MouseDriver::MoveTo(c.sx, c.sy);
    m_Mouse.Click();
    EXPECT_EQ(g_Level.m_nSelected, 0) << c.name;
    g_Level.m_nCharges[ToolDig] = 2;
    g_Level.m_nSelectedTool = ToolDig;
    MouseDriver::MoveTo(c.sx, c.sy);
    m_Mouse.Click();
    EXPECT_EQ(g_Level.m_nToolKind, -1) << c.name;
    EXPECT_EQ(g_Level.m_nCharges[ToolDig], 2) << c.name;
    g_Level.m_nSelectedTool = -1;
  }
}

TEST_F(Input, MouseJustOutsideTheGridIsNotOnIt) {
  m_Mouse.Frame();
  float left = g_Level.m_fOriginX, top = g_Level.m_fOriginY;
  struct Case {
    float sx, sy;
    bool onBoard;
    int cx, cy;
  } cases[] = {{left - 10, top + 50, false, -1, 1},
               {left + 50, top - 1, false, 1, -1},
               {left + 1, top + 1, true, 0, 0}};
  for (const Case& c : cases) {
    MouseDriver::MoveTo(c.sx, c.sy);
    EXPECT_EQ(g_Level.TrackMouseCell(), c.onBoard) << c.sx << "," << c.sy;
    EXPECT_EQ(g_Level.m_nMouseCellX, c.cx);
    EXPECT_EQ(g_Level.m_nMouseCellY, c.cy);
  }
}

TEST_F(Input, HoveringShowsTheHudTooltipsAndElsewhereHidesThem) {
  struct Case {
    float sx, sy;
    int row;
  } cases[] = {{32, 140, 3}, {777, 125, 0}, {500, 20, 8},
               {737, 70, 1}, {250, 20, 2},  {500, 300, -1}};
  for (const Case& c : cases) {
    MouseDriver::MoveTo(c.sx, c.sy);
    m_Mouse.Frame();
    EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, c.row) << c.sx << "," << c.sy;
  }
  // An armed tool hides the tool buttons' tooltips.
  g_Level.m_nSelectedTool = ToolBlast;
  MouseDriver::MoveTo(32, 140);
  m_Mouse.Frame();
  EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, -1);
}

// The time gauge answers the mouse only where it is drawn, in timed play: a player who has not
// chosen a mode yet (a level started from the menu's list) plays untimed.
TEST_F(Input, TheTimeGaugeTooltipShowsInTimedPlayAlone) {
  const float sx = kHudTimeGauge.x + kHudTimeGauge.w / 2.0f;
  const float sy = kHudTimeGauge.y + kHudTimeGauge.h / 2.0f;
  for (int mode : {PLAY_MODE_TIMED, PLAY_MODE_UNTIMED, PLAY_MODE_NOT_CHOSEN}) {
    g_Progress[PROG_PLAY_MODE] = mode;
    MouseDriver::MoveTo(500, 300);
    m_Mouse.Frame();
    MouseDriver::MoveTo(sx, sy);
    m_Mouse.Frame();
    EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested == 7, mode == PLAY_MODE_TIMED) << mode;
  }
}

TEST_F(Input, HoveredIdleItemShinesOnce) {
  Item(4, 4)->m_fGlint = 0;
  m_Mouse.MoveToCell(4, 4);
  m_Mouse.Frame();
  EXPECT_GT(Item(4, 4)->m_fGlint, 0.9f);
  Item(5, 4)->m_bLocked = 1;
  Item(5, 4)->m_fGlint = 0;
  m_Mouse.MoveToCell(5, 4);
  m_Mouse.Frame();
  EXPECT_EQ(Item(5, 4)->m_fGlint, 0);
}

// ---- a bot that plays through the mouse ----

bool Clickable(const MouseDriver& mouse, CellPos p) {
  return BoardPointClickable(mouse.ScreenX(p.x), mouse.ScreenY(p.y));
}

// The bot's choice among the moves whose cells the mouse can reach on screen.
BotMove ChooseVisibleMove(const MouseDriver& mouse) {
  return ChooseMove([&mouse](CellPos p) { return Clickable(mouse, p); });
}

// Plays the loaded level by clicking and dragging: the number of moves, or -1 when it did not end
// complete within maxMoves.
int PlayLevelByMouse(CBoardDriver& driver, int maxMoves) {
  MouseDriver mouse(driver);
  int moves = 0;
  while (moves <= maxMoves) {
    for (int i = 0; i < 60 * 60 && !driver.Ready() && !driver.Ended(); ++i) mouse.Frame();
    if (g_Level.m_nState == Complete) return moves;
    if (driver.Ended() || !driver.Ready()) return -1;
    BotMove m = ChooseVisibleMove(mouse);
    if (m.value < 0) {
      for (int i = 0; i < 60 * 6; ++i) mouse.Frame();
      continue;
    }
    if (moves % 2) {
      mouse.Drag(m.a.x, m.a.y, m.b.x, m.b.y);
    } else {
      mouse.ClickCell(m.a.x, m.a.y);
      mouse.ClickCell(m.b.x, m.b.y);
    }
    if (!g_Level.FindObject(Swap) && g_Level.m_nState == Play)
      return -1;  // the input refused a legal move
    ++moves;
  }
  return -1;
}

TEST(MouseBot, FinishesTheFirstLevelsByClicksAndDrags) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  crt::SeedRandom(12345);
  CBoardDriver driver;
  ASSERT_EQ(driver.LoadSprites(), 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(driver.Load(i), 0);
    EXPECT_GE(PlayLevelByMouse(driver, 600), 0) << "level " << i;
  }
  g_Level.FreeLevel();
}

}  // namespace
