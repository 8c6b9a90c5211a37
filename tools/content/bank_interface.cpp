// Entry 42: windows and controls. The interface takes every control's size from its frames'
// hit boxes, so every frame carries one (its bounds). Nine-slice panels (3, 8, 14, 17) draw
// their frame outside the inner rectangle: each piece is placed at a corner of that rectangle
// and carries its own offset; edge and fill pieces tile, so their width/height is the tile step.
//
// The look: dark walnut boards in gilt mouldings, terracotta push buttons, parchment glyphs.
// Every caption and text of the windows is drawn white with a dark outline, so every surface a
// text lies on stays dark enough to read it.
#include <cmath>

#include "banks.h"
#include "interface_art.h"

namespace {

constexpr int kButtonH = 40, kButtonCap = 20, kButtonTile = 8;
constexpr int kEditH = 48, kEditCap = 12, kEditTile = 8;

enum Look { kNormal, kHover, kPressed };

// A piece of a picture drawn whole at width w x h: the piece shows the window at (px, py).
DrawFn Window(DrawFn whole, int w, int h, int px, int py) {
  return [whole, w, h, px, py](cairo_t* cr, int, int) {
    cairo_translate(cr, -px, -py);
    whole(cr, w, h);
  };
}

// Steps 0-8 in the order the panel drawer expects, cut from one drawing of the whole panel.
std::vector<int> NineSteps(BankBuilder& b, const PanelLook& k) {
  const int c = k.corner, t = k.tile, s = 2 * c + t;
  DrawFn whole = [k](cairo_t* cr, int, int) { DrawPanelArt(cr, k); };
  auto piece = [&](int col, int row, int ox, int oy) {
    const int x = col == 0 ? 0 : (col == 1 ? c : c + t), y = row == 0 ? 0 : (row == 1 ? c : c + t);
    const int w = col == 1 ? t : c, h = row == 1 ? t : c;
    return b.Single(w, h, ox, oy, Window(whole, s, s, x, y));
  };
  return {
      piece(0, 0, -c, -c), piece(1, 0, 0, -c),
      piece(2, 0, 0, -c),  // top-left, top edge, top-right
      piece(0, 1, -c, 0),  piece(1, 1, 0, 0),
      piece(2, 1, 0, 0),  // left edge, fill, right edge
      piece(0, 2, -c, 0),  piece(1, 2, 0, 0),
      piece(2, 2, 0, 0),  // bottom-left, bottom, bottom-right
  };
}

// A terracotta button body over a gilt moulding; the glow look is the white overlay the
// interface fades in while the mouse is over it.
void ButtonArt(cairo_t* cr, int w, int h, Look look, uint32_t top, uint32_t bottom) {
  const double bh = h - 4;  // the lowest pixels hold the shadow
  if (look == kHover) {
    RoundRect(cr, 1, 1, w - 2, bh, 12);
    FillGradient(cr, 1, bh, 0x48FFFFFF, 0x14FFFFFF);
    RoundRect(cr, 2, 2, w - 4, bh - 2, 11);
    StrokePath(cr, 2, 0x70FFFFFF);
    return;
  }
  RoundRect(cr, 1, 3, w - 2, bh, 12);
  FillPath(cr, 0x58000000);
  MouldedFrame(cr, 1, 1, w - 2, bh, 12, 3, look == kPressed ? Shade(ui::kGilt, 0.78) : ui::kGilt,
               ui::kInk);
  RoundRect(cr, 4, 4, w - 8, bh - 6, 9);
  if (look == kPressed) {
    FillGradient(cr, 4, bh - 2, Shade(bottom, 0.75), Shade(top, 0.8));
    RoundRect(cr, 4.5, 4.5, w - 9, bh - 7, 8.5);
    StrokePath(cr, 1.5, 0x50000000);
    return;
  }
  FillGradient(cr, 4, bh - 2, top, bottom);
  RoundRect(cr, 7, 5, w - 14, (bh - 6) * 0.42, 6);  // gloss on the upper half
  FillGradient(cr, 5, 5 + (bh - 6) * 0.42, 0x68FFFFFF, 0x08FFFFFF);
}

void PushButton(BankBuilder& b) {  // 0
  const int w = 2 * kButtonCap + kButtonTile;
  std::vector<int> s;
  for (Look look : {kNormal, kHover, kPressed}) {
    DrawFn whole = [look](cairo_t* cr, int ww, int hh) {
      ButtonArt(cr, ww, hh, look, 0xFFCB7A40, 0xFF843C1E);
    };
    s.push_back(b.Corner(kButtonCap, kButtonH, Window(whole, w, kButtonH, 0, 0)));
    s.push_back(b.Corner(kButtonTile, kButtonH, Window(whole, w, kButtonH, kButtonCap, 0)));
    s.push_back(
        b.Corner(kButtonCap, kButtonH, Window(whole, w, kButtonH, kButtonCap + kButtonTile, 0)));
  }
  b.Anim(s);
}

// A round wooden knob with a parchment arrow head turned by `angle` (0 points right).
DrawFn ArrowKnob(Look look, double angle) {
  return [=](cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1.5;
    FillCircle(cr, cx, cy + 1, r + 0.5, 0x50000000);
    FillCircle(cr, cx, cy, r, ui::kInk);
    FillCircle(cr, cx, cy, r - 1, look == kPressed ? Shade(ui::kGilt, 0.75) : ui::kGilt);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * M_PI);
    const uint32_t top = look == kHover ? 0xFFB0784A : ui::kWoodLight,
                   bottom = look == kHover ? 0xFF7A4E2C : ui::kWoodDeep;
    if (look == kPressed)
      FillGradient(cr, cy - r, cy + r, bottom, Shade(top, 0.8));
    else
      FillGradient(cr, cy - r, cy + r, top, bottom);
    cairo_save(cr);
    cairo_translate(cr, cx + (look == kPressed ? 0.5 : 0), cy + (look == kPressed ? 0.5 : 0));
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -3, -4.5);
    cairo_line_to(cr, 4, 0);
    cairo_line_to(cr, -3, 4.5);
    cairo_close_path(cr);
    InkOutline(cr, 2);
    FillPath(cr, look == kHover ? 0xFFFFF6DC : ui::kParchment);
    cairo_restore(cr);
  };
}

