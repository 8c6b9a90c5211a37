// Starfall Heights: the observatory on the peaks.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

// Paints the Starfall Heights night scene, from the sky and moon through two ranges of peaks to
// the lake and the meadow in front. StarfallHeights is the entry and calls Observatory once its
// peak is there to stand on. The stage opens the dome, lights the windows and adds flowers. Stars,
// tufts and flowers use one generator seeded by the stage.
void Observatory(cairo_t* cr, int stage) {
  cairo_rectangle(cr, 620, 150, 90, 60);
  FillV(cr, 150, 210, 0xFFB8B0C8, 0xFF7E7894);
  // With y pointing down, the arc from pi to two pi is the upper half. Its radius of 45 matches
  // half the 90 wide building, and closing the path gives the dome its flat base.
  cairo_arc(cr, 665, 150, 45, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  FillV(cr, 105, 150, stage == 0 ? 0xFF6E6A78 : 0xFFC8CCE0, stage == 0 ? 0xFF4E4A58 : 0xFF8890B0);
  if (stage == 0) {  // cracked shut
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF2E2A38);
    cairo_move_to(cr, 650, 110);
    cairo_line_to(cr, 660, 128);
    cairo_line_to(cr, 652, 140);
    cairo_stroke(cr);
  } else {  // the slit opens and the telescope looks out
    cairo_rectangle(cr, 658, 106, 14, 44);
    SetColour(cr, stage >= 2 ? 0xFFFFD77A : 0xFF2E2A38);
    cairo_fill(cr);
    if (stage >= 2) SoftDisc(cr, 665, 130, 40, 0x60FFE090, 0.2);
    cairo_save(cr);
    cairo_translate(cr, 665, 128);
    // The tube is drawn upright from the origin, then leans left by about 40 degrees. Its end
    // lands near (643, 102), some 8 units outside the dome.
    cairo_rotate(cr, -0.7);
    cairo_rectangle(cr, -4, -34, 8, 34);
    SetColour(cr, 0xFF8A6A3A);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 632 + i * 26, 170, 12, 18);
    // At stage 1 the two outer windows light up, and the middle one follows at stage 2.
    SetColour(cr, stage >= 1 + i % 2 ? 0xFFFFD77A : 0xFF3A3848);
    cairo_fill(cr);
  }
}

}  // namespace

void StarfallHeights(cairo_t* cr, int stage) {
  Sky(0xFF1A2150, 0xFF5A4A8C, 0xFFEAA87C, 330, cr);
  Rng r(500 + stage);
  for (int i = 0; i < 140; ++i) {
    // Stars shrink and fade towards the horizon: the factor falls from 1 at the top to about 0.19
    // at y = 260, and the alpha from 250 to 120, within a byte.
    double x = r.Range(0, kW), y = r.Range(0, 260), s = r.Range(0.6, 1.8) * (1.0 - y / 320);
    FillCircle(cr, x, y, s, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(120 + 130 * (1 - y / 260))));
  }
  // the moon, with a halo
  SoftDisc(cr, 520, 70, 70, 0x40E8E8FF, 0.0);
  // The group keeps the clear operator away from the sky, which it would otherwise erase. The halo
  // already painted shows through the cut.
  cairo_push_group(cr);  // a crescent: the disc with a second one cut out of it
  FillCircle(cr, 520, 70, 20, 0xFFF4F0DC);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  FillCircle(cr, 530, 64, 17, 0xFF000000);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  Peaks(cr, 300, 170, 601, 0xFF6A6A9C, 0xFFE8ECF8);
  Peaks(cr, 350, 120, 613, 0xFF4A4A78, 0xFFD8DCF0);
  // the observatory's peak on the right
  cairo_move_to(cr, 540, 400);
  cairo_line_to(cr, 610, 210);
  cairo_line_to(cr, 720, 206);
  cairo_line_to(cr, 800, 300);
  cairo_line_to(cr, 800, 400);
  cairo_close_path(cr);
  FillV(cr, 206, 400, 0xFF5A5478, 0xFF3A3658);
  Observatory(cr, stage);
  // the mountain lake catches the sky
  cairo_save(cr);
  cairo_translate(cr, 330, 395);
  cairo_scale(cr, 1, 0.16);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 220, 0, 2 * M_PI);
  // The path outlives the restore, so the circle stays squashed to a half height of about 35 while
  // the gradient below is given in picture units.
  cairo_restore(cr);
  FillV(cr, 360, 430, 0xFFD8A088, 0xFF4A4A80);
  cairo_set_line_width(cr, 1.5);
  for (int k = 0; k < 7; ++k) {
    double y = 376 + k * 6, half = 150 - std::abs(k - 3) * 30;
    cairo_move_to(cr, 330 - half, y);
    cairo_line_to(cr, 330 + half * 0.6, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 40));
    cairo_stroke(cr);
  }
  // the alpine meadow
  cairo_move_to(cr, 0, 400);
  // The meadow's edge is painted over the lake's lower rim and forms the near shore.
  cairo_curve_to(cr, 90, 380, 160, 410, 220, 420);
  cairo_curve_to(cr, 330, 430, 430, 410, 560, 416);
  cairo_curve_to(cr, 650, 420, 740, 400, 800, 396);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 396, 600, stage == 0 ? 0xFF4A5A5A : 0xFF3E6A5E, 0xFF1E3A38);
  Path(cr, 300, 240, 412, 0xFF7A7088);
  // a hut and its pines
  Cottage(cr, 130, 340, 80, 70, 0xFF8A7A70, 0xFF4A4048, stage == 0, stage >= 1);
  for (int i = 0; i < 7; ++i)
    Pine(cr, 20 + i * 115 + (i % 2) * 30, 430 + (i % 3) * 40, 34 + (i % 3) * 10, 0xFF2A4A44);
  Tufts(cr, r, 70, 420, 600, 0xFF3A6A5A);
  if (stage >= 1) {  // star flowers that glow once the heights are mended
    const uint32_t petals[2] = {0xFFE8E0FF, 0xFFA8D8FF};
    Flowers(cr, r, 12 * stage, 430, 595, petals, 2);
  }
}

}  // namespace pictures
