// Mill Meadows, the first picture-board landscape: the windmill over its fields.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

// The point (hx, hy) is the sail hub, and the tower hangs 135 below it. The stage drives the
// window, cap and sails separately, so a new stage has to be checked against each of those tests.
void Windmill(cairo_t* cr, double hx, double hy, int stage) {
  cairo_move_to(cr, hx - 34, hy + 135);
  cairo_line_to(cr, hx - 20, hy + 5);
  cairo_line_to(cr, hx + 20, hy + 5);
  cairo_line_to(cr, hx + 34, hy + 135);
  cairo_close_path(cr);
  // The gradient runs sideways, so its y values don't matter. It spans exactly the tower's foot,
  // from hx - 34 to hx + 34.
  cairo_pattern_t* p = cairo_pattern_create_linear(hx - 34, 0, hx + 34, 0);
  Rgb(p, 0, 0xFFF1E4CC);
  Rgb(p, 0.6, 0xFFE0CFB0);
  Rgb(p, 1, 0xFFB8A588);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, hx - 8, hy + 105, 16, 30);
  SetColour(cr, 0xFF6A4A30);
  cairo_fill(cr);
  cairo_rectangle(cr, hx - 6, hy + 50, 12, 14);
  SetColour(cr, stage >= 2 ? 0xFFFFD77A : 0xFF3A4450);
  cairo_fill(cr);
  // the cap
  cairo_move_to(cr, hx - 26, hy + 8);
  cairo_curve_to(cr, hx - 22, hy - 22, hx + 22, hy - 22, hx + 26, hy + 8);
  cairo_close_path(cr);
  SetColour(cr, stage == 0 ? 0xFF6E6258 : 0xFFB0553E);
  cairo_fill(cr);
  // sails: a broken stub, then two, four bare frames, four with their cloth
  int sails = stage == 0 ? 1 : stage == 1 ? 2 : 4;
  double len = stage == 0 ? 45 : 100;
  for (int i = 0; i < sails; ++i) {
    // Two sails stand half a turn apart, four stand a quarter turn apart. The -0.5 radians tilts
    // the set off the axes; y grows downwards, so the first arm points right and slightly up.
    double a = -0.5 + i * (sails == 2 ? M_PI : M_PI / 2);
    double ca = std::cos(a), sa = std::sin(a);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx + ca * len, hy + sa * len);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF5C4030);
    cairo_stroke(cr);
    // the lattice (and on the last stage its cloth) beside each arm
    double nx = -sa, ny = ca;
    // The normal (nx, ny) is the arm direction turned by a quarter, so the lattice is a strip 20
    // wide along one side of the arm, starting 18 out from the hub.
    cairo_move_to(cr, hx + ca * 18, hy + sa * 18);
    cairo_line_to(cr, hx + ca * len, hy + sa * len);
    cairo_line_to(cr, hx + ca * len + nx * 20, hy + sa * len + ny * 20);
    cairo_line_to(cr, hx + ca * 18 + nx * 20, hy + sa * 18 + ny * 20);
    cairo_close_path(cr);
    if (stage >= 3) {
      SetColour(cr, 0xFFF6EEDC);
      // Keeps the path, because the stroke below outlines the same strip.
      cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, 0xFF6A5040);
    cairo_stroke(cr);
    // Slats sit 14 apart and stay short of the tip: a stub of 45 gets two (30 and 44), a full arm
    // of 100 gets five (30 to 86).
    for (double d = 30; d < len; d += 14) {
      cairo_move_to(cr, hx + ca * d, hy + sa * d);
      cairo_line_to(cr, hx + ca * d + nx * 20, hy + sa * d + ny * 20);
    }
    cairo_stroke(cr);
  }
  // Painted last to cover the point where the arms meet.
  FillCircle(cr, hx, hy, 6, 0xFF4A3428);
}

