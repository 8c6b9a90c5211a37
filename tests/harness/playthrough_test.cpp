// The playthrough bot on the real game, by mouse and keyboard alone: a first start through the
// name entry, the mode, the intro comic and the town to the first won level, back in the town,
// a purchase and the next level, with the screens in order and the saves on disk at each step.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "base/folders.h"
#include "platform/app.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/file_size_limit.h"
#include "tools/harness/harness.h"
#include "tools/harness/playthrough.h"
#include "tools/harness/survey_legs.h"

namespace {

// The player's save as it is on disk: 200 little-endian integers, or none.
std::vector<int32_t> SaveOnDisk(const std::string& path) {
  std::string bytes = ReadNative(path);
  if (bytes.size() != PROGRESS_SIZE * 4) return {};
  std::vector<int32_t> values(PROGRESS_SIZE);
  std::memcpy(values.data(), bytes.data(), bytes.size());
  return values;
}

struct Step {
  int frame, screen;
  std::vector<int32_t> save;  // the save on disk when the screen had just changed
  bool usersListed;           // users.dat is written
};

// A headless run of at most `frames` frames without pixels, in the test's own folder.
harness::Options BotRun(const TempFolder& folder, int frames, std::ostringstream& out) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.realGpu = false;
  options.out = &out;
  return options;
}

class Playthrough : public ::testing::TestWithParam<int> {};

TEST_P(Playthrough, FirstStartToTheSecondLevelWithAPurchaseBetween) {
  TempFolder folder;
  const std::string save = folder.native() + "Bot.sav";
  harness::PlaythroughOptions botOptions;
  botOptions.mode = GetParam();
  std::ostringstream log;
  botOptions.out = &log;
  harness::CPlaythrough bot(botOptions);
  std::ostringstream out;
  harness::Options options = BotRun(folder, 120000, out);
  std::vector<Step> steps;
  int screen = -1;
  bool bought = false;
  options.onFrame = [&](int frame) {
    bot.OnFrame(frame);
    if (g_nScreen != screen) {
      screen = g_nScreen;
      steps.push_back(
          {frame, screen, SaveOnDisk(save), !ReadNative(folder.native() + "users.dat").empty()});
      // Done once a level starts after a building was bought.
      if (screen == SCREEN_LEVEL && bought) app::RequestQuit(0);
    }
    for (int b = 0; b < BUILDING_COUNT; ++b) bought |= g_Progress[PROG_BUILDING_FIRST + b] != 0;
  };
  ASSERT_EQ(harness::Run(options), 0) << log.str();
  ASSERT_TRUE(bot.Fault().empty()) << bot.Fault();
  ASSERT_TRUE(bought) << log.str();

  // Splashes, logo, loading, the menu (name entry, mode), the intro comic, the town, a level.
  const std::vector<int> start = {SCREEN_PUBLISHERS, SCREEN_SEPPIA, SCREEN_LOADING, SCREEN_MAINMENU,
                                  SCREEN_COMICS,     SCREEN_TOWN,   SCREEN_LEVEL,   SCREEN_TOWN};
  ASSERT_GE(steps.size(), start.size() + 1) << log.str();
  for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(steps[i].screen, start[i]) << "step " << i;
  // After that the town and the levels take turns, and the run ends on a level.
  for (size_t i = start.size(); i < steps.size(); ++i)
    EXPECT_EQ(steps[i].screen, i % 2 ? SCREEN_TOWN : SCREEN_LEVEL) << "step " << i;
  EXPECT_EQ(steps.back().screen, SCREEN_LEVEL);

  // The name entry made the player and its save before the comic; the comic's end saved the
  // intro as seen, with the chosen mode, before the town.
  const Step& comic = steps[4];
  EXPECT_TRUE(comic.usersListed);
  ASSERT_FALSE(comic.save.empty());
  EXPECT_EQ(comic.save[PROG_LEVELS_WON], 0);
  const Step& town = steps[5];
  ASSERT_FALSE(town.save.empty());
  EXPECT_EQ(town.save[PROG_INTRO_SEEN], 1);
  EXPECT_EQ(town.save[PROG_PLAY_MODE], GetParam());
  // Each level won was saved before the town came back; the last town's purchase is on disk by
  // the time the next level starts.
  int won = 0;
  for (size_t i = 7; i < steps.size(); i += 2) {
    ASSERT_FALSE(steps[i].save.empty());
    EXPECT_EQ(steps[i].save[PROG_LEVELS_WON], ++won) << "the visit of step " << i;
  }
  const std::vector<int32_t>& last = steps.back().save;
  ASSERT_FALSE(last.empty());
  int boughtOnDisk = 0;
  for (int b = 0; b < BUILDING_COUNT; ++b) boughtOnDisk += last[PROG_BUILDING_FIRST + b];
  EXPECT_GE(boughtOnDisk, 1);
  EXPECT_EQ(bot.Records().size(), size_t(won)) << "every level played to its end was won";
  EXPECT_TRUE(ReadNative(folder.native() + "error.log").empty())
      << ReadNative(folder.native() + "error.log");
}

