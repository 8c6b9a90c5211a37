/*
 * Draws with cairo into an ARGB32 surface and converts the pixels to straight-alpha RGBA, which
 * Png then passes on for encoding. The free functions take colours as 0xAARRGGBB and draw on
 * whatever context they are given. Most of them leave their colour set as the current source;
 * Label restores the caller's state.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content_paths.h"

Canvas::Canvas(int w, int h) : m_W(w), m_H(h) {
  m_Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  m_Cr = cairo_create(m_Surface);
  cairo_set_antialias(m_Cr, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
  cairo_destroy(m_Cr);
  cairo_surface_destroy(m_Surface);
}

RgbaImage Canvas::ToRgba() const {
  // Pending drawing must reach the surface memory before the pixels are read directly.
  cairo_surface_flush(m_Surface);
  RgbaImage img;
  img.w = m_W;
  img.h = m_H;
  img.px.resize(static_cast<size_t>(m_W) * m_H * 4);
  const unsigned char* data = cairo_image_surface_get_data(m_Surface);
  // Cairo may pad its rows, so the source steps by stride while the output is packed at four bytes
  // per pixel.
  int stride = cairo_image_surface_get_stride(m_Surface);
  for (int y = 0; y < m_H; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = img.px.data() + static_cast<size_t>(y) * m_W * 4;
    for (int x = 0; x < m_W; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // cairo stores premultiplied colour; PNG wants it straight.
      auto un = [a](uint32_t c) {
        // Rounds to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 yields 0
        // and avoids the division.
        return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0;
      };
      out[4 * x + 0] = un((p >> 16) & 0xFF);
      out[4 * x + 1] = un((p >> 8) & 0xFF);
      out[4 * x + 2] = un(p & 0xFF);
      out[4 * x + 3] = static_cast<uint8_t>(a);
    }
  }
  return img;
}

std::vector<uint8_t> Canvas::Png() const { return PngBytes(ToRgba()); }

void SetColour(cairo_t* cr, uint32_t c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                        (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

// Below 1, f scales towards black; above 1 it moves towards white, so 100 at f = 1.2 becomes 100 +
// 155 * 0.2 = 131. Alpha is kept.
uint32_t Shade(uint32_t c, double f) {
  auto ch = [&](int s) {
    double v = ((c >> s) & 0xFF);
    v = f < 1 ? v * f : v + (255 - v) * (f - 1);
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5) << s;
  };
  return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

uint32_t WithAlpha(uint32_t c, uint8_t a) { return (c & 0x00FFFFFFu) | (uint32_t{a} << 24); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap.
  r = std::min({r, w / 2, h / 2});
  // Starts a separate outline without a line from the current point. An existing path is kept, and
  // filling is left to the caller.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double r, uint32_t c) {
  // Drops any path the caller had pending, which would otherwise be filled too.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, c);
  cairo_fill(cr);
}

// Core is a fraction of the radius: with r = 9 and core = 0.4 the full alpha reaches 3.6 units
// out, then fades to zero at the rim.
void SoftDisc(cairo_t* cr, double cx, double cy, double r, uint32_t c, double core) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  double R = ((c >> 16) & 0xFF) / 255.0, G = ((c >> 8) & 0xFF) / 255.0, B = (c & 0xFF) / 255.0;
  double A = (c >> 24) / 255.0;
  cairo_pattern_add_color_stop_rgba(p, 0, R, G, B, A);
  if (core > 0) cairo_pattern_add_color_stop_rgba(p, core, R, G, B, A);
  cairo_pattern_add_color_stop_rgba(p, 1, R, G, B, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

cairo_font_face_t* LabelFace() {
  static cairo_font_face_t* face = [] {
    // The library and face stay loaded for the whole run, since the cairo face keeps using ft
    // after this returns.
    static FT_Library lib;
    static FT_Face ft;
    cairo_font_face_t* f = nullptr;
    if (FT_Init_FreeType(&lib) == 0 &&
        FT_New_Face(lib, DejaVuFont("DejaVuSans-Bold.ttf").c_str(), 0, &ft) == 0) {
      f = cairo_ft_font_face_create_for_ft_face(ft, 0);
    } else {
      std::fprintf(stderr,
                   "canvas: DejaVu Sans Bold not found; labels fall back to cairo's font\n");
      f = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    return f;
  }();
  return face;
}

void UseLabelFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, LabelFace());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, uint32_t c) {
  cairo_save(cr);
  UseLabelFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Centres on the advance width and the font's own height, not the ink, so labels of one size
  // share a baseline whatever their letters. Ascent 10 and descent 2 put it 4 below cy.
  cairo_move_to(cr, cx - e.x_advance / 2, cy + (fe.ascent - fe.descent) / 2);
  SetColour(cr, c);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}
