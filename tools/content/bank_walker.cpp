// Entry 57: the walker, a small explorer in a red cap with a satchel. Every frame has its feet
// at the instance position (the board draws it at the cell's x + 20, y + 30), the body above.
// The right-facing poses are the left-facing ones mirrored; the back view shows the satchel, the
// front view the face.
#include <cmath>

#include "art_shared.h"
#include "banks.h"

namespace {

enum Facing { kLeft, kRight, kUp, kDown };

constexpr uint32_t kSkin = 0xFFF2C29A, kHair = 0xFF6A3F22, kCap = 0xFFD8483A, kTunic = 0xFF3F86C8,
                   kTrousers = 0xFF4A5670, kBoots = 0xFF5E3C22, kSatchel = 0xFFB8843E;

struct Pose {
  Facing facing = kLeft;
  double legA = 0, legB = 0;  // leg swing, radians (+ = foot forward)
  double armA = 0, armB = 0;  // arm swing, radians from hanging (+ = forward)
  double bob = 0, hop = 0;    // body drop, whole-figure lift
  bool look = false;          // head turned to the other side
  bool cheer = false;         // both arms up
};

const VolumeLook kSoft = {1.3, 0, 0.35, 0.5, 0};

void Limb(cairo_t* cr, double x, double y, double angle, double length, double width, uint32_t c) {
  double ex = x + std::sin(angle) * length, ey = y + std::cos(angle) * length;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokeLine(cr, x, y, ex, ey, width + 1.6, Shade(c, 0.35));
  StrokeLine(cr, x, y, ex, ey, width, c);
  StrokeLine(cr, x - 0.6, y, ex - 0.6, ey, width * 0.3, WithAlpha(Shade(c, 1.4), 0xA0));
}

void Leg(cairo_t* cr, double x, double hip, double angle, double feet) {
  double len = feet - hip - 2;
  Limb(cr, x, hip, angle, len, 4.2, kTrousers);
  double fx = x + std::sin(angle) * len, fy = hip + std::cos(angle) * len;
  Volume(
      cr, [=](cairo_t* c) { RoundRect(c, fx - 3.2, fy - 1.5, 6.4, 4, 1.8); }, kBoots, kSoft);
}

void Arm(cairo_t* cr, double x, double y, double angle) {
  Limb(cr, x, y, angle, 9, 3.4, kTunic);
  FillCircle(cr, x + std::sin(angle) * 10, y + std::cos(angle) * 10, 2.1, kSkin);
}

// Draws the figure facing left (or straight up / down); the caller mirrors it for the right.
void Figure(cairo_t* cr, const Pose& p, double cx, double feet) {
  const bool side = p.facing == kLeft || p.facing == kRight;
  const double f = side ? -1 : 0;  // the way the face looks along x
  feet -= p.hop;
  const double hip = feet - 13 + p.bob * 0.3, shoulder = hip - 12 + p.bob, head = shoulder - 9.5;
  // the far limbs first
  if (side) {
    Leg(cr, cx + 1, hip, -p.legB * f, feet);
    if (!p.cheer) Arm(cr, cx + 2, shoulder + 2, -p.armB * f);
  } else {
    Leg(cr, cx - 3, hip, p.legA, feet);
    Leg(cr, cx + 3, hip, p.legB, feet);
  }
  auto satchel = [&] {
    Volume(
        cr,
        [=](cairo_t* c) {
          RoundRect(c, side ? cx + 3 : cx - 6, shoulder + 1, side ? 6 : 12, 10, 2.5);
        },
        kSatchel, kSoft);
  };
  if (side) satchel();  // on the back: behind the body in profile
  // body: a tunic with a belt
  Volume(
      cr,
      [=](cairo_t* c) {
        cairo_move_to(c, cx - 6, shoulder);
        cairo_line_to(c, cx + 6, shoulder);
        cairo_curve_to(c, cx + 8, hip - 4, cx + 8, hip, cx + 7, hip + 1);
        cairo_line_to(c, cx - 7, hip + 1);
        cairo_curve_to(c, cx - 8, hip, cx - 8, hip - 4, cx - 6, shoulder);
        cairo_close_path(c);
      },
      kTunic, kSoft);
  cairo_rectangle(cr, cx - 7.5, hip - 3, 15, 2.4);
  SetColour(cr, 0xFF6A4424);
  cairo_fill(cr);
  FillCircle(cr, cx, hip - 1.8, 1.2, 0xFFF2C94C);  // the buckle
  if (p.facing == kUp) {                           // seen from behind, over the body
    satchel();
    StrokeLine(cr, cx - 6, shoulder + 5, cx + 6, shoulder + 5, 1.2, Shade(kSatchel, 0.6));
  }
  if (p.facing == kDown) {  // satchel strap across the chest
    StrokeLine(cr, cx - 5, shoulder + 1, cx + 5, hip - 3, 1.6, Shade(kSatchel, 0.7));
  }
  if (side) {
    Leg(cr, cx - 1, hip, -p.legA * f, feet);
  }
  if (p.cheer) {  // arms flung up either side of the head
    Arm(cr, cx + 5, shoulder + 1, 2.25);
    Arm(cr, cx - 5, shoulder + 1, -2.25);
  }
  // head
  const double hx = cx + (side ? f * 1 : 0);
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, hx, head, 9.2, 0, 2 * M_PI);
         },
         kSkin, {1.3, 0, 0.3, 0.4, 0});
  const double look = side ? (p.look ? -f : f) : 0;  // where the eyes are
  if (p.facing == kUp) {
    cairo_new_path(cr);
    cairo_arc(cr, hx, head + 0.5, 9, 0, 2 * M_PI);
    SetColour(cr, kHair);
    cairo_fill(cr);
  } else {
    cairo_new_path(cr);
    cairo_arc(cr, hx, head - 1, 9.1, M_PI * 1.0, M_PI * 2.0);  // hair under the cap
    SetColour(cr, kHair);
    cairo_fill(cr);
    double ex = hx + look * 3;
    for (int e = -1; e <= 1; e += 2) {
      double x = ex + e * (side ? 2.6 : 3.2) + (side && e * look > 0 ? 0.6 * look : 0);
      double r = side && e * look < 0 ? 1.3 : 1.7;  // the far eye a little smaller
      FillCircle(cr, x, head + 1.8, r + 0.6, 0xFFFFFFFF);
      FillCircle(cr, x + look * 0.5, head + 2, r, 0xFF2A2030);
      FillCircle(cr, x + look * 0.5 - 0.4, head + 1.4, 0.5, 0xFFFFFFFF);
    }
    SoftDisc(cr, ex - 4.8, head + 5, 2.2, 0x80F07070);
    SoftDisc(cr, ex + 4.8, head + 5, 2.2, 0x80F07070);
    cairo_new_path(cr);
    cairo_arc(cr, ex, head + 4.6, p.cheer ? 2.4 : 1.7, 0.15 * M_PI, 0.85 * M_PI);  // smile
    cairo_set_line_width(cr, 1);
    SetColour(cr, 0xFF8A3A2A);
    cairo_stroke(cr);
  }
  // the cap, its peak pointing the way the walker looks
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, hx, head - 3, 9.2, M_PI, 2 * M_PI);
           cairo_close_path(c);
         },
         kCap, {1.3, 0, 0.4, 0.7, 0});
  if (p.facing != kUp) {
    double dir = side ? look : 0;
    Volume(
        cr, [=](cairo_t* c) { OvalPath(c, hx + dir * 7, head - 3, side ? 6 : 9, 1.8); },
        Shade(kCap, 0.8), kSoft);
  }
  FillCircle(cr, hx, head - 11.8, 1.6, 0xFFFFFFFF);  // the cap's button
  // the near arm last
  if (side) {
    if (!p.cheer) Arm(cr, cx - 1, shoulder + 2, -p.armA * f);
  } else if (!p.cheer) {
    Arm(cr, cx - 7, shoulder + 2, p.armA);
    Arm(cr, cx + 7, shoulder + 2, p.armB);
  }
}

