// Entry 42: windows and controls. The interface takes every control's size from its frames'
// hit boxes, so every frame carries one (its bounds). Nine-slice panels (3, 8, 14, 17) draw
// their frame outside the inner rectangle: each piece is placed at a corner of that rectangle
// and carries its own offset; edge and fill pieces tile, so their width/height is the tile step.
#include <cmath>

#include "banks.h"

namespace {

constexpr int kButtonH = 40;

struct NineSlice {
  int corner;     // cw = ch
  int tile;       // edge/fill tile step
  uint32_t frame, fill;
};

DrawFn Flat(uint32_t c) {
  return [c](cairo_t* cr, int, int) {
    SetColour(cr, c);
    cairo_paint(cr);
  };
}

// A corner piece: the rounded frame corner, filled toward the inside.
DrawFn CornerPiece(const NineSlice& s, int k) {
  return [s, k](cairo_t* cr, int w, int h) {
    // k: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    double ox = (k % 2) ? -w : 0, oy = (k / 2) ? -h : 0;
    RoundRect(cr, ox + 1, oy + 1, 2 * w - 2, 2 * h - 2, s.corner * 0.8);
    SetColour(cr, s.fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, s.frame);
    cairo_stroke(cr);
  };
}

// An edge piece: fill with the frame line along its outer side (0 top, 1 left, 2 right, 3 bottom).
DrawFn EdgePiece(const NineSlice& s, int side) {
  return [s, side](cairo_t* cr, int w, int h) {
    SetColour(cr, s.fill);
    cairo_paint(cr);
    SetColour(cr, s.frame);
    if (side == 0) cairo_rectangle(cr, 0, 1 - 1.5, w, 3);
    if (side == 1) cairo_rectangle(cr, 1 - 1.5, 0, 3, h);
    if (side == 2) cairo_rectangle(cr, w - 1 - 1.5, 0, 3, h);
    if (side == 3) cairo_rectangle(cr, 0, h - 1 - 1.5, w, 3);
    cairo_fill(cr);
  };
}

// Steps 0-8 in the order the panel drawer expects.
std::vector<int> NineSteps(BankBuilder& b, const NineSlice& s) {
  const int c = s.corner, t = s.tile;
  return {
      b.Single(c, c, -c, -c, CornerPiece(s, 0)),  // top-left
      b.Single(t, c, 0, -c, EdgePiece(s, 0)),     // top edge
      b.Single(c, c, 0, -c, CornerPiece(s, 1)),   // top-right
      b.Single(c, t, -c, 0, EdgePiece(s, 1)),     // left edge
      b.Single(t, t, 0, 0, Flat(s.fill)),         // fill
      b.Single(c, t, 0, 0, EdgePiece(s, 2)),      // right edge
      b.Single(c, c, -c, 0, CornerPiece(s, 2)),   // bottom-left
      b.Single(t, c, 0, 0, EdgePiece(s, 3)),      // bottom edge
      b.Single(c, c, 0, 0, CornerPiece(s, 3)),    // bottom-right
  };
}

DrawFn ButtonPiece(uint32_t fill, int piece, bool glow) {
  return [=](cairo_t* cr, int w, int h) {
    double x = piece == 0 ? 1 : -20, ww = piece == 1 ? w + 40 : w + 19;
    RoundRect(cr, x, 1, ww, h - 2, 12);
    if (glow) {
      SetColour(cr, 0x80FFFFFF);
      cairo_fill(cr);
      return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, ((Shade(fill, 1.3) >> 16) & 255) / 255.0,
                                     ((Shade(fill, 1.3) >> 8) & 255) / 255.0, (Shade(fill, 1.3) & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((fill >> 16) & 255) / 255.0, ((fill >> 8) & 255) / 255.0,
                                     (fill & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Shade(fill, 0.5));
    cairo_stroke(cr);
  };
}

DrawFn ArrowButton(uint32_t fill, double angle) {
  return [=](cairo_t* cr, int w, int h) {
    PlaceholderBox(cr, w, h, fill, "");
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -4, -6);
    cairo_line_to(cr, 5, 0);
    cairo_line_to(cr, -4, 6);
    cairo_close_path(cr);
    SetColour(cr, 0xFF3A2E22);
    cairo_fill(cr);
    cairo_restore(cr);
  };
}

void PushButton(BankBuilder& b) {  // 0
  std::vector<int> s;
  const uint32_t looks[3] = {palette::kSand, 0, 0xFFB89A68};
  for (int look = 0; look < 3; ++look) {
    bool glow = look == 1;
    uint32_t fill = looks[look];
    s.push_back(b.Corner(20, kButtonH, ButtonPiece(fill, 0, glow)));
    s.push_back(b.Corner(8, kButtonH, ButtonPiece(fill, 1, glow)));
    s.push_back(b.Corner(20, kButtonH, ButtonPiece(fill, 2, glow)));
  }
  b.Anim(s);
}

void Slider(BankBuilder& b) {  // 1
  const uint32_t looks[3] = {palette::kSand, Shade(palette::kSand, 1.2), Shade(palette::kSand, 0.8)};
  std::vector<int> s;
  for (int i = 0; i < 3; ++i) s.push_back(b.Corner(20, 24, ArrowButton(looks[i], M_PI)));
  s.push_back(b.Corner(8, 24, [](cairo_t* cr, int w, int h) {
    SetColour(cr, 0xFF8A7050);
    cairo_rectangle(cr, 0, h / 2.0 - 3, w, 6);
    cairo_fill(cr);
  }));
  for (int i = 0; i < 3; ++i) s.push_back(b.Corner(16, 24, Boxed(looks[i], "")));
  for (int i = 0; i < 3; ++i) s.push_back(b.Corner(20, 24, ArrowButton(looks[i], 0)));
  b.Anim(s);
}

void CheckBox(BankBuilder& b) {  // 2
  auto box = [](bool checked) {
    return [checked](cairo_t* cr, int w, int h) {
      PlaceholderBox(cr, w, h, palette::kCream, "");
      if (!checked) return;
      cairo_set_line_width(cr, 3.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColour(cr, 0xFF3F8A3A);
      cairo_move_to(cr, 5, h * 0.55);
      cairo_line_to(cr, w * 0.42, h - 6.0);
      cairo_line_to(cr, w - 5.0, 5);
      cairo_stroke(cr);
    };
  };
  b.Anim({b.Corner(24, 24, box(true)), b.Corner(24, 24, box(false))});
}

void EditField(BankBuilder& b) {  // 4
  const NineSlice s{12, 8, 0xFF6E5A40, palette::kCream};
  b.Anim({b.Corner(12, 48, CornerPiece(s, 0)), b.Corner(8, 48, EdgePiece(s, 0)), b.Corner(12, 48, CornerPiece(s, 1))});
}

DrawFn PointerArrow() {
  return [](cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w - 1, h / 2.0);
    cairo_line_to(cr, w - 18, 2);
    cairo_line_to(cr, w - 18, h / 2.0 - 6);
    cairo_line_to(cr, 2, h / 2.0 - 6);
    cairo_line_to(cr, 2, h / 2.0 + 6);
    cairo_line_to(cr, w - 18, h / 2.0 + 6);
    cairo_line_to(cr, w - 18, h - 2);
    cairo_close_path(cr);
    SetColour(cr, 0xFFF2C94C);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF6E4A10);
    cairo_stroke(cr);
  };
}

DrawFn Cursor() {
  return [](cairo_t* cr, int, int) {
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 24);
    cairo_line_to(cr, 7, 18);
    cairo_line_to(cr, 12, 28);
    cairo_line_to(cr, 16, 26);
    cairo_line_to(cr, 11, 16);
    cairo_line_to(cr, 19, 16);
    cairo_close_path(cr);
    SetColour(cr, 0xFFFFF8E8);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, 0xFF3A2E22);
    cairo_stroke(cr);
  };
}

