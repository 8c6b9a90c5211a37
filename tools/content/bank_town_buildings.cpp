// The town's twenty buildings, each drawn into the box of its site with the ground line at the
// box's bottom; the empty plot that stands there before it is bought; the windmill's sails, the
// tram and the buildings' effect icons.
//
// Index: the buildings (Building0 ... Building19) · DrawBuilding · DrawPlot · DrawSails ·
// DrawTram · DrawEffectIcon.
#include <cmath>

#include "art_shared.h"
#include "bank_town_art.h"

namespace townart {

namespace {

// Opaque colours in alpha, red, green, blue order, shared by the buildings below; changing one
// recolours each building that uses it. Shade derives the darker sides from them, so a wall and
// its shadow side stay matched.
constexpr uint32_t kCreamWall = 0xFFF1E3C4, kStone = 0xFFCFC6B4, kBrickWall = 0xFFC47A5A,
                   kWoodWall = 0xFFB98A5A;
constexpr uint32_t kRedRoof = 0xFFC8584A, kBlueRoof = 0xFF5F7FA8, kGreenRoof = 0xFF5E8F58,
                   kBrownRoof = 0xFF8C5A3C, kSlateRoof = 0xFF6E7A8A, kGold = 0xFFF2C94C;

// Stacks up to six round logs as a pyramid of three, two and one, with x the left edge and base
// the ground. Each higher row starts one radius further right, so a log rests in the hollow below
// it. A count of 3 gives just the bottom row; beyond 6, further logs would land on the top one.
void Logs(cairo_t* cr, double x, double base, int count, double r) {
  for (int i = 0; i < count; ++i) {
    const int row = i < 3 ? 0 : i < 5 ? 1 : 2;
    const int col = i < 3 ? i : i < 5 ? i - 3 : 0;
    // Rows rise by 1.7 radii rather than 2 because the logs nest. With x = 12 and r = 6.5 the
    // bottom centres are 18.5, 31.5 and 44.5, the next row's 25 and 38, and the top one's 31.5.
    const double cx = x + r * (2 * col + row + 1), cy = base - r * (1 + 1.7 * row);
    FillCircle(cr, cx, cy, r + 1, kInk);
    FillCircle(cr, cx, cy, r, 0xFFD9A86A);
    FillCircle(cr, cx, cy, r * 0.5, 0xFFC08A50);
  }
}

// Piles bricks in courses that shrink by one: rows = 3 gives 4 + 3 + 2 = 9 bricks. More than four
// rows add nothing, since the inner loop then has no columns left.
void Bricks(cairo_t* cr, double x, double base, int rows) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 4 - r; ++c) {
      // A brick takes 7 px with its gap, and each course shifts by half of that, 3.5 px, so the
      // joints are staggered and the pile stays centred.
      const double bx = x + c * 7 + r * 3.5, by = base - 4 - r * 4;
      cairo_rectangle(cr, bx, by, 6.5, 3.6);
      Fill(cr, 0xFFB8503A, 0.7);
    }
}

// The ink ring is a larger disc underneath, so a coin takes r + 1 px around its centre. The pale
// spot up and to the left matches light falling from that side.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  FillCircle(cr, cx, cy, r + 1, kInk);
  FillCircle(cr, cx, cy, r, kGold);
  FillCircle(cr, cx - r * 0.25, cy - r * 0.25, r * 0.45, 0xFFFFE9A0);
}

// Here y is the top of the glass: the hook reaches 3 px above it and the body 7 px below. The glow
// is painted first so that it lies behind the lantern and spills over whatever was drawn before.
void Lantern(cairo_t* cr, double x, double y, bool glow) {
  if (glow) SoftDisc(cr, x, y + 4, 10, 0x88FFD36B);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kInk);
  cairo_move_to(cr, x, y - 3);
  cairo_line_to(cr, x, y);
  cairo_stroke(cr);
  Path(cr, {x - 2.5, y, x + 2.5, y, x + 3, y + 7, x - 3, y + 7});
  Fill(cr, 0xFFFFD36B, 1);
}

void Column(cairo_t* cr, double x, double top, double bottom, double w) {
  cairo_rectangle(cr, x, top, w, bottom - top);
  Fill(cr, 0xFFEDE6D6, 1);
  // The shade strip covers 60 to 90 percent of the width in thin black, so it darkens the column's
  // own colour. It has no ink, because an outline would read as a second edge inside the column.
  cairo_rectangle(cr, x + w * 0.6, top + 1, w * 0.3, bottom - top - 2);
  Fill(cr, 0x22000000, 0);
}

// Paints a temple front from back to front: wall, columns, gable, then the step that hides the
// wall's foot. The gable takes 22 percent of the width as its height, so a wider front also gets a
// lower wall top. At least two columns are needed, because their spacing divides by columns - 1.
void ClassicFront(cairo_t* cr, double x, double top, double w, double bottom, int columns,
                  uint32_t roof) {
  const double ped = w * 0.22;
  Shadow(cr, x + w / 2, bottom, w * 0.6, 5);
  cairo_rectangle(cr, x, top + ped, w, bottom - top - ped);
  Fill(cr, kStone);
  // The first column starts 4 px in and the last ends 3.5 px before the right edge, the others
  // evenly between. For w = 84 and four columns the step is (84 - 12) / 3 = 24 px.
  for (int i = 0; i < columns; ++i)
    Column(cr, x + 4 + i * (w - 12) / (columns - 1), top + ped + 3, bottom - 4, 4.5);
  // The roof triangle overhangs the wall by 3 px on both sides and dips 2 px below its top, which
  // covers the wall's upper outline. The paler triangle set inside it leaves the roof colour as a
  // frame.
  Path(cr, {x - 3, top + ped + 2, x + w / 2, top, x + w + 3, top + ped + 2});
  Fill(cr, roof);
  Path(cr, {x + 8, top + ped - 1, x + w / 2, top + 5, x + w - 8, top + ped - 1});
  Fill(cr, Shade(kStone, 1.05), 0.8);
  cairo_rectangle(cr, x - 3, bottom - 4, w + 6, 4);
  Fill(cr, Shade(kStone, 0.85));
}