// A carved groove across (or down) a tile, shaded across its length only.
DrawFn Groove(bool vertical) {
  return [vertical](cairo_t* cr, int w, int h) {
    const double c = (vertical ? w : h) / 2.0, len = vertical ? h : w;
    auto band = [&](double a, double b, uint32_t colour) {
      if (vertical)
        cairo_rectangle(cr, c + a, 0, b - a, len);
      else
        cairo_rectangle(cr, 0, c + a, len, b - a);
      FillPath(cr, colour);
    };
    band(-4, 4, ui::kInk);
    band(-3, 3, ui::kWoodDeep);
    band(-3, -2, 0xFF160C06);
    band(3, 4, 0x90FFE49A);
  };
}

// A gilt thumb with grip lines.
DrawFn Thumb(Look look, bool vertical) {
  return [=](cairo_t* cr, int w, int h) {
    const uint32_t mid = look == kHover ? Shade(ui::kGilt, 1.25)
                                        : (look == kPressed ? Shade(ui::kGilt, 0.78) : ui::kGilt);
    RoundRect(cr, 1.5, 2.5, w - 3, h - 3, 4);
    FillPath(cr, 0x58000000);
    MouldedFrame(cr, 1.5, 1, w - 3, h - 3, 4, 3, mid, ui::kInk);
    RoundRect(cr, 4, 3.5, w - 8, h - 8, 2);
    FillGradient(cr, 3.5, h - 4.5, Shade(mid, 1.3), Shade(mid, 0.85));
    for (int i = -1; i <= 1; ++i) {
      cairo_new_path(cr);
      const double p = (vertical ? h / 2.0 : w / 2.0) + i * 3.5;
      if (vertical)
        cairo_move_to(cr, 6, p - 1), cairo_line_to(cr, w - 6, p - 1);
      else
        cairo_move_to(cr, p, 6), cairo_line_to(cr, p, h - 7);
      StrokePath(cr, 1.2, Shade(mid, 0.5));
    }
  };
}

