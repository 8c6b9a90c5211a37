// Each power tool through the real frame loop, as a player meets it: charged by a run of its own
// items (which queues the "tool is charged" tutorial), armed from its button, and a second later a
// click on an item fires it.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"
#include "tools/harness/board_bot.h"

namespace {

int ScreenX(int x) { return int(g_Level.m_fOriginX) + 40 * x + 20; }
int ScreenY(int y) { return int(g_Level.m_fOriginY) + 40 * y + 20; }

bool Clickable(CellPos p) { return BoardPointClickable(float(ScreenX(p.x)), float(ScreenY(p.y))); }

// An idle plain item every tool takes (no chains, no lock), away from the HUD.
CellPos ValidTarget() {
  BoardGrid g = g_Level.Grid();
  for (int y = 0; y < g.m_nRows; ++y)
    for (int x = 0; x < g.m_nColumns; ++x) {
      const CItem* item = g.Item(x, y);
      if (item && g.Cell(x, y)->m_bLive && item->m_nState == Idle && IsMatchable(item->m_nType) &&
          !item->m_nChains && !item->m_bLocked && Clickable({x, y}) && ScreenY(y) > 150)
        return {x, y};
    }
  return {};
}

struct ToolRun {
  int nChargedFrame = -1, nFiredFrame = -1, nClickFrame = -1, nKind = -1;
  int nChargesAfter = -1;
};

// Plays level 20 by clicks until the tool charges (it is one item short from the start), arms
// it as soon as the board takes input, waits a second and clicks a valid item.
ToolRun ChargeArmAndFire(int nTool) {
  TempFolder user;
  ScheduledRun run(user);
  ToolRun result;
  bool bPrimed = false, bArmed = false;
  int nNext = 0;
  run.onFrame = [&](int frame) {
    if (g_nScreen != SCREEN_LEVEL) return;
    // Every other tutorial is seen from the start (an item's own would hold the intro up): only
    // the tools' own may come.
    for (int id = PROG_TUTORIAL_FIRST; id <= PROG_TUTORIAL_LAST; ++id)
      if (id != TUTORIAL_TOOL_READY) g_Progress[id] = 1;
    if (result.nFiredFrame < 0 && g_Level.m_nToolKind == nTool) {
      result.nFiredFrame = frame;
      result.nChargesAfter = g_Level.m_nCharges[nTool];
    }
    if (frame < nNext || g_Level.m_nState != Play || result.nClickFrame >= 0) return;
    if (!bPrimed) {
      bPrimed = true;
      for (int k = 0; k < 4; ++k) g_Progress[PROG_BUILDING_FIRST + 1 + k] = 1;
      g_Progress[TUTORIAL_TOOL_READY] = 0;
      g_Level.m_fChargeAcc[nTool] = float(g_ToolChargeThresholds[nTool] - 1);
    }
    if (result.nChargedFrame < 0 && g_Level.m_nCharges[nTool] > 0) result.nChargedFrame = frame;
    if (result.nChargedFrame >= 0 && !bArmed) {
      // As a player would: read a tutorial that came meanwhile, wait for the board to take input.
      if (CInterfaceWindow* pWindow = g_InterfaceManager.GetWindow(TUTORIAL_TOOL_READY)) {
        if (pWindow->m_fDrawAlpha == 1.0f) run.TapAt(400, 300);
        nNext = frame + 30;
        return;
      }
      if (g_Level.m_nBusy >= 1) return;
      bArmed = true;
      run.ClickAt(g_ToolIconPositions[nTool].dx + 20, g_ToolIconPositions[nTool].dy + 20);
      nNext = frame + 50;
      return;
    }
    if (bArmed) {
      CellPos target = ValidTarget();
      if (target.x < 0) return;
      result.nClickFrame = frame;
      run.ClickAt(ScreenX(target.x), ScreenY(target.y));
      return;
    }
    if (g_Level.m_nBusy >= 1 || !g_Level.m_bSettled || !g_Level.m_bAllIdle) return;
    BotMove m = ChooseMove(Clickable);
    if (m.value < 0) return;
    run.ClickAt(ScreenX(m.a.x), ScreenY(m.a.y));
    run.ClickAt(ScreenX(m.b.x), ScreenY(m.b.y), 6);
    nNext = frame + 12;
  };
  EXPECT_EQ(run.Run(4000, "", SCREEN_LEVEL, 20), 0);
  return result;
}

TEST(ArmedTools, EachToolChargedArmedAndClickedASecondLaterFires) {
  for (int tool = 0; tool < 4; ++tool) {
    ToolRun r = ChargeArmAndFire(tool);
    ASSERT_GE(r.nChargedFrame, 0) << "tool " << tool << " never charged";
    ASSERT_GE(r.nClickFrame, 0) << "tool " << tool;
    EXPECT_GT(r.nFiredFrame, r.nClickFrame) << "tool " << tool << " did not fire";
    EXPECT_LE(r.nFiredFrame, r.nClickFrame + 4) << "tool " << tool;
    EXPECT_EQ(r.nChargesAfter, 0) << "tool " << tool;
  }
}

}  // namespace
