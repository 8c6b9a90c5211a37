// The five picture-board landscapes, each in four stages of repair. Every picture is a full
// landscape with depth (sky, far hills, the group's landmark in the middle distance, near
// ground), since it is also the level backdrop behind the board. Stage 0 is grey, overgrown
// and broken; each later stage mends more of it, and the final pass brings the colour back.
#include <algorithm>
#include <cmath>

#include "bank_pictures.h"

namespace pictures {
namespace {

constexpr double kW = 800, kH = 600;

void Rgb(cairo_pattern_t* p, double at, uint32_t c) {
  cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                    (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

// Fills the current path with a vertical gradient.
void FillV(cairo_t* cr, double y0, double y1, uint32_t c0, uint32_t c1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb(p, 0, c0);
  Rgb(p, 1, c1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Sky(uint32_t top, uint32_t mid, uint32_t horizon, double horizonY, cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizonY);
  Rgb(p, 0, top);
  Rgb(p, 0.55, mid);
  Rgb(p, 1, horizon);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A hill or mountain line across the picture, filled down to the bottom.
double RidgeY(double x, double base, double amp, uint32_t seed) {
  double p1 = (seed % 97) * 0.07, p2 = (seed % 53) * 0.13, p3 = (seed % 31) * 0.21;
  return base - amp * (0.6 * std::sin(x * 0.0085 + p1) + 0.3 * std::sin(x * 0.023 + p2) +
                       0.1 * std::sin(x * 0.061 + p3));
}

void Ridge(cairo_t* cr, double base, double amp, uint32_t seed, uint32_t top, uint32_t bottom) {
  cairo_move_to(cr, 0, kH);
  for (double x = 0; x <= kW; x += 8) cairo_line_to(cr, x, RidgeY(x, base, amp, seed));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  FillV(cr, base - amp, base + 120, top, bottom);
}

// Jagged peaks with snow on their tips.
void Peaks(cairo_t* cr, double base, double height, uint32_t seed, uint32_t rock, uint32_t snow) {
  Rng r(seed);
  std::vector<std::pair<double, double>> pts;
  double x = -20;
  bool up = true;
  while (x < kW + 40) {
    double y = up ? base - height * r.Range(0.55, 1.0) : base - height * r.Range(0.1, 0.35);
    pts.push_back({x, y});
    x += r.Range(50, 95);
    up = !up;
  }
  cairo_move_to(cr, -20, kH);
  for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_line_to(cr, kW + 40, kH);
  cairo_close_path(cr);
  FillV(cr, base - height, base + 80, rock, Shade(rock, 0.75));
  // the lit flank of each peak, and its snow cap
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    auto [px, py] = pts[i];
    if (py > pts[i - 1].second || py > pts[i + 1].second) continue;
    double depth = base - py;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, pts[i + 1].first, pts[i + 1].second);
    cairo_line_to(cr, px + 6, base + 20);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 28));
    cairo_fill(cr);
    double cap = depth * 0.3;
    double lx = px + (pts[i - 1].first - px) * cap / (pts[i - 1].second - py + 1e-3);
    double rx = px + (pts[i + 1].first - px) * cap / (pts[i + 1].second - py + 1e-3);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, rx, py + cap);
    cairo_line_to(cr, px + (rx - px) * 0.4, py + cap * 0.75);
    cairo_line_to(cr, px, py + cap * 1.05);
    cairo_line_to(cr, px + (lx - px) * 0.5, py + cap * 0.7);
    cairo_line_to(cr, lx, py + cap);
    cairo_close_path(cr);
    SetColour(cr, snow);
    cairo_fill(cr);
  }
}

void Cloud(cairo_t* cr, double x, double y, double s, uint32_t c) {
  const double puffs[6][3] = {{0, 0, 1},           {-0.9, 0.25, 0.7}, {0.95, 0.2, 0.75},
                              {-0.4, -0.45, 0.75}, {0.45, -0.4, 0.8}, {1.6, 0.4, 0.5}};
  for (auto& p : puffs)
    FillCircle(cr, x + p[0] * 34 * s, y + p[1] * 30 * s, p[2] * 30 * s, Shade(c, 0.93));
  for (auto& p : puffs)
    FillCircle(cr, x + p[0] * 34 * s - 3 * s, y + p[1] * 30 * s - 5 * s, p[2] * 26 * s, c);
}

void Clouds(cairo_t* cr, uint32_t seed, int n, double y0, double y1, uint32_t c) {
  Rng r(seed);
  for (int i = 0; i < n; ++i) {
    double x = r.Range(-30, kW + 30), y = r.Range(y0, y1);
    Cloud(cr, x, y, r.Range(0.5, 1.0), c);
  }
}

// A round-crowned tree standing on (x, y), s = crown radius.
void Tree(cairo_t* cr, double x, double y, double s, uint32_t leaf, bool bare) {
  cairo_move_to(cr, x - s * 0.14, y);
  cairo_line_to(cr, x - s * 0.07, y - s * 1.2);
  cairo_line_to(cr, x + s * 0.07, y - s * 1.2);
  cairo_line_to(cr, x + s * 0.14, y);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5C4030);
  cairo_fill(cr);
  if (bare) {
    cairo_set_line_width(cr, std::max(1.5, s * 0.07));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, 0xFF5C4030);
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, x, y - s * (1.0 + 0.1 * std::abs(i)));
      cairo_line_to(cr, x + i * s * 0.35, y - s * (1.7 + 0.15 * (2 - std::abs(i))));
    }
    cairo_stroke(cr);
    return;
  }
  const double blobs[5][3] = {{0, -1.75, 0.75},
                              {-0.55, -1.35, 0.6},
                              {0.55, -1.4, 0.62},
                              {-0.2, -2.15, 0.5},
                              {0.3, -1.05, 0.5}};
  for (auto& b : blobs) FillCircle(cr, x + b[0] * s, y + b[1] * s, b[2] * s, Shade(leaf, 0.72));
  for (auto& b : blobs)
    FillCircle(cr, x + b[0] * s - s * 0.08, y + b[1] * s - s * 0.1, b[2] * s * 0.82, leaf);
  for (auto& b : blobs)
    FillCircle(cr, x + b[0] * s - s * 0.2, y + b[1] * s - s * 0.22, b[2] * s * 0.35,
               Shade(leaf, 1.25));
}

