// What lies in the picture-board scenes: the hidden pieces, the column tools and their
// fragments, the broken things and their repairs, Willow Brook's wheel and the backdrop
// overlays that show a group's progress on the regular levels.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {
namespace {

void Outline(cairo_t* cr, double width, uint32_t c) {
  cairo_set_line_width(cr, width);
  SetColour(cr, c);
  cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Plank(cairo_t* cr, double x, double y, double w, double h, double turn, uint32_t c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  RoundRect(cr, -w / 2, -h / 2, w, h, 2);
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 1, Shade(c, 0.6));
  cairo_restore(cr);
}

// ---------------------------------------------------------------- collectibles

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
  cairo_arc(cr, 0, 0.3 * s, 0.42 * s, -M_PI * 0.92, -M_PI * 0.08);
  cairo_close_path(cr);
  SetColour(cr, 0xFFF4C8B0);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFFB07A68);
  for (int k = -3; k <= 3; ++k) {
    cairo_move_to(cr, 0, 0.34 * s);
    cairo_line_to(cr, std::sin(k * 0.36) * 0.4 * s, 0.3 * s - std::cos(k * 0.36) * 0.4 * s);
  }
  Outline(cr, 1, 0xFFC88E78);
}

void Fish(cairo_t* cr, double s) {
  Ellipse(cr, -0.05 * s, 0, 0.3 * s, 0.16 * s);
  SetColour(cr, 0xFF7AB0D0);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF3E6A8A);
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

void DrawCollectible(cairo_t* cr, int kind, double size, double turn) {
  cairo_save(cr);
  cairo_translate(cr, size / 2, size / 2);
  // a soft shadow under the piece ties it to the ground it lies on
  Ellipse(cr, 0, 0.36 * size, 0.34 * size, 0.08 * size);
  SetColour(cr, 0x50000000);
  cairo_fill(cr);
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
  cairo_move_to(cr, 0.1 * s, 0.44 * s);
  cairo_curve_to(cr, 0.3 * s, 0.34 * s, 0.55 * s, 0.5 * s, 0.9 * s, 0.4 * s);
  cairo_line_to(cr, 0.86 * s, 0.5 * s);
  cairo_curve_to(cr, 0.6 * s, 0.58 * s, 0.3 * s, 0.46 * s, 0.12 * s, 0.54 * s);
  cairo_close_path(cr);
  SetColour(cr, cloth[group % 5]);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- tools and fragments

void DrawTool(cairo_t* cr, int column) {
  // the column's medallion, so that every one of its five fragments shows something
  const uint32_t rim[4] = {0xFFB8583E, 0xFFD8A838, 0xFF3E9A8C, 0xFF8A6AB8};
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
  double a0 = -M_PI / 2 + j * 2 * M_PI / 5 - 0.3, a1 = a0 + 2 * M_PI / 5;
  pts->push_back({30, 30});
  for (int k = 0; k <= 24; ++k) {
    double a = a0 + (a1 - a0) * k / 24, c = std::cos(a), s = std::sin(a);
    double t = std::min(30 / std::max(std::abs(c), 1e-6), 30 / std::max(std::abs(s), 1e-6));
    pts->push_back({30 + c * t, 30 + s * t});
  }
}

}  // namespace

void FragmentPath(cairo_t* cr, int j) {
  std::vector<std::pair<double, double>> pts;
  WedgePoints(j, &pts);
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_close_path(cr);
}

