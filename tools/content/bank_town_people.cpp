// The town's visitors: small figures drawn in four layers around their own points (body at the
// feet, head 14 px above, detail 24 px above, hat 30 px above). The front view faces down-left,
// the back view up-right; the town mirrors them for the other two directions.
#include <cmath>
#include <vector>

#include "bank_builder.h"
#include "bank_town_art.h"

namespace townart {
namespace {

constexpr uint32_t kSkin = 0xFFF0C8A0;

struct Outfit {
  uint32_t top, bottom;  // shirt or dress top; skirt or trousers
  bool skirt;
};

Outfit OutfitOf(bool second, int variant) {
  static const Outfit kOutfits[2][2] = {
      {{0xFFE07A7A, 0xFFC85A5A, true}, {0xFF7AA8E0, 0xFF5A84C0, true}},
      {{0xFF7DBA6A, 0xFF7A5A40, false}, {0xFFE8C35A, 0xFF5A6478, false}}};
  return kOutfits[second ? 1 : 0][variant & 1];
}

uint32_t HairOf(bool second, int look) {
  static const uint32_t kHair[2][2] = {{0xFF6E4326, 0xFFE0B060}, {0xFF2E2A28, 0xFFB85A2A}};
  return kHair[second ? 1 : 0][look & 1];
}

// Body around the feet at (0, 0): legs, then the torso with its arms. phase -1..1 swings them.
void Body(cairo_t* cr, const Outfit& o, bool back, double phase, double bob) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double legs[2] = {phase * 2.5, -phase * 2.5};
  for (int i = 0; i < 2; ++i) {
    const double hx = i ? 1.8 : -1.8;
    for (double lw : {3.6, 2.2}) {
      cairo_set_line_width(cr, lw);
      SetColour(cr, lw > 3 ? kInk : (o.skirt ? kSkin : o.bottom));
      cairo_move_to(cr, hx, -8 + bob);
      cairo_line_to(cr, hx + legs[i], -1);
      cairo_stroke(cr);
    }
    FillCircle(cr, hx + legs[i] - (back ? -0.6 : 0.6), -0.8, 1.6, 0xFF4A3428);
  }
  if (o.skirt) {
    Path(cr, {-3.6, -15 + bob, 3.6, -15 + bob, 5.6, -5 + bob, -5.6, -5 + bob});
    Fill(cr, o.bottom, 1);
  } else {
    Path(cr, {-3.6, -10 + bob, 3.6, -10 + bob, 3.6, -7 + bob, -3.6, -7 + bob});
    Fill(cr, o.bottom, 1);
  }
  RoundRect(cr, -4, -19 + bob, 8, 10, 2.5);
  Fill(cr, o.top, 1);
  for (int i = 0; i < 2; ++i) {
    const double sx = i ? 4.2 : -4.2, swing = (i ? -phase : phase) * 2.2;
    for (double lw : {3.0, 1.8}) {
      cairo_set_line_width(cr, lw);
      SetColour(cr, lw > 2.5 ? kInk : Shade(o.top, 0.9));
      cairo_move_to(cr, sx, -17.5 + bob);
      cairo_line_to(cr, sx + swing * 0.4 + (i ? 0.6 : -0.6), -11 + bob);
      cairo_stroke(cr);
    }
  }
}

// Head around (0, -10) of its layer point: the face turned down-left, or the back of the head.
void Head(cairo_t* cr, uint32_t hair, bool back, bool second, int pose, double bob) {
  const double cy = -10 + bob;
  FillCircle(cr, 0, cy, 5.6, kInk);
  FillCircle(cr, 0, cy, 4.6, back ? hair : kSkin);
  if (back) {
    FillCircle(cr, 1.2, cy - 1.2, 1.6, Shade(hair, 1.2));
    return;
  }
  // hair over the top and to the back (right), longer for the first gender
  cairo_new_path(cr);
  cairo_arc(cr, 0.6, cy - 0.6, 4.7, M_PI * 1.05, M_PI * 2.25);
  cairo_close_path(cr);
  SetColour(cr, hair);
  cairo_fill(cr);
  if (!second) FillCircle(cr, 3.6, cy + 2.2, 2.2, hair);
  const double look = pose == 1 ? 1.0 : 0.0;
  if (pose == 3) {
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, kInk);
    cairo_move_to(cr, -3.2, cy + 0.2);
    cairo_line_to(cr, -1.6, cy + 0.2);
    cairo_move_to(cr, -0.4, cy + 0.2);
    cairo_line_to(cr, 1.0, cy + 0.2);
    cairo_stroke(cr);
  } else {
    FillCircle(cr, -2.4 + look, cy + 0.2, 0.75, kInk);
    FillCircle(cr, 0.3 + look, cy + 0.2, 0.75, kInk);
  }
  FillCircle(cr, -3.0, cy + 2.0, 1.0, 0x66E86A6A);
}

