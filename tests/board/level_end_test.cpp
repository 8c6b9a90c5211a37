// The end of a level: the completion's bonuses, the results table and the booking of a won level
// into the player's progress, and the time-out that goes back to the town with nothing booked.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "level_fixtures.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/support/game_folders.h"

namespace {

// A player with a save in a fresh user-data folder, the built string table, and a plain level in
// play whose raised cells are all still there (so completing it earns no digging bonus).
class LevelEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_TRUE(LoadStringTable());
    ASSERT_TRUE(CreateUser(u"Tester"));
    g_Progress[PROG_PLAY_MODE] = PLAY_MODE_UNTIMED;
    crt::SeedRandom(5);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    g_Level.m_nLayersLeft = g_Level.m_nLayersTotal;
  }
  void TearDown() override {
    g_Level.FreeLevel();
    g_nLeftButton = BTN_UP;
  }

  // Frames until the completed level's results are counted up (or the frames run out).
  bool CompleteToResults() {
    g_Level.EnterComplete();
    return m_Driver.AdvanceUntil(
        [] { return g_Level.m_nState == Results && g_Level.m_nSubState == ResultsDone; }, 60 * 20);
  }
  void Click() {
    g_nLeftButton = BTN_PRESSED;
    m_Driver.Frame();
    g_nLeftButton = BTN_UP;
  }
  std::vector<uint8_t> SaveFile() const { return m_Folder.Read("user/Tester.sav"); }
  static int32_t SavedEntry(const std::vector<uint8_t>& save, int i) {
    uint32_t v = 0;  // built unsigned: a negative entry would overflow a signed sum
    for (int k = 3; k >= 0; --k) v = v * 256 + save[static_cast<size_t>(4 * i + k)];
    return static_cast<int32_t>(v);
  }
  static std::u16string Text(int id) { return BoardStringText(id); }

  TempGameFolder m_Folder;
  CBoardDriver m_Driver;
};

CLevelObject* TextLineOf(int stringId) {
  for (CLevelObject* o : g_Level.m_Objects)
    if ((o->m_nType == SpinText || o->m_nType == DropText) && o->m_nSlot == stringId) return o;
  return nullptr;
}

// The dug share is shown with one decimal and picks the bonus; a level without raised cells is
// fully dug instead of dividing 0 by 0.
TEST_F(LevelEnd, CompletionShowsTheDugShareAndPaysItsDiggingBonus) {
  struct Case {
    int total, left;
    const char16_t* shown;
    float bonus;
    int text;
  };
  const Case cases[] = {
      {20, 3, u" 85.0%", 150, 60},  {1000, 201, u" 79.9%", 0, 59}, {10, 1, u" 90.0%", 300, 61},
      {10, 0, u" 100.0%", 500, 62}, {10, -2, u" 100.0%", 500, 62}, {0, 0, u" 100.0%", 500, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " layers, " + std::to_string(c.left) + " left");
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    CLevel& l = g_Level;
    l.m_nLayersTotal = c.total, l.m_nLayersLeft = c.left;
    const float before = l.m_fScore;
    l.EnterComplete();
    EXPECT_EQ(l.m_nState, Complete);
    EXPECT_EQ(l.m_nSubState, CompleteBonus);
    EXPECT_EQ(Text(86), Text(64) + c.shown);
    EXPECT_FLOAT_EQ(l.m_fScore - before, c.bonus);
    EXPECT_NE(TextLineOf(86), nullptr);
    EXPECT_NE(TextLineOf(c.text), nullptr);
  }
}