void FragmentBounds(int j, double* x, double* y, double* w, double* h) {
  std::vector<std::pair<double, double>> pts;
  WedgePoints(j, &pts);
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

// ---------------------------------------------------------------- broken and repaired

namespace {

void Ground(cairo_t* cr, double w, double h) {
  Ellipse(cr, w / 2, h * 0.9, w * 0.46, h * 0.08);
  SetColour(cr, 0x40000000);
  cairo_fill(cr);
}

void FenceSection(cairo_t* cr, double w, double h, bool broken) {
  Ground(cr, w, h);
  for (int k = 0; k < 5; ++k) {
    double x = w * (0.1 + 0.2 * k), lean = broken ? (k % 2 ? 0.35 : -0.2) * (k != 2) : 0;
    if (broken && k == 3) continue;
    Plank(cr, x + lean * 10, h * 0.55, w * 0.09, h * 0.7, lean, broken ? 0xFF8A7658 : 0xFFD8B078);
  }
  Plank(cr, w / 2, h * 0.4, w * 0.95, h * 0.09, broken ? 0.18 : 0,
        broken ? 0xFF7A664C : 0xFFC89C64);
  if (!broken)
    Plank(cr, w / 2, h * 0.7, w * 0.95, h * 0.09, 0, 0xFFC89C64);
  else
    Plank(cr, w * 0.3, h * 0.85, w * 0.5, h * 0.08, -0.1, 0xFF7A664C);
}

void Cart(cairo_t* cr, double w, double h, bool broken) {
  Ground(cr, w, h);
  cairo_save(cr);
  if (broken) {
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.22);
    cairo_translate(cr, -w / 2, -h / 2);
  }
  RoundRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.34, 4);
  SetColour(cr, broken ? 0xFF7A664C : 0xFFB8783C);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF5A3E22);
  cairo_set_line_width(cr, 1);
  for (int k = 1; k < 4; ++k) {
    cairo_move_to(cr, w * (0.08 + 0.21 * k), h * 0.3);
    cairo_line_to(cr, w * (0.08 + 0.21 * k), h * 0.64);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int k = 0; k < 2; ++k) {
    if (broken && k == 1) {
      Ellipse(cr, w * 0.78, h * 0.86, w * 0.16, h * 0.06);
      SetColour(cr, 0xFF5A4A38);
      cairo_fill(cr);
      continue;
    }
    double cx = w * (k ? 0.74 : 0.28), cy = h * 0.72, r = h * 0.2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Outline(cr, 3, 0xFF4A3422);
    for (int s = 0; s < 4; ++s) {
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + r * std::cos(s * 0.785 * 2), cy + r * std::sin(s * 0.785 * 2));
    }
    Outline(cr, 1.5, 0xFF4A3422);
  }
  if (!broken)  // a load of apples
    for (int k = 0; k < 5; ++k)
      FillCircle(cr, w * (0.2 + 0.14 * k), h * 0.28, h * 0.08, k % 2 ? 0xFFD8402E : 0xFFE8A030);
}

void LanternPost(cairo_t* cr, double w, double h, bool lit) {
  Ground(cr, w, h);
  if (lit) SoftDisc(cr, w / 2, h * 0.25, w * 0.5, 0xB0FFD070, 0.15);
  cairo_rectangle(cr, w / 2 - 3, h * 0.3, 6, h * 0.6);
  SetColour(cr, 0xFF3E3A38);
  cairo_fill(cr);
  cairo_move_to(cr, w / 2 - w * 0.16, h * 0.36);
  cairo_line_to(cr, w / 2 - w * 0.12, h * 0.12);
  cairo_line_to(cr, w / 2 + w * 0.12, h * 0.12);
  cairo_line_to(cr, w / 2 + w * 0.16, h * 0.36);
  cairo_close_path(cr);
  SetColour(cr, lit ? 0xFFFFE8A0 : 0xFF4A5058);
  cairo_fill_preserve(cr);
  Outline(cr, 2, 0xFF2E2A28);
  cairo_move_to(cr, w / 2 - w * 0.16, h * 0.12);
  cairo_line_to(cr, w / 2, h * 0.03);
  cairo_line_to(cr, w / 2 + w * 0.16, h * 0.12);
  cairo_close_path(cr);
  SetColour(cr, 0xFF2E2A28);
  cairo_fill(cr);
  if (!lit) {  // cracked glass and rust
    cairo_move_to(cr, w / 2 - 4, h * 0.16);
    cairo_line_to(cr, w / 2 + 2, h * 0.24);
    cairo_line_to(cr, w / 2 - 2, h * 0.32);
    Outline(cr, 1, 0xFFA0A8B0);
    FillCircle(cr, w / 2 + 2, h * 0.6, 3, 0xFF9A5A2A);
  }
}

