// The town's pace: when a player can buy each building and reach each picture board along the
// hundred levels. The pacing report plays every level headlessly with the board bot under the
// game's own rules (the palette and tools of the buildings bought so far, the play mode's time
// limit, a time-out played again, the four levels owed after a board, the top-up before the last
// level) and buys in the town as the playthrough bot does; it draws nothing and skips the town,
// the boards' own play and the screens between, so it takes a fraction of a playthrough.
//
// The playthrough's totals use the same summary of when purchases and boards came.
#pragma once
#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace harness {

// What a run bought and played, and when: "after level n" is n regular levels won.
struct PacingEvents {
  struct Purchase {
    int levelsWon, building;
  };
  struct Board {
    int levelsWon, index;  // index 0 to 19: group index / 4, stage index % 4
  };
  std::vector<Purchase> purchases;
  std::vector<Board> boards;
  std::array<int, 3> topUp{};  // what the top-up before the last level added to A, B and C
};

// The figures the town's pace is judged by.
struct PacingFigures {
  int buildings = 0;
  int firstPurchase = -1;  // levels won at the first purchase, -1 none
  int lastPurchase = -1;
  // The longest stretch of levels with no purchase, from the start until every building is
  // bought (to the hundredth level when some never are), and the levels won where it ended.
  int longestGap = 0, longestGapEnd = 0;
  int boards = 0;
  std::array<int, 5> groupOpened{-1, -1, -1, -1, -1};  // levels won at each group's first board
};
PacingFigures MeasurePacing(const PacingEvents& events);
// Two lines: the buildings bought and when, the boards played and when each group opened.
std::string DescribePacing(const PacingEvents& events);

// The board bot's town: of the page the town shows, the first building it can afford, where from
// the second page on the buildings that open board groups come first (the others wait until they
// are bought); -1 when there is none.
int NextPurchase(int page);

struct PacingOptions {
  int mode = 1;              // PLAY_MODE_TIMED or PLAY_MODE_UNTIMED
  bool resourceRuns = true;  // the bot prefers runs that bring resources (false: a weaker player)
  unsigned seed = 12345;
  std::ostream* out = nullptr;  // one line per level, then the summary; null: none
};

struct PacingResult {
  PacingEvents events;
  int levelsWon = 0;
  int timeOuts = 0;
  std::string fault;  // empty when all hundred levels were won
};

// Plays the hundred levels with the built "levels.sfp" (g_szAppPath names the build's folder).
// Leaves g_Progress as the run ended.
PacingResult RunPacing(const PacingOptions& options);

}  // namespace harness
