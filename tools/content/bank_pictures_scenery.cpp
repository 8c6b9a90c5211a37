// The painted kit of the picture-board landscapes: sky, hills, peaks, clouds, trees, grass,
// flowers, cottages, smoke, sun, fences and the near ground's path.
#include "bank_pictures_scenery.h"

#include <cmath>
#include <vector>

namespace pictures {

// Splits a 0xAARRGGBB colour into cairo's 0 to 1 range. For 0xFFF1E4CC the red byte is 241, giving
// 0.945, and the alpha is 1. The top byte needs no mask because the value is unsigned.
void Rgb(cairo_pattern_t* p, double at, uint32_t c) {
  cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                    (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

// Fills the current path with a vertical gradient.
void FillV(cairo_t* cr, double y0, double y1, uint32_t c0, uint32_t c1) {
  // Only y varies, so the gradient is the same across the shape. Outside y0 to y1 cairo holds the
  // end colours for a linear gradient.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb(p, 0, c0);
  Rgb(p, 1, c1);
  cairo_set_source(cr, p);
  // Filling also clears the path, so a caller who wants an outline has to build the shape again.
  cairo_fill(cr);
  // The context holds its own reference to the source, so this gives up only the one from
  // creation.
  cairo_pattern_destroy(p);
}

// Covers the whole picture, so it has to be painted first. Below horizonY the horizon colour
// simply continues; with 320, the middle colour sits at 176.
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
  // The seed only shifts the phases of three waves; 19 gives 1.33, 2.47 and 3.99. Nothing random
  // is involved, so other code can ask for the same line again and place things on it.
  double p1 = (seed % 97) * 0.07, p2 = (seed % 53) * 0.13, p3 = (seed % 31) * 0.21;
  // The weights add up to 1, so the result stays within amp of base: 330 and 34 keep it between
  // 296 and 364. A positive wave raises the hill, since y grows downwards.
  return base - amp * (0.6 * std::sin(x * 0.0085 + p1) + 0.3 * std::sin(x * 0.023 + p2) +
                       0.1 * std::sin(x * 0.061 + p3));
}

void Ridge(cairo_t* cr, double base, double amp, uint32_t seed, uint32_t top, uint32_t bottom) {
  cairo_move_to(cr, 0, kH);
  for (double x = 0; x <= kW; x += 8) cairo_line_to(cr, x, RidgeY(x, base, amp, seed));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  // The gradient starts at the highest point the ridge could reach, not at its real crest, so the
  // top colour may not quite appear.
  FillV(cr, base - amp, base + 120, top, bottom);
}

// Jagged peaks with snow on their tips.
void Peaks(cairo_t* cr, double base, double height, uint32_t seed, uint32_t rock, uint32_t snow) {
  Rng r(seed);
  std::vector<std::pair<double, double>> pts;
  double x = -20;
  bool up = true;
  while (x < kW + 40) {
    // Peaks take 0.55 to 1.0 of the height and valleys 0.1 to 0.35. The ranges don't overlap, so a
    // peak stands above both its neighbours; the snow caps rely on that.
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
    // A larger y is lower, so this passes over valleys, where a neighbour lies higher.
    if (py > pts[i - 1].second || py > pts[i + 1].second) continue;
    double depth = base - py;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, pts[i + 1].first, pts[i + 1].second);
    cairo_line_to(cr, px + 6, base + 20);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 28));
    cairo_fill(cr);
    // The shallowest flank, from 0.55 down to 0.35, drops 0.2 of the height, while the cap there
    // takes 0.165, so the snow ends before the valley.
    double cap = depth * 0.3;
    // Finds where the flank lies at the cap's depth by proportion. With the peak at (100, 100), a
    // valley at (25, 250) and a cap of 60, lx is 100 - 75 * 60 / 150 = 70. The tiny term guards
    // against dividing by zero.
    double lx = px + (pts[i - 1].first - px) * cap / (pts[i - 1].second - py + 1e-3);
    double rx = px + (pts[i + 1].first - px) * cap / (pts[i + 1].second - py + 1e-3);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, rx, py + cap);
    // The points between the two ends alternate in depth, which gives the snow a ragged lower
    // edge.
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
  // The shaded puffs are finished first, then smaller plain ones go on top, shifted up and left.
  // That leaves a shaded rim at the lower right and no dark discs inside the cloud.
  for (auto& p : puffs)
    FillCircle(cr, x + p[0] * 34 * s, y + p[1] * 30 * s, p[2] * 30 * s, Shade(c, 0.93));
  for (auto& p : puffs)
    FillCircle(cr, x + p[0] * 34 * s - 3 * s, y + p[1] * 30 * s - 5 * s, p[2] * 26 * s, c);
}