void FlowerBed(cairo_t* cr, double w, double h, bool bloom) {
  Ellipse(cr, w / 2, h * 0.72, w * 0.46, h * 0.22);
  SetColour(cr, 0xFF6A4A30);
  cairo_fill(cr);
  for (int k = 0; k < 9; ++k) {
    double x = w * (0.12 + 0.095 * k), top = h * (0.3 + 0.08 * (k % 3));
    cairo_move_to(cr, x, h * 0.72);
    if (bloom)
      cairo_line_to(cr, x, top);
    else
      cairo_curve_to(cr, x, h * 0.55, x + 6, h * 0.5, x + 10, h * 0.62);
    Outline(cr, 2, bloom ? 0xFF4E8A3C : 0xFF8A7A4A);
    if (bloom) {
      uint32_t c = k % 3 == 0 ? 0xFFE85A7A : k % 3 == 1 ? 0xFFF5D04A : 0xFFB48AE0;
      for (int p = 0; p < 5; ++p)
        FillCircle(cr, x + std::cos(p * 1.2566) * 4, top + std::sin(p * 1.2566) * 4, 3, c);
      FillCircle(cr, x, top, 2, 0xFFFFF0A0);
    }
  }
}

void Log(cairo_t* cr, double w, double h, bool sawn) {
  Ground(cr, w, h);
  if (!sawn) {  // a fallen trunk with snapped branches
    RoundRect(cr, w * 0.04, h * 0.45, w * 0.92, h * 0.32, h * 0.15);
    SetColour(cr, 0xFF7A5A3C);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5, 0xFF4A3422);
    cairo_move_to(cr, w * 0.4, h * 0.46);
    cairo_line_to(cr, w * 0.5, h * 0.15);
    cairo_move_to(cr, w * 0.7, h * 0.46);
    cairo_line_to(cr, w * 0.8, h * 0.25);
    Outline(cr, 4, 0xFF6A4A30);
    Ellipse(cr, w * 0.08, h * 0.61, h * 0.1, h * 0.15);
    SetColour(cr, 0xFFC89C64);
    cairo_fill(cr);
    return;
  }
  // a neat stack of sawn logs
  const double at[6][2] = {{0.25, 0.72}, {0.5, 0.72},  {0.75, 0.72},
                           {0.37, 0.45}, {0.63, 0.45}, {0.5, 0.2}};
  for (auto& a : at) {
    FillCircle(cr, w * a[0], h * a[1], h * 0.15, 0xFF7A5A3C);
    FillCircle(cr, w * a[0], h * a[1], h * 0.12, 0xFFD8B07A);
    cairo_new_path(cr);
    cairo_arc(cr, w * a[0], h * a[1], h * 0.06, 0, 2 * M_PI);
    Outline(cr, 1, 0xFFA07A4A);
  }
}

void Rowboat(cairo_t* cr, double w, double h, bool mended) {
  Ground(cr, w, h);
  cairo_move_to(cr, w * 0.04, h * 0.42);
  cairo_line_to(cr, w * 0.96, h * 0.42);
  cairo_curve_to(cr, w * 0.86, h * 0.86, w * 0.2, h * 0.86, w * 0.04, h * 0.42);
  cairo_close_path(cr);
  SetColour(cr, mended ? 0xFF3A7AA8 : 0xFF6A665E);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF2A2A2A);
  cairo_move_to(cr, w * 0.06, h * 0.5);
  cairo_line_to(cr, w * 0.94, h * 0.5);
  Outline(cr, 2, mended ? 0xFFF4EEDC : 0xFF8A8478);
  if (!mended) {
    Ellipse(cr, w * 0.5, h * 0.64, w * 0.08, h * 0.07);
    SetColour(cr, 0xFF2A2420);
    cairo_fill(cr);
  } else {
    Plank(cr, w * 0.62, h * 0.34, w * 0.6, h * 0.05, -0.3, 0xFFC89C64);  // an oar
  }
}

