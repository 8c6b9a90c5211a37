// The intro's pictures: the town of lanterns and bells, the storm, the years under the grass,
// Mira's map, Tobin's packing, the journey, the valley, the first coin and the dig.
#include <cmath>

#include "art_shared.h"
#include "canvas.h"
#include "comic_art.h"
#include "scenery.h"

namespace comic {

namespace {

// The size a full background is laid out for. Many coordinates below are plain numbers that assume
// it, such as the attic floor at y 300 to 400, so changing W or H alone would not move them.
constexpr double W = 680, H = 400;

// Each drop takes its draws in a fixed order, x, y and then length, so an added or reordered draw
// changes the drops after it. A drop falls to the left by 0.45 of its length: with l = 20 it ends
// 9 left of and 20 below its start. The drops gather in one path, which a single Ink call draws at
// the end.
void Raindrops(cairo_t* cr, double x0, double y0, double x1, double y1, int n, uint32_t seed,
               uint32_t colour) {
  Lcg r(seed);
  for (int i = 0; i < n; ++i) {
    const double x = r.Range(x0, x1), y = r.Range(y0, y1), l = r.Range(10, 22);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - l * 0.45, y + l);
  }
  Ink(cr, 1.2, colour);
}

// Two curves meet at (x, y), with control points above that height so both wings arch up. s is
// half the span: the bird at x 120 with s 9 reaches from 111 to 129.
void Bird(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y);
  cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.6, x + s, y);
  Ink(cr, 1.4);
}

// The top and bottom edges bend two ways to look like old paper, so their curves can stray a few
// units outside the box y to y + h. The lower corners sit 4 units in from the sides. Anything
// drawn on the sheet should keep a small margin.
void Parchment(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x, y + 6);
  cairo_curve_to(cr, x + w * 0.3, y - 4, x + w * 0.7, y + 10, x + w, y);
  cairo_line_to(cr, x + w - 4, y + h);
  cairo_curve_to(cr, x + w * 0.7, y + h + 8, x + w * 0.3, y + h - 6, x + 4, y + h + 4);
  cairo_close_path(cr);
  FillVertical(cr, y, y + h, 0xFFF3E2B8, 0xFFD8BE8A, true);
  Ink(cr, 1.8);
}

// A little drawing of the town on a map: hill, houses, tower, a lantern and a bell.
void MapDrawing(cairo_t* cr, double cx, double cy, double s) {
  // s multiplies the coordinates and not the cairo matrix, so the widths given to Ink are the same
  // at each scale. The hill is the widest part, reaching 90 * s to each side of cx, which tells
  // whether the drawing fits its sheet.
  cairo_move_to(cr, cx - 90 * s, cy + 30 * s);
  cairo_curve_to(cr, cx - 40 * s, cy - 20 * s, cx + 40 * s, cy - 20 * s, cx + 90 * s, cy + 30 * s);
  Ink(cr, 1.6, 0xFF6A4A2A);
  // Five houses follow the curve of the hill. With s = 1 the middle one is raised to cy - 10, its
  // neighbours to cy - 2 and the outer two stand at cy + 6. The move_to after each rectangle
  // starts a separate roof line, so nothing joins the box to the roof.
  for (int i = -2; i <= 2; ++i) {
    const double x = cx + i * 26 * s, y = cy + 6 * s - (2 - std::abs(i)) * 8 * s;
    cairo_rectangle(cr, x - 8 * s, y - 10 * s, 16 * s, 12 * s);
    cairo_move_to(cr, x - 10 * s, y - 10 * s);
    cairo_line_to(cr, x, y - 20 * s);
    cairo_line_to(cr, x + 10 * s, y - 10 * s);
  }
  Ink(cr, 1.4, 0xFF6A4A2A);
  cairo_rectangle(cr, cx - 6 * s, cy - 40 * s, 12 * s, 26 * s);
  cairo_move_to(cr, cx - 8 * s, cy - 40 * s);
  cairo_line_to(cr, cx, cy - 54 * s);
  cairo_line_to(cr, cx + 8 * s, cy - 40 * s);
  Ink(cr, 1.4, 0xFF6A4A2A);
}

