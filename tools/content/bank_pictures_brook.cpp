// Willow Brook: the mill house with its water wheel and the bridge over the brook.
#include <algorithm>
#include <cmath>

#include "bank_pictures_scenery.h"

namespace pictures {
namespace {

// Paints the Willow Brook scene back to front, for a stage number that says how far it has been
// mended. WillowBrook is the entry: it lays down sky, far wood, meadow and water, calls MillHouse
// and Bridge, then adds the plants in front. BrookPath paints nothing; it leaves an outline as the
// current path for the caller to fill or clip to. Later paint covers earlier paint, so the order
// of calls is the depth order. Past stage 2 only the scatter seed and the flower and lily counts
// still change.
void BrookPath(cairo_t* cr) {
  cairo_move_to(cr, 470, 268);
  cairo_curve_to(cr, 560, 270, 660, 282, 640, 300);
  cairo_curve_to(cr, 600, 340, 300, 380, 300, 460);
  cairo_curve_to(cr, 300, 520, 360, 560, 330, 600);
  cairo_line_to(cr, 580, 600);
  cairo_curve_to(cr, 560, 540, 470, 500, 480, 450);
  cairo_curve_to(cr, 500, 380, 720, 340, 700, 292);
  cairo_curve_to(cr, 690, 270, 560, 258, 470, 262);
  cairo_close_path(cr);
}

// The house sits at fixed picture coordinates, so walls, roof, pit and flume have to be moved
// together. Stage 0 has a dull, holed roof and a murky pit, stage 1 mends both, and stage 2 lights
// the windows and lets the water run.
void MillHouse(cairo_t* cr, int stage) {
  // stone base in the water, timber walls, the hub mount where the wheel turns
  cairo_rectangle(cr, 610, 150, 160, 140);
  FillV(cr, 150, 290, 0xFFCFC0A4, 0xFFA8987E);
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 6; ++k) {
      // Odd rows shift by 12, a little under half the 27 pitch, so the joints do not line up. The
      // last row ends at 236 + 3 * 14 + 11 = 289, just inside the base that ends at 290.
      RoundRect(cr, 612 + k * 27 + (row % 2) * 12, 236 + row * 14, 24, 11, 3);
      SetColour(cr, Shade(0xFF9A8C78, 0.9 + 0.05 * ((row + k) % 3)));
      cairo_fill(cr);
    }
  for (int k = 0; k < 7; ++k) {
    cairo_rectangle(cr, 616 + k * 22, 156, 3, 78);
    SetColour(cr, WithAlpha(0xFF5C4030, 90));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 596, 158);
  cairo_line_to(cr, 690, 92);
  cairo_line_to(cr, 784, 158);
  cairo_close_path(cr);
  FillV(cr, 92, 158, stage == 0 ? 0xFF6E6460 : 0xFF8E5040, stage == 0 ? 0xFF4E4440 : 0xFF6A3A30);
  if (stage == 0) {
    cairo_move_to(cr, 700, 110);
    cairo_line_to(cr, 730, 128);
    cairo_line_to(cr, 712, 146);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2A2420);
    cairo_fill(cr);
  }
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, 660 + i * 60, 180, 22, 26);
    SetColour(cr, stage >= 2 ? 0xFFFFD77A : 0xFF3A4450);
    cairo_fill(cr);
  }
  // the wheel pit's stone walls, the hub's mount and the wooden chute that feeds it on its trestle
  cairo_rectangle(cr, 520, 250, 92, 44);
  FillV(cr, 250, 294, 0xFFA89A84, 0xFF7E7262);
  cairo_rectangle(cr, 530, 262, 72, 30);
  SetColour(cr, stage == 0 ? 0xFF4E5444 : 0xFF3E6A86);
  cairo_fill(cr);
  // two stout posts with a cross brace carry the flume
  for (double x : {486.0, 540.0}) {
    cairo_rectangle(cr, x - 4, 140, 8, 124);
    FillV(cr, 140, 264, 0xFF7A5A3C, 0xFF5A4028);
  }
  cairo_move_to(cr, 486, 170);
  cairo_line_to(cr, 540, 240);
  cairo_move_to(cr, 540, 170);
  cairo_line_to(cr, 486, 240);
  cairo_set_line_width(cr, 4);
  SetColour(cr, 0xFF6A4A30);
  cairo_stroke(cr);
  // Only the mount and the hub are painted, not a wheel. They take their place from kWheelX and
  // kWheelY, while the rest of the house uses plain numbers.
  cairo_rectangle(cr, kWheelX - 4, kWheelY - 8, 30, 16);
  SetColour(cr, 0xFF5C4030);
  cairo_fill(cr);
  FillCircle(cr, kWheelX, kWheelY, 9, 0xFF3E2E22);
  // The chute is painted after the posts so that it hides their tops: they start at 140, and at x
  // = 540 the chute spans about 131 to 149.
  cairo_move_to(cr, 462, 124);
  cairo_line_to(cr, 590, 136);
  cairo_line_to(cr, 590, 154);
  cairo_line_to(cr, 462, 142);
  cairo_close_path(cr);
  SetColour(cr, 0xFF7A5A3C);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0xFF4A3422);
  for (double x = 474; x < 590; x += 16) {  // the flume's boards
    // 0.094 is the chute's slope, a drop of 12 over a length of 128, so the board lines stay
    // parallel to its edges. Change the chute's corners and this factor has to follow.
    cairo_move_to(cr, x, 125 + (x - 462) * 0.094);
    cairo_line_to(cr, x, 143 + (x - 462) * 0.094);
  }
  cairo_stroke(cr);
  if (stage >= 2) {  // water runs along the mended chute
    cairo_move_to(cr, 466, 126);
    cairo_line_to(cr, 588, 138);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF8ED0F0);
    cairo_stroke(cr);
  }
}

