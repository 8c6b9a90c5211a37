// Entries 31 (the town's bars and buttons) and 34 (the town map: ground, roads, the tram line and
// the always-present houses; the twenty buildings and their plots; scenery; the tram, the
// windmill's sails; the visitors). Pictures are drawn by the kit of bank_town_art.h.
//
// Index: sites · the map (ground, roads, rails, houses, trees) · map animation 1 · foreground ·
// the bars and buttons · the two banks.
#include <cmath>
#include <string>

#include "art_shared.h"
#include "bank_town_art.h"
#include "banks.h"

namespace {

using namespace townart;

// ---- sites -----------------------------------------------------------------------------------

// Where each building stands (x, y, w, h; the ground line at y + h), clear of the seven visitor
// areas and the roads between them, and out of the tram's way along its line.
const int kSites[20][4] = {
    {20, 58, 90, 72},   {118, 60, 98, 76},   {18, 150, 100, 76}, {595, 50, 42, 68},
    {688, 52, 100, 86}, {125, 146, 95, 80},  {132, 228, 86, 70}, {420, 436, 64, 62},
    {626, 436, 72, 44}, {533, 218, 108, 64}, {280, 262, 98, 68}, {322, 46, 118, 70},
    {18, 236, 102, 76}, {405, 165, 105, 82}, {580, 364, 86, 70}, {290, 430, 110, 82},
    {4, 446, 86, 62},   {688, 312, 96, 68},  {700, 392, 92, 90}, {226, 146, 80, 102},
};

// Scenery that visitors pass behind (trees and lamps by the roads): x, y, w, h, kind.
const int kScenery[][5] = {
    {345, 370, 40, 52, 0}, {154, 416, 38, 52, 0}, {644, 222, 38, 52, 0},
    {393, 408, 50, 18, 1}, {383, 286, 12, 42, 2}, {536, 290, 12, 42, 2},
};

// The visitor areas and the roads that carry each pair of one-way paths.
const double kAreas[7][4] = {{397, 312, 531, 406}, {558, 457, 616, 497}, {195, 404, 272, 465},
                             {684, 257, 720, 287}, {651, 508, 722, 533}, {92, 504, 157, 531},
                             {122, 366, 161, 401}};
// Each row is x0, y0, x1, y1 and width, as Road takes them. The first nine are the wide roads (16
// to 26) and the rest are lanes of 8 or 10. Roads strews pebbles on the first nine rows by index,
// so a row inserted among them moves the pebbles to other roads.
const double kRoads[][5] = {
    {466, 401, 570, 465, 24}, {401, 343, 268, 420, 26}, {528, 368, 686, 278, 24},
    {605, 489, 662, 517, 22}, {219, 462, 138, 508, 22}, {203, 412, 157, 382, 20},
    {124, 518, -10, 530, 18}, {590, 490, 600, 560, 18}, {690, 520, 700, 560, 16},
    {462, 312, 452, 248, 10}, {397, 330, 340, 330, 10}, {225, 404, 212, 348, 10},
    {136, 386, 70, 408, 10},  {700, 272, 720, 232, 8},  {585, 364, 595, 320, 8},
};

// The height of the tram line's centre at x. The slope 0.5774 is the tangent of 30 degrees,
// matching the direction (0.866, 0.5) in Rails. TunnelHill places its portal by the same function,
// so a change here moves track and tunnel together.
double RailY(double x) { return 81 + 0.5774 * (x - 448); }

// ---- the map -----------------------------------------------------------------------------------

void Ground(cairo_t* cr) {
  // The gradient is opaque and covers the whole picture, so it has to come before everything else
  // on the map.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 800, 600);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.56, 0.76, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.66, 0.33);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // the village hill at the top left and a low rise on the right
  SoftDisc(cr, 230, 160, 260, 0x50F4F0B0, 0.4);
  SoftDisc(cr, 690, 420, 170, 0x30F4F0B0, 0.3);
  SoftDisc(cr, 470, 560, 220, 0x28204010, 0.2);
  // One Dice serves the patches, the grass and the flowers in turn, so an extra draw in one loop
  // changes what the later loops paint.
  Dice d(34);
  for (int i = 0; i < 90; ++i) {
    const double x = d.Range(0, 800), y = d.Range(40, 600), r = d.Range(12, 40);
    SoftDisc(cr, x, y, r, d.Next() < 0.5 ? 0x18FFFFD0 : 0x14203010);
  }
  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 700; ++i) {
    const double x = d.Range(0, 800), y = d.Range(45, 600);
    SetColour(cr, d.Next() < 0.5 ? 0x90467A30 : 0x80A8D070);
    // Two blades to a tuft, leaning apart from feet 1.5 px from each other. They share one stroke
    // because the colour is chosen per tuft.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 1.5, y - 3.5);
    cairo_move_to(cr, x + 1.5, y);
    cairo_line_to(cr, x + 2.5, y - 3);
    cairo_stroke(cr);
  }
  const uint32_t petals[4] = {0xFFF8F4E8, 0xFFF2C94C, 0xFFE89A9A, 0xFFB9A0DA};
  for (int i = 0; i < 160; ++i)
    FillCircle(cr, d.Range(0, 800), d.Range(45, 600), 1.2, petals[i % 4]);
}