// The house comes first and the chimney, sign and coins are painted over it. Its y and height add
// up to h, which puts its ground line exactly on the bottom of the box.
void Building0(cairo_t* cr, int w, int h) {  // goldsmith
  HouseLook l;
  l.wall = kCreamWall, l.roof = kSlateRoof;
  House(cr, 4, 10, w - 10, h - 10, l);
  Chimney(cr, 52, 8, 12);
  Sign(cr, 8, 30, 16, 12, 0xFF6B4A30);
  Coin(cr, 16, 36, 4);
  Coin(cr, 10, h - 5, 3);
}

void Building1(cairo_t* cr, int w, int h) {  // digger's lodge
  HouseLook l;
  l.wall = kWoodWall, l.roof = kGreenRoof, l.pitch = 0.55;
  House(cr, 8, 4, w - 12, h - 4, l);
  // a shovel and a pick leaning at the side
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both handles are stroked twice along the same lines, first 3.6 px wide in ink and then 2 px in
  // wood, which leaves a 0.8 px outline on each side. The wide pass must come first or it would
  // cover the wood.
  for (double lw : {3.6, 2.0}) {
    cairo_set_line_width(cr, lw);
    SetColour(cr, lw > 3 ? kInk : 0xFF9B6B43);
    cairo_move_to(cr, 2, h - 2);
    cairo_line_to(cr, 10, h - 28);
    cairo_move_to(cr, 12, h - 2);
    cairo_line_to(cr, 4, h - 26);
    cairo_stroke(cr);
  }
  // The blade sits on the foot of the first handle. The .0 matters in these lists: Path takes
  // doubles, and an int expression such as h - 6 would be a narrowing conversion that does not
  // compile in braces, while a constant 0 is accepted.
  Path(cr, {0, h - 6.0, 5, h - 6.0, 5, h - 0.5, 0, h - 0.5});
  Fill(cr, 0xFFAEB6BE, 1);
  Path(cr, {0, h - 27.0, 8, h - 25.0, 4, h - 29.0});
  Fill(cr, 0xFFAEB6BE, 1);
  Lantern(cr, 40, 36, false);
}

void Building2(cairo_t* cr, int w, int h) {  // timber yard
  Shadow(cr, w * 0.5, h - 3, w * 0.55, 6);
  // an open shed on posts with stacked logs under it
  for (double px : {8.0, 52.0})
    Path(cr, {px, h - 4.0, px + 4, h - 4.0, px + 4, 26.0, px, 26.0}), Fill(cr, 0xFF8A5E3A, 1);
  // The front gable comes first, then the roof slope that recedes to the upper right from its edge
  // between (30, 8) and (62, 28). The slope is darker so that the two planes read apart.
  Path(cr, {2, 28, 30, 8, 62, 28});
  Fill(cr, kBrownRoof);
  Path(cr, {30, 8, 62, 28, 76, 20, 44, 2});
  Fill(cr, Shade(kBrownRoof, 0.85));
  // Six logs of radius 6.5 are 39 px wide at the bottom, so they run from 12 to 51 and just fit
  // between the posts, whose inner edges are at 12 and 52. A larger radius would push them through
  // the right post.
  Logs(cr, 12, h - 4, 6, 6.5);
  Logs(cr, 62, h - 2, 3, 5.5);
  // a saw horse with a plank
  cairo_set_line_width(cr, 2);
  SetColour(cr, kInk);
  cairo_move_to(cr, 82, h - 2.0);
  cairo_line_to(cr, 88, h - 14.0);
  cairo_line_to(cr, 94, h - 2.0);
  cairo_stroke(cr);
  cairo_rectangle(cr, 78, h - 16.0, 20, 3.5);
  Fill(cr, 0xFFD9A86A, 1);
}

// Widths hang on the centre line cx, while heights mix two anchors: the roof and vane are measured
// from the top of the box, the door from the ground. A taller box therefore stretches the stone
// shaft and leaves the rest at its size.
void Building3(cairo_t* cr, int w, int h) {  // weathervane tower
  const double cx = w / 2.0;
  Shadow(cr, cx + 2, h - 2, 18, 4);
  Path(cr, {cx - 12, h - 2.0, cx + 12, h - 2.0, cx + 10, 26, cx - 10, 26});
  Fill(cr, kStone);
  // The shaded side shares the tower's slanted right edge, from cx + 12 at the foot to cx + 10 at
  // the top. It is filled without ink so that no line shows where light turns to shade.
  Path(cr, {cx + 3, h - 2.0, cx + 12, h - 2.0, cx + 10, 26, cx + 3, 26});
  Fill(cr, Shade(kStone, 0.8), 0);
  Door(cr, cx - 4, h - 16.0, 8, 14);
  Window(cr, cx - 3, 34, 6, 8);
  Path(cr, {cx - 14, 27, cx, 8, cx + 14, 27});
  Fill(cr, kBlueRoof);
  // the vane: a pole, an arrow and a little rooster
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kInk);
  // The pole starts at y = 9, one pixel below the roof's peak at 8, so no gap shows between them.
  cairo_move_to(cr, cx, 9);
  cairo_line_to(cr, cx, 1);
  cairo_move_to(cr, cx - 8, 3);
  cairo_line_to(cr, cx + 8, 3);
  cairo_stroke(cr);
  Path(cr, {cx + 8, 1, cx + 12, 3, cx + 8, 5});
  Fill(cr, kGold, 0.8);
  Path(cr, {cx - 9, 1, cx - 5, 3, cx - 9, 5});
  Fill(cr, kGold, 0.8);
}

