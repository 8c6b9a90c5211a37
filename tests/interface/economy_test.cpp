// The economy on a ledger: what a run and a won level earn, a purchase, the top-up before the last
// regular level, a won picture board and what comes next, as the game, the pacing report and the
// bots all book them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "interface/economy.h"
#include "interface/records.h"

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

// The town's price list, A, B and C for buildings 0 to 19, written out here on its own: a price
// mistyped in the game's table shows here, not only after a whole playthrough. Each building is
// bought for exactly its price (what is held beyond it stays), and one unit short of any resource
// it asks for is refused.
TEST(BuildingPrice, EachBuildingCostsItsListedPriceAndAPurchaseSpendsExactlyThat) {
  const ResourceCounts kListed[BUILDING_COUNT] = {
      {50, 0, 0},       {100, 0, 0},      {150, 0, 0},      {200, 100, 0},      {300, 150, 0},
      {400, 250, 0},    {450, 250, 50},   {450, 350, 200},  {500, 400, 250},    {650, 450, 300},
      {700, 475, 350},  {750, 500, 500},  {775, 525, 550},  {800, 550, 575},    {850, 700, 600},
      {1000, 725, 500}, {1050, 750, 500}, {1100, 800, 550}, {1150, 1100, 1000}, {2500, 1500, 1300},
  };
  ResourceCounts total = {};
  for (int b = 0; b < BUILDING_COUNT; ++b) {
    SCOPED_TRACE("building " + std::to_string(b));
    const ResourceCounts price = kListed[b];
    EXPECT_EQ(BuildingPrice(b), price);
    for (size_t r = 0; r < 3; ++r) total[r] += BuildingPrice(b)[r];
    const ResourceCounts spare = {7, 8, 9};
    ResourceCounts held = price;
    for (size_t r = 0; r < 3; ++r) held[r] += spare[r];
    const Ledger l =
        BookPurchase(WithBuildings(b == 18 ? std::vector{15} : std::vector<int>{}, held), b);
    EXPECT_EQ(l.held, spare);
    EXPECT_TRUE(l.Bought(b));
    for (size_t r = 0; r < 3; ++r) {
      if (price[r] == 0) continue;
      ResourceCounts shortOne = price;
      shortOne[r] -= 1;
      EXPECT_FALSE(Affords(shortOne, b)) << "resource " << r << " one short";
    }
    EXPECT_TRUE(Affords(price, b));
  }
  EXPECT_EQ(total, (ResourceCounts{13925, 9575, 7225}));
}

// What each building does besides being bought: the tool it enables, the item kind it upgrades,
// the visitors it brings and whether it opens a picture-board group, one row a building. No
// number outside the four tools names one, whichever building stands.
TEST(BuildingRoles, EachBuildingEnablesUpgradesBringsAndOpensWhatItsRowSays) {
  struct Role {
    int tool;         // -1: none
    int entry, kind;  // the palette entry it upgrades and to which kind; entry -1: none
    int visitors;
    bool opens;
  };
  const Role kRoles[BUILDING_COUNT] = {
      {-1, 0, 2, 0, false},  {0, -1, 0, 1, true},   {1, 1, 11, 0, false},  {2, -1, 0, 1, false},
      {3, -1, 0, 1, false},  {-1, 2, 6, 0, true},   {-1, 1, 12, 0, false}, {-1, -1, 0, 1, false},
      {-1, 0, 3, 0, false},  {-1, -1, 0, 2, false}, {-1, 2, 7, 0, false},  {-1, -1, 0, 1, true},
      {-1, -1, 0, 1, false}, {-1, 1, 13, 0, false}, {-1, 0, 4, 0, false},  {-1, -1, 0, 1, true},
      {-1, -1, 0, 1, false}, {-1, 2, 8, 0, false},  {-1, -1, 0, 2, true},  {-1, -1, 0, 2, false},
  };
  const int base[3] = {1, 0, 9};
  for (int b = 0; b < BUILDING_COUNT; ++b) {
    SCOPED_TRACE("building " + std::to_string(b));
    const Role& role = kRoles[b];
    for (int i = PROG_BUILDING_FIRST; i <= PROG_BUILDING_LAST; ++i) g_Progress[i] = 0;
    g_Progress[PROG_BUILDING_FIRST + b] = 1;
    for (int k = -1; k <= TOOL_COUNT; ++k)
      EXPECT_EQ(IsToolEnabled(k), k >= 0 && k == role.tool) << "tool " << k;
    const Ledger l = ReadLedger(g_Progress);
    for (int e = 0; e < 3; ++e)
      EXPECT_EQ(UpgradedKind(l, e, base[e]), e == role.entry ? role.kind : base[e])
          << "entry " << e;
    EXPECT_EQ(VisitorsGranted(b), role.visitors);
    EXPECT_EQ(IsUnlocker(b), role.opens);
  }
}

// A later tier of an item kind overrides an earlier one, bought or not.
TEST(BuildingRoles, TheHighestTierBoughtDecidesTheKind) {
  struct Case {
    std::vector<int> bought;
    int kind;
  };
  const Case cases[] = {{{}, 1}, {{0}, 2}, {{0, 8}, 3}, {{14}, 4}, {{0, 14}, 4}};
  for (const Case& c : cases) EXPECT_EQ(UpgradedKind(WithBuildings(c.bought), 0, 1), c.kind);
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

// What comes next over the states a save can hold. A group opens with one more opener bought than
// its number, but its boards wait for the boards before them: openers bought ahead of the boards
// done never name a later group's board.
TEST(NextLevel, NamesTheLevelOrTheBoardOverProgressStates) {
  struct Case {
    const char* name;
    int32_t won, boardsDone, owed;
    std::vector<int> bought;
    int level, group, stage;
  };
  const Case cases[] = {
      {"a new game: level 0", 0, 0, -1, {}, 0, 0, -1},
      {"two unlockers, five boards done, none owed: board 2-2", 5, 5, 0, {1, 5}, 5, 1, 1},
      {"levels owed before the board", 5, 5, 2, {1, 5}, 5, 1, -1},
      {"the next board's group is not unlocked", 40, 4, 0, {1}, 40, 0, -1},
      {"the next board's group is unlocked", 40, 4, 0, {1, 5}, 40, 1, 0},
      {"openers 1 and 5 before any board: board 1-1", 3, 0, 0, {1, 5}, 3, 0, 0},
      {"every opener, four boards done: board 2-1", 30, 4, 0, {1, 5, 11, 15, 18}, 30, 1, 0},
      {"every opener, sixteen boards done: board 5-1", 90, 16, 0, {1, 5, 11, 15, 18}, 90, 4, 0},
      {"after 100 levels a board comes whatever is owed", 100, 0, 3, {}, 99, 0, 0},
      {"after 100 levels the boards go on in order without unlockers", 100, 5, 0, {1}, 99, 1, 1},
      {"after 100 levels and 20 boards: the last board", 100, 20, 0, {1, 5, 11, 15, 18}, 99, 4, 3},
      {"a negative level and boards count read as none", -3, -2, 0, {1}, 0, 0, 0},
      {"a level count past 100 reads as 100", 150, 0, 0, {}, 99, 0, 0},
  };
  for (const Case& c : cases) {
    Ledger l = WithBuildings(c.bought);
    l.levelsWon = c.won, l.boardsDone = c.boardsDone, l.levelsToBoard = c.owed;
    const NextInLine next = NextLevel(l);
    EXPECT_EQ(next.level, c.level) << c.name;
    EXPECT_EQ(next.group, c.group) << c.name;
    EXPECT_EQ(next.stage, c.stage) << c.name;
  }
}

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
