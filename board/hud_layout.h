// Where the in-game HUD lies over the board, and the picture board's panel over its picture, in
// pixels of the 800 x 600 frame. Full screen shows that frame scaled, so the HUD covers the same
// part of the board in a window and full screen; only the time gauge comes and goes, with timed
// play.
//
// The one copy of the HUD's places: the game draws its pieces, texts and counters here and takes
// its presses and tooltips on these shapes; the content builder paints the HUD's art to them and
// keeps the levels' cells to play and the picture boards' pieces out from under them. Plain
// numbers and no code of the game's, so the builder can include this header alone.
#pragma once

struct HudBox {
  float x, y, w, h;
  // Whether the box shares a point with the rectangle x0..x1 x y0..y1.
  constexpr bool Touches(float x0, float y0, float x1, float y1) const {
    return x0 < x + w && x < x1 && y0 < y + h && y < y1;
  }
};

struct HudCircle {
  float x, y, r;
  constexpr bool Contains(float px, float py) const {
    return (px - x) * (px - x) + (py - y) * (py - y) < r * r;
  }
  constexpr bool Touches(float x0, float y0, float x1, float y1) const {
    const float nx = x < x0 ? x0 : x > x1 ? x1 : x, ny = y < y0 ? y0 : y > y1 ? y1 : y;
    return (nx - x) * (nx - x) + (ny - y) * (ny - y) < r * r;
  }
};

// ---- the level's HUD

// The board rests with the walker's cell at (400, 280): the view follows him and settles on his
// cell whenever he stands, so a cell dx, dy cells from him lies 40 dx, 40 dy pixels from there.
inline constexpr float kBoardRestX = 400, kBoardRestY = 280, kBoardCellSize = 40;

// A press on these reaches the HUD, never the board: the top strip, the round panel of the dug
// dial and the tool buttons, the menu button.
inline constexpr HudBox kHudTopStrip{0, 0, 800, 45};
inline constexpr HudCircle kHudToolPanel{61, 68, 100};
inline constexpr HudCircle kHudMenuButton{777, 125, 20};
// The four tool buttons, 40 x 40 each: dig, blast, scatter, same kind. A button is pressed
// within 20 pixels of its middle.
inline constexpr HudBox kHudToolButtons[4] = {
    {12, 120, 40, 40}, {73, 120, 40, 40}, {114, 76, 40, 40}, {114, 16, 40, 40}};
inline constexpr float kHudToolPressRadius = 20;
// The time gauge's tube, shown in timed play.
inline constexpr HudBox kHudTimeGauge{770, 165, 30, 270};
// The two dials under glass: the dug dial on the left, the streak dial on the right. The circle
// is the brass rim's; the needles turn about its middle.
inline constexpr HudCircle kHudDugDial{56, 55, 51};
inline constexpr HudCircle kHudStreakDial{744, 55, 51};
// The streak dial with the lamps round it, lit up to 56 pixels from its pivot.
inline constexpr HudCircle kHudStreakRim{kHudStreakDial.x, kHudStreakDial.y, 56};
// The top strip's plaques that show the score and the three resources held, a little taller
// than the strip where they hang below it.
inline constexpr HudBox kHudScorePlaque{198, 2, 108, 46};
inline constexpr HudBox kHudResourcePlaque{444, 4, 226, 36};
// The level's name has a plaque of its own between them, above the strip's foot.
inline constexpr HudBox kHudLevelPlaque{326, 4, 112, 27};
// The dug percentage sits on a badge on the dug dial's shoulder.
inline constexpr HudCircle kHudDugBadge{14, 14, 12.5f};

// ---- the HUD's texts

// Where a text of the HUD is drawn: centred on x, the foot of its line on y.
struct HudPoint {
  float x, y;
};
// The score's caption, shrunk to fit its plaque, and under it the score with the game's total.
inline constexpr HudPoint kHudScoreCaption{250, 23};
inline constexpr float kHudScoreCaptionScale = 0.9f;
inline constexpr HudPoint kHudScore{250, 45};
inline constexpr HudPoint kHudLevelName{kHudLevelPlaque.x + kHudLevelPlaque.w / 2, 23};
// The dug percentage is shrunk onto its badge.
inline constexpr HudPoint kHudDugPercent{13, 20};
inline constexpr float kHudDugPercentScale = 0.8f;
// The time bonus is thrown over the score when a timed level is won.
inline constexpr HudPoint kHudTimeBonus{253, 32};