void Building4(cairo_t* cr, int w, int h) {  // lantern house
  HouseLook l;
  l.wall = 0xFFE9D3A8, l.roof = kRedRoof, l.rows = 1, l.pitch = 0.45;
  // The returned shape is kept because the eaves and the peak depend on the look's proportions;
  // the chimney and the lanterns are placed from it and follow when those change.
  HouseShape s = House(cr, 4, 6, w - 8, h - 8, l);
  Chimney(cr, s.peakX + 20, s.peakY + 2, 14);
  // The front wall runs from 4 to peakX + frontW / 2, so the first lantern hangs 4 px inside its
  // left corner and the second 8 px inside its right one, both 4 px under the eaves.
  for (double x : {8.0, s.peakX + s.frontW / 2 - 8}) Lantern(cr, x, s.eaveY + 4, true);
  Lantern(cr, w - 10.0, h - 14.0, true);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, kInk);
  cairo_move_to(cr, w - 10.0, h - 1.0);
  cairo_line_to(cr, w - 10.0, h - 14.0);
  cairo_stroke(cr);
}

void Building5(cairo_t* cr, int w, int h) {  // brickworks
  Path(cr, {w - 22.0, h - 20.0, w - 12.0, h - 20.0, w - 14.0, 4, w - 20.0, 4});
  Fill(cr, 0xFFA8503A);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFF7A3526);
  // The courses are gathered in one path and stroked once after the loop. They start at 10 and
  // step by 6 while above h - 20, the foot of the stack, so a taller box gets more of them.
  for (int y = 10; y < h - 20; y += 6) {
    cairo_move_to(cr, w - 21.0, y);
    cairo_line_to(cr, w - 13.0, y);
  }
  cairo_stroke(cr);
  HouseLook l;
  l.wall = kBrickWall, l.roof = kSlateRoof, l.pitch = 0.4;
  House(cr, 2, 22, w - 26, h - 24, l);
  // Three courses are 27.5 px wide at the bottom, from w - 30 to w - 2.5, so the pile stays inside
  // the box. It is drawn last and stands in front of the house.
  Bricks(cr, w - 30.0, h - 1.0, 3);
}

void Building6(cairo_t* cr, int w, int h) {  // carpenter's shop
  HouseLook l;
  l.wall = kCreamWall, l.roof = kBrownRoof, l.timber = true;
  House(cr, 2, 4, w - 14, h - 4, l);
  // Three planks lean to the left, each 3 px right of the one before and overlapping it. The last
  // one's foot ends at w - 8 + 6 = w - 2, still inside the box.
  for (int i = 0; i < 3; ++i) {
    Path(cr, {w - 12.0 + i * 3, h - 1.0, w - 8.0 + i * 3, h - 1.0, w - 14.0 + i * 3, h - 30.0,
              w - 18.0 + i * 3, h - 30.0});
    Fill(cr, 0xFFD9A86A, 0.9);
  }
  Sign(cr, 6, 26, 16, 9, 0xFFD9A86A);
}

void Building7(cairo_t* cr, int w, int h) {  // windmill tower; its sails turn on top of it
  const double cx = w / 2.0;
  Shadow(cr, cx + 3, h - 2, 26, 5);
  Path(cr, {cx - 17, h - 2.0, cx + 17, h - 2.0, cx + 11, 34, cx - 11, 34});
  Fill(cr, 0xFFF1E8D6);
  Path(cr, {cx + 4, h - 2.0, cx + 17, h - 2.0, cx + 11, 34, cx + 4, 34});
  Fill(cr, 0xFFD9CCB0, 0);
  Door(cr, cx - 5, h - 15.0, 10, 13, 0xFF8A5E3A);
  Window(cr, cx - 3, 37, 6, 6);
  cairo_new_path(cr);
  // With y pointing down, the angles from pi to 2 pi pass over the top, so this is the upper half
  // of a circle; closing the path draws its flat base. The cap is 14 px in radius on a tower top
  // 11 px to each side, which gives a 3 px overhang.
  cairo_arc(cr, cx, 36, 14, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, kRedRoof);
  // The hub lies at (w / 2, 35). DrawSails turns its arms about the centre of its own box, so that
  // centre has to land on this point for the sails to sit on the axle.
  FillCircle(cr, cx, 35, 4, kInk);
  FillCircle(cr, cx, 35, 3, 0xFF8A5E3A);
}

void Building8(cairo_t* cr, int w, int h) {  // counting house
  ClassicFront(cr, 4, 2, w - 8, h - 1, 4, kSlateRoof);
  Coin(cr, w / 2.0, 9.5, 3.5);
  // Four columns leave a gap in the middle of the front, and the door stands there. It is drawn
  // after ClassicFront so that the wall does not cover it.
  Door(cr, w / 2.0 - 5, h - 18.0, 10, 14, 0xFF5A4030);
}

