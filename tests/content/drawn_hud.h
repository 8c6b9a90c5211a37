// Where the built HUD bank draws each tool button and resource icon, read from its pixels with
// the content test's own pack reader: the reference the board's presses, overlays and counters
// are checked against, found without the layout table the game's code reads.
#pragma once

#include <vector>

struct DrawnBox {
  int x0, y0, x1, y1;  // the opaque pixels' bounds on screen, far edges included
  float cx, cy;        // their middle
  bool found;
};

// Tool k's button (0 dig, 1 blast, 2 scatter, 3 same kind) as the HUD draws it in place.
DrawnBox DrawnToolButton(int k);
// Whether the button's picture is opaque (alpha at least half) at screen pixel (x, y).
bool DrawnToolButtonCovers(int k, int x, int y);

// The resource icons the top bar's frame draws inside the screen rectangle x0..x1 x y0..y1 (far
// edges included), from left to right: each one's bright pixels' bounds.
std::vector<DrawnBox> DrawnResourceIcons(int x0, int y0, int x1, int y1);
