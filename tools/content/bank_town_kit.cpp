// The town's drawing kit: inked polygons, soft shadows, trees, windows, doors, signs, chimneys
// and the three-quarter house that most of the town's pictures are built from.
#include <algorithm>
#include <cmath>

#include "bank_town_art.h"

namespace townart {

// Reads the numbers in pairs, so six of them make a triangle, and a leftover odd number is
// ignored. Starting a new path discards anything a caller left unfinished. Nothing is painted
// until Fill or a stroke follows.
void Path(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_path(cr);
  const double* p = xy.begin();
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0)
      cairo_move_to(cr, p[i], p[i + 1]);
    else
      cairo_line_to(cr, p[i], p[i + 1]);
  }
  cairo_close_path(cr);
}

// Uses up the current path, so a shape has to be built again for a second fill. With ink it leaves
// the ink colour, that line width and round joins set in the context, and callers that stroke next
// must set what they need.
void Fill(cairo_t* cr, uint32_t colour, double ink) {
  SetColour(cr, colour);
  if (ink <= 0) {
    cairo_fill(cr);
    return;
  }
  // The path has to survive the fill for the outline. The stroke is centred on the edge, so an ink
  // of 1.2 reaches 0.6 px outside the shape.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, ink);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kInk);
  cairo_stroke(cr);
}

// Stretches a soft disc of radius 1 into an ellipse, so rx and ry must not be zero, which cairo
// rejects as a scale. Alpha runs from 0 to 1: the default 0.28 becomes 71 of 255.
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  SoftDisc(cr, 0, 0, 1, WithAlpha(0xFF1E2A10, uint8_t(255 * alpha)), 0.5);
  cairo_restore(cr);
}

void Tree(cairo_t* cr, double x, double base, double size, uint32_t seed) {
  Dice d(seed);
  Shadow(cr, x + size * 0.1, base, size * 0.45, size * 0.12);
  Path(cr, {x - size * 0.06, base, x + size * 0.06, base, x + size * 0.04, base - size * 0.45,
            x - size * 0.04, base - size * 0.45});
  Fill(cr, 0xFF7A5330, 1);
  struct Blob {
    double dx, dy, r;
  };
  Blob blobs[4] = {
      {-0.18, -0.55, 0.24}, {0.17, -0.58, 0.23}, {0.0, -0.78, 0.26}, {0.02, -0.5, 0.22}};
  // Shifts each blob by up to 4 percent of the size so that trees differ by seed. The order of the
  // draws matters: adding one before the choice of green would change existing trees.
  for (Blob& b : blobs) b.dx += d.Range(-0.04, 0.04), b.dy += d.Range(-0.04, 0.04);
  // All ink discs come before any green one, so the greens cover the ink inside the crown and just
  // its outer contour stays. Drawing blob by blob would outline each separately.
  for (const Blob& b : blobs)
    FillCircle(cr, x + b.dx * size, base + b.dy * size, b.r * size + 1.3, kInk);
  const uint32_t green = d.Next() < 0.5 ? 0xFF5E9E3F : 0xFF6BA845;
  for (const Blob& b : blobs)
    FillCircle(cr, x + b.dx * size, base + b.dy * size, b.r * size, green);
  for (const Blob& b : blobs)
    FillCircle(cr, x + (b.dx + 0.05) * size, base + (b.dy + 0.06) * size, b.r * size * 0.55,
               Shade(green, 0.82));
  for (const Blob& b : blobs)
    FillCircle(cr, x + (b.dx - 0.07) * size, base + (b.dy - 0.08) * size, b.r * size * 0.45,
               Shade(green, 1.18));
}

void Pine(cairo_t* cr, double x, double base, double size) {
  Shadow(cr, x + size * 0.08, base, size * 0.3, size * 0.08);
  Path(cr, {x - 2, base, x + 2, base, x + 2, base - size * 0.2, x - 2, base - size * 0.2});
  Fill(cr, 0xFF6B4528, 1);
  // The tiers go from the bottom up, each narrower and overlapping the one below. For size = 100
  // the half-widths are 30, 23 and 16, and the tips are 55, 75 and 95 above the base.
  for (int i = 0; i < 3; ++i) {
    const double top = base - size * (0.55 + 0.2 * i), bottom = base - size * (0.15 + 0.2 * i);
    const double half = size * (0.3 - 0.07 * i);
    Path(cr, {x, top, x + half, bottom, x - half, bottom});
    Fill(cr, 0xFF3F7A3A, 1.1);
    Path(cr, {x, top + 2, x - half + 3, bottom - 1, x - 1, bottom - 1});
    Fill(cr, 0xFF529447, 0);
  }
}

