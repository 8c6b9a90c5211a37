// The ending's pictures: the last brick, the town shining again, the families on the road home,
// the feast with Mira and Tobin as its guests, and the night of falling stars.
#include <cmath>

#include "canvas.h"
#include "comic_art.h"
#include "scenery.h"

namespace comic {

namespace {

// The same background size as in comic_art.cpp, kept here as a separate copy; the two have to
// agree.
constexpr double W = 680, H = 400;

// The control points lie at thirds of the way, so x moves evenly along the string, and 30 below
// the ends, so the middle sags by three quarters of that, 22.5. The flags use a sine of the same
// depth in place of the exact curve; a quarter of the way along it gives 15.9 against 16.9, close
// enough to look attached.
void Bunting(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t seed) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + 30, x1 - (x1 - x0) / 3, y1 + 30, x1, y1);
  Ink(cr, 1.2);
  const uint32_t colours[] = {0xFFD04A3A, 0xFFF2C94C, 0xFF4A8AC8, 0xFF6AB04A};
  for (int i = 1; i < 12; ++i) {
    const double t = i / 12.0, x = x0 + (x1 - x0) * t,
                 y = y0 + (y1 - y0) * t + 30 * 0.75 * std::sin(t * M_PI);
    cairo_move_to(cr, x - 7, y);
    cairo_line_to(cr, x + 7, y);
    cairo_line_to(cr, x, y + 16);
    cairo_close_path(cr);
    // seed is no random seed here: it only shifts where the colour cycle starts. With 0 the first
    // flag is yellow, with 2 it is green.
    SetColour(cr, colours[(i + seed) % 4]);
    cairo_fill_preserve(cr);
    Ink(cr, 0.8);
  }
}

// Sixteen spokes, 22.5 degrees apart, start at 0.3 of the radius and leave the middle open for the
// glow. With r = 40 they run from 12 to 40 and the glow reaches 48.
void Firework(cairo_t* cr, double x, double y, double r, uint32_t c) {
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    cairo_move_to(cr, x + r * 0.3 * std::cos(a), y + r * 0.3 * std::sin(a));
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  Ink(cr, 2, c);
  SoftDisc(cr, x, y, r * 1.2, WithAlpha(c, 0x40), 0.2);
}

}  // namespace

void LastBrick(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8EC0E0, 0xFFF4EAC8);
  TownOnHill(cr, 500, 300, 0.6, TownAge::Shining);
  // the last wall with its scaffold; Tobin lays the last brick, Mira holds the map
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 8; ++i) {
      // The top row stops after four bricks, so the wall is still unfinished. Rows are 18 apart
      // going up, and odd rows shift by 17, half the 34 between bricks, to give a proper bond. Row
      // 6 is therefore at y 232.
      if (j == 6 && i > 3) continue;
      cairo_rectangle(cr, 90 + i * 34 + (j % 2) * 17, 340 - j * 18, 32, 16);
      FillVertical(cr, 340 - j * 18, 356 - j * 18, 0xFFD0704E, 0xFFA04A34, true);
      Ink(cr, 1.0);
    }
  cairo_move_to(cr, 80, 360);
  cairo_line_to(cr, 80, 180);
  cairo_move_to(cr, 390, 360);
  cairo_line_to(cr, 390, 180);
  cairo_move_to(cr, 70, 216);
  cairo_line_to(cr, 400, 216);
  Ink(cr, 5, 0xFF8A6A44);
  Figure t = Tobin();
  t.armL = 1.8;
  t.armR = -1.6;
  // Tobin stands at y 214, right on the plank drawn at 216. If the scaffold moves, he and the
  // brick below have to move with it.
  Person(cr, 260, 214, 110, t);
  // The loose brick has the size and colours of those in the wall, so change them together.
  cairo_rectangle(cr, 218, 112, 32, 16);
  FillVertical(cr, 112, 128, 0xFFD0704E, 0xFFA04A34, true);
  Ink(cr, 1.2);
  Figure m = Mira();
  m.armR = -1.0;
  Person(cr, 500, 380, 140, m);
  GrassTufts(cr, 0, W, 384, 30, 0xFF4A8A3A, 81);
}