void Pump(cairo_t* cr, double w, double h, bool working) {
  Ground(cr, w, h);
  RoundRect(cr, w * 0.35, h * 0.2, w * 0.22, h * 0.66, 4);
  SetColour(cr, working ? 0xFF4A7A6A : 0xFF7A5A4A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF2A2A2A);
  cairo_move_to(cr, w * 0.36, h * 0.32);
  cairo_line_to(cr, w * 0.16, h * 0.4);
  Outline(cr, 4, working ? 0xFF4A7A6A : 0xFF7A5A4A);
  cairo_move_to(cr, w * 0.55, h * 0.24);
  cairo_line_to(cr, w * 0.86, working ? h * 0.1 : h * 0.3);
  Outline(cr, 3, 0xFF3E3A38);
  Ellipse(cr, w * 0.24, h * 0.86, w * 0.18, h * 0.07);
  SetColour(cr, 0xFF6A5A48);
  cairo_fill(cr);
  if (working) {
    cairo_move_to(cr, w * 0.16, h * 0.42);
    cairo_curve_to(cr, w * 0.12, h * 0.6, w * 0.16, h * 0.7, w * 0.15, h * 0.82);
    Outline(cr, 3, 0xE08ED0F0);
    Ellipse(cr, w * 0.24, h * 0.85, w * 0.15, h * 0.05);
    SetColour(cr, 0xFF6ABAE0);
    cairo_fill(cr);
  } else {
    for (int k = 0; k < 3; ++k)
      FillCircle(cr, w * 0.42 + k * 5, h * (0.4 + 0.15 * k), 3, 0xFFA0602A);
  }
}

void Sapling(cairo_t* cr, double w, double h, bool leafy) {
  Ground(cr, w, h);
  cairo_move_to(cr, w / 2, h * 0.9);
  cairo_line_to(cr, w / 2, h * 0.35);
  Outline(cr, 4, 0xFF5C4030);
  if (!leafy) {
    cairo_move_to(cr, w / 2, h * 0.5);
    cairo_line_to(cr, w * 0.3, h * 0.32);
    cairo_move_to(cr, w / 2, h * 0.45);
    cairo_line_to(cr, w * 0.68, h * 0.28);
    Outline(cr, 2, 0xFF5C4030);
    Ellipse(cr, w * 0.35, h * 0.86, 4, 2);
    SetColour(cr, 0xFFA08A4A);
    cairo_fill(cr);
    return;
  }
  const double blobs[5][3] = {
      {0.5, 0.3, 0.26}, {0.3, 0.4, 0.2}, {0.7, 0.4, 0.2}, {0.4, 0.18, 0.18}, {0.62, 0.2, 0.18}};
  for (auto& b : blobs) FillCircle(cr, w * b[0], h * b[1], h * b[2] * 0.9, 0xFF4E8A3C);
  for (auto& b : blobs) FillCircle(cr, w * b[0] - 2, h * b[1] - 3, h * b[2] * 0.7, 0xFF6EAE4E);
  for (int k = 0; k < 8; ++k)
    FillCircle(cr, w * (0.25 + 0.07 * k), h * (0.2 + 0.05 * (k % 4)), 3, 0xFFF8C8D8);
}

void Paddles(cairo_t* cr, double w, double h, bool mended) {
  if (!mended) {  // the wheel's broken paddles, heaped by the water
    Ground(cr, w, h);
    const double at[6][3] = {{0.3, 0.7, 0.4}, {0.6, 0.72, -0.3},  {0.45, 0.55, 1.2},
                             {0.7, 0.5, 0.8}, {0.25, 0.45, -0.9}, {0.55, 0.4, 0.1}};
    for (auto& a : at) Plank(cr, w * a[0], h * a[1], w * 0.42, h * 0.14, a[2], 0xFF7A664C);
    return;
  }
  // the mended mill race: new boards along the bank with water running in it
  RoundRect(cr, w * 0.04, h * 0.35, w * 0.92, h * 0.4, 3);
  SetColour(cr, 0xFFC89C64);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF6A4422);
  cairo_rectangle(cr, w * 0.08, h * 0.42, w * 0.84, h * 0.18);
  SetColour(cr, 0xFF6ABAE0);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, 0xC0FFFFFF);
  for (int k = 0; k < 5; ++k) {
    cairo_move_to(cr, w * (0.12 + 0.17 * k), h * 0.5);
    cairo_line_to(cr, w * (0.2 + 0.17 * k), h * 0.5);
  }
  cairo_stroke(cr);
}

