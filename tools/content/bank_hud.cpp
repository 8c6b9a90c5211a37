// Entry 37: the in-game interface. Absolute frames carry their screen position in the part
// offset (the board draws them at (0, 0)); where the dials, plaques, tool buttons, time gauge
// and menu button stand comes from the HUD's layout the game reads (board/hud_layout.h).
// Polished wood and brass, like the board's items: the top bar carries recessed plaques for
// the score, the level's name and the three resources; the dials sit under glass in brass rims.
#include <cmath>

#include "art_shared.h"
#include "banks.h"
#include "board/hud_layout.h"
#include "hud_art.h"

namespace {

const double kDialX[2] = {kHudDugDial.x, kHudStreakDial.x}, kDialY = kHudDugDial.y, kDialHole = 43;
static_assert(kHudDugDial.y == kHudStreakDial.y, "the top bar's dial holes share one line");
constexpr uint32_t kBrass = 0xFFC8963C, kWood = 0xFF7A4C2A, kPlaque = 0xFF3A2416;

void Fill(cairo_t* cr, uint32_t c) {
  SetColour(cr, c);
  cairo_fill(cr);
}

// A linear gradient from top to bottom over y0..y1, used as the current source.
cairo_pattern_t* Vertical(double y0, double y1, uint32_t top, uint32_t bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  ColourStop(g, 0, top);
  ColourStop(g, 1, bottom);
  return g;
}

void FillWith(cairo_t* cr, cairo_pattern_t* g) {
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A recessed plaque: dark wood inset with a brass edge.
void Plaque(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x, y + 1.5, w, h, 7);
  Fill(cr, 0x50000000);
  RoundRect(cr, x, y, w, h, 7);
  cairo_pattern_t* g = Vertical(y, y + h, Shade(kPlaque, 0.7), Shade(kPlaque, 1.3));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  SetColour(cr, kBrass);
  cairo_stroke(cr);
  RoundRect(cr, x + 2, y + 2, w - 4, h - 4, 5.5);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0x60FFE8B0);
  cairo_stroke(cr);
}

// Everything but the dial holes of the top bar.
void DialHoles(cairo_t* cr) {
  for (double x : kDialX) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, kDialY, kDialHole, 0, 2 * M_PI);
  }
}

// Fills the rectangle but for the dial holes.
void FillAroundDials(cairo_t* cr, double y0, double y1, cairo_pattern_t* g) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, y0, 800, y1 - y0);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -60, y0, 920, y1 - y0 + 120);
  DialHoles(cr);
  FillWith(cr, g);
  cairo_restore(cr);
}

void TopBar(cairo_t* cr) {
  // the bar's shadow on the board, then the wood, its grain and its brass trim
  FillAroundDials(cr, 38, 48, Vertical(38, 48, 0x70000000, 0x00000000));
  FillAroundDials(cr, 0, 38, Vertical(0, 38, Shade(kWood, 1.25), Shade(kWood, 0.75)));
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 800, 38);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -60, 0, 920, 200);
  DialHoles(cr);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int i = 0; i < 7; ++i) {
    double y = 5 + i * 5 + (i % 2);
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= 800; x += 20)
      cairo_line_to(cr, x, y + 1.2 * std::sin(x * 0.031 + i * 1.7));
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, i % 2 ? 0x30000000 : 0x18FFFFFF);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 0, 800, 1.5);
  Fill(cr, 0x40FFFFFF);
  cairo_rectangle(cr, 0, 35, 800, 3.5);
  Fill(cr, kBrass);
  cairo_rectangle(cr, 0, 35, 800, 1);
  Fill(cr, 0xFFFFE8A8);
  cairo_restore(cr);
}

