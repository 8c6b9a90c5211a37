/*
 * Paints the board's tiles with cairo, straight onto the context it is given and back to front, so
 * the order of the statements is the depth order. Loose details get their place from Hash through
 * Inside: the same seed gives the same picture and nothing is kept between calls. GroundTexture
 * and VoidTexture begin by painting over everything, so the flank, lip and face of a cell have to
 * be drawn after them. Decoration instead returns a function that paints later.
 */
#include "art_ground.h"

#include <cmath>

#include "art_shared.h"

namespace {

constexpr double kPi = M_PI;
constexpr int kCell = 40;

// Small integer hash for the placement of loose details (deterministic, no RNG state).
int Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // Dropping the top bit keeps the result non-negative, which the % in Inside and Stone relies on.
  return static_cast<int>(h & 0x7FFFFFFF);
}

// A detail position inside the cell's margin, so nothing crosses into a neighbour.
double Inside(int seed, int i, int axis, double margin) {
  // The axis goes into the hash to give x and y unrelated values. Offsets are whole pixels: margin
  // 4 gives 4 + 0..31, so 4..35. A margin can be 19.5 at most, or the modulus becomes 0.
  return margin + Hash(seed * 31 + i, axis) % static_cast<int>(kCell - 2 * margin);
}

// The margins 4 and 5 leave room for blades that reach 1.5 px sideways and 3.5 px up: a tuft
// rooted at y 5 ends at 1.5, still inside the cell.
void Turf(cairo_t* cr, int seed) {
  const uint32_t base = GroundColour(1);
  SetColour(cr, base);
  cairo_paint(cr);
  // mown stripes: the left half of every cell a shade lighter, so the board reads in columns
  cairo_rectangle(cr, 0, 0, 20, kCell);
  SetColour(cr, 0x12FFFFF0);
  cairo_fill(cr);
  // a faint seam between cells
  cairo_rectangle(cr, 0, kCell - 1, kCell, 1);
  cairo_rectangle(cr, kCell - 1, 0, 1, kCell - 1);
  SetColour(cr, 0x14203010);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 9; ++i) {
    double x = Inside(seed, i, 0, 4), y = Inside(seed, i, 1, 5);
    uint32_t c = i % 3 ? Shade(base, 0.78) : Shade(base, 1.25);
    StrokeLine(cr, x, y, x - 1.5, y - 3.5, 1, c);
    StrokeLine(cr, x, y, x + 1.5, y - 3.5, 1, c);
  }
  // The cap is context state and would carry over into whatever the caller strokes next.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The three sets of details use indices from 20, 0 and 40 on, so that they draw different
// positions from one seed. The soft patches have radius 7 inside a margin of 9 and so end before
// the cell's edge.
void Earth(cairo_t* cr, int seed) {
  const uint32_t base = GroundColour(2);
  SetColour(cr, base);
  cairo_paint(cr);
  for (int i = 0; i < 5; ++i)
    SoftDisc(cr, Inside(seed, i + 20, 0, 9), Inside(seed, i + 20, 1, 9), 7,
             WithAlpha(Shade(base, 0.8), 0x50));
  for (int i = 0; i < 14; ++i)
    FillCircle(cr, Inside(seed, i, 0, 2), Inside(seed, i, 1, 2), 0.8,
               Shade(base, i % 2 ? 0.7 : 1.2));
  for (int i = 0; i < 4; ++i) {  // pebbles
    // r is 1.6 or 2.6, so the widest pebble reaches 3.4 px sideways, within its margin of 5. The
    // shadow goes first, then the stone over it.
    double x = Inside(seed, i + 40, 0, 5), y = Inside(seed, i + 40, 1, 5), r = 1.6 + i % 2;
    OvalPath(cr, x + 0.5, y + 0.8, r * 1.3, r);
    SetColour(cr, 0x50301808);
    cairo_fill(cr);
    OvalPath(cr, x, y, r * 1.3, r);
    SetColour(cr, Shade(0xFFB0A898, 0.85 + 0.1 * (i % 3)));
    cairo_fill(cr);
    FillCircle(cr, x - r * 0.4, y - r * 0.4, r * 0.35, 0xC0FFFFFF);
  }
}

