// The column tools of the picture boards (hammer, saw, oil can, watering can) and the five
// wedge fragments a tool is found in.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {

// Works in a 60 by 60 box centred on (30, 30), the same box that the wedges below divide into
// fifths. The low two bits of column pick the rim colour, which keeps the index inside the table,
// while the switch draws the watering can for 3 and for any other value outside 0 to 2.
void DrawTool(cairo_t* cr, int column) {
  // the column's medallion, so that every one of its five fragments shows something
  const uint32_t rim[4] = {0xFFB8583E, 0xFFD8A838, 0xFF3E9A8C, 0xFF8A6AB8};
  // The inner circle sits up and to the left of the centre, so the light seems to fall from there.
  // The outer radius of 29 exceeds the disc's 27, so the disc ends before the gradient does.
  cairo_pattern_t* p = cairo_pattern_create_radial(24, 22, 4, 30, 30, 29);
  uint32_t c = Shade(rim[column & 3], 1.55), d = Shade(rim[column & 3], 1.15);
  cairo_pattern_add_color_stop_rgb(p, 0, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                   (c & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((d >> 16) & 255) / 255.0, ((d >> 8) & 255) / 255.0,
                                   (d & 255) / 255.0);
  cairo_new_path(cr);
  cairo_arc(cr, 30, 30, 27, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, 3, rim[column & 3]);
  cairo_new_path(cr);
  cairo_arc(cr, 30, 30, 23, 0, 2 * M_PI);
  Outline(cr, 1, WithAlpha(0xFFFFFFFF, 150));
  cairo_save(cr);
  // From here the tools are drawn about the middle of the medallion, so the hammer and the saw
  // rotate in place.
  cairo_translate(cr, 30, 30);
  switch (column) {
    case 0:  // hammer
      cairo_rotate(cr, -0.7);
      RoundRect(cr, -4, -10, 8, 36, 3);
      SetColour(cr, 0xFFB07A44);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF6A4422);
      RoundRect(cr, -17, -22, 34, 13, 3);
      SetColour(cr, 0xFF8A9098);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF4A5058);
      cairo_rectangle(cr, -15, -20, 30, 3);
      SetColour(cr, 0x90FFFFFF);
      cairo_fill(cr);
      break;
    case 1:  // saw
      cairo_rotate(cr, -0.6);
      cairo_move_to(cr, -6, -24);
      // The toothed edge: x alternates between 6 and 10 while y goes down by 4.5 a step, from -24
      // at k = 0 to 12 at k = 8, where the handle covers the blade's end.
      for (int k = 0; k < 9; ++k) {
        cairo_line_to(cr, 6 + (k % 2) * 4, -24 + k * 4.5);
      }
      cairo_line_to(cr, -6, 14);
      cairo_close_path(cr);
      SetColour(cr, 0xFFB8C0C8);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF5A6068);
      RoundRect(cr, -9, 12, 16, 16, 4);
      SetColour(cr, 0xFFB0603A);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF6A3418);
      break;
    case 2:  // oil can
      cairo_move_to(cr, -18, 22);
      cairo_line_to(cr, -14, -2);
      cairo_line_to(cr, 10, -2);
      cairo_line_to(cr, 14, 22);
      cairo_close_path(cr);
      SetColour(cr, 0xFFC84A3A);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF6A2418);
      cairo_move_to(cr, 4, -2);
      cairo_line_to(cr, 24, -24);
      Outline(cr, 3.5, 0xFF8A9098);
      cairo_new_path(cr);
      cairo_arc(cr, -2, -4, 7, M_PI, 2 * M_PI);
      Outline(cr, 2.5, 0xFF5A5A5A);
      FillCircle(cr, 25, -25, 2.5, 0xFFE8C048);
      cairo_rectangle(cr, -13, 4, 4, 14);
      SetColour(cr, 0x70FFFFFF);
      cairo_fill(cr);
      break;
    default:  // watering can
      Ellipse(cr, -4, 8, 15, 15);
      SetColour(cr, 0xFF5AA06A);
      cairo_fill_preserve(cr);
      Outline(cr, 1.2, 0xFF2A5A36);
      cairo_move_to(cr, 8, 4);
      cairo_line_to(cr, 26, -12);
      Outline(cr, 4, 0xFF4A8A5A);
      Ellipse(cr, 26, -13, 4, 5);
      SetColour(cr, 0xFF3A7A4A);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_arc(cr, -6, -6, 10, M_PI * 1.1, M_PI * 1.9);
      Outline(cr, 3, 0xFF3A7A4A);
      Ellipse(cr, -9, 3, 4, 7);
      SetColour(cr, 0x60FFFFFF);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

namespace {

// The wedge's outline: the centre, then the box edge from one ray to the next.
void WedgePoints(int j, std::vector<std::pair<double, double>>* pts) {
  // With y pointing down, -pi/2 is straight up. A wedge spans 72 degrees: j = 0 runs from about
  // -107 to -35 degrees, and j + 1 starts on the ray where j ends, so the five close up round the
  // box.
  double a0 = -M_PI / 2 + j * 2 * M_PI / 5 - 0.3, a1 = a0 + 2 * M_PI / 5;
  pts->push_back({30, 30});
  for (int k = 0; k <= 24; ++k) {
    double a = a0 + (a1 - a0) * k / 24, c = std::cos(a), s = std::sin(a);
    // The distance along the ray to the nearer box side. At 45 degrees both terms are 42.4, which
    // reaches the corner (60, 60). The 1e-6 floor prevents a division by zero when the ray is
    // parallel to a side.
    double t = std::min(30 / std::max(std::abs(c), 1e-6), 30 / std::max(std::abs(s), 1e-6));
    pts->push_back({30 + c * t, 30 + s * t});
  }
}

}  // namespace

// Replaces the current path with the wedge and draws nothing, leaving the caller to fill it or
// clip to it.
void FragmentPath(cairo_t* cr, int j) {
  std::vector<std::pair<double, double>> pts;
  WedgePoints(j, &pts);
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_close_path(cr);
}

// Rounds outward to whole pixels so that the wedge is not cut: for j = 0 the leftmost point is
// near 20.7, so x becomes 20. The size is taken from the rounded corner, not from the raw one.
void FragmentBounds(int j, double* x, double* y, double* w, double* h) {
  std::vector<std::pair<double, double>> pts;
  WedgePoints(j, &pts);
  // The minimums start at the far side of the box and the maximums at the near side, so the first
  // point, the centre, replaces all four.
  double x0 = 60, y0 = 60, x1 = 0, y1 = 0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.first);
    y0 = std::min(y0, p.second);
    x1 = std::max(x1, p.first);
    y1 = std::max(y1, p.second);
  }
  *x = std::floor(x0);
  *y = std::floor(y0);
  *w = std::ceil(x1) - *x;
  *h = std::ceil(y1) - *y;
}

}  // namespace pictures
