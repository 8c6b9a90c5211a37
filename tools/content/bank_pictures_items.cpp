// The hidden pieces of the picture-board scenes and the collect-all slot's basket or chest,
// and the pens every picture-board painting draws its outlines and ovals with.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {

// Draws the hidden pieces and the basket that collects them, all scaled from one size.
// DrawCollectible moves the origin to the middle of its square, lays a shadow, turns, and picks
// one of the piece painters, which therefore work around (0, 0). DrawCollection works from the top
// left corner instead. Outline strokes the current path and uses it up, so a shape that needs both
// is filled first with its path preserved. Ellipse only builds a path, which the caller then fills
// or strokes.
void Outline(cairo_t* cr, double width, uint32_t c) {
  cairo_set_line_width(cr, width);
  SetColour(cr, c);
  cairo_stroke(cr);
}

// Drops any path in progress, then builds a unit circle under a scaled matrix. The restore comes
// before any stroke, so an outline keeps an even width all round. Neither radius may be zero:
// cairo cannot invert such a matrix and puts the context into an error state in which later
// drawing does nothing.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

namespace {

// The outline is the fill colour darkened to 0.55, so one colour argument sets both. The stem
// starts at -0.26s, inside the body whose top is at -0.29s, so no gap shows.
void Apple(cairo_t* cr, double s, uint32_t c) {
  Ellipse(cr, 0, 0.05 * s, 0.36 * s, 0.34 * s);
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, Shade(c, 0.55));
  FillCircle(cr, -0.12 * s, -0.08 * s, 0.09 * s, 0xA0FFFFFF);
  cairo_move_to(cr, 0, -0.26 * s);
  cairo_line_to(cr, 0.04 * s, -0.42 * s);
  Outline(cr, 2, 0xFF5C4030);
  Ellipse(cr, 0.14 * s, -0.36 * s, 0.12 * s, 0.06 * s);
  SetColour(cr, 0xFF5E9A3C);
  cairo_fill(cr);
}

void Egg(cairo_t* cr, double s) {
  Ellipse(cr, 0, 0.12 * s, 0.42 * s, 0.16 * s);
  SetColour(cr, 0xFFC8A050);
  cairo_fill(cr);
  Ellipse(cr, 0, -0.02 * s, 0.24 * s, 0.32 * s);
  SetColour(cr, 0xFFF8EEDC);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF9A8468);
  FillCircle(cr, -0.08 * s, -0.12 * s, 0.06 * s, 0xC0FFFFFF);
}

void Sunflower(cairo_t* cr, double s) {
  for (int k = 0; k < 12; ++k) {
    cairo_save(cr);
    // Petals sit 30 degrees apart. The save and restore around each one keep the angles from
    // adding up. A petal reaches from 0.12s to 0.44s, and the disc of radius 0.17s painted
    // afterwards hides the inner ends.
    cairo_rotate(cr, k * M_PI / 6);
    Ellipse(cr, 0.28 * s, 0, 0.16 * s, 0.07 * s);
    SetColour(cr, k % 2 ? 0xFFF5C830 : 0xFFE8B020);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  FillCircle(cr, 0, 0, 0.17 * s, 0xFF6A4422);
  FillCircle(cr, -0.04 * s, -0.04 * s, 0.08 * s, 0xFF8A5E32);
}

void Shell(cairo_t* cr, double s) {
  cairo_move_to(cr, 0, 0.34 * s);
  // The arc runs over the top, and because a current point exists cairo first joins it to the
  // hinge with a line, which makes the fan.
  cairo_arc(cr, 0, 0.3 * s, 0.42 * s, -M_PI * 0.92, -M_PI * 0.08);
  cairo_close_path(cr);
  SetColour(cr, 0xFFF4C8B0);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFFB07A68);
  for (int k = -3; k <= 3; ++k) {
    cairo_move_to(cr, 0, 0.34 * s);
    // Ribs fan out in steps of 0.36 radians from straight up and end 0.4s from the arc's centre,
    // just inside the rim at 0.42s.
    cairo_line_to(cr, std::sin(k * 0.36) * 0.4 * s, 0.3 * s - std::cos(k * 0.36) * 0.4 * s);
  }
  Outline(cr, 1, 0xFFC88E78);
}

void Fish(cairo_t* cr, double s) {
  Ellipse(cr, -0.05 * s, 0, 0.3 * s, 0.16 * s);
  SetColour(cr, 0xFF7AB0D0);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF3E6A8A);
  // The tail starts at 0.22s while the body ends at 0.25s, so the two overlap and the tail covers
  // the outline there.
  cairo_move_to(cr, 0.22 * s, 0);
  cairo_line_to(cr, 0.42 * s, -0.16 * s);
  cairo_line_to(cr, 0.42 * s, 0.16 * s);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5A90B8);
  cairo_fill(cr);
  FillCircle(cr, -0.2 * s, -0.03 * s, 0.04 * s, 0xFF1E2A34);
  Ellipse(cr, -0.05 * s, -0.06 * s, 0.16 * s, 0.04 * s);
  SetColour(cr, 0x80FFFFFF);
  cairo_fill(cr);
}

