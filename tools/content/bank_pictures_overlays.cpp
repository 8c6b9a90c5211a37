// Willow Brook's water wheel and the backdrop overlays that show a group's progress on the
// regular levels.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {

// Draws one of two layers on a square of side size: the rim with paddles, or the spokes with the
// hub. Both use the same centre and radius, so they line up when drawn at the same size.
void DrawWheel(cairo_t* cr, bool front, double size) {
  double c = size / 2, r = c - 4;
  if (!front) {  // the rim and its paddles
    for (int k = 0; k < 16; ++k) {
      double a = k * M_PI / 8;
      cairo_save(cr);
      // The origin moves to the paddle's place on the rim and turns with it, so one upright
      // rectangle serves for 16 directions. Its outer edge reaches r + 1, which is 3 inside the
      // square.
      cairo_translate(cr, c + (r - 6) * std::cos(a), c + (r - 6) * std::sin(a));
      cairo_rotate(cr, a);
      cairo_rectangle(cr, -7, -5, 14, 10);
      SetColour(cr, k % 2 ? 0xFF7A5A3C : 0xFF6A4A30);
      cairo_fill_preserve(cr);
      Outline(cr, 1, 0xFF3A2A1A);
      cairo_restore(cr);
    }
    // An arc joins itself to an existing current point with a straight line, so the path is
    // emptied first. The ring is painted after the paddles and covers their inner ends.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r - 12, 0, 2 * M_PI);
    Outline(cr, 5, 0xFF5C4030);
    return;
  }
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4;
    // Spokes start 8 from the centre, and the hub disc of radius 10 drawn later hides their inner
    // ends.
    cairo_move_to(cr, c + 8 * std::cos(a), c + 8 * std::sin(a));
    cairo_line_to(cr, c + (r - 12) * std::cos(a), c + (r - 12) * std::sin(a));
  }
  Outline(cr, 4, 0xFF8A6A48);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r - 12, 0, 2 * M_PI);
  Outline(cr, 2, 0xFFA8865C);
  FillCircle(cr, c, c, 10, 0xFF4A3628);
  FillCircle(cr, c - 2, c - 2, 4, 0xFF8A7A6A);
}

