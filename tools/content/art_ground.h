// The board's ground and its surroundings: the four ground materials (turf, earth, clay,
// stone for 1..4 layers), the edges of raised ground, the void tiles of the three level themes
// and the small decorations on them. Every texture repeats every 40 px and keeps its loose
// details inside the cell, so tiles join without seams.
#pragma once

#include <cairo.h>

#include "bank_builder.h"

// Fills the 40 x 40 cell with the material of `layers` layers; `seed` varies its small details.
void GroundTexture(cairo_t* cr, int layers, int seed);
// The shaded flank of raised ground along the cell's left or right side, rows y0..y1.
void GroundFlank(cairo_t* cr, int layers, bool right, double y0, double y1);
// The lit lip along the cell's top side, columns x0..x1; the flags round its ends off where a
// flank meets it.
void GroundLip(cairo_t* cr, int layers, double x0, double x1, bool roundLeft, bool roundRight);
// The cliff face along the cell's bottom side, columns x0..x1.
void GroundFace(cairo_t* cr, int layers, double x0, double x1);
// A void cell of theme 0 water, 1 chasm, 2 meadow, in look variant 0..4.
void VoidTexture(cairo_t* cr, int theme, int variant);
// Void decoration k (0..15), a 48 x 48 picture whose cell is at (4, 4).
DrawFn Decoration(int k);