// A brass rim round a dial, with the glass's reflection over the face.
void DialRim(cairo_t* cr, double cx, double cy) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  cairo_arc(cr, cx + 1, cy + 2.5, 51, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, kDialHole, 0, 2 * M_PI);
  Fill(cr, 0x60000000);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 50, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, kDialHole, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 50, cy - 50, cx + 50, cy + 50);
  ColourStop(g, 0, Shade(kBrass, 1.6));
  ColourStop(g, 0.45, kBrass);
  ColourStop(g, 1, Shade(kBrass, 0.5));
  FillWith(cr, g);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double r : {49.5, kDialHole + 0.5}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    SetColour(cr, r > 45 ? 0xFF5A3A14 : 0xFF4A3010);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 46.5, M_PI * 1.05, M_PI * 1.6);  // a bright glint on the rim
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xC0FFF6D0);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {  // rivets
    double a = i * M_PI / 4 + M_PI / 8;
    FillCircle(cr, cx + 46.5 * std::cos(a), cy + 46.5 * std::sin(a), 1.6, Shade(kBrass, 0.55));
    FillCircle(cr, cx + 46.5 * std::cos(a) - 0.4, cy + 46.5 * std::sin(a) - 0.4, 0.7, 0xFFFFF0C0);
  }
  // the glass: a soft crescent of light on the upper left
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, kDialHole, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, kDialHole, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + 10, cy + 12, kDialHole + 2, 0, 2 * M_PI);
  FillWith(cr, Vertical(cy - kDialHole, cy, 0x48FFFFFF, 0x08FFFFFF));
  cairo_restore(cr);
}

void MenuButton(cairo_t* cr, double cx, double cy) {
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, cx, cy, 18, 0, 2 * M_PI);
         },
         kBrass, {2, 0.35, 0.5, 0.6, 0});
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, cx, cy, 13.5, 0, 2 * M_PI);
         },
         Shade(kWood, 1.1), {1.2, 0, 0.4, 0.5, 0});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = -1; i <= 1; ++i) {
    StrokeLine(cr, cx - 6, cy + i * 5 + 0.8, cx + 6, cy + i * 5 + 0.8, 2.6, 0x80000000);
    StrokeLine(cr, cx - 6, cy + i * 5, cx + 6, cy + i * 5, 2.4, 0xFFFFF0D0);
  }
}

// The frame drawn over the needles: top bar, plaques, dial rims and glass, the menu button.
void HudFrame(cairo_t* cr, int, int) {
  TopBar(cr);
  Plaque(cr, kHudScorePlaque.x, kHudScorePlaque.y, kHudScorePlaque.w, kHudScorePlaque.h);
  Plaque(cr, kHudLevelPlaque.x, kHudLevelPlaque.y, kHudLevelPlaque.w, kHudLevelPlaque.h);
  Plaque(cr, kHudResourcePlaque.x, kHudResourcePlaque.y, kHudResourcePlaque.w,
         kHudResourcePlaque.h);
  for (int k = 0; k < 3; ++k) {
    const HudBox& icon = kHudResourceIcons[k];
    cairo_save(cr);
    cairo_translate(cr, icon.x, icon.y);
    DrawResourceIcon(cr, k, icon.w);
    cairo_restore(cr);
  }
  for (double x : kDialX) DialRim(cr, x, kDialY);
  // the badge behind the dug percentage, on the dial's shoulder
  const HudCircle badge = kHudDugBadge;
  Volume(cr,
         [badge](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, badge.x, badge.y, badge.r, 0, 2 * M_PI);
         },
         kPlaque, {1.6, 0.35, 0.3, 0.3, 0});
  cairo_new_path(cr);
  cairo_arc(cr, badge.x, badge.y, badge.r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kBrass);
  cairo_stroke(cr);
  MenuButton(cr, kHudMenuButton.x, kHudMenuButton.y);
}

void LitMenuButton(cairo_t* cr, int w, int h) {
  SoftDisc(cr, w / 2.0, h / 2.0, 20, 0xC0FFE9A0, 0.55);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, 17.5, 0, 2 * M_PI);
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xFFFFF6D0);
  cairo_stroke(cr);
}

DrawFn DialFace(bool streak) {
  return [streak](cairo_t* cr, int w, int h) {
    DrawDialFace(cr, w / 2.0, h / 2.0, w / 2.0 - 1, streak);
    // a small emblem under the pivot: a spade for digging, a flame for the streak
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.72);
    if (streak) {
      Volume(cr,
             [](cairo_t* c) {
               cairo_move_to(c, 0, -8);
               cairo_curve_to(c, 6, -3, 6, 4, 0, 6);
               cairo_curve_to(c, -6, 4, -6, -3, 0, -8);
               cairo_close_path(c);
             },
             0xFFF07A2A, {1, 0, 0.4, 0.6, 0});
    } else {
      Volume(cr,
             [](cairo_t* c) {
               cairo_move_to(c, -5, -6);
               cairo_line_to(c, 5, -6);
               cairo_line_to(c, 5, 0);
               cairo_curve_to(c, 5, 4, 1, 6, 0, 7);
               cairo_curve_to(c, -1, 6, -5, 4, -5, 0);
               cairo_close_path(c);
             },
             0xFF8A96A4, {1, 0, 0.4, 0.6, 0});
    }
    cairo_restore(cr);
  };
}