// The curves' control points lie 40 above the feet, but a cubic reaches only three quarters of
// that, so the crown is at 440 - 30 = 410. The underside peaks at 438 by the same rule.
void Bridge(cairo_t* cr, int stage) {
  // a stone arch over the brook; the middle stones are missing until the third stage
  double y = 440;
  cairo_move_to(cr, 270, y);
  cairo_curve_to(cr, 330, y - 40, 450, y - 40, 510, y);
  cairo_line_to(cr, 510, y + 22);
  cairo_line_to(cr, 470, y + 22);
  cairo_curve_to(cr, 450, y - 10, 330, y - 10, 310, y + 22);
  cairo_line_to(cr, 270, y + 22);
  cairo_close_path(cr);
  FillV(cr, y - 40, y + 22, 0xFFC8BCA6, 0xFF8E8272);
  if (stage < 2) {
    // The gap is blue paint laid over the finished arch, not a hole, so the brook behind does not
    // show through it and its colour does not follow the stage's water.
    cairo_move_to(cr, 370, y - 40);
    cairo_line_to(cr, 420, y - 40);
    cairo_line_to(cr, 410, y - 6);
    cairo_line_to(cr, 395, y - 16);
    cairo_line_to(cr, 380, y - 4);
    cairo_close_path(cr);
    SetColour(cr, 0xFF5E8EA8);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, WithAlpha(0xFF4A4038, 120));
  for (double x = 290; x < 500; x += 22) {
    // The joints drop by a fifth of their distance from the centre at 390 to follow the arch: the
    // one at x = 290 starts at 434, the one at x = 400 at 416.
    cairo_move_to(cr, x, y - 26 + std::abs(x - 390) * 0.2);
    cairo_line_to(cr, x, y - 10 + std::abs(x - 390) * 0.2);
  }
  cairo_stroke(cr);
}

}  // namespace

void WillowBrook(cairo_t* cr, int stage) {
  Sky(0xFF7EB4DA, 0xFFB4D6E4, 0xFFE8EDD4, 300, cr);
  Sun(cr, 470, 70, 22, 0xFFFFF0C0);
  Clouds(cr, 23, 4, 50, 180, 0xFFFFFFFF);
  Ridge(cr, 250, 30, 41, 0xFF93AECC, 0xFFAFC4CC);
  // the wood on the far bank
  Rng wood(5);
  for (double x = -10; x < 820; x += 22) {
    double y = RidgeY(x, 290, 12, 3);
    FillCircle(cr, x, y, wood.Range(16, 26), 0xFF5E8C58);
    FillCircle(cr, x - 4, y - 5, wood.Range(10, 16), 0xFF6E9E62);
  }
  cairo_move_to(cr, 0, 290);
  cairo_curve_to(cr, 300, 270, 500, 300, 800, 280);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  FillV(cr, 280, 600, stage == 0 ? 0xFF96A064 : 0xFF86BA62, stage == 0 ? 0xFF6A7444 : 0xFF4A8A3E);
  // This seed changes with the stage, so the scatter differs from stage to stage, while the far
  // wood keeps its fixed seed and stays put. The ripples, reeds and lilies below draw from r in
  // turn, so an extra draw shifts everything after it.
  Rng r(200 + stage);
  Tufts(cr, r, 110, 300, 600, 0xFF3E7430);
  const uint32_t petals[3] = {0xFFFFFFFF, 0xFFF5D04A, 0xFF9AB8F0};
  Flowers(cr, r, 15 + 35 * stage, 320, 595, petals, 3);
  // the brook: murky and choked at first, clear and bright once mended
  BrookPath(cr);
  uint32_t water = stage == 0 ? 0xFF7A8666 : stage == 1 ? 0xFF6A9AA4 : 0xFF5AA6D2;
  FillV(cr, 260, 600, Shade(water, 1.25), water);
  cairo_save(cr);
  // The outline is built again because filling uses up the path. The clip hides ripples that fall
  // on the banks, so fewer than 40 may show, and the restore must come before the mill or the clip
  // would cut it too.
  BrookPath(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 40; ++i) {
    double x = r.Range(280, 700), y = r.Range(270, 600), l = 6 + (y - 260) * 0.05;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l, y);
    SetColour(cr, WithAlpha(0xFFFFFFFF, stage == 0 ? 40 : 110));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  MillHouse(cr, stage);
  Bridge(cr, stage);
  Willow(cr, 110, 330, 70, stage == 0 ? 0xFF8E9A58 : 0xFF7AB05A);
  Willow(cr, 230, 300, 40, stage == 0 ? 0xFF8E9A58 : 0xFF86B866);
  Tree(cr, 770, 330, 22, 0xFF5E9048, stage == 0);
  // reeds along the banks, lilies on the water from the second stage
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 40; ++i) {
    double x = i < 20 ? r.Range(270, 330) : r.Range(470, 560), y = r.Range(470, 590);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.Range(-4, 4), y - r.Range(18, 34));
    SetColour(cr, 0xFF4E7A34);
    cairo_stroke(cr);
  }
  if (stage >= 1)
    for (int i = 0; i < 4 + 3 * stage; ++i) {
      double x = r.Range(340, 470), y = r.Range(480, 580);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1, 0.45);
      FillCircle(cr, 0, 0, 10, 0xFF4E9A48);
      cairo_restore(cr);
      if (i % 2) FillCircle(cr, x, y - 2, 3, 0xFFF4B8D0);
    }
}

}  // namespace pictures
