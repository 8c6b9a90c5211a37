#include "images.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace {

constexpr uint32_t kInk = 0xFF1A130C;

void WoodGrain(cairo_t* cr, double x, double y, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.68, 0.30);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.70, 0.50, 0.20);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.92, 0.76, 0.38);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 14; ++i) {
    double yy = y + 6 + i * (h - 12) / 13;
    cairo_move_to(cr, x, yy);
    for (int k = 1; k <= 8; ++k) cairo_line_to(cr, x + k * w / 8, yy + 2 * std::sin(k * 1.3 + i));
    SetColour(cr, 0x30603A10);
    cairo_stroke(cr);
  }
}

void CardBack(cairo_t* cr, double x, double y, double w, double h) {
  SetColour(cr, 0xFF27436B);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xFF4F73A3);
  for (int i = -8; i <= 8; ++i) {
    cairo_move_to(cr, x + w / 2 + i * 16 - h, y);
    cairo_line_to(cr, x + w / 2 + i * 16 + h, y + h * 2);
    cairo_move_to(cr, x + w / 2 + i * 16 + h, y);
    cairo_line_to(cr, x + w / 2 + i * 16 - h, y + h * 2);
  }
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  SoftDisc(cr, x + w / 2, y + h / 2, 40, 0xFFF2C94C, 0.5);
}

// One film-frame corner: dark and opaque outside a rounded window whose corner sits at
// (wx, wy) in the cell, transparent toward the picture.
void FilmCorner(cairo_t* cr, double cx, double cy, double wx, double wy, int sx, int sy) {
  const double w = 107, h = 85, r = 26;
  cairo_save(cr);
  cairo_rectangle(cr, cx, cy, w, h);
  cairo_clip(cr);
  SetColour(cr, kInk);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  double x0 = sx > 0 ? cx + wx : cx - 200, y0 = sy > 0 ? cy + wy : cy - 200;
  double x1 = sx > 0 ? cx + w + 200 : cx + wx, y1 = sy > 0 ? cy + h + 200 : cy + wy;
  RoundRect(cr, x0, y0, x1 - x0, y1 - y0, r);
  cairo_fill(cr);
  cairo_restore(cr);
}

void FilmEdge(cairo_t* cr, double x, double w, bool darkOnLeft) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
  double a0 = darkOnLeft ? 1 : 0, a1 = darkOnLeft ? 0 : 1;
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.075, 0.05, a0);
  cairo_pattern_add_color_stop_rgba(p, darkOnLeft ? 0.06 : 0.7, 0.1, 0.075, 0.05,
                                    darkOnLeft ? 0.9 : 0.15);
  cairo_pattern_add_color_stop_rgba(p, darkOnLeft ? 0.3 : 0.94, 0.1, 0.075, 0.05,
                                    darkOnLeft ? 0.15 : 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.075, 0.05, a1);
  cairo_rectangle(cr, x, 5, w, 362);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Rolling hills with a little town on top, used by the logo and the loading picture: a 500 x 330
// box at (ox, oy) scaled by s. The houses stand on the crest of the far hill, their feet behind
// the fold of ground in front of them, and a nearer meadow with a lane closes the picture off.
double Crest(double u) { return 232 - 78 * std::exp(-std::pow((u - 250) / 190, 2)); }

void HillShape(cairo_t* cr, double ox, double oy, double s, double lift, double depth) {
  cairo_move_to(cr, ox - 40 * s, oy + (Crest(-40) + lift) * s);
  for (double u = -40; u <= 540; u += 10) cairo_line_to(cr, ox + u * s, oy + (Crest(u) + lift) * s);
  cairo_line_to(cr, ox + 540 * s, oy + depth * s);
  cairo_line_to(cr, ox - 40 * s, oy + depth * s);
  cairo_close_path(cr);
}