void Slider(BankBuilder& b) {  // 1
  std::vector<int> s;
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(20, 24, ArrowKnob(l, M_PI)));
  s.push_back(b.Corner(8, 24, Groove(false)));
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(16, 24, Thumb(l, false)));
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(20, 24, ArrowKnob(l, 0)));
  b.Anim(s);
}

void VScroll(BankBuilder& b) {  // 13
  std::vector<int> s;
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(20, 20, ArrowKnob(l, -M_PI / 2)));
  s.push_back(b.Corner(20, 8, Groove(true)));
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(20, 24, Thumb(l, true)));
  for (Look l : {kNormal, kHover, kPressed}) s.push_back(b.Corner(20, 20, ArrowKnob(l, M_PI / 2)));
  b.Anim(s);
}

void CheckBox(BankBuilder& b) {  // 2
  auto box = [](bool checked) {
    return [checked](cairo_t* cr, int w, int h) {
      RoundRect(cr, 1, 2, w - 2, h - 2, 5);
      FillPath(cr, 0x50000000);
      MouldedFrame(cr, 1, 1, w - 2, h - 3, 5, 3, ui::kGilt, ui::kInk);
      RoundRect(cr, 4, 4, w - 8, h - 9, 3);
      FillGradient(cr, 4, h - 5, ui::kParchmentDark, ui::kParchment);
      if (!checked) return;
      cairo_new_path(cr);
      cairo_move_to(cr, 6, h * 0.5);
      cairo_line_to(cr, w * 0.42, h - 7.5);
      cairo_line_to(cr, w - 3.5, 2.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      StrokePath(cr, 5, ui::kInk);
      cairo_move_to(cr, 6, h * 0.5);
      cairo_line_to(cr, w * 0.42, h - 7.5);
      cairo_line_to(cr, w - 3.5, 2.5);
      StrokePath(cr, 2.8, 0xFF5DA63A);
    };
  };
  b.Anim({b.Corner(24, 24, box(true)), b.Corner(24, 24, box(false))});
}

// The name field: a dark inset under a gilt moulding. Text stands with its bottom 20 pixels
// above the piece's bottom, so the box sits in the upper 36 pixels.
void EditField(BankBuilder& b) {  // 4
  const int w = 2 * kEditCap + kEditTile;
  DrawFn whole = [](cairo_t* cr, int ww, int) {
    RoundRect(cr, 1, 2, ww - 2, 34, 8);
    FillPath(cr, 0x50000000);
    MouldedFrame(cr, 1, 0, ww - 2, 34, 8, 3, ui::kGilt, ui::kInk);
    RoundRect(cr, 4, 3, ww - 8, 28, 5);
    FillGradient(cr, 3, 31, 0xFF140A04, 0xFF3E2818);
  };
  b.Anim({b.Corner(kEditCap, kEditH, Window(whole, w, kEditH, 0, 0)),
          b.Corner(kEditTile, kEditH, Window(whole, w, kEditH, kEditCap, 0)),
          b.Corner(kEditCap, kEditH, Window(whole, w, kEditH, kEditCap + kEditTile, 0))});
}

// The tutorial pointer: a gilt arrow whose tip is the right end of its picture.
void PointerArrow(cairo_t* cr, int w, int h) {
  const double m = h / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, w - 1.5, m);
  cairo_line_to(cr, w - 20, 2);
  cairo_line_to(cr, w - 20, m - 6);
  cairo_line_to(cr, 3, m - 6);
  cairo_curve_to(cr, 0, m - 6, 0, m + 6, 3, m + 6);
  cairo_line_to(cr, w - 20, m + 6);
  cairo_line_to(cr, w - 20, h - 2);
  cairo_close_path(cr);
  InkOutline(cr, 3);
  FillGradient(cr, 2, h - 2, ui::kGiltLight, ui::kGiltDark);
  cairo_new_path(cr);
  cairo_move_to(cr, 5, m - 3.5);
  cairo_line_to(cr, w - 22, m - 3.5);
  cairo_line_to(cr, w - 22, 6.5);
  cairo_line_to(cr, w - 5, m - 1);
  StrokePath(cr, 1.2, 0xB0FFFFFF);
}