void Clay(cairo_t* cr, int seed) {
  const uint32_t base = GroundColour(3);
  SetColour(cr, base);
  cairo_paint(cr);
  // wavy strata, periodic across the cell so the bands run on from tile to tile
  for (int band = 0; band < 3; ++band) {
    // Bands sit at y 9, 20.5 and 32; adding band to the angle shifts each wave against the others.
    double y = 9 + band * 11.5;
    cairo_move_to(cr, 0, y);
    for (int x = 1; x <= kCell; ++x)
      cairo_line_to(cr, x, y + 1.6 * std::sin(2 * kPi * x / kCell + band));
    cairo_set_line_width(cr, band == 1 ? 3.5 : 2);
    SetColour(cr,
              band == 1 ? WithAlpha(Shade(base, 1.3), 0x70) : WithAlpha(Shade(base, 0.72), 0x90));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 10; ++i)
    FillCircle(cr, Inside(seed, i, 0, 3), Inside(seed, i, 1, 3), 0.7,
               Shade(base, i % 2 ? 0.65 : 1.35));
}

void Stone(cairo_t* cr, int seed) {
  const uint32_t base = GroundColour(4);
  SetColour(cr, Shade(base, 0.6));  // the mortar
  cairo_paint(cr);
  // cobbles in staggered rows, drawn wrapped so the pattern repeats every 40 px
  for (int row = 0; row < 2; ++row)
    for (int col = -1; col < 2; ++col) {
      // Stones of 18 px on a 20 px grid leave 2 px of mortar. The second row has x -9, 11 and 31:
      // the first and last are 40 apart, so their outlines are the two halves of one stone across
      // a tile joint.
      double x = col * 20 + (row ? 10 : 0) + 1, y = row * 20 + 1;
      // The seed is left out here, so it moves only the cracks below and the cobbles stay the same
      // from tile to tile. The factor runs from 0.9 to 1.14.
      uint32_t c = Shade(base, 0.9 + 0.08 * ((Hash(row * 3 + col, 7) % 4)));
      Volume(cr, [x, y](cairo_t* c2) { RoundRect(c2, x, y, 18, 18, 4.5); }, c,
             {0.8, 0, 0.3, 0.25, 0});
    }
  for (int i = 0; i < 3; ++i) {  // hairline cracks
    double x = Inside(seed, i, 0, 8), y = Inside(seed, i, 1, 8);
    StrokeLine(cr, x, y, x + 3, y + 2, 0.7, 0x70303640);
  }
}

}  // namespace

void GroundTexture(cairo_t* cr, int layers, int seed) {
  switch (layers) {
    case 1: Turf(cr, seed); break;
    case 2: Earth(cr, seed); break;
    case 3: Clay(cr, seed); break;
    default: Stone(cr, seed); break;
  }
}