void Coin(cairo_t* cr, double s) {
  FillCircle(cr, 0, 0, 0.36 * s, 0xFFB8860B);
  // The inner discs are shifted up and left by 0.02s, which leaves a rim of 0.02s on the left and
  // 0.06s on the right and makes the coin look thick.
  FillCircle(cr, -0.02 * s, -0.02 * s, 0.32 * s, 0xFFF2C94C);
  FillCircle(cr, -0.02 * s, -0.02 * s, 0.22 * s, 0xFFE0B030);
  StarPath(cr, -0.02 * s, -0.02 * s, 0.14 * s, 0.06 * s, 5);
  SetColour(cr, 0xFFFFE890);
  cairo_fill(cr);
}

void Starfish(cairo_t* cr, double s) {
  StarPath(cr, 0, 0, 0.42 * s, 0.17 * s, 5);
  SetColour(cr, 0xFFE87A4A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFFA04A2A);
  for (int k = 0; k < 5; ++k)
    FillCircle(cr, std::cos(k * 1.2566 - 1.57) * 0.18 * s, std::sin(k * 1.2566 - 1.57) * 0.18 * s,
               0.035 * s, 0xFFFFD0A0);
}

void Bottle(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_rotate(cr, -0.5);
  RoundRect(cr, -0.14 * s, -0.12 * s, 0.28 * s, 0.5 * s, 0.08 * s);
  // Body and neck overlap by 0.02s and are filled as one path; with this translucent green, two
  // fills would leave a darker band where they meet.
  cairo_rectangle(cr, -0.06 * s, -0.34 * s, 0.12 * s, 0.24 * s);
  SetColour(cr, 0xC060B890);
  cairo_fill(cr);
  cairo_rectangle(cr, -0.07 * s, -0.42 * s, 0.14 * s, 0.09 * s);
  SetColour(cr, 0xFF9A6A40);
  cairo_fill(cr);
  cairo_rectangle(cr, -0.08 * s, 0.02 * s, 0.16 * s, 0.24 * s);
  SetColour(cr, 0xFFF4E8C8);  // the rolled message inside
  cairo_fill(cr);
  cairo_rectangle(cr, -0.1 * s, -0.06 * s, 0.04 * s, 0.36 * s);
  SetColour(cr, 0x90FFFFFF);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Key(cairo_t* cr, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, -0.22 * s, 0, 0.14 * s, 0, 2 * M_PI);
  // The pen grows with the size here, unlike the fixed outlines of the other pieces, because the
  // stroke itself is the key's body.
  Outline(cr, 0.07 * s, 0xFFC8A040);
  cairo_move_to(cr, -0.08 * s, 0);
  cairo_line_to(cr, 0.4 * s, 0);
  cairo_move_to(cr, 0.28 * s, 0);
  cairo_line_to(cr, 0.28 * s, 0.13 * s);
  cairo_move_to(cr, 0.38 * s, 0);
  cairo_line_to(cr, 0.38 * s, 0.1 * s);
  Outline(cr, 0.07 * s, 0xFFC8A040);
  cairo_move_to(cr, -0.04 * s, -0.02 * s);
  cairo_line_to(cr, 0.36 * s, -0.02 * s);
  Outline(cr, 0.02 * s, 0xFFFFE890);
}

void Candle(cairo_t* cr, double s) {
  SoftDisc(cr, 0, -0.3 * s, 0.22 * s, 0xA0FFD070, 0.2);
  Ellipse(cr, 0, 0.34 * s, 0.3 * s, 0.08 * s);
  SetColour(cr, 0xFFB08040);
  cairo_fill(cr);
  cairo_rectangle(cr, -0.1 * s, -0.16 * s, 0.2 * s, 0.5 * s);
  SetColour(cr, 0xFFF4ECD8);
  cairo_fill_preserve(cr);
  Outline(cr, 1, 0xFFB0A080);
  Ellipse(cr, 0, -0.3 * s, 0.05 * s, 0.11 * s);
  SetColour(cr, 0xFFFFB030);
  cairo_fill(cr);
}

void Star(cairo_t* cr, double s) {
  // The glow's radius of 0.48s stays just within the half width of the square, so it is not cut
  // off at the edge.
  SoftDisc(cr, 0, 0, 0.48 * s, 0x90FFE890, 0.25);
  StarPath(cr, 0, 0, 0.4 * s, 0.17 * s, 5);
  SetColour(cr, 0xFFFFE060);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFFC8A020);
  StarPath(cr, -0.03 * s, -0.04 * s, 0.18 * s, 0.08 * s, 5);
  SetColour(cr, 0xFFFFF6C8);
  cairo_fill(cr);
}