void House(cairo_t* cr, double x, double base, double w, double h, double s, uint32_t wall,
           uint32_t roof, uint32_t dark) {
  const double y = base - h * s;
  cairo_rectangle(cr, x, y, w * s, h * s);
  SetColour(cr, wall);
  cairo_fill(cr);
  cairo_move_to(cr, x - 5 * s, y + 1 * s);
  cairo_line_to(cr, x + w * s / 2, y - 0.62 * w * s);
  cairo_line_to(cr, x + (w + 5) * s, y + 1 * s);
  cairo_close_path(cr);
  SetColour(cr, roof);
  cairo_fill(cr);
  cairo_rectangle(cr, x + w * s * 0.2, y + h * s * 0.3, w * s * 0.22,
                  h * s * 0.22);  // a window and a door
  cairo_rectangle(cr, x + w * s * 0.58, y + h * s * 0.45, w * s * 0.24, h * s * 0.55);
  SetColour(cr, dark);
  cairo_fill(cr);
}

void Town(cairo_t* cr, double ox, double oy, double s, bool colour) {
  auto c = [colour](uint32_t col, uint32_t sepia) { return colour ? col : sepia; };
  HillShape(cr, ox, oy, s, 0, 420);
  SetColour(cr, c(0xFF6FA85A, 0xFF8A6F4A));
  cairo_fill(cr);
  const double u0[6] = {112, 168, 222, 276, 330, 384}, hw[6] = {38, 42, 34, 44, 38, 40},
               hh[6] = {34, 40, 46, 36, 40, 32};
  for (int i = 0; i < 6; ++i) {
    double foot = std::max(Crest(u0[i]), Crest(u0[i] + hw[i])) + 10;
    if (i == 2) {  // the church's tower rises behind its neighbours
      cairo_rectangle(cr, ox + (u0[i] + 10) * s, oy + (foot - hh[i] - 30) * s, 14 * s, 32 * s);
      SetColour(cr, c(0xFFD9C9A8, 0xFFC9B28A));
      cairo_fill(cr);
      const double top = foot - hh[i] - 30;
      cairo_move_to(cr, ox + (u0[i] + 7) * s, oy + top * s);
      cairo_line_to(cr, ox + (u0[i] + 17) * s, oy + (top - 20) * s);
      cairo_line_to(cr, ox + (u0[i] + 27) * s, oy + top * s);
      cairo_close_path(cr);
      SetColour(cr, c(0xFF5E6E86, 0xFF6B5236));
      cairo_fill(cr);
    }
    House(cr, ox + u0[i] * s, oy + foot * s, hw[i], hh[i], s,
          c(i % 2 ? 0xFFF4E9D0 : 0xFFE3C58F, 0xFFD8C29A),
          c(i % 2 ? 0xFFC8664E : 0xFF9B6B43, 0xFF6B5236), c(0xFF6A4A30, 0xFF7A6040));
  }
  HillShape(cr, ox, oy, s, 8, 420);  // the fold in front of the houses' feet
  SetColour(cr, c(0xFF7DB464, 0xFF957A52));
  cairo_fill(cr);
  for (int k = 0; k < 2; ++k) {  // two round trees at the ends of the crest
    double u = k ? 436 : 70, y = Crest(u) + 10;
    cairo_rectangle(cr, ox + (u - 2.5) * s, oy + (y - 16) * s, 5 * s, 17 * s);
    SetColour(cr, c(0xFF6A4A30, 0xFF5E4A30));
    cairo_fill(cr);
    SetColour(cr, c(0xFF4E8A44, 0xFF6E5838));
    cairo_new_path(cr);
    cairo_arc(cr, ox + u * s, oy + (y - 26) * s, 14 * s, 0, 2 * M_PI);
    cairo_arc(cr, ox + (u + 8) * s, oy + (y - 18) * s, 9 * s, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_move_to(cr, ox - 40 * s, oy + 300 * s);  // the near meadow, and the lane up to the town
  cairo_curve_to(cr, ox + 120 * s, oy + 262 * s, ox + 360 * s, oy + 270 * s, ox + 540 * s,
                 oy + 288 * s);
  cairo_line_to(cr, ox + 540 * s, oy + 420 * s);
  cairo_line_to(cr, ox - 40 * s, oy + 420 * s);
  cairo_close_path(cr);
  SetColour(cr, c(0xFF5C9A4C, 0xFF7E6442));
  cairo_fill(cr);
  cairo_move_to(cr, ox + 232 * s, oy + 420 * s);
  cairo_curve_to(cr, ox + 250 * s, oy + 330 * s, ox + 300 * s, oy + 300 * s, ox + 262 * s,
                 oy + 240 * s);
  cairo_line_to(cr, ox + 272 * s, oy + 240 * s);
  cairo_curve_to(cr, ox + 330 * s, oy + 300 * s, ox + 300 * s, oy + 340 * s, ox + 318 * s,
                 oy + 420 * s);
  cairo_close_path(cr);
  SetColour(cr, c(0xFFD8C08A, 0xFFB09670));
  cairo_fill(cr);
}

}  // namespace

std::vector<uint8_t> FrameTexturePng() {
  Canvas c(256, 256);
  WoodGrain(c.Cr(), 0, 0, 256, 128);
  CardBack(c.Cr(), 0, 128, 256, 128);
  return c.Png();
}

void Scratch(cairo_t* cr, double x, double y0, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y = y0; y < y1; y += 3) {
    const double t = (y - y0) / (y1 - y0);
    // brightness: a slow swell with two breaks and tapered ends
    double a = std::sin(M_PI * t) * (0.55 + 0.45 * std::sin(y * 0.071 + 1.3));
    if ((t > 0.31 && t < 0.36) || (t > 0.72 && t < 0.745)) a = 0;
    if (a <= 0.02) continue;
    const double xa = x + 0.9 * std::sin(y * 0.043) + 0.35 * std::sin(y * 0.19);
    const double xb = x + 0.9 * std::sin((y + 3) * 0.043) + 0.35 * std::sin((y + 3) * 0.19);
    cairo_move_to(cr, xa, y);
    cairo_line_to(cr, xb, y + 3);
    cairo_set_line_width(cr, 0.9 + 0.5 * a);
    cairo_set_source_rgba(cr, 1, 1, 1, a);
    cairo_stroke(cr);
  }
}

