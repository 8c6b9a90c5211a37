// The pacing figures drawn from a run's purchases and boards, and the bot's choice in the town.
#include <gtest/gtest.h>

#include "interface/records.h"
#include "scenes/town.h"
#include "tools/harness/pacing.h"

namespace {

// The position in the list is the building number, so {9, 10, 12} buys building 0 after 9 won
// levels, 1 after 10 and 2 after 12.
harness::PacingEvents Bought(std::vector<int> levelsWon) {
  harness::PacingEvents e;
  for (size_t b = 0; b < levelsWon.size(); ++b) e.purchases.push_back({levelsWon[b], int(b)});
  return e;
}

TEST(PacingFigures, LongestStretchWithoutAPurchase) {
  struct Case {
    const char* name;
    std::vector<int> purchases;
    // Gaps count won levels from the previous purchase, or from the start. For {9, 10, 12} the
    // waits are 9, 1 and 2, then 100 - 12 = 88 to the end. Once all twenty are bought the count
    // stops, so 46 to 99 gives 53.
    int first, gap, gapEnd;
  };
  const Case cases[] = {
      {"nothing bought: the whole game", {}, -1, 100, 100},
      {"the wait for the first counts", {9, 10, 12}, 9, 88, 100},
      {"all twenty: the last purchase ends the count",
       {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 30, 32, 34, 36, 38, 40, 42, 44, 46, 99},
       2,
       53,
       99},
      {"several on one visit",
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       3,
       3,
       3},
  };
  for (const Case& c : cases) {
    const harness::PacingFigures f = harness::MeasurePacing(Bought(c.purchases));
    EXPECT_EQ(f.firstPurchase, c.first) << c.name;
    EXPECT_EQ(f.longestGap, c.gap) << c.name;
    EXPECT_EQ(f.longestGapEnd, c.gapEnd) << c.name;
  }
}

TEST(PacingFigures, AGroupOpensWithItsFirstBoard) {
  harness::PacingEvents e;
  // Boards come after levels 5, 9, 13 and so on to 37. With four to a group, boards 0, 4 and 8
  // open groups at 5, 21 and 37; the last two stay at -1, printed as never.
  for (int i = 0; i < 9; ++i) e.boards.push_back({5 + 4 * i, i});
  const harness::PacingFigures f = harness::MeasurePacing(e);
  EXPECT_EQ(f.boards, 9);
  EXPECT_EQ(f.groupOpened, (std::array<int, 5>{5, 21, 37, -1, -1}));
  EXPECT_NE(harness::DescribePacing(e).find("groups opened after levels 5, 21, 37, never, never"),
            std::string::npos);
}

// From the second page on the buildings that open board groups are bought first; building 18
// waits for 15.
TEST(PacingTown, NextPurchase) {
  struct Case {
    const char* name;
    std::vector<int> bought;
    int a, b, c, page, expected;
  };
  // The sums sit on the edges of the prices: 149 is one short of building 2, and 1150, 1100, 1000
  // pays exactly for 18 but would also cover 16, so there only the preference for openers decides.
  const Case cases[] = {
      {"the first page in order", {}, 1000, 0, 0, 0, 0},
      {"the cheapest left on the first page", {0}, 120, 0, 0, 0, 1},
      {"nothing affordable", {0, 1}, 149, 0, 0, 0, -1},
      {"an affordable building waits for the page's opener", {0, 1, 2, 3, 4}, 400, 250, 0, 1, 5},
      {"the opener out of reach holds the others back", {0, 1, 2, 3, 4}, 399, 250, 0, 1, -1},
      {"with the opener bought the others follow", {0, 1, 2, 3, 4, 5}, 450, 250, 50, 1, 6},
      {"15 first", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 5000, 5000, 5000, 3, 15},
      {"then 18 before 16",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       1150,
       1100,
       1000,
       3,
       18},
      {"16 once both openers are bought",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18},
       5000,
       5000,
       5000,
       3,
       16},
  };
  for (const Case& c : cases) {
    // NextPurchase is given only the page and takes purchases and resources from the shared
    // progress array, so whatever the previous case left must be cleared first.
    for (int i = 0; i < PROGRESS_SIZE; ++i) g_Progress[i] = 0;
    for (int b : c.bought) g_Progress[PROG_BUILDING_FIRST + b] = 1;
    g_Progress[PROG_RESOURCE_A] = c.a, g_Progress[PROG_RESOURCE_B] = c.b,
    g_Progress[PROG_RESOURCE_C] = c.c;
    EXPECT_EQ(harness::NextPurchase(c.page), c.expected) << c.name;
  }
}

}  // namespace