// Draws the line twice, first 4 px wider in the dark colour, which leaves a 2 px edge on both
// sides of the light one. The round caps reach half a width past the end points, so roads that
// meet at a point join without a notch.
void Road(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const uint32_t colours[2] = {0xFFB8976A, 0xFFDCC494};
  for (int i = 0; i < 2; ++i) {
    cairo_set_line_width(cr, i ? w : w + 4);
    SetColour(cr, colours[i]);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }
}

// The order matters: the areas are painted after the roads and hide the road ends that run into
// them, and the pebbles and cobbles lie on top of both.
void Roads(cairo_t* cr) {
  for (const auto& r : kRoads) Road(cr, r[0], r[1], r[2], r[3], r[4]);
  Dice d(7);
  for (int a = 0; a < 7; ++a) {
    const double* z = kAreas[a];
    // The margin by which the paving reaches beyond the area. The dark rectangle is another 2 px
    // larger all round: for area 0 the paving starts at x = 397 - 10 = 387 and its edge at 385.
    const double m = a == 0 ? 10 : 8;
    RoundRect(cr, z[0] - m - 2, z[1] - m - 2, z[2] - z[0] + 2 * m + 4, z[3] - z[1] + 2 * m + 4, 16);
    SetColour(cr, 0xFFB8976A);
    cairo_fill(cr);
    RoundRect(cr, z[0] - m, z[1] - m, z[2] - z[0] + 2 * m, z[3] - z[1] + 2 * m, 14);
    SetColour(cr, a == 0 ? 0xFFD8C7A0 : 0xFFDCC494);
    cairo_fill(cr);
  }
  // worn patches and pebbles on the small squares, the square's cobbles
  for (int a = 1; a < 7; ++a) {
    const double* z = kAreas[a];
    for (int i = 0; i < 10; ++i)
      FillCircle(cr, d.Range(z[0] - 4, z[2] + 4), d.Range(z[1] - 4, z[3] + 4), d.Range(0.8, 1.6),
                 0x66806040);
    SoftDisc(cr, (z[0] + z[2]) / 2, (z[1] + z[3]) / 2, (z[2] - z[0]) * 0.45, 0x18FFFFFF);
  }

  // The row step of 7 is odd, so y is even and odd by turns (306, 313, 320) and every second row
  // starts 4 px further right, half the 8 px pitch, which staggers the joints like brickwork.
  for (double y = 306; y < 414; y += 7)
    for (double x = 391 + (int(y) % 2) * 4; x < 538; x += 8) {
      RoundRect(cr, x + d.Range(-0.6, 0.6), y + d.Range(-0.6, 0.6), 6.2, 5, 1.8);
      SetColour(cr, d.Next() < 0.5 ? 0x30FFFFFF : 0x22604020);
      cairo_fill(cr);
    }
  // pebbles along the other roads
  for (int i = 0; i < 140; ++i) {
    // The index wraps over the first nine rows of kRoads, so the 140 pebbles come to 15 or 16 a
    // road. t picks a point along the road and the offsets scatter the pebble about it.
    const auto& r = kRoads[i % 9];
    const double t = d.Next();
    FillCircle(cr, r[0] + (r[2] - r[0]) * t + d.Range(-6, 6),
               r[1] + (r[3] - r[1]) * t + d.Range(-5, 5), 0.9, 0x55806040);
  }
}

