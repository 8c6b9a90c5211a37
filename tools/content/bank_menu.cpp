// Entry 28: the main-menu scene (also the credits' backdrop and the more-games banners): a
// hillside town under a bell tower, a mill whose wheel turns, and a railway that comes in from
// the right and runs into a tunnel. The 800 x 600 pictures sit on pages of their own; the banner
// is alone on a power-of-two image because its mesh takes UVs from the image size.
#include <cmath>

#include "art_shared.h"
#include "banks.h"
#include "scenery.h"

namespace {

using namespace palette;

constexpr int kPictures = 0, kBanner = 1, kSprites = 2;

// Item boxes (x, y, w, h): labels are centred in them and shrink to 3/4 of their width.
const int kItems[5][4] = {{50, 190, 240, 80},
                          {70, 290, 200, 56},
                          {70, 360, 200, 56},
                          {70, 430, 200, 56},
                          {70, 500, 200, 56}};

// The railway: the engine's front runs along y = 444 + (800 - x) * 92 / 238.
double RailY(double x) { return 444.0 + (800.0 - x) * 92.0 / 238.0; }
constexpr double kTunnelX = 548;        // the tunnel's face: the train vanishes left of it
constexpr double kTrainTurn = -0.3690;  // atan2(-92, 238): the track rises to the right

constexpr uint32_t kGrass = 0xFF7DB35A, kGrassDark = 0xFF4F8A3A, kStone = 0xFFB9AC96;

void DistantLand(cairo_t* cr) {
  Sky(cr, 800, 600, 0xFF78B4E2, 0xFFF6E7C6);
  Sun(cr, 400, 96, 30, 0xFFFFF1C0);
  HillShape(cr,
            {{0, 228},
             {120, 196},
             {230, 214},
             {360, 176},
             {470, 204},
             {600, 170},
             {700, 198},
             {800, 184}},
            600, 0xFF9DB7CF, 0xFFB9C8C8, false);
  HillShape(cr, {{0, 262}, {160, 238}, {330, 252}, {480, 232}, {640, 250}, {800, 236}}, 600,
            0xFF8FBF7A, 0xFF77A862);
  // far fields in strips
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 300 + i * 90, 255 - i * 2);
    cairo_curve_to(cr, 360 + i * 90, 262, 420 + i * 90, 270, 470 + i * 90, 290);
  }
  Ink(cr, 1.0, 0x5A4F7F3A);
  for (int i = 0; i < 7; ++i)
    Pine(cr, 480 + i * 24 + (i % 2) * 7, 262 + (i % 3) * 3, 22 + (i % 3) * 4, 0xFF4F8A4A);
}

// The town's hill climbs from the railway on the right up to the bell tower on the left.
void TownHill(cairo_t* cr) {
  HillShape(cr, {{-10, 150}, {90, 176}, {220, 222}, {360, 268}, {500, 300}, {640, 330}, {810, 372}},
            600, kGrass, 0xFF6A9E48);
  // the winding street up the hill
  cairo_move_to(cr, 560, 420);
  cairo_curve_to(cr, 470, 390, 520, 350, 420, 330);
  cairo_curve_to(cr, 330, 312, 330, 290, 250, 270);
  cairo_set_line_width(cr, 16);
  SetColour(cr, 0xFFE2CFA2);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, 0x806B5236);
  cairo_stroke(cr);
}

