// Where the built HUD bank draws each tool button, read from its pixels with the content test's
// own pack reader: the reference the board's presses and overlays are checked against, found
// without the layout table the game's code reads.
#pragma once

struct DrawnButton {
  int x0, y0, x1, y1;  // the opaque pixels' bounds on screen, far edges included
  float cx, cy;        // their middle
  bool found;
};

// Tool k's button (0 dig, 1 blast, 2 scatter, 3 same kind) as the HUD draws it in place.
DrawnButton DrawnToolButton(int k);
// Whether the button's picture is opaque (alpha at least half) at screen pixel (x, y).
bool DrawnToolButtonCovers(int k, int x, int y);