// Timed play tallies the time left (a quarter of two points a second, when that is over 10);
// untimed play skips the tally; the final level with every special level won first pays out ten
// points for each resource held. The pause before the fade is 2.5 seconds in every case.
TEST_F(LevelEnd, CompletionBonusesForTimeLeftAndTheFinalLevel) {
  struct Case {
    const char* name;
    int mode;
    float timeLeft;
    int levelsWon, boardsDone;
    float bonus;
    int tallyFrames;
  };
  const Case cases[] = {
      {"timed, 100 s left", PLAY_MODE_TIMED, 100, 5, 0, 50, 20},
      {"timed, 5 s left", PLAY_MODE_TIMED, 5, 5, 0, 0, 1},
      {"untimed", PLAY_MODE_UNTIMED, 100, 5, 0, 0, 0},
      {"no mode chosen: the clock never ran", PLAY_MODE_NOT_CHOSEN, 100, 5, 0, 0, 0},
      {"final level, untimed", PLAY_MODE_UNTIMED, 100, 99, 20, 10 * (3 + 4 + 5), 0},
      {"final level, a board missing", PLAY_MODE_UNTIMED, 100, 99, 19, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    CLevel& l = g_Level;
    l.m_nLayersLeft = l.m_nLayersTotal;
    g_Progress[PROG_PLAY_MODE] = c.mode;
    g_Progress[PROG_LEVELS_WON] = c.levelsWon;
    g_Progress[PROG_BOARDS_DONE] = c.boardsDone;
    g_Progress[PROG_RESOURCE_A] = 3, g_Progress[PROG_RESOURCE_B] = 4,
    g_Progress[PROG_RESOURCE_C] = 5;
    l.m_fTimeUsed = l.m_fTimeLimit - c.timeLeft;
    l.EnterComplete();
    const float before = l.m_fScore;
    m_Driver.Frame();
    int tally = 0, pause = 0;
    ASSERT_TRUE(m_Driver.AdvanceUntil(
        [&] { return l.m_nSubState != CompleteTally || (++tally, false); }, 600));
    EXPECT_EQ(tally, c.tallyFrames);
    EXPECT_EQ(l.m_nSubState, CompletePause);
    EXPECT_FLOAT_EQ(l.m_fScore - before, c.bonus);
    ASSERT_TRUE(m_Driver.AdvanceUntil(
        [&] { return l.m_nSubState != CompletePause || (++pause, false); }, 600));
    EXPECT_NEAR(pause, 150, 1);
    EXPECT_EQ(l.m_nSubState, CompleteFadeWave);
  }
}

// The final level's pay-out rises from each counter of the HUD, ten points a resource: the
// counters do not jump when the level ends.
TEST_F(LevelEnd, FinalPayOutRisesFromEachResourceCounter) {
  CLevel& l = g_Level;
  g_Progress[PROG_LEVELS_WON] = 99, g_Progress[PROG_BOARDS_DONE] = 20;
  g_Progress[PROG_RESOURCE_A] = 3, g_Progress[PROG_RESOURCE_B] = 4, g_Progress[PROG_RESOURCE_C] = 5;
  l.EnterComplete();
  g_ParticleManager.m_Texts.clear();
  m_Driver.Frame();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("resource " + std::to_string(i));
    const std::vector<uint16_t> glyphs =
        g_pStrings->TextToGlyphs(crt::Format(u"+%d", 10 * (3 + i)).c_str());
    const auto thrown = std::find_if(g_ParticleManager.m_Texts.begin(),
                                     g_ParticleManager.m_Texts.end(), [&](const CTextParticle& t) {
                                       return std::equal(glyphs.begin(), glyphs.end(), t.m_Glyphs,
                                                         t.m_Glyphs + t.m_nGlyphCount);
                                     });
    ASSERT_NE(thrown, g_ParticleManager.m_Texts.end());
    EXPECT_EQ(thrown->m_fX, kHudCounterX[i]);
    EXPECT_NEAR(thrown->m_fY, kHudPayOutY, 1);
  }
}

