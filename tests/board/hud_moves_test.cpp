// A board whose only move lies under the HUD, through the real frame loop: the items there cannot
// be pressed, so the board must count it as no move and scatter its items, and the player goes on
// with a swap he can click.
#include <gtest/gtest.h>

#include "board/level.h"
#include "board/rules.h"
#include "interface/records.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"
#include "tools/harness/board_bot.h"

namespace {

int ScreenX(int x) { return int(g_Level.m_fOriginX) + 40 * x + 20; }
int ScreenY(int y) { return int(g_Level.m_fOriginY) + 40 * y + 20; }

bool InReach(CellPos p) { return g_Level.CellInReach(p.x, p.y); }

CItem* PlainItem(const BoardGrid& g, int x, int y) {
  CItem* item = g.Item(x, y);
  const CCell* cell = g.Cell(x, y);
  return item && cell && cell->m_bLive && item->m_nState == Idle && IsMatchable(item->m_nType)
             ? item
             : nullptr;
}

// Every plain item gets a kind by a pattern without any move: kinds repeat every third column and
// alternate between rows, so no swap lines up three.
void DealNoMoves() {
  BoardGrid g = g_Level.Grid();
  for (int y = 0; y < g.m_nRows; ++y)
    for (int x = 0; x < g.m_nColumns; ++x)
      if (CItem* item = PlainItem(g, x, y)) {
        item->m_nType = x % 3 + 3 * (y % 2);
        item->m_nChains = 0;
        item->m_bLocked = 0;
      }
}

// Four plain items in a row under the HUD (on screen, inside the hint's window, none in reach)
// made "a a b a": moving the last one into the gap is the board's only move. False when the view
// has no such row.
bool PlantMoveUnderHud() {
  BoardGrid g = g_Level.Grid();
  const CellWindow w = g_Level.Window();
  for (int y = 1; y < g.m_nRows - 1; ++y)
    for (int x = 2; x + 3 < g.m_nColumns - 1; ++x) {
      bool fits = true;
      for (int i = 0; i < 4 && fits; ++i) {
        const int sx = ScreenX(x + i), sy = ScreenY(y);
        fits = PlainItem(g, x + i, y) && w.StrictlyInside(x + i, y) && !InReach({x + i, y}) &&
               sx > 0 && sx < 800 && sy > 0 && sy < 600;
      }
      if (!fits) continue;
      const int32_t a = 9, b = 10;  // kinds the pattern deals nowhere else
      g.Item(x, y)->m_nType = a;
      g.Item(x + 1, y)->m_nType = a;
      g.Item(x + 2, y)->m_nType = b;
      g.Item(x + 3, y)->m_nType = a;
      return true;
    }
  return false;
}

TEST(HudMoves, ABoardWhoseOnlyMoveLiesUnderTheHudScattersAndPlaysOn) {
  TempFolder user;
  ScheduledRun run(user);
  bool planted = false, hiddenMoveSeen = false, hintUnderHud = false;
  int plantedFrame = -1, scatterFrame = -1, swapFrame = -1, nextClick = 0;
  run.onFrame = [&](int frame) {
    if (g_nScreen != SCREEN_LEVEL) return;
    for (int id = PROG_TUTORIAL_FIRST; id <= PROG_TUTORIAL_LAST; ++id) g_Progress[id] = 1;
    CLevel& l = g_Level;
    if (planted && scatterFrame < 0 && l.m_nToolKind == ToolScatter) scatterFrame = frame;
    if (l.m_nHintShown && planted && scatterFrame < 0) hintUnderHud = true;
    for (CLevelObject* o : l.m_Objects)
      if (o->m_nType == Swap && scatterFrame >= 0 && swapFrame < 0) swapFrame = frame;
    if (l.m_nState != Play || l.m_nBusy >= 1 || !l.m_bSettled || !l.m_bAllIdle) return;
    if (!planted) {
      DealNoMoves();
      planted = PlantMoveUnderHud();
      if (!planted) return;
      plantedFrame = frame;
      CellPos from, to;
      hiddenMoveSeen = FindHintMove(l.Grid(), l.Window(), from, to);
      EXPECT_LT(ChooseMove(InReach).value, 0) << "a move is left in reach";
      return;
    }
    if (scatterFrame < 0 || swapFrame >= 0 || frame < nextClick) return;
    // After the scatter, as a player: a move in reach, clicked item by item.
    const BotMove m = ChooseMove(InReach);
    if (m.value < 0) return;
    run.ClickAt(ScreenX(m.a.x), ScreenY(m.a.y));
    run.ClickAt(ScreenX(m.b.x), ScreenY(m.b.y), 8);
    nextClick = frame + 30;
  };
  EXPECT_EQ(run.Run(3000, "", SCREEN_LEVEL, 20), 0);
  ASSERT_TRUE(planted) << "no row of four items under the HUD in this view";
  ASSERT_TRUE(hiddenMoveSeen) << "the planted move is not one the hint's search knows";
  EXPECT_FALSE(hintUnderHud) << "a hint was shown for a move no press can reach";
  ASSERT_GE(scatterFrame, 0) << "the board waited on a move under the HUD";
  EXPECT_LE(scatterFrame, plantedFrame + 60 * 6)
      << "the scatter comes when the hint's countdown runs out";
  EXPECT_GE(swapFrame, 0) << "no swap made after the scatter";
}

}  // namespace