void Gem(cairo_t* cr, double s) {
  cairo_move_to(cr, -0.3 * s, -0.1 * s);
  cairo_line_to(cr, -0.16 * s, -0.3 * s);
  cairo_line_to(cr, 0.16 * s, -0.3 * s);
  cairo_line_to(cr, 0.3 * s, -0.1 * s);
  cairo_line_to(cr, 0, 0.36 * s);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5AB0F0);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF2A6AA0);
  cairo_move_to(cr, -0.3 * s, -0.1 * s);
  cairo_line_to(cr, 0.3 * s, -0.1 * s);
  cairo_move_to(cr, -0.1 * s, -0.1 * s);
  cairo_line_to(cr, 0, 0.36 * s);
  cairo_line_to(cr, 0.1 * s, -0.1 * s);
  Outline(cr, 1, 0xFFB8E4FF);
}

}  // namespace

// Paints inside the square from (0, 0) to (size, size) and gives the context back as it was. Kinds
// wrap at 12, so 12 is the apple again. The gem takes 11 and also negative remainders, such as -1.
// Size must not be zero, because the shadow goes through Ellipse.
void DrawCollectible(cairo_t* cr, int kind, double size, double turn) {
  cairo_save(cr);
  cairo_translate(cr, size / 2, size / 2);
  // a soft shadow under the piece ties it to the ground it lies on
  Ellipse(cr, 0, 0.36 * size, 0.34 * size, 0.08 * size);
  SetColour(cr, 0x50000000);
  cairo_fill(cr);
  // The turn comes after the shadow, so the piece may lie at any angle while its shadow stays flat
  // beneath it.
  cairo_rotate(cr, turn);
  switch (kind % 12) {
    case 0: Apple(cr, size, 0xFFD8402E); break;
    case 1: Egg(cr, size); break;
    case 2: Sunflower(cr, size); break;
    case 3: Shell(cr, size); break;
    case 4: Fish(cr, size); break;
    case 5: Coin(cr, size); break;
    case 6: Starfish(cr, size); break;
    case 7: Bottle(cr, size); break;
    case 8: Key(cr, size); break;
    case 9: Candle(cr, size); break;
    case 10: Star(cr, size); break;
    default: Gem(cr, size); break;
  }
  cairo_restore(cr);
}

// The group picks only the cloth's colour, wrapping after five, and must not be negative, since it
// would then index before the array. The context is not saved, so line width and colour stay
// changed for the caller.
void DrawCollection(cairo_t* cr, int group, double size) {
  const uint32_t cloth[5] = {0xFFD85A4A, 0xFF4A8AC8, 0xFF3A7A6A, 0xFF8A5AB0, 0xFF3A4A8A};
  double s = size;
  // a woven basket with a cloth over its rim
  cairo_move_to(cr, 0.12 * s, 0.42 * s);
  cairo_line_to(cr, 0.88 * s, 0.42 * s);
  cairo_line_to(cr, 0.78 * s, 0.9 * s);
  cairo_line_to(cr, 0.22 * s, 0.9 * s);
  cairo_close_path(cr);
  SetColour(cr, 0xFFC8944A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF7A5028);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0xFF9A6A34);
  for (int row = 0; row < 4; ++row) {
    double y = 0.5 * s + row * 0.1 * s;
    // Each row is 0.02s shorter at both ends to follow the narrowing sides: the last runs from
    // 0.21s to 0.79s.
    cairo_move_to(cr, 0.15 * s + row * 0.02 * s, y);
    cairo_line_to(cr, 0.85 * s - row * 0.02 * s, y);
  }
  for (int k = 0; k < 7; ++k) {
    cairo_move_to(cr, (0.2 + k * 0.1) * s, 0.44 * s);
    cairo_line_to(cr, (0.25 + k * 0.083) * s, 0.88 * s);
  }
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0.5 * s, 0.44 * s, 0.3 * s, M_PI, 2 * M_PI);
  Outline(cr, 3, 0xFF8A5A2C);
  // The cloth goes on last so that it covers the rim and the ends of the handle, which meet the
  // basket at 0.2s and 0.8s.
  cairo_move_to(cr, 0.1 * s, 0.44 * s);
  cairo_curve_to(cr, 0.3 * s, 0.34 * s, 0.55 * s, 0.5 * s, 0.9 * s, 0.4 * s);
  cairo_line_to(cr, 0.86 * s, 0.5 * s);
  cairo_curve_to(cr, 0.6 * s, 0.58 * s, 0.3 * s, 0.46 * s, 0.12 * s, 0.54 * s);
  cairo_close_path(cr);
  SetColour(cr, cloth[group % 5]);
  cairo_fill(cr);
}

}  // namespace pictures