// The rows come in at three a second, all five after 5/3 s; the new total then counts up to the
// game's total plus the level's score.
TEST_F(LevelEnd, ResultsTableShowsTheLevelsCountersAndCountsTheTotalUp) {
  CLevel& l = g_Level;
  g_Progress[PROG_TOTAL_SCORE] = 1000;
  l.AddScore(234.75f);
  l.m_nItemsRemoved = 17, l.m_nToolsUsed = 2, l.m_nBestCombo = 4;
  l.EnterComplete();
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [&] { return l.m_nState == Results && l.m_nSubState == ResultsReveal; }, 60 * 10));
  EXPECT_EQ(l.m_ppCells, nullptr);
  EXPECT_NE(TextLineOf(63), nullptr);
  EXPECT_EQ(Text(86), u"17");
  EXPECT_EQ(Text(87), u"2");
  EXPECT_EQ(Text(88), u"4");
  ASSERT_EQ(l.m_nResultRows, 5);
  const int labels[5] = {66, 67, 69, 58, 65}, values[5] = {86, 87, 88, 42, 89};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(l.m_ResultRows[i].label, labels[i]);
    EXPECT_EQ(l.m_ResultRows[i].value, values[i]);
  }
  EXPECT_EQ(l.m_ResultColours[4], 0xFFFFBF75u);

  int frames = 0;
  ASSERT_TRUE(
      m_Driver.AdvanceUntil([&] { return l.m_nRevealDone == 1 || (++frames, false); }, 600));
  EXPECT_NEAR(frames, 100, 1);
  EXPECT_EQ(l.m_fReveal, 0);
  ASSERT_TRUE(m_Driver.AdvanceUntil([&] { return l.m_nSubState == ResultsDone; }, 600));
  EXPECT_EQ(Text(89), u"1234");
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 1000);  // nothing booked before the click
}

// A click in the reveal shows every row and starts the count at 90 %; the count then ends within
// 0.17 s, and the counted total stands alone for 0.6 s: a click then books nothing and no prompt
// shows, so a quick clicker reads it. Only a click once the prompt shows books the level.
TEST_F(LevelEnd, AClickSkipsTheRevealTheTotalLandsAndOnlyAClickAfterItBooks) {
  CLevel& l = g_Level;
  g_Progress[PROG_TOTAL_SCORE] = 1000;
  l.AddScore(234.75f);
  l.EnterComplete();
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [&] { return l.m_nState == Results && l.m_nSubState == ResultsReveal; }, 60 * 10));
  const int won = g_Progress[PROG_LEVELS_WON];
  Click();
  EXPECT_EQ(l.m_nSubState, ResultsCount);
  EXPECT_EQ(l.m_nRevealDone, 1);
  EXPECT_GE(l.m_fStateTimer, 0.9f);
  int frames = 0;
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [&] { return l.m_nSubState == ResultsLanding || (++frames, false); }, 600));
  EXPECT_NEAR(frames, 10, 1);
  EXPECT_EQ(Text(89), u"1234");
  Click();
  EXPECT_EQ(l.m_nSubState, ResultsLanding);
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], won);
  frames = 1;
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [&] { return l.m_nSubState == ResultsDone || (++frames, false); }, 600));
  EXPECT_NEAR(frames, 36, 1);
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], won);
  Click();
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], won + 1);
}