void Pine(cairo_t* cr, double x, double y, double s, uint32_t c) {
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5);
  SetColour(cr, 0xFF4A3428);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    double top = y - s * (1.3 + 0.55 * i), wide = s * (0.6 - 0.14 * i),
           bottom = y - s * (0.35 + 0.5 * i);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + wide, bottom);
    cairo_line_to(cr, x - wide, bottom);
    cairo_close_path(cr);
    SetColour(cr, Shade(c, 1.0 - 0.05 * i));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x, top, wide, bottom - top);
    SetColour(cr, WithAlpha(0xFF000000, 40));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Willow(cairo_t* cr, double x, double y, double s, uint32_t leaf) {
  cairo_move_to(cr, x - s * 0.15, y);
  cairo_curve_to(cr, x - s * 0.1, y - s * 0.6, x - s * 0.2, y - s * 0.9, x, y - s * 1.3);
  cairo_curve_to(cr, x + s * 0.1, y - s * 0.9, x + s * 0.1, y - s * 0.6, x + s * 0.15, y);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5A4634);
  cairo_fill(cr);
  FillCircle(cr, x, y - s * 1.35, s * 0.75, Shade(leaf, 0.8));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 26; ++i) {
    double a = -2.6 + i * (5.2 / 25);
    double sx = x + std::sin(a) * s * 0.7, sy = y - s * 1.35 - std::cos(a) * s * 0.45;
    double len = s * (0.9 + 0.35 * std::cos(a * 1.7));
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + std::sin(a) * s * 0.35, sy + len * 0.3, sx + std::sin(a) * s * 0.42,
                   sy + len * 0.7, sx + std::sin(a) * s * 0.4, sy + len);
    cairo_set_line_width(cr, s * 0.09);
    SetColour(cr, i % 2 ? leaf : Shade(leaf, 1.2));
    cairo_stroke(cr);
  }
}

void Tufts(cairo_t* cr, Rng& r, int n, double y0, double y1, uint32_t c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    double x = r.Range(0, kW), y = r.Range(y0, y1), s = 3 + 6 * (y - y0) / (y1 - y0 + 1);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * s * 0.3, y);
      cairo_line_to(cr, x + k * s * 0.9, y - s * (1.2 - 0.3 * std::abs(k)));
    }
    cairo_set_line_width(cr, 1.2 + s * 0.12);
    SetColour(cr, (i % 3) ? c : Shade(c, 1.2));
    cairo_stroke(cr);
  }
}

void Flowers(cairo_t* cr, Rng& r, int n, double y0, double y1, const uint32_t* colours,
             int nColours) {
  for (int i = 0; i < n; ++i) {
    double x = r.Range(0, kW), y = r.Range(y0, y1), s = 1.5 + 3.0 * (y - y0) / (y1 - y0 + 1);
    uint32_t c = colours[r.Next() % static_cast<uint32_t>(nColours)];
    for (int k = 0; k < 5; ++k)
      FillCircle(cr, x + std::cos(k * 1.2566) * s, y + std::sin(k * 1.2566) * s * 0.7, s * 0.75, c);
    FillCircle(cr, x, y, s * 0.5, 0xFFFFE27A);
  }
}

// A cottage with its door at the bottom centre; broken leaves holes in the roof and boards
// over the windows, lit windows glow warm.
void Cottage(cairo_t* cr, double x, double y, double w, double h, uint32_t wall, uint32_t roof,
             bool broken, bool lit) {
  cairo_rectangle(cr, x, y + h * 0.4, w, h * 0.6);
  FillV(cr, y + h * 0.4, y + h, wall, Shade(wall, 0.82));
  cairo_rectangle(cr, x + w * 0.62, y + h * 0.4, w * 0.38, h * 0.6);
  SetColour(cr, WithAlpha(0xFF000000, 30));
  cairo_fill(cr);
  cairo_move_to(cr, x - w * 0.08, y + h * 0.45);
  cairo_line_to(cr, x + w * 0.5, y);
  cairo_line_to(cr, x + w * 1.08, y + h * 0.45);
  cairo_close_path(cr);
  FillV(cr, y, y + h * 0.45, Shade(roof, 1.1), Shade(roof, 0.8));
  if (broken) {
    cairo_move_to(cr, x + w * 0.55, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.72, y + h * 0.22);
    cairo_line_to(cr, x + w * 0.66, y + h * 0.34);
    cairo_line_to(cr, x + w * 0.5, y + h * 0.3);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2E2420);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x + w * 0.42, y + h * 0.68, w * 0.16, h * 0.32);
  SetColour(cr, 0xFF5C3E2A);
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    double wx = x + w * (i ? 0.72 : 0.14), wy = y + h * 0.56;
    cairo_rectangle(cr, wx, wy, w * 0.14, h * 0.16);
    SetColour(cr, lit ? 0xFFFFD77A : 0xFF3A4450);
    cairo_fill(cr);
    if (broken) {
      cairo_set_line_width(cr, 2);
      SetColour(cr, 0xFF8A6A48);
      cairo_move_to(cr, wx - 2, wy + 2);
      cairo_line_to(cr, wx + w * 0.14 + 2, wy + h * 0.14);
      cairo_stroke(cr);
    }
  }
}

void Smoke(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 5; ++i)
    SoftDisc(cr, x + i * 6 + std::sin(i) * 4, y - i * 12, 7 + i * 2.5, 0x70E8E8E8, 0.3);
}

void Sun(cairo_t* cr, double x, double y, double r, uint32_t c) {
  SoftDisc(cr, x, y, r * 4, WithAlpha(c, 70), 0.0);
  SoftDisc(cr, x, y, r * 1.8, WithAlpha(c, 140), 0.3);
  FillCircle(cr, x, y, r, Shade(c, 1.15));
}

