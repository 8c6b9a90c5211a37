/*
 * Cairo helpers that take packed 0xAARRGGBB colours and build up to whole frames and panels. A
 * caller lays a path, then a fill or stroke paints and consumes it; InkOutline alone leaves it in
 * place. MouldedFrame stacks nested rounded rectangles, and DrawPanelArt paints shadow, frame,
 * fill and inner shadow in that order, each over the last.
 */
#include "interface_art.h"

#include <algorithm>
#include <cmath>

namespace {

// Alpha is blended like the colours. Keep t within 0 to 1: a channel beyond 0 to 255 would spill
// into its neighbours.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    double ca = (a >> s) & 255, cb = (b >> s) & 255;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << s;
  }
  return out;
}

// Colour of ring d of a moulding `rim` rings wide: dark outline, bright crest, mid body,
// darker inner lip.
uint32_t RimColour(int d, int rim, uint32_t mid, uint32_t edge) {
  if (rim <= 1) return mid;
  if (d == 0) return edge;
  if (d == rim - 1) return Shade(mid, 0.62);
  // For rim 5, rings 1, 2 and 3 get t = 0, 0.5 and 1, fading from crest to mid; the max avoids
  // dividing by zero at rim 3.
  double t = static_cast<double>(d - 1) / std::max(1, rim - 3);
  return Mix(Shade(mid, 1.35), mid, std::min(1.0, t));
}

}  // namespace

void AddStop(cairo_pattern_t* p, double at, uint32_t c) {
  cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                    (c & 255) / 255.0, ((c >> 24) & 255) / 255.0);
}

void FillGradient(cairo_t* cr, double a, double b, uint32_t from, uint32_t to, bool horizontal) {
  cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(a, 0, b, 0)
                                  : cairo_pattern_create_linear(0, a, 0, b);
  AddStop(p, 0, from);
  AddStop(p, 1, to);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Undoing the scale keeps the path, so a later stroke has an even width.
  cairo_restore(cr);
}

void FillPath(cairo_t* cr, uint32_t c) {
  SetColour(cr, c);
  cairo_fill(cr);
}

void StrokePath(cairo_t* cr, double width, uint32_t c) {
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void InkOutline(cairo_t* cr, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, ui::kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

void MouldedFrame(cairo_t* cr, double x, double y, double w, double h, double r, int rim,
                  uint32_t mid, uint32_t edge) {
  // Each smaller rectangle covers all but a one-pixel ring of the one before, so the order must
  // run inwards.
  for (int d = 0; d < rim; ++d) {
    RoundRect(cr, x + d, y + d, w - 2 * d, h - 2 * d, std::max(0.5, r - d));
    FillPath(cr, RimColour(d, rim, mid, edge));
  }
}

void DrawPanelArt(cairo_t* cr, const PanelLook& k) {
  const double s = 2 * k.corner + k.tile, sh = k.shadow;
  // The translucent layers overlap, so the shadow darkens towards the frame.
  for (int j = k.shadow; j >= 1; --j) {  // soft shadow, a little lower than the frame
    double e = j - 0.5;
    RoundRect(cr, sh - e, sh - e + 1, s - 2 * sh + 2 * e, s - 2 * sh + 2 * e, k.radius + e);
    FillPath(cr, 0x1C000000);
  }
  MouldedFrame(cr, sh, sh, s - 2 * sh, s - 2 * sh, k.radius, k.rim, k.rimMid, k.rimEdge);
  const double in = sh + k.rim;
  RoundRect(cr, in, in, s - 2 * in, s - 2 * in, std::max(0.5, k.radius - k.rim));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // the fill replaces the frame's colour, alpha too
  FillPath(cr, k.fill);
  // Without this the faint rings below would replace the fill instead of tinting it.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (!k.innerShadow) return;
  for (int j = 0; j < 4; ++j) {
    double d = in + j + 0.5;
    RoundRect(cr, d, d, s - 2 * d, s - 2 * d, std::max(0.5, k.radius - k.rim - j - 0.5));
    // Alpha falls 70, 53, 36, 19 going inwards.
    StrokePath(cr, 1, WithAlpha(0xFF000000, static_cast<uint8_t>(70 - 17 * j)));
  }
}