void Dials(BankBuilder& b) {  // 0
  b.Anim({b.Single(800, 150, 0, 0, HudFrame),
          b.Single(40, 40, int(kHudMenuButton.x - 20), int(kHudMenuButton.y - 20), LitMenuButton),
          b.Single(92, 92, int(kHudDugDial.x - 46), int(kHudDugDial.y - 46), DialFace(false)),
          b.Single(92, 92, int(kHudStreakDial.x - 46), int(kHudStreakDial.y - 46), DialFace(true)),
          b.Single(8, 44, -4, -40,
                   [](cairo_t* cr, int w, int h) { DrawNeedle(cr, w, h, 0xFFD03A2E); }),
          b.Single(8, 44, -4, -40,
                   [](cairo_t* cr, int w, int h) { DrawNeedle(cr, w, h, 0xFF2E3440); })});
}

// The streak display round the right dial: six lamps, lit all round when the streak is full.
DrawFn StreakRing(bool full) {
  return [full](cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    if (full) {
      cairo_new_path(cr);
      cairo_arc(cr, c, h / 2.0, 49, 0, 2 * M_PI);
      cairo_set_line_width(cr, 9);
      SetColour(cr, 0x70FFB030);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, c, h / 2.0, 49, 0, 2 * M_PI);
      cairo_set_line_width(cr, 3.5);
      SetColour(cr, 0xFFFFE070);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
      double a = 2.0 - 2.9 * (i + 0.5) / 6 - M_PI / 2, x = c + 49 * std::cos(a),
             y = h / 2.0 + 49 * std::sin(a);
      if (full) SoftDisc(cr, x, y, 7, 0xC0FFD040);
      Volume(cr,
             [=](cairo_t* cc) {
               cairo_new_sub_path(cc);
               cairo_arc(cc, x, y, 3.4, 0, 2 * M_PI);
             },
             full ? 0xFFFFE890 : 0xFF6A8AA8, {1, 0, 0.4, 0.8, 0});
    }
  };
}

