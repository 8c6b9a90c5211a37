// Entry 55: the board's tiles and items. Cells are 40 x 40. Page 0 is exactly 512 x 512 and
// holds every item picture, the lock and the glint strip (the glint quads divide texel
// coordinates by 512 and slide the glint 40 px either way, so it has 40 clear texels on each
// side); page 1 holds the ground, void tiles, decorations and the exit.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "banks.h"

namespace {

constexpr int kCell = 40;
constexpr int kItems = 0, kGround = 1;  // page groups

void Speckle(cairo_t* cr, uint32_t base, int seed) {
  for (int i = 0; i < 9; ++i) {
    double x = (seed * 13 + i * 17) % 37 + 1.5, y = (seed * 7 + i * 23) % 37 + 1.5;
    FillCircle(cr, x, y, 1.2, Shade(base, i % 2 ? 0.85 : 1.1));
  }
}

// Plain ground with a path band from the centre to each linked side (bit 0 up ... 3 left).
DrawFn PlainTile(int links) {
  return [links](cairo_t* cr, int w, int h) {
    SetColour(cr, GroundColour(1));
    cairo_paint(cr);
    Speckle(cr, GroundColour(1), links);
    if (!links) return;
    SetColour(cr, 0xFFEFE3C6);
    const double c = w / 2.0, b = 8;
    cairo_rectangle(cr, c - b, c - b, 2 * b, 2 * b);
    if (links & 1) cairo_rectangle(cr, c - b, 0, 2 * b, c);
    if (links & 2) cairo_rectangle(cr, c, c - b, c, 2 * b);
    if (links & 4) cairo_rectangle(cr, c - b, c, 2 * b, c);
    if (links & 8) cairo_rectangle(cr, 0, c - b, c, 2 * b);
    cairo_fill(cr);
    (void)h;
  };
}

// Raised ground: a cliff rim on each side whose neighbour is lower.
DrawFn RaisedTile(int layers, int edges) {
  return [layers, edges](cairo_t* cr, int w, int h) {
    uint32_t top = GroundColour(layers);
    SetColour(cr, top);
    cairo_paint(cr);
    Speckle(cr, top, layers * 16 + edges);
    const double t = 5;
    SetColour(cr, Shade(top, 0.6));
    if (edges & 1) cairo_rectangle(cr, 0, 0, w, t);
    if (edges & 2) cairo_rectangle(cr, w - t, 0, t, h);
    if (edges & 4) cairo_rectangle(cr, 0, h - t, w, t);
    if (edges & 8) cairo_rectangle(cr, 0, 0, t, h);
    cairo_fill(cr);
    for (int i = 0; i < layers - 1; ++i) FillCircle(cr, 8 + i * 6, h - 10.0, 1.6, Shade(top, 1.4));
  };
}

DrawFn VoidTile(int tile) {
  return [tile](cairo_t* cr, int w, int h) {
    int theme = (tile - 1) / 5, v = (tile - 1) % 5;
    if (theme == 0) {  // water
      SetColour(cr, Shade(0xFF4A90C8, 0.9 + v * 0.05));
      cairo_paint(cr);
      cairo_set_line_width(cr, 1.5);
      SetColour(cr, 0x80FFFFFF);
      for (int i = 0; i < 3; ++i) {
        double y = 8 + i * 12 + v;
        cairo_move_to(cr, 4, y);
        cairo_curve_to(cr, 12, y - 4, 20, y + 4, 28, y);
        cairo_stroke(cr);
      }
    } else if (theme == 1) {  // chasm
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.25 + v * 0.02, 0.2, 0.18);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.05, 0.05);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
    } else {  // meadow
      SetColour(cr, Shade(0xFF6FAE4F, 0.9 + v * 0.04));
      cairo_paint(cr);
      cairo_set_line_width(cr, 1.2);
      SetColour(cr, 0xFF4C8A35);
      for (int i = 0; i < 6; ++i) {
        double x = 5 + (i * 7 + v * 3) % 32, y = 10 + (i * 11 + v * 5) % 26;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 2, y - 5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 2, y - 5);
        cairo_stroke(cr);
      }
    }
    (void)w;
  };
}

DrawFn Crate(uint32_t wood, bool banded) {
  return [=](cairo_t* cr, int w, int h) {
    RoundRect(cr, 3, 3, w - 6, h - 6, 4);
    SetColour(cr, wood);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Shade(wood, 0.5));
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, w - 6, h - 6);
    cairo_move_to(cr, w - 6, 6);
    cairo_line_to(cr, 6, h - 6);
    cairo_stroke(cr);
    if (!banded) return;
    SetColour(cr, 0xFF5A6470);
    cairo_rectangle(cr, 3, 11, w - 6, 4);
    cairo_rectangle(cr, 3, h - 15, w - 6, 4);
    cairo_fill(cr);
  };
}

DrawFn StoneBlock(uint32_t stone, int rivets) {
  return [=](cairo_t* cr, int w, int h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 3);
    SetColour(cr, stone);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Shade(stone, 0.5));
    cairo_stroke(cr);
    for (int i = 0; i < rivets; ++i) {
      double a = i * 2 * M_PI / rivets + M_PI / 4;
      FillCircle(cr, w / 2.0 + 12 * std::cos(a), h / 2.0 + 12 * std::sin(a), 2.2, Shade(stone, 1.5));
    }
  };
}

