// Entry 57: the walker. Every frame has its feet at the instance position (the board draws it
// at the cell's x + 20, y + 30), the body above.
#include <cmath>

#include "banks.h"

namespace {

enum Facing { kLeft, kRight, kUp, kDown };

// A small figure: legs apart by `stride`, arms by `wave`; a face shows which way it looks.
DrawFn Figure(Facing f, double stride, double wave, double bob) {
  return [=](cairo_t* cr, int w, int h) {
    double cx = w / 2.0, feet = h - 2, hip = feet - 16 - bob;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    SetColour(cr, 0xFF4A3A2A);
    cairo_move_to(cr, cx - 3, hip);
    cairo_line_to(cr, cx - 3 - stride, feet);
    cairo_move_to(cr, cx + 3, hip);
    cairo_line_to(cr, cx + 3 + stride, feet);
    cairo_stroke(cr);
    RoundRect(cr, cx - 9, hip - 18, 18, 20, 6);  // tunic
    SetColour(cr, 0xFF3F7FBF);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0xFFE8B98A);
    cairo_move_to(cr, cx - 9, hip - 14);
    cairo_line_to(cr, cx - 13, hip - 4 - wave);
    cairo_move_to(cr, cx + 9, hip - 14);
    cairo_line_to(cr, cx + 13, hip - 4 + wave);
    cairo_stroke(cr);
    double hy = hip - 27;
    FillCircle(cr, cx, hy, 9, 0xFFE8B98A);
    cairo_arc(cr, cx, hy - 2, 9.5, M_PI, 2 * M_PI);  // cap
    SetColour(cr, 0xFFC8503C);
    cairo_fill(cr);
    if (f == kUp) return;  // back view: no face
    double ex = f == kLeft ? -4 : (f == kRight ? 4 : 0);
    FillCircle(cr, cx + ex - 2.5, hy + 1, 1.3, 0xFF222222);
    FillCircle(cr, cx + ex + 2.5, hy + 1, 1.3, 0xFF222222);
  };
}

constexpr int kW = 40, kH = 56;

int Pose(BankBuilder& b, Facing f, double stride, double wave, double bob, int duration) {
  return b.Single(kW, kH, -kW / 2, -kH + 2, Figure(f, stride, wave, bob), 0, duration);
}

// Idle poses run 1.2-1.6 s and stop: the board re-tests the level's end as each one ends.
void Idle(BankBuilder& b, Facing f, int kind) {
  std::vector<int> s;
  for (int i = 0; i < 4; ++i) {
    double bob = kind == 0 ? (i % 2) : 0, wave = kind == 2 ? (i % 2 ? 10 : 0) : 0;
    s.push_back(Pose(b, kind == 1 && i % 2 ? (f == kLeft ? kRight : kLeft) : f, 0, wave, bob, 30 + 10 * kind));
  }
  b.Anim(s, false);
}

// One walk cycle is about half a second: one cell at 80 px/s.
void Walk(BankBuilder& b, Facing f) {
  const double strides[4] = {-5, 0, 5, 0};
  std::vector<int> s;
  for (int i = 0; i < 4; ++i) s.push_back(Pose(b, f, strides[i], strides[i], i % 2, 13));
  b.Anim(s, true);
}

}  // namespace

void BuildWalkerBank(BankBuilder& b) {
  for (int k = 0; k < 3; ++k) Idle(b, kLeft, k);   // 0-2
  Walk(b, kLeft);                                   // 3
  for (int k = 0; k < 3; ++k) Idle(b, kRight, k);  // 4-6
  Walk(b, kRight);                                  // 7
  Walk(b, kUp);                                     // 8
  Walk(b, kDown);                                   // 9
}
