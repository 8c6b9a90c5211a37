// How the hidden pieces sit in their picture: where each group's ground is (a piece lies on the
// ground, on the bank or on the quay, never in the sky), how far off a place is (farther pieces
// are smaller), and the light, the ground colour and the grass or water of the painted stage at
// a piece's place, so a piece is shaded like the scene around it and its foot sinks into the
// grass or the water.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {

double GroundTop(int group, double x) {
  switch (group) {
    case 0:  // the farm's yard before the cottage and barn, the windmill's hill, the near meadow
      if (x < 100) return 338;
      if (x < 470) return 370;
      if (x < 560) return 372 - (x - 470) * 0.45;
      return 322;
    case 1:  // the meadow below the willows and the wheel
      if (x < 520) return 300;
      return 312;
    case 2:  // the quay before the houses, the cliff's grassy top
      if (x < 600) return 420;
      if (x < 650) return 432;
      return 292;
    case 3:  // the garden rows inside the abbey's wall
      return 398;
    default:  // below the lake, and the slope up to the observatory
      if (x < 560) return 428;
      return 340;
  }
}

double DepthScale(int group, double x, double footY) {
  const double top = GroundTop(group, x);
  const double t = std::clamp((footY - top) / std::max(80.0, 590 - top), 0.0, 1.0);
  return 0.72 + 0.28 * t;
}

StageSample::StageSample(int group, int stage) : m_Canvas(800, 600), m_Pixels() {
  PaintStage(m_Canvas.Cr(), group, stage);
  m_Pixels = m_Canvas.ToRgba();
}

uint32_t StageSample::Average(int x, int y, int w, int h) const {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int yy = std::max(0, y); yy < std::min(600, y + h); yy += 2)
    for (int xx = std::max(0, x); xx < std::min(800, x + w); xx += 2) {
      const uint8_t* p =
          &m_Pixels.px[(static_cast<size_t>(yy) * 800 + static_cast<size_t>(xx)) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++n;
    }
  if (n == 0) return 0xFF808080;
  auto ch = [&](int c) { return static_cast<uint32_t>(std::lround(sum[c] / n)); };
  return 0xFF000000u | ch(0) << 16 | ch(1) << 8 | ch(2);
}

Surroundings StageSample::Around(int x, int y, int w, int h, uint32_t seed) const {
  Surroundings s;
  s.light = Average(x - w / 2, y - h / 2, 2 * w, 2 * h);
  s.ground = Average(x, y + h - 5, w, 8);
  const int r = s.ground >> 16 & 255, g = s.ground >> 8 & 255, b = s.ground & 255;
  s.water = b > r + 25 && b > g - 5;
  s.grass = !s.water && g > r + 6 && g > b;
  s.seed = seed;
  return s;
}

namespace {

double Luma(uint32_t c) {
  return (0.3 * (c >> 16 & 255) + 0.59 * (c >> 8 & 255) + 0.11 * (c & 255)) / 255.0;
}

void SetArgb(cairo_t* cr, uint32_t c, double alpha) {
  cairo_set_source_rgba(cr, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0,
                        alpha);
}

// Blades of grass over the piece's foot, in the colour of the grass it lies in.
void GrassOver(cairo_t* cr, int w, int h, const Surroundings& s) {
  Rng r(s.seed);
  const int blades = 6 + w / 6;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < blades; ++i) {
    const double x = r.Range(1, w - 1), tall = h * r.Range(0.16, 0.36),
                 lean = r.Range(-0.35, 0.35) * tall;
    cairo_move_to(cr, x, h - 0.5);
    cairo_curve_to(cr, x, h - tall * 0.5, x + lean * 0.5, h - tall * 0.8, x + lean, h - tall);
    cairo_set_line_width(cr, r.Range(1.1, 1.8));
    SetArgb(cr, Shade(s.ground, r.Range(0.7, 1.15)), 1);
    cairo_stroke(cr);
  }
}

// The piece's foot under the water: the water's colour over its lower part and a light ripple.
void WaterOver(cairo_t* cr, int w, int h, const Surroundings& s) {
  const double line = h * 0.74;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, line, w, h - line);
  SetArgb(cr, s.ground, 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, w * 0.12, line + 0.5);
  cairo_curve_to(cr, w * 0.35, line - 1.2, w * 0.65, line + 2.2, w * 0.88, line + 0.5);
  cairo_set_line_width(cr, 1.1);
  SetArgb(cr, 0xFFFFFFFF, 0.55);
  cairo_stroke(cr);
}

}  // namespace

void SitInScene(cairo_t* cr, int w, int h, const Surroundings& s, const DrawFn& item) {
  cairo_push_group(cr);
  item(cr, w, h);
  // the scene's light: darker in shade and at night, and a little of the scene's own colour
  const double dark = std::clamp((0.52 - Luma(s.light)) * 0.9, 0.0, 0.45);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, w, h);
  SetArgb(cr, s.light, 0.16);
  cairo_fill(cr);
  if (dark > 0) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetArgb(cr, 0xFF101828, dark);
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (s.water) WaterOver(cr, w, h, s);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  if (s.grass) GrassOver(cr, w, h, s);
}

}  // namespace pictures