// The mouse pointer: a parchment arrow with its tip on the picture's corner and a soft shadow.
void CursorArrow(cairo_t* cr, int, int) {
  auto path = [cr](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, 1 + dx, 1 + dy);
    cairo_line_to(cr, 1 + dx, 23 + dy);
    cairo_line_to(cr, 7 + dx, 18 + dy);
    cairo_line_to(cr, 11 + dx, 27 + dy);
    cairo_line_to(cr, 15.5 + dx, 25 + dy);
    cairo_line_to(cr, 11.5 + dx, 16.5 + dy);
    cairo_line_to(cr, 19 + dx, 16 + dy);
    cairo_close_path(cr);
  };
  path(2, 2.5);
  FillPath(cr, 0x50000000);
  path(0, 0);
  InkOutline(cr, 1.8);
  FillGradient(cr, 1, 27, 0xFFFFF8E6, ui::kParchmentDark);
  cairo_new_path(cr);
  cairo_move_to(cr, 2.6, 4);
  cairo_line_to(cr, 2.6, 19);
  StrokePath(cr, 1, ui::kGilt);
}

// "Use here": a gilt badge with a leaf-green face and an arrow down onto a target ring.
void CarriedBadge(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0;
  FillCircle(cr, cx + 1, cy + 1.5, cx - 1, 0x50000000);
  FillCircle(cr, cx, cy, cx - 2, ui::kInk);
  FillCircle(cr, cx, cy, cx - 3, ui::kGilt);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, cx - 6, 0, 2 * M_PI);
  FillGradient(cr, 4, h - 4, 0xFF7CBF4E, 0xFF2F6A1E);
  EllipsePath(cr, cx, cy + 8, 7, 2.6);
  StrokePath(cr, 1.6, ui::kParchment);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 2.5, cy - 10);
  cairo_line_to(cr, cx + 2.5, cy - 10);
  cairo_line_to(cr, cx + 2.5, cy - 1);
  cairo_line_to(cr, cx + 6, cy - 1);
  cairo_line_to(cr, cx, cy + 6);
  cairo_line_to(cr, cx - 6, cy - 1);
  cairo_line_to(cr, cx - 2.5, cy - 1);
  cairo_close_path(cr);
  InkOutline(cr, 2);
  FillPath(cr, 0xFFFFF8E6);
}

// The automatic OK button of text boxes: a green button with its caption drawn in.
DrawFn OkButton(Look look) {
  return [look](cairo_t* cr, int w, int h) {
    ButtonArt(cr, w, h, look, 0xFF7DAE48, 0xFF3A6620);
    if (look == kHover) return;
    const double dy = look == kPressed ? 1 : 0;
    Label(cr, "OK", w / 2.0 + 1, h / 2.0 - 1 + dy, 15, ui::kInk);
    Label(cr, "OK", w / 2.0, h / 2.0 - 2 + dy, 15, ui::kParchment);
  };
}

// A symmetric gilt flourish: two scrolls curling out of a round medallion with a star.
void Flourish(cairo_t* cr, double w, double h, bool medallion) {
  const double cx = w / 2, cy = h / 2, r = h * 0.38;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 3; ++pass) {
    const double width = pass == 0 ? 5 : (pass == 1 ? 3 : 1);
    const uint32_t colour = pass == 0 ? ui::kInk : (pass == 1 ? ui::kGilt : 0xC0FFF0B0);
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + side * r, cy);
      cairo_curve_to(cr, cx + side * (r + w * 0.12), cy - h * 0.45, cx + side * w * 0.3,
                     cy + h * 0.4, cx + side * w * 0.42, cy);
      cairo_curve_to(cr, cx + side * w * 0.46, cy - h * 0.2, cx + side * w * 0.4, cy - h * 0.3,
                     cx + side * w * 0.37, cy - h * 0.1);
      StrokePath(cr, width, colour);
    }
  }
  if (!medallion) return;
  FillCircle(cr, cx, cy, r + 1.5, ui::kInk);
  FillCircle(cr, cx, cy, r, ui::kGilt);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * M_PI);
  FillGradient(cr, cy - r, cy + r, 0xFFB0482C, 0xFF6E2414);
  StarPath(cr, cx, cy, r * 0.62, r * 0.27, 5);
  FillPath(cr, ui::kGiltLight);
}