// The tram line from the station's platform down to the hill on the right.
void Rails(cairo_t* cr) {
  // (dx, dy) is a unit vector at 30 degrees, and (dy, -dx) is the perpendicular used below to step
  // sideways off the centre line. x1 lies beyond the 800 px picture, so the track has no visible
  // end on the right.
  const double x0 = 432, x1 = 820, dx = 0.866, dy = 0.5;  // along the line
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, 18);
  SetColour(cr, 0xFFB0A48C);
  cairo_move_to(cr, x0, RailY(x0));
  cairo_line_to(cr, x1, RailY(x1));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xFF7A5A3A);
  // s is a length along the track, not an x, which is why the limit is divided by dx: 388 / 0.866
  // is about 448 px. Sleepers come every 9 px and reach 8 px to either side of the centre line.
  for (double s = 4; s < (x1 - x0) / dx; s += 9) {
    const double cx = x0 + s * dx, cy = RailY(x0) + s * dy;
    cairo_move_to(cr, cx + dy * 8, cy - dx * 8);
    cairo_line_to(cr, cx - dy * 8, cy + dx * 8);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, 0xFF5A5A64);
  // The two rails, 4.5 px to either side of the centre line and parallel to it.
  for (double o : {-4.5, 4.5}) {
    cairo_move_to(cr, x0 + dy * o, RailY(x0) - dx * o);
    cairo_line_to(cr, x1 + dy * o, RailY(x1) - dx * o);
  }
  cairo_stroke(cr);
  // the buffer stop at the platform's end
  Path(cr, {x0 - 4, RailY(x0) - 8, x0 + 2, RailY(x0) - 8, x0 + 2, RailY(x0) + 8, x0 - 4,
            RailY(x0) + 8});
  Fill(cr, 0xFFC8584A, 1);
}

// The houses that always stand; their chimneys and two forge stacks are where the smoke rises.
void Houses(cairo_t* cr) {
  // One look is reused for all the houses. The loop sets wall, roof, pitch and timber anew each
  // time, and whatever else it holds stays as it was constructed.
  HouseLook l;
  struct Home {
    double x, y, w, h;
    uint32_t wall, roof;
  };
  // The order is the painting order, so a later house covers an earlier one where they overlap.
  // The owner table and the forge tests refer to houses by their position here, so reordering the
  // rows means changing those as well.
  const Home homes[] = {
      {236, 80, 76, 58, 0xFFEADBC0, 0xFFB0584A},  {306, 128, 62, 50, 0xFFE8D8B4, 0xFF7A6A8A},
      {318, 184, 66, 46, 0xFFF0E0C0, 0xFFC8664E}, {330, 212, 66, 48, 0xFFE0CCA8, 0xFF6E8A9A},
      {190, 290, 70, 56, 0xFFD8C8A8, 0xFF8C5A3C}, {130, 300, 58, 52, 0xFFF0E4C8, 0xFFB85A48},
      {36, 356, 62, 50, 0xFFE8DCC0, 0xFF6E7A8A},  {6, 396, 62, 50, 0xFFD0B890, 0xFF8C5A3C},
  };
  // Runs parallel to owner: chimney c belongs to house owner[c]. For example chimney 3 at (63,
  // 364) goes with house 6, whose box starts at (36, 356).
  const double chimneys[9][2] = {{270, 84},  {280, 84},  {333, 133}, {63, 364}, {234, 298},
                                 {182, 307}, {345, 189}, {35, 400},  {351, 218}};
  // each house gets its chimneys right after it, so the next house can stand in front
  const int owner[9] = {0, 0, 1, 6, 4, 5, 2, 7, 3};
  for (int h = 0; h < 8; ++h) {
    l.wall = homes[h].wall, l.roof = homes[h].roof, l.pitch = 0.45, l.timber = h % 3 == 1;
    House(cr, homes[h].x, homes[h].y, homes[h].w, homes[h].h, l);
    for (int c = 0; c < 9; ++c)
      if (owner[c] == h) Chimney(cr, chimneys[c][0], chimneys[c][1], 12);
    // the forges: wide stone stacks with embers
    if (h == 4 || h == 7) {
      const double fx = h == 4 ? 217 : 30, fy = h == 4 ? 303 : 390;
      Path(cr, {fx - 6, fy + 1, fx + 6, fy + 1, fx + 6, fy + 13, fx - 6, fy + 13});
      Fill(cr, 0xFF8C8478, 1);
      // The glow goes between the stack and its cap, so the embers show round the cap instead of
      // over it.
      SoftDisc(cr, fx, fy + 1, 7, 0xAAFF9A3A);
      Path(cr, {fx - 7, fy - 1, fx + 7, fy - 1, fx + 7, fy + 2, fx - 7, fy + 2});
      Fill(cr, 0xFF6E665C, 1);
    }
  }
}

