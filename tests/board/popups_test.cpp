// Where the board's rising texts start: over the board's visible part, their whole path clear
// of the HUD and of the texts still rising, as near as can be to where they were thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/hud_layout.h"
#include "board/level.h"
#include "board/popups.h"
#include "level_fixtures.h"
#include "media/particles.h"
#include "platform/crt.h"

namespace {

// A line of points as font 1 shows it: 40 pixels wide, 22 tall, rising 28 pixels.
constexpr PopupExtent kPoints{20, 11, 11, 28};
constexpr FrameArea kScreen{0, 0, 800, 600};

bool PathClear(PopupAnchor a, const PopupExtent& e) {
  const FrameArea p = PopupPath(a, e);
  return !HudCovers(p.x0, p.y0, p.x1, p.y1);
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
      {"across the time gauge's left edge", 760, 300, kScreen, true},
      {"under the menu button, rising into it", 760, 152, kScreen, true},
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

// Texts thrown where one is already rising, as a cascade throws its points from neighbouring
// cells in one pass: each moves to the nearest place where neither crosses the other, and stays
// clear of the HUD doing so.
TEST(Popups, ATextThrownAcrossOneStillRisingMovesToTheNearestFreePlace) {
  struct Case {
    const char* name;
    float x, y;
  };
  const Case cases[] = {
      {"mid board", 400, 300},
      {"just under the resource counters", 560, 60},
      {"beside the streak dial", 680, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FrameArea> taken;
    for (int k = 0; k < 3; ++k) {
      const PopupAnchor at =
          PlacePopup(c.x, c.y + 10 * static_cast<float>(k), kPoints, kScreen, taken);
      const FrameArea path = PopupPath(at, kPoints);
      EXPECT_TRUE(PathClear(at, kPoints));
      for (const FrameArea& t : taken) EXPECT_FALSE(path.Overlaps(t)) << "text " << k;
      // the nearest free place: one text's path away at most
      EXPECT_LE(std::hypot(at.x - c.x, at.y - c.y),
                3 * (kPoints.above + kPoints.below + kPoints.rise));
      taken.push_back(path);
    }
  }
}

// With no free place left the text still keeps off the HUD: crossing another text is the lesser
// fault. Thrown under the streak dial, it would rise into it where it stands.
TEST(Popups, ACrowdedBoardGivesUpTheOtherTextsBeforeTheHud) {
  const FrameArea board{600, 45, 800, 300};
  const std::vector<FrameArea> taken = {board};
  const PopupAnchor at = PlacePopup(744, 110, kPoints, board, taken);
  EXPECT_TRUE(PathClear(at, kPoints)) << at.x << ", " << at.y;
  EXPECT_GE(at.x - kPoints.halfWidth, board.x0);
  EXPECT_LE(at.y + kPoints.below, board.y1);
}

// A text holds what it has still to rise through: the place under its start frees as it rises,
// and all of it once it is gone.
TEST(Popups, ARisingTextFreesItsPathAsItGoes) {
  const PopupExtent e{20, 11, 11, 28, 0.7f};  // rising 40 pixels a second
  struct Case {
    const char* name;
    float wait, y;  // seconds after the first, where the second is thrown
    bool moves;
  };
  const Case cases[] = {
      {"at once, at the same place", 0, 300, true},
      {"at once, just under it", 0, 320, true},
      // its foot, 11 under its anchor, has risen 20: a path starting 39 above its anchor fits
      {"half a second on, under where it is now", 0.5f, 300 + 11 - 20 + 39, false},
      {"half a second on, across it", 0.5f, 300, true},
      {"once it is gone", 0.75f, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RisingPopups rising;
    const PopupAnchor first = rising.Place(400, 300, e, kScreen);
    ASSERT_EQ(first.x, 400);
    ASSERT_EQ(first.y, 300);
    for (int k = 0; k < 10; ++k) rising.Age(c.wait / 10);
    const PopupAnchor second = rising.Place(400, c.y, e, kScreen);
    EXPECT_EQ(second.x != 400 || second.y != c.y, c.moves) << second.x << ", " << second.y;
    EXPECT_EQ(rising.Paths().size(), c.wait > 0.7f ? 1u : 2u);
  }
}

// On a level: resources won twice at one place rise side by side, the second moved off the
// first; once both are gone, the next rise from the place itself.
TEST(Popups, ALevelKeepsItsRisingTextsApartUntilTheyAreGone) {
  CBoardDriver driver;
  crt::SeedRandom(2);
  ASSERT_TRUE(ReadyPlainLevel(driver, 6, 5));
  g_Level.m_fOriginX = kBoardRestX - g_Level.m_fWalkerX;
  g_Level.m_fOriginY = kBoardRestY - g_Level.m_fWalkerY;
  const float x = g_Level.m_fOriginX + kBoardCellSize * static_cast<float>(g_Level.m_nColumns) / 2;
  const float y = g_Level.m_fOriginY + kBoardCellSize * static_cast<float>(g_Level.m_nRows) / 2;
  auto thrown = [x, y] {
    g_Level.AddResources(5, 0, 0, x, y);
    const CTextParticle& t = g_ParticleManager.m_Texts.back();
    return PopupAnchor{t.m_fX, t.m_fY};
  };
  const PopupAnchor first = thrown(), second = thrown();
  EXPECT_EQ(first.x, x);
  EXPECT_EQ(first.y, y);
  EXPECT_TRUE(second.x != x || second.y != y);
  const std::vector<FrameArea> paths = g_Level.m_RisingPopups.Paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_FALSE(paths[0].Overlaps(paths[1]));
  for (float t = 0; t < 1.1f; t += CBoardDriver::kFrameTime) driver.Frame();
  const PopupAnchor third = thrown();
  EXPECT_EQ(third.x, x);
  EXPECT_EQ(third.y, y);
  g_Level.FreeLevel();
  g_ParticleManager.Clear();
}

}  // namespace
