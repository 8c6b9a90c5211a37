/*
 * Draws scenery and people with cairo, from hills and clouds to whole houses and figures. Shapes
 * such as House and Pine build an outline, fill it with the path kept, then call Ink, whose stroke
 * uses the path up so the next shape starts empty. y grows downward, so a base has a larger y than
 * its top. Scattered details take their places from a seeded Lcg, so the same seed repeats them.
 * OldFilm wraps other drawing, fading its colours and adding Grain.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

// The low eight bits, the least random ones in this kind of generator, are dropped. A 32-bit state
// leaves 24 bits, so the result runs from 0 up to but not including 1.
double Lcg::Next() {
  m_State = m_State * 1664525u + 1013904223u;
  return double(m_State >> 8) / double(1u << 24);
}

// Draws a curve through every point by turning Catmull-Rom segments into Béziers. For a point at x
// 30 with neighbours at 0 and 60, its control points sit a sixth of that span away, at 20 and 40.
// Fewer than two points add nothing.
void SmoothPath(cairo_t* cr, const Points& p, bool close) {
  const size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].first, p[0].second);
  // A closed path wraps round, so with 4 points index -1 is point 3; an open one repeats its end
  // points. The added n is needed because % keeps the sign of a negative index.
  auto at = [&](long i) {
    if (close) return p[size_t((i % long(n) + long(n)) % long(n))];
    return p[size_t(std::clamp(i, 0L, long(n) - 1))];
  };
  const long last = close ? long(n) : long(n) - 1;
  for (long i = 0; i < last; ++i) {
    auto p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                   p1.second + (p2.second - p0.second) / 6, p2.first - (p3.first - p1.first) / 6,
                   p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
  }
  if (close) cairo_close_path(cr);
}

namespace {

void Stop(cairo_pattern_t* p, double at, uint32_t c) {
  cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                    (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

void Blob(cairo_t* cr, double cx, double cy, double r, uint32_t c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillVertical(cr, cy - r, cy + r, Shade(c, 1.18), Shade(c, 0.82), true);
  Ink(cr, 1.4);
}

}  // namespace

// Only adds to the path. The scale is undone before the caller strokes it, so the line keeps an
// even width. Neither radius may be 0, since cairo refuses a scale it cannot invert.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Past y0 and y1 the end colours carry on, cairo's default for linear gradients, so an outline may
// overshoot the range. With preserve the path stays for a following Ink.
void FillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Stop(p, 0, top);
  Stop(p, 1, bottom);
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Strokes the current path and clears it, but width, join, cap and colour stay set on the context.
void Ink(cairo_t* cr, double width, uint32_t colour) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

void Sky(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, top, bottom);
}

void HillShape(cairo_t* cr, const Points& top, double bottom, uint32_t c0, uint32_t c1, bool ink) {
  if (top.empty()) return;
  double yMin = top[0].second;
  for (const auto& p : top) yMin = std::min(yMin, p.second);
  cairo_new_path(cr);
  SmoothPath(cr, top, false);
  cairo_line_to(cr, top.back().first, bottom);
  cairo_line_to(cr, top.front().first, bottom);
  cairo_close_path(cr);
  FillVertical(cr, yMin, bottom, c0, c1, ink);
  if (!ink) return;
  // Traces the ridge again by itself, so the ink follows only the crest and not the sides or the
  // bottom edge.
  cairo_new_path(cr);
  SmoothPath(cr, top, false);
  Ink(cr, 1.8);
}

// Six overlapping circles, given as x, y and radius in units of r. A w of 42 gives r = 10 and a
// cloud from 22 left of cx to 24 right of it.
void Cloud(cairo_t* cr, double cx, double cy, double w, uint32_t c) {
  const double r = w / 4.2;
  const double offs[6][3] = {{-1.5, 0.25, 0.7}, {-0.7, -0.25, 1.0}, {0.3, -0.5, 1.15},
                             {1.2, -0.1, 0.9},  {1.8, 0.3, 0.6},    {0.1, 0.3, 0.9}};
  cairo_new_path(cr);
  for (const auto& o : offs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + o[0] * r, cy + o[1] * r, o[2] * r, 0, 2 * M_PI);
  }
  // Winding keeps the overlaps solid where even-odd would cut holes; the rule stays set on the
  // context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillVertical(cr, cy - 1.6 * r, cy + 1.2 * r, c, Shade(c, 0.88));
}

void Sun(cairo_t* cr, double cx, double cy, double r, uint32_t c) {
  SoftDisc(cr, cx, cy, r * 3.2, WithAlpha(c, 0x60), 0.15);
  FillCircle(cr, cx, cy, r, c);
}

// Paints from back to front, so the wall and roof can hide the foot of the chimney. x and base
// give the wall's bottom-left corner, and the roof rises above h.
void House(cairo_t* cr, double x, double base, double w, double h, const HouseLook& k) {
  const double top = base - h, ridge = top - h * k.roofHeight;
  if (k.chimney) {
    cairo_rectangle(cr, x + w * 0.68, ridge + h * 0.05, w * 0.13, h * 0.55);
    FillVertical(cr, ridge, top, 0xFF9A4A36, 0xFF7A3626, true);
    Ink(cr, 1.3);
  }
  cairo_rectangle(cr, x, top, w, h);
  FillVertical(cr, top, base, k.wall, Shade(k.wall, 0.86), true);
  Ink(cr, 1.5);
  // windows: lit ones glow, dark ones carry a frame cross
  const int rows = std::max(1, k.floors);
  for (int f = 0; f < rows; ++f) {
    const double fy = top + h * (0.18 + f * 0.8 / rows);
    // Both sizes are capped so that many windows or floors shrink them: w and h of 100 with 3
    // windows and 2 floors give about 15.2 by 19.7.
    const double ww = std::min(w / (k.windows * 2.2), h * 0.28),
                 wh = std::min(h * 0.26 / rows * 1.6, ww * 1.3);
    for (int i = 0; i < k.windows; ++i) {
      const double wx = x + w * (i + 0.5) / k.windows - ww / 2;
      // The door takes the middle of the bottom row, so an odd count loses that window: with 3,
      // the one at i = 1. An even count already has a gap there.
      if (k.door && f == rows - 1 && k.windows % 2 == 1 && i == k.windows / 2) continue;
      if (k.lit) SoftDisc(cr, wx + ww / 2, fy + wh / 2, ww * 1.6, 0x70FFC860, 0.2);
      cairo_rectangle(cr, wx, fy, ww, wh);
      SetColour(cr, k.lit ? 0xFFFFD98A : 0xFF5D7E97);
      cairo_fill_preserve(cr);
      Ink(cr, 1.2);
      cairo_move_to(cr, wx + ww / 2, fy);
      cairo_line_to(cr, wx + ww / 2, fy + wh);
      cairo_move_to(cr, wx, fy + wh / 2);
      cairo_line_to(cr, wx + ww, fy + wh / 2);
      Ink(cr, 0.9, k.lit ? 0xFFB07A30 : 0xFFE8DCC4);
    }
  }
  if (k.door) {
    const double dw = std::min(w * 0.22, h * 0.34), dh = h * 0.42;
    RoundRect(cr, x + w / 2 - dw / 2, base - dh, dw, dh + 1, dw * 0.45);
    SetColour(cr, 0xFF7A4E2D);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
  }
  cairo_move_to(cr, x - w * 0.08, top + 1);
  cairo_line_to(cr, x + w / 2, ridge);
  cairo_line_to(cr, x + w * 1.08, top + 1);
  cairo_close_path(cr);
  FillVertical(cr, ridge, top, Shade(k.roof, 1.12), Shade(k.roof, 0.85), true);
  Ink(cr, 1.5);
  // roof tiles as a few soft lines
  for (int i = 1; i < 3; ++i) {
    // 0.58 w is the roof's half width at the eaves, half the wall plus the 0.08 w overhang, so the
    // lines end at the slopes.
    const double y = ridge + (top - ridge) * i / 3.0, half = (w * 0.58) * i / 3.0;
    cairo_move_to(cr, x + w / 2 - half, y);
    cairo_line_to(cr, x + w / 2 + half, y);
  }
  Ink(cr, 0.8, WithAlpha(Shade(k.roof, 0.6), 0x90));
}

void BellTower(cairo_t* cr, double x, double base, double w, double h, uint32_t wall, uint32_t roof,
               bool lit) {
  const double top = base - h;
  cairo_rectangle(cr, x, top, w, h);
  FillVertical(cr, top, base, wall, Shade(wall, 0.82), true);
  Ink(cr, 1.6);
  // the open belfry with its bell
  const double by = top + h * 0.08, bw = w * 0.56, bh = h * 0.2;
  RoundRect(cr, x + (w - bw) / 2, by, bw, bh, bw / 2);
  SetColour(cr, lit ? 0xFF5A3E22 : 0xFF3C2C20);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  const double cx = x + w / 2, cy = by + bh * 0.45, r = bw * 0.28;
  cairo_move_to(cr, cx - r, cy + r);
  cairo_curve_to(cr, cx - r, cy - r * 1.4, cx + r, cy - r * 1.4, cx + r, cy + r);
  cairo_close_path(cr);
  FillVertical(cr, cy - r, cy + r, 0xFFF6D66B, 0xFFC08A2A, true);
  Ink(cr, 1.0);
  // a clock face below
  FillCircle(cr, cx, top + h * 0.45, w * 0.2, 0xFFF8F0DC);
  cairo_new_path(cr);
  cairo_arc(cr, cx, top + h * 0.45, w * 0.2, 0, 2 * M_PI);
  Ink(cr, 1.2);
  // The longer hand points up and the shorter one right, which reads three o'clock.
  cairo_move_to(cr, cx, top + h * 0.45);
  cairo_line_to(cr, cx, top + h * 0.45 - w * 0.14);
  cairo_move_to(cr, cx, top + h * 0.45);
  cairo_line_to(cr, cx + w * 0.1, top + h * 0.45);
  Ink(cr, 1.2);
  cairo_move_to(cr, x - w * 0.12, top + 1);
  cairo_line_to(cr, cx, top - w * 1.1);
  cairo_line_to(cr, x + w * 1.12, top + 1);
  cairo_close_path(cr);
  FillVertical(cr, top - w * 1.1, top, Shade(roof, 1.12), Shade(roof, 0.82), true);
  Ink(cr, 1.5);
}

// s is the scale, not the height: the crown ends 1.16 s above base. The middle blob comes last,
// over the two darker ones.
void Tree(cairo_t* cr, double x, double base, double s, uint32_t c) {
  cairo_move_to(cr, x - s * 0.07, base);
  cairo_line_to(cr, x - s * 0.04, base - s * 0.55);
  cairo_line_to(cr, x + s * 0.04, base - s * 0.55);
  cairo_line_to(cr, x + s * 0.07, base);
  cairo_close_path(cr);
  SetColour(cr, 0xFF7A5232);
  cairo_fill_preserve(cr);
  Ink(cr, 1.3);
  Blob(cr, x - s * 0.2, base - s * 0.62, s * 0.26, Shade(c, 0.92));
  Blob(cr, x + s * 0.2, base - s * 0.66, s * 0.25, Shade(c, 0.96));
  Blob(cr, x, base - s * 0.86, s * 0.3, c);
}

// Three tiers from the bottom up, each narrower and painted over the tip of the one below. With s
// = 100 they start 15, 42 and 69 above base and the last tip is at 111.
void Pine(cairo_t* cr, double x, double base, double s, uint32_t c) {
  cairo_rectangle(cr, x - s * 0.05, base - s * 0.2, s * 0.1, s * 0.2);
  SetColour(cr, 0xFF6A4630);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double y = base - s * (0.15 + i * 0.27), hw = s * (0.36 - i * 0.09);
    cairo_move_to(cr, x - hw, y);
    cairo_line_to(cr, x, y - s * 0.42);
    cairo_line_to(cr, x + hw, y);
    cairo_close_path(cr);
    FillVertical(cr, y - s * 0.42, y, Shade(c, 1.15), Shade(c, 0.8), true);
    Ink(cr, 1.2);
  }
}

void Bush(cairo_t* cr, double x, double base, double s, uint32_t c) {
  Blob(cr, x - s * 0.45, base - s * 0.35, s * 0.4, Shade(c, 0.9));
  Blob(cr, x + s * 0.45, base - s * 0.33, s * 0.38, Shade(c, 0.94));
  Blob(cr, x, base - s * 0.5, s * 0.5, c);
}

// Random numbers are taken in a fixed order per flower, so an added call or a changed order moves
// and recolours the flowers that follow.
void Flowers(cairo_t* cr, double x0, double x1, double y, int n, uint32_t seed) {
  Lcg r(seed);
  const uint32_t colours[] = {0xFFF2D34C, 0xFFF08FA0, 0xFFFFFFFF, 0xFFB99AF0, 0xFFF29B4C};
  for (int i = 0; i < n; ++i) {
    const double fx = r.Range(x0, x1), fy = y + r.Range(-6, 6), s = r.Range(2.2, 3.6);
    const uint32_t c = colours[int(r.Next() * 5) % 5];
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      FillCircle(cr, fx + s * std::cos(a), fy + s * std::sin(a), s * 0.7, c);
    }
    FillCircle(cr, fx, fy, s * 0.55, 0xFFE8A020);
  }
}

void GrassTufts(cairo_t* cr, double x0, double x1, double y, int n, uint32_t c, uint32_t seed) {
  Lcg r(seed);
  for (int i = 0; i < n; ++i) {
    const double gx = r.Range(x0, x1), gy = y + r.Range(-5, 5), s = r.Range(5, 10);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, gx + k * 2, gy);
      cairo_curve_to(cr, gx + k * 2, gy - s * 0.5, gx + k * s * 0.4, gy - s * 0.8, gx + k * s * 0.6,
                     gy - s);
    }
    Ink(cr, 1.4, c);
  }
}

void Lantern(cairo_t* cr, double x, double y, double s, bool lit) {
  if (lit) SoftDisc(cr, x, y + s * 0.6, s * 3.2, 0x90FFCF6A, 0.15);
  cairo_move_to(cr, x, y - s * 0.6);
  cairo_line_to(cr, x, y);
  Ink(cr, 1.0);
  RoundRect(cr, x - s * 0.4, y, s * 0.8, s * 1.1, s * 0.2);
  SetColour(cr, lit ? 0xFFFFE08A : 0xFF8A7A5A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  cairo_move_to(cr, x - s * 0.5, y + 0.5);
  cairo_line_to(cr, x, y - s * 0.3);
  cairo_line_to(cr, x + s * 0.5, y + 0.5);
  cairo_close_path(cr);
  SetColour(cr, 0xFF4A3828);
  cairo_fill(cr);
}

// With h = 100 the arm reaches 18 to the right and the lantern has s = 10: its body starts 4 below
// the arm and its hook 2 above, so the two meet.
void LampPost(cairo_t* cr, double x, double base, double h, bool lit) {
  cairo_move_to(cr, x, base);
  cairo_line_to(cr, x, base - h);
  cairo_line_to(cr, x + h * 0.18, base - h);
  Ink(cr, 2.2, 0xFF3A3530);
  Lantern(cr, x + h * 0.18, base - h + h * 0.04, h * 0.1, lit);
}

void Rocks(cairo_t* cr, double x0, double x1, double y, int n, double size, uint32_t seed) {
  Lcg r(seed);
  for (int i = 0; i < n; ++i) {
    const double rx = r.Range(x0, x1), ry = y + r.Range(-size * 0.3, size * 0.3),
                 s = size * r.Range(0.5, 1.0);
    Points p;
    // Angles from pi to 2 pi give the upper half of a flattened circle, as y grows downward, and
    // closing the curve adds the underside. Braces evaluate left to right, so x jitter is drawn
    // before y jitter.
    for (int k = 0; k < 6; ++k) {
      const double a = M_PI + k * M_PI / 5;
      p.push_back({rx + s * std::cos(a) * r.Range(0.8, 1.1),
                   ry + s * 0.7 * std::sin(a) * r.Range(0.7, 1.1)});
    }
    cairo_new_path(cr);
    SmoothPath(cr, p, true);
    FillVertical(cr, ry - s * 0.7, ry, 0xFFB7AA98, 0xFF7D7064, true);
    Ink(cr, 1.2);
  }
}

Figure Mira() {
  Figure f;
  f.ponytail = true;
  f.hair = 0xFFC0562C;
  f.coat = 0xFF2F8F86;
  f.skirt = false;
  f.legs = 0xFF5B4636;
  return f;
}

Figure Tobin() {
  Figure f;
  f.cap = true;
  f.hair = 0xFF5A3A22;
  f.coat = 0xFF6F8F3A;
  f.legs = 0xFF4B4A5A;
  f.skin = 0xFFE8B88C;
  return f;
}

// kind must not be negative, as it indexes the tables through %. Each trait has a period that
// divides 6, so kind 6 looks like kind 0.
Figure Villager(int kind) {
  Figure f;
  const uint32_t coats[] = {0xFFB8483E, 0xFF4C6FA8, 0xFFD89A3A, 0xFF8A5AA0, 0xFF5A8A5A, 0xFFC07050};
  const uint32_t hairs[] = {0xFF3A2A1E, 0xFFE0C070, 0xFF8A5030, 0xFFD8D8D0, 0xFF2A2020, 0xFFA06030};
  f.coat = coats[kind % 6];
  // A step of 5 shares no factor with 6, so kinds 0 to 5 get entries 1, 0, 5, 4, 3 and 2: each
  // hair colour once, in another order than the coats.
  f.hair = hairs[(kind * 5 + 1) % 6];
  f.skirt = kind % 2 == 1;
  f.skin = kind % 3 == 2 ? 0xFFC89068 : 0xFFF0C8A0;
  f.armL = 0.2 + 0.1 * (kind % 3);
  f.armR = -0.2 - 0.15 * (kind % 2);
  return f;
}

// Paints back to front, so the coat covers hips and shoulders. h is not the full height: at h =
// 100 the head has radius 16 and its centre 93.2 above base, so it reaches 109.2.
void Person(cairo_t* cr, double x, double base, double h, const Figure& f) {
  const double head = h * 0.16, bodyTop = base - h * 0.78, hip = base - h * 0.4;
  // legs
  cairo_move_to(cr, x - h * 0.06, hip);
  cairo_line_to(cr, x - h * 0.07, base);
  cairo_move_to(cr, x + h * 0.06, hip);
  cairo_line_to(cr, x + h * 0.07, base);
  // A wide dark stroke under a narrower coloured one leaves an outline on both sides; the coloured
  // one stops 1 short so that ink shows at the foot too.
  Ink(cr, h * 0.075, kInkColour);
  cairo_move_to(cr, x - h * 0.06, hip);
  cairo_line_to(cr, x - h * 0.07, base - 1);
  cairo_move_to(cr, x + h * 0.06, hip);
  cairo_line_to(cr, x + h * 0.07, base - 1);
  Ink(cr, h * 0.05, f.legs);
  // arms
  auto arm = [&](double side, double angle) {
    const double sx = x + side * h * 0.13, sy = bodyTop + h * 0.06, len = h * 0.33;
    // For angles between -pi and pi the signs work out to sin(angle) on either side: 0 hangs
    // straight down, a positive angle moves the hand right, and one past a quarter turn raises it
    // above the shoulder.
    const double ex = sx + side * std::sin(std::fabs(angle)) * len * (angle * side >= 0 ? 1 : -1);
    const double ey = sy + std::cos(angle) * len;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    Ink(cr, h * 0.075, kInkColour);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    Ink(cr, h * 0.05, Shade(f.coat, 0.9));
    FillCircle(cr, ex, ey, h * 0.03, f.skin);
  };
  arm(-1, f.armL);
  arm(1, f.armR);
  // body: a coat (or a dress flaring out)
  const double flare = f.skirt ? h * 0.2 : h * 0.15;
  cairo_move_to(cr, x - h * 0.13, bodyTop);
  cairo_line_to(cr, x + h * 0.13, bodyTop);
  cairo_line_to(cr, x + flare, hip + (f.skirt ? h * 0.16 : h * 0.04));
  cairo_line_to(cr, x - flare, hip + (f.skirt ? h * 0.16 : h * 0.04));
  cairo_close_path(cr);
  FillVertical(cr, bodyTop, hip, Shade(f.coat, 1.1), Shade(f.coat, 0.85), true);
  Ink(cr, 1.4);
  // head
  const double hx = x, hy = bodyTop - head * 0.95;
  if (f.ponytail) {
    cairo_move_to(cr, hx + head * 0.6, hy - head * 0.2);
    cairo_curve_to(cr, hx + head * 1.6, hy, hx + head * 1.5, hy + head * 1.2, hx + head * 1.0,
                   hy + head * 1.5);
    Ink(cr, head * 0.55, f.hair);
  }
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, head, 0, 2 * M_PI);
  // Seen from behind, the whole head takes the hair colour and the face below is skipped.
  SetColour(cr, f.back ? f.hair : f.skin);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  // hair cap over the head's top half
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, head, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, hx + head * 0.6, hy - head * 0.2, hx - head * 0.4, hy - head * 0.35, hx - head,
                 hy);
  cairo_close_path(cr);
  SetColour(cr, f.hair);
  cairo_fill(cr);
  if (f.cap) {
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - head * 0.15, head * 1.02, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColour(cr, f.capColour);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    cairo_move_to(cr, hx - head * 0.2, hy - head * 0.15);
    cairo_line_to(cr, hx + head * 1.5, hy - head * 0.05);
    Ink(cr, head * 0.22, Shade(f.capColour, 0.8));
  }
  if (!f.back) {
    FillCircle(cr, hx - head * 0.35, hy + head * 0.1, head * 0.11, kInkColour);
    FillCircle(cr, hx + head * 0.35, hy + head * 0.1, head * 0.11, kInkColour);
    SoftDisc(cr, hx - head * 0.55, hy + head * 0.45, head * 0.3, 0x60E86A5A);
    SoftDisc(cr, hx + head * 0.55, hy + head * 0.45, head * 0.3, 0x60E86A5A);
    cairo_new_path(cr);
    // With y downward, these angles trace the bottom of a circle for a smile; the other branch
    // traces the top of a lower circle for a frown.
    if (f.smile)
      cairo_arc(cr, hx, hy + head * 0.3, head * 0.32, 0.2 * M_PI, 0.8 * M_PI);
    else
      cairo_arc_negative(cr, hx, hy + head * 0.75, head * 0.3, -0.2 * M_PI, -0.8 * M_PI);
    Ink(cr, 1.2);
  }
}

void Shovel(cairo_t* cr, double x0, double y0, double x1, double y1, double s) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Ink(cr, s * 0.12, 0xFF8A5A32);
  // Turning the axes lets the blade be drawn along +x as a continuation of the handle, and neither
  // the shift nor the rotation changes the ink's width.
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_save(cr);
  cairo_translate(cr, x1, y1);
  cairo_rotate(cr, a);
  cairo_move_to(cr, 0, -s * 0.22);
  cairo_line_to(cr, s * 0.35, -s * 0.25);
  cairo_curve_to(cr, s * 0.6, -s * 0.2, s * 0.6, s * 0.2, s * 0.35, s * 0.25);
  cairo_line_to(cr, 0, s * 0.22);
  cairo_close_path(cr);
  SetColour(cr, 0xFFA8B0B8);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  cairo_restore(cr);
}

void Grain(cairo_t* cr, int w, int h, uint32_t seed, double strength) {
  Lcg r(seed);
  // One speck per 60 pixels, so 800 x 600 gets 8000. strength * 60 has to stay below 256 to fit
  // the alpha byte.
  const int n = w * h / 60;
  for (int i = 0; i < n; ++i) {
    const double x = r.Range(0, w), y = r.Range(0, h);
    const bool dark = r.Next() < 0.6;
    SetColour(cr, dark ? WithAlpha(0xFF2A1A0A, uint8_t(strength * r.Range(20, 60)))
                       : WithAlpha(0xFFFFF4DC, uint8_t(strength * r.Range(20, 50))));
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
  }
}

// draw paints on its own transparent surface, so the colour grade touches nothing already on cr;
// the result is then laid over it.
void OldFilm(cairo_t* cr, int w, int h, uint32_t seed, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(s);
  cairo_set_antialias(c, CAIRO_ANTIALIAS_GRAY);
  draw(c);
  cairo_destroy(c);
  cairo_surface_flush(s);
  // A warm, faded grade: colour pulled halfway toward a sepia of its own brightness.
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const double a = double(p >> 24);
      if (a == 0) continue;
      double R = double((p >> 16) & 0xFF), G = double((p >> 8) & 0xFF), B = double(p & 0xFF);
      // Pixels are premultiplied, so no channel may exceed alpha; that is why the limits below are
      // a and not 255. Opaque pure red has l = 76.5 and ends as (174, 39, 28).
      const double l = 0.3 * R + 0.59 * G + 0.11 * B;
      const double sr = std::min(a, l * 1.08 + a * 0.04), sg = std::min(a, l * 0.94 + a * 0.02),
                   sb = l * 0.72;
      R = R * 0.5 + sr * 0.5;
      G = G * 0.5 + sg * 0.5;
      B = B * 0.5 + sb * 0.5;
      auto ch = [a](double v) { return uint32_t(std::clamp(v, 0.0, a) + 0.5); };
      row[x] = (p & 0xFF000000u) | ch(R) << 16 | ch(G) << 8 | ch(B);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  // Atop paints only where cr already has coverage and keeps its alpha, so grain does not fill
  // transparent areas. The save and restore stop clip and operator from reaching the caller's
  // later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  Grain(cr, w, h, seed, 1.0);
  cairo_restore(cr);
}