DrawFn Lock() {
  return [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0 - 2, 7, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0xFFCFD6DC);
    cairo_stroke(cr);
    RoundRect(cr, w / 2.0 - 10, h / 2.0 - 2, 20, 16, 3);
    SetColour(cr, 0xFFE0B030);
    cairo_fill(cr);
    FillCircle(cr, w / 2.0, h / 2.0 + 5, 2.5, 0xFF4A3A10);
  };
}

DrawFn Chain(bool front, bool two) {
  return [=](cairo_t* cr, int w, int h) {
    cairo_set_line_width(cr, 3);
    SetColour(cr, front ? 0xFFD8DEE4 : 0xFF7C8690);
    for (int c = 0; c < (two ? 2 : 1); ++c) {
      for (int i = 0; i < 4; ++i) {
        double t = (i + 0.5) / 4, x = front != (c == 1) ? t * w : (1 - t) * w, y = t * h;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, front != (c == 1) ? M_PI / 4 : -M_PI / 4);
        RoundRect(cr, -6, -3, 12, 6, 3);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
    }
  };
}

DrawFn Bomb(int variant) {
  return [variant](cairo_t* cr, int w, int h) {
    double r = 12 + variant * 2;
    FillCircle(cr, w / 2.0, h / 2.0 + 2, r, 0xFF30343C);
    FillCircle(cr, w / 2.0 - r / 3, h / 2.0 - r / 3 + 2, r / 4, 0x90FFFFFF);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, 0xFF9B6B43);
    cairo_move_to(cr, w / 2.0 + r * 0.5, h / 2.0 - r * 0.6);
    cairo_curve_to(cr, w / 2.0 + r, h / 2.0 - r, w / 2.0 + r * 0.6, 3, w / 2.0 + r * 1.1, 3);
    cairo_stroke(cr);
    for (int i = 0; i <= variant; ++i) FillCircle(cr, w / 2.0 - 5 + i * 5, h / 2.0 + 4, 1.8, 0xFFF2C94C);
  };
}

DrawFn Arrow(int dir) {
  return [dir](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, dir * M_PI / 2);
    cairo_move_to(cr, 0, -7);
    cairo_line_to(cr, 6, 5);
    cairo_line_to(cr, -6, 5);
    cairo_close_path(cr);
    SetColour(cr, 0xFFFF6A3A);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, 0xFF7A2010);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
}

DrawFn Decoration(int k) {
  return [k](cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    switch (k % 5) {
      case 0: FillCircle(cr, cx - 4, cy + 4, 9, 0xFF8A8C8E); FillCircle(cr, cx + 6, cy + 6, 6, 0xFF9EA0A2); break;  // rocks
      case 1: FillCircle(cr, cx, cy, 12, 0xFF3F8A3A); FillCircle(cr, cx - 6, cy - 3, 7, 0xFF57A34E); break;  // bush
      case 2:  // flowers
        for (int i = 0; i < 3; ++i) FillCircle(cr, cx - 8 + i * 8, cy + (i % 2) * 6, 4, i % 2 ? 0xFFF2C94C : 0xFFE89A9A);
        break;
      case 3:  // reeds
        cairo_set_line_width(cr, 2);
        SetColour(cr, 0xFF6E8F3A);
        for (int i = 0; i < 4; ++i) {
          cairo_move_to(cr, cx - 6 + i * 4, cy + 14);
          cairo_line_to(cr, cx - 8 + i * 5, cy - 12 + (i % 2) * 5);
        }
        cairo_stroke(cr);
        break;
      default:  // log
        RoundRect(cr, cx - 14, cy - 5, 28, 10, 5);
        SetColour(cr, 0xFF7A5232);
        cairo_fill(cr);
        FillCircle(cr, cx + 10, cy, 4, 0xFFD9B98A);
    }
    if (k >= 5) FillCircle(cr, cx + 10 - k, cy - 10 + k % 4, 2, 0xC0FFFFFF);
  };
}

void Items(BankBuilder& b) {
  for (int t = 0; t < 14; ++t) {
    int normal = b.Picture(kCell, kCell, [t](cairo_t* cr, int, int) { DrawItem(cr, t, false, kCell); }, kItems);
    int lit = b.Picture(kCell, kCell, [t](cairo_t* cr, int, int) { DrawItem(cr, t, true, kCell); }, kItems);
    b.Anim({b.Step(b.Frame({b.Part(normal, -20, -20)})), b.Step(b.Frame({b.Part(lit, -20, -20)}))});
  }
}

int CentredOn(BankBuilder& b, int size, DrawFn fn, int page) {
  return b.Single(size, size, -size / 2, -size / 2, std::move(fn), page);
}

}  // namespace