void DrawOverlay(cairo_t* cr, int group, int which, int w, int h) {
  // The seed depends only on group and which, so an overlay comes out the same on each run. Only
  // the doves draw from it.
  Rng r(700u + static_cast<uint32_t>(group * 8 + which));
  auto bunting = [&](double x0, double y0, double x1, double y1, double sag, int flags) {
    cairo_move_to(cr, x0, y0);
    // Control points at thirds of the width make x advance evenly along the curve, which lets the
    // flags be placed by a plain fraction t.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    Outline(cr, 1.2, 0xFF5A4A3A);
    const uint32_t colours[4] = {0xFFE85A4A, 0xFFF5D04A, 0xFF5AA0E0, 0xFF6EC06A};
    // Counts from 1 and stops before flags, so the string's ends stay bare: 12 gives 11 flags.
    for (int k = 1; k < flags; ++k) {
      double t = double(k) / flags, x = x0 + (x1 - x0) * t;
      // A cubic curve whose two inner points drop by sag hangs 3t(1 - t) of it, written here as 4
      // times 0.75. At the middle with sag 22 that is 16.5.
      double y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t) * 0.75;
      cairo_move_to(cr, x - 5, y);
      cairo_line_to(cr, x + 5, y);
      cairo_line_to(cr, x, y + 11);
      cairo_close_path(cr);
      SetColour(cr, colours[k % 4]);
      cairo_fill(cr);
    }
  };
  // The two numbers share one key, so which must stay below 10; group 1 with which 10 would land
  // on case 20. Unlisted keys draw nothing.
  switch (group * 10 + which) {
    case 10:  // Willow Brook, first board won: ducks on the brook
      for (int k = 0; k < 3; ++k) {
        // The middle duck sits 16 lower than its neighbours. The first duck gets the pale body and
        // green head, the others are brown.
        double x = 40 + k * 40, y = 30 + (k % 2) * 16;
        Ellipse(cr, x, y, 14, 7);
        SetColour(cr, k ? 0xFF9A7A5A : 0xFFF4EEDC);
        cairo_fill(cr);
        FillCircle(cr, x - 11, y - 8, 6, k ? 0xFF8A6A4A : 0xFF3A8A5A);
        cairo_move_to(cr, x - 16, y - 8);
        cairo_line_to(cr, x - 22, y - 6);
        Outline(cr, 3, 0xFFE8A030);
      }
      break;
    case 11:  // Willow Brook finished: bunting across the mill and flower boxes
      bunting(6, 20, w - 6, 8, 22, 12);
      for (int k = 0; k < 2; ++k) {
        cairo_rectangle(cr, 56 + k * 60, h - 18, 30, 8);
        SetColour(cr, 0xFF8A5A3A);
        cairo_fill(cr);
        for (int f = 0; f < 4; ++f)
          FillCircle(cr, 60 + k * 60 + f * 7, h - 21, 3.5, f % 2 ? 0xFFE85A7A : 0xFFF5D04A);
      }
      break;
    case 20:  // Lantern Harbour finished: lanterns strung along the quay
    case 40:  // Starfall Heights finished: lanterns and a ribbon of light over the heights
      // The two cases share the lantern string; group 4 first gets its translucent wavy bands,
      // behind the lanterns.
      if (group == 4) {
        for (int band = 0; band < 3; ++band) {
          cairo_move_to(cr, 0, 60 + band * 16);
          for (double x = 0; x <= w; x += 20)
            cairo_line_to(cr, x, 60 + band * 16 + 18 * std::sin(x * 0.012 + band));
          cairo_set_line_width(cr, 10 - band * 2);
          SetColour(cr, band == 1 ? 0x5060F0C0 : 0x4080C0F0);
          cairo_stroke(cr);
        }
      }
      {
        // The surrounding braces end y0's scope before the next case label, since a jump past its
        // initialisation would not compile. The string hangs near the bottom for group 4 and near
        // the top otherwise.
        double y0 = group == 4 ? h - 40 : 30;
        cairo_move_to(cr, 6, y0);
        cairo_curve_to(cr, w * 0.3, y0 + 30, w * 0.7, y0 + 30, w - 6, y0);
        Outline(cr, 1.2, 0xFF3A3028);
        for (int k = 1; k < 9; ++k) {
          // Uses the same sag formula as the bunting, 22.5 at the middle, to hang eight lanterns
          // at ninths of the width.
          double t = k / 9.0, x = 6 + (w - 12) * t, y = y0 + 30 * 4 * t * (1 - t) * 0.75;
          SoftDisc(cr, x, y + 6, 12, 0x90FFC060, 0.2);
          RoundRect(cr, x - 4, y, 8, 12, 3);
          SetColour(cr, k % 2 ? 0xFFE85A3A : 0xFFF5B040);
          cairo_fill(cr);
        }
      }
      break;
    case 30:  // Fennel Abbey, first board won: scaffolding up the tower
      // Width and colour are set once, because the poles, boards and brace gather in one path that
      // a single stroke paints.
      cairo_set_line_width(cr, 2.5);
      SetColour(cr, 0xFF9A7A50);
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 4 + k * (w - 8) / 2.0, 0);
        cairo_line_to(cr, 4 + k * (w - 8) / 2.0, h);
      }
      for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 0, 10 + k * (h - 20) / 3.0);
        cairo_line_to(cr, w, 10 + k * (h - 20) / 3.0);
      }
      cairo_move_to(cr, 4, h);
      cairo_line_to(cr, w - 4, 10);
      cairo_stroke(cr);
      break;
    case 31:  // Fennel Abbey finished: doves over the tower and banners on the wall
      for (int k = 0; k < 5; ++k) {
        double x = r.Range(20, w - 20), y = r.Range(14, 80);
        cairo_move_to(cr, x - 10, y);
        cairo_curve_to(cr, x - 6, y - 7, x - 2, y - 5, x, y);
        cairo_curve_to(cr, x + 2, y - 5, x + 6, y - 7, x + 10, y);
        Outline(cr, 2.5, 0xFFF8F8F8);
      }
      for (int k = 0; k < 3; ++k) {
        // The spacing puts the last banner's left edge at w - 40, so with its width of 20 it keeps
        // the same margin of 20 as the first.
        double x = 20 + k * (w - 60) / 2.0;
        cairo_move_to(cr, x, h - 50);
        cairo_line_to(cr, x + 20, h - 50);
        cairo_line_to(cr, x + 20, h - 14);
        // This middle point lies 8 above the two lower corners and cuts the swallowtail notch.
        cairo_line_to(cr, x + 10, h - 22);
        cairo_line_to(cr, x, h - 14);
        cairo_close_path(cr);
        SetColour(cr, k % 2 ? 0xFFA88AD8 : 0xFFF2D35A);
        cairo_fill(cr);
      }
      break;
    default: break;
  }
}

}  // namespace pictures