void Building9(cairo_t* cr, int w, int h) {  // inn
  HouseLook l;
  l.wall = kCreamWall, l.roof = kRedRoof, l.rows = 1, l.timber = true, l.pitch = 0.35,
  l.depth = 0.3;
  HouseShape s = House(cr, 2, 2, w - 6, h - 3, l);
  Chimney(cr, s.peakX + 28, s.peakY + 4, 12);
  // the hanging sign with a mug
  cairo_set_line_width(cr, 2);
  SetColour(cr, kInk);
  // The bracket's height is tied to the sign below: Sign hangs its two straps from 3 px above its
  // board, and the board's top is at eaveY + 9, so the straps start exactly on this bar at eaveY +
  // 6.
  cairo_move_to(cr, 2, s.eaveY + 6);
  cairo_line_to(cr, 16, s.eaveY + 6);
  cairo_stroke(cr);
  Sign(cr, 5, s.eaveY + 9, 12, 11, 0xFF2E6A4A);
  Path(cr, {8, s.eaveY + 12, 13, s.eaveY + 12, 13, s.eaveY + 18, 8, s.eaveY + 18});
  Fill(cr, kGold, 0.8);
  // a bench by the door
  cairo_rectangle(cr, s.peakX + 10, h - 6.0, 14, 3);
  Fill(cr, 0xFF9B6B43, 0.9);
}

void Building10(cairo_t* cr, int w, int h) {  // kiln: a beehive oven beside a shed
  HouseLook l;
  l.wall = kStone, l.roof = kBrownRoof, l.pitch = 0.45;
  // The shed goes first because the oven, which reaches to x = 50, overlaps its left edge at 46
  // and has to stand in front.
  House(cr, 46, 20, w - 48, h - 20, l);
  Shadow(cr, 26, h - 3, 26, 5);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, h - 2.0);
  // Both control points are at y = 14, but the curve does not reach them: its top is a quarter of
  // the foot's height plus three quarters of 14. For h = 62 that is 15 + 10.5 = 25.5.
  cairo_curve_to(cr, 2, 14, 50, 14, 50, h - 2.0);
  cairo_close_path(cr);
  Fill(cr, 0xFFB8644A);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFF8A4634);
  for (int r = 0; r < 4; ++r) {
    cairo_new_path(cr);
    cairo_arc(cr, 26, h + 6.0, 14 + r * 7, M_PI * 1.05, M_PI * 1.95);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 26, h - 2.0, 8, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, 0xFF3A2418, 1);
  // The glow is painted after the dark mouth, so it lights the opening; in the other order the
  // mouth would hide it.
  SoftDisc(cr, 26, h - 5.0, 7, 0xCCFF9A3A);
  Chimney(cr, 26, 12, 10, 0xFF8A4634);
}

void Building11(cairo_t* cr, int w, int h) {  // tram station with a canopy over its platform
  Shadow(cr, w * 0.5, h - 3, w * 0.55, 6);
  HouseLook l;
  l.wall = 0xFFE4D2B0, l.roof = kBlueRoof, l.pitch = 0.42;
  // The hall keeps a fixed width of 74 px, and whatever the box has beyond that goes to the
  // platform on its right.
  HouseShape s = House(cr, 2, 10, 74, h - 10, l);
  // the clock over the door
  FillCircle(cr, s.peakX, s.eaveY - 8, 5.5, kInk);
  FillCircle(cr, s.peakX, s.eaveY - 8, 4.5, 0xFFF8F4E8);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kInk);
  // The longer hand points straight up and the shorter one to the right, so the clock shows three.
  // Both start at the face's centre, 8 px above the eaves.
  cairo_move_to(cr, s.peakX, s.eaveY - 8);
  cairo_line_to(cr, s.peakX, s.eaveY - 11.5);
  cairo_move_to(cr, s.peakX, s.eaveY - 8);
  cairo_line_to(cr, s.peakX + 2.5, s.eaveY - 8);
  cairo_stroke(cr);
  // the platform and its canopy
  Path(cr, {70, h - 6.0, w - 2.0, h - 24.0, w - 2.0, h - 18.0, 70, h - 1.0});
  Fill(cr, 0xFFBDB3A0);
  for (double px : {86.0, 108.0}) {
    // Puts each post's foot on the platform's upper edge, which rises 18 px from x = 70 to w - 2.
    // For w = 132 the post at 86 stands 16 * 18 / 60 = 4.8 px higher than the edge's left end. The
    // box must be wider than 72 px.
    const double base = h - 6.0 - (px - 70) * 18 / (w - 72);
    Path(cr, {px, base, px + 2.5, base, px + 2.5, base - 26, px, base - 26});
    Fill(cr, 0xFF5A4A3A, 0.8);
  }
  // Writing w - 0.0 makes the value a double, as the braced list requires. The canopy comes after
  // the posts so that it covers whatever part of them reaches behind it.
  Path(cr, {72, 26, w - 0.0, 10, w - 0.0, 16, 72, 33});
  Fill(cr, 0xFFC8584A);
  cairo_set_line_width(cr, 1);
  SetColour(cr, 0xFFF4E9D0);
  for (double x = 76; x < w - 2; x += 6) {
    cairo_move_to(cr, x, 31.5 - (x - 72) * 0.17);
    cairo_line_to(cr, x + 3, 31 - (x - 72) * 0.17);
  }
  cairo_stroke(cr);
}