void Bush(cairo_t* cr, double x, double base, double size, uint32_t seed) {
  Dice d(seed);
  Shadow(cr, x, base, size * 0.55, size * 0.15);
  const double r = size * 0.3;
  // The middle clump is last in the list, so it is painted in front, and it also sits half a
  // radius higher. The ink, green and highlight passes use the same order to keep the outline on
  // the outside.
  const double offs[3] = {-0.35, 0.35, 0};
  for (double o : offs)
    FillCircle(cr, x + o * size, base - r - (o == 0 ? r * 0.5 : 0), r + 1.2, kInk);
  for (double o : offs)
    FillCircle(cr, x + o * size, base - r - (o == 0 ? r * 0.5 : 0), r, 0xFF5A9A3C);
  for (double o : offs)
    FillCircle(cr, x + o * size - r * 0.3, base - r * 1.3 - (o == 0 ? r * 0.5 : 0), r * 0.4,
               0xFF78B44E);
  if (d.Next() < 0.5)
    for (int i = 0; i < 3; ++i)
      FillCircle(cr, x + d.Range(-0.4, 0.4) * size, base - d.Range(0.3, 0.8) * size, 1.3,
                 0xFFF2F0E8);
}

void Window(cairo_t* cr, double x, double y, double w, double h, bool lit) {
  RoundRect(cr, x, y, w, h, std::min(w, h) * 0.15);
  Fill(cr, lit ? 0xFFFFD77A : 0xFF8FB9CC, 1);
  // Just an unlit pane gets the pale reflection in its corner; a lit one stays an even yellow.
  if (!lit) {
    Path(cr, {x + 1, y + 1, x + w * 0.6, y + 1, x + 1, y + h * 0.6});
    Fill(cr, 0x66FFFFFF, 0);
  }
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, kInk);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_stroke(cr);
  Path(cr, {x - 1, y + h, x + w + 1, y + h, x + w + 1, y + h + 1.6, x - 1, y + h + 1.6});
  Fill(cr, 0xFFE8E0D0, 0.8);
}

// The arch is a half circle of radius w / 2 whose top touches y, so h must be at least w / 2. The
// straight sides join it because cairo_arc draws a line from the current point to its start.
void Door(cairo_t* cr, double x, double y, double w, double h, uint32_t colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y + w / 2);
  cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  Fill(cr, colour, 1.1);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, Shade(colour, 0.7));
  cairo_move_to(cr, x + w / 2, y + 2);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_stroke(cr);
  FillCircle(cr, x + w * 0.7, y + h * 0.6, 0.9, 0xFFF2C94C);
}

void Sign(cairo_t* cr, double x, double y, double w, double h, uint32_t colour) {
  cairo_set_line_width(cr, 1);
  SetColour(cr, kInk);
  cairo_move_to(cr, x + w * 0.25, y - 3);
  cairo_line_to(cr, x + w * 0.25, y);
  cairo_move_to(cr, x + w * 0.75, y - 3);
  cairo_line_to(cr, x + w * 0.75, y);
  cairo_stroke(cr);
  RoundRect(cr, x, y, w, h, 2);
  Fill(cr, colour, 1);
}

// The cap is drawn second, 1 px wider on each side, and overlaps the stack by half a pixel to hide
// its top edge. The height includes the cap.
void Chimney(cairo_t* cr, double x, double y, double height, uint32_t colour) {
  Path(cr, {x - 3.5, y + 2, x + 3.5, y + 2, x + 3.5, y + height, x - 3.5, y + height});
  Fill(cr, colour, 1);
  Path(cr, {x - 4.5, y, x + 4.5, y, x + 4.5, y + 2.5, x - 4.5, y + 2.5});
  Fill(cr, Shade(colour, 0.8), 1);
}

namespace {

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// A window on the side wall, which recedes up to the right.
void SideWindow(cairo_t* cr, const HouseShape& s, double u, double y, double w, double h) {
  // Here u is the share of the way along the side wall. With depth 20 and lift 9, u = 0.35 starts
  // the window 7 px right of the corner and raises it 3.15 px. Its edges slope by lift / depth, so
  // depth must not be zero.
  const double x0 = s.peakX + s.frontW / 2 + u * s.depth, dy = s.lift / s.depth;
  const double y0 = y - u * s.lift;
  Path(cr, {x0, y0, x0 + w, y0 - w * dy, x0 + w, y0 - w * dy + h, x0, y0 + h});
  Fill(cr, 0xFF7FA7B8, 1);
}

void Timber(cairo_t* cr, double x, double top, double w, double bottom) {
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xFF6B4A30);
  // Inset by 1 px because the beams are 2 px wide; their outer edge then meets the wall's edge
  // instead of crossing it.
  cairo_rectangle(cr, x + 1, top + 1, w - 2, bottom - top - 2);
  cairo_move_to(cr, x, (top + bottom) / 2);
  cairo_line_to(cr, x + w, (top + bottom) / 2);
  cairo_move_to(cr, x + 3, bottom - 1);
  cairo_line_to(cr, x + w * 0.3, (top + bottom) / 2);
  cairo_move_to(cr, x + w - 3, bottom - 1);
  cairo_line_to(cr, x + w * 0.7, (top + bottom) / 2);
  cairo_stroke(cr);
}

}  // namespace