void Fence(cairo_t* cr, double x0, double x1, double y, double h, uint32_t c, int broken,
           uint32_t seed) {
  Rng r(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColour(cr, c);
  for (double x = x0; x <= x1; x += h * 0.8) {
    double lean = broken && r.Unit() < 0.4 ? r.Range(-0.5, 0.5) : 0;
    if (broken > 1 && r.Unit() < 0.3) continue;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + lean * h, y - h);
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
  }
  for (int rail = 0; rail < 2; ++rail) {
    double ry = y - h * (0.35 + 0.35 * rail);
    if (broken) {
      for (double x = x0; x < x1; x += h * 1.6)
        if (r.Unit() > 0.45) {
          cairo_move_to(cr, x, ry);
          cairo_line_to(cr, x + h * 1.6, ry + r.Range(-3, 3));
        }
    } else {
      cairo_move_to(cr, x0, ry);
      cairo_line_to(cr, x1, ry);
    }
    cairo_set_line_width(cr, h * 0.09);
    cairo_stroke(cr);
  }
}

// The near ground's path, from the bottom of the picture into the middle distance.
void Path(cairo_t* cr, double bottomX, double topX, double topY, uint32_t c) {
  cairo_move_to(cr, bottomX - 90, kH);
  cairo_curve_to(cr, bottomX - 60, kH - 90, topX - 90, topY + 80, topX - 8, topY);
  cairo_line_to(cr, topX + 8, topY);
  cairo_curve_to(cr, topX + 40, topY + 80, bottomX + 120, kH - 100, bottomX + 110, kH);
  cairo_close_path(cr);
  FillV(cr, topY, kH, Shade(c, 0.9), c);
}

// ------------------------------------------------------------------- Mill Meadows (0)

void Windmill(cairo_t* cr, double hx, double hy, int stage) {
  cairo_move_to(cr, hx - 34, hy + 135);
  cairo_line_to(cr, hx - 20, hy + 5);
  cairo_line_to(cr, hx + 20, hy + 5);
  cairo_line_to(cr, hx + 34, hy + 135);
  cairo_close_path(cr);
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
    double a = -0.5 + i * (sails == 2 ? M_PI : M_PI / 2);
    double ca = std::cos(a), sa = std::sin(a);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx + ca * len, hy + sa * len);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF5C4030);
    cairo_stroke(cr);
    // the lattice (and on the last stage its cloth) beside each arm
    double nx = -sa, ny = ca;
    cairo_move_to(cr, hx + ca * 18, hy + sa * 18);
    cairo_line_to(cr, hx + ca * len, hy + sa * len);
    cairo_line_to(cr, hx + ca * len + nx * 20, hy + sa * len + ny * 20);
    cairo_line_to(cr, hx + ca * 18 + nx * 20, hy + sa * 18 + ny * 20);
    cairo_close_path(cr);
    if (stage >= 3) {
      SetColour(cr, 0xFFF6EEDC);
      cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, 0xFF6A5040);
    cairo_stroke(cr);
    for (double d = 30; d < len; d += 14) {
      cairo_move_to(cr, hx + ca * d, hy + sa * d);
      cairo_line_to(cr, hx + ca * d + nx * 20, hy + sa * d + ny * 20);
    }
    cairo_stroke(cr);
  }
  FillCircle(cr, hx, hy, 6, 0xFF4A3428);
}

void Fields(cairo_t* cr, int stage) {
  // patchwork fields along the far slope, fallow at first, golden as the farm recovers
  const double bands[4][4] = {
      {20, 250, 8, 14}, {270, 470, 4, 12}, {40, 200, 26, 16}, {230, 450, 22, 18}};
  for (int i = 0; i < 4; ++i) {
    bool gold = i < stage + 1;
    double x0 = bands[i][0], x1 = bands[i][1], d = bands[i][2], th = bands[i][3];
    cairo_move_to(cr, x0, RidgeY(x0, 330, 34, 19) + d + th * 0.5);
    for (double x = x0; x <= x1; x += 6) cairo_line_to(cr, x, RidgeY(x, 330, 34, 19) + d);
    for (double x = x1; x >= x0; x -= 6) cairo_line_to(cr, x - 6, RidgeY(x, 330, 34, 19) + d + th);
    cairo_close_path(cr);
    uint32_t c = gold ? (i % 2 ? 0xFFE2C05A : 0xFFD8AE48) : (i % 2 ? 0xFF9AA46A : 0xFFA89A6A);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, WithAlpha(Shade(c, 0.6), 90));
    for (double x = x0 + 8; x < x1 - 4; x += 10) {
      double y = RidgeY(x, 330, 34, 19) + d;
      cairo_move_to(cr, x, y + 2);
      cairo_line_to(cr, x - 5, y + th - 1);
    }
    cairo_stroke(cr);
  }
}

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
  Windmill(cr, 640, 190, stage);
  Tree(cr, 520, 330, 16, 0xFF6E9E4E, false);
  Tree(cr, 760, 318, 14, 0xFF6E9E4E, false);
  // the farm on the left
  Tree(cr, 60, 350, 22, 0xFF5E9048, stage == 0);
  Cottage(cr, 120, 270, 120, 95, 0xFFEADBC0, 0xFFA85A40, stage < 2, stage >= 3);
  cairo_rectangle(cr, 200, 262, 12, 30);
  SetColour(cr, 0xFF8A6E58);
  cairo_fill(cr);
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
  Fence(cr, 20, 330, 470, 30, 0xFF8A6A48, stage < 2 ? 2 - stage : 0, 5);
  Rng r(100 + stage);
  Tufts(cr, r, 140, 400, 600, 0xFF3E7430);
  const uint32_t petals[4] = {0xFFFFFFFF, 0xFFE86A6A, 0xFFF5D04A, 0xFFB48AE0};
  Flowers(cr, r, 20 + 40 * stage, 420, 595, petals, 4);
  Tree(cr, 740, 590, 46, 0xFF568A40, false);
}

// ------------------------------------------------------------------- Willow Brook (1)

void BrookPath(cairo_t* cr) {
  cairo_move_to(cr, 470, 268);
  cairo_curve_to(cr, 560, 270, 660, 282, 640, 300);
  cairo_curve_to(cr, 600, 340, 300, 380, 300, 460);
  cairo_curve_to(cr, 300, 520, 360, 560, 330, 600);
  cairo_line_to(cr, 580, 600);
  cairo_curve_to(cr, 560, 540, 470, 500, 480, 450);
  cairo_curve_to(cr, 500, 380, 720, 340, 700, 292);
  cairo_curve_to(cr, 690, 270, 560, 258, 470, 262);
  cairo_close_path(cr);
}