void TimeGauge(BankBuilder& b) {  // 2
  int tube = b.Picture(30, 270, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, 2, 24, 26, h - 24, 10);  // the glass, with its shine down the left
    cairo_pattern_t* g = Stops(cairo_pattern_create_linear(2, 0, 28, 0), {{0, 0x50FFFFFF},
                                                                          {0.2, 0x70FFFFFF},
                                                                          {0.35, 0x10FFFFFF},
                                                                          {0.85, 0x18FFFFFF},
                                                                          {1, 0x50203040}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, 0xFF5A3A1C);
    cairo_stroke(cr);
    for (int i = 1; i < 8; ++i)
      StrokeLine(cr, 22, 28 + i * 29.6, 27, 28 + i * 29.6, 1.2, 0x90FFFFFF);  // marks
    // a brass cap with a clock face
    Volume(cr, [](cairo_t* c) { RoundRect(c, 0.5, 14, 29, 14, 4); }, kBrass,
           {1.4, 0.3, 0.5, 0.6, 0});
    Volume(cr,
           [](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_arc(c, 15, 12, 11, 0, 2 * M_PI);
           },
           kBrass, {1.4, 0.3, 0.5, 0.6, 0});
    FillCircle(cr, 15, 12, 8, 0xFFF6EEDA);
    StrokeLine(cr, 15, 12, 15, 6.5, 1.6, 0xFF2E3440);
    StrokeLine(cr, 15, 12, 19, 13.5, 1.6, 0xFF2E3440);
    (void)w;
  });
  // The tube's hit box is the fill's height over the tube's width: the board reads the fill's
  // height from it.
  const HudBox& fill = kHudTimeFill;
  int s0 = b.Step(b.Frame({b.Part(tube, int(kHudTimeGauge.x), int(kHudTimeGauge.y))},
                          {int(fill.x), int(fill.y), int(kHudTimeGauge.w), int(fill.h)}));
  int s1 = b.Single(int(fill.w), int(fill.h), 0, 0, [](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(2, 0, w, 0);
    ColourStop(p, 0, 0xFF2A78C0);
    ColourStop(p, 0.3, 0xFF6CC4F4);
    ColourStop(p, 0.55, 0xFF3A98DA);
    ColourStop(p, 1, 0xFF1E5A9A);
    RoundRect(cr, 3, 0, w - 4, h, 8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  int s2 = b.Corner(22, 6, [](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 + 1, h / 2.0);
    cairo_scale(cr, w / 2.0 - 1, h / 2.0);
    SoftDisc(cr, 0, 0, 1, 0xFFD8F4FF, 0.5);
    cairo_restore(cr);
  });
  std::vector<int> s = {s0, s1, s2};
  for (int i = 0; i < 3; ++i)
    s.push_back(b.Centred(8, 8, [i](cairo_t* cr, int w, int h) {
      cairo_new_path(cr);
      cairo_arc(cr, w / 2.0, h / 2.0, 2.5 + i * 0.5, 0, 2 * M_PI);
      cairo_set_line_width(cr, 1);
      SetColour(cr, 0xE0FFFFFF);
      cairo_stroke(cr);
      FillCircle(cr, w / 2.0 - 1, h / 2.0 - 1, 0.9, 0xFFFFFFFF);
    }));
  b.Anim(s);
}

// The tool's icon pressed into the disc: a dark hollow with a light lower edge, grey so that
// the board's tint colours it with the rest of the disc.
void EngravedIcon(cairo_t* cr, int tool) {
  cairo_push_group(cr);
  cairo_translate(cr, 7, 6);
  DrawToolIcon(cr, tool, 26);
  cairo_pattern_t* icon = cairo_pop_group(cr);
  cairo_save(cr);
  cairo_translate(cr, 0.9, 0.9);
  SetColour(cr, 0x90FFFFFF);
  cairo_mask(cr, icon);
  cairo_restore(cr);
  SetColour(cr, 0xB0505050);
  cairo_mask(cr, icon);
  cairo_pattern_destroy(icon);
}

// The charge gauge, added in white over the button from the bottom up as far as the tool has
// charged: a bright band round the rim, a lighter face and a lit lip under the disc, so the
// level stands out at a glance and the first charge shows at once.
void ChargeGauge(cairo_t* cr, int, int) {
  cairo_new_path(cr);
  cairo_arc(cr, 20, 20, 15, 0, 2 * M_PI);
  SetColour(cr, 0x50FFFFFF);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 20, 20, 16.8, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3.6);
  SetColour(cr, 0xFFFFFFFF);
  cairo_stroke(cr);
  cairo_save(cr);  // the cradle: a crescent hugging the disc's foot, below its outline
  cairo_rectangle(cr, 0, 30, 40, 17);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  OvalPath(cr, 20, 24.5, 17.5, 21.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 20, 20, 19.8, 0, 2 * M_PI);
  SetColour(cr, 0xFFFFFFFF);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ToolButton(BankBuilder& b, int tool) {  // 3-6
  std::vector<int> s;
  // white and grey only: the board tints it with the colour of the items that charge it
  s.push_back(b.Single(40, 40, int(kHudToolButtons[tool].x), int(kHudToolButtons[tool].y),
                       [tool](cairo_t* cr, int, int) {
                         Volume(cr,
                                [](cairo_t* c) {
                                  cairo_new_sub_path(c);
                                  cairo_arc(c, 20, 20, 18.5, 0, 2 * M_PI);
                                },
                                0xFFE4E4E4, {1.6, 0.35, 0.6, 0.7, 0});
                         cairo_new_path(cr);
                         cairo_arc(cr, 20, 20, 14.5, 0, 2 * M_PI);
                         cairo_set_line_width(cr, 1.2);
                         SetColour(cr, 0x70000000);
                         cairo_stroke(cr);
                         EngravedIcon(cr, tool);
                       }));
  s.push_back(b.Corner(40, 47, ChargeGauge));
  s.push_back(b.Corner(2, 2, [](cairo_t*, int, int) {}));  // unused look
  for (int pips = 1; pips <= 3; ++pips) {
    s.push_back(b.Corner(40, 40, [tool, pips](cairo_t* cr, int, int) {
      cairo_save(cr);
      cairo_translate(cr, 6, 4);
      DrawToolIcon(cr, tool, 28);
      cairo_restore(cr);
      for (int i = 0; i < pips; ++i) {
        double x = 20 + (i - (pips - 1) / 2.0) * 8;
        Volume(cr, [x](cairo_t* c) { StarPath(c, x, 34, 4, 1.8, 4); }, 0xFFFFD040,
               {1, 0, 0.4, 0.8, 0});
      }
    }));
  }
  s.push_back(b.Corner(40, 40, [](cairo_t* cr, int, int) { DrawPadlock(cr, 20, 21, 22); }));
  b.Anim(s);
}

// The picture-board panel across the top left (slots at 44 + 86c, 44): a wooden board with
// round sockets, the hint button's place and the menu tab below.
DrawFn BoardPanel(int slots, int hintX) {
  return [=](cairo_t* cr, int w, int) {
    // The menu tab hangs from the panel at the screen's left edge, centred on the button's
    // click circle at (18, 99), so the whole tab can be clicked.
    RoundRect(cr, -8, 76, 46, 36, 8);
    SetColour(cr, Shade(kWood, 0.9));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, kBrass);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; ++i) StrokeLine(cr, 10, 101 + i * 4, 26, 101 + i * 4, 1.6, 0xFFFFF0D0);
    RoundRect(cr, 0, -20, w, 110, 22);
    cairo_pattern_t* g = Vertical(0, 90, Shade(kWood, 1.2), Shade(kWood, 0.8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 3);
    SetColour(cr, kBrass);
    cairo_stroke(cr);
    for (int c = 0; c < slots; ++c) {
      double x = 44 + 86 * c;
      SoftDisc(cr, x, 45, 36, 0x50000000, 0.75);
      FillCircle(cr, x, 44, 32, Shade(kPlaque, 1.1));
      cairo_new_path(cr);
      cairo_arc(cr, x, 44, 32, 0, 2 * M_PI);
      cairo_set_line_width(cr, 2);
      SetColour(cr, kBrass);
      cairo_stroke(cr);
    }
    RoundRect(cr, hintX - 2, 0, 54, 44, 10);
    SetColour(cr, 0x50000000);
    cairo_fill(cr);
  };
}