// Detail d around its layer point (24 px above the feet): a scarf, a basket, a satchel, a flower.
void Detail(cairo_t* cr, int d, bool back) {
  switch (d) {
    case 0:
      RoundRect(cr, -4.4, 4.2, 8.8, 2.8, 1.2);
      Fill(cr, 0xFFD9483B, 0.9);
      Path(cr, {back ? -2.5 : 1.5, 6.5, back ? -0.5 : 3.5, 6.5, back ? -1.0 : 4.0, 11,
                back ? -3.0 : 2.0, 11});
      Fill(cr, 0xFFD9483B, 0.9);
      break;
    case 1:
      if (back) break;  // carried in front, hidden by the body from behind
      cairo_set_line_width(cr, 1);
      SetColour(cr, kInk);
      cairo_new_path(cr);
      cairo_arc(cr, -5.5, 13.5, 2.6, M_PI, 2 * M_PI);
      cairo_stroke(cr);
      Path(cr, {-9, 13.5, -2, 13.5, -3, 18, -8, 18});
      Fill(cr, 0xFFC8944E, 1);
      FillCircle(cr, -6.5, 13, 1.3, 0xFFD9483B);
      break;
    case 2:
      cairo_set_line_width(cr, 1.3);
      SetColour(cr, 0xFF6B4A30);
      cairo_move_to(cr, -3.4, 5.5);
      cairo_line_to(cr, 3.4, 14);
      cairo_stroke(cr);
      RoundRect(cr, back ? -6.5 : 2.5, 12.5, 5, 4.5, 1);
      Fill(cr, 0xFF9B6B43, 0.9);
      break;
    default:
      if (back) break;
      FillCircle(cr, -2, 7, 1.8, 0xFFF2F0E8);
      FillCircle(cr, -2, 7, 0.8, 0xFFF2C94C);
      break;
  }
}

// Hat h around its layer point (30 px above the feet): straw hat, beret, top hat, cap.
void Hat(cairo_t* cr, int h, bool back) {
  switch (h) {
    case 0:
      cairo_save(cr);
      cairo_scale(cr, 1, 0.35);
      FillCircle(cr, 0, 8, 7.5, kInk);
      FillCircle(cr, 0, 8, 6.6, 0xFFE8CC78);
      cairo_restore(cr);
      RoundRect(cr, -3.6, -1, 7.2, 3.8, 1.8);
      Fill(cr, 0xFFE8CC78, 0.9);
      cairo_rectangle(cr, -3.6, 1.4, 7.2, 1.2);
      Fill(cr, 0xFFD9483B, 0);
      break;
    case 1:
      cairo_save(cr);
      cairo_scale(cr, 1, 0.55);
      FillCircle(cr, back ? -0.8 : 0.8, 2.5, 5.6, kInk);
      FillCircle(cr, back ? -0.8 : 0.8, 2.5, 4.8, 0xFFB03A4A);
      cairo_restore(cr);
      break;
    case 2:
      Path(cr, {-3.4, -4.5, 3.4, -4.5, 3.4, 2.6, -3.4, 2.6});
      Fill(cr, 0xFF2E2E3A, 0.9);
      Path(cr, {-5.6, 2.2, 5.6, 2.2, 5.6, 3.6, -5.6, 3.6});
      Fill(cr, 0xFF2E2E3A, 0.9);
      cairo_rectangle(cr, -3.4, 0.8, 6.8, 1.2);
      Fill(cr, 0xFF8C6AC8, 0);
      break;
    default:
      cairo_new_path(cr);
      cairo_arc(cr, 0, 3, 4.6, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      Fill(cr, 0xFF5A7A5A, 0.9);
      Path(cr, {back ? 3.6 : -7.6, 2.0, back ? 7.6 : -3.6, 2.0, back ? 7.6 : -3.6, 3.6,
                back ? 3.6 : -7.6, 3.6});
      Fill(cr, 0xFF4A6A4A, 0.8);
      break;
  }
}

// A picture w x h whose point sits at (px, py) of it; `draw` works in coordinates around the point.
int Layer(BankBuilder& b, int w, int h, int px, int py, std::function<void(cairo_t*)> draw,
          int duration) {
  return b.Single(
      w, h, -px, -py,
      [draw, px, py](cairo_t* cr, int, int) {
        cairo_translate(cr, px, py);
        draw(cr);
      },
      0, duration);
}

constexpr int kWalkStep =
    12;  // hundredths of a second per walking step; body and head stay in step
const double kPhases[4] = {1, 0, -1, 0};
const double kBobs[4] = {0, -1, 0, -1};

void BodyAnims(BankBuilder& b, bool second, bool back) {
  for (int v = 0; v < 2; ++v)
    b.Anim({Layer(
        b, 18, 24, 9, 22, [=](cairo_t* cr) { Body(cr, OutfitOf(second, v), back, 0, 0); }, 10)});
  for (int v = 0; v < 2; ++v) {
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i)
      steps.push_back(Layer(
          b, 18, 24, 9, 22,
          [=](cairo_t* cr) { Body(cr, OutfitOf(second, v), back, kPhases[i], kBobs[i]); },
          kWalkStep));
    b.Anim(steps, true);
  }
}