// Both attic pictures use this room, so they match except for the chest: chestOpen picks the lid,
// adds the glow and sets where the metal straps begin. The parts are painted from back to front,
// as later paint covers earlier paint.
void AtticRoom(cairo_t* cr, bool chestOpen) {
  Sky(cr, W, H, 0xFF5A4632, 0xFF3A2C20);
  // the slanted roof with its beams
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 240, 0);
  cairo_line_to(cr, 0, 240);
  cairo_close_path(cr);
  cairo_move_to(cr, W, 0);
  cairo_line_to(cr, W - 240, 0);
  cairo_line_to(cr, W, 240);
  cairo_close_path(cr);
  SetColour(cr, 0xFF2E2218);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 60 + i * 140, 0);
    cairo_line_to(cr, 60 + i * 140, 60);
  }
  Ink(cr, 8, 0xFF6A4A2E);
  // floor boards
  cairo_rectangle(cr, 0, 300, W, 100);
  FillVertical(cr, 300, 400, 0xFF7A5A3A, 0xFF5A4028);
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, i * 80, 300);
    cairo_line_to(cr, i * 80 - 40, 400);
  }
  Ink(cr, 1.2, 0x803A2816);
  // the round window and its beam of light
  cairo_move_to(cr, 330, 90);
  cairo_line_to(cr, 250, 330);
  cairo_line_to(cr, 470, 330);
  cairo_line_to(cr, 370, 90);
  cairo_close_path(cr);
  SetColour(cr, 0x30FFF0C0);
  cairo_fill(cr);
  FillCircle(cr, 350, 90, 34, 0xFFF8E8B0);
  // cairo_arc draws a line from the current point to the start of the arc if there is one, so the
  // path is emptied first.
  cairo_new_path(cr);
  cairo_arc(cr, 350, 90, 34, 0, 2 * M_PI);
  Ink(cr, 5, 0xFF6A4A2E);
  cairo_move_to(cr, 316, 90);
  cairo_line_to(cr, 384, 90);
  cairo_move_to(cr, 350, 56);
  cairo_line_to(cr, 350, 124);
  Ink(cr, 3, 0xFF6A4A2E);
  Lcg r(21);
  for (int i = 0; i < 40; ++i)
    FillCircle(cr, r.Range(270, 440), r.Range(110, 320), r.Range(0.6, 1.6), 0x90FFF6D0);
  // boxes, a rocking horse shape, and the chest
  RoundRect(cr, 60, 240, 90, 70, 4);
  FillVertical(cr, 240, 310, 0xFFB08A5A, 0xFF8A6A40, true);
  Ink(cr);
  RoundRect(cr, 520, 250, 100, 60, 4);
  FillVertical(cr, 250, 310, 0xFFA07A4A, 0xFF7A5A34, true);
  Ink(cr);
  const double cx = 200, cy = 260;
  RoundRect(cr, cx, cy, 150, 70, 6);
  FillVertical(cr, cy, cy + 70, 0xFF9A5A30, 0xFF6A3A1E, true);
  Ink(cr, 2);
  // The open lid is a slanted panel standing 60 above the chest, with a warm glow painted over its
  // hinge line. The closed lid is a low curve; its control points lie 34 up, so it rises only
  // three quarters of that, about 25.
  if (chestOpen) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 20, cy - 60);
    cairo_line_to(cr, cx + 170, cy - 60);
    cairo_line_to(cr, cx + 150, cy);
    cairo_close_path(cr);
    FillVertical(cr, cy - 60, cy, 0xFF7A4424, 0xFF9A5A30, true);
    Ink(cr, 2);
    SoftDisc(cr, cx + 75, cy + 4, 70, 0x70FFD890, 0.2);
  } else {
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + 10, cy - 34, cx + 140, cy - 34, cx + 150, cy);
    cairo_close_path(cr);
    FillVertical(cr, cy - 30, cy, 0xFFA8683A, 0xFF7A4424, true);
    Ink(cr, 2);
  }
  for (double x : {cx + 20.0, cx + 130.0}) {
    // The straps must end at the chest's foot, y 330, in both states. Closed, they start 24 higher
    // to run over the lid: 236 + 94 = 330. Open, they start at the rim: 260 + 70 = 330. The two
    // conditions have to change together.
    cairo_rectangle(cr, x - 4, cy - (chestOpen ? 0 : 24), 8, 94 - (chestOpen ? 24 : 0));
    SetColour(cr, 0xFFD0A040);
    cairo_fill(cr);
  }
  // cobwebs in the corners
  for (int k = 0; k < 4; ++k) {
    // Four threads fan out from the top left corner, and the next loop hangs three curves across
    // them, each larger by the factor k. One Ink call draws the whole web.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 90 - k * 10, 20 + k * 22);
  }
  for (int k = 1; k < 4; ++k) {
    cairo_move_to(cr, 30 * k, 8 * k);
    cairo_curve_to(cr, 24 * k, 16 * k, 16 * k, 24 * k, 6 * k, 30 * k);
  }
  Ink(cr, 0.8, 0x90E8E0D0);
}

}  // namespace