void GearThing(cairo_t* cr, double w, double h, bool oiled) {
  double cx = w / 2, cy = h * 0.5, r = std::min(w, h) * 0.36;
  StarPath(cr, cx, cy, r, r * 0.78, 10, 0.1);
  SetColour(cr, oiled ? 0xFFB8A070 : 0xFF8A5A3A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF3A2A1A);
  FillCircle(cr, cx, cy, r * 0.35, oiled ? 0xFF5C4030 : 0xFF5A3A2A);
  if (!oiled) {
    for (int k = 0; k < 6; ++k)
      FillCircle(cr, cx + r * 0.6 * std::cos(k * 1.1), cy + r * 0.6 * std::sin(k * 1.1), 3,
                 0xFFB0642A);
  } else {
    FillCircle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.15, 0xA0FFFFFF);
    for (int k = 0; k < 3; ++k)
      SoftDisc(cr, cx + (k - 1) * r * 0.8, cy + r * 1.1, 6, 0xC08ED0F0, 0.4);
  }
}

}  // namespace

static void DrawRepair(cairo_t* cr, Repair what, double w, double h, bool fixed) {
  switch (what) {
    case kFence: FenceSection(cr, w, h, !fixed); break;
    case kCart: Cart(cr, w, h, !fixed); break;
    case kLantern: LanternPost(cr, w, h, fixed); break;
    case kFlowers: FlowerBed(cr, w, h, fixed); break;
    case kLog: Log(cr, w, h, fixed); break;
    case kBoat: Rowboat(cr, w, h, fixed); break;
    case kPump: Pump(cr, w, h, fixed); break;
    case kSapling: Sapling(cr, w, h, fixed); break;
    case kPaddles: Paddles(cr, w, h, fixed); break;
    case kGear: GearThing(cr, w, h, fixed); break;
  }
}

void DrawBroken(cairo_t* cr, Repair what, double w, double h) { DrawRepair(cr, what, w, h, false); }
void DrawRepaired(cairo_t* cr, Repair what, double w, double h) {
  DrawRepair(cr, what, w, h, true);
}

void DrawAccent(cairo_t* cr, int column, double w, double h) {
  double cx = w / 2, cy = h / 2;
  switch (column) {
    case 0:  // a robin come to sit by the mended thing
      Ellipse(cr, cx, cy, w * 0.3, h * 0.22);
      SetColour(cr, 0xFF8A5A3A);
      cairo_fill(cr);
      Ellipse(cr, cx - w * 0.08, cy + h * 0.05, w * 0.16, h * 0.14);
      SetColour(cr, 0xFFE0603A);
      cairo_fill(cr);
      FillCircle(cr, cx - w * 0.2, cy - h * 0.18, w * 0.14, 0xFF8A5A3A);
      FillCircle(cr, cx - w * 0.24, cy - h * 0.2, 1.5, 0xFF1A1A1A);
      cairo_move_to(cr, cx - w * 0.34, cy - h * 0.18);
      cairo_line_to(cr, cx - w * 0.46, cy - h * 0.14);
      Outline(cr, 2, 0xFFE8B040);
      break;
    case 1:  // a little heap of shavings and a fresh board
      Plank(cr, cx, cy + h * 0.1, w * 0.8, h * 0.18, -0.15, 0xFFD8B078);
      for (int k = 0; k < 4; ++k)
        FillCircle(cr, cx - w * 0.3 + k * w * 0.2, cy + h * 0.32, 3, 0xFFE8C898);
      break;
    case 2:  // a warm glow
      SoftDisc(cr, cx, cy, std::min(w, h) * 0.5, 0xA0FFE080, 0.2);
      StarPath(cr, cx, cy, std::min(w, h) * 0.2, std::min(w, h) * 0.06, 4);
      SetColour(cr, 0xFFFFF6C8);
      cairo_fill(cr);
      break;
    default:  // a butterfly
      for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, cx + s * w * 0.2, cy - h * 0.08, w * 0.2, h * 0.2);
        SetColour(cr, 0xFFF0A0C8);
        cairo_fill(cr);
        Ellipse(cr, cx + s * w * 0.16, cy + h * 0.16, w * 0.13, h * 0.13);
        SetColour(cr, 0xFFB48AE0);
        cairo_fill(cr);
      }
      cairo_move_to(cr, cx, cy - h * 0.25);
      cairo_line_to(cr, cx, cy + h * 0.28);
      Outline(cr, 2.5, 0xFF3A2A2A);
      break;
  }
}

