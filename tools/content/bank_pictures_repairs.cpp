// The broken things of the picture boards, the same things mended, and the small accents that
// come with a repair.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "bank_pictures.h"

namespace pictures {
namespace {

// The point (x, y) is the plank's centre and turn is in radians, clockwise on the picture. Saving
// and restoring keeps the move and turn from leaking into whatever is drawn next.
void Plank(cairo_t* cr, double x, double y, double w, double h, double turn, uint32_t c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  RoundRect(cr, -w / 2, -h / 2, w, h, 2);
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 1, Shade(c, 0.6));
  cairo_restore(cr);
}

// A black ellipse at about a quarter opacity serves as the shadow. Callers draw it first so that
// the object covers it.
void Ground(cairo_t* cr, double w, double h) {
  Ellipse(cr, w / 2, h * 0.9, w * 0.46, h * 0.08);
  SetColour(cr, 0x40000000);
  cairo_fill(cr);
}

void FenceSection(cairo_t* cr, double w, double h, bool broken) {
  Ground(cr, w, h);
  for (int k = 0; k < 5; ++k) {
    // Broken posts lean 0.35 or -0.2 by turns, and the factor (k != 2) holds the middle one
    // upright. The fourth post is left out altogether.
    double x = w * (0.1 + 0.2 * k), lean = broken ? (k % 2 ? 0.35 : -0.2) * (k != 2) : 0;
    if (broken && k == 3) continue;
    // The lean also shifts the post sideways: 0.35 moves it 3.5 to the right.
    Plank(cr, x + lean * 10, h * 0.55, w * 0.09, h * 0.7, lean, broken ? 0xFF8A7658 : 0xFFD8B078);
  }
  Plank(cr, w / 2, h * 0.4, w * 0.95, h * 0.09, broken ? 0.18 : 0,
        broken ? 0xFF7A664C : 0xFFC89C64);
  // A mended fence gets its second rail level at 0.7 of the height; a broken one has a shorter
  // rail lying near the ground at 0.85.
  if (!broken)
    Plank(cr, w / 2, h * 0.7, w * 0.95, h * 0.09, 0, 0xFFC89C64);
  else
    Plank(cr, w * 0.3, h * 0.85, w * 0.5, h * 0.08, -0.1, 0xFF7A664C);
}

// Only the body is tilted when broken. The wheels are drawn after the restore, so they stay in the
// upright frame.
void Cart(cairo_t* cr, double w, double h, bool broken) {
  Ground(cr, w, h);
  cairo_save(cr);
  if (broken) {
    // Moving to the centre, turning and moving back makes the body turn about its middle. Turning
    // alone would swing it about the top left corner.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.22);
    cairo_translate(cr, -w / 2, -h / 2);
  }
  RoundRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.34, 4);
  SetColour(cr, broken ? 0xFF7A664C : 0xFFB8783C);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2, 0xFF5A3E22);
  cairo_set_line_width(cr, 1);
  // The body is 0.84 of the width, so steps of 0.21 split it into four equal boards with three
  // seams.
  for (int k = 1; k < 4; ++k) {
    cairo_move_to(cr, w * (0.08 + 0.21 * k), h * 0.3);
    cairo_line_to(cr, w * (0.08 + 0.21 * k), h * 0.64);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int k = 0; k < 2; ++k) {
    // The second wheel of a broken cart lies flat on the ground, so the upright drawing is skipped
    // for it.
    if (broken && k == 1) {
      Ellipse(cr, w * 0.78, h * 0.86, w * 0.16, h * 0.06);
      SetColour(cr, 0xFF5A4A38);
      cairo_fill(cr);
      continue;
    }
    double cx = w * (k ? 0.74 : 0.28), cy = h * 0.72, r = h * 0.2;
    // Clears any current point, which would otherwise be joined to the start of the rim by a stray
    // line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Outline(cr, 3, 0xFF4A3422);
    for (int s = 0; s < 4; ++s) {
      cairo_move_to(cr, cx, cy);
      // 0.785 is about a quarter of pi, so twice that is a quarter turn and the four spokes form a
      // cross.
      cairo_line_to(cr, cx + r * std::cos(s * 0.785 * 2), cy + r * std::sin(s * 0.785 * 2));
    }
    Outline(cr, 1.5, 0xFF4A3422);
  }
  // Centred just above the body's top edge at 0.3 and painted after it, so the apples overlap the
  // front board.
  if (!broken)  // a load of apples
    for (int k = 0; k < 5; ++k)
      FillCircle(cr, w * (0.2 + 0.14 * k), h * 0.28, h * 0.08, k % 2 ? 0xFFD8402E : 0xFFE8A030);
}