void Building12(cairo_t* cr, int w, int h) {  // bakery with a striped awning and a pretzel
  HouseLook l;
  l.wall = 0xFFF4E2C0, l.roof = kRedRoof, l.pitch = 0.5;
  HouseShape s = House(cr, 2, 4, w - 6, h - 4, l);
  Chimney(cr, s.peakX + 22, s.peakY + 3, 14);
  for (int i = 0; i < 6; ++i) {
    // Six equal stripes fill the front less 1 px at each end: for frontW = 62 each is 10 px wide.
    // Even ones are red and odd ones cream, and the foot is shifted 1 px to the right for a slight
    // slant.
    const double x = 3 + i * (s.frontW - 2) / 6;
    Path(cr, {x, s.eaveY + 8, x + (s.frontW - 2) / 6, s.eaveY + 8, x + (s.frontW - 2) / 6 + 1,
              s.eaveY + 15, x + 1, s.eaveY + 15});
    Fill(cr, i % 2 ? 0xFFF8F4E8 : 0xFFD9483B, 0.8);
  }
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, 0xFFC8893E);
  cairo_new_path(cr);
  cairo_arc(cr, s.peakX - 4, s.peakY + 15, 4, 0, 2 * M_PI);
  // Starts the second ring without a current point. Otherwise cairo_arc would draw a line from the
  // end of the first ring to the start of this one. The centres are 8 px apart with a radius of 4,
  // so the rings touch at peakX.
  cairo_new_sub_path(cr);
  cairo_arc(cr, s.peakX + 4, s.peakY + 15, 4, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void Building13(cairo_t* cr, int w, int h) {  // joinery with its wide barn doors
  HouseLook l;
  // Turning the door off makes House put a row of windows in the ground storey instead. The barn
  // doors must therefore be painted after it, where they cover the middle of that row.
  l.wall = kWoodWall, l.roof = kSlateRoof, l.door = false, l.pitch = 0.55;
  HouseShape s = House(cr, 2, 2, w - 6, h - 3, l);
  const double dw = s.frontW * 0.42;
  Path(cr, {s.peakX - dw / 2, s.ground, s.peakX - dw / 2, s.ground - 22, s.peakX + dw / 2,
            s.ground - 22, s.peakX + dw / 2, s.ground});
  Fill(cr, 0xFF7A4B2A);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0xFFD9A86A);
  cairo_move_to(cr, s.peakX - dw / 2, s.ground - 22);
  cairo_line_to(cr, s.peakX + dw / 2, s.ground);
  cairo_move_to(cr, s.peakX + dw / 2, s.ground - 22);
  cairo_line_to(cr, s.peakX - dw / 2, s.ground);
  cairo_stroke(cr);
  // Three logs of radius 4.2 take 25.2 px, which from w - 26 ends just inside the box.
  Logs(cr, w - 26.0, h - 1.0, 3, 4.2);
}

void Building14(cairo_t* cr, int w, int h) {  // mint: a stone strong-house with a gold dome
  Shadow(cr, w * 0.5, h - 3, w * 0.55, 6);
  cairo_rectangle(cr, 6, 30, w - 12, h - 32);
  Fill(cr, kStone);
  // The shadow side is an 18 px strip whose right edge, w - 6, is the wall's own. The right window
  // ends at w - 30 and so stays on the light part.
  cairo_rectangle(cr, w - 24.0, 30, 18, h - 32);
  Fill(cr, Shade(kStone, 0.82));
  cairo_new_path(cr);
  // The dome's top is at 31 - 20 = 11, where the spike above it begins. Dome, spike and coin share
  // the centre w / 2 - 4, so they have to be moved together.
  cairo_arc(cr, w / 2.0 - 4, 31, 20, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, 0xFFE0B040);
  FillCircle(cr, w / 2.0 - 10, 22, 4, 0xFFFFE69A);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kInk);
  cairo_move_to(cr, w / 2.0 - 4, 11);
  cairo_line_to(cr, w / 2.0 - 4, 4);
  cairo_stroke(cr);
  Door(cr, w / 2.0 - 10, h - 22.0, 12, 20, 0xFF5A4030);
  Window(cr, 12, 40, 8, 10);
  Window(cr, w - 38.0, 40, 8, 10);
  Coin(cr, w / 2.0 - 4, 40, 5);
  // The plinth goes last so that it runs across the feet of the wall and the door.
  cairo_rectangle(cr, 4, h - 4.0, w - 8, 3);
  Fill(cr, Shade(kStone, 0.8));
}

void Building15(cairo_t* cr, int w, int h) {  // library
  // The front stops at w - 16 to leave room for the side wall, which starts at that same x and
  // recedes up to the right.
  ClassicFront(cr, 6, 6, w - 22, h - 2, 5, kBlueRoof);
  Path(cr, {w - 16.0, h - 6.0, w - 2.0, h - 12.0, w - 2.0, 26, w - 16.0, 30});
  Fill(cr, Shade(kStone, 0.8));
  // books in the pediment
  const uint32_t covers[4] = {0xFFD9483B, 0xFF3E7CC7, 0xFF5DBB4A, 0xFFF2C94C};
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, w / 2.0 - 15 + i * 6, 17, 4.5, 7);
    Fill(cr, covers[i], 0.8);
  }
  // The door begins at the same x as the middle of the five columns, w / 2 - 7, and is wider, so
  // painting it last hides that column's lower part.
  Door(cr, (w - 16) / 2.0 + 1, h - 24.0, 12, 20, 0xFF3E5C8A);
}

void Building16(cairo_t* cr, int w, int h) {  // market hall: an arcade with stalls under it
  Shadow(cr, w * 0.5, h - 3, w * 0.55, 6);
  const double top = 22;
  // The dark interior is laid down first, then stalls, goods, columns and roof, so each layer
  // stands in front of the one before.
  cairo_rectangle(cr, 4, top, w - 8, h - top - 2);
  Fill(cr, 0xFF6E5440);
  const uint32_t stalls[3] = {0xFFD9483B, 0xFF5DBB4A, 0xFFF2C94C};
  for (int i = 0; i < 3; ++i) {
    // Each stall gets a third of the inner width less a 3 px gap: for w = 106 they start 30 px
    // apart and are 27 px wide.
    const double x = 8 + i * (w - 16) / 3.0;
    Path(cr, {x, h - 14.0, x + (w - 16) / 3.0 - 3, h - 14.0, x + (w - 16) / 3.0 - 3, h - 3.0, x,
              h - 3.0});
    Fill(cr, 0xFF9B6B43, 0.8);
    // Adding i shifts the colours by one from stall to stall: the first shows red, green, yellow
    // and the second green, yellow, red.
    for (int j = 0; j < 3; ++j) FillCircle(cr, x + 4 + j * 5, h - 16.0, 2.3, stalls[(i + j) % 3]);
  }
  // The spacing (w - 13) / 3 puts the first column's left edge at 4 and the last one's right edge
  // at w - 4, flush with the hall.
  for (int i = 0; i < 4; ++i) Column(cr, 4 + i * (w - 13) / 3.0, top, h - 2.0, 5);
  Path(cr, {0, top + 1, w / 2.0, 2, w - 0.0, top + 1});
  Fill(cr, kRedRoof);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Shade(kRedRoof, 0.75));
  for (int i = 1; i < 4; ++i) {
    // Each line ends on the roof's sloping edges, because half-width and depth both grow by
    // quarters. For w = 100 and i = 2 it reaches 25 px to each side at y = 12.5.
    cairo_move_to(cr, w / 2.0 - i * w / 8.0, 2 + i * (top - 1) / 4.0);
    cairo_line_to(cr, w / 2.0 + i * w / 8.0, 2 + i * (top - 1) / 4.0);
  }
  cairo_stroke(cr);
}

