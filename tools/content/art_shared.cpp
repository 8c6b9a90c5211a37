#include "art_shared.h"

#include <algorithm>
#include <cmath>

uint32_t GroundColour(int layers) {
  static const uint32_t kGround[5] = {0xFF3A3A3A, 0xFFD9C49A, 0xFFB08C5E, 0xFF8C6A41, 0xFF694C2D};
  return kGround[layers < 0 ? 0 : (layers > 4 ? 4 : layers)];
}

uint32_t ItemColour(int type) {
  // families: yellow 1 -> 2, 3, 4; orange 0 -> brown 11, 12, 13; cyan 9 -> red 6, 7, 8;
  // purple 10; green 5
  static const uint32_t kColours[14] = {0xFFF28C28, 0xFFF2D03B, 0xFFF5C518, 0xFFF0B400, 0xFFE8A000,
                                        0xFF5DBB4A, 0xFFD9483B, 0xFFC8322A, 0xFFB0201C, 0xFF3EC7D8,
                                        0xFF9A5BD6, 0xFF9C6A3C, 0xFF87552B, 0xFF70421C};
  return kColours[type < 0 || type > 13 ? 0 : type];
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    double a = turn - M_PI / 2 + i * M_PI / points, r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

namespace {

// Upgrade level of a type (0 base, 1..3 upgraded): upgraded items carry that many pips.
int Upgrade(int type) {
  switch (type) {
    case 2: case 11: case 6: return 1;
    case 3: case 12: case 7: return 2;
    case 4: case 13: case 8: return 3;
    default: return 0;
  }
}

void Polygon(cairo_t* cr, double cx, double cy, double r, int n, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    double a = turn + i * 2 * M_PI / n;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void ItemShape(cairo_t* cr, int type, double c, double r) {
  switch (type) {
    case 1: case 2: case 3: case 4: Polygon(cr, c, c, r, 4, -M_PI / 2); break;  // gem
    case 0: cairo_new_path(cr); cairo_arc(cr, c, c, r * 0.92, 0, 2 * M_PI); break;  // fruit
    case 11: case 12: case 13: RoundRect(cr, c - r, c - r * 0.7, 2 * r, 1.4 * r, r * 0.5); break;  // log
    case 9: Polygon(cr, c, c, r, 6, 0); break;  // crystal
    case 6: case 7: case 8: RoundRect(cr, c - r, c - r * 0.75, 2 * r, 1.5 * r, r * 0.15); break;  // brick
    case 10: StarPath(cr, c, c, r, r * 0.5, 5); break;  // star flower
    default: Polygon(cr, c, c, r, 3, -M_PI / 2); break;  // leaf
  }
}

}  // namespace

void DrawItem(cairo_t* cr, int type, bool lit, double size) {
  double c = size / 2, r = size * 0.4;
  uint32_t fill = ItemColour(type);
  if (lit) SoftDisc(cr, c, c, size / 2, 0xAAFFFFFF);
  ItemShape(cr, type, c, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r, 0, c + r);
  uint32_t top = Shade(fill, lit ? 1.6 : 1.3), bottom = Shade(fill, lit ? 1.0 : 0.75);
  cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0, (top & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 255) / 255.0, ((bottom >> 8) & 255) / 255.0,
                                   (bottom & 255) / 255.0);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  int up = Upgrade(type);
  cairo_set_line_width(cr, up ? 2.5 : 1.5);
  SetColour(cr, lit ? 0xFFFFFFFF : (up ? 0xFFFFE08A : Shade(fill, 0.45)));
  cairo_stroke(cr);
  for (int i = 0; i < up; ++i) FillCircle(cr, c + (i - (up - 1) / 2.0) * size * 0.16, c + r * 0.45, size * 0.055, 0xFFFFFFFF);
  FillCircle(cr, c - r * 0.35, c - r * 0.35, size * 0.06, 0xB0FFFFFF);  // highlight
}

void DrawResourceIcon(cairo_t* cr, int k, double s) {
  double c = s / 2;
  if (k == 0) {
    FillCircle(cr, c, c, s * 0.45, 0xFFB8860B);
    FillCircle(cr, c, c, s * 0.36, 0xFFF2C94C);
    FillCircle(cr, c - s * 0.1, c - s * 0.1, s * 0.08, 0xFFFFF4C0);
  } else if (k == 1) {
    RoundRect(cr, s * 0.08, s * 0.28, s * 0.84, s * 0.44, s * 0.2);
    SetColour(cr, 0xFF9B6B43);
    cairo_fill(cr);
    FillCircle(cr, s * 0.76, c, s * 0.18, 0xFFE3C58F);
  } else {
    RoundRect(cr, s * 0.08, s * 0.22, s * 0.84, s * 0.56, s * 0.06);
    SetColour(cr, 0xFFC8503C);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, s / 20));
    SetColour(cr, 0xFFF4E9D0);
    cairo_move_to(cr, s * 0.08, c);
    cairo_line_to(cr, s * 0.92, c);
    cairo_move_to(cr, c, s * 0.22);
    cairo_line_to(cr, c, c);
    cairo_stroke(cr);
  }
}