void TownOfLanterns(cairo_t* cr) {
  Sky(cr, W, H, 0xFF3A3A6A, 0xFFE89A5A);
  Lcg r(5);
  for (int i = 0; i < 40; ++i)
    FillCircle(cr, r.Range(0, W), r.Range(0, 130), r.Range(0.6, 1.4), 0xC0FFF6D8);
  FillCircle(cr, 560, 80, 26, 0xFFFFF2C8);
  HillShape(cr, {{0, 270}, {160, 240}, {340, 256}, {520, 232}, {680, 250}}, 400, 0xFF6A5A7A,
            0xFF4A4060, false);
  // The town goes over the far hills, and the birds come last so that nothing covers them.
  TownOnHill(cr, 340, 360, 1.0, TownAge::Lanterns);
  Bird(cr, 120, 90, 9);
  Bird(cr, 150, 110, 7);
}

void TownBuried(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8A8A8A, 0xFFC8BCA8);
  Cloud(cr, 160, 70, 200, 0xFF9A9A9E);
  Cloud(cr, 520, 50, 240, 0xFF8A8A90);
  TownOnHill(cr, 340, 360, 1.0, TownAge::Buried);
  // people leave down the road with their bundles and a cart
  cairo_move_to(cr, 0, 380);
  cairo_curve_to(cr, 60, 360, 100, 340, 180, 330);
  Ink(cr, 20, 0xFFB8A480);
  // Each walker stands 12 higher than the one before, at y 372, 360 and 348, to follow the road up
  // to the cart. The bundle is painted first, so the person overlaps it.
  const double xs[] = {40, 80, 118};
  for (int i = 0; i < 3; ++i) {
    Figure f = Villager(i);
    f.armL = 0.6;
    f.smile = false;
    RoundRect(cr, xs[i] - 20, 372 - i * 12 - 44, 18, 20, 6);
    SetColour(cr, 0xFFC8A070);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    Person(cr, xs[i], 372 - i * 12, 54, f);
  }
  RoundRect(cr, 140, 300, 60, 28, 4);
  FillVertical(cr, 300, 328, 0xFF9A6A3A, 0xFF6A4424, true);
  Ink(cr);
  FillCircle(cr, 152, 330, 9, 0xFF5A4030);
  FillCircle(cr, 188, 330, 9, 0xFF5A4030);
}

void StormOverTown(cairo_t* cr) {
  Sky(cr, W, H, 0xFF2A2E3A, 0xFF5A5E68);
  TownOnHill(cr, 340, 380, 1.0, TownAge::Lanterns);
  // A half-transparent dark sheet over the whole picture dims the sky and the town. The trees and
  // the rain are painted after it and keep their full colours, which brings them to the front.
  cairo_rectangle(cr, 0, 0, W, H);
  SetColour(cr, 0x803A4050);
  cairo_fill(cr);
  // trees bending in the wind
  for (int i = 0; i < 3; ++i) {
    // The trees stand at x 40, 300 and 640; the extra 80 moves the last one nearer the right edge.
    // The crown's centre is 62 to the right of the foot, beyond the bent end of the trunk.
    const double x = 40 + i * 260 + (i == 2 ? 80 : 0), b = 390;
    cairo_move_to(cr, x, b);
    cairo_curve_to(cr, x + 4, b - 40, x + 20, b - 70, x + 50, b - 96);
    Ink(cr, 6, 0xFF3A2A1E);
    Ellipse(cr, x + 62, b - 104, 40, 22);
    FillVertical(cr, b - 126, b - 82, 0xFF4A6A3A, 0xFF2A4A2A, true);
    Ink(cr, 1.4);
  }
  // The drops slant left, so the range begins past the right edge to let some drift in from there.
  Raindrops(cr, 0, 0, W + 60, H, 260, 9, 0x90C8D8E8);
}

// A cut-out: no sky is painted, so whatever lies outside the clouds, bolt and rain is left as it
// was. The three clouds overlap, and the last one lies in front.
void StormCloud(cairo_t* cr) {
  Cloud(cr, 170, 125, 240, 0xF04A4E5A);
  Cloud(cr, 360, 110, 260, 0xF03E424E);
  Cloud(cr, 270, 150, 220, 0xF0565A66);
  // the lightning bolt
  cairo_move_to(cr, 300, 140);
  cairo_line_to(cr, 270, 190);
  cairo_line_to(cr, 292, 192);
  cairo_line_to(cr, 256, 250);
  cairo_line_to(cr, 318, 178);
  cairo_line_to(cr, 296, 176);
  cairo_line_to(cr, 324, 140);
  cairo_close_path(cr);
  SoftDisc(cr, 290, 190, 90, 0x60FFF8C0, 0.1);
  SetColour(cr, 0xFFFFF4B0);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  Raindrops(cr, 60, 130, 520, 258, 120, 17, 0xB0D0DCEA);
}

