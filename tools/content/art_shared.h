// Pictures that several banks share, so the board's items, the thrown item copies of the
// effects bank and the resource icons of the HUD and the town all look alike.
#pragma once

#include <cstdint>

#include "canvas.h"

// Ground colour of a cell with `layers` layers (1 plain ... 4 deepest, darker as it deepens).
uint32_t GroundColour(int layers);
// Colour of matchable item type 0..13.
uint32_t ItemColour(int type);
// Matchable item type 0..13 in a size x size box; lit = the selection / vanish look.
void DrawItem(cairo_t* cr, int type, bool lit, double size);
// Resource icon 0 (gold, yellow), 1 (wood, brown), 2 (bricks, red) in a size x size box.
void DrawResourceIcon(cairo_t* cr, int resource, double size);
// A star of `points` points centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