void GroundFlank(cairo_t* cr, int layers, bool right, double y0, double y1) {
  const uint32_t base = GroundColour(layers);
  // The gradient starts at the strip's inner edge: 35 to 40 on the right, 5 to 0 on the left. Stop
  // 0 is fully transparent, so the flank fades into the ground. The right flank gets lower
  // factors, as if light came from the left.
  const double x = right ? kCell - 5 : 0;
  cairo_pattern_t* g = cairo_pattern_create_linear(right ? kCell - 5 : 5, 0, right ? kCell : 0, 0);
  ColourStop(g, 0, WithAlpha(Shade(base, right ? 0.8 : 1.1), 0x00));
  ColourStop(g, 0.35, Shade(base, right ? 0.72 : 1.12));
  ColourStop(g, 0.85, Shade(base, right ? 0.5 : 0.85));
  ColourStop(g, 1, Shade(base, 0.35));
  cairo_rectangle(cr, x, y0, 5, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void GroundLip(cairo_t* cr, int layers, double x0, double x1, bool roundLeft, bool roundRight) {
  const uint32_t base = GroundColour(layers);
  // Only the two lit strips are pulled in by 2 px at a rounded end; the dark line above them keeps
  // its full width. Together the three strips take rows 0 to 5.
  double a = roundLeft ? x0 + 2 : x0, b = roundRight ? x1 - 2 : x1;
  cairo_rectangle(cr, x0, 0, x1 - x0, 1.2);
  SetColour(cr, Shade(base, 0.4));
  cairo_fill(cr);
  cairo_rectangle(cr, a, 1.2, b - a, 2.3);
  SetColour(cr, Shade(base, 1.45));
  cairo_fill(cr);
  cairo_rectangle(cr, a, 3.5, b - a, 1.5);
  SetColour(cr, WithAlpha(Shade(base, 1.2), 0x90));
  cairo_fill(cr);
}

void GroundFace(cairo_t* cr, int layers, double x0, double x1) {
  const uint32_t base = GroundColour(layers);
  const double top = kCell - 10;
  cairo_rectangle(cr, x0, top - 1.5, x1 - x0, 1.5);  // the surface's front edge catches the light
  SetColour(cr, Shade(base, 1.3));
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, kCell);
  ColourStop(g, 0, Shade(base, 0.68));
  ColourStop(g, 1, Shade(base, 0.42));
  cairo_rectangle(cr, x0, top, x1 - x0, kCell - top);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // the material's own marks in the face: strata for clay, joints for stone, grit for earth
  for (int i = 0; i < 4; ++i) {
    // Marks stand 10 px apart, moved 3 px for odd layer counts. With layers 3, x0 0 and x1 30 they
    // fall at 6, 16 and 26; the next, 36, is past 27 and ends the loop.
    double x = x0 + 3 + i * 10 + (layers % 2) * 3;
    if (x > x1 - 3) break;
    if (layers == 4)
      StrokeLine(cr, x, top, x, kCell - 1, 1, Shade(base, 0.35));
    else if (layers == 3)
      StrokeLine(cr, x - 3, top + 4 + i % 2, x + 5, top + 4 + i % 2, 1, Shade(base, 0.9));
    else
      FillCircle(cr, x, top + 3 + (i % 3) * 2, 0.9, Shade(base, 0.9));
  }
  cairo_rectangle(cr, x0, kCell - 1.2, x1 - x0, 1.2);
  SetColour(cr, 0xFF2A2018);
  cairo_fill(cr);
}

void VoidTexture(cairo_t* cr, int theme, int v) {
  // With v in 0..4 each theme gets five seeds of its own: 100..104, 105..109, 110..114.
  const int seed = theme * 5 + v + 100;
  if (theme == 0) {  // water: one blue everywhere, with ripples and glints inside the cell
    SetColour(cr, 0xFF3E8DC6);
    cairo_paint(cr);
    for (int i = 0; i < 2; ++i)
      SoftDisc(cr, Inside(seed, i, 0, 12), Inside(seed, i, 1, 12), 10, 0x205AC8F0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Odd variants get a third ripple. A ripple spans 12 px around x, which the margin of 9 allows
    // for.
    for (int i = 0; i < 2 + v % 2; ++i) {
      double x = Inside(seed, i + 5, 0, 9), y = Inside(seed, i + 5, 1, 7);
      cairo_move_to(cr, x - 6, y);
      cairo_curve_to(cr, x - 3, y - 2.5, x + 3, y - 2.5, x + 6, y);
      cairo_set_line_width(cr, 1.4);
      SetColour(cr, 0x90D8F0FF);
      cairo_stroke(cr);
    }
    if (v == 3) {  // a lily pad
      cairo_new_path(cr);
      // Starting at the centre makes the arc a pie shape. It leaves out the angles from -0.2 to
      // 0.5, which is the notch on the pad's right side.
      cairo_move_to(cr, 20, 22);
      cairo_arc(cr, 20, 22, 7, 0.5, 2 * kPi - 0.2);
      cairo_close_path(cr);
      SetColour(cr, 0xFF4E9A3C);
      cairo_fill(cr);
      FillCircle(cr, 22, 19, 1.6, 0xFFF4A8C8);
    }
    if (v == 1 || v == 4) {
      StarPath(cr, Inside(seed, 9, 0, 8), Inside(seed, 9, 1, 8), 2.6, 0.7, 4);
      SetColour(cr, 0xE0FFFFFF);
      cairo_fill(cr);
    }
  } else if (theme == 1) {  // chasm: a deep dark drop, ledges and mist far below
    SetColour(cr, 0xFF221E24);
    cairo_paint(cr);
    for (int i = 0; i < 3; ++i)
      SoftDisc(cr, Inside(seed, i, 0, 10), Inside(seed, i, 1, 10), 9, 0x14C8B8A8);
    for (int i = 0; i < 2; ++i) {  // a ledge of rock far down, lit on its top
      double x = Inside(seed, i + 9, 0, 9), y = Inside(seed, i + 9, 1, 9);
      OvalPath(cr, x, y, 5 + (seed + i) % 3, 1.6);
      SetColour(cr, 0xA0504440);
      cairo_fill(cr);
      StrokeLine(cr, x - 4, y - 1.2, x + 3, y - 1.2, 0.9, 0x80A89888);
    }
    if (v >= 3) {  // a faint crystal glinting in the dark
      double x = Inside(seed, 20, 0, 10), y = Inside(seed, 20, 1, 10);
      SoftDisc(cr, x, y, 5, 0x5070C8FF);
      FillCircle(cr, x, y, 0.9, 0xB0C0F0FF);
    }
  } else {  // meadow: tall grass, clover and a few flowers
    SetColour(cr, 0xFF4E8A3A);
    cairo_paint(cr);
    for (int i = 0; i < 3; ++i)
      SoftDisc(cr, Inside(seed, i, 0, 10), Inside(seed, i, 1, 10), 9, 0x20205010);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
      double x = Inside(seed, i + 5, 0, 5), y = Inside(seed, i + 5, 1, 8);
      uint32_t c = i % 2 ? 0xFF3F7A2E : 0xFF7DB85A;
      StrokeLine(cr, x, y, x - 2.5, y - 6, 1.2, c);
      StrokeLine(cr, x, y, x + 0.5, y - 7, 1.2, c);
      StrokeLine(cr, x, y, x + 3, y - 5, 1.2, c);
    }
    // One to three flowers: variants 0 to 4 give 1, 2, 3, 1, 2.
    for (int i = 0; i < v % 3 + 1; ++i) {
      double x = Inside(seed, i + 30, 0, 6), y = Inside(seed, i + 30, 1, 6);
      for (int p = 0; p < 4; ++p)
        FillCircle(cr, x + 1.6 * std::cos(p * kPi / 2), y + 1.6 * std::sin(p * kPi / 2), 1.3,
                   i % 2 ? 0xFFFFF2A0 : 0xFFFFFFFF);
      FillCircle(cr, x, y, 0.9, 0xFFF0B030);
    }
  }
}

namespace {

// x, y is the centre of the w by h box. The underside is flat at y + h / 2 and the top peaks a
// little right of centre, so the outline is lopsided.
void Rock(cairo_t* cr, double x, double y, double w, double h, uint32_t c) {
  Volume(cr,
         [=](cairo_t* c2) {
           cairo_move_to(c2, x - w / 2, y + h / 2);
           cairo_curve_to(c2, x - w / 2, y - h * 0.3, x - w * 0.2, y - h / 2, x + w * 0.1,
                          y - h / 2);
           cairo_curve_to(c2, x + w * 0.45, y - h / 2, x + w / 2, y, x + w / 2, y + h / 2);
           cairo_close_path(c2);
         },
         c, {1.4, 0.3, 0.4, 0.5, 0});
}

void Bush(cairo_t* cr, double x, double y, double r, uint32_t c, bool berries) {
  Volume(cr,
         [=](cairo_t* c2) {
           // Five balls follow an upward arc, 45 degrees apart, and a sixth fills the middle. Each
           // starts a new sub-path, otherwise cairo would join the circles with straight lines.
           for (int i = 0; i < 5; ++i) {
             double a = kPi + i * kPi / 4;
             cairo_new_sub_path(c2);
             cairo_arc(c2, x + r * 0.55 * std::cos(a), y + r * 0.3 + r * 0.5 * std::sin(a),
                       r * 0.55, 0, 2 * kPi);
           }
           cairo_new_sub_path(c2);
           cairo_arc(c2, x, y + r * 0.3, r * 0.6, 0, 2 * kPi);
         },
         c, {1.4, 0.3, 0.4, 0.5, 0});
  if (!berries) return;
  for (int i = 0; i < 5; ++i) {
    // The remainders scatter the berries without random numbers: 0, 7, 3, 10, 6 across and 0, 5,
    // 3, 1, 6 down, in tenths of r. Across, that stays within half of r of x.
    double bx = x - r * 0.5 + (i * 7) % 11 * r / 10, by = y - r * 0.2 + (i * 5) % 7 * r / 10;
    FillCircle(cr, bx, by, 1.8, 0xFFD8343A);
    FillCircle(cr, bx - 0.5, by - 0.5, 0.6, 0xFFFFFFFF);
  }
}

void Flowers(cairo_t* cr, double x, double y, uint32_t petal) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    // The middle head stands 6 px lower and the outer stems lean away from it. Stems go first so
    // that the petals cover their tops.
    double fx = x - 7 + i * 7, fy = y - 3 + (i % 2) * 6;
    StrokeLine(cr, fx, fy, fx + (i - 1), fy + 9, 1.3, 0xFF3F7A2E);
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * kPi / 5;
      FillCircle(cr, fx + 2.6 * std::cos(a), fy + 2.6 * std::sin(a), 2.1, petal);
    }
    FillCircle(cr, fx, fy, 1.5, 0xFFF6C23C);
  }
}