void Houses(cairo_t* cr) {
  struct H {
    double x, base, w, h;
    uint32_t wall, roof;
    int windows;
    bool chimney;
  };
  const H houses[] = {
      {232, 246, 46, 40, 0xFFF3E4C8, 0xFF9B4A3A, 1, false},
      {290, 262, 58, 44, 0xFFE9D3A8, 0xFFC0583F, 2, true},
      {356, 282, 50, 40, 0xFFF7EDD8, 0xFF5E7FA8, 2, false},
      {300, 318, 64, 50, 0xFFEED8B0, 0xFFB55A34, 2, true},
      {414, 300, 56, 46, 0xFFF1DEC0, 0xFFA04A3A, 2, false},
      {476, 322, 54, 42, 0xFFE4CBA0, 0xFF7A6A9A, 2, true},
      {376, 352, 60, 48, 0xFFF4E6CC, 0xFFC8664E, 3, false},
      {450, 372, 62, 46, 0xFFEAD7B4, 0xFF5E8A6A, 2, false},
      {526, 352, 50, 40, 0xFFF7EDD8, 0xFFB04E36, 2, false},
  };
  for (const H& k : houses) {
    HouseLook look;
    look.wall = k.wall;
    look.roof = k.roof;
    look.windows = k.windows;
    look.chimney = k.chimney;
    House(cr, k.x, k.base, k.w, k.h, look);
  }
  Tree(cr, 352, 324, 40, 0xFF5E9E48);
  Tree(cr, 540, 396, 46, 0xFF6AA84E);
  Bush(cr, 420, 400, 18, 0xFF5E9A48);
  LampPost(cr, 402, 338, 34, false);
}

void Tower(cairo_t* cr) {
  // the flag's pole rises from the tower's roof; the banner hangs from it at (123, 53)
  cairo_move_to(cr, 123, 135);
  cairo_line_to(cr, 123, 44);
  Ink(cr, 4.2);
  cairo_move_to(cr, 123, 135);
  cairo_line_to(cr, 123, 44);
  Ink(cr, 2.2, 0xFFD8C8A8);
  FillCircle(cr, 123, 42, 4, 0xFFF2C94C);
  BellTower(cr, 98, 262, 50, 106, 0xFFE9D8B6, 0xFF8A3E30, false);
}

void Mill(cairo_t* cr) {
  // the mill race falls from the hill into the wheel, the stream runs on under the railway
  cairo_move_to(cr, 600, 380);
  cairo_curve_to(cr, 640, 420, 660, 470, 700, 520);
  cairo_curve_to(cr, 730, 560, 720, 590, 740, 610);
  cairo_set_line_width(cr, 22);
  SetColour(cr, 0xFF6FA8D0);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 8);
  SetColour(cr, 0x80D8EEFA);
  cairo_stroke(cr);
  HouseLook look;
  look.wall = 0xFFE6D2AC;
  look.roof = 0xFF7A5A40;
  look.windows = 2;
  look.floors = 2;
  look.chimney = true;
  House(cr, 640, 384, 116, 100, look);
  // the wheel's dark housing behind the turning wheel
  cairo_new_path(cr);
  cairo_arc(cr, 620, 326, 52, 0, 2 * M_PI);
  SetColour(cr, 0x603A2816);
  cairo_fill(cr);
  cairo_rectangle(cr, 612, 326, 16, 60);
  SetColour(cr, 0xFF5A4328);
  cairo_fill(cr);
}

void Railway(cairo_t* cr) {
  const double x0 = 820, x1 = kTunnelX - 40;
  // gravel bed, then sleepers, then the two rails
  cairo_move_to(cr, x0, RailY(x0) + 2);
  cairo_line_to(cr, x1, RailY(x1) + 2);
  cairo_set_line_width(cr, 16);
  SetColour(cr, 0xFFB8A486);
  cairo_stroke(cr);
  for (double x = x0; x > x1; x -= 14) {
    cairo_move_to(cr, x - 6, RailY(x) + 8);
    cairo_line_to(cr, x + 2, RailY(x) - 5);
  }
  Ink(cr, 3.2, 0xFF6A4A30);
  for (double off : {-3.0, 5.0}) {
    cairo_move_to(cr, x0, RailY(x0) + off);
    cairo_line_to(cr, x1, RailY(x1) + off);
  }
  Ink(cr, 1.6, 0xFF50505A);
  // a small stone bridge where the railway crosses the stream
  const double bx = 706, by = RailY(bx);
  cairo_move_to(cr, bx - 32, by + 18);
  cairo_line_to(cr, bx + 30, by - 6);
  cairo_line_to(cr, bx + 30, by + 4);
  cairo_line_to(cr, bx - 32, by + 28);
  cairo_close_path(cr);
  SetColour(cr, kStone);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
}