void MillHouse(cairo_t* cr, int stage) {
  // stone base in the water, timber walls, the hub mount where the wheel turns
  cairo_rectangle(cr, 610, 150, 160, 140);
  FillV(cr, 150, 290, 0xFFCFC0A4, 0xFFA8987E);
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 6; ++k) {
      RoundRect(cr, 612 + k * 27 + (row % 2) * 12, 236 + row * 14, 24, 11, 3);
      SetColour(cr, Shade(0xFF9A8C78, 0.9 + 0.05 * ((row + k) % 3)));
      cairo_fill(cr);
    }
  for (int k = 0; k < 7; ++k) {
    cairo_rectangle(cr, 616 + k * 22, 156, 3, 78);
    SetColour(cr, WithAlpha(0xFF5C4030, 90));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 596, 158);
  cairo_line_to(cr, 690, 92);
  cairo_line_to(cr, 784, 158);
  cairo_close_path(cr);
  FillV(cr, 92, 158, stage == 0 ? 0xFF6E6460 : 0xFF8E5040, stage == 0 ? 0xFF4E4440 : 0xFF6A3A30);
  if (stage == 0) {
    cairo_move_to(cr, 700, 110);
    cairo_line_to(cr, 730, 128);
    cairo_line_to(cr, 712, 146);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2A2420);
    cairo_fill(cr);
  }
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, 660 + i * 60, 180, 22, 26);
    SetColour(cr, stage >= 2 ? 0xFFFFD77A : 0xFF3A4450);
    cairo_fill(cr);
  }
  // the wheel pit's stone walls, the hub's mount and the wooden chute that feeds it on its trestle
  cairo_rectangle(cr, 520, 250, 92, 44);
  FillV(cr, 250, 294, 0xFFA89A84, 0xFF7E7262);
  cairo_rectangle(cr, 530, 262, 72, 30);
  SetColour(cr, stage == 0 ? 0xFF4E5444 : 0xFF3E6A86);
  cairo_fill(cr);
  // two stout posts with a cross brace carry the flume
  for (double x : {486.0, 540.0}) {
    cairo_rectangle(cr, x - 4, 140, 8, 124);
    FillV(cr, 140, 264, 0xFF7A5A3C, 0xFF5A4028);
  }
  cairo_move_to(cr, 486, 170);
  cairo_line_to(cr, 540, 240);
  cairo_move_to(cr, 540, 170);
  cairo_line_to(cr, 486, 240);
  cairo_set_line_width(cr, 4);
  SetColour(cr, 0xFF6A4A30);
  cairo_stroke(cr);
  cairo_rectangle(cr, kWheelX - 4, kWheelY - 8, 30, 16);
  SetColour(cr, 0xFF5C4030);
  cairo_fill(cr);
  FillCircle(cr, kWheelX, kWheelY, 9, 0xFF3E2E22);
  cairo_move_to(cr, 462, 124);
  cairo_line_to(cr, 590, 136);
  cairo_line_to(cr, 590, 154);
  cairo_line_to(cr, 462, 142);
  cairo_close_path(cr);
  SetColour(cr, 0xFF7A5A3C);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0xFF4A3422);
  for (double x = 474; x < 590; x += 16) {  // the flume's boards
    cairo_move_to(cr, x, 125 + (x - 462) * 0.094);
    cairo_line_to(cr, x, 143 + (x - 462) * 0.094);
  }
  cairo_stroke(cr);
  if (stage >= 2) {  // water runs along the mended chute
    cairo_move_to(cr, 466, 126);
    cairo_line_to(cr, 588, 138);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF8ED0F0);
    cairo_stroke(cr);
  }
}

void Bridge(cairo_t* cr, int stage) {
  // a stone arch over the brook; the middle stones are missing until the third stage
  double y = 440;
  cairo_move_to(cr, 270, y);
  cairo_curve_to(cr, 330, y - 40, 450, y - 40, 510, y);
  cairo_line_to(cr, 510, y + 22);
  cairo_line_to(cr, 470, y + 22);
  cairo_curve_to(cr, 450, y - 10, 330, y - 10, 310, y + 22);
  cairo_line_to(cr, 270, y + 22);
  cairo_close_path(cr);
  FillV(cr, y - 40, y + 22, 0xFFC8BCA6, 0xFF8E8272);
  if (stage < 2) {
    cairo_move_to(cr, 370, y - 40);
    cairo_line_to(cr, 420, y - 40);
    cairo_line_to(cr, 410, y - 6);
    cairo_line_to(cr, 395, y - 16);
    cairo_line_to(cr, 380, y - 4);
    cairo_close_path(cr);
    SetColour(cr, 0xFF5E8EA8);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, WithAlpha(0xFF4A4038, 120));
  for (double x = 290; x < 500; x += 22) {
    cairo_move_to(cr, x, y - 26 + std::abs(x - 390) * 0.2);
    cairo_line_to(cr, x, y - 10 + std::abs(x - 390) * 0.2);
  }
  cairo_stroke(cr);
}

