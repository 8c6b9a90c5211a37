// The survey's table: each state's figures, and a window's cost against its bare screen.
#include <gtest/gtest.h>

#include "tools/harness/survey.h"

namespace {

TEST(Survey, FilesFramesByStateWithQuantilesTheBudgetAndTheWindowOverItsScreen) {
  harness::CSurvey survey;
  for (int i = 1; i <= 100; ++i) survey.Add("mainmenu -", i * 0.1);  // 0.1 .. 10
  for (double ms : {4.0, 6.0, 13.0, 30.0}) survey.Add("mainmenu options", ms);
  survey.Add("town dialogue-71", 2.0);  // no bare town seen: no ratio
  const auto rows = survey.Rows();
  ASSERT_EQ(rows.size(), 3u);
  const auto& menu = rows[0];
  EXPECT_EQ(menu.state, "mainmenu -");
  EXPECT_EQ(menu.frames, 100);
  EXPECT_DOUBLE_EQ(menu.median, 5.0);
  EXPECT_DOUBLE_EQ(menu.p99, 9.9);
  EXPECT_DOUBLE_EQ(menu.longest, 10.0);
  EXPECT_EQ(menu.over, 0);
  EXPECT_EQ(menu.overScreen, 0);
  const auto& options = rows[1];
  EXPECT_DOUBLE_EQ(options.median, 6.0);
  EXPECT_DOUBLE_EQ(options.p99, 30.0);
  EXPECT_EQ(options.over, 2);
  EXPECT_DOUBLE_EQ(options.overScreen, 6.0 / 5.0);
  EXPECT_EQ(rows[2].overScreen, 0);
  const std::string table = survey.Table();
  EXPECT_NE(table.find("over 12 ms: mainmenu options\n"), std::string::npos) << table;
  EXPECT_NE(table.find("windows over 1.2x their screen: none"), std::string::npos) << table;
}

}  // namespace
