// The fourteen matchable items. Each has a shape of its own (told apart without colour), drawn
// with volume; the upgraded kinds show their worth in the shape itself: a gem becomes a coin,
// an ingot and a crown, an orange becomes one, two and three logs, a crystal one, two and three
// bricks. Drawn in a 40 x 40 space, scaled to the box asked for.
#include <cmath>

#include "art_shared.h"

namespace {

constexpr double kPi = M_PI;

// A capsule (a log seen from the side) from (x0, y0) to (x1, y1), r thick.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  // r is the radius, so the capsule is 2 r thick and reaches r beyond both points. The two half
  // circles are joined by the line cairo adds before the second arc and by the closing line.
  double a = std::atan2(y1 - y0, x1 - x0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1, y1, r, a - kPi / 2, a + kPi / 2);
  cairo_arc(cr, x0, y0, r, a + kPi / 2, a + 3 * kPi / 2);
  cairo_close_path(cr);
}

// Facet lines clipped to a shape: light lines on the lit side, dark ones on the other.
void Facets(cairo_t* cr, const PathFn& shape, std::initializer_list<double> lines, uint32_t base) {
  cairo_save(cr);
  // Empties any leftover path first, which would otherwise become part of the clip; save and
  // restore confine the clip to this function.
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  const double* p = lines.begin();
  // Each group of four numbers is one line x0, y0, x1, y1; testing i + 3 keeps an incomplete last
  // group from being read.
  for (size_t i = 0; i + 3 < lines.size(); i += 4) {
    // Two x values summing to less than 40 put the midpoint left of the centre at x 20: 12 and 15
    // give 27, lit; 28 and 25 give 53, dark. A line along x 20 counts as dark.
    bool lit = (p[i] + p[i + 2]) < 40;
    StrokeLine(cr, p[i], p[i + 1], p[i + 2], p[i + 3], 1.1,
               WithAlpha(Shade(base, lit ? 1.7 : 0.55), 0xB0));
  }
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r) {
  StarPath(cr, x, y, r, r * 0.22, 4);
  SetColour(cr, 0xF0FFFFFF);
  cairo_fill(cr);
  SoftDisc(cr, x, y, r * 0.6, 0x90FFFFFF);
}

// A brick: front face, top face and right side of a box.
void Brick(cairo_t* cr, double x, double y, double w, double h, uint32_t base,
           const VolumeLook& look) {
  // d is how far the back edges shift right and up, so the brick fills w + d by h + d. With h 10,
  // d is 3.5 and the front face starts 3.5 below y.
  const double d = h * 0.35;
  auto outline = [=](cairo_t* c) {
    PolyPath(c,
             {x, y + d, x + d, y, x + w + d, y, x + w + d, y + h, x + w, y + h + d, x, y + h + d});
  };
  Volume(cr, outline, base, look);
  auto top = [=](cairo_t* c) { PolyPath(c, {x, y + d, x + d, y, x + w + d, y, x + w, y + d}); };
  auto side = [=](cairo_t* c) {
    PolyPath(c, {x + w, y + d, x + w + d, y, x + w + d, y + h, x + w, y + h + d});
  };
  // The outline was shaded as one body; see-through tints now set the top apart as lighter and the
  // side as darker, and leave that shading visible.
  cairo_new_path(cr);
  top(cr);
  SetColour(cr, WithAlpha(Shade(base, 1.6), 0x90));
  cairo_fill(cr);
  side(cr);
  SetColour(cr, WithAlpha(Shade(base, 0.45), 0x90));
  cairo_fill(cr);
  // mortar speckles on the face
  for (int i = 0; i < 3; ++i)
    FillCircle(cr, x + w * (0.25 + 0.25 * i), y + d + h * (0.35 + 0.2 * (i % 2)), 0.9,
               WithAlpha(Shade(base, 0.55), 0xA0));
  StrokeLine(cr, x + 1, y + d + 0.5, x + w, y + d + 0.5, 0.8, WithAlpha(0xFFFFFFFF, 0x70));
}