void WillowBrook(cairo_t* cr, int stage) {
  Sky(0xFF7EB4DA, 0xFFB4D6E4, 0xFFE8EDD4, 300, cr);
  Sun(cr, 470, 70, 22, 0xFFFFF0C0);
  Clouds(cr, 23, 4, 50, 180, 0xFFFFFFFF);
  Ridge(cr, 250, 30, 41, 0xFF93AECC, 0xFFAFC4CC);
  // the wood on the far bank
  Rng wood(5);
  for (double x = -10; x < 820; x += 22) {
    double y = RidgeY(x, 290, 12, 3);
    FillCircle(cr, x, y, wood.Range(16, 26), 0xFF5E8C58);
    FillCircle(cr, x - 4, y - 5, wood.Range(10, 16), 0xFF6E9E62);
  }
  cairo_move_to(cr, 0, 290);
  cairo_curve_to(cr, 300, 270, 500, 300, 800, 280);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 280, 600, stage == 0 ? 0xFF96A064 : 0xFF86BA62, stage == 0 ? 0xFF6A7444 : 0xFF4A8A3E);
  Rng r(200 + stage);
  Tufts(cr, r, 110, 300, 600, 0xFF3E7430);
  const uint32_t petals[3] = {0xFFFFFFFF, 0xFFF5D04A, 0xFF9AB8F0};
  Flowers(cr, r, 15 + 35 * stage, 320, 595, petals, 3);
  // the brook: murky and choked at first, clear and bright once mended
  BrookPath(cr);
  uint32_t water = stage == 0 ? 0xFF7A8666 : stage == 1 ? 0xFF6A9AA4 : 0xFF5AA6D2;
  FillV(cr, 260, 600, Shade(water, 1.25), water);
  cairo_save(cr);
  BrookPath(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 40; ++i) {
    double x = r.Range(280, 700), y = r.Range(270, 600), l = 6 + (y - 260) * 0.05;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, stage == 0 ? 40 : 110));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  MillHouse(cr, stage);
  Bridge(cr, stage);
  Willow(cr, 110, 330, 70, stage == 0 ? 0xFF8E9A58 : 0xFF7AB05A);
  Willow(cr, 230, 300, 40, stage == 0 ? 0xFF8E9A58 : 0xFF86B866);
  Tree(cr, 770, 330, 22, 0xFF5E9048, stage == 0);
  // reeds along the banks, lilies on the water from the second stage
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 40; ++i) {
    double x = i < 20 ? r.Range(270, 330) : r.Range(470, 560), y = r.Range(470, 590);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.Range(-4, 4), y - r.Range(18, 34));
    SetColour(cr, 0xFF4E7A34);
    cairo_stroke(cr);
  }
  if (stage >= 1)
    for (int i = 0; i < 4 + 3 * stage; ++i) {
      double x = r.Range(340, 470), y = r.Range(480, 580);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1, 0.45);
      FillCircle(cr, 0, 0, 10, 0xFF4E9A48);
      cairo_restore(cr);
      if (i % 2) FillCircle(cr, x, y - 2, 3, 0xFFF4B8D0);
    }
}

// ------------------------------------------------------------------- Lantern Harbour (2)

void Lighthouse(cairo_t* cr, double x, double top, int stage) {
  cairo_move_to(cr, x - 22, 280);
  cairo_line_to(cr, x - 13, top + 30);
  cairo_line_to(cr, x + 13, top + 30);
  cairo_line_to(cr, x + 22, 280);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  SetColour(cr, 0xFFF2EDE4);
  cairo_fill(cr);
  for (int b = 0; b < 4; ++b) {
    cairo_rectangle(cr, x - 30, top + 50 + b * 56, 60, 26);
    SetColour(cr, stage == 0 ? 0xFF8A6A64 : 0xFFC8463A);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x + 4, top, 30, 300);
  SetColour(cr, WithAlpha(0xFF000000, 40));
  cairo_fill(cr);
  cairo_restore(cr);
  // the lamp room: dark and cracked at first, lit with beams at the end
  bool lit = stage >= 2;
  if (stage >= 3) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, x, top + 16);
      cairo_line_to(cr, x + s * 260, top - 20);
      cairo_line_to(cr, x + s * 260, top + 50);
      cairo_close_path(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + s * 260, 0);
      Rgb(p, 0, 0x90FFF0B0);
      Rgb(p, 1, 0x00FFF0B0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
  if (lit) SoftDisc(cr, x, top + 16, 50, 0xB0FFE080, 0.2);
  cairo_rectangle(cr, x - 14, top + 4, 28, 26);
  SetColour(cr, lit ? 0xFFFFE8A0 : 0xFF3A4450);
  cairo_fill(cr);
  cairo_move_to(cr, x - 18, top + 6);
  cairo_line_to(cr, x, top - 14);
  cairo_line_to(cr, x + 18, top + 6);
  cairo_close_path(cr);
  SetColour(cr, 0xFF3E4858);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 19, top + 28, 38, 5);
  cairo_fill(cr);
}

void Boat(cairo_t* cr, double x, double y, double s, uint32_t hull, bool sail) {
  cairo_move_to(cr, x - 40 * s, y - 10 * s);
  cairo_line_to(cr, x + 42 * s, y - 10 * s);
  cairo_curve_to(cr, x + 30 * s, y + 6 * s, x - 26 * s, y + 8 * s, x - 40 * s, y - 10 * s);
  cairo_close_path(cr);
  SetColour(cr, hull);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 1.5 * s, y - 60 * s, 3 * s, 50 * s);
  SetColour(cr, 0xFF5C4030);
  cairo_fill(cr);
  if (sail) {
    cairo_move_to(cr, x + 2 * s, y - 58 * s);
    cairo_curve_to(cr, x + 30 * s, y - 40 * s, x + 32 * s, y - 24 * s, x + 28 * s, y - 14 * s);
    cairo_line_to(cr, x + 2 * s, y - 14 * s);
    cairo_close_path(cr);
    SetColour(cr, 0xFFF4EEDC);
    cairo_fill(cr);
  }
}

