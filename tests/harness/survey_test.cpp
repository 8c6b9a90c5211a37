// The survey: its table (each state's figures, a window's cost against its bare screen), the legs
// that run in processes of their own and hand their frames back, and the tour that has the bot
// meet the states a player meets by choice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "interface/progress.h"
#include "platform/app.h"
#include "shell/frame_state.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"
#include "tools/harness/playthrough.h"
#include "tools/harness/survey.h"
#include "tools/harness/survey_legs.h"

namespace {

harness::SurveyFrame Cpu(double ms) { return {ms, ms, ms}; }

TEST(Survey, FilesFramesByStateWithQuantilesTheBudgetAndTheWindowOverItsScreen) {
  harness::CSurvey survey;
  for (int i = 1; i <= 100; ++i) survey.Add("mainmenu -", Cpu(i * 0.1));  // 0.1 .. 10
  for (double ms : {4.0, 6.0, 13.0, 30.0}) survey.Add("mainmenu options", Cpu(ms));
  survey.Add("town dialogue-71", Cpu(2.0));  // no bare town seen: no ratio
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
  EXPECT_NE(table.find("states with a frame over 12 ms: 1 of 3\n"), std::string::npos) << table;
  EXPECT_NE(table.find("windows over 1.2x their screen: none"), std::string::npos) << table;
}

// The wall time's 99th percentile and the process's median come from their own figures, not the
// game thread's: a frame that waited or whose rasterizer threads worked shows there alone.
TEST(Survey, TheWallTimeAndTheProcessCpuAreTheirOwnColumns) {
  harness::CSurvey survey;
  for (int i = 1; i <= 100; ++i) survey.Add("level.play -", {1.0, 2.0 + (i == 100 ? 40 : 0), 3.0});
  survey.Add("level.play -", {1.0, 2.0, 9.0});
  const auto row = survey.Rows().at(0);
  EXPECT_DOUBLE_EQ(row.p99, 1.0);
  EXPECT_DOUBLE_EQ(row.awakeP99, 2.0);  // 1 of 101 frames waited
  EXPECT_DOUBLE_EQ(row.processMedian, 3.0);
  survey.Add("level.play -", {1.0, 42.0, 3.0});
  EXPECT_DOUBLE_EQ(survey.Rows().at(0).awakeP99, 42.0);  // 2 of 102: now within the top 1%
}

// A leg runs in a child process: the frames it files come back whole, states with spaces
// included, and its exit code is the leg's.
TEST(SurveyLeg, AChildsFramesAndExitCodeComeBackToTheTable) {
  harness::CSurvey survey;
  survey.Add("mainmenu -", Cpu(5));
  const int code = harness::RunSurveyLeg(
      [](harness::CSurvey& child) {
        child.Add("mainmenu -", {7.0, 8.0, 9.5});
        child.Add("pictureboard.play pause", Cpu(0.25));
        return 3;
      },
      survey);
  EXPECT_EQ(code, 3);
  const auto rows = survey.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].frames, 2);
  EXPECT_DOUBLE_EQ(rows[0].longest, 7.0);
  EXPECT_DOUBLE_EQ(rows[0].processMedian, 5.0);
  EXPECT_EQ(rows[1].state, "pictureboard.play pause");
  EXPECT_DOUBLE_EQ(rows[1].median, 0.25);
  EXPECT_EQ(
      harness::RunSurveyLeg([](harness::CSurvey&) { return kill(getpid(), SIGKILL); }, survey),
      128 + SIGKILL);
}

// The tour on the real game, without pixels and with short stays: the states each start meets
// by the bot's choice, named as the frame log names them.
TEST(SurveyTour, MeetsTheWindowsAPlayerOpensByChoice) {
  struct Case {
    const char* name;
    int boardsDone;  // -1: a first start
    std::set<std::string> states;
  };
  const Case cases[] = {
      {"a first start",
       -1,
       {"mainmenu name", "mainmenu message", "mainmenu players", "mainmenu options",
        "mainmenu highscores", "mainmenu quit", "mainmenu mode", "credits bar", "comics.intro -",
        "level.play pause", "level.play options", "level.play highscores", "level.play leave",
        "level.results -"}},
      {"the first picture boards with two players and the time-outs used",
       0,
       {"mainmenu delete", "town remode", "pictureboard.intro -", "pictureboard.play dialogue-73",
        "pictureboard.play pause", "pictureboard.play options", "pictureboard.play leave",
        "pictureboard.won -", "pictureboard.play tutorial-59"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.boardsDone >= 0)
      harness::PrepareBoardSave(folder.native(), c.boardsDone, PLAY_MODE_TIMED, false, true);
    harness::PlaythroughOptions botOptions;
    botOptions.tourFrames = 3;
    harness::CPlaythrough bot(botOptions);
    harness::Options options;
    options.frames = 60000;
    options.appDir = ORVANDEL_BIN_DIR;
    options.userData = folder.native();
    options.realGpu = false;
    std::ostringstream out;
    options.out = &out;
    std::set<std::string> seen;
    options.onFrame = [&](int frame) {
      bot.OnFrame(frame);
      if (c.states.count(FrameStateName())) seen.insert(FrameStateName());
      if (seen == c.states || !bot.Fault().empty()) app::RequestQuit(0);
    };
    ASSERT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(bot.Fault().empty()) << bot.Fault();
    for (const std::string& state : c.states) EXPECT_TRUE(seen.count(state)) << state;
  }
}

}  // namespace