void LitTab(cairo_t* cr, int w, int h) {
  RoundRect(cr, 0, 0, w, h, 8);
  SetColour(cr, 0x70FFE9A0);
  cairo_fill(cr);
}

// The hint button: a magnifying glass on a brass plate; its charge is a warm glow.
void HintButton(cairo_t* cr, int w, int h) {
  Volume(cr, [w, h](cairo_t* c) { RoundRect(c, 2, 2, w - 4, h - 4, 9); }, kBrass,
         {1.6, 0.3, 0.5, 0.6, 0});
  cairo_new_path(cr);
  cairo_arc(cr, 22, 18, 8, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, 0xFF4A3010);
  cairo_stroke_preserve(cr);
  SetColour(cr, 0x80C8E8FF);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokeLine(cr, 28, 24, 35, 31, 4.5, 0xFF4A3010);
  FillCircle(cr, 19.5, 15.5, 2, 0xC0FFFFFF);
}

void HintCharge(cairo_t* cr, int w, int h) {
  RoundRect(cr, 2, 2, w - 4, h - 4, 9);
  FillWith(cr, Vertical(0, h, 0x60FFF0A0, 0xC0FFD040));
}

// A little framed picture, the sign of picture boards.
void PictureSign(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_scale(cr, s / 24, s / 24);
  Volume(cr, [](cairo_t* c) { RoundRect(c, 1.5, 3, 21, 18, 2.5); }, kBrass,
         {1.2, 0.3, 0.5, 0.6, 0});
  cairo_rectangle(cr, 4.5, 6, 15, 12);
  FillWith(cr, Vertical(6, 18, 0xFF8EC5E8, 0xFFD8EEF8));
  PolyPath(cr, {4.5, 18, 9, 11, 13, 15, 16, 12, 19.5, 18});
  Fill(cr, 0xFF5E9A45);
  FillCircle(cr, 16, 9, 1.6, 0xFFFFF0A0);
  cairo_restore(cr);
}