void TownShines(cairo_t* cr) {
  NightSky(cr, W, H, true);
  Firework(cr, 150, 90, 40, 0xFFF2C94C);
  Firework(cr, 540, 70, 34, 0xFFE86A8A);
  // Hills and town come after the fireworks and hide whatever part of them hangs low. The glow
  // comes last, to warm everything beneath it.
  HillShape(cr, {{0, 270}, {180, 246}, {360, 262}, {540, 238}, {680, 256}}, 400, 0xFF3A3A5A,
            0xFF2A2A4A, false);
  TownOnHill(cr, 340, 370, 1.0, TownAge::Shining);
  SoftDisc(cr, 340, 250, 260, 0x40FFC860, 0.2);
}

void RoadHome(cairo_t* cr) {
  Sky(cr, W, H, 0xFF8EC0E0, 0xFFF8E8C0);
  Sun(cr, 120, 80, 26, 0xFFFFF2C0);
  // The town is painted before the near hill, which then covers its foot and sets it in the
  // distance.
  TownOnHill(cr, 440, 250, 0.55, TownAge::Shining);
  HillShape(cr, {{0, 250}, {220, 236}, {680, 250}}, 400, 0xFF8DC06A, 0xFF6A9E4A);
  // the cleared road runs from the front up into the town
  cairo_move_to(cr, 200, 400);
  cairo_curve_to(cr, 280, 330, 380, 300, 430, 250);
  cairo_line_to(cr, 460, 250);
  cairo_curve_to(cr, 440, 300, 420, 340, 460, 400);
  cairo_close_path(cr);
  FillVertical(cr, 250, 400, 0xFFE8D8B0, 0xFFD0B888, true);
  Ink(cr, 1.4);
  for (int i = 0; i < 4; ++i) Person(cr, 400 + i * 12, 286 + i * 4, 26, Villager(i + 2));
  for (int i = 0; i < 4; ++i) Tree(cr, 40 + i * 60, 300 + (i % 2) * 6, 70, 0xFF5E9E48);
  for (int i = 0; i < 3; ++i) Tree(cr, 560 + i * 50, 300, 66, 0xFF6AA84E);
  Flowers(cr, 20, 660, 370, 30, 91);
}