void LanternHarbour(cairo_t* cr, int stage) {
  Sky(0xFF4E6AAE, 0xFFD89A8C, 0xFFF6D49C, 250, cr);
  Sun(cr, 330, 236, 30, 0xFFFFD080);
  Clouds(cr, 37, 4, 40, 160, 0xFFF4C8B8);
  // the far headland and the sea
  Ridge(cr, 240, 18, 61, 0xFF8C86A8, 0xFF9C92AC);
  cairo_rectangle(cr, 0, 250, kW, 350);
  FillV(cr, 250, 440, 0xFFE2B090, 0xFF3E6E96);
  Rng r(300 + stage);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 22; ++i) {  // the sun's path on the water
    double y = 256 + i * 8, half = 30 - i * 1.0 + r.Range(-6, 6);
    cairo_move_to(cr, 330 - half, y);
    cairo_line_to(cr, 330 + half, y);
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(0xFFFFE0A0, static_cast<uint8_t>(170 - i * 7)));
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 60; ++i) {
    double x = r.Range(0, kW), y = r.Range(262, 440), l = 5 + (y - 250) * 0.08;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 70));
    cairo_stroke(cr);
  }
  // the lighthouse cliff on the right
  cairo_move_to(cr, 600, 600);
  cairo_line_to(cr, 610, 300);
  cairo_curve_to(cr, 640, 270, 740, 262, 800, 270);
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  FillV(cr, 262, 600, 0xFF8E7E6E, 0xFF5E5048);
  cairo_set_line_width(cr, 2);
  SetColour(cr, WithAlpha(0xFF3E342E, 110));
  for (int k = 0; k < 6; ++k) {
    double y = 330 + k * 42;
    cairo_move_to(cr, 612 - k * 2, y);
    cairo_curve_to(cr, 660, y - 10, 720, y + 12, 800, y - 4);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 608, 305);
  cairo_curve_to(cr, 640, 276, 740, 266, 800, 274);
  cairo_line_to(cr, 800, 290);
  cairo_curve_to(cr, 740, 282, 650, 290, 612, 318);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6E9A58);
  cairo_fill(cr);
  Lighthouse(cr, 705, 110, stage);
  // boats at anchor: more of them afloat as the harbour comes back to life
  Boat(cr, 470, 330, 0.6, 0xFF7A4A38, stage >= 1);
  if (stage >= 1) Boat(cr, 540, 370, 0.8, 0xFF3A6A8A, stage >= 2);
  if (stage >= 3) Boat(cr, 200, 320, 0.55, 0xFFC8463A, true);
  // the quay houses on the left shore
  const uint32_t walls[5] = {0xFFE8D4B0, 0xFFD8A890, 0xFFB8C8D0, 0xFFE8C890, 0xFFC8B8D8};
  for (int i = 0; i < 5; ++i)
    Cottage(cr, -10 + i * 66, 330 - (i % 2) * 16, 64, 100 + (i % 2) * 16, walls[i],
            i % 2 ? 0xFF5A5E78 : 0xFF9A4A3A, stage == 0 && i % 2 == 0, stage >= 1 + i % 3);
  // the quay: stones, bollards, the harbour wall into the water
  cairo_move_to(cr, 0, 430);
  cairo_line_to(cr, 610, 430);
  cairo_line_to(cr, 600, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 430, 600, 0xFFB8A890, 0xFF8A7A68);
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha(0xFF4A4038, 90));
  for (double y = 440; y < 600; y += 16 + (y - 430) * 0.08) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 605, y);
    for (double x = std::fmod(y * 1.7, 40); x < 600; x += 40 + (y - 430) * 0.2) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 14);
    }
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 426, 612, 8);
  SetColour(cr, 0xFF6E6458);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    RoundRect(cr, 90 + i * 140, 412, 14, 22, 4);
    SetColour(cr, 0xFF3E3A38);
    cairo_fill(cr);
  }
  // crates and barrels of the quay's trade, stacked higher as the harbour works again
  for (int k = 0; k <= stage; ++k) {
    double x = 470 - k * 30, y = 560 - (k % 2) * 22;
    cairo_rectangle(cr, x, y - 30, 34, 30);
    FillV(cr, y - 30, y, 0xFFB88A54, 0xFF8A6038);
    cairo_move_to(cr, x, y - 30);
    cairo_line_to(cr, x + 34, y);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF6A4628);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 2 + stage; ++k) {
    double x = 230 + k * 26, y = 500;
    RoundRect(cr, x, y - 34, 22, 34, 6);
    FillV(cr, y - 34, y, 0xFF9A6A40, 0xFF6A4426);
    cairo_rectangle(cr, x, y - 26, 22, 3);
    cairo_rectangle(cr, x, y - 10, 22, 3);
    SetColour(cr, 0xFF3E3A38);
    cairo_fill(cr);
  }
  if (stage == 0) {  // nets and flotsam left lying on the quay
    cairo_set_line_width(cr, 1);
    SetColour(cr, 0xFF6A6A5A);
    for (int i = 0; i < 8; ++i) {
      cairo_move_to(cr, 60 + i * 6, 540);
      cairo_line_to(cr, 90 + i * 4, 590);
    }
    cairo_stroke(cr);
  }
}

// ------------------------------------------------------------------- Fennel Abbey (3)

void Abbey(cairo_t* cr, int stage) {
  uint32_t stone = stage == 0 ? 0xFFB4AA9C : 0xFFD8CCB4;
  // nave
  cairo_rectangle(cr, 470, 210, 250, 110);
  FillV(cr, 210, 320, stone, Shade(stone, 0.8));
  cairo_move_to(cr, 460, 214);
  cairo_line_to(cr, 595, 160);
  cairo_line_to(cr, 730, 214);
  cairo_close_path(cr);
  FillV(cr, 160, 214, stage == 0 ? 0xFF6E6460 : 0xFF7A5A58, stage == 0 ? 0xFF4E4440 : 0xFF5A3E3E);
  if (stage < 2) {  // a gap in the roof
    cairo_move_to(cr, 640, 180);
    cairo_line_to(cr, 690, 196);
    cairo_line_to(cr, 672, 212);
    cairo_line_to(cr, 630, 200);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2E2622);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 620 + i * 26, 300);
    cairo_line_to(cr, 620 + i * 26, 250);
    cairo_arc(cr, 628 + i * 26, 250, 8, M_PI, 0);
    cairo_line_to(cr, 636 + i * 26, 300);
    cairo_close_path(cr);
    SetColour(cr, stage >= 2 ? 0xFF6A8AC8 : 0xFF3A4048);
    cairo_fill(cr);
  }
  // tower: broken off at first, rising a stage at a time
  double towerTop = stage == 0 ? 150 : stage == 1 ? 120 : 92;
  cairo_rectangle(cr, 520, towerTop, 60, 320 - towerTop);
  FillV(cr, towerTop, 320, Shade(stone, 1.05), Shade(stone, 0.78));
  cairo_rectangle(cr, 556, towerTop, 24, 320 - towerTop);
  SetColour(cr, WithAlpha(0xFF000000, 30));
  cairo_fill(cr);
  if (stage < 2) {
    cairo_move_to(cr, 520, towerTop);
    for (int k = 0; k <= 6; ++k) cairo_line_to(cr, 520 + k * 10, towerTop + (k % 2 ? -8 : 4));
    cairo_line_to(cr, 580, towerTop + 10);
    cairo_line_to(cr, 520, towerTop + 10);
    cairo_close_path(cr);
    SetColour(cr, Shade(stone, 0.7));
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, 512, towerTop);
    cairo_line_to(cr, 550, towerTop - 50);
    cairo_line_to(cr, 588, towerTop);
    cairo_close_path(cr);
    FillV(cr, towerTop - 50, towerTop, 0xFF6E6A78, 0xFF4E4A58);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF3E3A48);
    cairo_move_to(cr, 550, towerTop - 50);
    cairo_line_to(cr, 550, towerTop - 66);
    cairo_stroke(cr);
  }
  // the rose window and the door
  FillCircle(cr, 550, 200, 15, stage >= 2 ? 0xFFC86A8A : 0xFF3A4048);
  if (stage >= 2)
    for (int k = 0; k < 8; ++k)
      FillCircle(cr, 550 + 9 * std::cos(k * 0.785), 200 + 9 * std::sin(k * 0.785), 4, 0xFFF2C94C);
  cairo_move_to(cr, 538, 320);
  cairo_line_to(cr, 538, 280);
  cairo_arc(cr, 550, 280, 12, M_PI, 0);
  cairo_line_to(cr, 562, 320);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5C3E2A);
  cairo_fill(cr);
  if (stage < 3) {  // ivy over the walls
    Rng r(77 + stage);
    for (int i = 0; i < 60 - 18 * stage; ++i)
      FillCircle(cr, r.Range(470, 720), r.Range(230, 320), r.Range(3, 6),
                 WithAlpha(0xFF4E7434, 200));
  }
}

