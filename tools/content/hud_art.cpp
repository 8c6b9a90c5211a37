/*
 * Draws tool icons, a padlock, dial faces and needles as Cairo vectors. Icons are laid out in a
 * 40-unit box and the padlock in a 20-unit one, then scaled to the asked size between save and
 * restore, so the caller's transform comes back unchanged. The dial and needle work directly in
 * the caller's units. Parts are painted back to front, so the order of calls decides which part
 * hides the ends of another. An upright needle matches angle 0 on the dial's scale.
 */
#include "hud_art.h"

#include <cmath>

#include "art_shared.h"

namespace {

constexpr double kPi = M_PI;
const VolumeLook kIcon = {1.4, 0.25, 0.45, 0.8, 0};

void Shovel(cairo_t* cr, double s) {
  cairo_save(cr);
  // The origin moves to the icon's centre before the turn, so the upright shovel pivots about its
  // middle. With y running down, a positive angle turns clockwise: at size 40 the blade tip (0,
  // 20) lands near (5.9, 34.1), at the lower left.
  cairo_translate(cr, s / 2, s / 2);
  cairo_rotate(cr, kPi / 4);
  cairo_scale(cr, s / 40, s / 40);
  Volume(
      cr, [](cairo_t* c) { RoundRect(c, -2.2, -19, 4.4, 22, 2); }, 0xFFB07A44, kIcon);  // handle
  Volume(
      cr, [](cairo_t* c) { RoundRect(c, -5, -20, 10, 4, 2); }, 0xFF8A5A30, kIcon);  // grip
  Volume(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, -7, 2);
        cairo_line_to(c, 7, 2);
        cairo_line_to(c, 7, 11);
        cairo_curve_to(c, 7, 16, 2, 19, 0, 20);
        cairo_curve_to(c, -2, 19, -7, 16, -7, 11);
        cairo_close_path(c);
      },
      0xFFB8C4D0, kIcon);  // blade
  cairo_restore(cr);
}

void Dynamite(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_scale(cr, s / 40, s / 40);
  // The sticks start at x = 10, 17 and 24 and end at 31; the band, 9 to 32, overhangs them by one
  // unit each side.
  for (int i = 0; i < 3; ++i) {
    double x = 10 + i * 7;
    Volume(
        cr, [x](cairo_t* c) { RoundRect(c, x, 14, 7, 20, 2.5); }, 0xFFD8403A, kIcon);
  }
  Volume(cr, [](cairo_t* c) { cairo_rectangle(c, 9, 21, 23, 4); }, 0xFF6A4A2A, {1, 0, 0.3, 0.3, 0});
  cairo_move_to(cr, 20.5, 14);
  cairo_curve_to(cr, 20, 9, 25, 9, 27, 6);
  cairo_set_line_width(cr, 1.8);
  SetColour(cr, 0xFF5A4A3A);
  cairo_stroke(cr);
  SoftDisc(cr, 27.5, 5.5, 6, 0xE0FFC040);
  StarPath(cr, 27.5, 5.5, 5, 1.5, 4, 0.3);
  SetColour(cr, 0xFFFFFFE0);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Whirl(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_scale(cr, s / 40, s / 40);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {  // three arrows chasing round a circle
    // Arrows start 2.09 rad apart but each arc spans 1.5, which leaves about 0.59 rad for the
    // head.
    double a0 = i * 2 * kPi / 3 - kPi / 2, a1 = a0 + 1.5;
    cairo_new_path(cr);
    cairo_arc(cr, 20, 21, 12, a0, a1);
    // The path is stroked twice, 6.5 wide then 4, leaving a dark rim of 1.25 units on both sides.
    cairo_set_line_width(cr, 6.5);
    SetColour(cr, 0xFF1E6A7A);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF4FD0E0);
    cairo_stroke(cr);
    // t is the tangent at the arc's end, in the direction of travel. The head's tip lies 6 units
    // along it and the two barbs 5 units out at 2.2 rad either side, so they point backwards.
    double hx = 20 + 12 * std::cos(a1), hy = 21 + 12 * std::sin(a1), t = a1 + kPi / 2;
    Volume(cr,
           [=](cairo_t* c) {
             PolyPath(c, {hx + 6 * std::cos(t), hy + 6 * std::sin(t), hx + 5 * std::cos(t + 2.2),
                          hy + 5 * std::sin(t + 2.2), hx + 5 * std::cos(t - 2.2),
                          hy + 5 * std::sin(t - 2.2)});
           },
           0xFF4FD0E0, {1.2, 0, 0.4, 0.5, 0});
  }
  FillCircle(cr, 20, 21, 3, 0xFFFFFFFF);
  cairo_restore(cr);
}

