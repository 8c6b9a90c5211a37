// Lantern Harbour: the lighthouse over the harbour and its boats.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

// Paints the Lantern Harbour scene at sunset, with more boats, lit houses and goods as the stage
// rises. LanternHarbour is the entry and works from the sky and sea forward to the cliff, the
// boats and the quay, calling Lighthouse and Boat on the way. Both helpers leave their last colour
// set in the context, so the code after them sets its own before painting. The random draws feed
// only the water, and their seed depends on the stage.
void Lighthouse(cairo_t* cr, double x, double top, int stage) {
  cairo_move_to(cr, x - 22, 280);
  cairo_line_to(cr, x - 13, top + 30);
  cairo_line_to(cr, x + 13, top + 30);
  cairo_line_to(cr, x + 22, 280);
  cairo_close_path(cr);
  cairo_save(cr);
  // The path is kept so that one outline serves as both clip and white fill. The clip trims the
  // straight bands and the shadow to the tapering tower. With top at 110 the fourth band starts at
  // 328, below the foot at 280, and is cut away entirely.
  cairo_clip_preserve(cr);
  SetColour(cr, 0xFFF2EDE4);
  cairo_fill(cr);
  for (int b = 0; b < 4; ++b) {
    cairo_rectangle(cr, x - 30, top + 50 + b * 56, 60, 26);
    SetColour(cr, stage == 0 ? 0xFF8A6A64 : 0xFFC8463A);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x + 4, top, 30, 300);
  SetColour(cr, WithAlpha(0xFF000000, 40));
  cairo_fill(cr);
  cairo_restore(cr);
  // the lamp room: dark and cracked at first, lit with beams at the end
  bool lit = stage >= 2;
  if (stage >= 3) {
    // One beam to each side, widening from the lamp to 70 high at a distance of 260 and fading to
    // clear there. They are painted before the lamp room, which covers the point where they meet.
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, x, top + 16);
      cairo_line_to(cr, x + s * 260, top - 20);
      cairo_line_to(cr, x + s * 260, top + 50);
      cairo_close_path(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + s * 260, 0);
      Rgb(p, 0, 0x90FFF0B0);
      Rgb(p, 1, 0x00FFF0B0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      // The context holds its own reference to the pattern, so this drops only the one from the
      // create call and nothing leaks per beam.
      cairo_pattern_destroy(p);
    }
  }
  if (lit) SoftDisc(cr, x, top + 16, 50, 0xB0FFE080, 0.2);
  cairo_rectangle(cr, x - 14, top + 4, 28, 26);
  SetColour(cr, lit ? 0xFFFFE8A0 : 0xFF3A4450);
  cairo_fill(cr);
  cairo_move_to(cr, x - 18, top + 6);
  cairo_line_to(cr, x, top - 14);
  cairo_line_to(cr, x + 18, top + 6);
  cairo_close_path(cr);
  SetColour(cr, 0xFF3E4858);
  cairo_fill(cr);
  // The gallery has no colour of its own; it reuses the roof's, so keep the two fills together.
  cairo_rectangle(cr, x - 19, top + 28, 38, 5);
  cairo_fill(cr);
}

// All measures scale by s around (x, y), which lies near the bottom of the hull: the deck is at y
// - 10s, the keel just under y and the mast top at y - 60s. Without a sail the mast stands bare.
void Boat(cairo_t* cr, double x, double y, double s, uint32_t hull, bool sail) {
  cairo_move_to(cr, x - 40 * s, y - 10 * s);
  cairo_line_to(cr, x + 42 * s, y - 10 * s);
  cairo_curve_to(cr, x + 30 * s, y + 6 * s, x - 26 * s, y + 8 * s, x - 40 * s, y - 10 * s);
  cairo_close_path(cr);
  SetColour(cr, hull);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 1.5 * s, y - 60 * s, 3 * s, 50 * s);
  SetColour(cr, 0xFF5C4030);
  cairo_fill(cr);
  if (sail) {
    cairo_move_to(cr, x + 2 * s, y - 58 * s);
    cairo_curve_to(cr, x + 30 * s, y - 40 * s, x + 32 * s, y - 24 * s, x + 28 * s, y - 14 * s);
    cairo_line_to(cr, x + 2 * s, y - 14 * s);
    cairo_close_path(cr);
    SetColour(cr, 0xFFF4EEDC);
    cairo_fill(cr);
  }
}

}  // namespace

