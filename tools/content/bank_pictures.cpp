// Entries 20-24: the picture-board groups. Stage s of group G is board 4G + s; even stages
// are collect-all boards, odd stages column boards. The stage pictures double as the level
// backdrop. Item steps carry the item's attribute word:
//   bits 0-1 kind (0 piece, 1 target, 3 group member), 2-5 column, 6-9 bit, 10-11 visible,
//   12-15 member group, 16-19 trigger group.
// Column boards list members, then targets, then pieces, so pieces draw on top.
#include <cmath>
#include <string>

#include "banks.h"

namespace {

using namespace palette;

const char* kRegions[5] = {"Mill Meadows", "Willow Brook", "Lantern Harbour", "Fennel Abbey", "Starfall Heights"};
const uint32_t kRegionColour[5] = {0xFF8DB86B, 0xFF6FB8C8, 0xFF6E9AC8, 0xFFB9A06A, 0xFF8E86C8};
const uint32_t kColumnColour[4] = {kBrick, kGold, kTeal, kLilac};

uint32_t Attr(int kind, int column, int bit, int visible, int member, int trigger) {
  return static_cast<uint32_t>(kind | column << 2 | bit << 6 | visible << 10 | member << 12 | trigger << 16);
}

// The group's scene, a little more restored at every stage.
DrawFn StagePicture(int group, int stage) {
  return [=](cairo_t* cr, int w, int h) {
    uint32_t c = kRegionColour[group];
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.6, 0.75, 0.88);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.9, 0.8);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_move_to(cr, 0, h * 0.55);
    cairo_curve_to(cr, w * 0.3, h * 0.4, w * 0.7, h * 0.6, w, h * 0.45);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    SetColour(cr, Shade(c, 0.7 + 0.1 * stage));
    cairo_fill(cr);
    for (int i = 0; i <= stage; ++i) {
      double x = 460 + i * 80, y = 200 - i * 10;
      cairo_rectangle(cr, x, y, 50, 40);
      SetColour(cr, kCream);
      cairo_fill(cr);
    }
    Label(cr, std::string(kRegions[group]) + ", stage " + std::to_string(stage + 1), w / 2.0, h - 30.0, 22,
          0xFF3A2E22);
  };
}

// Odd stages: column c's tool drawn as five fragments, part j = fragment j.
int ToolSlot(BankBuilder& b, int column) {
  std::vector<int> parts;
  for (int j = 0; j < 5; ++j) {
    int r = b.Picture(12, 60, [column, j](cairo_t* cr, int w, int h) {
      RoundRect(cr, 0.5, 6 + (j % 2) * 4, w - 1, h - 12 - (j % 2) * 8, 3);
      SetColour(cr, Shade(kColumnColour[column], 0.8 + 0.1 * j));
      cairo_fill(cr);
    });
    parts.push_back(b.Part(r, -30 + 12 * j, -30));
  }
  return b.Step(b.Frame(parts));
}

struct Box {
  int x, y, w, h;
};

int Item(BankBuilder& b, Box at, DrawFn fn, uint32_t value) {
  int r = b.Picture(at.w, at.h, std::move(fn));
  return b.Step(b.Frame({b.Part(r, at.x, at.y)}), 10, value);
}

// Pieces sit right of and below the top-left panel (x < 420, y < 120), at least 10 px from
// the screen's edges, never touching each other or a target.
Box PieceBox(int i) { return {450 + 66 * (i % 5), 140 + 90 * (i / 5), 40, 40}; }
Box TargetBox(int c) { return {40 + 190 * c, 500, 110, 80}; }

void CollectAllItems(BankBuilder& b, int stage) {
  std::vector<int> s;
  for (int i = 0; i < 16; ++i)
    s.push_back(Item(b, PieceBox(i), Boxed(kGold, std::to_string(stage) + "." + std::to_string(i)),
                     Attr(0, 0, 0, 1, 0, 0)));
  b.Anim(s);
}

void ColumnItems(BankBuilder& b) {
  std::vector<int> s;
  for (int c = 0; c < 4; ++c)  // the repaired things, hidden until their target is used
    for (int m = 0; m < 2; ++m) {
      Box t = TargetBox(c);
      s.push_back(Item(b, {t.x + m * t.w / 2, t.y, t.w / 2, t.h}, Boxed(Shade(kColumnColour[c], 1.3), "fixed"),
                       Attr(3, c, 0, 0, c + 1, 0)));
    }
  for (int c = 0; c < 4; ++c)  // the broken things
    s.push_back(Item(b, TargetBox(c), Boxed(Shade(kColumnColour[c], 0.7), "broken " + std::to_string(c)),
                     Attr(1, c, 0, 1, 0, c + 1)));
  for (int c = 0; c < 4; ++c)  // five fragments of each column's tool
    for (int j = 0; j < 5; ++j)
      s.push_back(Item(b, PieceBox(c * 5 + j), Boxed(kColumnColour[c], std::to_string(c) + "." + std::to_string(j)),
                       Attr(0, c, j, 1, 0, 0)));
  b.Anim(s);
}

int Overlay(BankBuilder& b, int x, int y, const char* label) {
  return b.Single(160, 80, x, y, Boxed(0x90FFFFFF, label));
}

void Decorations(BankBuilder& b, int group) {
  if (group == 1) {  // the wheel appears (e = 1), turns (e >= 1) about (592, 212)
    b.Anim({b.Centred(64, 64, Boxed(kWood, "wheel")), b.Centred(64, 64, Boxed(Shade(kWood, 1.2), "wheel"))});
    b.Anim({Overlay(b, 420, 300, "e = 1")});
    b.Anim({Overlay(b, 600, 320, "e = 3")});
  } else if (group == 2 || group == 4) {
    b.Anim({Overlay(b, 500, 300, "e = 3")});
  } else if (group == 3) {
    b.Anim({Overlay(b, 420, 300, "e = 1")});
    b.Anim({Overlay(b, 600, 320, "e = 3")});
  }
}

}  // namespace

void BuildPictureBank(BankBuilder& b, int group) {
  for (int s = 0; s < 4; ++s) b.Anim({b.Single(800, 600, 0, 0, StagePicture(group, s))});  // 0-3
  for (int s = 0; s < 4; ++s) {                                                               // 4-7
    if (s % 2 == 0) {
      b.Anim({b.Centred(60, 60, Boxed(kWood, "basket"))});
    } else {
      std::vector<int> steps;
      for (int c = 0; c < 4; ++c) steps.push_back(ToolSlot(b, c));
      b.Anim(steps);
    }
  }
  for (int s = 0; s < 4; ++s) {                                                               // 8-11
    if (s % 2 == 0) CollectAllItems(b, s);
    else ColumnItems(b);
  }
  Decorations(b, group);                                                                      // 12+
}
