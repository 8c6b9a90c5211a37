/*
 * Checks the hint search, the nearest-item search and cell adjacency on small boards written as
 * letters. The letter in text column i, row j stands at cell (i + 1, j + 1), as a border of one
 * cell surrounds the text. AllMoves finds moves by brute force, which gives an independent answer
 * where the hint search must decline an existing move and where its choice must be a real one.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "board/rules.h"
#include "text_grid.h"

namespace {

// The window's bounds are inclusive, hence the - 1 on both counts.
CellWindow WholeGrid(const TextGrid& g) {
  return {0, 0, g.Grid().m_nColumns - 1, g.Grid().m_nRows - 1};
}

TEST(Hints, FindsPairAndGapMovesAndSkipsLockedPieces) {
  struct Case {
    const char* name;
    std::vector<std::string> items, marks;
    bool found;
    CellPos from, to;
  };
  // In the first board the pair is at (2, 2) and (3, 2), and the a at (4, 1) completes it by
  // moving to (4, 2). In the second, the a at (2, 3) fills the gap between (1, 2) and (3, 2).
  const Case cases[] = {
      {"pair, then one step up", {"cdca", "eaab", "cdcd"}, {}, true, {4, 1}, {4, 2}},
      {"gap filled from below", {"cdcdc", "aeabd", "dacdc"}, {}, true, {2, 3}, {2, 2}},
      {"no move", {"abab", "cdcd", "abab"}, {}, false, {}, {}},
  };
  for (const Case& c : cases) {
    TextGrid g(c.items, {}, c.marks);
    CellPos from, to;
    ASSERT_EQ(FindHintMove(g.Grid(), WholeGrid(g), from, to), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(from, c.from) << c.name;
    EXPECT_EQ(to, c.to) << c.name;
  }
}

TEST(Hints, LockedOrChainedItemsCannotBeTheMovedOne) {
  // The mark falls on (4, 1), the a that makes the move in the unmarked board, so no move remains.
  for (const char* mark : {"   L", "   1"}) {
    TextGrid g({"cdca", "eaab", "cdcd"}, {}, {mark, "    ", "    "});
    CellPos from, to;
    EXPECT_FALSE(FindHintMove(g.Grid(), WholeGrid(g), from, to)) << mark;
  }
}

// Every swap of two orthogonal neighbours that leaves a run of three through either cell.
std::vector<std::pair<CellPos, CellPos>> AllMoves(const TextGrid& g) {
  std::vector<std::pair<CellPos, CellPos>> moves;
  const BoardGrid& grid = g.Grid();
  auto runAt = [&](int x, int y) {
    RunExtent e = FindRunExtent(grid, x, y);
    return e.Width() >= 3 || e.Height() >= 3;
  };
  for (int y = 1; y < grid.m_nRows - 1; ++y)
    for (int x = 1; x < grid.m_nColumns - 1; ++x)
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
        // Only the right and the next-row neighbour are tried, so no pair is visited twice. The
        // neighbour may lie in the border, where a missing item is skipped.
        CItem* a = grid.Item(x, y);
        CItem* b = grid.Item(x + dx, y + dy);
        if (!a || !b) continue;
        std::swap(a->m_nType, b->m_nType);
        if (runAt(x, y) || runAt(x + dx, y + dy)) moves.push_back({{x, y}, {x + dx, y + dy}});
        // Puts the types back whether or not a run was found; otherwise later pairs would be
        // judged on a changed board.
        std::swap(a->m_nType, b->m_nType);
      }
  return moves;
}

TEST(Hints, MovesOnTheWindowEdgeOrNeedingColumnOneAnchorsAreNotShown) {
  // The only move: the vertical pair in inner column 1 with an 'a' to be moved in beside.
  TextGrid g({"abcd", "acdb", "dabc", "bcda"});
  // Proves that the board does hold a move, so the search below declines it by its own limits and
  // not for lack of one.
  ASSERT_EQ(AllMoves(g).size(), 1u);
  CellPos from, to;
  EXPECT_FALSE(FindHintMove(g.Grid(), WholeGrid(g), from, to));
  // A move that exists on the full window disappears when it touches the window's edge.
  TextGrid h({"cdca", "eaab", "cdcd"});
  EXPECT_TRUE(FindHintMove(h.Grid(), WholeGrid(h), from, to));
  // The whole window ends at column 5; this one ends at 4, the column of the move itself.
  EXPECT_FALSE(FindHintMove(h.Grid(), {0, 0, 4, 4}, from, to));
}

// A move whose items the player cannot press is passed over, and the search goes on to the next.
TEST(Hints, MovesOutOfReachArePassedOverForTheNext) {
  TextGrid g({"cdcacdc", "eaabeca", "cdcdcec"});
  CellPos first, from, to;
  ASSERT_TRUE(FindHintMove(g.Grid(), WholeGrid(g), first, to));
  // Bars just the cell the first answer moved from; the search must apply this to both ends of a
  // move.
  auto notFirst = [&](int x, int y) { return x != first.x || y != first.y; };
  ASSERT_TRUE(FindHintMove(g.Grid(), WholeGrid(g), from, to, notFirst));
  EXPECT_TRUE(notFirst(from.x, from.y) && notFirst(to.x, to.y));
  const auto moves = AllMoves(g);
  // AllMoves stores each pair in one direction only, while a hint may run either way.
  auto same = [&](const std::pair<CellPos, CellPos>& m) {
    return (m.first == from && m.second == to) || (m.first == to && m.second == from);
  };
  EXPECT_NE(std::find_if(moves.begin(), moves.end(), same), moves.end()) << "not a move";
  auto nowhere = [](int, int) { return false; };
  EXPECT_FALSE(FindHintMove(g.Grid(), WholeGrid(g), from, to, nowhere));
}

TEST(Hints, NearestSkipsTargetedAndKeepsTheFirstOfEqualDistance) {
  TextGrid g({"abca", "ccca", "acba"});
  CellWindow w = WholeGrid(g);
  // (1, 1) and (1, 3) are equally far from (2, 2), so the first one wins until it is flagged as
  // targeted.
  EXPECT_EQ(FindNearestItem(g.Grid(), w, 2, 2, 0), (CellPos{1, 1}));
  g.Item(1, 1)->m_nFlags |= IF_TARGETED;
  EXPECT_EQ(FindNearestItem(g.Grid(), w, 2, 2, 0), (CellPos{1, 3}));
  for (auto [x, y] : {std::pair{1, 3}, {4, 1}, {4, 2}, {4, 3}})
    g.Item(x, y)->m_nFlags |= IF_TARGETED;
  // With all five a items targeted, a default CellPos reports that nothing was found.
  EXPECT_EQ(FindNearestItem(g.Grid(), w, 2, 2, 0), (CellPos{}));
}

TEST(Hints, AdjacencyIsOrthogonalOnly) {
  EXPECT_TRUE(IsAdjacentCells(3, 4, 4, 4));
  EXPECT_TRUE(IsAdjacentCells(3, 4, 3, 3));
  EXPECT_FALSE(IsAdjacentCells(3, 4, 4, 5));
  EXPECT_FALSE(IsAdjacentCells(3, 4, 3, 4));
}

}  // namespace