// Paints the spots in table order, then the pond. Trees and bushes take a new seed each while
// pines take none, so a tree or bush inserted in the middle of the table changes the seed of those
// after it. Adding at the end leaves the others alone.
void Trees(cairo_t* cr) {
  struct Spot {
    double x, base, size;
    int kind;  // 0 round, 1 pine, 2 bush
  };
  const Spot spots[] = {
      {228, 138, 30, 0}, {545, 92, 40, 0},  {575, 110, 34, 1}, {662, 118, 40, 0}, {670, 150, 30, 2},
      {792, 168, 40, 1}, {788, 210, 34, 0}, {470, 296, 38, 0}, {432, 300, 30, 2}, {515, 304, 34, 0},
      {566, 312, 30, 2}, {298, 376, 34, 0}, {110, 352, 30, 2}, {120, 472, 34, 1}, {258, 506, 34, 0},
      {532, 508, 38, 0}, {10, 140, 36, 1},  {8, 234, 30, 1},   {620, 300, 26, 2}, {760, 505, 30, 2},
      {492, 140, 30, 2}, {372, 140, 26, 2}, {218, 208, 22, 2}, {110, 224, 20, 2}, {275, 420, 24, 2},
  };
  int seed = 1;
  for (const Spot& s : spots) {
    if (s.kind == 0)
      Tree(cr, s.x, s.base, s.size, seed++);
    else if (s.kind == 1)
      Pine(cr, s.x, s.base, s.size);
    else
      Bush(cr, s.x, s.base, s.size, seed++);
  }
  // a pond with reeds at the bottom right
  cairo_save(cr);
  // The pond is drawn as circles of about unit radius in a space scaled to 34 by 13, which makes
  // them flat ellipses. The radius of 1.08 leaves a muddy rim round the water. The scale is undone
  // before the reeds, or their strokes would be stretched too.
  cairo_translate(cr, 764, 500);
  cairo_scale(cr, 34, 13);
  FillCircle(cr, 0, 0, 1.08, 0xFF8A7A50);
  FillCircle(cr, 0, 0, 1, 0xFF6FA8C8);
  FillCircle(cr, -0.3, -0.3, 0.45, 0x55FFFFFF);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, 0xFF4C7A34);
  for (double x : {734.0, 738.0, 742.0, 792.0, 796.0}) {
    cairo_move_to(cr, x, 500);
    cairo_line_to(cr, x + 1, 488);
  }
  cairo_stroke(cr);
}

// Paints from the back to the front: the trees come before the houses, so a house hides any tree
// it overlaps. The layers use fixed map coordinates, hence the ignored size.
void TownMap(cairo_t* cr, int, int) {
  Ground(cr);
  Roads(cr);
  Rails(cr);
  Trees(cr);
  Houses(cr);
}

// ---- map animation 1 -------------------------------------------------------------------------

DrawFn Scenery(int kind) {
  // Captures the kind by value, because the returned function outlives this call.
  return [kind](cairo_t* cr, int w, int h) {
    if (kind == 0) {
      Tree(cr, w / 2.0, h - 2.0, h - 2.0, 90 + w);
    } else if (kind == 1) {
      // Bushes 11 px apart, with x as the seed so that neighbours differ. A hedge 50 px wide gets
      // four, at 8, 19, 30 and 41.
      for (double x = 8; x < w - 4; x += 11) Bush(cr, x, h - 1.0, 16, int(x));
    } else {
      cairo_rectangle(cr, w / 2.0 - 1.2, 8, 2.4, h - 10.0);
      Fill(cr, 0xFF3A3A44, 0.8);
      SoftDisc(cr, w / 2.0, 7, 6, 0x88FFE08A);
      Path(cr, {w / 2.0 - 3.5, 3, w / 2.0 + 3.5, 3, w / 2.0 + 2.5, 10, w / 2.0 - 2.5, 10});
      Fill(cr, 0xFFFFE08A, 1);
      Path(cr, {w / 2.0 - 4, h - 2.0, w / 2.0 + 4, h - 2.0, w / 2.0 + 3, h - 5.0, w / 2.0 - 3,
                h - 5.0});
      Fill(cr, 0xFF3A3A44, 0.8);
    }
  };
}

