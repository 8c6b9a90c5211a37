/*
 * Writes small boards as text, scans one cell of each with MarkRuns and checks the returned count,
 * the Hit states left on the grid and the order of the callbacks.
 */
#include <gtest/gtest.h>

#include "board/rules.h"
#include "text_grid.h"

namespace {

struct RunCase {
  const char* name;
  std::vector<std::string> items;
  // Either empty or the same shape as items, because TextGrid reads a mark at each item's row and
  // column.
  std::vector<std::string> marks;
  int x, y;  // grid coordinates of the scanned cell
  int expected;
};

int Mark(const TextGrid& g, int x, int y) {
  return MarkRuns(g.Grid(), x, y, [](CItem&, CCell&, bool) {});
}

TEST(Runs, CountsEveryShapeOnceAndOnlyResting) {
  // Coordinates start at 1 because TextGrid adds a void border. The L's corner (1, 3) ends a
  // column of 3 and starts a row of 3, so 3 + 3 - 1 = 5; with two of four items already Hit, only
  // the other 2 count.
  const RunCase cases[] = {
      {"row of 3", {"aaab"}, {}, 1, 1, 3},
      {"row of 4 from its end", {"aaaab"}, {}, 4, 1, 4},
      {"row of 5", {"aaaaa"}, {}, 3, 1, 5},
      {"column of 3", {"a", "a", "a", "b"}, {}, 1, 2, 3},
      {"L shape from the corner", {"abb", "abb", "aaa"}, {}, 1, 3, 5},
      {"T shape from the stem's top", {"aaa", "bab", "bab"}, {}, 2, 1, 5},
      {"pair is no run", {"aab"}, {}, 1, 1, 0},
      {"bombs never match", {"BBB"}, {}, 2, 1, 0},
      {"blockers never match", {"XXX"}, {}, 2, 1, 0},
      {"falling item stops the run", {"aaaa"}, {"  f "}, 1, 1, 0},
      {"vanishing item stops the run", {"aaa"}, {" v "}, 1, 1, 0},
      {"swapping item stops the run", {"aaa"}, {"s  "}, 3, 1, 0},
      {"hit items extend but are not recounted", {"aaaa"}, {"hh  "}, 4, 1, 2},
      {"void ends the run", {"aa#a"}, {}, 1, 1, 0},
  };
  for (const RunCase& c : cases) {
    TextGrid g(c.items, {}, c.marks);
    EXPECT_EQ(Mark(g, c.x, c.y), c.expected) << c.name;
  }
}

TEST(Runs, CrossSharedCellCountedOnceAndSecondScanAddsNothing) {
  TextGrid g({"bab", "aaa", "bab"});
  EXPECT_EQ(Mark(g, 2, 2), 5);
  EXPECT_EQ(g.Picture(), (std::vector<std::string>{"bAb", "AAA", "bAb"}));
  // Cell (1, 2) lies in the row the first scan turned Hit, and its column "bab" holds no run, so
  // nothing new is counted.
  EXPECT_EQ(Mark(g, 1, 2), 0);
}

// The tool glow treats row and column cells differently, so the shared cell must come from the row.
TEST(Runs, SharedCellOfACrossIsReportedWithTheRow) {
  TextGrid g({"bab", "aaa", "bab"});
  std::vector<bool> fromRow;
  MarkRuns(g.Grid(), 2, 2, [&](CItem&, CCell&, bool row) { fromRow.push_back(row); });
  EXPECT_EQ(fromRow, (std::vector<bool>{true, true, true, false, false}));
}

}  // namespace