// The left ornament of the results header: a gilt sprig of leaves growing to the right.
void Sprig(cairo_t* cr, int w, int h) {
  const double cy = h / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, 4, cy + 4);
  cairo_curve_to(cr, 20, cy - 2, 40, cy - 2, w - 4, cy);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokePath(cr, 4, ui::kInk);
  cairo_move_to(cr, 4, cy + 4);
  cairo_curve_to(cr, 20, cy - 2, 40, cy - 2, w - 4, cy);
  StrokePath(cr, 2, ui::kGilt);
  for (int i = 0; i < 4; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, 12 + i * 11, cy - 0.5);
      cairo_rotate(cr, side * 0.7);
      EllipsePath(cr, 5, 0, 5.5, 2.4);
      cairo_restore(cr);
      SetColour(cr, ui::kInk);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke_preserve(cr);
      FillPath(cr, i % 2 ? ui::kGilt : Shade(ui::kGilt, 1.2));
    }
  }
  FillCircle(cr, w - 4, cy, 3.5, ui::kInk);
  FillCircle(cr, w - 4, cy, 2.4, ui::kGiltLight);
}

// The menu window's board: a walnut panel with wood grain in a carved frame, and a red banner
// with gilt trim across the top that carries the window's title.
void Backdrop(cairo_t* cr, int w, int h) {
  for (int j = 6; j >= 1; --j) {
    RoundRect(cr, 4 - j * 0.5, 16 - j * 0.5 + 3, w - 8 + j, h - 20 + j, 20);
    FillPath(cr, 0x14000000);
  }
  MouldedFrame(cr, 4, 14, w - 8, h - 20, 18, 9, ui::kWoodLight, ui::kInk);
  MouldedFrame(cr, 13, 23, w - 26, h - 38, 10, 3, ui::kGilt, ui::kGiltDark);
  RoundRect(cr, 16, 26, w - 32, h - 44, 8);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  FillGradient(cr, 26, h - 18, 0xFF4C301C, 0xFF2E1C0E);
  ArtRandom r{0x0A0D0Bu};
  for (int i = 0; i < 46; ++i) {  // grain: long waving lines, a few knots
    const double y = 30 + r.Next() * (h - 50), amp = 1 + r.Next() * 3, ph = r.Next() * 6.28;
    cairo_new_path(cr);
    for (int x = 16; x <= w - 16; x += 6) {
      const double yy = y + amp * std::sin(x * 0.02 + ph);
      if (x == 16)
        cairo_move_to(cr, x, yy);
      else
        cairo_line_to(cr, x, yy);
    }
    StrokePath(cr, 0.8 + r.Next(), r.Next() < 0.5 ? 0x18000000 : 0x10FFD8A0);
  }
  for (int j = 0; j < 6; ++j) {  // soft inner shadow under the frame
    RoundRect(cr, 16.5 + j, 26.5 + j, w - 33 - 2 * j, h - 45 - 2 * j, std::max(0.5, 8.0 - j));
    StrokePath(cr, 1, WithAlpha(0xFF000000, static_cast<uint8_t>(90 - 15 * j)));
  }
  cairo_restore(cr);
  for (double sx : {22.0, w - 22.0})  // gilt studs in the lower corners
    FillCircle(cr, sx, h - 28, 3, ui::kGilt),
        FillCircle(cr, sx - 0.8, h - 28.8, 1.2, ui::kGiltLight);
  for (int side = -1; side <= 1; side += 2) {  // banner tails folded behind the plaque
    const double x0 = w / 2.0 + side * 132, x1 = w / 2.0 + side * 168;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 10);
    cairo_line_to(cr, x1, 10);
    cairo_line_to(cr, x1 - side * 8, 26);
    cairo_line_to(cr, x1, 42);
    cairo_line_to(cr, x0, 42);
    cairo_close_path(cr);
    SetColour(cr, ui::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    FillGradient(cr, 10, 42, 0xFF8E3620, 0xFF561A0C);
  }
  RoundRect(cr, 32, 2, w - 64, 40, 10);
  FillPath(cr, 0x50000000);
  MouldedFrame(cr, 32, 0, w - 64, 38, 10, 4, ui::kGilt, ui::kInk);
  RoundRect(cr, 36, 4, w - 72, 30, 6);
  FillGradient(cr, 4, 34, 0xFFB8502E, 0xFF74261A);
  RoundRect(cr, 40, 6, w - 80, 11, 5);
  FillGradient(cr, 6, 17, 0x40FFFFFF, 0x00FFFFFF);
  for (double sx : {44.0, w - 44.0}) FillCircle(cr, sx, 19, 2.5, ui::kGiltLight);
}