// One step per picture; steps 3 and 28 are the built pictures of buildings 11 and 7, which the
// town follows with the tram and the sails. Each step's hit box bottom is its ground line.
void MapPictures(BankBuilder& b) {
  // Starts as pairs, building k at position 2k and its plot, marked by 0x40, right after it. Two
  // swaps then bring buildings 11 and 7 to their fixed steps.
  std::vector<uint32_t> order;
  for (uint32_t k = 0; k < 20; ++k) {
    order.push_back(k);
    order.push_back(k | 0x40);
  }
  // Swaps rather than shifts, so only two entries change place. move(11, 3) takes building 11 from
  // position 22 and sends the plot of building 1 there. When the loop later reaches the target
  // position it swaps the entry with itself, which does nothing.
  auto move = [&order](uint32_t value, size_t to) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == value) std::swap(order[i], order[to]);
  };
  move(11, 3);
  move(7, 28);
  std::vector<int> steps;
  for (uint32_t value : order) {
    // The low six bits hold the building and 0x40 marks the plot. The whole value also goes into
    // the step, so the picture can be identified whatever its position. Scenery steps carry 0x80
    // instead, which no building or plot value contains.
    const int k = int(value & 0x3F);
    const int* s = kSites[k];
    const bool plot = (value & 0x40) != 0;
    const int r = b.Picture(s[2], s[3], [k, plot](cairo_t* cr, int w, int h) {
      if (plot)
        DrawPlot(cr, k, w, h);
      else
        DrawBuilding(cr, k, w, h);
    });
    steps.push_back(b.Step(b.Frame({b.Part(r, s[0], s[1])}), 10, value));
  }
  for (const auto& sc : kScenery)
    steps.push_back(b.Single(sc[2], sc[3], sc[0], sc[1], Scenery(sc[4]), 0, 10, 0x80));
  // Buildings and plots take steps 0 to 39, and the six pieces of scenery follow as 40 to 45.
  b.Anim(steps);
}

// ---- foreground: the hill the tram disappears into -------------------------------------------

// An arch of half-width r round (cx, cy), its sides down to `bottom`.
void Arch(cairo_t* cr, double cx, double cy, double r, double bottom, uint32_t colour) {
  // With y pointing down, the arc from pi to 2 pi passes over the top, so the outline goes up the
  // left side, round and down the right.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, bottom);
  cairo_line_to(cr, cx - r, cy);
  cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + r, bottom);
  cairo_close_path(cr);
  Fill(cr, colour);
}

void TunnelHill(cairo_t* cr, int w, int h) {
  // in the picture's own coordinates, which start at (740, 196) on the map; its foot fades into
  // the grass well below the rails, so nothing the tram covers shows through
  const double ox = 740, oy = 196;
  // The hill is painted into a group of its own so that the fade at the end acts on the finished
  // picture as a whole. Fading the parts one by one would let the lower layers show through the
  // upper ones.
  cairo_push_group(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 22, h);
  cairo_curve_to(cr, 8, 80, 10, 30, 34, 16);
  cairo_curve_to(cr, 44, 9, 54, 6, w, 5);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.66, 0.82, 0.46);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.47, 0.68, 0.32);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.55, 0.25);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kInk);
  cairo_stroke(cr);
  Dice d(740);
  for (int i = 0; i < 14; ++i)
    FillCircle(cr, d.Range(26, w - 2), d.Range(26, h - 30), d.Range(1, 2.2), 0x30203010);
  // the stone portal round the rails, its stones picked out
  const double px = 768 - ox, py = RailY(768) - oy;
  // The centre is the track's point at x = 768 turned into picture coordinates, (28, 69.8). The
  // stone arch of radius 17 is laid first, then the joints, then the dark opening of radius 10,
  // which leaves a stone ring 7 px wide.
  Arch(cr, px, py - 20, 17, py + 10, 0xFFB0A894);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0xFF7A7264);
  // Seven joints 30 degrees apart round the half circle, from the left spring through the crown at
  // i = 3 to the right spring.
  for (int i = 0; i <= 6; ++i) {
    const double a = M_PI + i * M_PI / 6;
    cairo_move_to(cr, px + 10 * std::cos(a), py - 20 + 10 * std::sin(a));
    cairo_line_to(cr, px + 17 * std::cos(a), py - 20 + 17 * std::sin(a));
  }
  for (double y = py - 14; y < py + 10; y += 6) {
    cairo_move_to(cr, px - 17, y);
    cairo_line_to(cr, px - 10, y);
    cairo_move_to(cr, px + 10, y);
    cairo_line_to(cr, px + 17, y);
  }
  cairo_stroke(cr);
  Arch(cr, px, py - 20, 10, py + 8, 0xFF1E1A18);
  Tree(cr, 44, 34, 30, 501);
  Bush(cr, 30, h - 26.0, 18, 502);
  cairo_pop_group_to_source(cr);
  // Only the alpha of this gradient counts in the mask. With h = 130 the hill is opaque down to y
  // = 100 and gone at 130, so the portal, which ends near 80, stays solid.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, h - 30, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// ---- the bars and buttons --------------------------------------------------------------------