void Meadow(cairo_t* cr) {
  // the field below the railway with a fence along it
  for (double x = 800; x > 560; x -= 34) {
    cairo_move_to(cr, x, RailY(x) + 26);
    cairo_line_to(cr, x, RailY(x) + 8);
  }
  cairo_move_to(cr, 800, RailY(800) + 14);
  cairo_line_to(cr, 560, RailY(560) + 14);
  cairo_move_to(cr, 800, RailY(800) + 21);
  cairo_line_to(cr, 560, RailY(560) + 21);
  Ink(cr, 2.0, 0xFF8A6A44);
  Flowers(cr, 580, 790, 560, 26, 7);
  GrassTufts(cr, 560, 800, 540, 18, kGrassDark, 8);
  Rocks(cr, 300, 360, 420, 3, 9, 9);
}

// The sign post the five item boards are nailed to.
void SignPost(cairo_t* cr) {
  cairo_rectangle(cr, 161, 176, 18, 430);
  FillVertical(cr, 176, 600, 0xFF9B6B43, 0xFF6E4A2C, true);
  Ink(cr, 1.6);
  cairo_move_to(cr, 150, 180);
  cairo_line_to(cr, 170, 160);
  cairo_line_to(cr, 190, 180);
  cairo_close_path(cr);
  SetColour(cr, 0xFF8A3E30);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
}

void Scene(cairo_t* cr, int, int) {
  DistantLand(cr);
  TownHill(cr);
  Tower(cr);
  Houses(cr);
  Mill(cr);
  Railway(cr);
  Meadow(cr);
  SignPost(cr);
}

// Drawn over the waving banner: the roof and chimney of the house in front of the tower.
void BannerOverlay(cairo_t* cr, int, int) {
  HouseLook look;
  look.wall = 0xFFF1E0C0;
  look.roof = 0xFFB5553C;
  look.windows = 1;
  look.door = false;
  look.roofHeight = 0.5;
  cairo_rectangle(cr, 165, 66, 15, 60);
  FillVertical(cr, 66, 126, 0xFFA65A3E, 0xFF7A3626, true);
  Ink(cr, 1.4);
  cairo_rectangle(cr, 162, 62, 21, 7);
  SetColour(cr, 0xFF6A3020);
  cairo_fill_preserve(cr);
  Ink(cr, 1.2);
  House(cr, 150, 206, 86, 60, look);
}

void DriftLayer(cairo_t* cr, int, int) {
  Cloud(cr, 60, 40, 130, 0xD8FFFFFF);
  // none over the player's banner at the top centre, which is drawn before this layer
  Cloud(cr, 330, 112, 110, 0xC8FFFFFF);
  Cloud(cr, 540, 110, 150, 0xD0FFFFFF);
  Cloud(cr, 740, 60, 120, 0xC0FFFFFF);
  Cloud(cr, 640, 150, 90, 0x90FFFFFF);
  // morning mist over the far hills
  for (int i = 0; i < 6; ++i) SoftDisc(cr, 260 + i * 110, 250 + (i % 2) * 8, 70, 0x50FFFFFF, 0.3);
}

void Foreground(cairo_t* cr, int, int) {
  HillShape(cr, {{-10, 578}, {150, 570}, {320, 584}, {480, 576}, {620, 590}, {810, 580}}, 600,
            0xFF5E9A44, 0xFF4A8034);
  GrassTufts(cr, 0, 800, 582, 40, 0xFF3E7030, 11);
  Flowers(cr, 300, 760, 588, 18, 12);
  // a tree at the right edge the train comes out from behind
  Tree(cr, 792, 470, 120, 0xFF5A9444);
}