void HerbGarden(cairo_t* cr, int stage) {
  // rows of herbs in perspective: weeds at first, lavender and fennel in flower at the end
  for (int row = 0; row < 5; ++row) {
    double y = 430 + row * 34 + row * row * 2, step = 6 + row * 2.5;
    Rng jit(static_cast<uint32_t>(31 + row));
    for (double x0 = -10 + (row % 2) * step; x0 < 820; x0 += step * 2.4) {
      double x = x0 + jit.Range(-step * 0.3, step * 0.3), s = step * jit.Range(0.85, 1.15);
      double pathHalf = 14 + (y - 390) * 0.45;  // the path widens toward the viewer
      if (std::abs(x - 400) < pathHalf + s) continue;
      uint32_t leaf = stage == 0 ? 0xFF8A8A52 : (row % 2 ? 0xFF6A9A58 : 0xFF5E8E64);
      FillCircle(cr, x, y, s, Shade(leaf, 0.8));
      FillCircle(cr, x - s * 0.2, y - s * 0.25, s * 0.75, leaf);
      if (stage >= 1 && (int(x0) + row) % 3 < stage) {
        uint32_t bloom = row % 2 ? 0xFFF2D35A : 0xFFA88AD8;
        for (int k = 0; k < 3; ++k)
          FillCircle(cr, x + (k - 1) * s * 0.45, y - s * 0.9 - (k % 2) * 3, s * 0.25, bloom);
      }
    }
  }
}

void FennelAbbey(cairo_t* cr, int stage) {
  Sky(0xFF7EA8DC, 0xFFB8D0E8, 0xFFF0E6D2, 300, cr);
  Sun(cr, 700, 70, 24, 0xFFFFF2C0);
  Clouds(cr, 53, 5, 40, 170, 0xFFFFFFFF);
  Ridge(cr, 270, 36, 83, 0xFFA8A4C8, 0xFFB8B4CC);
  Ridge(cr, 320, 26, 97, 0xFF94B47A, 0xFF88A86C);
  for (int i = 0; i < 6; ++i) {  // cypresses on the far slope
    double x = 60 + i * 70 + (i % 2) * 20, y = 330 - (i % 3) * 6;
    cairo_save(cr);
    cairo_translate(cr, x, y - 34);
    cairo_scale(cr, 0.32, 1);
    FillCircle(cr, 0, 0, 34, 0xFF3E6A44);
    cairo_restore(cr);
  }
  Abbey(cr, stage);
  // the abbey wall with its gate
  cairo_rectangle(cr, 0, 360, kW, 30);
  FillV(cr, 360, 390, 0xFFCCC0A8, 0xFFA89C86);
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha(0xFF5A5048, 110));
  for (double x = 0; x < kW; x += 26) {
    cairo_move_to(cr, x, 360);
    cairo_line_to(cr, x, 375);
    cairo_move_to(cr, x + 13, 375);
    cairo_line_to(cr, x + 13, 390);
  }
  cairo_move_to(cr, 0, 375);
  cairo_line_to(cr, kW, 375);
  cairo_stroke(cr);
  if (stage < 2) {  // a breach in the wall
    cairo_move_to(cr, 150, 360);
    cairo_line_to(cr, 210, 360);
    cairo_line_to(cr, 200, 376);
    cairo_line_to(cr, 176, 372);
    cairo_line_to(cr, 160, 380);
    cairo_close_path(cr);
    SetColour(cr, 0xFF88A86C);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 352, 330, 96, 60);
  FillV(cr, 330, 390, 0xFFC8BCA4, 0xFFA09480);
  cairo_move_to(cr, 368, 390);
  cairo_line_to(cr, 368, 356);
  cairo_arc(cr, 400, 356, 32, M_PI, 2 * M_PI);
  cairo_line_to(cr, 432, 390);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6A4A30);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 390);
  cairo_line_to(cr, 800, 390);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 390, 600, stage == 0 ? 0xFF9A9A64 : 0xFF86AE62, stage == 0 ? 0xFF6E6E44 : 0xFF5A8A44);
  Path(cr, 400, 400, 390, 0xFFD8C8A4);
  HerbGarden(cr, stage);
  Rng r(400 + stage);
  Tufts(cr, r, 80, 400, 600, 0xFF4E7A38);
  Tree(cr, 40, 600, 50, stage == 0 ? 0xFF7A8A4A : 0xFF5E9048, stage == 0);
}

// ------------------------------------------------------------------- Starfall Heights (4)