void Wood(cairo_t* cr, double x, double y, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.50, 0.34, 0.21);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.24, 0.15);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The seed comes from the panel's size, so a change of width or height changes the grain too.
  // The streaks can run up to 60 px past the right side, and Wood does not clip them itself.
  Dice d(uint32_t(w + h));
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < int(w / 6); ++i) {
    const double gy = y + d.Range(4, h - 4), gx = x + d.Range(0, w);
    SetColour(cr, 0x30000000);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + d.Range(20, 60), gy + d.Range(-1, 1));
    cairo_stroke(cr);
  }
}

// Three nested layers: the gold shape reaches 1 px outside the given box and the dark one starts 1
// px inside, leaving a 2 px rim, and a faint light lies over the upper half.
void Inset(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x - 1, y - 1, w + 2, h + 2, 9);
  SetColour(cr, 0xFFD9B877);
  cairo_fill(cr);
  RoundRect(cr, x + 1, y + 1, w - 2, h - 2, 8);
  SetColour(cr, 0xFF3E2A1A);
  cairo_fill(cr);
  RoundRect(cr, x + 3, y + 3, w - 6, (h - 6) / 2, 6);
  SetColour(cr, 0x18FFFFFF);
  cairo_fill(cr);
}

// With h = 50 the wood ends at 46, the gold strip covers 45 to 48 and the last 2 px are a
// translucent shadow over whatever lies below the bar.
void TopBar(cairo_t* cr, int w, int h) {
  Wood(cr, 0, 0, w, h - 4);
  cairo_rectangle(cr, 0, h - 5, w, 3);
  SetColour(cr, 0xFFD9B877);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h - 2, w, 2);
  SetColour(cr, 0x60000000);
  cairo_fill(cr);
  Inset(cr, 40, 4, 90, 40);
  Inset(cr, 144, 4, 90, 40);
  Inset(cr, 250, 4, 90, 40);
  Inset(cr, 455, 4, 315, 40);
  // the visitor counter's icon and the three resource icons
  cairo_save(cr);
  cairo_translate(cr, 256, 13);
  DrawEffectIcon(cr, 7, 22);
  cairo_restore(cr);
  // Left edges of the icons in the long panel. At y = 13 a 22 px icon is centred on 24, the middle
  // of the panels. The save and restore in the loop keep the translations from adding up.
  const double icons[3] = {470, 574, 679};
  for (int r = 0; r < 3; ++r) {
    cairo_save(cr);
    cairo_translate(cr, icons[r], 13);
    DrawResourceIcon(cr, r, 22);
    cairo_restore(cr);
  }
}

void BottomBar(cairo_t* cr, int w, int h) {
  // h = 90: the bar's own top edge is 5 px down, at y 515 of the screen
  cairo_new_path(cr);
  // The wavy top edge, sampled every 40 px, with y between 2 and 8. BarOverlay repeats the same
  // formula for its gold line, so both must change together or the line leaves the edge of the
  // wood.
  cairo_move_to(cr, 0, 8);
  for (double x = 0; x <= w; x += 40) cairo_line_to(cr, x, 5 + 3 * std::sin(x * 0.05));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_save(cr);
  // Trims the wood to the wavy outline. The restore after it lifts the clip again, so it does not
  // affect the cards and sockets.
  cairo_clip(cr);
  Wood(cr, 0, 0, w, h);
  cairo_restore(cr);
  // Five cards 120 px wide at a pitch of 127, starting at x = 66 and ending at 694, short of the
  // large round socket, which begins at 708.
  for (int k = 0; k < 5; ++k) {
    const double x = 66 + 127 * k;
    RoundRect(cr, x, 11, 120, 76, 10);
    SetColour(cr, 0xFFD9B877);
    cairo_fill(cr);
    RoundRect(cr, x + 2, 13, 116, 72, 9);
    SetColour(cr, 0xFFF1E3C4);
    cairo_fill(cr);
    RoundRect(cr, x + 4, 15, 68, 68, 7);
    SetColour(cr, 0xFFE4D2AC);
    cairo_fill(cr);
  }
  FillCircle(cr, 25, 64, 25, 0xFFD9B877);
  FillCircle(cr, 25, 64, 23, 0xFF3E2A1A);
  FillCircle(cr, 754, 54, 46, 0xFFD9B877);
  FillCircle(cr, 754, 54, 44, 0xFF3E2A1A);
}