// The hill the railway runs into, with its tunnel; drawn over the train.
void TunnelHill(cairo_t* cr, int, int) {
  const double f = kTunnelX;
  HillShape(cr, {{-10, 534}, {150, 522}, {330, 494}, {440, 466}, {510, 458}, {f + 4, 466}}, 610,
            0xFF5E9A44, 0xFF3F7A30);
  cairo_move_to(cr, f + 4, 466);
  cairo_line_to(cr, f + 4, 610);
  cairo_line_to(cr, f - 20, 610);
  cairo_close_path(cr);
  SetColour(cr, 0xFF4A8436);
  cairo_fill(cr);
  // the portal: a stone face with a dark mouth the rails run into
  const double cx = f - 22, base = RailY(f - 22) + 4, top = base - 62;
  cairo_rectangle(cr, cx - 44, top - 12, 88, base - top + 40);
  FillVertical(cr, top - 12, base + 28, 0xFFC8BCA4, 0xFF948870, true);
  Ink(cr, 1.6);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, 0x806A5E4A);
  for (int k = 0; k < 7; ++k) {
    const double y = top - 12 + k * 14;
    cairo_move_to(cr, cx - 44, y);
    cairo_line_to(cr, cx + 44, y);
    for (int j = 0; j < 4; ++j) {
      const double x = cx - 44 + 22 * j + (k % 2) * 11;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 14);
    }
  }
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 28, base + 6);
  cairo_line_to(cr, cx - 28, top + 28);
  cairo_arc(cr, cx, top + 28, 28, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 28, base + 6);
  cairo_close_path(cr);
  SetColour(cr, 0xFF1E160E);
  cairo_fill_preserve(cr);
  Ink(cr, 2.0);
  for (int i = 0; i <= 8; ++i) {
    const double a = M_PI + i * M_PI / 8;
    cairo_new_path(cr);
    cairo_arc(cr, cx + 33 * std::cos(a), top + 28 + 33 * std::sin(a), 6.5, 0, 2 * M_PI);
    FillVertical(cr, top, top + 40, 0xFFDCD0B8, 0xFFA89C84, true);
    Ink(cr, 1.0);
  }
  Bush(cr, 420, 500, 30, 0xFF4E8A3A);
  Bush(cr, 470, 560, 36, 0xFF3F7A30);
  GrassTufts(cr, 300, 500, 520, 14, 0xFF2E6020, 13);
}

DrawFn Wheel() {
  return [](cairo_t* cr, int w, int) {
    const double c = w / 2.0, r = c - 4;
    for (int i = 0; i < 12; ++i) {  // paddles
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, i * M_PI / 6);
      cairo_rectangle(cr, r - 12, -5, 14, 10);
      SetColour(cr, 0xFF9B6B43);
      cairo_fill_preserve(cr);
      Ink(cr, 1.2);
      cairo_restore(cr);
    }
    for (double rr : {r - 10, r - 22}) {
      cairo_new_path(cr);
      cairo_arc(cr, c, c, rr, 0, 2 * M_PI);
      Ink(cr, 4.5);
      cairo_new_path(cr);
      cairo_arc(cr, c, c, rr, 0, 2 * M_PI);
      Ink(cr, 2.6, 0xFFB0804E);
    }
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3;
      cairo_move_to(cr, c, c);
      cairo_line_to(cr, c + (r - 10) * std::cos(a), c + (r - 10) * std::sin(a));
    }
    Ink(cr, 3.0, 0xFF7A5232);
    FillCircle(cr, c, c, 8, 0xFF5A4328);
    FillCircle(cr, c, c, 3, 0xFFD8C8A8);
  };
}