// ---------------------------------------------------------------- wheel and overlays

void DrawWheel(cairo_t* cr, bool front, double size) {
  double c = size / 2, r = c - 4;
  if (!front) {  // the rim and its paddles
    for (int k = 0; k < 16; ++k) {
      double a = k * M_PI / 8;
      cairo_save(cr);
      cairo_translate(cr, c + (r - 6) * std::cos(a), c + (r - 6) * std::sin(a));
      cairo_rotate(cr, a);
      cairo_rectangle(cr, -7, -5, 14, 10);
      SetColour(cr, k % 2 ? 0xFF7A5A3C : 0xFF6A4A30);
      cairo_fill_preserve(cr);
      Outline(cr, 1, 0xFF3A2A1A);
      cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r - 12, 0, 2 * M_PI);
    Outline(cr, 5, 0xFF5C4030);
    return;
  }
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4;
    cairo_move_to(cr, c + 8 * std::cos(a), c + 8 * std::sin(a));
    cairo_line_to(cr, c + (r - 12) * std::cos(a), c + (r - 12) * std::sin(a));
  }
  Outline(cr, 4, 0xFF8A6A48);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r - 12, 0, 2 * M_PI);
  Outline(cr, 2, 0xFFA8865C);
  FillCircle(cr, c, c, 10, 0xFF4A3628);
  FillCircle(cr, c - 2, c - 2, 4, 0xFF8A7A6A);
}