void LanternPost(cairo_t* cr, double w, double h, bool lit) {
  Ground(cr, w, h);
  // The glow has to come before the post and glass, or it would wash over them.
  if (lit) SoftDisc(cr, w / 2, h * 0.25, w * 0.5, 0xB0FFD070, 0.15);
  cairo_rectangle(cr, w / 2 - 3, h * 0.3, 6, h * 0.6);
  SetColour(cr, 0xFF3E3A38);
  cairo_fill(cr);
  // The glass is wider at its foot (0.16 of the width to each side) than at its top (0.12). The
  // roof drawn later overhangs the top by taking the wider figure.
  cairo_move_to(cr, w / 2 - w * 0.16, h * 0.36);
  cairo_line_to(cr, w / 2 - w * 0.12, h * 0.12);
  cairo_line_to(cr, w / 2 + w * 0.12, h * 0.12);
  cairo_line_to(cr, w / 2 + w * 0.16, h * 0.36);
  cairo_close_path(cr);
  SetColour(cr, lit ? 0xFFFFE8A0 : 0xFF4A5058);
  cairo_fill_preserve(cr);
  Outline(cr, 2, 0xFF2E2A28);
  cairo_move_to(cr, w / 2 - w * 0.16, h * 0.12);
  cairo_line_to(cr, w / 2, h * 0.03);
  cairo_line_to(cr, w / 2 + w * 0.16, h * 0.12);
  cairo_close_path(cr);
  SetColour(cr, 0xFF2E2A28);
  cairo_fill(cr);
  if (!lit) {  // cracked glass and rust
    cairo_move_to(cr, w / 2 - 4, h * 0.16);
    cairo_line_to(cr, w / 2 + 2, h * 0.24);
    cairo_line_to(cr, w / 2 - 2, h * 0.32);
    Outline(cr, 1, 0xFFA0A8B0);
    FillCircle(cr, w / 2 + 2, h * 0.6, 3, 0xFF9A5A2A);
  }
}

// Both states share the soil and the stem positions; bloom decides only the stems' shape and
// colour and whether they carry heads.
void FlowerBed(cairo_t* cr, double w, double h, bool bloom) {
  Ellipse(cr, w / 2, h * 0.72, w * 0.46, h * 0.22);
  SetColour(cr, 0xFF6A4A30);
  cairo_fill(cr);
  for (int k = 0; k < 9; ++k) {
    // Stem tops repeat at 0.3, 0.38 and 0.46 of the height. The petal colour also goes by k % 3,
    // so each colour keeps its own height.
    double x = w * (0.12 + 0.095 * k), top = h * (0.3 + 0.08 * (k % 3));
    cairo_move_to(cr, x, h * 0.72);
    if (bloom)
      cairo_line_to(cr, x, top);
    else
      cairo_curve_to(cr, x, h * 0.55, x + 6, h * 0.5, x + 10, h * 0.62);
    Outline(cr, 2, bloom ? 0xFF4E8A3C : 0xFF8A7A4A);
    if (bloom) {
      uint32_t c = k % 3 == 0 ? 0xFFE85A7A : k % 3 == 1 ? 0xFFF5D04A : 0xFFB48AE0;
      // 1.2566 is about a fifth of a full turn, which spaces five petals evenly around the head.
      for (int p = 0; p < 5; ++p)
        FillCircle(cr, x + std::cos(p * 1.2566) * 4, top + std::sin(p * 1.2566) * 4, 3, c);
      FillCircle(cr, x, top, 2, 0xFFFFF0A0);
    }
  }
}