void UnlockSign(cairo_t* cr, int w, int) {
  Volume(cr, [w](cairo_t* c) { StarPath(c, w / 2.0, w / 2.0, w / 2.0 - 1, w / 4.5, 5); },
         0xFFF2B83C, {1.2, 0.3, 0.5, 0.8, 0});
}

// A used tool or an emptied basket: a green seal with a tick, the mark of a job done.
void UsedStamp(cairo_t* cr, int w, int h) {
  const double c = w / 2.0, m = h / 2.0;
  Volume(cr,
         [c, m](cairo_t* p) {
           cairo_new_sub_path(p);
           cairo_arc(p, c, m, 19, 0, 2 * M_PI);
         },
         0xF0489E44, {1.8, 0.3, 0.45, 0.6, 0});
  cairo_new_path(cr);
  cairo_arc(cr, c, m, 15.5, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0x90E8F5D0);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  PolyPath(cr, {c - 9, m + 0.5, c - 2.5, m + 7, c + 10, m - 7.5}, false);
  cairo_set_line_width(cr, 7);
  SetColour(cr, 0x802A5A20);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4.5);
  SetColour(cr, 0xFFFFFFFF);
  cairo_stroke(cr);
}

void DoneBadge(cairo_t* cr, int w, int h) {
  Volume(cr,
         [w, h](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, w / 2.0, h / 2.0, w / 2.0 - 1.5, 0, 2 * M_PI);
         },
         0xFF4FAE48, {1.4, 0.3, 0.5, 0.7, 0});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  PolyPath(cr, {6.5, 12.5, 10.5, 16.5, 17.5, 8}, false);
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xFFFFFFFF);
  cairo_stroke(cr);
}

// The results decorations: a gold medal on a ribbon and a rosette.
DrawFn Medal(bool rosette) {
  return [rosette](cairo_t* cr, int w, int) {
    const double c = w / 2.0;
    if (rosette) {
      Volume(cr,
             [c](cairo_t* cc) {
               for (int i = 0; i < 10; ++i) {
                 double a = i * M_PI / 5;
                 cairo_new_sub_path(cc);
                 cairo_arc(cc, c + 12 * std::cos(a), 20 + 12 * std::sin(a), 8, 0, 2 * M_PI);
               }
             },
             0xFFE0506A, {1.2, 0.3, 0.4, 0.4, 0});
      Volume(cr,
             [c](cairo_t* cc) {
               cairo_new_sub_path(cc);
               cairo_arc(cc, c, 20, 10, 0, 2 * M_PI);
             },
             0xFFF2C94C, {1.2, 0, 0.5, 0.9, 0});
      PolyPath(cr, {c - 9, 30, c - 4, 30, c - 6, 46, c - 11, 42});
      Fill(cr, 0xFFC8324A);
      PolyPath(cr, {c + 4, 30, c + 9, 30, c + 11, 42, c + 6, 46});
      Fill(cr, 0xFFC8324A);
    } else {
      PolyPath(cr, {c - 12, 0, c - 4, 0, c + 4, 22, c - 4, 22});
      Fill(cr, 0xFF3A78C8);
      PolyPath(cr, {c + 4, 0, c + 12, 0, c + 4, 22, c - 4, 22});
      Fill(cr, 0xFFC8324A);
      Volume(cr,
             [c](cairo_t* cc) {
               cairo_new_sub_path(cc);
               cairo_arc(cc, c, 32, 14, 0, 2 * M_PI);
             },
             0xFFF2C94C, {1.6, 0.3, 0.5, 0.9, 0});
      Volume(cr, [c](cairo_t* cc) { StarPath(cc, c, 32, 8, 3.5, 5); }, 0xFFFFE9A0,
             {0.8, 0, 0.3, 0.6, 0});
    }
  };
}

DrawFn CursorIcon(int tool, int power) {
  return [=](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0x70FFFFFF, 0.3);
    double s = 24 + power * 4;
    cairo_translate(cr, (w - s) / 2, (h - s) / 2);
    DrawToolIcon(cr, tool, s);
  };
}