void YearsUnderGrass(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8EC0E0, 0xFFF0E8C8);
  Cloud(cr, 150, 60, 160, 0xF0FFFFFF);
  Cloud(cr, 520, 80, 140, 0xE0FFFFFF);
  HillShape(cr, {{0, 200}, {170, 150}, {340, 130}, {510, 150}, {680, 190}}, 400, 0xFF8DC06A,
            0xFF5E9A48);
  // the tower's top and a few roof ridges show through the grass
  cairo_move_to(cr, 310, 134);
  cairo_line_to(cr, 340, 86);
  cairo_line_to(cr, 370, 134);
  cairo_close_path(cr);
  FillVertical(cr, 86, 134, 0xFFA04A3A, 0xFF7A3426, true);
  Ink(cr, 1.6);
  for (double x : {200.0, 460.0, 540.0}) {
    // The ridge on the left is lifted by 10 to suit the slope there: its peak is at y 140, while
    // the two on the right peak at 150.
    cairo_move_to(cr, x - 26, 170 + (x > 400 ? 0 : -10));
    cairo_line_to(cr, x, 150 + (x > 400 ? 0 : -10));
    cairo_line_to(cr, x + 26, 170 + (x > 400 ? 0 : -10));
    Ink(cr, 3, 0xFF8A4A3A);
  }
  GrassTufts(cr, 0, W, 200, 60, 0xFF4A8A3A, 31);
  Flowers(cr, 20, 660, 240, 40, 32);
  Rocks(cr, 60, 620, 230, 8, 14, 33);
  Bird(cr, 480, 60, 8);
  // down in the grass lies the old map, tied with a ribbon
  cairo_save(cr);
  // The origin moves to the middle of the roll before turning, so the map tilts about its own
  // centre and its parts can use coordinates around zero. A negative angle turns it anticlockwise
  // on screen, here by about 7 degrees. The restore below must come before the last tufts, which
  // use picture coordinates.
  cairo_translate(cr, 340, 330);
  cairo_rotate(cr, -0.12);
  RoundRect(cr, -80, -14, 160, 28, 14);
  FillVertical(cr, -14, 14, 0xFFF3E2B8, 0xFFC8A870, true);
  Ink(cr, 1.8);
  cairo_new_path(cr);
  cairo_arc(cr, -80, 0, 14, M_PI * 0.5, M_PI * 1.5);
  Ink(cr, 1.4);
  cairo_rectangle(cr, -6, -15, 12, 30);
  SetColour(cr, 0xFFC0402E);
  cairo_fill(cr);
  cairo_restore(cr);
  GrassTufts(cr, 240, 440, 350, 16, 0xFF3E7A30, 34);
}

void Attic(cairo_t* cr) { AtticRoom(cr, false); }

void MiraFindsTheMap(cairo_t* cr) {
  AtticRoom(cr, true);
  Figure m = Mira();
  m.armL = 1.4;
  m.armR = -1.4;
  // Mira comes before the parchment, so the sheet lies in front of her. The drawing at scale 0.45
  // spans 40.5 to each side of x 380, which fits the sheet's 330 to 430.
  Person(cr, 430, 340, 150, m);
  Parchment(cr, 330, 210, 100, 70);
  MapDrawing(cr, 380, 250, 0.45);
}

