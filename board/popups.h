// Where the board's rising texts (points, combos, resources) start: over the board and never
// over the HUD. A text that would start, or rise, under the HUD's shapes is moved to the nearest
// place from which its whole path stays clear of them and over the board's visible part.
#pragma once

// A text's extent about its anchor at its starting scale (its largest: the board's texts shrink
// as they rise): half its width, how far it reaches above the anchor (lines stacked over it
// included) and below, and how far it rises before it is gone.
struct PopupExtent {
  float halfWidth, above, below, rise;
};

// A rectangle of the 800 x 600 frame.
struct FrameArea {
  float x0, y0, x1, y1;
};

struct PopupAnchor {
  float x, y;
};

// The anchor nearest (x, y) from which the text's path lies inside `area` and clear of the HUD:
// (x, y) itself where it already does; where no place within reach does, (x, y) moved into the
// area as far as it goes.
PopupAnchor PlacePopup(float x, float y, const PopupExtent& extent, const FrameArea& area);
