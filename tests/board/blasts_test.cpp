#include <gtest/gtest.h>

#include "board/rules.h"
#include "text_grid.h"

namespace {

TEST(Blasts, AreaStaysInsideGridAndSparesHeavyBlocks) {
  TextGrid g({"aKb", "cde", "fgh"});
  // Power 2 at the top-left inner corner: the 3x3 square around it, clipped to live items.
  int hit = BlastArea(g.Grid(), 1, 1, 2);
  EXPECT_EQ(hit, 3);  // (1,1), (1,2), (2,2); the heavy block at (2,1) is untouched
  EXPECT_EQ(g.Item(2, 1)->m_nState, Idle);
  EXPECT_EQ(g.Picture(), (std::vector<std::string>{"AKb", "CDe", "fgh"}));
}

TEST(Blasts, SetsFusesTimersAndThrowCopiesByKind) {
  TextGrid g({"aBX", "cdA"}, {}, {"L   ", "    "});
  BlastArea(g.Grid(), 2, 1, 2);
  EXPECT_FLOAT_EQ(g.Item(2, 1)->m_fTimer, 1.0f);         // bomb fuse
  EXPECT_FLOAT_EQ(g.Item(3, 1)->m_fTimer, 0.001f);       // blocker
  EXPECT_FALSE(g.Item(1, 1)->m_nFlags & IF_THROW_COPY);  // locked item: only hit
  EXPECT_TRUE(g.Item(1, 2)->m_nFlags & IF_THROW_COPY);
  EXPECT_EQ(g.Item(3, 2)->m_nState, Hit);  // armoured blocker
}

TEST(Blasts, ItemsAlreadyHitAreNotHitAgain) {
  TextGrid g({"abc"}, {}, {"h v"});
  EXPECT_EQ(BlastArea(g.Grid(), 2, 1, 1), 1);
}

TEST(Blasts, PowerCoversItsRingsAndNeverTheCorners) {
  std::vector<std::string> rows(5, "aaaaa");
  TextGrid g(rows);
  EXPECT_EQ(BlastArea(g.Grid(), 3, 3, 4), 21);
  for (auto [x, y] : {std::pair{1, 1}, {5, 1}, {1, 5}, {5, 5}})
    EXPECT_EQ(g.Item(x, y)->m_nState, Idle);
  EXPECT_EQ(BlastCellCount(1), 5);
  EXPECT_EQ(BlastCellCount(7), 1);
}

TEST(Blasts, NeighbourHitsTakeOnlyIdleBlockers) {
  TextGrid g({"XHX", "AaK", "bXc"}, {}, {"  h", "   ", "   "});
  EXPECT_EQ(HitNeighbourBlockers(g.Grid(), 2, 2), 2);  // heavy blocker above, blocker below
  EXPECT_EQ(g.Item(1, 2)->m_nState, Idle);             // armoured blocker
  EXPECT_EQ(g.Item(3, 2)->m_nState, Idle);             // heavy block
}

}  // namespace
