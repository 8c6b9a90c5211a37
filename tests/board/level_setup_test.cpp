#include <gtest/gtest.h>

#include "base/log.h"
#include "board/board_driver.h"
#include "interface/records.h"
#include "level_fixtures.h"
#include "platform/crt.h"

namespace {

class LevelSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::SeedRandom(1);
    SetLogSink(&m_Log);
  }
  void TearDown() override {
    SetLogSink(nullptr);
    g_Level.FreeLevel();
  }
  std::vector<std::string> m_Log;
  CBoardDriver m_Driver;
};

TEST_F(LevelSetup, SmallLevelBuildsGridPathTimeAndSpecials) {
  ASSERT_EQ(m_Driver.LoadBytes(SmallLevel(), 4), 0);
  CLevel& l = g_Level;
  EXPECT_EQ(l.m_nColumns, 5);
  EXPECT_EQ(l.m_nRows, 6);
  EXPECT_FLOAT_EQ(l.m_fTimeLimit, 210);  // 180 + three special cells
  // The raised cell beside the exit is lowered; (3,1) and (2,2) keep theirs.
  EXPECT_EQ(l.m_nLayersLeft, 3);
  EXPECT_EQ(l.m_nLayersTotal, 3);
  EXPECT_EQ(l.m_ppCells[2][4].m_nLayers, 1);
  const int path[][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 4}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l.m_ppCells[path[i][0]][path[i][1]].m_nPathIndex, i);
  EXPECT_EQ(l.m_ppCells[2][1].m_nPathIndex, -1);
  EXPECT_EQ(l.m_ppCells[1][1].m_nPathFlags, PATH_CELL | PATH_VISITED);
  EXPECT_EQ(l.m_ppCells[1][2].m_nPathLinks, 1 | 4);  // up and down
  EXPECT_EQ(l.m_ppCells[3][1].m_pItem->m_nType, ItemBlocker);
  EXPECT_EQ(l.m_ppCells[3][3].m_pItem->m_nType, ItemBlaster);
  EXPECT_EQ(l.m_ppCells[3][3].m_pItem->m_nVariant, 2 * 256 + 5);
  EXPECT_TRUE(l.m_ppCells[1][4].m_pItem->m_bLocked);
  EXPECT_EQ(l.m_ppCells[3][2].m_bLive, 0);
  EXPECT_EQ(l.m_ppCells[3][2].m_nVoidTile, 3);
  EXPECT_EQ(l.m_ppCells[2][2].m_nEdges, 1 | 2 | 4 | 8);
  EXPECT_EQ(l.m_nState, Intro);
  EXPECT_EQ(l.m_nBusy, 1);
  EXPECT_EQ(l.m_nWalkerFacing, 1);
}

TEST_F(LevelSetup, RaisedStartIsLoweredButStillCountsForTime) {
  std::vector<uint8_t> b = SmallLevel();
  b[15] = 3;
  ASSERT_EQ(m_Driver.LoadBytes(b), 0);
  EXPECT_EQ(g_Level.m_nLayersLeft, 3);
  EXPECT_FLOAT_EQ(g_Level.m_fTimeLimit, 220);
}

TEST_F(LevelSetup, NoReadyMadeRunsAtLoad) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    crt::SeedRandom(seed);
    ASSERT_EQ(m_Driver.LoadBytes(PlainLevel(10, 8)), 0);
    BoardGrid g = g_Level.Grid();
    for (int y = 1; y <= 8; ++y)
      for (int x = 1; x <= 10; ++x) {
        int t = g.Item(x, y)->m_nType;
        auto same = [&](int cx, int cy) { return g.Item(cx, cy) && g.Item(cx, cy)->m_nType == t; };
        EXPECT_FALSE(same(x - 1, y) && same(x + 1, y)) << seed;
        EXPECT_FALSE(same(x, y - 1) && same(x, y + 1)) << seed;
      }
  }
}

TEST_F(LevelSetup, BuildingsUpgradeThePaletteLaterOnesWinning) {
  g_Progress[102] = 1;
  g_Progress[116] = 1;
  g_Progress[104] = 1;
  ASSERT_EQ(m_Driver.LoadBytes(SmallLevel()), 0);
  EXPECT_EQ(g_Level.m_Palette[0], 4);
  EXPECT_EQ(g_Level.m_Palette[1], 11);
  EXPECT_EQ(g_Level.m_Palette[2], 9);
}

