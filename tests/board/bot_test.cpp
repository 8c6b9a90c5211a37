/*
 * Loads levels through a board driver and checks them in the global g_Level, first as they stand
 * at the start, then after a bot has played them. Both tests share a fixture that seeds the random
 * generator and loads the sprites before any level.
 */
#include <gtest/gtest.h>

#include "tools/harness/board_bot.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "base/folders.h"

namespace {

class GeneratedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
    // A fixed seed makes draws from this generator repeat from run to run.
    crt::SeedRandom(12345);
    ASSERT_EQ(m_Driver.LoadSprites(), 0);
  }
  void TearDown() override { g_Level.FreeLevel(); }
  CBoardDriver m_Driver;
};

TEST_F(GeneratedLevels, EveryLevelLoadsWithItsPathAndAMoveAtTheStart) {
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(m_Driver.Load(i), 0) << "level " << i;
    CLevel& l = g_Level;
    EXPECT_GT(l.m_nLayersTotal, 0) << "level " << i;
    EXPECT_GE(l.Grid().Cell(l.m_nExitX, l.m_nExitY)->m_nPathIndex, 1) << "level " << i;
    EXPECT_GE(ChooseMove().value, 1) << "level " << i << " has no move at the start";
  }
  // Indices 0 to 99 load; 100, one past the end, must be refused.
  EXPECT_NE(m_Driver.Load(100), 0);
}

TEST_F(GeneratedLevels, BotFinishesTheFirstTenLevels) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(m_Driver.Load(i), 0);
    int moves = PlayLevel(m_Driver, 600);
    EXPECT_GE(moves, 0) << "level " << i << " not finished; walker at " << g_Level.m_nWalkerX << ","
                        << g_Level.m_nWalkerY;
    // The walker went the whole way: every path cell is visited.
    BoardGrid g = g_Level.Grid();
    // A negative move count skips this scan: that level has already failed above.
    for (int x = 0; x < g_Level.m_nColumns && moves >= 0; ++x)
      for (int y = 0; y < g_Level.m_nRows; ++y)
        if (g.Cell(x, y)->m_nPathFlags & PATH_CELL) {
          EXPECT_TRUE(g.Cell(x, y)->m_nPathFlags & PATH_VISITED);
        }
  }
}

}  // namespace