void OldMap(cairo_t* cr) {
  Sky(cr, W, H, 0xFF6A4A2E, 0xFF4A3220);
  Parchment(cr, 60, 30, 560, 340);
  MapDrawing(cr, 340, 200, 1.5);
  // lanterns and a bell drawn beside the town, a dotted way, a compass and the cross
  Lantern(cr, 170, 140, 26, true);
  Lantern(cr, 510, 140, 26, true);
  cairo_move_to(cr, 500, 250);
  cairo_curve_to(cr, 520, 214, 560, 214, 580, 250);
  cairo_close_path(cr);
  FillVertical(cr, 214, 250, 0xFFF6D66B, 0xFFC89A30, true);
  Ink(cr, 1.4);
  cairo_move_to(cr, 110, 330);
  cairo_curve_to(cr, 180, 290, 220, 340, 290, 290);
  // Six units on, six off. The dash pattern stays in the cairo state after a stroke, so it is
  // cleared right after the way is drawn; otherwise the compass and the cross would be dotted too.
  const double dash[] = {6, 6};
  cairo_set_dash(cr, dash, 2, 0);
  Ink(cr, 2.2, 0xFF8A3A2A);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int i = 0; i < 4; ++i) {
    // Each compass point is an open V from radius 10 out to 30 and back to 10. The inner corners
    // lie 45 degrees to either side, so neighbouring points share a corner and the four Vs close
    // into a star. For i = 0 the tip is at (590, 320).
    const double a = i * M_PI / 2;
    cairo_move_to(cr, 560 + 10 * std::cos(a + M_PI / 4), 320 + 10 * std::sin(a + M_PI / 4));
    cairo_line_to(cr, 560 + 30 * std::cos(a), 320 + 30 * std::sin(a));
    cairo_line_to(cr, 560 + 10 * std::cos(a - M_PI / 4), 320 + 10 * std::sin(a - M_PI / 4));
  }
  Ink(cr, 1.6, 0xFF6A4A2A);
  cairo_move_to(cr, 322, 226);
  cairo_line_to(cr, 358, 262);
  cairo_move_to(cr, 358, 226);
  cairo_line_to(cr, 322, 262);
  Ink(cr, 4, 0xFFB0402E);
  Label(cr, "ORVANDEL", 340, 90, 30, 0xFF6A4A2A);
}

void TobinsGarden(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8EC0E0, 0xFFF4EAC8);
  HillShape(cr, {{0, 280}, {200, 250}, {420, 264}, {680, 240}}, 400, 0xFF8DC06A, 0xFF6A9E4A);
  HouseLook look;
  look.wall = 0xFFF1E0C0;
  look.roof = 0xFF8A6A4A;
  look.windows = 2;
  look.chimney = true;
  House(cr, 60, 300, 180, 120, look);
  // The posts stand 36 apart from x 250 to 646, and the rails run on to the picture's edge at 680.
  // Posts and rails share one path and so one Ink call.
  for (int i = 0; i < 12; ++i) {
    cairo_move_to(cr, 250 + i * 36, 340);
    cairo_line_to(cr, 250 + i * 36, 300);
  }
  cairo_move_to(cr, 250, 312);
  cairo_line_to(cr, 680, 312);
  cairo_move_to(cr, 250, 328);
  cairo_line_to(cr, 680, 328);
  Ink(cr, 3, 0xFFB0906A);
  Tree(cr, 610, 300, 130, 0xFF5E9E48);
  Flowers(cr, 260, 660, 360, 24, 41);
  Figure m = Mira();
  m.armR = -1.2;
  Person(cr, 300, 380, 140, m);
  Figure t = Tobin();
  t.armL = 0.9;
  Person(cr, 410, 380, 156, t);
}

// What Tobin packs, in a thought bubble that trails down toward him.
void PackedBag(cairo_t* cr) {
  // The bubbles grow from radius 6 to 10 toward the cloud, which leads the eye up from the lower
  // left.
  FillCircle(cr, 66, 176, 6, 0xF0FFFDF4);
  FillCircle(cr, 86, 156, 10, 0xF0FFFDF4);
  Cloud(cr, 124, 104, 170, 0xF0FFFDF4);
  cairo_save(cr);
  // The bag is laid out in larger units and shrunk to fit the cloud. Because the move comes before
  // the scaling, the offset itself is not shrunk: x 50 lands at 48 + 50 * 0.62 = 79. The shovels
  // are painted before the bag and so stand behind it.
  cairo_translate(cr, 48, 34);
  cairo_scale(cr, 0.62, 0.62);
  Shovel(cr, 70, 170, 40, 30, 40);
  Shovel(cr, 150, 170, 178, 34, 40);
  RoundRect(cr, 50, 80, 120, 130, 30);
  FillVertical(cr, 80, 210, 0xFF9A7A4A, 0xFF6A5030, true);
  Ink(cr, 2);
  RoundRect(cr, 70, 130, 80, 50, 10);
  SetColour(cr, 0xFF8A6A3E);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  // the sandwiches piled on top, and the lantern hanging from the strap
  for (int i = 0; i < 4; ++i) {
    // Each sandwich is 28 wide but only 18 from the last, so they overlap by 10. Every one is
    // finished, filling included, before the next begins, and the later one covers part of it. Odd
    // ones sit 10 higher.
    const double x = 74 + i * 18, y = 64 - (i % 2) * 10;
    cairo_move_to(cr, x, y + 22);
    cairo_line_to(cr, x + 14, y);
    cairo_line_to(cr, x + 28, y + 22);
    cairo_close_path(cr);
    FillVertical(cr, y, y + 22, 0xFFF4DCA0, 0xFFD8B070, true);
    Ink(cr, 1.2);
    cairo_move_to(cr, x + 5, y + 17);
    cairo_line_to(cr, x + 23, y + 17);
    Ink(cr, 2, 0xFF6AA84E);
  }
  Lantern(cr, 180, 120, 14, true);
  cairo_restore(cr);
}