void Reeds(cairo_t* cr, double x, double y) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 5; ++i) {
    // Stems fan out from the upright middle one. Even ones rise 5 px higher and carry the brown
    // heads.
    double bx = x - 8 + i * 4, tx = bx + (i - 2) * 1.5, ty = y - 14 + (i % 2) * 5;
    StrokeLine(cr, bx, y + 10, tx, ty, 1.6, i % 2 ? 0xFF5E8A30 : 0xFF86B048);
    if (i % 2 == 0) {
      OvalPath(cr, tx, ty + 3, 1.6, 4);
      SetColour(cr, 0xFF7A4A24);
      cairo_fill(cr);
    }
  }
}

void Mushroom(cairo_t* cr, double x, double y, double s, uint32_t cap, bool spots) {
  // The stem comes first so that the cap hides its top. In the cap, pi to 2 pi is the upper half
  // because y runs down, and closing the path gives the flat underside.
  Volume(cr,
         [=](cairo_t* c) { RoundRect(c, x - s * 0.28, y - s * 0.2, s * 0.56, s * 0.9, s * 0.2); },
         0xFFF2E6CC, {1, 0.3, 0.3, 0.3, 0});
  Volume(cr,
         [=](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, x, y, s, kPi, 2 * kPi);
           cairo_close_path(c);
         },
         cap, {1.2, 0.2, 0.4, 0.8, 0});
  if (!spots) return;
  for (int i = 0; i < 3; ++i)
    FillCircle(cr, x - s * 0.5 + i * s * 0.5, y - s * (0.45 + 0.2 * (i % 2)), s * 0.15, 0xFFFFFFFF);
}