void BuildBoardBank(BankBuilder& b) {
  b.FixPage(kItems, 512, 512);
  {
    std::vector<int> s;
    for (int m = 0; m < 16; ++m) s.push_back(b.Single(kCell, kCell, 0, 0, PlainTile(m), kGround));
    b.Anim(s);  // 0
  }
  for (int layers = 2; layers <= 4; ++layers) {
    std::vector<int> s;
    for (int m = 0; m < 16; ++m) s.push_back(b.Single(kCell, kCell, 0, 0, RaisedTile(layers, m), kGround));
    b.Anim(s);  // 1, 2, 3
  }
  b.Anim({b.Single(kCell, kCell, 0, 0, Crate(0xFFB07A48, false), kGround),
          b.Single(kCell, kCell, 0, 0, Crate(0xFF8A5A30, true), kGround)});  // 4
  b.Anim({b.Single(kCell, kCell, 0, 0, Lock(), kItems)});                    // 5
  {
    std::vector<int> s = {b.Single(2, 2, 0, 0, [](cairo_t*, int, int) {}, kGround)};
    for (int t = 1; t <= 15; ++t) s.push_back(b.Single(kCell, kCell, 0, 0, VoidTile(t), kGround));
    const int rx[4] = {0, 34, 0, 0}, ry[4] = {0, 0, 34, 0};
    for (int side = 0; side < 4; ++side) {
      bool across = side % 2 == 0;
      s.push_back(b.Single(across ? kCell : 6, across ? 6 : kCell, rx[side], ry[side],
                           [](cairo_t* cr, int, int) {
                             SetColour(cr, 0xFF7A5E3A);
                             cairo_paint(cr);
                           },
                           kGround));
    }
    b.Anim(s);  // 6
  }
  b.Anim({b.Single(kCell, kCell, 0, 0, StoneBlock(0xFF8E9296, 0), kGround)});  // 7
  b.Anim({CentredOn(b, kCell, StoneBlock(0xFFA8B4C0, 4), kGround), CentredOn(b, kCell, StoneBlock(0xFF98A8B8, 6), kGround),
          CentredOn(b, kCell, StoneBlock(0xFFB8C4CC, 8), kGround)});          // 8
  b.Filler();                                                                 // 9
  b.Anim({CentredOn(b, kCell, Chain(false, false), kItems), CentredOn(b, kCell, Chain(true, false), kItems),
          CentredOn(b, kCell, Chain(false, true), kItems), CentredOn(b, kCell, Chain(true, true), kItems)});  // 10
  Items(b);                                                                   // 11-24
  b.Anim({CentredOn(b, kCell, Bomb(0), kItems), CentredOn(b, kCell, Bomb(1), kItems), CentredOn(b, kCell, Bomb(2), kItems),
          CentredOn(b, kCell, [](cairo_t* cr, int w, int h) { SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0xFFFFB040); }, kItems)});  // 25
  b.Filler();                                                                 // 26
  b.Filler();                                                                 // 27
  b.Anim({CentredOn(b, kCell, [](cairo_t* cr, int w, int h) {
            FillCircle(cr, w / 2.0, h / 2.0, 14, 0xFF5A6470);
            FillCircle(cr, w / 2.0, h / 2.0, 8, 0xFFFF8A3A);
          }, kItems),
          CentredOn(b, 16, Arrow(0), kItems), CentredOn(b, 16, Arrow(1), kItems), CentredOn(b, 16, Arrow(2), kItems),
          CentredOn(b, 16, Arrow(3), kItems),
          CentredOn(b, 48, [](cairo_t* cr, int w, int h) { SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0xFFFF9A50); }, kItems)});  // 28
  b.Filler();                                                                 // 29
  {
    std::vector<int> s;
    for (int k = 0; k < 16; ++k) s.push_back(b.Single(48, 48, -4, -4, Decoration(k), kGround));
    b.Anim(s);  // 30
  }
  {
    int glint = b.Picture(120, 40, [](cairo_t* cr, int, int h) {
      cairo_pattern_t* p = cairo_pattern_create_linear(40, 0, 80, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_rectangle(cr, 40, 0, 40, h);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }, kItems);
    b.CutRect(glint, 40, 0, 40, 40);
    b.Anim({b.Step(b.Frame({b.Part(glint, -20, -20)}))});  // 31
  }
  b.Anim({b.Single(60, 60, -10, -10, [](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0xC0FFE080, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, 24, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0xFFFFF4C0);
    cairo_stroke(cr);
  }, kGround)});  // 32
  for (int layers = 2; layers <= 4; ++layers) {
    const int cx[4] = {32, 32, 0, 0}, cy[4] = {0, 32, 32, 0};
    std::vector<int> s;
    for (int k = 0; k < 4; ++k)
      s.push_back(b.Single(8, 8, cx[k], cy[k], [layers](cairo_t* cr, int, int) {
        SetColour(cr, Shade(GroundColour(layers), 0.6));
        cairo_paint(cr);
      }, kGround));
    b.Anim(s);  // 33, 34, 35
  }
  b.Anim({b.Single(40, 10, 0, -5, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, 0, 2, w, h - 4, 3);
    SetColour(cr, 0xC0FFFFFF);
    cairo_fill(cr);
  }, kGround)});  // 36
}