INSTANTIATE_TEST_SUITE_P(BothModes, Playthrough,
                         ::testing::Values(PLAY_MODE_TIMED, PLAY_MODE_UNTIMED),
                         [](const auto& info) {
                           return info.param == PLAY_MODE_TIMED ? "Timed" : "Untimed";
                         });

// A full disk from the first start: the notice that the saves fail is closed as a player closes
// it, and the game plays on through the name entry, the comic and the town to a level won.
TEST(PlaythroughOnAFullDisk, ClosesTheSaveNoticeAndPlaysOn) {
  TempFolder folder;
  harness::PlaythroughOptions botOptions;
  std::ostringstream log;
  botOptions.out = &log;
  harness::CPlaythrough bot(botOptions);
  std::ostringstream out;
  harness::Options options = BotRun(folder, 60000, out);
  bool noticeSeen = false;
  options.onFrame = [&](int frame) {
    bot.OnFrame(frame);
    noticeSeen |= g_InterfaceManager.GetWindow(WND_FILE_NOTICE) != nullptr;
    if (g_nScreen == SCREEN_TOWN && !bot.Records().empty()) app::RequestQuit(0);
  };
  FileSizeLimit fullDisk(2);
  ASSERT_EQ(harness::Run(options), 0) << log.str();
  ASSERT_TRUE(bot.Fault().empty()) << bot.Fault();
  EXPECT_TRUE(noticeSeen);
  ASSERT_EQ(bot.Records().size(), 1u) << log.str();
  EXPECT_TRUE(bot.Records()[0].won);
  EXPECT_TRUE(SaveOnDisk(folder.native() + "Bot.sav").empty());
}

// A player who has won every regular level and nineteen picture boards: the town's play starts
// the last board, whose win leads to the ending comic, the credits and the high scores.
void PrepareLastBoard(const TempFolder& folder) {
  harness::PrepareBoardSave(folder.native(), MAX_BOARDS_DONE - 1, PLAY_MODE_UNTIMED, true);
}

