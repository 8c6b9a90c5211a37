// Fennel Abbey: the abbey and its herb garden.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

// Built back to front, each part covering the one before: nave, roof, windows, tower, rose window,
// door, ivy. Repairs arrive by threshold: clean stone from stage 1; whole roof, glass and spire
// from stage 2; bare walls at stage 3.
void Abbey(cairo_t* cr, int stage) {
  uint32_t stone = stage == 0 ? 0xFFB4AA9C : 0xFFD8CCB4;
  // nave
  cairo_rectangle(cr, 470, 210, 250, 110);
  FillV(cr, 210, 320, stone, Shade(stone, 0.8));
  cairo_move_to(cr, 460, 214);
  cairo_line_to(cr, 595, 160);
  cairo_line_to(cr, 730, 214);
  cairo_close_path(cr);
  FillV(cr, 160, 214, stage == 0 ? 0xFF6E6460 : 0xFF7A5A58, stage == 0 ? 0xFF4E4440 : 0xFF5A3E3E);
  if (stage < 2) {  // a gap in the roof
    cairo_move_to(cr, 640, 180);
    cairo_line_to(cr, 690, 196);
    cairo_line_to(cr, 672, 212);
    cairo_line_to(cr, 630, 200);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2E2622);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 620 + i * 26, 300);
    cairo_line_to(cr, 620 + i * 26, 250);
    // cairo_arc adds a full turn to an end angle below its start, so M_PI to 0 sweeps over the top
    // (y grows downward) and makes a round arch. The door uses the same trick.
    cairo_arc(cr, 628 + i * 26, 250, 8, M_PI, 0);
    cairo_line_to(cr, 636 + i * 26, 300);
    cairo_close_path(cr);
    SetColour(cr, stage >= 2 ? 0xFF6A8AC8 : 0xFF3A4048);
    cairo_fill(cr);
  }
  // tower: broken off at first, rising a stage at a time
  double towerTop = stage == 0 ? 150 : stage == 1 ? 120 : 92;
  // The height is derived from the top so that the foot stays at 320, level with the nave's: 170
  // tall at stage 0, 228 from stage 2.
  cairo_rectangle(cr, 520, towerTop, 60, 320 - towerTop);
  FillV(cr, towerTop, 320, Shade(stone, 1.05), Shade(stone, 0.78));
  cairo_rectangle(cr, 556, towerTop, 24, 320 - towerTop);
  SetColour(cr, WithAlpha(0xFF000000, 30));
  cairo_fill(cr);
  if (stage < 2) {
    cairo_move_to(cr, 520, towerTop);
    // Odd points rise 8 above the tower's top and even ones dip 4 below it, leaving a jagged
    // break.
    for (int k = 0; k <= 6; ++k) cairo_line_to(cr, 520 + k * 10, towerTop + (k % 2 ? -8 : 4));
    cairo_line_to(cr, 580, towerTop + 10);
    cairo_line_to(cr, 520, towerTop + 10);
    cairo_close_path(cr);
    SetColour(cr, Shade(stone, 0.7));
    cairo_fill(cr);
  } else {
    // The spire overhangs the 520-580 tower by 8 on either side.
    cairo_move_to(cr, 512, towerTop);
    cairo_line_to(cr, 550, towerTop - 50);
    cairo_line_to(cr, 588, towerTop);
    cairo_close_path(cr);
    FillV(cr, towerTop - 50, towerTop, 0xFF6E6A78, 0xFF4E4A58);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF3E3A48);
    cairo_move_to(cr, 550, towerTop - 50);
    cairo_line_to(cr, 550, towerTop - 66);
    cairo_stroke(cr);
  }
  // the rose window and the door
  FillCircle(cr, 550, 200, 15, stage >= 2 ? 0xFFC86A8A : 0xFF3A4048);
  // 0.785 is about an eighth of a turn, so eight petals close the ring; reaching 9 + 4 = 13 from
  // the centre, they stay inside the pane's radius of 15.
  if (stage >= 2)
    for (int k = 0; k < 8; ++k)
      FillCircle(cr, 550 + 9 * std::cos(k * 0.785), 200 + 9 * std::sin(k * 0.785), 4, 0xFFF2C94C);
  cairo_move_to(cr, 538, 320);
  cairo_line_to(cr, 538, 280);
  cairo_arc(cr, 550, 280, 12, M_PI, 0);
  cairo_line_to(cr, 562, 320);
  cairo_close_path(cr);
  SetColour(cr, 0xFF5C3E2A);
  cairo_fill(cr);
  if (stage < 3) {  // ivy over the walls
    Rng r(77 + stage);
    // 60, 42, then 24 leaves as the stages pass.
    for (int i = 0; i < 60 - 18 * stage; ++i)
      FillCircle(cr, r.Range(470, 720), r.Range(230, 320), r.Range(3, 6),
                 WithAlpha(0xFF4E7434, 200));
  }
}

