/*
 * Calls CheckMatch once per table row on a painted 5 by 5 board, then compares the tool's charges,
 * gathered amount and glow, and the digging report, with that row. Each round loads a fresh level,
 * paints it and writes the starting values straight into the globals, which has to happen before
 * the call.
 */
#include <gtest/gtest.h>

#include "board/board_driver.h"
#include "interface/records.h"
#include "level_fixtures.h"
#include "platform/crt.h"

namespace {

// Runs found after a swap feed the tool of their items' palette entry ('b' = type 1 = entry 0,
// 'a' = type 0 = entry 1); the board's bottom row is raised but for its first cell.
TEST(Charging, RunsFeedToolsGlowAndReportDiggingAsTheMoveRequires) {
  // Letters start at cell (1, 1), so bbb fills (1, 1) to (3, 1), and aaa fills (2, 5) to (4, 5),
  // clear of the one bottom cell that is not raised.
  const std::vector<std::string> topRow = {"bbbcd", "cdcdc", "dcdcd", "cdcdc", "dcdcd"};
  const std::vector<std::string> column = {"bcdcd", "bdcdc", "bcdcd", "cdcdc", "dcdcd"};
  const std::vector<std::string> raisedRow = {"cdcdc", "dcdcd", "cdcdc", "dcdcd", "caaad"};
  struct Case {
    const char* name;
    const std::vector<std::string>* rows;
    int x, y, tool;
    bool scanOnly, building;
    int charges;
    float acc;
    int expectCharges;
    float expectAcc, expectFlash;
    bool expectRaised;
  };
  // In the first case 9 gathered plus three items leaves 2 and one more charge, so a charge uses
  // up 10. With three charges held nothing is used up: 9 + 3 = 12.
  const Case cases[] = {
      {"the charge comes at the threshold; later items only count", &topRow, 2, 1, 0, false, true,
       2, 9, 3, 2, 0, false},
      {"a row run of a full tool does not glow", &topRow, 2, 1, 0, false, true, 3, 0, 3, 3, 0,
       false},
      {"a full tool takes no fourth charge, however much it gathers", &topRow, 2, 1, 0, false, true,
       3, 9, 3, 12, 0, false},
      {"a column run of a full tool glows", &column, 1, 2, 0, false, true, 3, 0, 3, 3, 1, false},
      {"a tool with room glows after a row run", &topRow, 2, 1, 0, false, true, 0, 0, 0, 3, 1,
       false},
      {"without its building a tool is never fed", &topRow, 2, 1, 0, false, false, 0, 9, 0, 9, 0,
       false},
      {"a run on raised ground digs", &raisedRow, 3, 5, 1, false, true, 0, 0, 0, 3, 1, true},
      {"the cascade scan feeds nothing and digs nothing", &raisedRow, 3, 5, 1, true, true, 0, 0, 0,
       0, 0, false},
  };
  for (const Case& c : cases) {
    crt::SeedRandom(3);
    CBoardDriver driver;
    ASSERT_EQ(driver.LoadBytes(PlainLevel(5, 5)), 0);
    PaintTypes(*c.rows);
    // Written for false as well, so that a case without buildings overwrites the ones set by the
    // case before.
    for (int k = 0; k < 4; ++k) g_Progress[103 + k] = c.building;
    CLevel& l = g_Level;
    l.m_nCharges[c.tool] = static_cast<uint8_t>(c.charges);
    l.m_fChargeAcc[c.tool] = c.acc;
    // Passed by reference and started at true, so the cases expecting false show that CheckMatch
    // clears it.
    bool raised = true;
    EXPECT_EQ(l.CheckMatch(c.x, c.y, raised, c.scanOnly), 3) << c.name;
    EXPECT_EQ(l.m_nCharges[c.tool], c.expectCharges) << c.name;
    EXPECT_FLOAT_EQ(l.m_fChargeAcc[c.tool], c.expectAcc) << c.name;
    EXPECT_FLOAT_EQ(l.m_fChargeFlash[c.tool], c.expectFlash) << c.name;
    EXPECT_EQ(raised, c.expectRaised) << c.name;
    g_Level.FreeLevel();
  }
}

}  // namespace