void Journey(cairo_t* cr) {
  Sky(cr, W, H, 0xFF5A5A8A, 0xFFF0A868);
  Sun(cr, 520, 200, 30, 0xFFFFE0A0);
  HillShape(cr, {{0, 220}, {140, 190}, {300, 214}, {460, 180}, {680, 210}}, 400, 0xFF6A7A8A,
            0xFF5A6A6A, false);
  HillShape(cr, {{0, 260}, {200, 236}, {420, 256}, {680, 236}}, 400, 0xFF6A9A5A, 0xFF4A7A3A);
  // the river winding down from the hills, the road along it
  cairo_move_to(cr, 440, 256);
  cairo_curve_to(cr, 380, 290, 520, 320, 400, 400);
  cairo_set_line_width(cr, 30);
  SetColour(cr, 0xFF7AA8C8);
  cairo_stroke(cr);
  cairo_move_to(cr, 100, 400);
  cairo_curve_to(cr, 180, 330, 260, 300, 330, 262);
  cairo_set_line_width(cr, 24);
  SetColour(cr, 0xFFD8C098);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) Pine(cr, 40 + i * 110, 256 - (i % 2) * 8, 40, 0xFF3E6A3A);
  // the two travellers by their lamp
  Person(cr, 250, 320, 56, Mira());
  Person(cr, 278, 322, 62, Tobin());
  Lantern(cr, 296, 286, 7, true);
}

void LeftTree(cairo_t* cr) {
  // The trunk is 80 wide at the foot and 40 at the top. The bushes are painted after it and hide
  // its upper end.
  cairo_move_to(cr, 60, 440);
  cairo_curve_to(cr, 80, 300, 70, 200, 100, 120);
  cairo_line_to(cr, 140, 120);
  cairo_curve_to(cr, 120, 220, 130, 320, 140, 440);
  cairo_close_path(cr);
  FillVertical(cr, 120, 440, 0xFF6A4A30, 0xFF4A3220, true);
  Ink(cr, 2);
  Bush(cr, 130, 170, 200, 0xFF3E6A34);
  Bush(cr, 70, 330, 120, 0xFF2E5A2A);
}

void RightTree(cairo_t* cr) {
  cairo_save(cr);
  // Mirrors LeftTree, so x becomes 280 - x and the trunk's foot moves from 60..140 to 140..220.
  // The translation has to come before the flip, or the offset would be mirrored too and push the
  // tree off to the left. The save and restore keep the flip from reaching later drawing.
  cairo_translate(cr, 280, 0);
  cairo_scale(cr, -1, 1);
  LeftTree(cr);
  cairo_restore(cr);
}

void Valley(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8EC0E0, 0xFFF4EAC8);
  HillShape(cr, {{0, 120}, {200, 90}, {480, 100}, {680, 80}}, 400, 0xFF9AB0C0, 0xFF8AA0A0, false);
  HillShape(cr, {{0, 150}, {340, 180}, {680, 140}}, 400, 0xFF8DC06A, 0xFF5E9A48);
  // the shape of the old streets under the weeds
  cairo_set_line_width(cr, 8);
  SetColour(cr, 0x70C8E890);
  // Both sets of streets are gathered in one path and stroked once, so the see-through colour does
  // not grow stronger where they cross. The rows shorten downward, from x 180..500 at the top to
  // 240..440 at the bottom.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 180 + i * 20, 190 + i * 40);
    cairo_line_to(cr, 500 - i * 20, 190 + i * 40);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 220 + i * 80, 180);
    cairo_line_to(cr, 200 + i * 90, 330);
  }
  cairo_stroke(cr);
  Lcg r(44);
  for (int i = 0; i < 14; ++i) {
    // These patches are filled one by one, so where two overlap the grass turns darker.
    const double x = r.Range(200, 480), y = r.Range(200, 320);
    Ellipse(cr, x, y, 18, 7);
    SetColour(cr, 0x50385A28);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 330, 220);
  cairo_line_to(cr, 344, 196);
  cairo_line_to(cr, 358, 220);
  cairo_close_path(cr);
  SetColour(cr, 0xFF8A4A3A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  for (int i = 0; i < 5; ++i) Pine(cr, 60 + i * 20, 160 + i * 6, 30, 0xFF3E6A3A);
  for (int i = 0; i < 5; ++i) Pine(cr, 560 + i * 22, 160 - i * 3, 30, 0xFF3E6A3A);
}

