// The playthrough's summary of when buildings and boards came, for a run that reached the ending
// and for one that stopped before it (a frame limit, a fault, a kill).
#include <cstdio>
#include <string>
#include <utility>

#include "interface/records.h"
#include "tools/harness/playthrough.h"

namespace harness {

namespace {

// The longest stretch of levels without a purchase among the `levelsWon` the run played, and the
// level it ended at. The stretch after the last purchase ends where the run did, not at the
// hundredth level: the levels after it were never played. Once every building is bought there is
// nothing left to wait for, so that stretch does not count.
std::pair<int, int> LongestStretchPlayed(const PacingEvents& events, int levelsWon) {
  std::pair<int, int> longest{0, 0};
  int since = 0;
  const auto stretch = [&](int end) {
    if (end - since > longest.first) longest = {end - since, end};
    since = end;
  };
  for (const PacingEvents::Purchase& p : events.purchases) stretch(p.levelsWon);
  if (int(events.purchases.size()) < BUILDING_COUNT) stretch(levelsWon);
  return longest;
}

}  // namespace

std::string DescribeRunPacing(const PacingEvents& events, int levelsWon) {
  const std::string pacing = DescribePacing(events);
  if (levelsWon >= MAX_LEVELS_WON) return pacing;
  const PacingFigures f = MeasurePacing(events);
  const auto [gap, gapEnd] = LongestStretchPlayed(events, levelsWon);
  char line[400];
  std::snprintf(line, sizeof line,
                "the run stopped early at level %d, with %d of %d levels won; buildings: %d of %d "
                "bought",
                levelsWon + 1, levelsWon, MAX_LEVELS_WON, f.buildings, BUILDING_COUNT);
  std::string text = line;
  if (f.buildings > 0) {
    std::snprintf(line, sizeof line, ", the first after level %d, the last after level %d",
                  f.firstPurchase, f.lastPurchase);
    text += line;
  }
  std::snprintf(
      line, sizeof line,
      "; longest stretch without a purchase %d levels (to level %d) in the %d levels won\n", gap,
      gapEnd, levelsWon);
  // The boards' line holds as it is: a group not opened by then says "never".
  return text + line + pacing.substr(pacing.find('\n') + 1);
}

}  // namespace harness
