// Entry 37: the in-game interface. Absolute frames carry their screen position in the part
// offset (the board draws them at (0, 0)); the geometry below is the one the board's code
// fixes: dials around (56, 55) and (744, 55), tool buttons at (12, 120), (73, 120), (114, 76),
// (114, 16), the time gauge at x 770..800, y 165..435.
#include <cmath>

#include "art_shared.h"
#include "banks.h"

namespace {

using namespace palette;

const int kToolX[4] = {12, 73, 114, 114}, kToolY[4] = {120, 120, 76, 16};
const char* kToolNames[4] = {"Dig", "Blast", "Scatter", "Same"};

DrawFn Ring(double r, double width, uint32_t c) {
  return [=](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, width);
    SetColour(cr, c);
    cairo_stroke(cr);
  };
}

DrawFn DialFace(uint32_t c, const char* label) {
  return [=](cairo_t* cr, int w, int h) {
    FillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 2, c);
    for (int i = 0; i <= 6; ++i) {
      double a = -2.0 + i * 2.9 / 6 - M_PI / 2;
      cairo_move_to(cr, w / 2.0 + 34 * std::cos(a), h / 2.0 + 34 * std::sin(a));
      cairo_line_to(cr, w / 2.0 + 42 * std::cos(a), h / 2.0 + 42 * std::sin(a));
    }
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF3A2E22);
    cairo_stroke(cr);
    Label(cr, label, w / 2.0, h * 0.7, 11, 0xFF3A2E22);
  };
}

DrawFn Needle(uint32_t c) {
  return [c](cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w, h - 4.0);
    cairo_line_to(cr, 0, h - 4.0);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
  };
}

// The frame drawn over the needles: the top strip and the two dial rims.
void HudFrame(cairo_t* cr, int w, int) {
  cairo_rectangle(cr, 0, 0, w, 44);
  SetColour(cr, 0xE0514230);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 42, w, 3);
  SetColour(cr, 0xFFD9B877);
  cairo_fill(cr);
  for (double cx : {56.0, 744.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, 55, 48, 0, 2 * M_PI);
    cairo_set_line_width(cr, 7);
    SetColour(cr, 0xFF8A6A3A);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 198, 2, 108, 40);
  cairo_rectangle(cr, 430, 2, 240, 40);
  SetColour(cr, 0x40FFFFFF);
  cairo_fill(cr);
}

void Dials(BankBuilder& b) {  // 0
  b.Anim({b.Single(800, 110, 0, 0, HudFrame),
          b.Single(40, 40, 757, 105, [](cairo_t* cr, int w, int h) { SoftDisc(cr, w / 2.0, h / 2.0, 20, 0xC0FFE9A0, 0.6); }),
          b.Single(92, 92, 10, 9, DialFace(kCream, "dug")),
          b.Single(92, 92, 698, 9, DialFace(kSky, "streak")),
          b.Single(8, 44, -4, -40, Needle(0xFFC8322A)),
          b.Single(8, 44, -4, -40, Needle(0xFF3A2E22))});
}

void TimeGauge(BankBuilder& b) {  // 2
  int tube = b.Picture(30, 270, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 12);
    SetColour(cr, kGlass);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0xFF8A6A3A);
    cairo_stroke(cr);
  });
  int s0 = b.Step(b.Frame({b.Part(tube, 770, 165)}, {770, 193, 30, 237}));
  int s1 = b.Single(26, 237, 0, 0, [](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.55, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.6, 0.9);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  int s2 = b.Corner(22, 6, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, 0, 0, w, h, 3);
    SetColour(cr, 0xFFBFE8FF);
    cairo_fill(cr);
  });
  std::vector<int> s = {s0, s1, s2};
  for (int i = 0; i < 3; ++i)
    s.push_back(b.Centred(8, 8, [](cairo_t* cr, int w, int h) { SoftDisc(cr, w / 2.0, h / 2.0, 4, 0xE0FFFFFF, 0.5); }));
  b.Anim(s);
}

void ToolButton(BankBuilder& b, int tool) {  // 3-6
  std::vector<int> s;
  s.push_back(b.Single(40, 40, kToolX[tool], kToolY[tool], [](cairo_t* cr, int w, int h) {
    FillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0xFFE8E8E8);
    FillCircle(cr, w / 2.0, h / 2.0 - 3, w / 2.0 - 8, 0x50FFFFFF);
  }));
  s.push_back(b.Corner(40, 47, [](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0xC0FFFFFF, 0.5);
  }));
  s.push_back(b.Corner(2, 2, [](cairo_t*, int, int) {}));  // unused look
  for (int pips = 1; pips <= 3; ++pips) {
    s.push_back(b.Corner(40, 40, [tool, pips](cairo_t* cr, int w, int h) {
      Label(cr, kToolNames[tool], w / 2.0, h / 2.0 - 3, 10, 0xFF3A2E22);
      for (int i = 0; i < pips; ++i) FillCircle(cr, w / 2.0 + (i - 1) * 8, h - 7.0, 2.5, 0xFFF2C94C);
    }));
  }
  s.push_back(b.Corner(40, 40, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, w / 2.0 - 9, h / 2.0 - 2, 18, 14, 3);
    SetColour(cr, 0xFF7A7A7A);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0 - 2, 6, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }));
  b.Anim(s);
}

