// Entry 28: the main-menu scene (also the credits' backdrop and the more-games banners).
// The 800 x 600 picture sits on a 1024 x 1024 page of its own; the banner is alone on a
// power-of-two image because its mesh takes UVs from the image size.
#include <cmath>

#include "banks.h"

namespace {

using namespace palette;

constexpr int kPictures = 0, kBanner = 1, kSprites = 2;

// Item boxes (x, y, w, h): labels are centred in them and shrink to 3/4 of their width.
const int kItems[5][4] = {{50, 190, 240, 80}, {70, 290, 200, 56}, {70, 360, 200, 56}, {70, 430, 200, 56}, {70, 500, 200, 56}};

void Scene(cairo_t* cr, int, int) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.77, 0.91);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.96, 0.91, 0.8);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  cairo_move_to(cr, 0, 260);
  cairo_curve_to(cr, 250, 150, 550, 200, 800, 300);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  SetColour(cr, 0xFF7DB562);
  cairo_fill(cr);
  // a house whose chimney smokes at (172, 65)
  cairo_rectangle(cr, 120, 110, 110, 90);
  SetColour(cr, kCream);
  cairo_fill(cr);
  cairo_move_to(cr, 110, 110);
  cairo_line_to(cr, 175, 60);
  cairo_line_to(cr, 240, 110);
  cairo_close_path(cr);
  SetColour(cr, kBrick);
  cairo_fill(cr);
  cairo_rectangle(cr, 164, 60, 16, 30);
  SetColour(cr, 0xFF6E5A40);
  cairo_fill(cr);
  // the railway from the top right down to the bottom left
  cairo_set_line_width(cr, 8);
  SetColour(cr, 0xFF8A7050);
  cairo_move_to(cr, 820, 450);
  cairo_line_to(cr, 220, 680);
  cairo_stroke(cr);
  FillCircle(cr, 620, 326, 46, 0xFF9B6B43);  // the wheel's housing
  Label(cr, "main menu (placeholder)", 560, 580, 14, 0xFF3A2E22);
}

DrawFn Wheel() {
  return [](cairo_t* cr, int w, int h) {
    double c = w / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5);
    SetColour(cr, 0xFF5A4328);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3;
      cairo_move_to(cr, c, c);
      cairo_line_to(cr, c + (c - 3) * std::cos(a), c + (c - 3) * std::sin(a));
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    (void)h;
  };
}

DrawFn Train() {
  return [](cairo_t* cr, int w, int h) {
    // the engine's front is at the picture's left edge, its chimney at (+15, -35)
    for (int car = 0; car < 3; ++car) {
      RoundRect(cr, 4 + car * 92, h - 40.0, 86, 32, 6);
      SetColour(cr, car == 0 ? kBrick : kSky);
      cairo_fill(cr);
      FillCircle(cr, 22 + car * 92, h - 6.0, 6, 0xFF3A2E22);
      FillCircle(cr, 72 + car * 92, h - 6.0, 6, 0xFF3A2E22);
    }
    cairo_rectangle(cr, 10, h - 60.0, 12, 22);
    SetColour(cr, 0xFF3A2E22);
    cairo_fill(cr);
    (void)w;
  };
}

}  // namespace

void BuildMenuBank(BankBuilder& b) {
  b.Anim({b.Single(800, 600, 0, 0, Scene, kPictures),
          b.Single(800, 160, 0, 0, [](cairo_t* cr, int, int) {
            for (int i = 0; i < 5; ++i) SoftDisc(cr, 80 + i * 170, 50 + (i % 2) * 40, 60, 0xB0FFFFFF, 0.4);
          }, kSprites),
          b.Centred(80, 80, Wheel(), kSprites),
          b.Single(140, 60, 110, 40, Boxed(0x30FFFFFF, ""), kSprites)});  // 0
  b.Anim({b.Single(800, 100, 0, 500, [](cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, 200, 20, 500, 60, w, 30);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColour(cr, 0xFF5E9A48);
    cairo_fill(cr);
  }, kSprites)});  // 1
  {
    const char* names[5] = {"play", "options", "high scores", "credits", "quit"};
    std::vector<int> s;
    for (int i = 0; i < 5; ++i) {
      const int* r = kItems[i];
      s.push_back(b.Single(r[2], r[3], r[0], r[1], [i, names](cairo_t* cr, int w, int h) {
        PlaceholderBox(cr, w, h, i == 0 ? kGold : kSand, "");
        Label(cr, names[i], w / 2.0, h - 8.0, 9, 0x803A2E22);
      }, kSprites));
    }
    b.Anim(s);  // 2: the hit boxes are the items' areas
  }
  b.Filler();  // 3
  b.Anim({b.Centred(300, 150, [](cairo_t* cr, int w, int h) {
            PlaceholderBox(cr, w, h, kCream, "");
            Label(cr, "ORVANDEL", w / 2.0, h / 2.0, 44, 0xFF5A4328);
          }, kSprites),
          b.Centred(300, 150, [](cairo_t* cr, int w, int h) { SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0x90FFF0B0, 0.3); }, kSprites)});  // 4
  b.Anim({b.Corner(128, 64, [](cairo_t* cr, int w, int h) {
    SetColour(cr, kRose);
    cairo_paint(cr);
    Label(cr, "Orvandel", w / 2.0, h / 2.0, 18, 0xFFFFFFFF);
  }, kBanner)});  // 5
  b.Anim({b.Single(280, 64, 0, -52, Train(), kSprites),
          b.Single(800, 120, 0, 480, [](cairo_t* cr, int, int) {
            for (int i = 0; i < 6; ++i) FillCircle(cr, 60 + i * 70, 90 - (i % 3) * 8, 34, 0xFF4C8A35);
          }, kSprites)});  // 6
  b.Anim({b.Corner(256, 225, Boxed(kLilac, "more games 1"), kSprites),
          b.Corner(256, 225, Boxed(kTeal, "more games 2"), kSprites)});  // 7
}