// Derives the whole shape from the box, then paints back to front: shadow, side wall, front, roof
// and openings. The shape is returned so that callers can attach signs, chimneys and lanterns to
// it.
HouseShape House(cairo_t* cr, double x, double y, double w, double h, const HouseLook& L) {
  HouseShape s;
  s.depth = w * L.depth;
  s.lift = s.depth * 0.45;
  s.frontW = w - s.depth;
  s.ground = y + h;
  const double roofH = s.frontW * L.pitch;
  // What remains after the roof and the rise of the receding side is wall, so h must exceed both
  // together. For w = h = 100 and the default look, depth is 32, lift 14.4, roofH 34 and wallH
  // 51.6. The peak is then 14.4 below the top, which the ridge's far end uses up.
  const double wallH = h - roofH - s.lift;
  s.eaveY = s.ground - wallH;
  s.peakX = x + s.frontW / 2;
  s.peakY = s.eaveY - roofH;
  const double fx = x, fw = s.frontW, g = s.ground, e = s.eaveY;
  Shadow(cr, x + w * 0.55, g - s.lift * 0.4, w * 0.6, 4 + s.lift * 0.5);
  Path(cr, {fx + fw, g, x + w, g - s.lift, x + w, e - s.lift, fx + fw, e});
  Fill(cr, Shade(L.wall, 0.76));
  Path(cr, {fx, g, fx + fw, g, fx + fw, e, s.peakX, s.peakY, fx, e});
  Fill(cr, L.wall);
  if (L.timber) Timber(cr, fx, e, fw, g);
  // the roof plane on the right, with rows of tiles parallel to the ridge
  const double ov = 3;
  // The roof's front edge runs from just above the peak to 3 px past the wall's corner, dropping
  // 2.1 px below the eaves as an overhang.
  const double Px = s.peakX, Py = s.peakY - 1, Ex = fx + fw + ov, Ey = e + ov * 0.7;
  Path(cr, {Px, Py, Px + s.depth, Py - s.lift, Ex + s.depth, Ey - s.lift, Ex, Ey});
  Fill(cr, L.roof);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Shade(L.roof, 0.78));
  for (int i = 1; i < 5; ++i) {
    const double t = i / 5.0;
    cairo_move_to(cr, Lerp(Px, Ex, t), Lerp(Py, Ey, t));
    cairo_line_to(cr, Lerp(Px, Ex, t) + s.depth, Lerp(Py, Ey, t) - s.lift);
  }
  cairo_stroke(cr);
  // the gable's edge boards
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A wide ink stroke under a narrower coloured one makes an outlined board. The round line cap
  // set above is not restored, so strokes made after House keep round ends.
  for (double ink : {4.2, 2.4}) {
    cairo_set_line_width(cr, ink);
    SetColour(cr, ink > 3 ? kInk : Shade(L.roof, 0.85));
    cairo_move_to(cr, fx - ov, e + ov * 0.7);
    cairo_line_to(cr, Px, Py);
    cairo_line_to(cr, Ex, Ey);
    cairo_stroke(cr);
  }
  // windows and door
  const int storeys = 1 + L.rows;
  const double sh = wallH / storeys;
  for (int r = 0; r < storeys; ++r) {
    // Storeys count from the ground, while y grows downwards, hence the reversed index. With wallH
    // = 51.6 and two storeys sh is 25.8, so the ground windows start about 31.5 below the eaves
    // and the upper ones 5.7.
    const double top = e + sh * (storeys - 1 - r) + sh * 0.22;
    const double ww = std::min(9.0, fw * 0.16), wh = std::min(sh * 0.5, 11.0);
    if (r == 0 && L.door) {
      const double dw = std::min(11.0, fw * 0.2), dh = std::min(sh * 0.78, 17.0);
      Door(cr, fx + fw / 2 - dw / 2, g - dh, dw, dh);
      // A narrow front has room for the door alone. At fw = 40 the door spans 16 to 24 and the
      // left window 5.6 to 12, leaving 4 px between them.
      if (fw > 34) {
        Window(cr, fx + fw * 0.14, top, ww, wh);
        Window(cr, fx + fw * 0.86 - ww, top, ww, wh);
      }
    } else {
      // Each window is centred in an equal share of the front, three shares when it is wider than
      // 46 px and two otherwise. The ground storey also comes here when the look has no door.
      const int n = fw > 46 ? 3 : 2;
      for (int i = 0; i < n; ++i) Window(cr, fx + fw * (i + 0.5) / n - ww / 2, top, ww, wh);
    }
    // A shallow side wall stays blank, which also keeps SideWindow's division by depth away from
    // zero.
    if (s.depth > 14) SideWindow(cr, s, 0.35, top + 1, std::min(7.0, s.depth * 0.3), wh * 0.9);
  }
  if (roofH > 16) {
    FillCircle(cr, s.peakX, e - roofH * 0.4, 3.6, kInk);
    FillCircle(cr, s.peakX, e - roofH * 0.4, 2.6, 0xFF8FB9CC);
  }
  return s;
}

}  // namespace townart