void FamilyComingHome(cairo_t* cr) {
  // a cart with their things, the parents, two children and the dog
  RoundRect(cr, 250, 110, 110, 50, 6);
  FillVertical(cr, 110, 160, 0xFF9A6A3A, 0xFF6A4424, true);
  Ink(cr);
  for (int i = 0; i < 3; ++i) {
    RoundRect(cr, 258 + i * 32, 84 - (i % 2) * 8, 30, 28, 6);
    SetColour(cr, i == 1 ? 0xFFC8A070 : 0xFFB8804A);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
  }
  FillCircle(cr, 270, 166, 16, 0xFF5A4030);
  FillCircle(cr, 340, 166, 16, 0xFF5A4030);
  Figure f = Villager(0);
  f.armR = -1.2;
  Person(cr, 220, 200, 120, f);
  Person(cr, 150, 204, 112, Villager(1));
  Person(cr, 100, 206, 70, Villager(3));
  Person(cr, 186, 208, 64, Villager(4));
  // the dog
  Ellipse(cr, 50, 188, 22, 12);
  SetColour(cr, 0xFFB8804A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  FillCircle(cr, 30, 176, 9, 0xFFB8804A);
  // Legs and tail are separate lines in one path, inked together. The legs start at y 200, the
  // lowest point of the body.
  cairo_move_to(cr, 40, 200);
  cairo_line_to(cr, 40, 212);
  cairo_move_to(cr, 62, 200);
  cairo_line_to(cr, 62, 212);
  cairo_move_to(cr, 72, 184);
  cairo_line_to(cr, 82, 172);
  Ink(cr, 3, 0xFF8A5A34);
}

void Feast(cairo_t* cr) {
  NightSky(cr, W, H, true);
  HillShape(cr, {{0, 150}, {680, 150}}, 400, 0xFF3A3A5A, 0xFF3A3A5A, false);
  for (int i = 0; i < 4; ++i) {
    HouseLook look;
    look.lit = true;
    look.wall = i % 2 ? 0xFFEED8B0 : 0xFFF3E4C8;
    look.roof = i % 2 ? 0xFF9B4A3A : 0xFF5E7FA8;
    look.windows = 2;
    House(cr, 20 + i * 170, 240, 130, 110, look);
  }
  cairo_rectangle(cr, 0, 240, W, 160);
  FillVertical(cr, 240, 400, 0xFFB8A480, 0xFF8A7A5A);
  Bunting(cr, 0, 120, 340, 140, 0);
  Bunting(cr, 340, 140, 680, 118, 2);
  // the long table and the townsfolk around it
  for (int i = 0; i < 8; ++i) Person(cr, 90 + i * 70, 300, 80, Villager(i));
  cairo_rectangle(cr, 60, 290, 560, 30);
  FillVertical(cr, 290, 320, 0xFFF4ECDC, 0xFFD8CCB4, true);
  Ink(cr, 1.6);
  for (int i = 0; i < 10; ++i) {
    FillCircle(cr, 90 + i * 56, 290, 10, i % 2 ? 0xFFE8B83A : 0xFFC8543A);
    Lantern(cr, 70 + i * 60, 160 + (i % 2) * 10, 8, true);
  }
}

void GuestsOfHonour(cairo_t* cr) {
  Person(cr, 100, 190, 130, Mira());
  Person(cr, 190, 192, 144, Tobin());
  // a cake with a candle in front of them
  RoundRect(cr, 110, 170, 70, 44, 8);
  FillVertical(cr, 170, 214, 0xFFF8E8D8, 0xFFE0C0A8, true);
  Ink(cr, 1.6);
  cairo_rectangle(cr, 110, 184, 70, 8);
  SetColour(cr, 0xFFD0586A);
  cairo_fill(cr);
  cairo_rectangle(cr, 142, 150, 6, 20);
  SetColour(cr, 0xFFF0F0F0);
  cairo_fill(cr);
  SoftDisc(cr, 145, 146, 14, 0xC0FFD060, 0.3);
  // a garland over their heads
  Bunting(cr, 20, 20, 280, 20, 1);
}

void StarryValley(cairo_t* cr) {
  NightSky(cr, W, H, true);
  HillShape(cr, {{0, 300}, {200, 270}, {420, 290}, {680, 260}}, 400, 0xFF2A3A4A, 0xFF1A2A3A);
  // the observatory on its hill
  HillShape(cr, {{420, 290}, {520, 220}, {620, 230}, {680, 262}}, 400, 0xFF324256, 0xFF22324A);
  cairo_rectangle(cr, 510, 190, 70, 40);
  FillVertical(cr, 190, 230, 0xFFD8D0C0, 0xFFA8A090, true);
  Ink(cr, 1.4);
  cairo_new_path(cr);
  // Going from pi to 2 pi passes through the top, as y points down, and gives the upper half of
  // the circle. The centre x 545 and radius 35 match the wall's 510 to 580, so the dome sits
  // exactly on it.
  cairo_arc(cr, 545, 190, 35, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  FillVertical(cr, 155, 190, 0xFFB8C8D8, 0xFF8898A8, true);
  Ink(cr, 1.4);
  cairo_move_to(cr, 545, 180);
  cairo_line_to(cr, 590, 140);
  Ink(cr, 5, 0xFF5A6A7A);
  TownOnHill(cr, 220, 330, 0.5, TownAge::Shining);
}

void Stargazers(cairo_t* cr) {
  HillShape(cr, {{0, 252}, {200, 234}, {420, 244}, {620, 228}}, 340, 0xFF1A2230, 0xFF10161E);
  for (int i = 0; i < 6; ++i) {
    // Coat, hair and legs take the ground's upper colour to make dark silhouettes. Height on the
    // hill repeats every two figures and size every three, so no two of the six share both.
    Figure f = Villager(i);
    f.back = true;
    f.coat = 0xFF1A2230;
    f.hair = 0xFF1A2230;
    f.legs = 0xFF1A2230;
    f.armR = i % 2 ? -2.4 : -0.4;
    Person(cr, 110 + i * 80, 262 - (i % 2) * 8, 62 + (i % 3) * 8, f);
  }
}

void FallingStars(cairo_t* cr) {
  Lcg r(97);
  for (int i = 0; i < 5; ++i) {
    const double x = r.Range(60, 280), y = r.Range(20, 140), l = r.Range(50, 90);
    // The gradient runs along the streak itself, solid at the head and clear at the tail. The tail
    // lies left and above: with l = 60 it is 60 left and 30 up, so the star falls to the right.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x - l, y - l * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - l, y - l * 0.5);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this only
    // gives up ours; without it each star would leak one.
    cairo_pattern_destroy(p);
    SoftDisc(cr, x, y, 8, 0xFFFFFFE0, 0.2);
  }
}

}  // namespace comic