void OnTheRidge(cairo_t* cr) {
  // A cut-out without a sky. The ridge and its grass come first, and the two figures, seen from
  // behind, are painted in front.
  HillShape(cr, {{0, 240}, {140, 226}, {280, 232}, {420, 222}}, 300, 0xFF5E9A48, 0xFF3E7A30);
  GrassTufts(cr, 0, 420, 236, 20, 0xFF2E6020, 51);
  Figure m = Mira();
  m.back = true;
  m.armR = -0.6;
  Figure t = Tobin();
  t.back = true;
  Person(cr, 180, 262, 120, m);
  Person(cr, 250, 266, 134, t);
  Shovel(cr, 290, 250, 300, 150, 26);
}

void FirstDig(cairo_t* cr) {
  Sky(cr, W, H, 0xFF9AC8E4, 0xFFF4EAC8);
  HillShape(cr, {{0, 180}, {340, 160}, {680, 176}}, 400, 0xFF8DC06A, 0xFF6A9E4A);
  // the hole and its pile of earth, with glints in it
  Ellipse(cr, 330, 320, 150, 44);
  FillVertical(cr, 276, 364, 0xFF5A3E26, 0xFF3A2818, true);
  Ink(cr, 2);
  Lcg r(61);
  for (int i = 0; i < 10; ++i) {
    // The ranges keep the centres of the glints inside the hole. At the farthest corner, (440,
    // 345), the ellipse test gives (110 / 150) squared plus (25 / 44) squared, about 0.86, still
    // below 1. A wider range could scatter them on the grass.
    const double x = r.Range(220, 440), y = r.Range(305, 345);
    StarPath(cr, x, y, 6, 2, 4);
    SetColour(cr, i % 3 ? 0xFFF6D66B : 0xFF8AD0F0);
    cairo_fill(cr);
  }
  // The heap begins at x 440 while the hole reaches 480, so it is painted later to cover that part
  // of the rim.
  HillShape(cr, {{440, 364}, {490, 300}, {540, 266}, {600, 284}, {650, 330}, {690, 366}}, 366,
            0xFF9A7A56, 0xFF6A5038);
  Figure t = Tobin();
  t.armL = 1.0;
  t.armR = 0.6;
  Person(cr, 190, 320, 150, t);
  Shovel(cr, 210, 210, 260, 310, 36);
  Figure m = Mira();
  m.armR = -2.2;
  Person(cr, 560, 270, 130, m);
}

void GoldenCoin(cairo_t* cr) {
  // The drawing is centred on (75, 75), and the glow's radius of 74 keeps it within a square of
  // 150.
  SoftDisc(cr, 75, 75, 74, 0x90FFE890, 0.3);
  FillCircle(cr, 75, 75, 44, 0xFFE8B83A);
  cairo_new_path(cr);
  cairo_arc(cr, 75, 75, 44, 0, 2 * M_PI);
  Ink(cr, 2.4);
  cairo_new_path(cr);
  cairo_arc(cr, 75, 75, 34, 0, 2 * M_PI);
  Ink(cr, 1.6, 0xFFB08020);
  // a bell struck on the coin
  cairo_move_to(cr, 60, 90);
  cairo_curve_to(cr, 60, 52, 90, 52, 90, 90);
  cairo_close_path(cr);
  SetColour(cr, 0xFFC8942A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  StarPath(cr, 112, 40, 14, 3, 4);
  SetColour(cr, 0xFFFFFFF0);
  cairo_fill(cr);
}

void MiraSmiles(cairo_t* cr) {
  Sky(cr, W, H, 0xFFF0C890, 0xFFF8E8C8);
  // the town as it was, a dream behind her
  cairo_push_group(cr);
  // The whole town is drawn into a group and then painted once at 35 percent. Fading each shape by
  // itself would let the hill and houses behind show through the ones in front. The push and the
  // pop must stay paired, or later drawing would land in the group.
  TownOnHill(cr, 340, 300, 0.9, TownAge::Lanterns);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35);
  SoftDisc(cr, 340, 230, 200, 0x60FFF4D8, 0.4);
  Figure m = Mira();
  m.armL = 2.4;
  m.armR = -2.4;
  Person(cr, 340, 460, 360, m);
  // Painted after Mira so that she holds the map before her. The drawing spans 72 to each side of
  // x 340, inside the sheet's 250 to 430.
  Parchment(cr, 250, 250, 180, 110);
  MapDrawing(cr, 340, 310, 0.8);
}