// A won level is booked and saved, and the game goes on in the town; the hundredth goes to the
// ending comic with the total in the high scores and a new game that keeps the tutorials seen; a
// time-out books and saves nothing and starts the card flip to the town at its second phase.
TEST_F(LevelEnd, LevelEndBooksProgressSavesAndLeavesForTheRightScreen) {
  struct Case {
    const char* name;
    bool timeOut;
    int levelsWon, levelsToBoard;
    int screen, arg, phase;
    int wonAfter, totalAfter, resourceAAfter, toBoardAfter, timeOutsAfter;
    bool saved;
  };
  const Case cases[] = {
      {"won", false, 5, 2, SCREEN_TOWN, 0, 0, 6, 1000 + 321, 7 + 10, 1, 3, true},
      {"won, no board unlocked", false, 5, -1, SCREEN_TOWN, 0, 0, 6, 1000 + 321, 7 + 10, -1, 3,
       true},
      {"hundredth", false, 99, 4, SCREEN_COMICS, 1, 0, 0, 0, 0, -1, 0, true},
      {"time-out", true, 5, 2, SCREEN_TOWN, 1, 1, 5, 1000, 7, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    CLevel& l = g_Level;
    l.m_nLayersLeft = l.m_nLayersTotal;
    ResetProgress(true);
    g_Progress[PROG_PLAY_MODE] = PLAY_MODE_UNTIMED;
    g_Progress[PROG_LEVELS_WON] = c.levelsWon;
    g_Progress[PROG_LEVELS_TO_BOARD] = c.levelsToBoard;
    g_Progress[PROG_TOTAL_SCORE] = 1000;
    g_Progress[PROG_RESOURCE_A] = 7;
    g_Progress[PROG_TIMEOUTS_LEFT] = 3;
    g_Progress[PROG_TUTORIAL_FIRST] = 1;
    SaveProgress();
    const std::vector<uint8_t> before = SaveFile();
    l.AddScore(321.5f);
    l.AddResources(10.9f, 0, 0);
    g_Transition = ScreenTransition{};
    if (c.timeOut) {
      l.EnterTimeOut();
      ASSERT_TRUE(m_Driver.AdvanceUntil([] { return g_Transition.bRunning; }, 60 * 10));
    } else {
      ASSERT_TRUE(CompleteToResults());
      ASSERT_FALSE(g_Transition.bRunning);
      Click();
    }
    EXPECT_EQ(l.m_ppCells, nullptr);
    ASSERT_TRUE(g_Transition.bRunning);
    EXPECT_EQ(g_Transition.nTargetScreen, c.screen);
    EXPECT_EQ(g_Transition.nArgA, c.arg);
    EXPECT_EQ(g_Transition.nPhase, c.phase);
    EXPECT_EQ(g_Progress[PROG_LEVELS_WON], c.wonAfter);
    EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], c.totalAfter);
    EXPECT_EQ(g_Progress[PROG_RESOURCE_A], c.resourceAAfter);
    EXPECT_EQ(g_Progress[PROG_LEVELS_TO_BOARD], c.toBoardAfter);
    EXPECT_EQ(g_Progress[PROG_TUTORIAL_FIRST], 1);
    if (c.timeOut) {
      EXPECT_EQ(g_Progress[PROG_TIMEOUTS_LEFT], c.timeOutsAfter);
    }
    const std::vector<uint8_t> after = SaveFile();
    if (!c.saved) {
      EXPECT_EQ(after, before);
      continue;
    }
    ASSERT_EQ(after.size(), 4u * PROGRESS_SIZE);
    EXPECT_EQ(SavedEntry(after, PROG_LEVELS_WON), c.wonAfter);
    EXPECT_EQ(SavedEntry(after, PROG_TOTAL_SCORE), c.totalAfter);
    EXPECT_EQ(SavedEntry(after, PROG_RESOURCE_A), c.resourceAAfter);
  }
  // The hundredth level's total went into the high scores under the player's name.
  EXPECT_EQ(g_HighScores[0].name, u"Tester");
  EXPECT_EQ(g_HighScores[0].score, 1000u + 321u);
}

// The results show without a board, which the level screen must not take for a failed load. A
// level that does fail to load after a won one leaves nothing of it: a click where the results
// were books nothing again, and the screen goes back to the town.
TEST_F(LevelEnd, AFailedLoadAfterAWonLevelBooksNothingOnAClick) {
  ASSERT_TRUE(CompleteToResults());
  g_nScreen = SCREEN_LEVEL;
  g_Transition = ScreenTransition{};
  UpdateScreen(CBoardDriver::kFrameTime, 0);
  EXPECT_FALSE(g_Transition.bRunning);
  std::vector<uint8_t> broken = PlainLevel(6, 5);
  broken.resize(20);
  EXPECT_EQ(m_Driver.LoadBytes(broken), 1);
  const int won = g_Progress[PROG_LEVELS_WON], total = g_Progress[PROG_TOTAL_SCORE];
  g_Transition = ScreenTransition{};
  Click();
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], won);
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], total);
  EXPECT_FALSE(g_Transition.bRunning);
  UpdateScreen(CBoardDriver::kFrameTime, 0);
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_TOWN);
}