void DrawOverlay(cairo_t* cr, int group, int which, int w, int h) {
  Rng r(700u + static_cast<uint32_t>(group * 8 + which));
  auto bunting = [&](double x0, double y0, double x1, double y1, double sag, int flags) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    Outline(cr, 1.2, 0xFF5A4A3A);
    const uint32_t colours[4] = {0xFFE85A4A, 0xFFF5D04A, 0xFF5AA0E0, 0xFF6EC06A};
    for (int k = 1; k < flags; ++k) {
      double t = double(k) / flags, x = x0 + (x1 - x0) * t;
      double y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t) * 0.75;
      cairo_move_to(cr, x - 5, y);
      cairo_line_to(cr, x + 5, y);
      cairo_line_to(cr, x, y + 11);
      cairo_close_path(cr);
      SetColour(cr, colours[k % 4]);
      cairo_fill(cr);
    }
  };
  switch (group * 10 + which) {
    case 10:  // Willow Brook, first board won: ducks on the brook
      for (int k = 0; k < 3; ++k) {
        double x = 40 + k * 40, y = 30 + (k % 2) * 16;
        Ellipse(cr, x, y, 14, 7);
        SetColour(cr, k ? 0xFF9A7A5A : 0xFFF4EEDC);
        cairo_fill(cr);
        FillCircle(cr, x - 11, y - 8, 6, k ? 0xFF8A6A4A : 0xFF3A8A5A);
        cairo_move_to(cr, x - 16, y - 8);
        cairo_line_to(cr, x - 22, y - 6);
        Outline(cr, 3, 0xFFE8A030);
      }
      break;
    case 11:  // Willow Brook finished: bunting across the mill and flower boxes
      bunting(6, 20, w - 6, 8, 22, 12);
      for (int k = 0; k < 2; ++k) {
        cairo_rectangle(cr, 56 + k * 60, h - 18, 30, 8);
        SetColour(cr, 0xFF8A5A3A);
        cairo_fill(cr);
        for (int f = 0; f < 4; ++f)
          FillCircle(cr, 60 + k * 60 + f * 7, h - 21, 3.5, f % 2 ? 0xFFE85A7A : 0xFFF5D04A);
      }
      break;
    case 20:  // Lantern Harbour finished: lanterns strung along the quay
    case 40:  // Starfall Heights finished: lanterns and a ribbon of light over the heights
      if (group == 4) {
        for (int band = 0; band < 3; ++band) {
          cairo_move_to(cr, 0, 60 + band * 16);
          for (double x = 0; x <= w; x += 20)
            cairo_line_to(cr, x, 60 + band * 16 + 18 * std::sin(x * 0.012 + band));
          cairo_set_line_width(cr, 10 - band * 2);
          SetColour(cr, band == 1 ? 0x5060F0C0 : 0x4080C0F0);
          cairo_stroke(cr);
        }
      }
      {
        double y0 = group == 4 ? h - 40 : 30;
        cairo_move_to(cr, 6, y0);
        cairo_curve_to(cr, w * 0.3, y0 + 30, w * 0.7, y0 + 30, w - 6, y0);
        Outline(cr, 1.2, 0xFF3A3028);
        for (int k = 1; k < 9; ++k) {
          double t = k / 9.0, x = 6 + (w - 12) * t, y = y0 + 30 * 4 * t * (1 - t) * 0.75;
          SoftDisc(cr, x, y + 6, 12, 0x90FFC060, 0.2);
          RoundRect(cr, x - 4, y, 8, 12, 3);
          SetColour(cr, k % 2 ? 0xFFE85A3A : 0xFFF5B040);
          cairo_fill(cr);
        }
      }
      break;
    case 30:  // Fennel Abbey, first board won: scaffolding up the tower
      cairo_set_line_width(cr, 2.5);
      SetColour(cr, 0xFF9A7A50);
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 4 + k * (w - 8) / 2.0, 0);
        cairo_line_to(cr, 4 + k * (w - 8) / 2.0, h);
      }
      for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 0, 10 + k * (h - 20) / 3.0);
        cairo_line_to(cr, w, 10 + k * (h - 20) / 3.0);
      }
      cairo_move_to(cr, 4, h);
      cairo_line_to(cr, w - 4, 10);
      cairo_stroke(cr);
      break;
    case 31:  // Fennel Abbey finished: doves over the tower and banners on the wall
      for (int k = 0; k < 5; ++k) {
        double x = r.Range(20, w - 20), y = r.Range(14, 80);
        cairo_move_to(cr, x - 10, y);
        cairo_curve_to(cr, x - 6, y - 7, x - 2, y - 5, x, y);
        cairo_curve_to(cr, x + 2, y - 5, x + 6, y - 7, x + 10, y);
        Outline(cr, 2.5, 0xFFF8F8F8);
      }
      for (int k = 0; k < 3; ++k) {
        double x = 20 + k * (w - 60) / 2.0;
        cairo_move_to(cr, x, h - 50);
        cairo_line_to(cr, x + 20, h - 50);
        cairo_line_to(cr, x + 20, h - 14);
        cairo_line_to(cr, x + 10, h - 22);
        cairo_line_to(cr, x, h - 14);
        cairo_close_path(cr);
        SetColour(cr, k % 2 ? 0xFFA88AD8 : 0xFFF2D35A);
        cairo_fill(cr);
      }
      break;
    default: break;
  }
}

}  // namespace pictures