TEST(PlaythroughFromASave, TheLastPictureBoardToTheEndingAndTheHighScores) {
  TempFolder folder;
  PrepareLastBoard(folder);
  harness::PlaythroughOptions botOptions;
  std::ostringstream log;
  botOptions.out = &log;
  harness::CPlaythrough bot(botOptions);
  std::ostringstream out;
  harness::Options options = BotRun(folder, 40000, out);
  std::vector<int32_t> saveAtEnding;
  std::string scoresAtEnding;
  int screen = -1;
  options.onFrame = [&](int frame) {
    bot.OnFrame(frame);
    if (g_nScreen == screen) return;
    screen = g_nScreen;
    if (screen == SCREEN_COMICS) {
      saveAtEnding = SaveOnDisk(folder.native() + "Bot.sav");
      scoresAtEnding = ReadNative(folder.native() + "hs.dat");
    }
  };
  ASSERT_EQ(harness::Run(options), 0) << log.str() << bot.Fault();
  ASSERT_TRUE(bot.Finished()) << log.str();
  const std::vector<int> expected = {SCREEN_PUBLISHERS, SCREEN_SEPPIA,  SCREEN_LOADING,
                                     SCREEN_MAINMENU,   SCREEN_TOWN,    SCREEN_PICTUREBOARD,
                                     SCREEN_COMICS,     SCREEN_CREDITS, SCREEN_MAINMENU};
  EXPECT_EQ(bot.Screens(), expected);
  ASSERT_EQ(bot.Records().size(), 1u);
  EXPECT_TRUE(bot.Records()[0].board && bot.Records()[0].won);
  EXPECT_TRUE(bot.SawEnding());
  // The win put the player at the top of the table on disk and started a new game in the save,
  // before the ending comic began.
  EXPECT_NE(scoresAtEnding.find(std::string("B\0o\0t\0", 6)), std::string::npos);
  ASSERT_FALSE(saveAtEnding.empty());
  EXPECT_EQ(saveAtEnding[PROG_LEVELS_WON], 0);
  EXPECT_EQ(saveAtEnding[PROG_BOARDS_DONE], 0);
  EXPECT_EQ(saveAtEnding[PROG_TOTAL_SCORE], 0);
  EXPECT_EQ(g_HighScores[0].name, u"Bot");
  EXPECT_TRUE(ReadNative(folder.native() + "error.log").empty())
      << ReadNative(folder.native() + "error.log");
}

// A run stopped before the ending (a frame limit, a fault) counts its stretches without a purchase
// over the levels it won, never on to the hundredth, and says where it stopped; a run through all
// hundred levels gets the pacing report's own summary.
TEST(PlaythroughSummary, AStoppedRunCountsOnlyTheLevelsItWon) {
  struct Case {
    const char* name;
    std::vector<int> purchases;  // levels won at each purchase
    int levelsWon;
    const char* says;
  };
  const std::vector<int> allTwenty(BUILDING_COUNT, 10);
  const Case cases[] = {
      {"nothing bought in seventeen levels",
       {},
       17,
       "the run stopped early at level 18, with 17 of 100 levels won; buildings: 0 of 20 bought; "
       "longest stretch without a purchase 17 levels (to level 17) in the 17 levels won\n"},
      {"the wait for the first purchase is longest",
       {3, 4},
       5,
       "buildings: 2 of 20 bought, the first after level 3, the last after level 4; longest "
       "stretch without a purchase 3 levels (to level 3) in the 5 levels won\n"},
      {"the stretch since the last purchase ends where the run did",
       {2},
       17,
       "longest stretch without a purchase 15 levels (to level 17) in the 17 levels won\n"},
      {"with every building bought nothing is waited for", allTwenty, 40,
       "longest stretch without a purchase 10 levels (to level 10) in the 40 levels won\n"},
      {"stopped before the first level was won",
       {},
       0,
       "the run stopped early at level 1, with 0 of 100 levels won"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::PacingEvents events;
    for (size_t b = 0; b < c.purchases.size(); ++b)
      events.purchases.push_back({c.purchases[b], int(b)});
    events.boards.push_back({4, 0});
    const std::string text = harness::DescribeRunPacing(events, c.levelsWon);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find("to level 100"), std::string::npos) << text;
    EXPECT_NE(text.find("\npicture boards: 1 of 20 played; groups opened after levels 4, never"),
              std::string::npos)
        << text;
  }
  harness::PacingEvents finished;
  finished.purchases.push_back({30, 0});
  EXPECT_EQ(harness::DescribeRunPacing(finished, MAX_LEVELS_WON),
            harness::DescribePacing(finished));
}

}  // namespace