DrawFn Draw(Pose p) {
  return [p](cairo_t* cr, int w, int h) {
    // a soft shadow on the ground, then the figure
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h - 2.5);
    cairo_scale(cr, 1, 0.35);
    SoftDisc(cr, 0, 0, 9 - p.hop * 0.4, 0x70000000, 0.4);
    cairo_restore(cr);
    if (p.facing == kRight) {
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
    }
    Figure(cr, p, w / 2.0, h - 2);
  };
}

constexpr int kW = 40, kH = 56;

int Frame(BankBuilder& b, const Pose& p, int duration) {
  return b.Single(kW, kH, -kW / 2, -kH + 2, Draw(p), 0, duration);
}

// Idle poses run 1.2-1.6 s and stop: the board re-tests the level's end as each one ends.
// 0 breathes, 1 looks back over its shoulder, 2 cheers with a hop.
void Idle(BankBuilder& b, Facing f, int kind) {
  std::vector<int> s;
  for (int i = 0; i < 4; ++i) {
    Pose p;
    p.facing = f;
    if (kind == 0) p.bob = (i % 2) * 1.0;
    if (kind == 1) p.look = i == 1 || i == 2;
    if (kind == 2) {
      p.cheer = i != 0 && i != 3;
      p.hop = i == 1 ? 4 : (i == 2 ? 1.5 : 0);
      p.legA = p.hop > 2 ? 0.35 : 0;
      p.legB = p.hop > 2 ? -0.25 : 0;
    }
    s.push_back(Frame(b, p, kind == 2 ? (i == 1 ? 25 : 40) : 30 + 10 * kind));
  }
  b.Anim(s, false);
}

// One walk cycle of six frames is about half a second: one cell at 80 px/s.
void Walk(BankBuilder& b, Facing f) {
  std::vector<int> s;
  for (int i = 0; i < 6; ++i) {
    double phase = std::sin(i * 2 * M_PI / 6), swing = 0.5 * phase;
    Pose p;
    p.facing = f;
    bool side = f == kLeft || f == kRight;
    p.legA = side ? swing : 0.12 * phase;
    p.legB = side ? -swing : -0.12 * phase;
    p.armA = side ? -0.8 * swing : 0.25 * phase;
    p.armB = side ? 0.8 * swing : -0.25 * phase;
    p.bob = std::fabs(std::cos(i * 2 * M_PI / 6)) * 1.5;
    s.push_back(Frame(b, p, i % 2 ? 9 : 8));
  }
  b.Anim(s, true);
}

}  // namespace

void BuildWalkerBank(BankBuilder& b) {
  for (int k = 0; k < 3; ++k) Idle(b, kLeft, k);   // 0-2
  Walk(b, kLeft);                                  // 3
  for (int k = 0; k < 3; ++k) Idle(b, kRight, k);  // 4-6
  Walk(b, kRight);                                 // 7
  Walk(b, kUp);                                    // 8
  Walk(b, kDown);                                  // 9
}