std::vector<uint8_t> ComicMaskPng() {
  Canvas c(512, 512);
  cairo_t* cr = c.Cr();
  // corner cells: top-left, bottom-left, top-right, bottom-right of the film window
  FilmCorner(cr, 9, 8, 18, 14, 1, 1);
  FilmCorner(cr, 9, 93, 18, 74, 1, -1);
  FilmCorner(cr, 118, 8, 87, 14, -1, 1);
  FilmCorner(cr, 118, 93, 87, 74, -1, -1);
  FilmEdge(cr, 230, 138, true);
  FilmEdge(cr, 368, 140, false);
  // scratch and dust, drawn faintly over the picture. The scratch (the film frame draws texels
  // 30-36 x 275-510 of it, stretched down the whole window) is a hairline that wanders a little,
  // fades in and out and breaks off, as a scratch on film does: a straight, evenly lit bar read
  // as a seam in the picture.
  Scratch(cr, 33, 277, 508);
  SoftDisc(cr, 14, 340, 10, 0xFFFFFFFF, 0.3);
  SoftDisc(cr, 14.5, 291, 5, 0xFFFFFFFF, 0.3);
  // the vignette bands and the flicker sample this one uniform tone; it reaches past the texels
  // they read, so a filtered band edge never blends with the transparent page around it
  cairo_rectangle(cr, 205, 378, 307, 134);
  SetColour(cr, kInk);
  cairo_fill(cr);
  return c.Png();
}

std::vector<uint8_t> LogoPng() {
  Canvas c(512, 512);
  cairo_t* cr = c.Cr();
  SoftDisc(cr, 256, 256, 250, 0xFF5A4328, 0.7);
  RoundRect(cr, 56, 96, 400, 320, 40);
  SetColour(cr, 0xFFE6D3AE);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  SetColour(cr, 0xFF4A3520);
  cairo_stroke(cr);
  cairo_save(cr);  // the town in a window of its own, well inside the badge's edge
  RoundRect(cr, 82, 120, 348, 176, 22);
  cairo_clip(cr);
  SetColour(cr, 0xFFD9C19A);
  cairo_paint(cr);
  Town(cr, 101, 84, 0.62, false);
  cairo_restore(cr);
  RoundRect(cr, 82, 120, 348, 176, 22);
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xFF6B5236);
  cairo_stroke(cr);
  Label(cr, "ORVANDEL", 256, 338, 50, 0xFF3A2816);
  Label(cr, "dig the town back", 256, 384, 20, 0xFF6B5236);
  return c.Png();
}

