// What a level earns: a run's resources by its item kind, and the booking of a won level into the
// ledger that the game, the pacing report and the bots share.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "board/rules.h"

namespace {

// Each kind range's first and last kind, and the kinds just outside it, bring what they should:
// a range off by one would pay a blocker or starve an item.
TEST(RunResources, EachKindRangePaysItsOwnResourceUpToItsEdges) {
  struct Case {
    int n, kind;
    ResourceCounts expected;
  };
  const Case cases[] = {
      {3, 0, {0, 0, 0}},  {3, 1, {3, 0, 0}},   {5, 4, {20, 0, 0}}, {3, 5, {0, 0, 0}},
      {3, 6, {0, 0, 3}},  {4, 8, {0, 0, 12}},  {3, 9, {0, 0, 0}},  {3, 10, {0, 0, 0}},
      {3, 11, {0, 3, 0}}, {6, 13, {0, 18, 0}}, {3, 14, {0, 0, 0}}, {0, 4, {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunResources(c.n, c.kind), c.expected) << c.n << " of kind " << c.kind;
}

// The booking adds whole parts only, stays at the ends of int for a save edited there, and counts
// the levels owed before the next picture board down to 0, never below; the hundredth level owes
// no board at all.
TEST(BookWonLevel, AddsWholePartsHeldToIntAndCountsTheBoardDown) {
  struct Case {
    const char* name;
    Ledger before;
    double score;
    float earned[3];
    Ledger after;
  };
  auto ledger = [](int32_t won, int32_t score, ResourceCounts held, int32_t owed) {
    Ledger l;
    l.levelsWon = won, l.totalScore = score, l.held = held, l.levelsToBoard = owed;
    return l;
  };
  const Case cases[] = {
      {"whole parts",
       ledger(4, 100, {10, 20, 30}, 3),
       250.9,
       {5.9f, 0.5f, 12},
       ledger(5, 350, {15, 20, 42}, 2)},
      {"the top of int",
       ledger(4, INT_MAX - 10, {INT_MAX - 1, 0, 0}, -1),
       1e12,
       {7, 0, 0},
       ledger(5, INT_MAX, {INT_MAX, 0, 0}, -1)},
      {"a save at the bottom",
       ledger(INT_MAX, INT_MIN, {INT_MIN, -5, 0}, 0),
       -1e12,
       {-3, 2, 0},
       ledger(INT_MAX, INT_MIN, {INT_MIN, -3, 0}, 0)},
      {"nothing earned is not a number",
       ledger(0, 0, {1, 2, 3}, 1),
       NAN,
       {NAN, 0, 0},
       ledger(1, 0, {1, 2, 3}, 0)},
      {"the hundredth level owes no board",
       ledger(99, 0, {}, 4),
       0,
       {0, 0, 0},
       ledger(100, 0, {}, 0)},
  };
  for (const Case& c : cases) {
    const Ledger l = BookWonLevel(c.before, c.score, c.earned);
    EXPECT_EQ(l.levelsWon, c.after.levelsWon) << c.name;
    EXPECT_EQ(l.totalScore, c.after.totalScore) << c.name;
    EXPECT_EQ(l.held, c.after.held) << c.name;
    EXPECT_EQ(l.levelsToBoard, c.after.levelsToBoard) << c.name;
  }
}

// The ledger goes back into exactly the entries it came from: the rest of a save, and a
// building entry of another value than 1, stay as they were.
TEST(Ledger, WritesBackOnlyItsOwnEntriesAsTheyWere) {
  int32_t progress[PROGRESS_SIZE], copy[PROGRESS_SIZE];
  for (int i = 0; i < PROGRESS_SIZE; ++i) progress[i] = 7 * i - 300, copy[i] = INT_MIN;
  const Ledger l = ReadLedger(progress);
  EXPECT_TRUE(l.Bought(0) && l.Bought(19) && !l.Bought(20) && !l.Bought(-1));
  WriteLedger(l, copy);
  for (int i = 0; i < PROGRESS_SIZE; ++i) {
    const bool own = i == PROG_TOTAL_SCORE || i == PROG_LEVELS_WON || i == PROG_BOARDS_DONE ||
                     i == PROG_LEVELS_TO_BOARD || (i >= PROG_RESOURCE_A && i <= PROG_RESOURCE_C) ||
                     (i >= PROG_BUILDING_FIRST && i <= PROG_BUILDING_LAST);
    EXPECT_EQ(copy[i], own ? progress[i] : INT_MIN) << "entry " << i;
  }
}

}  // namespace