DrawFn Train() {
  return [](cairo_t* cr, int, int h) {
    // drawn along the track: the front of the engine at the anchor, the rail at y = 0
    cairo_translate(cr, 8, h - 8);
    cairo_rotate(cr, kTrainTurn);
    auto wheel = [cr](double x) {
      FillCircle(cr, x, -5, 5.5, 0xFF2E2A28);
      FillCircle(cr, x, -5, 2, 0xFFC8B898);
    };
    // two coaches behind the engine
    for (int k = 0; k < 2; ++k) {
      const double x = 62 + k * 66;
      RoundRect(cr, x, -30, 60, 24, 4);
      FillVertical(cr, -30, -6, k == 0 ? 0xFF4E8A6A : 0xFF5A78A8, k == 0 ? 0xFF356A4E : 0xFF3E5A88,
                   true);
      Ink(cr, 1.4);
      cairo_rectangle(cr, x - 2, -33, 64, 5);
      SetColour(cr, 0xFF5A4328);
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x + 6 + i * 18, -25, 11, 9);
        SetColour(cr, 0xFFFFE8B0);
        cairo_fill_preserve(cr);
        Ink(cr, 0.9);
      }
      wheel(x + 12);
      wheel(x + 48);
    }
    // the engine: boiler, cab and chimney (the smoke comes out at its top)
    RoundRect(cr, 4, -24, 40, 18, 8);
    FillVertical(cr, -24, -6, 0xFFD0503C, 0xFF9A3426, true);
    Ink(cr, 1.4);
    cairo_rectangle(cr, 38, -36, 22, 30);
    FillVertical(cr, -36, -6, 0xFF3A4A5A, 0xFF26323E, true);
    Ink(cr, 1.4);
    cairo_rectangle(cr, 42, -32, 12, 9);
    SetColour(cr, 0xFFFFE8B0);
    cairo_fill(cr);
    cairo_move_to(cr, 22, -24);
    cairo_line_to(cr, 21, -34);
    cairo_line_to(cr, 33, -34);
    cairo_line_to(cr, 30, -24);
    cairo_close_path(cr);
    SetColour(cr, 0xFF2E2A28);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, -6, 0);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    SetColour(cr, 0xFF8A8A90);
    cairo_fill(cr);
    wheel(12);
    wheel(30);
    wheel(50);
  };
}

// A blank board nailed to the post; the game writes the label on it.
DrawFn Board(bool bPlay) {
  return [bPlay](cairo_t* cr, int w, int h) {
    const double inset = 3;
    RoundRect(cr, inset + 3, inset + 4, w - 2 * inset, h - 2 * inset, 8);
    SetColour(cr, 0x50000000);
    cairo_fill(cr);
    RoundRect(cr, inset, inset, w - 2 * inset - 2, h - 2 * inset - 2, 8);
    FillVertical(cr, inset, h - inset, bPlay ? 0xFFE2AE5A : 0xFFD2A066,
                 bPlay ? 0xFFAE7A36 : 0xFF9C6A3A, true);
    Ink(cr, 2.0);
    // planks and grain
    const int planks = bPlay ? 3 : 2;
    for (int i = 1; i < planks; ++i) {
      cairo_move_to(cr, inset + 4, inset + (h - 2 * inset) * i / planks);
      cairo_line_to(cr, w - inset - 6, inset + (h - 2 * inset) * i / planks);
    }
    Ink(cr, 1.2, 0x906A4424);
    Lcg r(bPlay ? 5 : 6);
    for (int i = 0; i < 10; ++i) {
      const double y = r.Range(inset + 6, h - inset - 6), x = r.Range(inset + 10, w - 60);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 15, y - 2, x + 30, y + 2, x + r.Range(30, 60), y);
    }
    Ink(cr, 0.8, 0x50704A28);
    if (bPlay) {
      RoundRect(cr, inset + 5, inset + 5, w - 2 * inset - 12, h - 2 * inset - 12, 6);
      Ink(cr, 2.0, 0xFFF6D66B);
    }
    for (double nx : {inset + 9.0, w - inset - 11.0})
      for (double ny : {inset + 9.0, h - inset - 11.0}) {
        FillCircle(cr, nx, ny, 2.8, 0xFF5A4A3A);
        FillCircle(cr, nx - 0.8, ny - 0.8, 1.0, 0xFFD8D0C0);
      }
  };
}