// A log from (x0, y0) to (x1, y1) with its cut end at (x1, y1).
void Log(cairo_t* cr, double x0, double y0, double x1, double y1, double r, uint32_t base,
         const VolumeLook& look) {
  Volume(
      cr, [=](cairo_t* c) { Capsule(c, x0, y0, x1, y1, r); }, base, look);
  double a = std::atan2(y1 - y0, x1 - x0);
  // bark lines along the log
  cairo_save(cr);
  cairo_new_path(cr);
  Capsule(cr, x0, y0, x1, y1, r);
  cairo_clip(cr);
  for (int i = -1; i <= 1; i += 2) {
    // (-sin a, cos a) points across the log, so the two lines lie 0.45 r to either side of its
    // axis. They stop r short of the far end, near the cut face.
    double ox = -std::sin(a) * r * 0.45 * i, oy = std::cos(a) * r * 0.45 * i;
    StrokeLine(cr, x0 + ox, y0 + oy, x1 + ox - std::cos(a) * r, y1 + oy - std::sin(a) * r, 0.9,
               WithAlpha(Shade(base, 0.5), 0xA0));
  }
  cairo_restore(cr);
  // the cut end: pale wood with rings
  OvalPath(cr, x1, y1, r * 0.62, r * 0.95, a);
  SetColour(cr, 0xFFE6C38E);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Shade(base, 0.6));
  cairo_stroke(cr);
  OvalPath(cr, x1, y1, r * 0.3, r * 0.48, a);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFFB58650);
  cairo_stroke(cr);
}

// A log seen end-on: a disc of rings in its bark.
void LogEnd(cairo_t* cr, double cx, double cy, double r, uint32_t base, const VolumeLook& look) {
  Volume(
      cr,
      [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, r, 0, 2 * kPi);
      },
      base, look);
  FillCircle(cr, cx, cy, r * 0.74, 0xFFE2BC84);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFFB07E46);
  for (double k : {0.5, 0.28}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + 0.4, cy + 0.3, r * k, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  SoftDisc(cr, cx - r * 0.3, cy - r * 0.35, r * 0.4, 0x90FFFFFF);
}

void Orange(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  Volume(
      cr, [](cairo_t* c) { OvalPath(c, 20, 22.5, 14.5, 13.5); }, base, look);
  // Pores at fixed spots: the remainders walk through x 14..28 and y 20..30, inside the fruit, and
  // don't repeat.
  for (int i = 0; i < 7; ++i)
    FillCircle(cr, 14 + (i * 7) % 15, 20 + (i * 5) % 11, 0.6, WithAlpha(Shade(base, 0.7), 0x90));
  Volume(cr, [](cairo_t* c) { OvalPath(c, 25, 8.5, 6.5, 3.2, -0.5); }, 0xFF4FA83A,
         {1.4, 0, 0.4, 0.6, look.glow * 0.5});
  StrokeLine(cr, 20, 9.5, 19, 6, 1.8, 0xFF6B4A22);
}

void Topaz(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) { PolyPath(c, {12, 8, 28, 8, 35.5, 16, 20, 35.5, 4.5, 16}); };
  Volume(cr, shape, base, look);
  Facets(cr, shape, {4.5, 16, 35.5, 16,   12, 8,  15, 16,   28, 8, 25, 16,
                     15,  16, 20,   35.5, 25, 16, 20, 35.5, 20, 8, 20, 16},
         base);
  Sparkle(cr, 13, 11, 3.5);
}

void Coin(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  // a thick coin tilted towards the player, with a square hole
  Volume(
      cr,
      [](cairo_t* c) {
        // The rim is two half ellipses, the upper centred at y 19 and the lower at y 24, which
        // makes the coin 5 px thick. save and restore undo each scale, while the path built so far
        // survives, as cairo doesn't keep it in the saved state.
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, 20, 19);
        cairo_scale(c, 16.5, 8.5);
        cairo_arc(c, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(c);
        cairo_save(c);
        cairo_translate(c, 20, 24);
        cairo_scale(c, 16.5, 8.5);
        cairo_arc(c, 0, 0, 1, 0, kPi);
        cairo_restore(c);
        cairo_close_path(c);
        PolyPath(c, {15.5, 19, 20, 22, 24.5, 19, 20, 16});  // the hole, wound the other way
      },
      Shade(base, 0.8), look);
  // With even-odd the diamond is a hole whichever way it is wound, so its points need not run
  // against the oval here. The rule is set back below, since later fills would inherit it.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  OvalPath(cr, 20, 19, 15.5, 7.6);
  PolyPath(cr, {15.5, 19, 20, 16, 24.5, 19, 20, 22});
  cairo_pattern_t* g = cairo_pattern_create_linear(8, 11, 32, 30);
  ColourStop(g, 0, Shade(base, 1.6));
  ColourStop(g, 0.5, base);
  ColourStop(g, 1, Shade(base, 0.7));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  OvalPath(cr, 20, 19, 11.5, 5.4);
  PolyPath(cr, {15.5, 19, 20, 16, 24.5, 19, 20, 22});
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, WithAlpha(Shade(base, 0.55), 0xC0));
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Sparkle(cr, 10, 14, 3.2);
}