void Wand(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_scale(cr, s / 40, s / 40);
  cairo_save(cr);
  cairo_translate(cr, 20, 20);
  cairo_rotate(cr, -kPi / 4);
  Volume(
      cr, [](cairo_t* c) { RoundRect(c, -2, -4, 4, 22, 2); }, 0xFF5A3A7A, kIcon);
  Volume(cr, [](cairo_t* c) { cairo_rectangle(c, -2.2, 12, 4.4, 3); }, 0xFFE8C050,
         {0.8, 0, 0.3, 0.5, 0});
  // Dropping the rotation here puts the star back in plain box coordinates, where it covers the
  // stick's upper end near (17, 17).
  cairo_restore(cr);
  SoftDisc(cr, 16, 15, 11, 0xA0FFF0A0);
  Volume(
      cr, [](cairo_t* c) { StarPath(c, 16, 15, 10, 4.2, 5, 0.1); }, 0xFFFFD23C, kIcon);
  for (int i = 0; i < 3; ++i) {
    StarPath(cr, 30 - i * 4, 8 + i * 11, 2.6, 0.7, 4);
    SetColour(cr, 0xFFFFFFFF);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawToolIcon(cairo_t* cr, int tool, double size) {
  switch (tool) {
    case 0: Shovel(cr, size); break;
    case 1: Dynamite(cr, size); break;
    case 2: Whirl(cr, size); break;
    // Every value other than 0, 1 and 2 draws the wand.
    default: Wand(cr, size); break;
  }
}

void DrawPadlock(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s / 20, s / 20);
  cairo_new_path(cr);
  cairo_arc(cr, 0, -3, 5.5, kPi, 2 * kPi);
  // The legs run down to y = 1, below the body's top at -1, so the body painted later hides their
  // open ends.
  cairo_line_to(cr, 5.5, 1);
  cairo_move_to(cr, -5.5, 1);
  cairo_line_to(cr, -5.5, -3);
  cairo_set_line_width(cr, 3.8);
  SetColour(cr, 0xFF3A3E44);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.3);
  SetColour(cr, 0xFFD0D8E0);
  cairo_stroke(cr);
  Volume(cr, [](cairo_t* c) { RoundRect(c, -8, -1, 16, 12, 3); }, 0xFF8C96A2,
         {1.6, 0.3, 0.5, 0.8, 0});
  FillCircle(cr, 0, 4, 1.9, 0xFF2A2E34);
  PolyPath(cr, {-0.9, 4.5, 0.9, 4.5, 1.4, 8.5, -1.4, 8.5});
  SetColour(cr, 0xFF2A2E34);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawDialFace(cairo_t* cr, double cx, double cy, double r, bool streak) {
  // an enamel face with a coloured scale along the needle's sweep
  const uint32_t face = streak ? 0xFFDDEEFA : 0xFFF6EEDA;
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, cx, cy, r, 0, 2 * kPi);
         },
         face, {1, 0, 0.2, 0.3, 0});
  const double from = streak ? 2.0 : -2.0, to = streak ? -0.9 : 0.9;
  const int segments = 24;
  for (int i = 0; i < segments; ++i) {
    double t0 = static_cast<double>(i) / segments, t1 = (i + 1.0) / segments;
    // Scale angles count clockwise from straight up, while Cairo counts from the positive x axis,
    // hence the quarter turn.
    double a0 = from + (to - from) * t0 - kPi / 2, a1 = from + (to - from) * t1 - kPi / 2;
    cairo_new_path(cr);
    // The streak scale runs backwards. cairo_arc would raise a smaller end angle by full turns and
    // sweep the long way round, so that case needs the negative arc. The extra 0.01 rad overlaps
    // neighbours to hide seams.
    if (a1 > a0)
      cairo_arc(cr, cx, cy, r * 0.78, a0, a1 + 0.01);
    else
      cairo_arc_negative(cr, cx, cy, r * 0.78, a0, a1 - 0.01);
    cairo_set_line_width(cr, r * 0.16);
    // dug: red to gold to green; streak: cool blue warming to orange and red
    double t = t0;
    // The segment's start picks its colour: on the dug dial 0-8 are red, 9-16 gold and 17-23
    // green.
    uint32_t c = streak ? (t < 0.5 ? 0xFF5AA8E0 : (t < 0.8 ? 0xFFF2A23C : 0xFFE04A3A))
                        : (t < 0.35 ? 0xFFD8604A : (t < 0.7 ? 0xFFF2C94C : 0xFF6CB84A));
    SetColour(cr, c);
    cairo_stroke(cr);
  }
  const int ticks = streak ? 6 : 10;
  for (int i = 0; i <= ticks; ++i) {
    // Streak ticks are all long, since i % 1 is 0; the dug dial has long ones at 0, 5 and 10. They
    // end at 0.7 r, the inner edge of the coloured band (0.78 r less half of 0.16 r).
    double a = from + (to - from) * i / ticks - kPi / 2,
           inner = i % (streak ? 1 : 5) == 0 ? 0.58 : 0.66;
    StrokeLine(cr, cx + r * inner * std::cos(a), cy + r * inner * std::sin(a),
               cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a),
               i % 5 == 0 || streak ? 2 : 1.2, 0xFF4A3A2A);
  }
}

void DrawNeedle(cairo_t* cr, int w, int h, uint32_t colour) {
  // The hub's radius of 3.6 fits within the 4 px left below the pivot.
  const double c = w / 2.0, pivot = h - 4.0;
  Volume(cr,
         [=](cairo_t* cc) {
           PolyPath(cc, {c, 0.5, c + 2.6, pivot - 4, c + 1.5, pivot + 2, c - 1.5, pivot + 2,
                         c - 2.6, pivot - 4});
         },
         colour, {1, 0.25, 0.5, 0.6, 0});
  Volume(cr,
         [=](cairo_t* cc) {
           cairo_new_sub_path(cc);
           cairo_arc(cc, c, pivot, 3.6, 0, 2 * kPi);
         },
         0xFFC8A050, {1, 0, 0.4, 0.9, 0});
}
