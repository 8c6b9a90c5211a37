// The five picture-board landscapes, each in four stages of repair. Every picture is a full
// landscape with depth (sky, far hills, the group's landmark in the middle distance, near
// ground), since it is also the level backdrop behind the board. Stage 0 is grey, overgrown
// and broken; each later stage mends more of it, and the final pass brings the colour back.
// Each landscape has its file (bank_pictures_meadows.cpp and the others), over the kit of
// bank_pictures_scenery.h.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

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