void Building17(cairo_t* cr, int w, int h) {  // tile works: a drying rack of tiles beside a shed
  HouseLook l;
  l.wall = kBrickWall, l.roof = 0xFFD9705A, l.pitch = 0.45;
  HouseShape s = House(cr, 2, 8, 62, h - 8, l);
  Chimney(cr, s.peakX + 14, s.peakY - 2, 18, 0xFF8A4634);
  for (int r = 0; r < 3; ++r) {
    const double y = h - 8.0 - r * 12;
    cairo_rectangle(cr, 66, y, w - 68.0, 2.5);
    Fill(cr, 0xFF8A5E3A, 0.8);
    for (int c = 0; c < 4; ++c) {
      cairo_new_path(cr);
      // The half circle is left open on purpose of its outline: filling closes it by itself, but
      // the ink follows just the curve, so no line is added along the shelf.
      cairo_arc(cr, 70 + c * 7, y, 3, M_PI, 2 * M_PI);
      Fill(cr, 0xFFD9705A, 0.8);
    }
  }
  // The uprights come after the shelves and cover their ends. Both values are doubles because a
  // braced list in a for loop needs a single element type.
  for (double px : {66.0, w - 4.0}) {
    cairo_rectangle(cr, px, h - 40.0, 2.5, 39);
    Fill(cr, 0xFF6B4A30, 0.8);
  }
}

void Building18(cairo_t* cr, int w, int h) {  // observatory: a round tower under a turning dome
  const double cx = w / 2.0 - 4;
  Shadow(cr, cx + 4, h - 3, 36, 6);
  HouseLook l;
  l.wall = kStone, l.roof = kSlateRoof, l.pitch = 0.4;
  House(cr, w - 40.0, 44, 38, h - 45, l);
  // The tower covers the part of the annex that lies behind it, so the annex has to be drawn
  // before it.
  cairo_rectangle(cr, cx - 22, 36, 44, h - 38);
  Fill(cr, 0xFFE2DACA);
  cairo_rectangle(cr, cx + 8, 36, 14, h - 38);
  Fill(cr, 0xFFC7BEAC, 0);
  Door(cr, cx - 6, h - 20.0, 12, 18, 0xFF5A4A6A);
  Window(cr, cx - 4, 48, 8, 10, true);
  cairo_new_path(cr);
  // A radius of 26 on a tower 22 px to each side gives the dome a 4 px overhang, and its centre at
  // 37, just below the wall's top at 36, hides the join.
  cairo_arc(cr, cx, 37, 26, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, 0xFF7F95B8);
  FillCircle(cr, cx - 10, 24, 6, 0x55FFFFFF);
  Path(cr, {cx + 2, 12, cx + 8, 12, cx + 8, 36, cx + 2, 36});
  Fill(cr, 0xFF2E3A4F, 1);
  // the telescope, aimed at the sky
  Path(cr, {cx + 4, 18, cx + 22, 2, cx + 25, 5, cx + 7, 21});
  Fill(cr, 0xFFC9A24A, 1);
  for (double sx : {-18.0, 18.0}) FillCircle(cr, cx + sx, 8, 1.4, 0xFFFFF3B0);
}

void Building19(cairo_t* cr, int w, int h) {  // clock tower over a small hall; its bells ring again
  const double cx = w / 2.0 - 4;
  HouseLook l;
  l.wall = kCreamWall, l.roof = kRedRoof, l.pitch = 0.4;
  House(cr, 2, h - 44.0, w - 4, 44, l);
  // The tower's foot is at h - 30 and its top at 30, so extra box height goes into this wall: for
  // h = 110 it runs from 30 to 80. The hall always takes the bottom 44 px, and the tower is
  // painted over it.
  Path(cr, {cx - 14, h - 30.0, cx + 14, h - 30.0, cx + 14, 30, cx - 14, 30});
  Fill(cr, 0xFFE9DFC8);
  Path(cr, {cx + 5, h - 30.0, cx + 14, h - 30.0, cx + 14, 30, cx + 5, 30});
  Fill(cr, 0xFFCFC2A6, 0);
  // the belfry with its bell
  cairo_rectangle(cr, cx - 10, 22, 20, 14);
  Fill(cr, 0xFF4A3A30);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 5, 34);
  cairo_curve_to(cr, cx - 5, 24, cx + 5, 24, cx + 5, 34);
  cairo_close_path(cr);
  Fill(cr, kGold, 0.9);
  // The spire's base at 23 covers the top edge of the belfry, which starts at 22, and leaves the
  // bell visible below.
  Path(cr, {cx - 18, 23, cx, 0, cx + 18, 23});
  Fill(cr, kBlueRoof);
  FillCircle(cr, cx, 1.5, 2, kGold);
  // the clock face
  FillCircle(cr, cx, 48, 9, kInk);
  FillCircle(cr, cx, 48, 8, 0xFFFAF6EA);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, kInk);
  cairo_move_to(cr, cx, 48);
  cairo_line_to(cr, cx, 42);
  cairo_move_to(cr, cx, 48);
  // The short hand points right and a little down while the long one points up, so the clock shows
  // about four.
  cairo_line_to(cr, cx + 4, 50);
  cairo_stroke(cr);
  Window(cr, cx - 3, 64, 6, 9);
}

}  // namespace