void Logo(cairo_t* cr, int w, int h) {
  // a carved wooden plaque with a golden title and a little bell on its crest
  RoundRect(cr, 14, 34, w - 28, h - 50, 26);
  SetColour(cr, 0x50000000);
  cairo_fill(cr);
  RoundRect(cr, 10, 28, w - 28, h - 50, 26);
  FillVertical(cr, 28, h - 22, 0xFFB47A44, 0xFF7A4A26, true);
  Ink(cr, 2.6);
  RoundRect(cr, 20, 38, w - 48, h - 70, 18);
  Ink(cr, 2.0, 0xFFE8C070);
  FillCircle(cr, w / 2.0 - 4, 26, 18, 0xFF8A5A30);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0 - 4, 26, 18, 0, 2 * M_PI);
  Ink(cr, 2.0);
  const double bx = w / 2.0 - 4, by = 24;
  cairo_move_to(cr, bx - 10, by + 10);
  cairo_curve_to(cr, bx - 10, by - 14, bx + 10, by - 14, bx + 10, by + 10);
  cairo_close_path(cr);
  FillVertical(cr, by - 10, by + 10, 0xFFFFE38A, 0xFFC89A30, true);
  Ink(cr, 1.4);
  const double cx = w / 2.0 - 4, cy = h / 2.0 + 8;
  Label(cr, "ORVANDEL", cx + 2, cy + 3, 36, 0xFF3A2010);
  Label(cr, "ORVANDEL", cx, cy, 36, 0xFFF6D66B);
  Label(cr, "ORVANDEL", cx, cy - 1, 36, 0x40FFFFFF);
}

void Flag(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, 0xFFD04A3A, 0xFFA8322A);
  cairo_rectangle(cr, 0, 6, w, 5);
  cairo_rectangle(cr, 0, h - 11, w, 5);
  SetColour(cr, 0xFFF2C94C);
  cairo_fill(cr);
  // the town's bell on the flag
  const double bx = w * 0.55, by = h / 2.0;
  cairo_move_to(cr, bx - 13, by + 12);
  cairo_curve_to(cr, bx - 13, by - 16, bx + 13, by - 16, bx + 13, by + 12);
  cairo_close_path(cr);
  FillVertical(cr, by - 14, by + 12, 0xFFFFE38A, 0xFFD0A030, true);
  Ink(cr, 1.4);
  FillCircle(cr, bx, by + 14, 3, 0xFFD0A030);
}

