/*
 * Supplies flat colours, path helpers, glows and a shaded-solid painter, all drawing on a cairo
 * context handed in by the caller. Glows turn a bell curve into gradient stops, while Volume
 * replays an outline callback for halo, shadow, outline, body and highlights, painted from back to
 * front. The resource icons build on both the path helpers and Volume. The current path is shared
 * state: some helpers clear it first and others append to it, so callers must know which is which.
 */
#include "art_shared.h"

#include <algorithm>
#include <cmath>

// Out-of-range counts clamp to the nearest end: -1 gives the void colour and 7 gives stone.
uint32_t GroundColour(int layers) {
  // void, turf, earth, clay, stone
  static const uint32_t kGround[5] = {0xFF3A3A3A, 0xFFA8CC72, 0xFFC79E68, 0xFFB0654A, 0xFF737D8C};
  return kGround[layers < 0 ? 0 : (layers > 4 ? 4 : layers)];
}

uint32_t ItemColour(int type) {
  // families: yellow 1 -> 2, 3, 4; orange 0 -> brown 11, 12, 13; cyan 9 -> red 6, 7, 8;
  // purple 10; green 5
  static const uint32_t kColours[14] = {0xFFF28C28, 0xFFF2D03B, 0xFFF5C518, 0xFFF0B400, 0xFFE8A000,
                                        0xFF5DBB4A, 0xFFD9483B, 0xFFC8322A, 0xFFB0201C, 0xFF3EC7D8,
                                        0xFF9A5BD6, 0xFF9C6A3C, 0xFF87552B, 0xFF70421C};
  // Unlike GroundColour this does not clamp: 14 falls back to entry 0, not to entry 13.
  return kColours[type < 0 || type > 13 ? 0 : type];
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    // Even steps land on the outer radius and odd ones on the inner. Subtracting a quarter turn
    // puts the first tip at the top; with 5 points the vertices are 36 degrees apart.
    double a = turn - M_PI / 2 + i * M_PI / points, r = i % 2 ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Appends to the current path without clearing it. At least one x, y pair is required, because the
// first two values are read unchecked; an unpaired last value is ignored.
void PolyPath(cairo_t* cr, std::initializer_list<double> xy, bool closed) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  if (closed) cairo_close_path(cr);
}

void OvalPath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  cairo_scale(cr, rx, ry);
  // Starts a separate subpath, so no line joins an earlier point to the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore but the scaling does not, so a later stroke has an even width.
  // Both radii must be nonzero, or cairo rejects the matrix.
  cairo_restore(cr);
}

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t c) {
  // Anything still on the current path would be stroked along with this line.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  SetColour(cr, c);
  cairo_stroke(cr);
}

void ColourStop(cairo_pattern_t* p, double offset, uint32_t c) {
  cairo_pattern_add_color_stop_rgba(p, offset, ((c >> 16) & 0xFF) / 255.0,
                                    ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                    (c >> 24) / 255.0);
}

// Returns the same pattern it was given, so a create call can be wrapped in it; no extra reference
// is taken.
cairo_pattern_t* Stops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) ColourStop(p, s.offset, s.argb);
  return p;
}

namespace {

// The bell the glows fall off along: 1 at t = 0, 0 at t = 1, flat at both ends.
double Bell(double t) { return (std::exp(-4.5 * t * t) - std::exp(-4.5)) / (1 - std::exp(-4.5)); }

// Approximates the curve with nine stops, scaling the alpha of c. At t = 0.5 Bell gives about
// 0.317, so alpha 255 becomes 81.
void BellStops(cairo_pattern_t* p, uint32_t c, double from, double to, bool rising) {
  for (int i = 0; i <= 8; ++i) {
    double t = i / 8.0, a = Bell(rising ? 1 - t : t);
    ColourStop(p, from + (to - from) * t, WithAlpha(c, static_cast<uint8_t>((c >> 24) * a + 0.5)));
  }
}

}  // namespace

void GlowDisc(cairo_t* cr, double cx, double cy, double r, uint32_t c, double core) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  // The first bell stop sits at `core`, also at full strength, so the two stops hold the centre
  // flat.
  if (core > 0) ColourStop(p, 0, c);
  BellStops(p, c, core, 1, false);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void GlowRing(cairo_t* cr, double cx, double cy, double r, double width, uint32_t c) {
  // A ring wider than its radius has its inner edge held at the centre. For r = 22 and width = 7
  // the edges are 15 and 29, giving offsets 0.52, 0.76 and 1.
  const double outer = r + width, inner = std::max(0.0, r - width);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, outer);
  ColourStop(p, 0, WithAlpha(c, 0));
  BellStops(p, c, inner / outer, r / outer, true);
  BellStops(p, c, r / outer, 1, false);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// `path` must give the same outline on each call and add to the path without painting. The alphas