// The picture-board panel across the top-left (slots at 44 + 86c, 44).
DrawFn BoardPanel(int slots, int hintX) {
  return [=](cairo_t* cr, int w, int h) {
    RoundRect(cr, 0, -20, w, h + 20, 24);
    SetColour(cr, 0xE8514230);
    cairo_fill(cr);
    for (int c = 0; c < slots; ++c) FillCircle(cr, 44 + 86 * c, 44, 32, 0x60FFFFFF);
    RoundRect(cr, hintX, 24, 50, 40, 10);
    SetColour(cr, 0x80F2C94C);
    cairo_fill(cr);
  };
}

int MenuTab(BankBuilder& b, uint32_t c) {
  return b.Single(40, 20, 18, 99, Boxed(c, "menu"));
}

DrawFn ToolIcon(int tool, int power) {
  return [=](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0x80FFFFFF, 0.3);
    FillCircle(cr, w / 2.0, h / 2.0, 8 + power * 2, tool == 0 ? 0xFF9B6B43 : (tool == 1 ? 0xFFFF8A3A : 0xFF3EC7D8));
    Label(cr, std::to_string(power), w / 2.0, h / 2.0, 10, 0xFFFFFFFF);
  };
}

}  // namespace

void BuildHudBank(BankBuilder& b) {
  Dials(b);                                                                           // 0
  b.Anim({b.Single(110, 110, 689, 0, Ring(48, 6, 0xFF6FA8D8)),
          b.Single(110, 110, 689, 0, Ring(48, 8, 0xFFFFE070))});                       // 1
  TimeGauge(b);                                                                       // 2
  for (int t = 0; t < 4; ++t) ToolButton(b, t);                                       // 3-6
  b.Anim({b.Single(420, 120, 0, 0, BoardPanel(4, 345)), MenuTab(b, 0xFFFFE9A0)});     // 7
  b.Anim({b.Single(180, 120, 0, 0, BoardPanel(1, 86)), MenuTab(b, 0xFFFFE9A0)});      // 8
  b.Anim({b.Corner(50, 40, Boxed(kGold, "hint")), b.Corner(50, 40, Boxed(0xC0FFF4C0, ""))});  // 9
  b.Anim({b.Centred(60, 60, Ring(26, 4, 0xFFFFE070)), b.Corner(24, 24, Boxed(kLilac, "P")),
          b.Corner(24, 24, Boxed(kGold, "!")), b.Corner(32, 32, Boxed(kLilac, "P"))});  // 10
  for (int t = 0; t < 3; ++t)
    b.Anim({b.Centred(40, 40, ToolIcon(t, 1)), b.Centred(40, 40, ToolIcon(t, 2)), b.Centred(40, 40, ToolIcon(t, 3))});  // 11-13
  {
    std::vector<int> s;
    for (int i = 0; i < 4; ++i)
      s.push_back(b.Centred(40, 40, [i](cairo_t* cr, int w, int h) {
        SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0 - i, 0xC0C080FF, 0.3);
        StarPath(cr, w / 2.0, h / 2.0, 14, 6, 5, i * 0.3);
        SetColour(cr, 0xFFFFFFFF);
        cairo_fill(cr);
      }));
    b.Anim(s);                                                                        // 14
  }
  {
    std::vector<int> s;
    for (int i = 0; i < 3; ++i)
      s.push_back(b.Single(16, 12, 0, -6, [i](cairo_t* cr, int w, int h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.7 + 0.1 * i);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }));
    b.Anim(s);                                                                        // 15
  }
  b.Anim({b.Corner(200, 150, [](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 20, w / 2.0, h / 2.0, w * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  })});                                                                               // 16
  b.Anim({b.Centred(50, 50, Ring(20, 4, 0xC0C8322A)), b.Corner(24, 24, Boxed(kMoss, "ok"))});  // 17
  b.Anim({b.Corner(48, 48, Boxed(kGold, "")), b.Corner(48, 48, Boxed(kRose, ""))});   // 18
}