// The more-games banners: framed posters, each with its game's title on a plaque at the foot,
// showing what its caption tells: a lighthouse kept burning through a stormy night with a cat
// in the lamp room, and a tiny garden on an island floating under a rain cloud.
void LighthousePoster(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 18, h - 18, 0xFF1C2440, 0xFF35456A);
  Lcg r(7);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 40; ++i) {  // the rain, slanting in the wind
    double x = r.Range(10, w), y = r.Range(10, h - 60);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 6, y + 14);
  }
  SetColour(cr, 0x60C8D8F0);
  cairo_stroke(cr);
  Cloud(cr, 70, 40, 110, 0xFF3A4866);
  Cloud(cr, 190, 52, 100, 0xFF44536F);
  cairo_move_to(cr, 150, 84);  // the beam over the sea
  cairo_line_to(cr, 238, 52);
  cairo_line_to(cr, 238, 112);
  cairo_close_path(cr);
  FillVertical(cr, 52, 112, 0x70FFF0B0, 0x30FFF0B0);
  SoftDisc(cr, 146, 86, 34, 0xB0FFE9A0, 0.25);
  cairo_move_to(cr, 18, 168);  // the sea and the rock
  for (int x = 18; x <= w - 18; x += 12) cairo_line_to(cr, x, 164 + 4 * std::sin(x * 0.2));
  cairo_line_to(cr, w - 18, h - 18);
  cairo_line_to(cr, 18, h - 18);
  cairo_close_path(cr);
  FillVertical(cr, 160, h - 18, 0xFF2E5A78, 0xFF1A3048);
  SmoothPath(cr, {{96, 178}, {112, 150}, {140, 138}, {172, 146}, {196, 178}}, true);
  FillVertical(cr, 138, 178, 0xFF6A6058, 0xFF3E3630, true);
  Ink(cr, 1.4);
  cairo_move_to(cr, 132, 142);  // the tower, striped, and its lamp room
  cairo_line_to(cr, 138, 96);
  cairo_line_to(cr, 154, 96);
  cairo_line_to(cr, 160, 142);
  cairo_close_path(cr);
  FillVertical(cr, 96, 142, 0xFFF4ECDC, 0xFFC8BCA8, true);
  Ink(cr, 1.4);
  for (int k = 0; k < 2; ++k) {
    double y = 106 + k * 18;
    cairo_rectangle(cr, 131 + (y - 96) * 0.1, y, 31 - (y - 96) * 0.2, 7);
  }
  SetColour(cr, 0xFFC0483A);
  cairo_fill(cr);
  cairo_rectangle(cr, 137, 76, 18, 20);
  SetColour(cr, 0xFFFFE08A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  cairo_move_to(cr, 134, 76);
  cairo_line_to(cr, 146, 64);
  cairo_line_to(cr, 158, 76);
  cairo_close_path(cr);
  SetColour(cr, 0xFF8A2E26);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  cairo_new_path(cr);  // the cat on the lamp room's sill, in silhouette
  Ellipse(cr, 149, 91, 4, 3);
  Ellipse(cr, 149, 86, 2.6, 2.4);
  SetColour(cr, 0xFF2A1E18);
  cairo_fill(cr);
  PolyPath(cr, {147, 84.5, 147.6, 82, 148.6, 84.2});
  PolyPath(cr, {149.6, 84.2, 150.6, 82, 151.2, 84.5});
  cairo_fill(cr);
  cairo_move_to(cr, 153, 92);
  cairo_curve_to(cr, 157, 92, 157, 88, 156, 86);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void IslandPoster(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 18, h - 18, 0xFF8CC4EC, 0xFFE2F0F4);
  Cloud(cr, 60, 150, 70, 0xFFF8FBFF);
  Cloud(cr, 206, 132, 60, 0xFFF8FBFF);
  Cloud(cr, 132, 40, 90, 0xFFD4DCE6);  // the rain cloud and its drops
  for (int i = 0; i < 6; ++i) {
    double x = 104 + i * 11, y = 62 + (i % 2) * 9;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 3, y + 5, x + 3, y + 8, x, y + 8);
    cairo_curve_to(cr, x - 3, y + 8, x - 3, y + 5, x, y);
    SetColour(cr, 0xFF4A8AD0);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 64, 112);  // the island: turf on top, earth and roots hanging below
  cairo_curve_to(cr, 90, 104, 170, 104, 196, 112);
  cairo_curve_to(cr, 186, 130, 160, 148, 134, 172);
  cairo_curve_to(cr, 110, 148, 76, 132, 64, 112);
  cairo_close_path(cr);
  FillVertical(cr, 104, 172, 0xFF9A6A40, 0xFF5E3E24, true);
  Ink(cr, 1.6);
  cairo_move_to(cr, 64, 112);
  cairo_curve_to(cr, 90, 102, 170, 102, 196, 112);
  cairo_curve_to(cr, 170, 118, 90, 118, 64, 112);
  cairo_close_path(cr);
  SetColour(cr, 0xFF6AB04A);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  cairo_move_to(cr, 134, 172);
  cairo_curve_to(cr, 132, 180, 138, 184, 134, 190);
  Ink(cr, 1.2, 0xFF5E3E24);
  const uint32_t petals[] = {0xFFE8607A, 0xFFF2C94C, 0xFFB86AC8, 0xFFF29A4C};
  for (int i = 0; i < 7; ++i) {  // the garden: sprouts and flowers in a row
    double x = 82 + i * 16, y = 110;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 10 - (i % 3) * 4);
    Ink(cr, 1.6, 0xFF3E7A34);
    cairo_new_path(cr);
    Ellipse(cr, x - 4, y - 8, 3.5, 2);
    Ellipse(cr, x + 4, y - 10, 3.5, 2);
    SetColour(cr, 0xFF5CA044);
    cairo_fill(cr);
    if (i % 2 == 0) {
      cairo_new_path(cr);
      cairo_arc(cr, x, y - 12 - (i % 3) * 4, 3.6, 0, 2 * M_PI);
      SetColour(cr, petals[i / 2 % 4]);
      cairo_fill(cr);
    }
  }
}

