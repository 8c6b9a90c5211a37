// The town's economy on a ledger: a purchase, the top-up before the last regular level and a won
// picture board, as the game, the pacing report and the bots all book them.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "scenes/town_rules.h"

namespace {

Ledger WithBuildings(std::vector<int> bought, ResourceCounts held = {}) {
  Ledger l;
  for (int b : bought) l.buildings[size_t(b)] = 1;
  l.held = held;
  return l;
}

// A price in several resources is paid in each, to the last unit; an opener of a board group
// starts the count to its first board only when none runs yet.
TEST(BookPurchase, PaysEveryResourceAndOpensTheBoardsOnce) {
  struct Case {
    const char* name;
    int building;
    ResourceCounts held;
    int32_t owed;
    ResourceCounts left;
    int32_t owedAfter;
  };
  const Case cases[] = {
      {"three resources, exactly", 7, {450, 350, 200}, -1, {0, 0, 0}, -1},
      {"two resources and change", 3, {250, 101, 9}, -1, {50, 1, 9}, -1},
      {"an opener starts the count", 5, {400, 250, 0}, -1, {0, 0, 0}, 0},
      {"an opener keeps a running count", 11, {800, 500, 500}, 3, {50, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    Ledger l = WithBuildings({}, c.held);
    l.levelsToBoard = c.owed;
    l.buildings[0] = 5;  // a bought building as a save may hold it
    ASSERT_TRUE(MayBuild(l, c.building) && Affords(l.held, c.building)) << c.name;
    l = BookPurchase(l, c.building);
    EXPECT_EQ(l.held, c.left) << c.name;
    EXPECT_EQ(l.levelsToBoard, c.owedAfter) << c.name;
    EXPECT_TRUE(l.Bought(c.building)) << c.name;
    EXPECT_EQ(l.buildings[0], 5) << c.name;
  }
}

TEST(BookPurchase, OneShortResourceOrAMissingFifteenStopsIt) {
  EXPECT_FALSE(Affords({450, 349, 200}, 7)) << "one short of the second resource";
  EXPECT_FALSE(Affords({449, 350, 200}, 7)) << "one short of the first";
  EXPECT_FALSE(MayBuild(WithBuildings({}), 18)) << "18 waits for 15";
  EXPECT_TRUE(MayBuild(WithBuildings({15}), 18));
  EXPECT_FALSE(MayBuild(WithBuildings({4}), 4)) << "bought already";
  EXPECT_FALSE(MayBuild(WithBuildings({}), BUILDING_COUNT));
}

// Only a short resource draws, in the order A, B, C, and rises to what the buildings left cost
// together plus 10 to 29; a gap wider than int still lands there, and one that covers its sum
// gets nothing.
TEST(BookTopUp, RaisesOnlyTheShortResourcesToTheRestsPriceAndSpare) {
  // Buildings 0 to 17 bought: 18 and 19 cost 3650, 2600 and 2300 together.
  std::vector<int> bought;
  for (int b = 0; b < 18; ++b) bought.push_back(b);
  struct Case {
    const char* name;
    ResourceCounts held, after;
    std::vector<int> draws;  // what draw() returns, in the order asked
  };
  const Case cases[] = {
      {"all short", {0, 100, 2299}, {3660, 2629, 2315}, {0, 19, 25}},
      {"the middle covered", {3649, 2600, INT_MIN}, {3661, 2600, 2329}, {1, 39}},
      {"none short", {3650, INT_MAX, 2300}, {3650, INT_MAX, 2300}, {}},
  };
  for (const Case& c : cases) {
    size_t asked = 0;
    std::vector<int> heard;
    const Ledger l = BookTopUp(
        WithBuildings(bought, c.held), [&] { return c.draws.at(asked++); },
        [&](int r, int32_t before, int32_t after) {
          heard.push_back(r);
          EXPECT_EQ(before, c.held[size_t(r)]) << c.name;
          EXPECT_EQ(after, c.after[size_t(r)]) << c.name;
        });
    EXPECT_EQ(l.held, c.after) << c.name;
    EXPECT_EQ(asked, c.draws.size()) << c.name;
    EXPECT_EQ(heard.size(), c.draws.size()) << c.name;
  }
}

// A won board owes four levels before the next one only when that board's group is open; after
// the hundredth level the next board comes at once.
TEST(BookWonBoard, OwesFourLevelsOnlyWhenTheNextGroupIsOpen) {
  struct Case {
    const char* name;
    std::vector<int> bought;
    int32_t won, done, owedAfter;
  };
  const Case cases[] = {
      {"within an open group", {1}, 10, 0, 4},
      {"the group's last board, the next group shut", {1}, 20, 3, -1},
      {"the group's last board, the next group open", {1, 5}, 20, 3, 4},
      {"after the hundredth level", {1}, 100, 3, 0},
  };
  for (const Case& c : cases) {
    Ledger l = WithBuildings(c.bought);
    l.levelsWon = c.won, l.boardsDone = c.done, l.levelsToBoard = 0;
    l = BookWonBoard(l);
    EXPECT_EQ(l.boardsDone, c.done + 1) << c.name;
    EXPECT_EQ(l.levelsToBoard, c.owedAfter) << c.name;
  }
}

}  // namespace