void Clouds(cairo_t* cr, uint32_t seed, int n, double y0, double y1, uint32_t c) {
  Rng r(seed);
  for (int i = 0; i < n; ++i) {
    // Position and then size come from one stream, so a new draw in between would rearrange the
    // later clouds. The 30 on either side lets clouds be cut by the picture's edge.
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
    // The round cap stays set on the context after this returns, so code that needs another cap
    // has to set it itself.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, 0xFF5C4030);
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, x, y - s * (1.0 + 0.1 * std::abs(i)));
      // The middle branch reaches 2.0 times s above the ground and the outermost 1.7, which rounds
      // off the bare crown.
      cairo_line_to(cr, x + i * s * 0.35, y - s * (1.7 + 0.15 * (2 - std::abs(i))));
    }
    cairo_stroke(cr);
    return;
  }
  // Columns are the x and y offsets from the foot and the radius, in units of s.
  const double blobs[5][3] = {{0, -1.75, 0.75},
                              {-0.55, -1.35, 0.6},
                              {0.55, -1.4, 0.62},
                              {-0.2, -2.15, 0.5},
                              {0.3, -1.05, 0.5}};
  // Shade, leaf colour and highlight go on as three full passes. Finishing one blob at a time
  // would lay dark discs over its neighbours' highlights.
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
    // Tiers go from the bottom up and narrow from 0.6 to 0.46 to 0.32 of s. A tier's lower edge is
    // below the tip of the one beneath it, so they overlap without gaps.
    double top = y - s * (1.3 + 0.55 * i), wide = s * (0.6 - 0.14 * i),
           bottom = y - s * (0.35 + 0.5 * i);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + wide, bottom);
    cairo_line_to(cr, x - wide, bottom);
    cairo_close_path(cr);
    SetColour(cr, Shade(c, 1.0 - 0.05 * i));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Clipping to the tier lets a plain rectangle darken just its right half. The restore is
    // needed because a clip can only shrink, and the next tier would otherwise be cut to this one.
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
    // Spreads 26 strands over 25 gaps, from -2.6 to 2.6 radians.
    double a = -2.6 + i * (5.2 / 25);
    // Sine goes to x and cosine to y, so angle 0 is the top of the crown and the strands spread
    // evenly to both sides.
    double sx = x + std::sin(a) * s * 0.7, sy = y - s * 1.35 - std::cos(a) * s * 0.45;
    // Strands are longest at the top, 1.25 times s, and shorten towards the sides.
    double len = s * (0.9 + 0.35 * std::cos(a * 1.7));
    cairo_move_to(cr, sx, sy);
    // The sine term bows a strand outwards on its own side, and the one at angle 0 would hang
    // straight.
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
    // Tufts grow from 3 at y0 to nearly 9 at y1, so nearer grass looks bigger. The added 1 keeps
    // the division valid when y0 equals y1. The caller's generator moves on by these draws.
    double x = r.Range(0, kW), y = r.Range(y0, y1), s = 3 + 6 * (y - y0) / (y1 - y0 + 1);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * s * 0.3, y);
      // The middle blade is 1.2 times s tall and the outer two 0.9, fanning out from a narrow
      // foot.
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
    // The list must hold at least nColours entries, and nColours must be above zero, since the
    // remainder by zero is undefined.
    uint32_t c = colours[r.Next() % static_cast<uint32_t>(nColours)];
    // Petals stand a fifth of a turn apart, and the 0.7 flattens the ring as if seen at a slant.
    for (int k = 0; k < 5; ++k)
      FillCircle(cr, x + std::cos(k * 1.2566) * s, y + std::sin(k * 1.2566) * s * 0.7, s * 0.75, c);
    FillCircle(cr, x, y, s * 0.5, 0xFFFFE27A);
  }
}

// A cottage with its door at the bottom centre; broken leaves holes in the roof and boards
// over the windows, lit windows glow warm.
void Cottage(cairo_t* cr, double x, double y, double w, double h, uint32_t wall, uint32_t roof,
             bool broken, bool lit) {
  // The box's top at y is the roof's tip, so the walls start 0.4 of the height down. The eaves
  // reach 0.45 and cover the wall's upper edge.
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
  // The hole goes on after the roof fill, which would otherwise hide it.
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
    // Lit and broken are independent here, so a broken cottage can still show glowing windows
    // behind its boards.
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

// Puffs rise 12 and drift 6 to the right a step while their radius grows from 7 to 17; the sine
// adds a small wobble.
void Smoke(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 5; ++i)
    SoftDisc(cr, x + i * 6 + std::sin(i) * 4, y - i * 12, 7 + i * 2.5, 0x70E8E8E8, 0.3);
}

// The halos are painted from wide to narrow under the disc, so the glow strengthens towards the
// centre.
void Sun(cairo_t* cr, double x, double y, double r, uint32_t c) {
  SoftDisc(cr, x, y, r * 4, WithAlpha(c, 70), 0.0);
  SoftDisc(cr, x, y, r * 1.8, WithAlpha(c, 140), 0.3);
  FillCircle(cr, x, y, r, Shade(c, 1.15));
}

// With broken at 0 the fence is whole, at 1 posts lean and rails have gaps, and above 1 posts go
// missing too.
void Fence(cairo_t* cr, double x0, double x1, double y, double h, uint32_t c, int broken,
           uint32_t seed) {
  Rng r(seed);
  // Tree, Willow and Tufts leave round caps behind, so the flat cap has to be set again here.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColour(cr, c);
  for (double x = x0; x <= x1; x += h * 0.8) {
    // The test on broken comes first, so a whole fence takes no random numbers. The lean is drawn
    // before the check for a missing post, and swapping the two would change the pattern for a
    // given seed.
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
      // Posts stand 0.8 of h apart, so a rail piece spans two gaps. Pieces are kept or dropped one
      // by one, and the far end shifts up to 3 up or down.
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
  // The path is 200 wide at the bottom, from 90 left to 110 right of bottomX, and narrows to 16 at
  // topY, which makes it seem to run into the distance.
  cairo_move_to(cr, bottomX - 90, kH);
  cairo_curve_to(cr, bottomX - 60, kH - 90, topX - 90, topY + 80, topX - 8, topY);
  cairo_line_to(cr, topX + 8, topY);
  cairo_curve_to(cr, topX + 40, topY + 80, bottomX + 120, kH - 100, bottomX + 110, kH);
  cairo_close_path(cr);
  FillV(cr, topY, kH, Shade(c, 0.9), c);
}

}  // namespace pictures