DrawFn Poster(int nKind) {
  return [nKind](cairo_t* cr, int w, int h) {
    RoundRect(cr, 4, 4, w - 8, h - 8, 14);
    FillVertical(cr, 4, h - 4, 0xFFB47A44, 0xFF7A4A26, true);
    Ink(cr, 2.4);
    cairo_save(cr);
    RoundRect(cr, 18, 18, w - 36, h - 36, 8);
    cairo_clip(cr);
    if (nKind == 0)
      LighthousePoster(cr, w, h);
    else
      IslandPoster(cr, w, h);
    cairo_restore(cr);
    RoundRect(cr, 18, 18, w - 36, h - 36, 8);
    Ink(cr, 1.6);
    RoundRect(cr, 30, h - 52, w - 60, 30, 6);  // the title plaque
    FillVertical(cr, h - 52, h - 22, 0xFFF4E2B8, 0xFFD8BE8A, true);
    Ink(cr, 1.6);
    Label(cr, nKind == 0 ? "Lamplight Keeper" : "Cloud Garden", w / 2.0, h - 37, 17, 0xFF3A2816);
  };
}

void BuildMenuPictures(BankBuilder& b) {
  b.Anim({b.Single(800, 600, 0, 0, Scene, kPictures),
          b.Single(800, 280, 0, 0, DriftLayer, kSprites), b.Centred(112, 112, Wheel(), kSprites),
          b.Single(
              120, 150, 130, 60,
              [](cairo_t* cr, int, int) {
                cairo_translate(cr, -130, -60);
                BannerOverlay(cr, 0, 0);
              },
              kSprites)});  // 0
  b.Anim({b.Single(
      800, 120, 0, 480,
      [](cairo_t* cr, int, int) {
        cairo_translate(cr, 0, -480);
        Foreground(cr, 0, 0);
      },
      kSprites)});  // 1
}

}  // namespace

void BuildMenuBank(BankBuilder& b) {
  BuildMenuPictures(b);
  {
    std::vector<int> s;
    for (int i = 0; i < 5; ++i) {
      const int* r = kItems[i];
      s.push_back(b.Single(r[2], r[3], r[0], r[1], Board(i == 0), kSprites));
    }
    b.Anim(s);  // 2: the hit boxes are the items' areas
  }
  b.Filler();  // 3
  b.Anim({b.Centred(300, 150, Logo, kSprites), b.Centred(
                                                   300, 150,
                                                   [](cairo_t* cr, int w, int h) {
                                                     cairo_save(cr);
                                                     cairo_scale(cr, 1.0, 0.55);
                                                     SoftDisc(cr, w / 2.0, h / 2.0 / 0.55, w / 2.0,
                                                              0x90FFE0A0, 0.35);
                                                     cairo_restore(cr);
                                                   },
                                                   kSprites)});  // 4
  b.Anim({b.Corner(128, 64, Flag, kBanner)});                    // 5
  b.Anim({b.Single(236, 132, -8, -124, Train(), kSprites), b.Single(
                                                               800, 170, 0, 440,
                                                               [](cairo_t* cr, int, int) {
                                                                 cairo_translate(cr, 0, -440);
                                                                 TunnelHill(cr, 0, 0);
                                                               },
                                                               kSprites)});                    // 6
  b.Anim({b.Corner(256, 225, Poster(0), kSprites), b.Corner(256, 225, Poster(1), kSprites)});  // 7
}