void Observatory(cairo_t* cr, int stage) {
  cairo_rectangle(cr, 620, 150, 90, 60);
  FillV(cr, 150, 210, 0xFFB8B0C8, 0xFF7E7894);
  cairo_arc(cr, 665, 150, 45, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  FillV(cr, 105, 150, stage == 0 ? 0xFF6E6A78 : 0xFFC8CCE0, stage == 0 ? 0xFF4E4A58 : 0xFF8890B0);
  if (stage == 0) {  // cracked shut
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF2E2A38);
    cairo_move_to(cr, 650, 110);
    cairo_line_to(cr, 660, 128);
    cairo_line_to(cr, 652, 140);
    cairo_stroke(cr);
  } else {  // the slit opens and the telescope looks out
    cairo_rectangle(cr, 658, 106, 14, 44);
    SetColour(cr, stage >= 2 ? 0xFFFFD77A : 0xFF2E2A38);
    cairo_fill(cr);
    if (stage >= 2) SoftDisc(cr, 665, 130, 40, 0x60FFE090, 0.2);
    cairo_save(cr);
    cairo_translate(cr, 665, 128);
    cairo_rotate(cr, -0.7);
    cairo_rectangle(cr, -4, -34, 8, 34);
    SetColour(cr, 0xFF8A6A3A);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 632 + i * 26, 170, 12, 18);
    SetColour(cr, stage >= 1 + i % 2 ? 0xFFFFD77A : 0xFF3A3848);
    cairo_fill(cr);
  }
}

void StarfallHeights(cairo_t* cr, int stage) {
  Sky(0xFF1A2150, 0xFF5A4A8C, 0xFFEAA87C, 330, cr);
  Rng r(500 + stage);
  for (int i = 0; i < 140; ++i) {
    double x = r.Range(0, kW), y = r.Range(0, 260), s = r.Range(0.6, 1.8) * (1.0 - y / 320);
    FillCircle(cr, x, y, s, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(120 + 130 * (1 - y / 260))));
  }
  // the moon, with a halo
  SoftDisc(cr, 520, 70, 70, 0x40E8E8FF, 0.0);
  cairo_push_group(cr);  // a crescent: the disc with a second one cut out of it
  FillCircle(cr, 520, 70, 20, 0xFFF4F0DC);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  FillCircle(cr, 530, 64, 17, 0xFF000000);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  Peaks(cr, 300, 170, 601, 0xFF6A6A9C, 0xFFE8ECF8);
  Peaks(cr, 350, 120, 613, 0xFF4A4A78, 0xFFD8DCF0);
  // the observatory's peak on the right
  cairo_move_to(cr, 540, 400);
  cairo_line_to(cr, 610, 210);
  cairo_line_to(cr, 720, 206);
  cairo_line_to(cr, 800, 300);
  cairo_line_to(cr, 800, 400);
  cairo_close_path(cr);
  FillV(cr, 206, 400, 0xFF5A5478, 0xFF3A3658);
  Observatory(cr, stage);
  // the mountain lake catches the sky
  cairo_save(cr);
  cairo_translate(cr, 330, 395);
  cairo_scale(cr, 1, 0.16);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 220, 0, 2 * M_PI);
  cairo_restore(cr);
  FillV(cr, 360, 430, 0xFFD8A088, 0xFF4A4A80);
  cairo_set_line_width(cr, 1.5);
  for (int k = 0; k < 7; ++k) {
    double y = 376 + k * 6, half = 150 - std::abs(k - 3) * 30;
    cairo_move_to(cr, 330 - half, y);
    cairo_line_to(cr, 330 + half * 0.6, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 40));
    cairo_stroke(cr);
  }
  // the alpine meadow
  cairo_move_to(cr, 0, 400);
  cairo_curve_to(cr, 90, 380, 160, 410, 220, 420);
  cairo_curve_to(cr, 330, 430, 430, 410, 560, 416);
  cairo_curve_to(cr, 650, 420, 740, 400, 800, 396);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 396, 600, stage == 0 ? 0xFF4A5A5A : 0xFF3E6A5E, 0xFF1E3A38);
  Path(cr, 300, 240, 412, 0xFF7A7088);
  // a hut and its pines
  Cottage(cr, 130, 340, 80, 70, 0xFF8A7A70, 0xFF4A4048, stage == 0, stage >= 1);
  for (int i = 0; i < 7; ++i)
    Pine(cr, 20 + i * 115 + (i % 2) * 30, 430 + (i % 3) * 40, 34 + (i % 3) * 10, 0xFF2A4A44);
  Tufts(cr, r, 70, 420, 600, 0xFF3A6A5A);
  if (stage >= 1) {  // star flowers that glow once the heights are mended
    const uint32_t petals[2] = {0xFFE8E0FF, 0xFFA8D8FF};
    Flowers(cr, r, 12 * stage, 430, 595, petals, 2);
  }
}

// The finishing pass: colour comes back with each stage and a soft vignette frames the picture.
void Finish(cairo_surface_t* s, int stage) {
  cairo_surface_flush(s);
  uint8_t* px = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  double sat = 0.45 + 0.55 * stage / 3.0;
  for (int y = 0; y < 600; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(px + static_cast<size_t>(y) * stride);
    double dy = (y - 300) / 300.0;
    for (int x = 0; x < 800; ++x) {
      uint32_t p = row[x];
      double R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
      double grey = 0.3 * R + 0.59 * G + 0.11 * B;
      double dx = (x - 400) / 400.0;
      double v = 1.0 - 0.22 * std::max(0.0, dx * dx + dy * dy - 0.35);
      auto ch = [&](double c) {
        return static_cast<uint32_t>(std::clamp((grey + (c - grey) * sat) * v, 0.0, 255.0));
      };
      row[x] = 0xFF000000u | ch(R) << 16 | ch(G) << 8 | ch(B);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

void PaintStage(cairo_t* cr, int group, int stage) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
  cairo_t* c = cairo_create(s);
  switch (group) {
    case 0: MillMeadows(c, stage); break;
    case 1: WillowBrook(c, stage); break;
    case 2: LanternHarbour(c, stage); break;
    case 3: FennelAbbey(c, stage); break;
    default: StarfallHeights(c, stage); break;
  }
  cairo_destroy(c);
  Finish(s, stage);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

}  // namespace pictures