void Log(cairo_t* cr, double x, double y) {
  Volume(cr, [=](cairo_t* c) { RoundRect(c, x - 15, y - 5.5, 30, 11, 5.5); }, 0xFF7A5232,
         {1.4, 0.3, 0.4, 0.4, 0});
  StrokeLine(cr, x - 10, y - 1.5, x + 6, y - 1.5, 0.9, 0xA04A3018);
  StrokeLine(cr, x - 6, y + 2, x + 8, y + 2, 0.9, 0xA04A3018);
  OvalPath(cr, x + 11.5, y, 3.5, 5.2);
  SetColour(cr, 0xFFDDB888);
  cairo_fill(cr);
  Volume(cr, [=](cairo_t* c) { OvalPath(c, x - 4, y - 6, 3.5, 1.8); }, 0xFF5E9A3C,
         {0.8, 0, 0.3, 0.4, 0});
}

void Stump(cairo_t* cr, double x, double y) {
  Volume(cr,
         [=](cairo_t* c) {
           cairo_move_to(c, x - 9, y - 4);
           cairo_line_to(c, x - 10, y + 7);
           cairo_line_to(c, x - 13, y + 10);
           cairo_line_to(c, x + 13, y + 10);
           cairo_line_to(c, x + 10, y + 7);
           cairo_line_to(c, x + 9, y - 4);
           cairo_close_path(c);
         },
         0xFF85583A, {1.4, 0.3, 0.4, 0.3, 0});
  OvalPath(cr, x, y - 4, 9, 4);
  SetColour(cr, 0xFFE0BC88);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, 0xFF6A4428);
  cairo_stroke(cr);
  OvalPath(cr, x, y - 4, 4.5, 2);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFFB08050);
  cairo_stroke(cr);
}