void TileByTile(cairo_t* cr) {
  Sky(cr, W, H, 0xFF9AC8E4, 0xFFF4EAC8);
  HillShape(cr, {{0, 120}, {340, 100}, {680, 124}}, 400, 0xFF9A7A56, 0xFF6A5038);
  // the dug tiles coming out of the ground in rows, each a coloured stone
  const uint32_t colours[] = {0xFFE8B83A, 0xFFC8543A, 0xFF4A8AC8,
                              0xFF6AB04A, 0xFFB86AC8, 0xFFF0F0E0};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 9; ++i) {
      const double x = 120 + i * 50 + j * 4, y = 150 + j * 46;
      // Leaves gaps where tiles are not dug out yet. The first row skips i = 0 and 7 and the
      // second skips i = 4, so the holes do not line up; 38 of the 45 places are filled.
      if ((i + j * 3) % 7 == 0) continue;
      RoundRect(cr, x, y, 42, 38, 7);
      FillVertical(cr, y, y + 38, 0xFFE8DCC0, 0xFFB8A888, true);
      Ink(cr, 1.4);
      // Moving one column right advances the colour by one and moving one row down by three, so
      // tiles side by side or one above the other differ. For i = 3, j = 2 the index is 27 % 6 =
      // 3, the green stone.
      const uint32_t c = colours[(i * 7 + j * 3) % 6];
      FillCircle(cr, x + 21, y + 19, 12, c);
      cairo_new_path(cr);
      cairo_arc(cr, x + 21, y + 19, 12, 0, 2 * M_PI);
      Ink(cr, 1.2);
      FillCircle(cr, x + 17, y + 15, 4, 0xA0FFFFFF);
    }
  Rocks(cr, 40, 640, 380, 10, 18, 71);
}

void Diggers(cairo_t* cr) {
  Figure t = Tobin();
  t.armL = 1.0;
  t.armR = 0.7;
  Person(cr, 110, 250, 180, t);
  Shovel(cr, 130, 120, 190, 240, 40);
  Figure m = Mira();
  m.armL = 1.6;
  m.armR = -1.6;
  Person(cr, 250, 250, 160, m);
  // The tile is centred on Mira's x of 250 and painted last, so it lies in front of her.
  RoundRect(cr, 210, 170, 80, 20, 8);
  FillVertical(cr, 170, 190, 0xFFE8DCC0, 0xFFB8A888, true);
  Ink(cr, 1.4);
}

void DawnOverTheDig(cairo_t* cr) {
  Sky(cr, W, H, 0xFF6A7AB0, 0xFFF8C890);
  // The sun is painted before the hills, which then cover its lower part and leave it rising
  // behind them.
  Sun(cr, 540, 236, 34, 0xFFFFE8A0);
  HillShape(cr, {{0, 250}, {200, 226}, {460, 240}, {680, 224}}, 400, 0xFF7A8AA0, 0xFF6A7A80, false);
  TownOnHill(cr, 340, 380, 1.0, TownAge::Waking);
  Lantern(cr, 340, 150, 10, true);
}

// The morning light from the rising sun (low on the right of the picture behind) falling over
// the town, and the first birds.
void Sunrise(cairo_t* cr) {
  const double ox = 400, oy = 240;
  for (int i = 0; i < 8; ++i) {
    // Angles grow clockwise on screen, since y points down. The first ray points left and slightly
    // downward, and the other seven swing up toward the top in steps of 0.18. Each ray is 0.08
    // wide, which leaves gaps of 0.10 between them.
    const double a = M_PI - 0.15 + i * 0.18;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + 560 * std::cos(a - 0.04), oy + 560 * std::sin(a - 0.04));
    cairo_line_to(cr, ox + 560 * std::cos(a + 0.04), oy + 560 * std::sin(a + 0.04));
    cairo_close_path(cr);
  }
  // All the rays are filled as one path, so the light is equally faint in each of them.
  SetColour(cr, 0x26FFE8A0);
  cairo_fill(cr);
  SoftDisc(cr, ox, oy, 140, 0x50FFE8B0, 0.1);
  Bird(cr, 160, 70, 9);
  Bird(cr, 190, 92, 7);
  Bird(cr, 300, 60, 8);
}

}  // namespace comic