void Ingot(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) { PolyPath(c, {14, 8, 26, 8, 38, 31, 2, 31}); };
  Volume(cr, shape, base, look);
  // At y 15 the slanted sides lie at about x 10.35 and 29.65, so 10.5 and 29.5 keep this face just
  // inside the outline.
  PolyPath(cr, {14, 8, 26, 8, 29.5, 15, 10.5, 15});  // the top face
  SetColour(cr, WithAlpha(Shade(base, 1.7), 0xB0));
  cairo_fill(cr);
  Facets(cr, shape, {10.5, 15, 2, 31, 29.5, 15, 38, 31}, base);
  PolyPath(cr, {14, 20, 26, 20, 27.5, 26, 12.5, 26});  // the stamp
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha(Shade(base, 0.5), 0xC0));
  cairo_stroke(cr);
  Sparkle(cr, 15, 11, 3.8);
}

void Crown(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) {
    PolyPath(c, {5, 31, 4, 13, 12.5, 20, 20, 8, 27.5, 20, 36, 13, 35, 31});
  };
  Volume(cr, shape, base, look);
  cairo_rectangle(cr, 5, 26, 30, 5);  // the band
  SetColour(cr, WithAlpha(Shade(base, 0.65), 0xC0));
  cairo_fill(cr);
  // The balls sit 1 px above the outline's three tips, which are at y 8 in the middle and y 13 at
  // the sides.
  for (double x : {4.0, 20.0, 36.0})
    Volume(cr,
           [x](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_arc(c, x, x == 20 ? 7 : 12, 2.6, 0, 2 * kPi);
           },
           0xFFFFF1B0, {1, 0, 0.3, 0.8, 0});
  Volume(cr,
         [](cairo_t* c) {
           PolyPath(c, {20, 24.5, 23.5, 28.5, 20, 32, 16.5, 28.5});
         },
         0xFFE0303A, {1, 0, 0.4, 0.9, 0});
  FillCircle(cr, 10.5, 28.5, 1.6, 0xFF3AB0E0);
  FillCircle(cr, 29.5, 28.5, 1.6, 0xFF3AB0E0);
  Sparkle(cr, 27, 16, 3.5);
}

void Leaf(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) {
    cairo_move_to(c, 7, 33);
    cairo_curve_to(c, 3, 17, 16, 5, 35, 5);
    cairo_curve_to(c, 36, 23, 23, 36, 7, 33);
    cairo_close_path(c);
  };
  Volume(cr, shape, base, look);
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  // Midrib and side veins form one path with one stroke, so the see-through colour doesn't darken
  // where they meet. The clip cuts veins that run past the leaf's edge.
  cairo_move_to(cr, 7, 33);
  cairo_curve_to(cr, 15, 24, 24, 14, 35, 5);
  for (int i = 0; i < 4; ++i) {
    double t = 0.22 + i * 0.18, x = 7 + 28 * t, y = 33 - 28 * t;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 2, y - 7);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 7, y + 2);
  }
  cairo_set_line_width(cr, 1.1);
  SetColour(cr, WithAlpha(Shade(base, 0.55), 0xB0));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The stalk lies outside the leaf, so it has to wait until the clip is gone.
  StrokeLine(cr, 7, 33, 3.5, 37, 2, Shade(base, 0.5));
}

void Crystal(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) { PolyPath(c, {20, 2.5, 30, 11, 30, 29, 20, 37.5, 10, 29, 10, 11}); };
  Volume(cr, shape, base, look);
  Facets(cr, shape,
         {20, 2.5, 20, 37.5, 10, 11, 20, 16, 30, 11, 20, 16, 10, 29, 20, 24, 30, 29, 20, 24}, base);
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  PolyPath(cr, {20, 2.5, 10, 11, 10, 29, 20, 37.5});
  SetColour(cr, 0x38FFFFFF);
  cairo_fill(cr);
  cairo_restore(cr);
  Sparkle(cr, 15, 9, 3.5);
}