TEST_F(LevelSetup, RejectedEntriesLogAndLeaveNoGridNorStaleScore) {
  struct Case {
    const char* name;
    size_t offset;
    int value;  // -1: cut the entry at offset
    const char* why;
  };
  const char* const damaged = "it is damaged";
  const Case cases[] = {
      {"short", 40, -1, damaged},
      {"zero factor", 3, 0, damaged},
      {"start outside", 7, 9, damaged},
      // (2,3) off the path: the exit is cut off
      {"exit not on the path's end", 41, 0, "its path does not reach its exit"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(m_Driver.LoadBytes(SmallLevel()), 0);
    g_Level.AddScore(500);
    g_Level.m_fResources[1] = 7;
    std::vector<uint8_t> b = SmallLevel();
    if (c.value < 0)
      b.resize(c.offset);
    else
      b[c.offset] = static_cast<uint8_t>(c.value);
    m_Log.clear();
    EXPECT_EQ(m_Driver.LoadBytes(b, 6), 1) << c.name;
    EXPECT_EQ(
        m_Log,
        std::vector<std::string>{
            std::string("Resources/levels.sfp: level 7 (entry 6) cannot be read: ") + c.why + "\n"})
        << c.name;
    EXPECT_EQ(g_Level.m_ppCells, nullptr) << c.name;
    EXPECT_FLOAT_EQ(g_Level.m_fScore, 0) << c.name;
    EXPECT_FLOAT_EQ(g_Level.m_fResources[1], 0) << c.name;
    // A board without a grid still runs its frames safely.
    for (int i = 0; i < 5; ++i) m_Driver.Frame();
  }
}

TEST_F(LevelSetup, MissingArchiveEntryLeavesNothingOfTheLastLevelToBook) {
  // The last level ended on its results table, with its score and resources still held.
  ASSERT_EQ(m_Driver.LoadBytes(SmallLevel()), 0);
  g_Level.FreeLevel();
  g_Level.m_nState = Results;
  g_Level.m_nSubState = 3;
  g_Level.m_fScore = 500;
  g_Level.m_fResources[2] = 7;
  m_Log.clear();
  EXPECT_EQ(g_Level.LoadLevel(5000), 1);
  EXPECT_EQ(m_Log, std::vector<std::string>{"Resources/levels.sfp: level 5001 (entry 5000) cannot "
                                            "be read: its entry is missing or cannot be read\n"});
  EXPECT_EQ(g_Level.m_ppCells, nullptr);
  EXPECT_FLOAT_EQ(g_Level.m_fTimeLimit, 180);
  EXPECT_EQ(g_Level.m_nState, Intro);
  EXPECT_FLOAT_EQ(g_Level.m_fScore, 0);
  EXPECT_FLOAT_EQ(g_Level.m_fResources[2], 0);
}

// A level entry from text, one character per inner cell: '.' plain, 'p' path, 'S' start and 'E'
// exit (both on the path), '#' void.
std::vector<uint8_t> TextLevel(const std::vector<std::string>& rows) {
  int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  std::vector<uint8_t> b = {1, 0, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(h), 1, 1};
  std::vector<uint8_t> cells;
  uint8_t start[2] = {}, exit[2] = {};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char ch = rows[y][x];
      if (ch == 'S') start[0] = static_cast<uint8_t>(x), start[1] = static_cast<uint8_t>(y);
      if (ch == 'E') exit[0] = static_cast<uint8_t>(x), exit[1] = static_cast<uint8_t>(y);
      if (ch == '#')
        cells.insert(cells.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});
      else
        cells.insert(cells.end(), {1, 0, static_cast<uint8_t>(ch != '.')});
    }
  b.insert(b.end(), {start[0], 0, start[1], 0, exit[0], 0, exit[1], 0});
  b.insert(b.end(), cells.begin(), cells.end());
  return b;
}

// Numbers follow the search (right, left, up, down) to its end before the next branch: on a ring
// the exit is reached the long way round and the cell below the fork is numbered last; a path
// cell apart from the rest stays unnumbered.
TEST_F(LevelSetup, PathNumbersFollowTheSearchOrderNotTheDistance) {
  ASSERT_EQ(m_Driver.LoadBytes(TextLevel({".ppp", "Sp.p", ".ppE", "p..."})), 0);
  const std::vector<std::vector<int>> expected = {
      {-1, 2, 3, 4}, {0, 1, -1, 5}, {-1, 8, 7, 6}, {-1, -1, -1, -1}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(g_Level.m_ppCells[x + 1][y + 1].m_nPathIndex, expected[y][x]) << x << "," << y;
}

TEST_F(LevelSetup, ExitThePathDoesNotReachIsRefused) {
  m_Log.clear();
  EXPECT_EQ(m_Driver.LoadBytes(TextLevel({"Spp.", "....", ".pE."})), 1);
  EXPECT_EQ(m_Log, std::vector<std::string>{"Resources/levels.sfp: level 1 (entry 0) cannot be "
                                            "read: its path does not reach its exit\n"});
  EXPECT_EQ(g_Level.m_ppCells, nullptr);
}

TEST_F(LevelSetup, LongPathIsNumberedInOrderWithoutRecursion) {
  // A snake over a 60 x 60 grid: more than 1700 path cells numbered one after another.
  const int n = 60;
  std::vector<uint8_t> b = {1, 0, 0, n, n, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<int> expected(n * n, -1);
  int index = 0, lastX = 0, lastY = 0;
  for (int y = 0; y < n; y += 2) {
    for (int i = 0; i < n; ++i) {
      int x = (y / 2) % 2 == 0 ? i : n - 1 - i;
      expected[y * n + x] = index++;
      lastX = x, lastY = y;
    }
    if (y + 1 < n) {
      int x = (y / 2) % 2 == 0 ? n - 1 : 0;
      expected[(y + 1) * n + x] = index++;
      lastX = x, lastY = y + 1;
    }
  }
  b[11] = static_cast<uint8_t>(lastX), b[13] = static_cast<uint8_t>(lastY);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      b.insert(b.end(), {1, 0, static_cast<uint8_t>(expected[y * n + x] >= 0)});
  ASSERT_EQ(m_Driver.LoadBytes(b), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      ASSERT_EQ(g_Level.m_ppCells[x + 1][y + 1].m_nPathIndex, expected[y * n + x]);
}

}  // namespace

// A refused level keeps the camera and walker where the last level left them; when the two lie
// together the intro used to hand over to play on a board with no grid.
TEST_F(LevelSetup, ARefusedLevelsIntroNeverStartsPlay) {
  EXPECT_EQ(g_Level.LoadLevel(5000), 1);
  g_Level.m_nSubState = IntroFlight;
  g_Level.m_fCameraX = g_Level.m_fWalkerX = 80;
  g_Level.m_fCameraY = g_Level.m_fWalkerY = 80;
  for (int i = 0; i < 200; ++i) g_Level.Update(0.02f, 0.02f * i);
  EXPECT_EQ(g_Level.m_nState, Intro);
}
