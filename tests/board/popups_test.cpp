// Where the board's rising texts start: over the board's visible part, their whole path clear
// of the HUD, as near as can be to where they were thrown.
#include <gtest/gtest.h>

#include <cmath>

#include "board/hud_layout.h"
#include "board/popups.h"

namespace {

// A line of points as font 1 shows it: 40 pixels wide, 22 tall, rising 28 pixels.
constexpr PopupExtent kPoints{20, 11, 11, 28};
constexpr FrameArea kScreen{0, 0, 800, 600};

bool PathClear(PopupAnchor a, const PopupExtent& e) {
  return !HudCovers(a.x - e.halfWidth, a.y - e.above - e.rise, a.x + e.halfWidth, a.y + e.below);
}

TEST(Popups, ATextThrownUnderTheHudStartsClearOfItNearby) {
  struct Case {
    const char* name;
    float x, y;
    FrameArea area;
    bool moves;
  };
  const Case cases[] = {
      {"mid board", 400, 300, kScreen, false},
      {"under the top strip, by the wood counter", 624, 40, kScreen, true},
      {"rising into the top strip", 400, 80, kScreen, true},
      {"over the tool panel", 90, 120, kScreen, true},
      {"over the streak dial", 740, 90, kScreen, true},
      {"over the time gauge", 785, 300, kScreen, true},
      {"over the menu button", 777, 125, kScreen, true},
      {"on a board whose right edge is near", 600, 60, {320, 0, 640, 600}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PopupAnchor at = PlacePopup(c.x, c.y, kPoints, c.area);
    EXPECT_TRUE(PathClear(at, kPoints));
    EXPECT_GE(at.x - kPoints.halfWidth, c.area.x0);
    EXPECT_LE(at.x + kPoints.halfWidth, c.area.x1);
    EXPECT_GE(at.y - kPoints.above - kPoints.rise, c.area.y0);
    EXPECT_LE(at.y + kPoints.below, c.area.y1);
    EXPECT_EQ(at.x != c.x || at.y != c.y, c.moves);
    EXPECT_LE(std::hypot(at.x - c.x, at.y - c.y), 160.0f) << "moved too far";
  }
}

// The combo line stacked 18 pixels over the points moves with them: placed as one, the block's
// top clears the top strip, not the points' line alone.
TEST(Popups, LinesStackedAboveTheAnchorAreKeptClearToo) {
  const PopupExtent withCombo{40, 18 + 11, 11, 32};
  const PopupAnchor at = PlacePopup(400, 70, withCombo, kScreen);
  EXPECT_GE(at.y - withCombo.above - withCombo.rise, kHudTopStrip.y + kHudTopStrip.h);
}

// A board too small to hold the text anywhere clear leaves it where the area allows.
TEST(Popups, NoClearPlaceKeepsTheTextInsideTheArea) {
  const FrameArea sliver{0, 0, 800, 50};  // all of it under the top strip
  const PopupAnchor at = PlacePopup(400, 30, kPoints, sliver);
  EXPECT_EQ(at.x, 400);
  EXPECT_GE(at.y - kPoints.above - kPoints.rise, 0);
  EXPECT_LE(at.y + kPoints.below, 50);
}

}  // namespace