void PlayButton(cairo_t* cr, int w, int h) {
  // Used for x and y alike, so the picture has to be square; at 84 px c is 42, and the disc with
  // its stroke reaches 40.
  const double c = w / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(c - 12, c - 14, 4, c, c, 40);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.66, 0.88, 0.48);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.24, 0.55, 0.22);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 39, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xFF1E4A18);
  cairo_stroke(cr);
  // The triangle reaches 19 px to the right but 11 to the left, which puts its centre of mass
  // close to the middle of the disc.
  Path(cr, {c - 11, c - 17, c + 19, c, c - 11, c + 17});
  Fill(cr, 0xFFFFFFF4, 2);
  cairo_save(cr);
  // Halving y turns the round highlight into a flat ellipse. Its centre is doubled beforehand, so
  // it lands at y = c - 20.
  cairo_scale(cr, 1, 0.5);
  SoftDisc(cr, c, (c - 20) * 2, 26, 0x55FFFFFF, 0.3);
  cairo_restore(cr);
}

void BarOverlay(cairo_t* cr, int w, int) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 8);
  for (double x = 0; x <= w; x += 40) cairo_line_to(cr, x, 5 + 3 * std::sin(x * 0.05));
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xFFD9B877);
  cairo_stroke(cr);
  // The studs share the cards' pitch of 127 and so fall beside them: the second, at x = 190, sits
  // in the gap from 186 to 193. Their height follows the wave, 1 px lower.
  for (double x = 20; x < w; x += 127)
    FillCircle(cr, x + 43, 6 + 3 * std::sin((x + 43) * 0.05), 2, 0xFFF2E2B0);
  cairo_new_path(cr);
  cairo_arc(cr, 754, 54, 41.5, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xFFE8C870);
  cairo_stroke(cr);
}

DrawFn MenuButton(int state) {
  return [state](cairo_t* cr, int w, int h) {
    const double c = w / 2.0, dy = state == 2 ? 1 : 0;
    // State 1 is a glow alone without any button face. States 0 and 2 draw the button, with 2
    // darker and 1 px lower, as if pressed.
    if (state == 1) {
      SoftDisc(cr, c, c, 21, 0xFFFFFFFF, 0.6);
      return;
    }
    FillCircle(cr, c, c + dy, 20, 0xFF2A1A10);
    FillCircle(cr, c, c + dy, 18.5, state == 2 ? 0xFFC8A060 : 0xFFE8C880);
    FillCircle(cr, c - 5, c - 6 + dy, 8, 0x40FFFFFF);
    for (int i = -1; i <= 1; ++i) {
      RoundRect(cr, c - 8, c + dy + i * 5.5 - 1.6, 16, 3.2, 1.6);
      SetColour(cr, 0xFF5A3A20);
      cairo_fill(cr);
    }
  };
}

DrawFn BuyButton(int state) {
  return [state](cairo_t* cr, int w, int h) {
    // Indexed directly by state, which must be 0 to 3. States 0 and 1 show the hammer, 1 being the
    // pressed look, 2 a padlock on grey and 3 a tick on green.
    const uint32_t fills[4] = {0xFFF2C94C, 0xFFD9A830, 0xFFB8B0A4, 0xFF7DBA52};
    const double dy = state == 1 ? 1.5 : 0;
    // The height is 3 px short of the picture, which leaves room for the 1.5 px drop of the
    // pressed state.
    RoundRect(cr, 1, 1 + dy, w - 2, h - 3, 7);
    Fill(cr, fills[state], 1.5);
    RoundRect(cr, 4, 4 + dy, w - 8, (h - 8) / 2.0, 5);
    SetColour(cr, 0x40FFFFFF);
    cairo_fill(cr);
    const double c = w / 2.0, m = h / 2.0 + dy;
    if (state == 3) {
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColour(cr, 0xFFFFFFF4);
      cairo_move_to(cr, c - 8, m);
      cairo_line_to(cr, c - 2, m + 7);
      cairo_line_to(cr, c + 9, m - 8);
      cairo_stroke(cr);
    } else if (state == 2) {
      RoundRect(cr, c - 7, m - 2, 14, 11, 2);
      Fill(cr, 0xFF8A8478, 1.2);
      cairo_new_path(cr);
      cairo_arc(cr, c, m - 2, 5, M_PI, 2 * M_PI);
      cairo_set_line_width(cr, 2.2);
      SetColour(cr, kInk);
      cairo_stroke(cr);
    } else {
      // a hammer: something can be built here
      cairo_save(cr);
      cairo_translate(cr, c, m);
      cairo_rotate(cr, -0.6);
      Path(cr, {-1.8, -2, 1.8, -2, 1.8, 13, -1.8, 13});
      Fill(cr, 0xFF9B6B43, 1);
      Path(cr, {-8, -8, 8, -8, 8, -2, -8, -2});
      Fill(cr, 0xFF8C8C96, 1.2);
      cairo_restore(cr);
    }
  };
}