// The town hint bubble's tail: it overlaps the bubble's bottom rim and narrows to its tip at
// (+2, +17), the point the bubble speaks about.
void CalloutTail(cairo_t* cr, int, int, const PanelLook& k) {
  auto sides = [cr]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 7);
    cairo_curve_to(cr, 3, 11, 2.5, 14, 2, 17);
    cairo_curve_to(cr, 8, 14, 13, 10, 18, 7);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  sides();
  StrokePath(cr, 4, k.rimEdge);
  sides();
  StrokePath(cr, 2, k.rimMid);
  cairo_new_path(cr);  // the fill covers the bubble's rim only, not its translucent body
  cairo_move_to(cr, 3, 4.6);
  cairo_line_to(cr, 3, 7);
  cairo_curve_to(cr, 3, 11, 2.5, 14, 2, 17);
  cairo_curve_to(cr, 8, 14, 13, 10, 18, 7);
  cairo_line_to(cr, 18, 4.6);
  cairo_close_path(cr);
  FillPath(cr, k.fill);
}

}  // namespace

void BuildInterfaceBank(BankBuilder& b) {
  //                         corner tile radius shadow rim fill        rim mid       rim edge inner
  //                         shadow
  // every face is opaque: a window that is not fading hides what lies under it
  const PanelLook panel3{18, 16, 12, 3, 6, 0xFF563620, ui::kGilt, ui::kInk, true};
  const PanelLook panel8{16, 16, 10, 3, 5, 0xFF301E10, ui::kGilt, ui::kInk, true};
  const PanelLook callout14{10, 16, 8, 2, 3, 0xFF4E3220, ui::kParchment, ui::kInk, false};
  const PanelLook panel17{14, 16, 10, 3, 3, 0xFF2A1A0E, Shade(ui::kGilt, 1.1), ui::kInk, true};
  PushButton(b);                                       // 0
  Slider(b);                                           // 1
  CheckBox(b);                                         // 2
  b.Anim(NineSteps(b, panel3));                        // 3
  EditField(b);                                        // 4
  b.Anim({b.Single(48, 32, -48, -16, PointerArrow)});  // 5
  b.Anim({b.Single(24, 32, 0, 0, CursorArrow)});       // 6
  b.Anim({b.Corner(8, 8, [](cairo_t* cr, int, int) {   // 7
    SetColour(cr, 0x5CF2C24C);
    cairo_paint(cr);
  })});
  {
    std::vector<int> s = NineSteps(b, panel8);
    s.push_back(b.Centred(120, 24, [](cairo_t* cr, int w, int h) { Flourish(cr, w, h, true); }));
    b.Anim(s);  // 8
  }
  b.Anim({b.Corner(350, 420, Backdrop)});    // 9
  b.Anim({b.Corner(36, 36, CarriedBadge)});  // 10
  b.Filler();                                // 11
  b.Anim({b.Corner(80, 36, OkButton(kNormal)), b.Corner(80, 36, OkButton(kHover)),
          b.Corner(80, 36, OkButton(kPressed))});  // 12
  VScroll(b);                                      // 13
  {
    std::vector<int> s = NineSteps(b, callout14);
    s.push_back(b.Corner(
        21, 19, [callout14](cairo_t* cr, int w, int h) { CalloutTail(cr, w, h, callout14); }));
    b.Anim(s);  // 14
  }
  b.Anim({b.Centred(240, 30, [](cairo_t* cr, int w, int h) { Flourish(cr, w, h, true); }),
          b.Corner(60, 30, Sprig)});  // 15
  {
    std::vector<int> s;
    for (int k = 0; k < 7; ++k)
      s.push_back(b.Corner(64, 80, [k](cairo_t* cr, int w, int h) { DrawPortrait(cr, k, w, h); }));
    b.Anim(s);  // 16
  }
  b.Anim(NineSteps(b, panel17));  // 17
}