// Looks the painter up by position, so the order of the table is the building's number. Any k
// outside 0 to 19 draws nothing. Another building needs a new entry, a larger size and bound here,
// and an entry in DrawEffectIcon's table.
void DrawBuilding(cairo_t* cr, int k, int w, int h) {
  using Fn = void (*)(cairo_t*, int, int);
  static const Fn kDraw[20] = {Building0,  Building1,  Building2,  Building3,  Building4,
                               Building5,  Building6,  Building7,  Building8,  Building9,
                               Building10, Building11, Building12, Building13, Building14,
                               Building15, Building16, Building17, Building18, Building19};
  if (k >= 0 && k < 20) kDraw[k](cr, w, h);
}

// Bare earth staked out with a little fence and a sign with a hammer: something will stand here.
void DrawPlot(cairo_t* cr, int k, int w, int h) {
  // Seeding from k gives each plot its own specks and the same ones every time it is drawn.
  Dice d(100 + k);
  // The earth takes 45 percent of the height but at most 26 px: h = 40 gives 18 px, h = 100 gives
  // 26.
  const double top = h - std::min(26.0, h * 0.45);
  Path(cr, {4, h - 3.0, w - 14.0, h - 3.0, w - 3.0, top + 4, 14, top + 4});
  Fill(cr, 0xFFC9A878, 0);
  for (int i = 0; i < 8; ++i)
    FillCircle(cr, d.Range(12, w - 14), d.Range(top + 7, h - 6), d.Range(0.8, 1.8), 0xFFA88658);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, 0xFF7A5330);
  // Five stakes at t = 0, 0.25, 0.5, 0.75 and 1; the limit is slightly over 1 so that the last is
  // kept. For w = 98 they stand at 4, 24, 44, 64 and 84, and 84 is also where the rail ends.
  for (double t = 0; t <= 1.001; t += 0.25) {
    const double x = 4 + (w - 18) * t;
    cairo_move_to(cr, x, h - 3.0);
    cairo_line_to(cr, x, h - 9.0);
  }
  cairo_move_to(cr, 4, h - 7.0);
  cairo_line_to(cr, w - 14.0, h - 7.0);
  cairo_stroke(cr);
  // the sign
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kInk);
  cairo_move_to(cr, 18, h - 6.0);
  cairo_line_to(cr, 18, top - 6);
  cairo_stroke(cr);
  RoundRect(cr, 9, top - 14, 18, 10, 2);
  Fill(cr, 0xFFE8D2A0, 1);
  // No colour is set for the hammer's handle: Fill leaves the ink colour active after outlining
  // the board, and this stroke relies on it.
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 14, top - 6.5);
  cairo_line_to(cr, 21, top - 11.5);
  cairo_stroke(cr);
  Path(cr, {19, top - 13, 23, top - 9.5, 24.5, top - 11, 21, top - 14});
  Fill(cr, 0xFF8C8C96, 0.8);
  // a few stones and a tuft
  FillCircle(cr, w - 18.0, h - 8.0, 2.5, 0xFFA0A0A0);
  FillCircle(cr, w - 24.0, h - 6.0, 1.8, 0xFFB0B0B0);
}