DrawFn BuildingIcon(int k) {
  return [k](cairo_t* cr, int w, int h) {
    const int* s = kSites[k];
    // The smaller ratio wins, so the building fits both ways with a 2 px margin. Building 0 (90 by
    // 72) in a 64 by 56 icon gets min(60 / 90, 52 / 72) = 0.667 and becomes 60 by 48, centred and
    // standing 2 px above the bottom.
    const double scale = std::min((w - 4.0) / s[2], (h - 4.0) / s[3]);
    Shadow(cr, w / 2.0, h - 3.0, w * 0.42, 4);
    cairo_translate(cr, (w - s[2] * scale) / 2, h - 2 - s[3] * scale);
    cairo_scale(cr, scale, scale);
    if (k == 7) {
      cairo_save(cr);
      cairo_translate(cr, 32 - 36, 35 - 36);
      DrawSails(cr, 72, 72);
      cairo_restore(cr);
    }
    DrawBuilding(cr, k, s[2], s[3]);
    // The sails' picture is 72 px square, so taking off 36 puts its middle at (32, 35) of the
    // building. Added to the site of building 7 at (420, 436) that gives (452, 471), the point the
    // sails turn about on the map.
    if (k == 7) {
      cairo_translate(cr, 32 - 36, 35 - 36);
      DrawSails(cr, 72, 72);
    }
  };
}

}  // namespace

// The order of the Anim calls sets the numbers noted beside them, so a new animation belongs at
// the end. Within an animation the steps follow the button's state, the building's number or the
// icon's number.
void BuildTownUiBank(BankBuilder& b) {
  b.Anim({b.Single(800, 50, 0, 0, TopBar)});  // 0
  b.Anim({b.Single(800, 90, 0, -90, BottomBar), b.Single(84, 84, 712, -88, PlayButton),
          b.Single(800, 90, 0, -90, BarOverlay)});  // 1
  b.Anim({b.Single(44, 44, 3, -58, MenuButton(0)), b.Single(44, 44, 3, -58, MenuButton(1)),
          b.Single(44, 44, 3, -58, MenuButton(2))});  // 2
  b.Anim({b.Corner(35, 55, BuyButton(0)), b.Corner(35, 55, BuyButton(1)),
          b.Corner(35, 55, BuyButton(2)), b.Corner(35, 55, BuyButton(3))});  // 3
  {
    std::vector<int> s;
    for (int k = 0; k < 20; ++k) s.push_back(b.Corner(64, 56, BuildingIcon(k)));
    b.Anim(s);  // 4
  }
  {
    std::vector<int> s;
    // drawn 15 px below the top of their cost row's text: lifted so each sits beside its number
    for (int r = 0; r < 3; ++r)
      s.push_back(
          b.Single(20, 20, 0, -13, [r](cairo_t* cr, int, int) { DrawResourceIcon(cr, r, 20); }));
    b.Anim(s);  // 5
  }
  {
    std::vector<int> s;
    for (int k = 0; k < 20; ++k)
      s.push_back(b.Corner(20, 20, [k](cairo_t* cr, int, int) { DrawEffectIcon(cr, k, 20); }));
    b.Anim(s);  // 6
  }
}

// Numbered by call order like the other bank. The tram's offset of (-16, -48) cancels the (16, 48)
// passed to DrawTram, so its reference point falls on the step's own point. The hill's position
// must equal ox and oy in TunnelHill, or the portal no longer meets the rails.
void BuildTownMapBank(BankBuilder& b) {
  b.Anim({b.Single(800, 600, 0, 0, TownMap)});  // 0
  MapPictures(b);                               // 1
  // 2: the tram, its chimney top 58 px right of and 9 px above its point; the foreground
  b.Anim({b.Single(84, 64, -16, -48, [](cairo_t* cr, int, int) { DrawTram(cr, 16, 48); }),
          b.Single(60, 130, 740, 196, TunnelHill)});
  b.Anim({b.Centred(72, 72, DrawSails)});  // 3: the sails, turned about (452, 471)
  BuildVisitorAnims(b, false);             // 4-30
  BuildVisitorAnims(b, true);              // 31-57
}