void HeadAnims(BankBuilder& b, bool second, bool back) {
  // standing: three poses per look, each 1.4 to 2.6 s; its end lets the town pick the next
  for (int look = 0; look < 2; ++look)
    for (int pose = 0; pose < 3; ++pose) {
      const uint32_t hair = HairOf(second, look);
      const int hold = 90 + 40 * pose;
      std::vector<int> steps = {
          Layer(
              b, 14, 16, 7, 16,
              [=](cairo_t* cr) {
                Head(cr, hair, back, second, pose == 1 ? 1 : 0, pose == 2 ? 0.6 : 0);
              },
              hold),
          Layer(
              b, 14, 16, 7, 16, [=](cairo_t* cr) { Head(cr, hair, back, second, 3, 0); }, 12),
          Layer(
              b, 14, 16, 7, 16, [=](cairo_t* cr) { Head(cr, hair, back, second, 0, 0); }, 40)};
      b.Anim(steps);
    }
  for (int look = 0; look < 2; ++look) {
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i)
      steps.push_back(Layer(
          b, 14, 16, 7, 16,
          [=](cairo_t* cr) { Head(cr, HairOf(second, look), back, second, 0, kBobs[i]); },
          kWalkStep));
    b.Anim(steps, true);
  }
}

}  // namespace

void BuildVisitorAnims(BankBuilder& b, bool second) {
  std::vector<int> hats;
  for (int i = 0; i < 8; ++i)
    hats.push_back(Layer(
        b, 18, 12, 9, 7, [i](cairo_t* cr) { Hat(cr, i / 2, i % 2 == 1); }, 10));
  b.Anim(hats);  // o + 4: step u + 2h
  std::vector<int> details;
  for (int i = 0; i < 16; ++i) {
    const bool used = i % 4 == 0 || i % 4 == 3;
    details.push_back(
        used ? Layer(
                   b, 22, 24, 11, 2, [i](cairo_t* cr) { Detail(cr, i / 4, i % 4 == 3); }, 10)
             : Layer(
                   b, 2, 2, 1, 1, [](cairo_t*) {}, 10));
  }
  b.Anim(details);  // o + 5: step 3u + 4d
  if (!second)
    b.Anim({b.Single(16, 6, -8, -3,
                     [](cairo_t* cr, int, int) { Shadow(cr, 8, 3, 7.5, 2.6, 0.45); })});  // 6
  else
    b.Filler();  // 33
  for (bool back : {false, true}) {
    BodyAnims(b, second, back);  // o + 7, 8 standing; o + 9, 10 walking (o + 19 ... 22 from behind)
    HeadAnims(b, second, back);  // o + 11 ... 16 standing; o + 17, 18 walking (o + 23 ... 30)
  }
}

}  // namespace townart