void Tuft(cairo_t* cr, double x, double y, uint32_t c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    // Seven blades spread up to 0.84 radians to either side of upright. The first control point
    // sits straight above the root, so a blade leaves the ground upright and then bends out.
    double a = -kPi / 2 + (i - 3) * 0.28, l = 10 + (i % 3) * 3;
    cairo_move_to(cr, x + (i - 3), y + 6);
    cairo_curve_to(cr, x + (i - 3), y, x + l * std::cos(a) * 0.6, y + 6 + l * std::sin(a) * 0.6,
                   x + l * std::cos(a), y + 6 + l * std::sin(a));
    cairo_set_line_width(cr, 1.8);
    SetColour(cr, i % 2 ? c : Shade(c, 1.3));
    cairo_stroke(cr);
  }
}

void Crystals(cairo_t* cr, double x, double y) {
  const double dx[3] = {-5, 1, 6}, hgt[3] = {10, 15, 8};
  for (int i = 0; i < 3; ++i) {
    double bx = x + dx[i], hh = hgt[i];
    Volume(cr,
           [=](cairo_t* c) {
             // hh is the height up to the shoulders; the point adds 6 more, so the middle crystal
             // is 21 px tall. The three share the base line y + 6.
             PolyPath(c, {bx - 3, y + 6, bx - 3, y + 6 - hh, bx, y - hh, bx + 3, y + 6 - hh, bx + 3,
                          y + 6});
           },
           0xFF8ED8F0, {1.1, 0.25, 0.5, 0.8, 0});
  }
}

void Sapling(cairo_t* cr, double x, double y) {
  StrokeLine(cr, x, y + 10, x, y - 2, 2.2, 0xFF6E4A2A);
  for (int i = 0; i < 3; ++i) {
    double ly = y - 4 - i * 4, side = i % 2 ? 1 : -1;
    Volume(cr, [=](cairo_t* c) { OvalPath(c, x + side * 5, ly, 5, 2.6); }, 0xFF5FA843,
           {1, 0.2, 0.4, 0.5, 0});
  }
}

}  // namespace

DrawFn Decoration(int k) {
  // k is captured by value, since the returned function outlives this call. The two unnamed
  // parameters are not needed: the sizes are fixed for the 48 px picture.
  return [k](cairo_t* cr, int, int) {
    const double x = 24, y = 24;  // the cell's centre in the 48 x 48 picture
    switch (k) {
      // Where a picture has several pieces, the later ones lie in front: in case 13 the small bush
      // sits on the rock.
      case 0:
        Rock(cr, x - 3, y + 2, 18, 13, 0xFF9A9EA4);
        Rock(cr, x + 8, y + 7, 10, 7, 0xFFAEB2B6);
        break;
      case 1: Rock(cr, x, y + 2, 24, 18, 0xFF8E9298); break;
      case 2:
        Rock(cr, x - 7, y + 4, 8, 6, 0xFFA8A294);
        Rock(cr, x + 2, y + 8, 7, 5, 0xFFB8B2A4);
        Rock(cr, x + 7, y, 9, 7, 0xFF9C968A);
        break;
      case 3: Bush(cr, x, y, 13, 0xFF3F8A3A, false); break;
      case 4: Bush(cr, x, y, 12, 0xFF347E3A, true); break;
      case 5: Flowers(cr, x, y, 0xFFF09AB8); break;
      case 6: Flowers(cr, x, y, 0xFFFFF0A0); break;
      case 7: Reeds(cr, x, y); break;
      case 8: Log(cr, x, y + 3); break;
      case 9: Stump(cr, x, y); break;
      case 10: Mushroom(cr, x, y + 3, 8, 0xFFD8393A, true); break;
      case 11:
        Mushroom(cr, x - 5, y + 4, 6, 0xFFA8743E, false);
        Mushroom(cr, x + 6, y + 7, 4.5, 0xFFB88448, false);
        break;
      case 12: Tuft(cr, x, y + 3, 0xFF4E8E34); break;
      case 13:
        Rock(cr, x, y + 3, 20, 14, 0xFF8A9290);
        Bush(cr, x - 4, y - 3, 5, 0xFF5E9A3C, false);
        break;
      case 14: Sapling(cr, x, y); break;
      // Also taken for any k outside 0..14.
      default: Crystals(cr, x, y + 3); break;
    }
  };
}