void HerbGarden(cairo_t* cr, int stage) {
  // rows of herbs in perspective: weeds at first, lavender and fennel in flower at the end
  for (int row = 0; row < 5; ++row) {
    // Rows spread out and plants grow toward the viewer: y runs 430, 466, 506, 550, 598 while step
    // goes from 6 to 16.
    double y = 430 + row * 34 + row * row * 2, step = 6 + row * 2.5;
    // Seeded by row and not by stage, so each plant keeps its place and size from stage to stage
    // and only its colours and flowers change.
    Rng jit(static_cast<uint32_t>(31 + row));
    for (double x0 = -10 + (row % 2) * step; x0 < 820; x0 += step * 2.4) {
      double x = x0 + jit.Range(-step * 0.3, step * 0.3), s = step * jit.Range(0.85, 1.15);
      double pathHalf = 14 + (y - 390) * 0.45;  // the path widens toward the viewer
      // Counting the plant's own radius keeps its leaves off the path, whose half width here is 32
      // in the first row and about 108 in the last.
      if (std::abs(x - 400) < pathHalf + s) continue;
      uint32_t leaf = stage == 0 ? 0xFF8A8A52 : (row % 2 ? 0xFF6A9A58 : 0xFF5E8E64);
      FillCircle(cr, x, y, s, Shade(leaf, 0.8));
      FillCircle(cr, x - s * 0.2, y - s * 0.25, s * 0.75, leaf);
      // The remainder picks the stage at which a plant starts to flower, and it then stays in
      // flower: in row 0, x0 = 18.8 gives 0 (stage 1), 4.4 gives 1 (stage 2), 47.6 gives 2 (stage
      // 3). The stage >= 1 test is needed because x0 starts below zero: -10 % 3 is -1, which would
      // pass even at stage 0.
      if (stage >= 1 && (int(x0) + row) % 3 < stage) {
        uint32_t bloom = row % 2 ? 0xFFF2D35A : 0xFFA88AD8;
        for (int k = 0; k < 3; ++k)
          FillCircle(cr, x + (k - 1) * s * 0.45, y - s * 0.9 - (k % 2) * 3, s * 0.25, bloom);
      }
    }
  }
}

}  // namespace

// Painted from the sky forward, so the order of calls decides what hides what.
void FennelAbbey(cairo_t* cr, int stage) {
  Sky(0xFF7EA8DC, 0xFFB8D0E8, 0xFFF0E6D2, 300, cr);
  Sun(cr, 700, 70, 24, 0xFFFFF2C0);
  Clouds(cr, 53, 5, 40, 170, 0xFFFFFFFF);
  Ridge(cr, 270, 36, 83, 0xFFA8A4C8, 0xFFB8B4CC);
  Ridge(cr, 320, 26, 97, 0xFF94B47A, 0xFF88A86C);
  for (int i = 0; i < 6; ++i) {  // cypresses on the far slope
    double x = 60 + i * 70 + (i % 2) * 20, y = 330 - (i % 3) * 6;
    cairo_save(cr);
    cairo_translate(cr, x, y - 34);
    // Squeezes the circle to about 11 by 34; its centre was raised by 34, so the tree's foot rests
    // at y.
    cairo_scale(cr, 0.32, 1);
    FillCircle(cr, 0, 0, 34, 0xFF3E6A44);
    cairo_restore(cr);
  }
  Abbey(cr, stage);
  // the abbey wall with its gate
  cairo_rectangle(cr, 0, 360, kW, 30);
  FillV(cr, 360, 390, 0xFFCCC0A8, 0xFFA89C86);
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha(0xFF5A5048, 110));
  // Two courses of stone, the lower one's joints shifted by half a block (13 of 26). The single
  // stroke after the loop draws all the joints at once, so the translucent lines don't darken
  // where they meet.
  for (double x = 0; x < kW; x += 26) {
    cairo_move_to(cr, x, 360);
    cairo_line_to(cr, x, 375);
    cairo_move_to(cr, x + 13, 375);
    cairo_line_to(cr, x + 13, 390);
  }
  cairo_move_to(cr, 0, 375);
  cairo_line_to(cr, kW, 375);
  cairo_stroke(cr);
  if (stage < 2) {  // a breach in the wall
    cairo_move_to(cr, 150, 360);
    cairo_line_to(cr, 210, 360);
    cairo_line_to(cr, 200, 376);
    cairo_line_to(cr, 176, 372);
    cairo_line_to(cr, 160, 380);
    cairo_close_path(cr);
    // The same green as the nearer ridge's last colour, so the breach seems to show the slope
    // behind.
    SetColour(cr, 0xFF88A86C);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 352, 330, 96, 60);
  FillV(cr, 330, 390, 0xFFC8BCA4, 0xFFA09480);
  cairo_move_to(cr, 368, 390);
  cairo_line_to(cr, 368, 356);
  cairo_arc(cr, 400, 356, 32, M_PI, 2 * M_PI);
  cairo_line_to(cr, 432, 390);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6A4A30);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 390);
  cairo_line_to(cr, 800, 390);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 390, 600, stage == 0 ? 0xFF9A9A64 : 0xFF86AE62, stage == 0 ? 0xFF6E6E44 : 0xFF5A8A44);
  // HerbGarden clears its plants around this path using the same centre, 400, and top, 390; move
  // them together.
  Path(cr, 400, 400, 390, 0xFFD8C8A4);
  HerbGarden(cr, stage);
  Rng r(400 + stage);
  Tufts(cr, r, 80, 400, 600, 0xFF4E7A38);
  Tree(cr, 40, 600, 50, stage == 0 ? 0xFF7A8A4A : 0xFF5E9048, stage == 0);
}

}  // namespace pictures