void LanternHarbour(cairo_t* cr, int stage) {
  Sky(0xFF4E6AAE, 0xFFD89A8C, 0xFFF6D49C, 250, cr);
  Sun(cr, 330, 236, 30, 0xFFFFD080);
  Clouds(cr, 37, 4, 40, 160, 0xFFF4C8B8);
  // the far headland and the sea
  Ridge(cr, 240, 18, 61, 0xFF8C86A8, 0xFF9C92AC);
  cairo_rectangle(cr, 0, 250, kW, 350);
  FillV(cr, 250, 440, 0xFFE2B090, 0xFF3E6E96);
  Rng r(300 + stage);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 22; ++i) {  // the sun's path on the water
    // The streak is centred on the sun's x of 330 and narrows downwards. At the last step half is
    // 9 give or take 6, so it stays positive, and the alpha is 170 - 147 = 23. More than 25 steps
    // would take the alpha below zero and wrap it in the cast.
    double y = 256 + i * 8, half = 30 - i * 1.0 + r.Range(-6, 6);
    cairo_move_to(cr, 330 - half, y);
    cairo_line_to(cr, 330 + half, y);
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(0xFFFFE0A0, static_cast<uint8_t>(170 - i * 7)));
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 60; ++i) {
    // Dashes lengthen towards the viewer, from about 6 at y = 262 to about 20 at y = 440, which
    // gives the flat sea its depth.
    double x = r.Range(0, kW), y = r.Range(262, 440), l = 5 + (y - 250) * 0.08;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, 70));
    cairo_stroke(cr);
  }
  // the lighthouse cliff on the right
  cairo_move_to(cr, 600, 600);
  cairo_line_to(cr, 610, 300);
  cairo_curve_to(cr, 640, 270, 740, 262, 800, 270);
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  FillV(cr, 262, 600, 0xFF8E7E6E, 0xFF5E5048);
  cairo_set_line_width(cr, 2);
  SetColour(cr, WithAlpha(0xFF3E342E, 110));
  for (int k = 0; k < 6; ++k) {
    double y = 330 + k * 42;
    // The left ends step back by 2 per line to follow the cliff's edge, which leans from 610 at
    // the top to 600 at the foot.
    cairo_move_to(cr, 612 - k * 2, y);
    cairo_curve_to(cr, 660, y - 10, 720, y + 12, 800, y - 4);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 608, 305);
  cairo_curve_to(cr, 640, 276, 740, 266, 800, 274);
  cairo_line_to(cr, 800, 290);
  cairo_curve_to(cr, 740, 282, 650, 290, 612, 318);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6E9A58);
  cairo_fill(cr);
  Lighthouse(cr, 705, 110, stage);
  // boats at anchor: more of them afloat as the harbour comes back to life
  Boat(cr, 470, 330, 0.6, 0xFF7A4A38, stage >= 1);
  // Lower boats have a larger scale because they are nearer. This one arrives at stage 1 with a
  // bare mast and gets its sail at stage 2.
  if (stage >= 1) Boat(cr, 540, 370, 0.8, 0xFF3A6A8A, stage >= 2);
  if (stage >= 3) Boat(cr, 200, 320, 0.55, 0xFFC8463A, true);
  // the quay houses on the left shore
  const uint32_t walls[5] = {0xFFE8D4B0, 0xFFD8A890, 0xFFB8C8D0, 0xFFE8C890, 0xFFC8B8D8};
  // Odd houses start 16 higher and are 16 taller, so every pair of numbers adds up to the same
  // base at 430, where the quay begins. The last flag comes on at stage 1 for houses 0 and 3, at
  // stage 2 for 1 and 4, and at stage 3 for 2.
  for (int i = 0; i < 5; ++i)
    Cottage(cr, -10 + i * 66, 330 - (i % 2) * 16, 64, 100 + (i % 2) * 16, walls[i],
            i % 2 ? 0xFF5A5E78 : 0xFF9A4A3A, stage == 0 && i % 2 == 0, stage >= 1 + i % 3);
  // the quay: stones, bollards, the harbour wall into the water
  cairo_move_to(cr, 0, 430);
  cairo_line_to(cr, 610, 430);
  cairo_line_to(cr, 600, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 430, 600, 0xFFB8A890, 0xFF8A7A68);
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha(0xFF4A4038, 90));
  // Rows and joints spread out towards the viewer: the first gap is 16.8, the next about 18.1.
  // Starting each row's joints at y * 1.7 modulo 40 staggers them, at 28 for the first row and
  // about 16.6 for the second.
  for (double y = 440; y < 600; y += 16 + (y - 430) * 0.08) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 605, y);
    for (double x = std::fmod(y * 1.7, 40); x < 600; x += 40 + (y - 430) * 0.2) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 14);
    }
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 426, 612, 8);
  SetColour(cr, 0xFF6E6458);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    RoundRect(cr, 90 + i * 140, 412, 14, 22, 4);
    SetColour(cr, 0xFF3E3A38);
    cairo_fill(cr);
  }
  // crates and barrels of the quay's trade, stacked higher as the harbour works again
  for (int k = 0; k <= stage; ++k) {
    // Crates step left by 30 but are 34 wide, so neighbours overlap by 4, and odd ones are raised
    // by 22 to look stacked. Stage 0 has a single crate.
    double x = 470 - k * 30, y = 560 - (k % 2) * 22;
    cairo_rectangle(cr, x, y - 30, 34, 30);
    FillV(cr, y - 30, y, 0xFFB88A54, 0xFF8A6038);
    cairo_move_to(cr, x, y - 30);
    cairo_line_to(cr, x + 34, y);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF6A4628);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 2 + stage; ++k) {
    double x = 230 + k * 26, y = 500;
    RoundRect(cr, x, y - 34, 22, 34, 6);
    FillV(cr, y - 34, y, 0xFF9A6A40, 0xFF6A4426);
    cairo_rectangle(cr, x, y - 26, 22, 3);
    cairo_rectangle(cr, x, y - 10, 22, 3);
    SetColour(cr, 0xFF3E3A38);
    cairo_fill(cr);
  }
  if (stage == 0) {  // nets and flotsam left lying on the quay
    cairo_set_line_width(cr, 1);
    SetColour(cr, 0xFF6A6A5A);
    for (int i = 0; i < 8; ++i) {
      cairo_move_to(cr, 60 + i * 6, 540);
      cairo_line_to(cr, 90 + i * 4, 590);
    }
    cairo_stroke(cr);
  }
}

}  // namespace pictures