void Flower(cairo_t* cr, uint32_t base, const VolumeLook& look) {
  auto shape = [](cairo_t* c) {
    for (int i = 0; i < 5; ++i) {
      // Five petals 72 degrees apart, the first pointing up. The creases below use the same angle,
      // so they run through the petal centres.
      double a = -kPi / 2 + i * 2 * kPi / 5;
      cairo_new_sub_path(c);
      cairo_arc(c, 20 + 9.5 * std::cos(a), 21 + 9.5 * std::sin(a), 7.8, 0, 2 * kPi);
    }
  };
  Volume(cr, shape, base, look);
  cairo_save(cr);
  for (int i = 0; i < 5; ++i) {  // petal creases
    double a = -kPi / 2 + i * 2 * kPi / 5;
    StrokeLine(cr, 20 + 5 * std::cos(a), 21 + 5 * std::sin(a), 20 + 13 * std::cos(a),
               21 + 13 * std::sin(a), 1, WithAlpha(Shade(base, 0.55), 0x90));
  }
  cairo_restore(cr);
  // Drawn last: its radius of 5.2 hides the inner ends of the creases, which start at 5.
  Volume(cr,
         [](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, 20, 21, 5.2, 0, 2 * kPi);
         },
         0xFFF5C33B, {1.2, 0, 0.4, 0.9, 0});
}

void Bricks(cairo_t* cr, int n, uint32_t base, const VolumeLook& look) {
  if (n == 1) {  // one brick, tipped up on its corner
    cairo_save(cr);
    cairo_translate(cr, 20, 20);
    // Turned about 26 degrees anticlockwise around the box's centre. The brick spans -14..15.55 by
    // -9..8.55, so it is nearly centred on that point.
    cairo_rotate(cr, -0.45);
    Brick(cr, -14, -9, 25, 13, base, look);
    cairo_restore(cr);
  } else if (n == 2) {
    // The lower brick goes first, as the upper one hangs over its top edge: 6 + 11 + 3.85 reaches
    // y 20.85, past 20.
    Brick(cr, 3, 20, 24, 11, base, look);
    Brick(cr, 10, 6, 24, 11, Shade(base, 1.08), look);
  } else {
    Brick(cr, 1.5, 22, 16, 10, base, look);
    Brick(cr, 19.5, 22, 16, 10, base, look);
    Brick(cr, 10.5, 8, 16, 10, Shade(base, 1.1), look);
  }
}

void Logs(cairo_t* cr, int n, uint32_t base, const VolumeLook& look) {
  if (n == 1) {
    Log(cr, 9, 30, 29, 11, 6.5, base, look);
  } else if (n == 2) {
    Log(cr, 8, 11, 30, 30, 5.5, Shade(base, 0.92), look);
    Log(cr, 8, 30, 30, 11, 5.5, base, look);
  } else {
    // The bottom centres are 17 apart, twice the radius, so the ends touch. The top one is about
    // 16.8 from both and so nests between them with a slight overlap.
    LogEnd(cr, 11.5, 27, 8.5, base, look);
    LogEnd(cr, 28.5, 27, 8.5, base, look);
    LogEnd(cr, 20, 12.5, 8.5, Shade(base, 1.1), look);
  }
}

}  // namespace

void DrawItem(cairo_t* cr, int type, bool lit, double size) {
  cairo_save(cr);
  // The shapes are written for a 40 px box; the restore at the end undoes this scale for the
  // caller.
  cairo_scale(cr, size / 40.0, size / 40.0);
  VolumeLook look;
  // The lit version trades the shadow for a glow. Small parts with a look of their own don't
  // follow it, except the orange's leaf, which takes half, 1.5.
  if (lit) {
    look.glow = 3;
    look.shadow = 0;
  }
  uint32_t base = ItemColour(type);
  switch (type) {
    case 0: Orange(cr, base, look); break;
    case 1: Topaz(cr, base, look); break;
    case 2: Coin(cr, base, look); break;
    case 3: Ingot(cr, base, look); break;
    case 4: Crown(cr, base, look); break;
    case 5: Leaf(cr, base, look); break;
    case 6:
    case 7:
    case 8: Bricks(cr, type - 5, base, look); break;
    case 9: Crystal(cr, base, look); break;
    case 10: Flower(cr, base, look); break;
    // Types 11, 12 and 13 become 1, 2 and 3 logs; Logs treats other counts as three.
    default: Logs(cr, type - 10, base, look); break;
  }
  cairo_restore(cr);
}
