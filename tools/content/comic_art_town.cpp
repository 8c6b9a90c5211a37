/*
 * Paints the night sky and the town on its hill, which other pictures place at several sizes. The
 * town is built from back to front: hill, houses and bell tower, then strings of lanterns for the
 * lit ages or a layer of earth for the buried and waking ones. Positions are offsets from (cx,
 * base) times s, so the whole town moves and scales together, though the outlines keep their
 * width. Nothing is remembered between calls.
 */
#include <cmath>

#include "canvas.h"
#include "comic_art.h"
#include "scenery.h"

namespace comic {

// Without stars only the gradient is painted. The stars keep to the upper 60 percent, down to y
// 240 when h is 400.
void NightSky(cairo_t* cr, double w, double h, bool stars) {
  Sky(cr, w, h, 0xFF1E2A4E, 0xFF5A4A6E);
  if (!stars) return;
  Lcg r(77);
  for (int i = 0; i < 90; ++i) {
    const double x = r.Range(0, w), y = r.Range(0, h * 0.6), s = r.Range(0.6, 1.8);
    FillCircle(cr, x, y, s, WithAlpha(0xFFFFF6D8, uint8_t(r.Range(120, 255))));
  }
}

// Houses climb the hill to the bell tower; lanterns hang in strings between them.
void TownOnHill(cairo_t* cr, double cx, double base, double s, TownAge age) {
  // Lanterns and Shining differ from the other ages only through this flag, so the two come out
  // the same.
  const bool lit = age == TownAge::Lanterns || age == TownAge::Shining;
  HillShape(cr,
            {{cx - 900 * s, base + 40 * s},
             {cx - 380 * s, base},
             {cx - 220 * s, base - 70 * s},
             {cx, base - 120 * s},
             {cx + 220 * s, base - 70 * s},
             {cx + 380 * s, base},
             {cx + 900 * s, base + 40 * s}},
            base + 200 * s, lit ? 0xFF5A7A4A : 0xFF7DA85A, lit ? 0xFF3A5232 : 0xFF5A8040);
  struct H {
    double dx, dy, w, h;
    uint32_t wall, roof;
  };
  // Table order is painting order: where houses overlap, the later one is in front.
  const H houses[] = {
      {-250, -40, 60, 46, 0xFFEED8B0, 0xFFB55A34}, {-180, -66, 58, 50, 0xFFF3E4C8, 0xFF9B4A3A},
      {-110, -92, 56, 46, 0xFFE9D3A8, 0xFF5E7FA8}, {60, -92, 58, 48, 0xFFF1DEC0, 0xFFA04A3A},
      {130, -66, 60, 50, 0xFFE4CBA0, 0xFF7A6A9A},  {200, -40, 58, 44, 0xFFF7EDD8, 0xFFC8664E},
      {-60, -40, 64, 50, 0xFFEAD7B4, 0xFF5E8A6A},  {20, -30, 60, 46, 0xFFF4E6CC, 0xFFB04E36}};
  for (const H& k : houses) {
    HouseLook look;
    look.wall = k.wall;
    look.roof = k.roof;
    look.lit = lit;
    // Gives a chimney to the houses at dx -180, 60 and -60. Moving a house can therefore add or
    // remove one.
    look.chimney = int(k.dx) % 3 == 0;
    House(cr, cx + k.dx * s, base + k.dy * s, k.w * s, k.h * s, look);
  }
  BellTower(cr, cx - 24 * s, base - 112 * s, 48 * s, 110 * s, 0xFFE9D8B6, 0xFF8A3E30, lit);
  if (lit) {
    // strings of lanterns from house to house
    const double pts[][2] = {{-220, -100}, {-150, -124}, {-90, -138}, {-24, -150},
                             {90, -138},   {160, -116},  {230, -92}};
    // Seven points make six strings, each with three lanterns. The lanterns hang up to 10 * s
    // below the straight line between the ends, close to the string's own sag of 10.5 * s.
    for (int i = 0; i + 1 < 7; ++i) {
      const double x0 = cx + pts[i][0] * s, y0 = base + pts[i][1] * s, x1 = cx + pts[i + 1][0] * s,
                   y1 = base + pts[i + 1][1] * s;
      cairo_move_to(cr, x0, y0);
      cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + 14 * s, x1 - (x1 - x0) / 3, y1 + 14 * s, x1, y1);
      Ink(cr, 1.0, 0xFF2A2018);
      for (int k = 1; k < 4; ++k) {
        const double t = k / 4.0;
        Lantern(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + 10 * s * std::sin(t * M_PI), 7 * s,
                true);
      }
    }
  }
  if (age == TownAge::Buried) {
    // mud and stones up to the roofs; only the tower's top and a few ridges show
    cairo_move_to(cr, cx - 400 * s, base + 10 * s);
    cairo_curve_to(cr, cx - 300 * s, base - 60 * s, cx - 220 * s, base - 100 * s, cx - 80 * s,
                   base - 116 * s);
    cairo_curve_to(cr, cx, base - 124 * s, cx + 120 * s, base - 110 * s, cx + 240 * s,
                   base - 80 * s);
    cairo_curve_to(cr, cx + 320 * s, base - 56 * s, cx + 380 * s, base - 20 * s, cx + 420 * s,
                   base + 10 * s);
    cairo_line_to(cr, cx + 420 * s, base + 220 * s);
    cairo_line_to(cr, cx - 400 * s, base + 220 * s);
    cairo_close_path(cr);
    FillVertical(cr, base - 124 * s, base + 200 * s, 0xFF9A7A56, 0xFF6A5038, true);
    Ink(cr, 2.0);
    Rocks(cr, cx - 300 * s, cx + 300 * s, base - 50 * s, 14, 16 * s, 3);
    Rocks(cr, cx - 340 * s, cx + 340 * s, base + 10 * s, 12, 22 * s, 4);
  }
  if (age == TownAge::Waking) {
    // the lower town is still under the earth; the dug paths run up to the tower
    cairo_move_to(cr, cx - 400 * s, base + 20 * s);
    cairo_curve_to(cr, cx - 300 * s, base - 30 * s, cx - 200 * s, base - 20 * s, cx - 120 * s,
                   base - 10 * s);
    cairo_line_to(cr, cx + 140 * s, base - 10 * s);
    cairo_curve_to(cr, cx + 240 * s, base - 20 * s, cx + 320 * s, base - 36 * s, cx + 420 * s,
                   base + 10 * s);
    cairo_line_to(cr, cx + 420 * s, base + 220 * s);
    cairo_line_to(cr, cx - 400 * s, base + 220 * s);
    cairo_close_path(cr);
    FillVertical(cr, base - 30 * s, base + 200 * s, 0xFF9A7A56, 0xFF6A5038, true);
    Ink(cr, 1.8);
    cairo_move_to(cr, cx - 10 * s, base + 200 * s);
    cairo_curve_to(cr, cx - 40 * s, base + 100 * s, cx + 30 * s, base + 40 * s, cx, base - 10 * s);
    // Unlike the ink lines, the path's width scales with s, as it is part of the ground.
    cairo_set_line_width(cr, 26 * s);
    SetColour(cr, 0xFFE2CFA2);
    cairo_stroke(cr);
    // The two groups of rocks leave the middle, from -60 * s to 60 * s, open for the path.
    Rocks(cr, cx - 360 * s, cx - 60 * s, base + 20 * s, 6, 18 * s, 5);
    Rocks(cr, cx + 60 * s, cx + 360 * s, base + 20 * s, 6, 18 * s, 6);
  }
}

}  // namespace comic
