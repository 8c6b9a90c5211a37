// Entries 3, 5, 7, 9, 11, 13: the comic slide sets. Animation 0 is the cover (opaque solid
// frames, drawn at (50, 100) scaled 10 or 20); the others hold backgrounds (B: opaque, centred,
// large enough to fill the film window in every pose) and overlays (O: centred cut-outs).
#include <string>

#include "banks.h"

namespace {

constexpr int kBgW = 680, kBgH = 400;

DrawFn Background(int entry, int anim, int step) {
  return [=](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.78, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.5, 0.34);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, 0, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * (0.55 + 0.03 * anim), w * 0.6, h * 0.8, w, h * 0.62);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    SetColour(cr, 0xFF6B5236);
    cairo_fill(cr);
    Label(cr, "comic " + std::to_string(entry) + " / " + std::to_string(anim) + "." + std::to_string(step), w / 2.0,
          h / 2.0, 28, 0xFF3A2816);
  };
}

DrawFn Cutout(int anim, int step) {
  return [=](cairo_t* cr, int w, int h) {
    FillCircle(cr, w / 2.0, h * 0.3, w * 0.18, 0xFFD8C29A);
    RoundRect(cr, w * 0.25, h * 0.48, w * 0.5, h * 0.5, 18);
    SetColour(cr, 0xFF8A6F4A);
    cairo_fill(cr);
    Label(cr, std::to_string(anim) + "." + std::to_string(step), w / 2.0, h * 0.72, 16, 0xFFF4E9D0);
  };
}

// 'B' background, 'O' overlay, per animation 1, 2, ... of each set.
std::vector<std::string> Layout(int entry) {
  switch (entry) {
    case 3: return {"B", "B", "BO", "B"};
    case 5: return {"B", "BB", "BO", "BOO"};
    case 7: return {"BO", "BO", "B"};
    case 9: return {"BO", "BO"};
    case 11: return {"B", "B", "BO"};
    default: return {"BO", "BOO"};  // 13
  }
}

}  // namespace

void BuildComicBank(BankBuilder& b, int entry) {
  b.Anim({b.Corner(80, 56, [](cairo_t* cr, int, int) {
            SetColour(cr, 0xFF1A130C);
            cairo_paint(cr);
          }),
          b.Corner(80, 56, [](cairo_t* cr, int, int) {
            SetColour(cr, 0xFF5A4328);
            cairo_paint(cr);
          })});
  std::vector<std::string> layout = Layout(entry);
  for (size_t a = 0; a < layout.size(); ++a) {
    std::vector<int> steps;
    for (size_t s = 0; s < layout[a].size(); ++s) {
      int anim = static_cast<int>(a) + 1, step = static_cast<int>(s);
      steps.push_back(layout[a][s] == 'B' ? b.Centred(kBgW, kBgH, Background(entry, anim, step))
                                          : b.Centred(200, 220, Cutout(anim, step)));
    }
    b.Anim(steps);
  }
}
