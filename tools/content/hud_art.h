// Pictures of the in-game interface that its bank draws more than once: the four tool icons
// (0 Dig, 1 Blast, 2 Scatter, 3 Same-kind), the padlock of a tool not yet bought, the dial
// faces and their needles.
#pragma once

#include <cairo.h>

#include <cstdint>

void DrawToolIcon(cairo_t* cr, int tool, double size);
void DrawPadlock(cairo_t* cr, double cx, double cy, double size);
// A dial face of radius r about (cx, cy) with its scale along the needle's sweep (dug: −2.0 to
// +0.9 rad from straight up; streak: 2.0 to −0.9).
void DrawDialFace(cairo_t* cr, double cx, double cy, double r, bool streak);
// A needle pointing up in a w x h picture, its pivot 4 px above the bottom.
void DrawNeedle(cairo_t* cr, int w, int h, uint32_t colour);
