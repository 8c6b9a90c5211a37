// Icons/orvandel.png: the desktop icon, 256 x 256: a gem on a round wooden sign under a gilt rim,
// the game's own look in miniature.
#include <cmath>
#include <fstream>

#include "canvas.h"
#include "stages.h"

namespace {

void Sign(cairo_t* cr) {
  cairo_pattern_t* wood = cairo_pattern_create_radial(110, 90, 20, 128, 128, 124);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.80, 0.58, 0.32);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.46, 0.29, 0.13);
  cairo_arc(cr, 128, 128, 118, 0, 2 * M_PI);
  cairo_set_source(cr, wood);
  cairo_fill(cr);
  cairo_pattern_destroy(wood);
  cairo_set_line_width(cr, 12);
  cairo_arc(cr, 128, 128, 116, 0, 2 * M_PI);
  SetColour(cr, 0xFFD9A93F);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 128, 128, 108, 0, 2 * M_PI);
  SetColour(cr, 0xFF7A5418);
  cairo_stroke(cr);
}

// A cut gem: a crown of facets over a pointed pavilion, lit from the top left.
void Gem(cairo_t* cr) {
  const double cx = 128, top = 62, girdle = 112, bottom = 204, half = 72, table = 38;
  const uint32_t facets[5] = {0xFF3FB7E8, 0xFF7FD8F7, 0xFF2B8FC4, 0xFF1F6E9E, 0xFF5CC6EE};
  // Crown: table across the top, a facet at each side.
  cairo_move_to(cr, cx - table, top);
  cairo_line_to(cr, cx + table, top);
  cairo_line_to(cr, cx + half, girdle);
  cairo_line_to(cr, cx - half, girdle);
  cairo_close_path(cr);
  SetColour(cr, facets[1]);
  cairo_fill(cr);
  cairo_move_to(cr, cx - table, top);
  cairo_line_to(cr, cx - 12, girdle);
  cairo_line_to(cr, cx - half, girdle);
  cairo_close_path(cr);
  SetColour(cr, facets[4]);
  cairo_fill(cr);
  cairo_move_to(cr, cx + table, top);
  cairo_line_to(cr, cx + 12, girdle);
  cairo_line_to(cr, cx + half, girdle);
  cairo_close_path(cr);
  SetColour(cr, facets[0]);
  cairo_fill(cr);
  // Pavilion: three long facets down to the point.
  const double xs[4] = {cx - half, cx - 12, cx + 12, cx + half};
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, xs[k], girdle);
    cairo_line_to(cr, xs[k + 1], girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_close_path(cr);
    SetColour(cr, facets[k == 0 ? 2 : k == 1 ? 0 : 3]);
    cairo_fill(cr);
  }
  // Outline and a glint.
  cairo_move_to(cr, cx - table, top);
  cairo_line_to(cr, cx + table, top);
  cairo_line_to(cr, cx + half, girdle);
  cairo_line_to(cr, cx, bottom);
  cairo_line_to(cr, cx - half, girdle);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 5);
  SetColour(cr, 0xFF123A57);
  cairo_stroke(cr);
  SoftDisc(cr, cx - 26, top + 18, 22, 0xE0FFFFFF);
}

}  // namespace

bool BuildIcon(const std::filesystem::path& out) {
  Canvas c(256, 256);
  Sign(c.Cr());
  Gem(c.Cr());
  std::vector<uint8_t> png = c.Png();
  std::filesystem::create_directories(out / "Icons");
  std::ofstream file(out / "Icons" / "orvandel.png", std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(file);
}
