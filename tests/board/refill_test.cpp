#include <gtest/gtest.h>

#include "board/rules.h"
#include "platform/crt.h"
#include "text_grid.h"

namespace {

const int32_t kPalette[5] = {1, 0, 9, 10, 5};
const ItemDealer kDealer{kPalette, 5};

std::vector<std::string> Column(std::initializer_list<const char*> rows) {
  return std::vector<std::string>(rows.begin(), rows.end());
}

TEST(Refill, NewItemsQueueAboveTheBorderFadingInOneAfterAnother) {
  crt::SeedRandom(7);
  TextGrid g(Column({".", ".", ".", "a"}));
  RefillResult r = RefillColumnCells(g.Grid(), kDealer, 1);
  EXPECT_TRUE(r.filled);
  const float ys[] = {-80, -40, 0}, alphas[] = {-1, -0.5f, 0};
  for (int row = 1; row <= 3; ++row) {
    CItem* item = g.Item(1, row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_nState, Falling);
    EXPECT_EQ(item->m_nFlags, IF_LANDED);
    EXPECT_FLOAT_EQ(item->m_fY, ys[row - 1]);
    EXPECT_FLOAT_EQ(item->m_fAlpha, alphas[row - 1]);
    EXPECT_FLOAT_EQ(item->m_fHomeY, 40.0f * row);
  }
}

TEST(Refill, FixedItemsAndVoidCellsAreNotPulledDown) {
  struct Case {
    const char* name;
    std::vector<std::string> items, marks;
    float firstNewY;  // drawn y of the new item in the bottom row
  };
  const Case cases[] = {
      {"locked item", Column({"a", ".", "b"}), Column({"L", " ", " "}), 40},
      {"blaster", Column({"Z", ".", "b"}), {}, 40},
      {"void cell", Column({"a", "#", "."}), {}, 80},
  };
  for (const Case& c : cases) {
    crt::SeedRandom(3);
    TextGrid g(c.items, {}, c.marks);
    CItem* top = g.Item(1, 1);
    RefillColumnCells(g.Grid(), kDealer, 1);
    EXPECT_EQ(g.Item(1, 1), top) << c.name;  // still in place
    int row = c.items[1] == "#" ? 3 : 2;
    ASSERT_NE(g.Item(1, row), nullptr) << c.name;
    EXPECT_FLOAT_EQ(g.Item(1, row)->m_fY, c.firstNewY) << c.name;
  }
}

TEST(Refill, HeavyAndChainedItemsGetASupportInTheGap) {
  for (const char* mark : {" ", "1"}) {
    TextGrid g(Column({mark[0] == '1' ? "a" : "H", ".", "b"}), {}, Column({mark, " ", " "}));
    RefillColumnCells(g.Grid(), kDealer, 1);
    ASSERT_NE(g.Item(1, 2), nullptr);
    EXPECT_EQ(g.Item(1, 2)->m_nType, ItemSupport);
    EXPECT_FLOAT_EQ(g.Item(1, 2)->m_fAlpha, 0.0f);
    RemoveSupportsBelow(g.Grid(), 1, 1);
    EXPECT_EQ(g.Item(1, 2), nullptr);
    EXPECT_NE(g.Item(1, 3), nullptr);  // not a support: stays
  }
}

TEST(Refill, BusyItemAboveTheGapHoldsBackTheWholeColumn) {
  for (const char* mark : {"h", "v", "s"}) {
    TextGrid g(Column({"a", "."}), {}, Column({mark, " "}));
    RefillResult r = RefillColumnCells(g.Grid(), kDealer, 1);
    EXPECT_TRUE(r.stopped) << mark;
    EXPECT_EQ(g.Item(1, 2), nullptr) << mark;
  }
}

TEST(Refill, ItemFallsFromWhereItWasDropsTheSelectionAndLosesItsTargetMark) {
  crt::SeedRandom(5);
  TextGrid g(Column({"a", "."}));
  CItem* a = g.Item(1, 1);
  a->m_bSelected = 1;
  a->m_nFlags = IF_TARGETED;
  RefillResult r = RefillColumnCells(g.Grid(), kDealer, 1);
  EXPECT_TRUE(r.dropSelection);
  EXPECT_EQ(g.Item(1, 2), a);
  EXPECT_EQ(a->m_nState, Falling);
  EXPECT_EQ(a->m_nCellY, 2);
  EXPECT_FLOAT_EQ(a->m_fHomeY, 80);
  EXPECT_FLOAT_EQ(a->m_fY, 40);             // falls from where it was
  EXPECT_EQ(a->m_nFlags & IF_TARGETED, 0);  // a flight aimed at its old cell
  ASSERT_NE(g.Item(1, 1), nullptr);         // a new item above it
  EXPECT_FLOAT_EQ(g.Item(1, 1)->m_fY, 0);
}

// A lock splits its column: the new items above it queue from the border again, not stacked on
// top of those that fill in below it.
TEST(Refill, NewItemsAboveALockQueueAnew) {
  crt::SeedRandom(3);
  TextGrid g(Column({".", "a", "."}), {}, Column({" ", "L", " "}));
  RefillColumnCells(g.Grid(), kDealer, 1);
  ASSERT_NE(g.Item(1, 3), nullptr);
  ASSERT_NE(g.Item(1, 1), nullptr);
  EXPECT_FLOAT_EQ(g.Item(1, 3)->m_fY, 80);  // from under the lock
  EXPECT_FLOAT_EQ(g.Item(1, 1)->m_fY, 0);   // from the border
}

TEST(Refill, DealtTypeNeverRepeatsTheItemBelow) {
  crt::SeedRandom(11);
  TextGrid g(Column({".", "b"}));  // type 1 below = palette entry 0
  for (int i = 0; i < 200; ++i) {
    int32_t index = -1;
    int32_t t = DealItemType(g.Grid(), kDealer, 1, 1, index);
    EXPECT_NE(t, 1);
    EXPECT_EQ(t, kPalette[index]);
  }
}

TEST(Falling, LandsOnItsHomeAndBouncesWithAFifthOfItsSpeed) {
  CItem item;
  item.m_nState = Falling;
  item.m_fY = 0;
  item.m_fHomeY = 120;
  item.m_nFlags = IF_THROW_COPY;
  float speed = 0;
  int frames = 0;
  while (!AdvanceFall(item, 0.02f)) {
    speed = item.m_fFallSpeed;
    ASSERT_LT(++frames, 100);
  }
  EXPECT_EQ(item.m_nState, Idle);
  EXPECT_EQ(item.m_nFlags, IF_LANDED);
  EXPECT_FLOAT_EQ(item.m_fY, 120);
  // A landed item rests: its next fall starts from standstill, not at the speed it landed with.
  EXPECT_EQ(item.m_fFallSpeed, 0);
  EXPECT_FLOAT_EQ(item.m_fBounceSpeed, -(speed + 2200 * 0.02f) / 5);
  int touches = 0;
  for (int i = 0; i < 200 && (item.m_fBounceSpeed != 0 || item.m_fBounce != 0); ++i)
    touches += AdvanceBounce(item, 0.01f);
  EXPECT_GE(touches, 1);
  EXPECT_EQ(item.m_fBounceSpeed, 0);
}

// However far it falls, an item reaches 2500 pixels a second at most, and lands at that.
TEST(Falling, ALongFallLandsAtTheTopSpeed) {
  CItem item;
  item.m_nState = Falling;
  item.m_fY = 0;
  item.m_fHomeY = 4000;
  for (int frames = 0; !AdvanceFall(item, 0.02f); ++frames) {
    ASSERT_LE(item.m_fFallSpeed, 2500);
    ASSERT_LT(frames, 200);
  }
  EXPECT_FLOAT_EQ(item.m_fBounceSpeed, -2500.0f / 5);
}

}  // namespace