void DrawSails(cairo_t* cr, int w, int h) {  // short enough to clear the ground below the hub
  // Nine pixels are kept free beyond the arms: a 100 x 100 box gives len = 41. A box under about
  // 20 px would leave no arm at all.
  const double cx = w / 2.0, cy = h / 2.0, len = std::min(w, h) / 2.0 - 9;
  for (int i = 0; i < 4; ++i) {
    // Each arm is drawn pointing up from the hub and turned into place. Saving and restoring
    // around it keeps the quarter turns from adding up.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * M_PI / 2 + 0.3);
    Path(cr, {-1.5, 0, 1.5, 0, 1.5, -len, -1.5, -len});
    Fill(cr, 0xFF7A5330, 0.9);
    Path(cr, {2, -6, 10, -8, 10, -len + 1, 2, -len + 1});
    Fill(cr, 0xFFF4EEDC, 1);
    cairo_set_line_width(cr, 0.7);
    SetColour(cr, 0xFF9B8A70);
    // Up is negative here, so y counts down towards the tip. With len = 41 the slats lie at -10,
    // -16, -22, -28 and -34.
    for (double y = -10; y > -len + 3; y -= 6) {
      cairo_move_to(cr, 2, y);
      cairo_line_to(cr, 10, y - 0.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  FillCircle(cr, cx, cy, 4, kInk);
  FillCircle(cr, cx, cy, 3, 0xFF9B6B43);
}

// A small steam tram seen from the side, turned to the line's slope; (ox, oy) is the point on
// the rails under it, and its chimney top sits 58 px right of and 9 px above that point.
void DrawTram(cairo_t* cr, double ox, double oy) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  // The angle is about 30 degrees, and with y pointing down it tilts the front downhill to the
  // right. It carries the chimney's (45.7, -36.8) to about (58, -9), so moving the chimney or
  // changing the slope changes the offset stated above.
  cairo_rotate(cr, std::atan2(229.0, 396.0));
  // in the tram's own frame: x along the rails, y down, rails at y = 0; the chimney at (45.7,
  // -36.8)
  Shadow(cr, 22, 1, 36, 3);
  RoundRect(cr, -12, -30, 50, 26, 3);
  Fill(cr, 0xFF3E7C6A);
  RoundRect(cr, -14, -33, 54, 5, 2);
  Fill(cr, 0xFFC8584A);
  for (int i = 0; i < 4; ++i) Window(cr, -8 + i * 11, -25, 7, 9);
  RoundRect(cr, 38, -22, 16, 18, 2);
  Fill(cr, 0xFF2E3A3A);
  Path(cr, {43.5, -22, 48, -22, 48, -36.8, 43.5, -36.8});
  Fill(cr, 0xFF2E3A3A, 1);
  Path(cr, {42, -36.8, 49.5, -36.8, 48.5, -34, 43, -34});
  Fill(cr, 0xFF5A5A5A, 1);
  // The frame spans -12 to 54, the combined length of cabin and boiler, and is drawn over their
  // lower edges to tie them together; the wheels then go over the frame.
  cairo_rectangle(cr, -12, -6, 66, 3);
  Fill(cr, 0xFF2E2E2E, 0.8);
  for (double wx : {-4.0, 12.0, 28.0, 46.0}) {
    FillCircle(cr, wx, -2.5, 4, kInk);
    FillCircle(cr, wx, -2.5, 3, 0xFF8C8C96);
  }
  cairo_restore(cr);
}

// The icon's shapes are fractions of s and scale with it, while most outlines keep a fixed width
// in pixels and so look heavier on small icons.
void DrawEffectIcon(cairo_t* cr, int k, double s) {
  enum { Gold, Wood, Brick, Visitor, Board, Dig, Blast, Scatter, Same, Bell };
  // Indexed by building number in the same order as the table in DrawBuilding, so both must change
  // together.
  static const int kEffect[20] = {Gold,    Dig,   Blast,   Scatter, Same,  Brick,   Wood,
                                  Visitor, Gold,  Visitor, Brick,   Board, Visitor, Wood,
                                  Gold,    Board, Visitor, Brick,   Board, Bell};
  const double c = s / 2;
  // The remainder wraps large numbers, so 20 shows building 0's icon. A negative k would stay
  // negative and index before the table, so callers must pass zero or more.
  switch (kEffect[k % 20]) {
    case Gold: DrawResourceIcon(cr, 0, s); break;
    case Wood: DrawResourceIcon(cr, 1, s); break;
    case Brick: DrawResourceIcon(cr, 2, s); break;
    case Visitor:
      FillCircle(cr, c, s * 0.3, s * 0.2, kInk);
      FillCircle(cr, c, s * 0.3, s * 0.16, 0xFFF0C8A0);
      Path(cr, {c - s * 0.3, s * 0.95, c - s * 0.22, s * 0.55, c + s * 0.22, s * 0.55, c + s * 0.3,
                s * 0.95});
      Fill(cr, 0xFF5FBFB0, 1);
      break;
    case Board:
      RoundRect(cr, s * 0.1, s * 0.18, s * 0.8, s * 0.64, 2);
      Fill(cr, 0xFFF4E9D0, 1);
      Path(cr, {s * 0.16, s * 0.76, s * 0.4, s * 0.4, s * 0.55, s * 0.6, s * 0.68, s * 0.48,
                s * 0.84, s * 0.76});
      Fill(cr, 0xFF6BA845, 0.8);
      FillCircle(cr, s * 0.72, s * 0.34, s * 0.07, 0xFFF2C94C);
      break;
    case Dig:
      cairo_set_line_width(cr, s * 0.14);
      SetColour(cr, 0xFF9B6B43);
      cairo_move_to(cr, s * 0.25, s * 0.2);
      cairo_line_to(cr, s * 0.6, s * 0.6);
      cairo_stroke(cr);
      Path(cr, {s * 0.55, s * 0.48, s * 0.85, s * 0.68, s * 0.72, s * 0.92, s * 0.45, s * 0.7});
      Fill(cr, 0xFFAEB6BE, 1);
      break;
    case Blast:
      FillCircle(cr, c, c + 1, s * 0.33, kInk);
      FillCircle(cr, c, c + 1, s * 0.28, 0xFF3A3A48);
      FillCircle(cr, c - s * 0.1, c - s * 0.08, s * 0.08, 0x88FFFFFF);
      StarPath(cr, s * 0.72, s * 0.2, s * 0.16, s * 0.07, 5);
      Fill(cr, 0xFFF2A23A, 0.8);
      break;
    case Scatter:
      for (int i = 0; i < 4; ++i) {
        // The dots sit on the diagonals at 45, 135, 225 and 315 degrees, with item colours 0, 3, 6
        // and 9.
        const double a = i * M_PI / 2 + M_PI / 4;
        FillCircle(cr, c + std::cos(a) * s * 0.26, c + std::sin(a) * s * 0.26, s * 0.14,
                   ItemColour(i * 3 % 14));
      }
      break;
    case Same:
      StarPath(cr, c, c, s * 0.42, s * 0.18, 5);
      Fill(cr, 0xFFB98AE8, 1);
      break;
    // The bell has no case of its own and is drawn here; an effect added to the enum without a
    // case would show as a bell too.
    default:
      cairo_new_path(cr);
      cairo_move_to(cr, s * 0.2, s * 0.8);
      cairo_curve_to(cr, s * 0.2, s * 0.15, s * 0.8, s * 0.15, s * 0.8, s * 0.8);
      cairo_close_path(cr);
      Fill(cr, 0xFFF2C94C, 1);
      FillCircle(cr, c, s * 0.84, s * 0.08, kInk);
      break;
  }
}

}  // namespace townart