// A save may hold anything, so the total, the resources and the time-outs counter can stand at
// either end of int: a cascade, a resource, the completion's payout of the held resources (ten
// points each) and a time-out then stay at the end of the range, on the HUD as in the save.
TEST_F(LevelEnd, SavedValuesAtTheEndsOfIntStayThereInsteadOfWrapping) {
  struct Case {
    const char* name;
    int32_t held, timeOuts;  // the saved total and resources; the saved time-outs counter
    const char16_t *total, *resource,
        *levelScore;  // the HUD after a cascade, a resource, the payout
    int32_t bookedResource, timeOutsAfter;
  };
  const Case cases[] = {
      {"top", INT_MAX, INT_MIN, u"2147483647", u"2147483647", u"2147483647", INT_MAX, INT_MIN},
      {"bottom", INT_MIN, INT_MAX, nullptr, u"-2147483638", u"-2147483648", INT_MIN + 10,
       INT_MAX - 1},
  };
  const std::vector<std::string> stuck = {"cffggc", "gcdgef", "efdfee", "egefdc", "fgcedd"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    CLevel& l = g_Level;
    l.m_nLayersLeft = l.m_nLayersTotal;
    ResetProgress(true);
    g_Progress[PROG_PLAY_MODE] = PLAY_MODE_UNTIMED;
    g_Progress[PROG_TOTAL_SCORE] = c.held;
    for (int i = 0; i < 3; ++i) g_Progress[PROG_RESOURCE_A + i] = c.held;
    // A run lands on the bottom row and scores as a cascade.
    PaintTypes(stuck);
    for (int x = 1; x <= 3; ++x) {
      l.m_ppCells[x][5].m_pItem->m_nType = 0;
      l.m_ppCells[x][5].m_pItem->m_nFlags |= IF_LANDED;
    }
    l.m_bSettled = 0;
    l.SettleBoard(false);
    ASSERT_GT(l.m_fScore, 0);
    if (c.total) {
      EXPECT_EQ(Text(43), c.total);
      ASSERT_TRUE(m_Driver.AdvanceUntil([&] { return Text(50) == c.total; }, 120));
    }
    l.AddResources(10.9f, 10.9f, 10.9f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(45 + 2 * i), c.resource) << i;
    ASSERT_TRUE(CompleteToResults());
    // The level's own score is small here: only the top saturates.
    const int32_t booked =
        int32_t(std::min<int64_t>(int64_t(c.held) + int64_t(l.m_fScore), INT_MAX));
    EXPECT_EQ(Text(89), crt::FromUtf8(std::to_string(booked)));
    Click();
    EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], booked);
    const std::vector<uint8_t> save = SaveFile();
    ASSERT_EQ(save.size(), 4u * PROGRESS_SIZE);
    EXPECT_EQ(SavedEntry(save, PROG_TOTAL_SCORE), booked);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(SavedEntry(save, PROG_RESOURCE_A + i), c.bookedResource) << i;

    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    g_Progress[PROG_TIMEOUTS_LEFT] = c.timeOuts;
    g_Transition = ScreenTransition{};
    g_Level.EnterTimeOut();
    ASSERT_TRUE(m_Driver.AdvanceUntil([] { return g_Transition.bRunning; }, 60 * 10));
    EXPECT_EQ(g_Progress[PROG_TIMEOUTS_LEFT], c.timeOutsAfter);

    // The final level pays ten points for every resource held.
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    g_Level.m_nLayersLeft = g_Level.m_nLayersTotal;
    g_Progress[PROG_TOTAL_SCORE] = c.held;
    for (int i = 0; i < 3; ++i) g_Progress[PROG_RESOURCE_A + i] = c.held;
    g_Progress[PROG_LEVELS_WON] = MAX_LEVELS_WON - 1;
    g_Progress[PROG_BOARDS_DONE] = MAX_BOARDS_DONE;
    ASSERT_TRUE(CompleteToResults());
    EXPECT_EQ(Text(42), c.levelScore);
    EXPECT_EQ(Text(89), crt::FromUtf8(std::to_string(c.held)));
  }
}

}  // namespace

// Each further row fires its flash and firework as the reveal passes it: four times for five
// rows, one line lower each time, and never for the first row or past the last.
TEST(ResultsReveal, EffectsFireAsTheRevealPassesEachFurtherRow) {
  CLevel& l = g_Level;
  g_Fonts[0].m_nLineHeight = 30;
  g_ParticleManager.Clear();
  l.m_nResultRows = 5, l.m_fReveal = 0, l.m_nRevealDone = 0;
  for (int frame = 0; frame < 120 && !l.m_nRevealDone; ++frame) l.UpdateStats(400, 150, 1.0f / 60);
  EXPECT_EQ(l.m_nRevealDone, 1);
  std::set<float> rows;
  for (const CParticle& p : g_ParticleManager.m_Particles)
    if (p.m_nLayer == 64 && p.m_fX == 600) rows.insert(p.m_fY);
  EXPECT_EQ(rows, (std::set<float>{190, 220, 250, 280}));
}