// The resource plaque's three icons (A, B, C), each with its counter on its right, at x 488, 561
// and 633. A counter is centred 20 pixels right of its icon: four digits (36 pixels in the small
// font, as much as a price asks for) then stand clear of their icon and of the next one, and a
// short count still sits nearer its own icon than the next. The level's end pays each total out
// over its counter, a little higher, so nothing jumps when a level ends.
inline constexpr HudBox kHudResourceIcons[3] = {
    {448, 12, 20, 20}, {521, 12, 20, 20}, {593, 12, 20, 20}};
inline constexpr float kHudCounterFromIcon = 20;
constexpr float HudCounterX(int k) {
  return kHudResourceIcons[k].x + kHudResourceIcons[k].w + kHudCounterFromIcon;
}
inline constexpr float kHudCounterX[3] = {HudCounterX(0), HudCounterX(1), HudCounterX(2)};
inline constexpr float kHudCounterY = 34, kHudPayOutY = 25;

// ---- the time gauge's fill

// The fill stands in the tube with its foot on the gauge's, and sinks as the time runs out; its
// surface rides on it, a little narrower. Bubbles rise from the foot anywhere over the middle
// 20 pixels of the fill. Once a minute is left the foot pulses; a won level's tally throws its
// "+10"s from the fill line, over the gauge's middle.
inline constexpr HudBox kHudTimeFill{770, 193, 26, 237};
inline constexpr float kHudTimeFoot = kHudTimeFill.y + kHudTimeFill.h;
inline constexpr float kHudTimeSurfaceX = kHudTimeFill.x + 2;
inline constexpr float kHudBubbleX = kHudTimeFill.x + 3, kHudBubbleSpan = 20;
inline constexpr float kHudTimeMiddleX = kHudTimeGauge.x + kHudTimeGauge.w / 2;
inline constexpr HudPoint kHudTimePulse{kHudTimeMiddleX, kHudTimeFoot + 5};
inline constexpr float kHudTallyTop = 200, kHudTallyDrop = 230;

// Everything the HUD hides of the board in either kind of play: the shapes a press is refused on,
// the streak dial, the score's plaque below the strip, the tool buttons where they stand out of
// the panel and the time gauge.
inline constexpr HudBox kHudCoverBoxes[] = {
    kHudTopStrip,       kHudScorePlaque,    kHudToolButtons[0], kHudToolButtons[1],
    kHudToolButtons[2], kHudToolButtons[3], kHudTimeGauge};
inline constexpr HudCircle kHudCoverCircles[] = {kHudToolPanel, kHudMenuButton, kHudStreakRim};

// Whether the HUD hides any of the rectangle x0..x1 x y0..y1 of the frame.
constexpr bool HudCovers(float x0, float y0, float x1, float y1) {
  for (const HudBox& b : kHudCoverBoxes)
    if (b.Touches(x0, y0, x1, y1)) return true;
  for (const HudCircle& c : kHudCoverCircles)
    if (c.Touches(x0, y0, x1, y1)) return true;
  return false;
}

// An item is drawn over the middle of its cell and pressed at its centre: a cell counts as under
// the HUD when the HUD reaches into its middle 20 x 20 pixels, which leaves it half hidden or
// more. A sliver of the HUD over a cell's rim hides nothing a player needs.
inline constexpr float kCellMiddleInset = 10;

// Whether the cell dx, dy cells from the walker is under the HUD while the board rests on him.
constexpr bool RestingCellUnderHud(int dx, int dy) {
  const float x = kBoardRestX + kBoardCellSize * static_cast<float>(dx) + kCellMiddleInset;
  const float y = kBoardRestY + kBoardCellSize * static_cast<float>(dy) + kCellMiddleInset;
  const float side = kBoardCellSize - 2 * kCellMiddleInset;
  return HudCovers(x, y, x + side, y + side);
}

// ---- the picture board's panel

// The panel hangs from the top edge: four slots and the hint button on a column board, one slot
// and the hint button on a collect-all board, and below its left end the menu tab.
inline constexpr HudBox kPictureColumnsPanel{0, 0, 420, 90};
inline constexpr HudBox kPictureCollectPanel{0, 0, 180, 90};
inline constexpr HudBox kPictureMenuTab{0, 76, 38, 36};
inline constexpr HudCircle kPictureMenuButton{18, 99, 20};

// Whether the panel of a column board (or of a collect-all one) hides any of the rectangle.
constexpr bool PicturePanelCovers(bool columns, float x0, float y0, float x1, float y1) {
  const HudBox& panel = columns ? kPictureColumnsPanel : kPictureCollectPanel;
  return panel.Touches(x0, y0, x1, y1) || kPictureMenuTab.Touches(x0, y0, x1, y1) ||
         kPictureMenuButton.Touches(x0, y0, x1, y1);
}