// in `look` must stay within 0 to 1 to fit a byte after scaling by 255.
void Volume(cairo_t* cr, const PathFn& path, uint32_t base, const VolumeLook& look) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  const double w = x1 - x0, h = y1 - y0, size = std::max(w, h);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (look.glow > 0) {  // the lit look: a white halo fading outwards
    // Widest and faintest first, so the narrower strokes build up near the shape. With outline 2
    // and glow 3 the widths are 8, 6, 4 and the alphas 70, 120, 170.
    for (int i = 3; i >= 1; --i) {
      cairo_new_path(cr);
      path(cr);
      cairo_set_line_width(cr, look.outline + look.glow * i / 1.5);
      SetColour(cr, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(70 + 50 * (3 - i))));
      cairo_stroke(cr);
    }
  }
  if (look.shadow > 0) {
    cairo_save(cr);
    // The offset grows with the shape: a 40-pixel one casts its shadow 1.2 right and 2.8 down.
    cairo_translate(cr, size * 0.03, size * 0.07);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, look.outline + 1.5);
    SetColour(cr, WithAlpha(0xFF000000, static_cast<uint8_t>(255 * look.shadow * 0.6)));
    cairo_stroke_preserve(cr);
    SetColour(cr, WithAlpha(0xFF000000, static_cast<uint8_t>(255 * look.shadow)));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Soft outline: a wide translucent stroke under a narrower dark one.
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_width(cr, look.outline * 1.7);
  SetColour(cr, WithAlpha(Shade(base, 0.3), 0x50));
  // Preserving the path lets one outline serve both strokes, the body fill and the clip. The body
  // then covers the inner half of the strokes.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, look.outline);
  SetColour(cr, WithAlpha(Shade(base, 0.32), 0xE0));
  cairo_stroke_preserve(cr);
  // Body: lit from the upper left.
  cairo_pattern_t* g = cairo_pattern_create_radial(x0 + w * 0.34, y0 + h * 0.28, size * 0.05,
                                                   x0 + w * 0.45, y0 + h * 0.45, size * 0.78);
  ColourStop(g, 0, Shade(base, look.glow > 0 ? 1.6 : 1.5));
  ColourStop(g, 0.45, look.glow > 0 ? Shade(base, 1.12) : base);
  ColourStop(g, 1, Shade(base, look.glow > 0 ? 0.72 : 0.52));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // Clipping consumes the path and confines the rim and highlight to the body until the final
  // restore.
  cairo_clip(cr);
  // Rim light along the lower right edge, light bouncing back from the ground.
  if (look.rim > 0) {
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* r = cairo_pattern_create_linear(x0 + w * 0.3, y0 + h * 0.3, x1, y1);
    ColourStop(r, 0, 0x00FFFFFF);
    ColourStop(r, 0.6, 0x00FFFFFF);
    ColourStop(r, 1, WithAlpha(Shade(base, 1.8), static_cast<uint8_t>(255 * look.rim)));
    cairo_set_source(cr, r);
    // The stroke is centred on the edge, so the clip hides its outer half: at size 40 it is 4.8
    // wide and 2.4 shows.
    cairo_set_line_width(cr, std::max(2.0, size * 0.12));
    cairo_stroke(cr);
    cairo_pattern_destroy(r);
  }
  if (look.specular > 0) {  // the specular highlight: a soft white oval near the lit corner
    cairo_save(cr);
    cairo_translate(cr, x0 + w * 0.32, y0 + h * 0.25);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.6);
    SoftDisc(cr, 0, 0, size * 0.2, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(255 * look.specular)),
             0.25);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // The restore does not bring back an earlier path, so clear it; callers can then append details
  // at once.
  cairo_new_path(cr);
}

// Measures are fractions of s, with minimum line widths for small icons: at s = 12 the outline is
// 0.8, not 0.67. Any k other than 0 or 1 draws the brick.
void DrawResourceIcon(cairo_t* cr, int k, double s) {
  const double c = s / 2;
  const VolumeLook look = {std::max(0.8, s / 18), 0.25, 0.45, 0.8, 0};
  if (k == 0) {  // a gold coin
    Volume(
        cr,
        [=](cairo_t* cc) {
          cairo_new_sub_path(cc);
          cairo_arc(cc, c, c, s * 0.44, 0, 2 * M_PI);
        },
        0xFFE8B020, look);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, s * 0.31, 0, 2 * M_PI);
    cairo_set_line_width(cr, std::max(0.8, s / 22));
    SetColour(cr, 0xFF9A6A10);
    cairo_stroke(cr);
    StarPath(cr, c, c, s * 0.18, s * 0.08, 5);
    SetColour(cr, 0xFFFFF0A0);
    cairo_fill(cr);
  } else if (k == 1) {  // a log with its cut end
    Volume(
        cr, [=](cairo_t* cc) { RoundRect(cc, s * 0.06, s * 0.27, s * 0.84, s * 0.46, s * 0.22); },
        0xFF9B6B43, look);
    OvalPath(cr, s * 0.76, c, s * 0.14, s * 0.21);
    SetColour(cr, 0xFFE6C38E);
    cairo_fill(cr);
    OvalPath(cr, s * 0.76, c, s * 0.06, s * 0.09);
    cairo_set_line_width(cr, std::max(0.6, s / 30));
    SetColour(cr, 0xFFB58650);
    cairo_stroke(cr);
  } else {  // a brick
    Volume(
        cr, [=](cairo_t* cc) { RoundRect(cc, s * 0.08, s * 0.24, s * 0.84, s * 0.52, s * 0.07); },
        0xFFC8503C, look);
    cairo_set_line_width(cr, std::max(0.7, s / 26));
    SetColour(cr, 0xC0F4E9D0);
    // The joints are separate segments in one stroke, so the translucent mortar does not darken
    // where they meet. At s = 20 the upper joint is at x = 10 and the lower ones at 6 and 14.
    cairo_move_to(cr, s * 0.1, c);
    cairo_line_to(cr, s * 0.9, c);
    cairo_move_to(cr, c, s * 0.26);
    cairo_line_to(cr, c, c);
    cairo_move_to(cr, s * 0.3, c);
    cairo_line_to(cr, s * 0.3, s * 0.74);
    cairo_move_to(cr, s * 0.7, c);
    cairo_line_to(cr, s * 0.7, s * 0.74);
    cairo_stroke(cr);
  }
}