void Log(cairo_t* cr, double w, double h, bool sawn) {
  Ground(cr, w, h);
  if (!sawn) {  // a fallen trunk with snapped branches
    RoundRect(cr, w * 0.04, h * 0.45, w * 0.92, h * 0.32, h * 0.15);
    SetColour(cr, 0xFF7A5A3C);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5, 0xFF4A3422);
    cairo_move_to(cr, w * 0.4, h * 0.46);
    cairo_line_to(cr, w * 0.5, h * 0.15);
    // A second move starts a separate piece of the same path, so both branches are stroked
    // together without a line between them.
    cairo_move_to(cr, w * 0.7, h * 0.46);
    cairo_line_to(cr, w * 0.8, h * 0.25);
    Outline(cr, 4, 0xFF6A4A30);
    Ellipse(cr, w * 0.08, h * 0.61, h * 0.1, h * 0.15);
    SetColour(cr, 0xFFC89C64);
    cairo_fill(cr);
    // The trunk and the stack share nothing but the shadow, so the fallen state ends here.
    return;
  }
  // a neat stack of sawn logs
  const double at[6][2] = {{0.25, 0.72}, {0.5, 0.72},  {0.75, 0.72},
                           {0.37, 0.45}, {0.63, 0.45}, {0.5, 0.2}};
  // Entries are centres as fractions of the box, in rows of three, two and one from the bottom up.
  // Radii follow the height alone, so a much narrower box would make the logs overlap.
  for (auto& a : at) {
    FillCircle(cr, w * a[0], h * a[1], h * 0.15, 0xFF7A5A3C);
    FillCircle(cr, w * a[0], h * a[1], h * 0.12, 0xFFD8B07A);
    // Keeps the ring free of a line from an earlier current point.
    cairo_new_path(cr);
    cairo_arc(cr, w * a[0], h * a[1], h * 0.06, 0, 2 * M_PI);
    Outline(cr, 1, 0xFFA07A4A);
  }
}

void Rowboat(cairo_t* cr, double w, double h, bool mended) {
  Ground(cr, w, h);
  cairo_move_to(cr, w * 0.04, h * 0.42);
  cairo_line_to(cr, w * 0.96, h * 0.42);
  cairo_curve_to(cr, w * 0.86, h * 0.86, w * 0.2, h * 0.86, w * 0.04, h * 0.42);
  cairo_close_path(cr);
  SetColour(cr, mended ? 0xFF3A7AA8 : 0xFF6A665E);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF2A2A2A);
  cairo_move_to(cr, w * 0.06, h * 0.5);
  cairo_line_to(cr, w * 0.94, h * 0.5);
  Outline(cr, 2, mended ? 0xFFF4EEDC : 0xFF8A8478);
  // The hole sits below the painted stripe at half height. A mended boat has an oar there instead,
  // laid across the hull after it is painted.
  if (!mended) {
    Ellipse(cr, w * 0.5, h * 0.64, w * 0.08, h * 0.07);
    SetColour(cr, 0xFF2A2420);
    cairo_fill(cr);
  } else {
    Plank(cr, w * 0.62, h * 0.34, w * 0.6, h * 0.05, -0.3, 0xFFC89C64);  // an oar
  }
}

void Pump(cairo_t* cr, double w, double h, bool working) {
  Ground(cr, w, h);
  RoundRect(cr, w * 0.35, h * 0.2, w * 0.22, h * 0.66, 4);
  SetColour(cr, working ? 0xFF4A7A6A : 0xFF7A5A4A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF2A2A2A);
  cairo_move_to(cr, w * 0.36, h * 0.32);
  cairo_line_to(cr, w * 0.16, h * 0.4);
  Outline(cr, 4, working ? 0xFF4A7A6A : 0xFF7A5A4A);
  cairo_move_to(cr, w * 0.55, h * 0.24);
  // The handle's pivot stays put and only its far end moves: up at 0.1 of the height when working,
  // sagging to 0.3 when not.
  cairo_line_to(cr, w * 0.86, working ? h * 0.1 : h * 0.3);
  Outline(cr, 3, 0xFF3E3A38);
  Ellipse(cr, w * 0.24, h * 0.86, w * 0.18, h * 0.07);
  SetColour(cr, 0xFF6A5A48);
  cairo_fill(cr);
  if (working) {
    cairo_move_to(cr, w * 0.16, h * 0.42);
    // The stream starts just below the spout's tip and ends at 0.82, inside the trough centred at
    // 0.86.
    cairo_curve_to(cr, w * 0.12, h * 0.6, w * 0.16, h * 0.7, w * 0.15, h * 0.82);
    Outline(cr, 3, 0xE08ED0F0);
    // Slightly smaller than the trough ellipse, so a rim of it stays visible around the water.
    Ellipse(cr, w * 0.24, h * 0.85, w * 0.15, h * 0.05);
    SetColour(cr, 0xFF6ABAE0);
    cairo_fill(cr);
  } else {
    for (int k = 0; k < 3; ++k)
      FillCircle(cr, w * 0.42 + k * 5, h * (0.4 + 0.15 * k), 3, 0xFFA0602A);
  }
}