DrawFn Portrait(int speaker) {
  static const uint32_t kTints[7] = {0xFFFFD1ED, 0xFFC9EAFF, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9};
  static const char* kNames[7] = {"Mira", "Tobin", "Hesk", "Rowan", "Lark", "Fennel", "Ysolde"};
  return [speaker](cairo_t* cr, int w, int h) {
    PlaceholderBox(cr, w, h, kTints[speaker], "");
    FillCircle(cr, w / 2.0, h * 0.38, w * 0.24, 0xFFE8B98A);
    RoundRect(cr, w * 0.2, h * 0.62, w * 0.6, h * 0.3, 8);
    SetColour(cr, Shade(kTints[speaker], 0.6));
    cairo_fill(cr);
    Label(cr, kNames[speaker], w / 2.0, h - 8.0, 10, 0xFF3A2E22);
  };
}

}  // namespace

void BuildInterfaceBank(BankBuilder& b) {
  const NineSlice panel3{14, 8, 0xFF6E5A40, 0xF0F4E9D0};
  const NineSlice panel8{12, 8, 0xFF4A5A6E, 0xE8E8EEF4};
  const NineSlice callout14{12, 8, 0xFF6E5A40, 0xFFFFF8E0};
  const NineSlice panel17{10, 8, 0xFF3A4A5E, 0xE02E3A4F};
  PushButton(b);                                                   // 0
  Slider(b);                                                       // 1
  CheckBox(b);                                                     // 2
  b.Anim(NineSteps(b, panel3));                                    // 3
  EditField(b);                                                    // 4
  b.Anim({b.Single(48, 32, -48, -16, PointerArrow())});           // 5
  b.Anim({b.Single(20, 30, 0, 0, Cursor())});                     // 6
  b.Anim({b.Corner(8, 8, Flat(0x604F9FE0))});                      // 7
  {
    std::vector<int> s = NineSteps(b, panel8);
    s.push_back(b.Centred(120, 24, Boxed(palette::kGold, "")));
    b.Anim(s);                                                     // 8
  }
  b.Anim({b.Corner(350, 420, [](cairo_t* cr, int w, int h) {
    PlaceholderBox(cr, w, h, 0xF0F4E9D0, "");
    RoundRect(cr, 8, 6, w - 16, 40, 10);
    SetColour(cr, 0xFFD9B877);
    cairo_fill(cr);
  })});                                                            // 9
  b.Anim({b.Corner(36, 36, Boxed(palette::kGold, "use"))});       // 10
  b.Filler();                                                      // 11
  b.Anim({b.Corner(80, 32, Boxed(palette::kMoss, "OK")), b.Corner(80, 32, Boxed(0x80FFFFFF, "")),
          b.Corner(80, 32, Boxed(Shade(palette::kMoss, 0.8), "OK"))});  // 12
  {
    const uint32_t looks[3] = {palette::kSand, Shade(palette::kSand, 1.2), Shade(palette::kSand, 0.8)};
    std::vector<int> s;
    for (int i = 0; i < 3; ++i) s.push_back(b.Corner(20, 20, ArrowButton(looks[i], -M_PI / 2)));
    s.push_back(b.Corner(20, 8, [](cairo_t* cr, int w, int h) {
      SetColour(cr, 0xFF8A7050);
      cairo_rectangle(cr, w / 2.0 - 3, 0, 6, h);
      cairo_fill(cr);
    }));
    for (int i = 0; i < 3; ++i) s.push_back(b.Corner(20, 24, Boxed(looks[i], "")));
    for (int i = 0; i < 3; ++i) s.push_back(b.Corner(20, 20, ArrowButton(looks[i], M_PI / 2)));
    b.Anim(s);                                                     // 13
  }
  {
    std::vector<int> s = NineSteps(b, callout14);
    // the tail hangs below its origin with the tip at (+2, +17)
    s.push_back(b.Single(20, 18, -8, 0, [](cairo_t* cr, int, int) {
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 20, 0);
      cairo_line_to(cr, 10, 17);
      cairo_close_path(cr);
      SetColour(cr, 0xFFFFF8E0);
      cairo_fill(cr);
    }));
    b.Anim(s);                                                     // 14
  }
  b.Anim({b.Centred(240, 30, Boxed(palette::kGold, "results")), b.Corner(60, 30, Boxed(palette::kGold, ""))});  // 15
  {
    std::vector<int> s;
    for (int k = 0; k < 7; ++k) s.push_back(b.Corner(64, 80, Portrait(k)));
    b.Anim(s);                                                     // 16
  }
  b.Anim(NineSteps(b, panel17));                                   // 17
}
