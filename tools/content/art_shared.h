// Pictures that several banks share, so the board's items, the thrown item copies of the
// effects bank and the resource icons of the HUD and the town all look alike.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "canvas.h"

// Replays one closed path (a shape's outline) on the context; Volume paints it several times.
using PathFn = std::function<void(cairo_t*)>;

// How Volume paints a shape. Light comes from the upper left: the gradient is brightest there,
// the specular highlight sits there and the rim light runs along the lower right edge.
struct VolumeLook {
  double outline = 2.2;    // width of the soft dark outline (half of it falls outside the shape)
  double shadow = 0.28;    // alpha of the contact shadow below and right of the shape (0: none)
  double rim = 0.5;        // alpha of the rim light
  double specular = 0.85;  // alpha of the specular highlight (0: none)
  double glow = 0;         // > 0: a white halo of that width around the shape (the lit look)
};

// Path helpers: a polygon through x0, y0, x1, y1, ... (open: a polyline), an ellipse turned by
// `turn` radians, and a stroked straight line.
void PolyPath(cairo_t* cr, std::initializer_list<double> xy, bool closed = true);
void OvalPath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0);
void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
                uint32_t argb);
// A colour stop of 0xAARRGGBB; Stops adds several (offset, colour) pairs and returns the pattern.
void ColourStop(cairo_pattern_t* p, double offset, uint32_t argb);
struct Stop {
  double offset;
  uint32_t argb;
};
cairo_pattern_t* Stops(cairo_pattern_t* p, std::initializer_list<Stop> stops);
// A glow of colour c at the centre falling off smoothly (a bell, not a cone) to nothing at r;
// `core` keeps the centre at full strength out to that fraction of r.
void GlowDisc(cairo_t* cr, double cx, double cy, double r, uint32_t argb, double core = 0.0);
// A soft ring of colour c at radius r, `width` its half thickness, fading smoothly both ways.
void GlowRing(cairo_t* cr, double cx, double cy, double r, double width, uint32_t argb);
// Paints the shape `path` in `base` with volume: contact shadow, soft outline, gradient body,
// rim light and specular highlight. Details drawn afterwards may clip to the same path.
void Volume(cairo_t* cr, const PathFn& path, uint32_t base, const VolumeLook& look = {});

// Ground colour of a cell with `layers` layers: 1 turf, 2 earth, 3 clay, 4 stone (darker as it
// deepens).
uint32_t GroundColour(int layers);
// Colour of matchable item type 0..13.
uint32_t ItemColour(int type);
// Matchable item type 0..13 in a size x size box; lit = the selection / vanish look.
void DrawItem(cairo_t* cr, int type, bool lit, double size);
// Resource icon 0 (gold, yellow), 1 (wood, brown), 2 (bricks, red) in a size x size box.
void DrawResourceIcon(cairo_t* cr, int resource, double size);
// A star of `points` points centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn = 0);