void Sapling(cairo_t* cr, double w, double h, bool leafy) {
  Ground(cr, w, h);
  cairo_move_to(cr, w / 2, h * 0.9);
  cairo_line_to(cr, w / 2, h * 0.35);
  Outline(cr, 4, 0xFF5C4030);
  // A bare sapling gets two twigs and a fallen leaf, then leaves before the crown. The leaf has a
  // fixed size and doesn't scale with the box.
  if (!leafy) {
    cairo_move_to(cr, w / 2, h * 0.5);
    cairo_line_to(cr, w * 0.3, h * 0.32);
    cairo_move_to(cr, w / 2, h * 0.45);
    cairo_line_to(cr, w * 0.68, h * 0.28);
    Outline(cr, 2, 0xFF5C4030);
    Ellipse(cr, w * 0.35, h * 0.86, 4, 2);
    SetColour(cr, 0xFFA08A4A);
    cairo_fill(cr);
    return;
  }
  // Columns are x as a fraction of the width, then y and radius as fractions of the height.
  const double blobs[5][3] = {
      {0.5, 0.3, 0.26}, {0.3, 0.4, 0.2}, {0.7, 0.4, 0.2}, {0.4, 0.18, 0.18}, {0.62, 0.2, 0.18}};
  // The dark discs are finished before the light ones begin. In a single loop, later dark discs
  // would cover the light tops of earlier ones.
  for (auto& b : blobs) FillCircle(cr, w * b[0], h * b[1], h * b[2] * 0.9, 0xFF4E8A3C);
  for (auto& b : blobs) FillCircle(cr, w * b[0] - 2, h * b[1] - 3, h * b[2] * 0.7, 0xFF6EAE4E);
  // The blossoms step evenly across, while k % 4 cycles their height from 0.2 to 0.35.
  for (int k = 0; k < 8; ++k)
    FillCircle(cr, w * (0.25 + 0.07 * k), h * (0.2 + 0.05 * (k % 4)), 3, 0xFFF8C8D8);
}

// The two states are different things, not one thing recoloured: a heap of boards, or a channel
// with water in it.
void Paddles(cairo_t* cr, double w, double h, bool mended) {
  if (!mended) {  // the wheel's broken paddles, heaped by the water
    Ground(cr, w, h);
    // Columns are the centre as fractions of the box and the turn in radians. Later entries lie
    // higher and are painted over earlier ones.
    const double at[6][3] = {{0.3, 0.7, 0.4}, {0.6, 0.72, -0.3},  {0.45, 0.55, 1.2},
                             {0.7, 0.5, 0.8}, {0.25, 0.45, -0.9}, {0.55, 0.4, 0.1}};
    for (auto& a : at) Plank(cr, w * a[0], h * a[1], w * 0.42, h * 0.14, a[2], 0xFF7A664C);
    return;
  }
  // the mended mill race: new boards along the bank with water running in it
  RoundRect(cr, w * 0.04, h * 0.35, w * 0.92, h * 0.4, 3);
  SetColour(cr, 0xFFC89C64);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF6A4422);
  cairo_rectangle(cr, w * 0.08, h * 0.42, w * 0.84, h * 0.18);
  SetColour(cr, 0xFF6ABAE0);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, 0xC0FFFFFF);
  // Five short glints, the last from 0.80 to 0.88 of the width, stay inside the water, which ends
  // at 0.92.
  for (int k = 0; k < 5; ++k) {
    cairo_move_to(cr, w * (0.12 + 0.17 * k), h * 0.5);
    cairo_line_to(cr, w * (0.2 + 0.17 * k), h * 0.5);
  }
  cairo_stroke(cr);
}

void GearThing(cairo_t* cr, double w, double h, bool oiled) {
  // Taking the smaller side keeps the gear round and inside a box that isn't square.
  double cx = w / 2, cy = h * 0.5, r = std::min(w, h) * 0.36;
  // The two radii are close together, so the points come out as short teeth; the glow in
  // DrawAccent uses a far smaller second radius for a sharp star.
  StarPath(cr, cx, cy, r, r * 0.78, 10, 0.1);
  SetColour(cr, oiled ? 0xFFB8A070 : 0xFF8A5A3A);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, 0xFF3A2A1A);
  FillCircle(cr, cx, cy, r * 0.35, oiled ? 0xFF5C4030 : 0xFF5A3A2A);
  if (!oiled) {
    // Steps of 1.1 radians bring the sixth spot to 5.5, short of a full turn of about 6.28, so the
    // ring doesn't overlap itself.
    for (int k = 0; k < 6; ++k)
      FillCircle(cr, cx + r * 0.6 * std::cos(k * 1.1), cy + r * 0.6 * std::sin(k * 1.1), 3,
                 0xFFB0642A);
  } else {
    FillCircle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.15, 0xA0FFFFFF);
    for (int k = 0; k < 3; ++k)
      SoftDisc(cr, cx + (k - 1) * r * 0.8, cy + r * 1.1, 6, 0xC08ED0F0, 0.4);
  }
}

}  // namespace