namespace {

// The loading picture's window onto the town; the bar paints it in, from the top down.
constexpr double kWinX = 64, kWinY = 92, kWinW = 672, kWinH = 396;
constexpr double kGaugeX = 758, kGaugeW = 20;

void LoadingScene(cairo_t* cr, bool colour) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
  cairo_pattern_add_color_stop_rgb(sky, 0, colour ? 0.45 : 0.5, colour ? 0.72 : 0.46,
                                   colour ? 0.93 : 0.4);
  cairo_pattern_add_color_stop_rgb(sky, 1, colour ? 0.98 : 0.78, colour ? 0.92 : 0.73,
                                   colour ? 0.78 : 0.62);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  if (colour) SoftDisc(cr, 640, 170, 70, 0xC0FFF4C0, 0.4);  // the sun comes out as it loads
  Town(cr, 40, 80, 1.45, colour);
  Label(cr, "ORVANDEL", 400, 132, 72, colour ? 0xFFFFFFFF : 0xFFE8DCC0);
}

// The same in both looks: a dark surround, a carved frame round the window and the groove the
// gauge on the right fills down.
void LoadingFrame(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_rectangle(cr, kWinX, kWinY, kWinW, kWinH);
  cairo_pattern_t* p = cairo_pattern_create_radial(400, 300, 200, 400, 300, 560);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.27, 0.17);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.11, 0.07);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {  // the frame's mouldings, outermost first
    double d = 12 - i * 5;
    RoundRect(cr, kWinX - d, kWinY - d, kWinW + 2 * d, kWinH + 2 * d, 6 + d);
    cairo_set_line_width(cr, i == 1 ? 5 : 3);
    SetColour(cr, i == 1 ? 0xFFC8963C : (i == 0 ? 0xFF5A3A1C : 0xFF3A2410));
    cairo_stroke(cr);
  }
  RoundRect(cr, kGaugeX - 4, kWinY - 4, kGaugeW + 8, kWinH + 8, 10);
  SetColour(cr, 0xFFC8963C);
  cairo_fill(cr);
  RoundRect(cr, kGaugeX, kWinY, kGaugeW, kWinH, 7);
  SetColour(cr, 0xFF1E140A);
  cairo_fill(cr);
}

// The gauge's glowing fill, only in the coloured look: it shows how far the painting has got.
void LoadingGauge(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(kGaugeX, 0, kGaugeX + kGaugeW, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.55, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 1.0, 0.9, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.45, 0.1);
  RoundRect(cr, kGaugeX + 2, kWinY + 2, kGaugeW - 4, kWinH - 4, 6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (double y = kWinY + 14; y < kWinY + kWinH - 8; y += 22)
    SoftDisc(cr, kGaugeX + kGaugeW / 2, y, 5, 0x90FFFFFF, 0.3);
}

}  // namespace

std::vector<uint8_t> LoadingPng() {
  Canvas c(800, 1024);
  cairo_t* cr = c.Cr();
  for (int pass = 0; pass < 2; ++pass) {
    bool colour = pass == 1;
    cairo_save(cr);
    // the bar (rows 600-1023) is rows 77-500 of the picture, painted in
    if (colour) cairo_translate(cr, 0, 600 - 77);
    cairo_rectangle(cr, 0, colour ? 77 : 0, 800, colour ? 424 : 600);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_rectangle(cr, kWinX, kWinY, kWinW, kWinH);
    cairo_clip(cr);
    LoadingScene(cr, colour);
    cairo_restore(cr);
    LoadingFrame(cr);
    if (colour) LoadingGauge(cr);
    cairo_restore(cr);
  }
  Label(cr, "Loading...", 400, 548, 28, 0xFFF4E2B8);
  return c.Png();
}