void Fields(cairo_t* cr, int stage) {
  // patchwork fields along the far slope, fallow at first, golden as the farm recovers
  const double bands[4][4] = {
      {20, 250, 8, 14}, {270, 470, 4, 12}, {40, 200, 26, 16}, {230, 450, 22, 18}};
  // A row holds left x, right x, offset below the ridge line and thickness. The RidgeY arguments
  // 330, 34, 19 must equal those of the second Ridge call in MillMeadows, or the fields drift off
  // the slope.
  for (int i = 0; i < 4; ++i) {
    // Stage 0 already turns the first band gold, and stage 3 turns the fourth.
    bool gold = i < stage + 1;
    double x0 = bands[i][0], x1 = bands[i][1], d = bands[i][2], th = bands[i][3];
    cairo_move_to(cr, x0, RidgeY(x0, 330, 34, 19) + d + th * 0.5);
    for (double x = x0; x <= x1; x += 6) cairo_line_to(cr, x, RidgeY(x, 330, 34, 19) + d);
    // The lower edge runs back from right to left and is shifted 6 to the left, so the band's ends
    // slant much like the furrows.
    for (double x = x1; x >= x0; x -= 6) cairo_line_to(cr, x - 6, RidgeY(x, 330, 34, 19) + d + th);
    cairo_close_path(cr);
    uint32_t c = gold ? (i % 2 ? 0xFFE2C05A : 0xFFD8AE48) : (i % 2 ? 0xFF9AA46A : 0xFFA89A6A);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, WithAlpha(Shade(c, 0.6), 90));
    // Furrows lean 5 to the left, so starting 8 in puts the first foot at x0 + 3, still inside the
    // band.
    for (double x = x0 + 8; x < x1 - 4; x += 10) {
      double y = RidgeY(x, 330, 34, 19) + d;
      cairo_move_to(cr, x, y + 2);
      cairo_line_to(cr, x - 5, y + th - 1);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

// Paints from back to front on fixed 800 by 600 coordinates, so the order of calls decides what
// covers what.
void MillMeadows(cairo_t* cr, int stage) {
  Sky(0xFF6FA6DA, 0xFFA9CDE8, 0xFFF4E7C8, 320, cr);
  Sun(cr, 720, 80, 26, 0xFFFFE9A8);
  Clouds(cr, 11, 5, 60, 200, 0xFFFFFFFF);
  Ridge(cr, 300, 28, 7, 0xFF9DB8C8, 0xFFB8CCC0);
  Ridge(cr, 330, 34, 19, 0xFF86AE6C, 0xFF9CBC74);
  Fields(cr, stage);
  // the windmill's hill on the right
  cairo_move_to(cr, 470, 380);
  cairo_curve_to(cr, 540, 300, 700, 290, 800, 330);
  cairo_line_to(cr, 800, 420);
  cairo_line_to(cr, 470, 420);
  cairo_close_path(cr);
  FillV(cr, 300, 420, 0xFF8FBA68, 0xFF78A456);
  // The tower's foot lands at 190 + 135 = 325, a little below the hill's crest of about 310 there,
  // so the mill stands on the slope.
  Windmill(cr, 640, 190, stage);
  Tree(cr, 520, 330, 16, 0xFF6E9E4E, false);
  Tree(cr, 760, 318, 14, 0xFF6E9E4E, false);
  // the farm on the left
  Tree(cr, 60, 350, 22, 0xFF5E9048, stage == 0);
  // The roof and windows are mended from stage 2, but the windows light up only from stage 3.
  Cottage(cr, 120, 270, 120, 95, 0xFFEADBC0, 0xFFA85A40, stage < 2, stage >= 3);
  cairo_rectangle(cr, 200, 262, 12, 30);
  SetColour(cr, 0xFF8A6E58);
  cairo_fill(cr);
  // Starts 10 above the chimney's top edge at 262, centred on its width.
  if (stage >= 2) Smoke(cr, 206, 252);
  cairo_rectangle(cr, 250, 300, 70, 65);
  FillV(cr, 300, 365, 0xFFB0553E, 0xFF8A4030);
  cairo_move_to(cr, 244, 302);
  cairo_line_to(cr, 285, 276);
  cairo_line_to(cr, 326, 302);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6E4A38);
  cairo_fill(cr);
  // the near meadow
  cairo_move_to(cr, 0, 380);
  cairo_curve_to(cr, 200, 360, 500, 410, 800, 400);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 380, 600, stage == 0 ? 0xFF8E9E5C : 0xFF7DB35A, stage == 0 ? 0xFF6E7A44 : 0xFF4E8A3C);
  Path(cr, 420, 560, 380, 0xFFD8C08E);
  // The damage level falls from 2 to 1 to 0 over stages 0, 1 and 2, and stays 0 afterwards.
  Fence(cr, 20, 330, 470, 30, 0xFF8A6A48, stage < 2 ? 2 - stage : 0, 5);
  // One generator feeds the tufts and then the flowers, so changing the number of tufts also moves
  // the flowers. The seed differs by stage, which gives each stage its own repeatable scatter.
  Rng r(100 + stage);
  Tufts(cr, r, 140, 400, 600, 0xFF3E7430);
  const uint32_t petals[4] = {0xFFFFFFFF, 0xFFE86A6A, 0xFFF5D04A, 0xFFB48AE0};
  Flowers(cr, r, 20 + 40 * stage, 420, 595, petals, 4);
  Tree(cr, 740, 590, 46, 0xFF568A40, false);
}

}  // namespace pictures