DrawFn SameKindCursor(int i) {
  return [i](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0 - i, 0xA0C890FF, 0.3);
    cairo_save(cr);
    cairo_translate(cr, 5, 5);
    DrawToolIcon(cr, 3, 30);
    cairo_restore(cr);
    for (int k = 0; k < 4; ++k) {
      double a = i * 0.8 + k * M_PI / 2, r = 15 + (k + i) % 2 * 3;
      StarPath(cr, w / 2.0 + r * std::cos(a), h / 2.0 + r * std::sin(a), 3, 0.8, 4);
      SetColour(cr, 0xFFFFFFFF);
      cairo_fill(cr);
    }
  };
}

DrawFn BeamTile(int i) {
  return [i](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    ColourStop(p, 0, 0x00FFFFFF);
    ColourStop(p, 0.3, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(70 + 20 * i)));
    ColourStop(p, 0.5, 0xFFFFFFFF);
    ColourStop(p, 0.7, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(70 + 20 * i)));
    ColourStop(p, 1, 0x00FFFFFF);
    cairo_rectangle(cr, 0, 0, w, h);
    FillWith(cr, p);
  };
}

void Overlay(cairo_t* cr, int w, int h) {
  cairo_pattern_t* p =
      Stops(cairo_pattern_create_radial(w / 2.0, h / 2.0, 30, w / 2.0, h / 2.0, w * 0.62),
            {{0, 0x00000000}, {0.7, 0x20100800}, {1, 0x70100800}});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

DrawFn HintRing() {
  return [](cairo_t* cr, int w, int h) {
    SoftDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0x60FFE070, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, 25, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0xFFFFF0A0);
    cairo_stroke(cr);
  };
}

}  // namespace

void BuildHudBank(BankBuilder& b) {
  Dials(b);  // 0
  const int ringX = int(kHudStreakDial.x - 55), ringY = int(kHudStreakDial.y - 55);
  b.Anim({b.Single(110, 110, ringX, ringY, StreakRing(false)),
          b.Single(110, 110, ringX, ringY, StreakRing(true))});                             // 1
  TimeGauge(b);                                                                             // 2
  for (int t = 0; t < 4; ++t) ToolButton(b, t);                                             // 3-6
  b.Anim({b.Single(420, 120, 0, 0, BoardPanel(4, 345)), b.Single(36, 24, 0, 89, LitTab)});  // 7
  b.Anim({b.Single(180, 120, 0, 0, BoardPanel(1, 86)), b.Single(36, 24, 0, 89, LitTab)});   // 8
  b.Anim({b.Corner(50, 40, HintButton), b.Corner(50, 40, HintCharge)});                     // 9
  // step 1 marks the town's play button (drawn at 747, 538) when a picture board is next: inside
  // the button left of its play triangle, clear of the triangle and of the rim
  b.Anim({b.Centred(60, 60, HintRing()),
          b.Single(23, 23, -28, -10, [](cairo_t* cr, int, int) { PictureSign(cr, 23); }),
          b.Corner(24, 24, UnlockSign),
          b.Corner(32, 32, [](cairo_t* cr, int, int) { PictureSign(cr, 32); })});  // 10
  for (int t = 0; t < 3; ++t)
    b.Anim({b.Centred(40, 40, CursorIcon(t, 1)), b.Centred(40, 40, CursorIcon(t, 2)),
            b.Centred(40, 40, CursorIcon(t, 3))});  // 11-13
  b.Anim({b.Centred(40, 40, SameKindCursor(0)), b.Centred(40, 40, SameKindCursor(1)),
          b.Centred(40, 40, SameKindCursor(2)), b.Centred(40, 40, SameKindCursor(3))});  // 14
  b.Anim({b.Single(16, 12, 0, -6, BeamTile(0)), b.Single(16, 12, 0, -6, BeamTile(1)),
          b.Single(16, 12, 0, -6, BeamTile(2))});                           // 15
  b.Anim({b.Corner(200, 150, Overlay)});                                    // 16
  b.Anim({b.Centred(50, 50, UsedStamp), b.Corner(24, 24, DoneBadge)});      // 17
  b.Anim({b.Corner(48, 48, Medal(false)), b.Corner(48, 48, Medal(true))});  // 18
}
