#include "images.h"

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
  cairo_pattern_add_color_stop_rgba(p, darkOnLeft ? 0.06 : 0.7, 0.1, 0.075, 0.05, darkOnLeft ? 0.9 : 0.15);
  cairo_pattern_add_color_stop_rgba(p, darkOnLeft ? 0.3 : 0.94, 0.1, 0.075, 0.05, darkOnLeft ? 0.15 : 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.075, 0.05, a1);
  cairo_rectangle(cr, x, 5, w, 362);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Rolling hills with a little town on top, used by the logo and the loading picture.
void Town(cairo_t* cr, double ox, double oy, double s, bool colour) {
  auto c = [colour](uint32_t col, uint32_t sepia) { return colour ? col : sepia; };
  cairo_move_to(cr, ox, oy + 260 * s);
  cairo_curve_to(cr, ox + 150 * s, oy + 150 * s, ox + 350 * s, oy + 170 * s, ox + 500 * s, oy + 230 * s);
  cairo_line_to(cr, ox + 500 * s, oy + 330 * s);
  cairo_line_to(cr, ox, oy + 330 * s);
  cairo_close_path(cr);
  SetColour(cr, c(0xFF6FA85A, 0xFF8A6F4A));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double x = ox + (90 + i * 55) * s, y = oy + (175 - (i % 3) * 12) * s;
    cairo_rectangle(cr, x, y, 40 * s, 36 * s);
    SetColour(cr, c(i % 2 ? 0xFFF4E9D0 : 0xFFE3C58F, 0xFFD8C29A));
    cairo_fill(cr);
    cairo_move_to(cr, x - 6 * s, y);
    cairo_line_to(cr, x + 20 * s, y - 24 * s);
    cairo_line_to(cr, x + 46 * s, y);
    cairo_close_path(cr);
    SetColour(cr, c(i % 2 ? 0xFFC8664E : 0xFF9B6B43, 0xFF6B5236));
    cairo_fill(cr);
  }
}

}  // namespace

std::vector<uint8_t> FrameTexturePng() {
  Canvas c(256, 256);
  WoodGrain(c.Cr(), 0, 0, 256, 128);
  CardBack(c.Cr(), 0, 128, 256, 128);
  return c.Png();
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
  // scratch and dust, drawn faintly over the picture
  cairo_rectangle(cr, 32, 275, 2, 235);
  SetColour(cr, 0xFFFFFFFF);
  cairo_fill(cr);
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
  Town(cr, 86, 60, 0.68, false);
  Label(cr, "ORVANDEL", 256, 330, 64, 0xFF3A2816);
  Label(cr, "dig the town back", 256, 380, 22, 0xFF6B5236);
  return c.Png();
}

namespace {

// The loading picture's window onto the town; the bar paints it in, from the top down.
constexpr double kWinX = 64, kWinY = 92, kWinW = 672, kWinH = 396;
constexpr double kGaugeX = 758, kGaugeW = 20;

void LoadingScene(cairo_t* cr, bool colour) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
  cairo_pattern_add_color_stop_rgb(sky, 0, colour ? 0.45 : 0.5, colour ? 0.72 : 0.46, colour ? 0.93 : 0.4);
  cairo_pattern_add_color_stop_rgb(sky, 1, colour ? 0.98 : 0.78, colour ? 0.92 : 0.73, colour ? 0.78 : 0.62);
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
  for (double y = kWinY + 14; y < kWinY + kWinH - 8; y += 22) SoftDisc(cr, kGaugeX + kGaugeW / 2, y, 5, 0x90FFFFFF, 0.3);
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