// FenceSection and Cart take a broken flag while the others take a mended one, so the first two
// need the negation. A new Repair value needs its own case here, as an unlisted one draws nothing.
static void DrawRepair(cairo_t* cr, Repair what, double w, double h, bool fixed) {
  switch (what) {
    case kFence: FenceSection(cr, w, h, !fixed); break;
    case kCart: Cart(cr, w, h, !fixed); break;
    case kLantern: LanternPost(cr, w, h, fixed); break;
    case kFlowers: FlowerBed(cr, w, h, fixed); break;
    case kLog: Log(cr, w, h, fixed); break;
    case kBoat: Rowboat(cr, w, h, fixed); break;
    case kPump: Pump(cr, w, h, fixed); break;
    case kSapling: Sapling(cr, w, h, fixed); break;
    case kPaddles: Paddles(cr, w, h, fixed); break;
    case kGear: GearThing(cr, w, h, fixed); break;
  }
}

// Broken and mended pictures go through the same switch and scale to the box, so the same w and h
// make them interchangeable in place.
void DrawBroken(cairo_t* cr, Repair what, double w, double h) { DrawRepair(cr, what, w, h, false); }
void DrawRepaired(cairo_t* cr, Repair what, double w, double h) {
  DrawRepair(cr, what, w, h, true);
}

// Columns 0 to 2 have their own accent; any other value, negative ones included, gets the
// butterfly.
void DrawAccent(cairo_t* cr, int column, double w, double h) {
  double cx = w / 2, cy = h / 2;
  switch (column) {
    case 0:  // a robin come to sit by the mended thing
      Ellipse(cr, cx, cy, w * 0.3, h * 0.22);
      SetColour(cr, 0xFF8A5A3A);
      cairo_fill(cr);
      // The breast is offset towards the head on the left and painted over the body, so the bird
      // faces left. The eye and beak follow on top of the head.
      Ellipse(cr, cx - w * 0.08, cy + h * 0.05, w * 0.16, h * 0.14);
      SetColour(cr, 0xFFE0603A);
      cairo_fill(cr);
      FillCircle(cr, cx - w * 0.2, cy - h * 0.18, w * 0.14, 0xFF8A5A3A);
      FillCircle(cr, cx - w * 0.24, cy - h * 0.2, 1.5, 0xFF1A1A1A);
      cairo_move_to(cr, cx - w * 0.34, cy - h * 0.18);
      cairo_line_to(cr, cx - w * 0.46, cy - h * 0.14);
      Outline(cr, 2, 0xFFE8B040);
      break;
    case 1:  // a little heap of shavings and a fresh board
      Plank(cr, cx, cy + h * 0.1, w * 0.8, h * 0.18, -0.15, 0xFFD8B078);
      for (int k = 0; k < 4; ++k)
        FillCircle(cr, cx - w * 0.3 + k * w * 0.2, cy + h * 0.32, 3, 0xFFE8C898);
      break;
    case 2:  // a warm glow
      // Both the glow and the star scale by the smaller side, so neither is stretched or cut in an
      // oblong box.
      SoftDisc(cr, cx, cy, std::min(w, h) * 0.5, 0xA0FFE080, 0.2);
      StarPath(cr, cx, cy, std::min(w, h) * 0.2, std::min(w, h) * 0.06, 4);
      SetColour(cr, 0xFFFFF6C8);
      cairo_fill(cr);
      break;
    default:  // a butterfly
      // The step of 2 visits only -1 and 1, which mirrors the pair of wings about the centre line.
      for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, cx + s * w * 0.2, cy - h * 0.08, w * 0.2, h * 0.2);
        SetColour(cr, 0xFFF0A0C8);
        cairo_fill(cr);
        Ellipse(cr, cx + s * w * 0.16, cy + h * 0.16, w * 0.13, h * 0.13);
        SetColour(cr, 0xFFB48AE0);
        cairo_fill(cr);
      }
      // The body comes last because the upper wings reach exactly to the centre line, and it hides
      // where they meet.
      cairo_move_to(cr, cx, cy - h * 0.25);
      cairo_line_to(cr, cx, cy + h * 0.28);
      Outline(cr, 2.5, 0xFF3A2A2A);
      break;
  }
}

}  // namespace pictures
