// Entry 55: the board's tiles and items. Cells are 40 x 40. Page 0 is exactly 512 x 512 and
// holds every item picture, the lock and the glint strip (the glint quads divide texel
// coordinates by 512 and slide the glint 40 px either way, so it has 40 clear texels on each
// side); page 1 holds the ground, void tiles, decorations and the exit.
//
// The ground reads as four materials: turf (1 layer, where the path shows), earth, clay and
// stone (2, 3, 4 layers). Every tile's texture repeats every 40 px and keeps its details inside
// the cell, so neighbouring tiles of one material join without a seam; raised ground shows a
// lit lip on its upper side, shaded flanks left and right and a cliff face on its lower side.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "art_ground.h"
#include "banks.h"

namespace {

constexpr int kCell = 40;
// Page groups. The selection's marks have one of their own: packed with the items, the ring, the
// tallest picture there, would move every item on the page.
constexpr int kItems = 0, kGround = 1, kMarks = 2;

// Turf with a sandy path from the centre to each linked side (bit 0 up ... 3 left).
DrawFn PlainTile(int links) {
  return [links](cairo_t* cr, int, int) {
    GroundTexture(cr, 1, links);
    if (!links) return;
    const double c = kCell / 2.0;
    const double ex[4] = {c, kCell, c, 0}, ey[4] = {0, c, kCell, c};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 3; ++pass) {
      const double width[3] = {36, 32, 25};
      const uint32_t colour[3] = {0x50304018, 0xFFB89868, 0xFFEAD8AA};
      for (int k = 0; k < 4; ++k)
        if (links & (1 << k)) {
          cairo_move_to(cr, c, c);
          cairo_line_to(cr, ex[k], ey[k]);
        }
      cairo_set_line_width(cr, width[pass]);
      SetColour(cr, colour[pass]);
      cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // pebbles on the path, inside the cell so the tiles join cleanly
    for (int i = 0; i < 5; ++i) {
      int k = (links + i) % 4;
      if (!(links & (1 << k)) && i) continue;
      double t = 0.25 + 0.13 * i, px = c + (ex[k] - c) * t + ((i * 5) % 7 - 3),
             py = c + (ey[k] - c) * t + ((i * 3) % 5 - 2);
      FillCircle(cr, px, py + 0.6, 1.6, 0x60806040);
      FillCircle(cr, px, py, 1.3, 0xFFF8EED4);
    }
  };
}

// Raised ground: a lit lip, flanks and a cliff face on each side whose neighbour is lower.
DrawFn RaisedTile(int layers, int edges) {
  return [layers, edges](cairo_t* cr, int, int) {
    GroundTexture(cr, layers, edges);
    if (edges & 8) GroundFlank(cr, layers, false, 0, kCell);
    if (edges & 2) GroundFlank(cr, layers, true, 0, kCell);
    if (edges & 1) GroundLip(cr, layers, 0, kCell, (edges & 8) != 0, (edges & 2) != 0);
    if (edges & 4) GroundFace(cr, layers, 0, kCell);
  };
}

// An inner corner (the diagonal neighbour is lower, both sides are not): the flank of the cell
// beside it carries on into this corner.
DrawFn InnerCorner(int layers, int corner) {
  return [layers, corner](cairo_t* cr, int, int) {
    cairo_translate(cr, corner < 2 ? -32 : 0, corner == 1 || corner == 2 ? -32 : 0);
    bool right = corner < 2;
    cairo_rectangle(cr, right ? 32 : 0, corner == 1 || corner == 2 ? 32 : 0, 8, 8);
    cairo_clip(cr);
    if (corner == 0 || corner == 3) {
      GroundFlank(cr, layers, right, 0, 4);
      GroundLip(cr, layers, right ? 36 : 0, right ? 40 : 4, false, false);
    } else {
      GroundFlank(cr, layers, right, 30, 40);
    }
  };
}

DrawFn VoidTileArt(int tile) {
  return [tile](cairo_t* cr, int, int) { VoidTexture(cr, (tile - 1) / 5, (tile - 1) % 5); };
}

// The rim drawn on a void cell along its side next to ground (0 up ... 3 left).
DrawFn VoidRim(int side) {
  return [side](cairo_t* cr, int w, int h) {
    const uint32_t turf = GroundColour(1), earth = 0xFF8A6440;
    if (side == 0) {  // ground above: its turf edge and an earth bank falling into the void
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      ColourStop(g, 0, Shade(earth, 0.95));
      ColourStop(g, 0.75, Shade(earth, 0.55));
      ColourStop(g, 1, 0x00000000);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_rectangle(cr, 0, 0, w, 2.5);
      SetColour(cr, Shade(turf, 0.75));
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i)
        FillCircle(cr, 4 + i * 8 + (i % 2) * 2, 5 + (i % 3), 1.1, Shade(earth, 0.6));
    } else if (side == 2) {  // ground below: a dark shore line under the turf's edge
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      ColourStop(g, 0, 0x00000000);
      ColourStop(g, 0.6, 0x60000000);
      ColourStop(g, 1, 0xA0201808);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    } else {  // ground at the side: a narrow bank with its shadow
      bool right = side == 1;
      cairo_pattern_t* g = cairo_pattern_create_linear(right ? w : 0, 0, right ? 0 : w, 0);
      ColourStop(g, 0, Shade(earth, 0.75));
      ColourStop(g, 0.5, WithAlpha(Shade(earth, 0.5), 0xC0));
      ColourStop(g, 1, 0x00000000);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  };
}

// The blockers: a wooden crate, the heavy one bound in iron.
DrawFn Crate(bool banded) {
  return [=](cairo_t* cr, int w, int h) {
    const uint32_t wood = banded ? 0xFF9A6236 : 0xFFC08A50;
    auto box = [w, h](cairo_t* c) { RoundRect(c, 3, 3, w - 6, h - 6, 3.5); };
    Volume(cr, box, wood, {2, 0.3, 0.35, 0.35, 0});
    cairo_save(cr);
    cairo_new_path(cr);
    box(cr);
    cairo_clip(cr);
    for (int i = 1; i < 4; ++i)
      StrokeLine(cr, 3, 3 + i * 8.5, w - 3, 3 + i * 8.5, 1, WithAlpha(Shade(wood, 0.5), 0x90));
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    RoundRect(cr, 5.5, 5.5, w - 11, h - 11, 2);
    cairo_set_line_width(cr, 3.2);
    SetColour(cr, Shade(wood, 0.6));
    cairo_stroke(cr);
    StrokeLine(cr, 7, h - 7, w - 7, 7, 3.6, Shade(wood, 0.55));
    StrokeLine(cr, 7, h - 7.5, w - 7.5, 7, 1.6, Shade(wood, 1.3));
    RoundRect(cr, 5.5, 5.5, w - 11, h - 11, 2);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Shade(wood, 1.35));
    cairo_stroke(cr);
    if (banded) {
      for (double y : {9.0, h - 13.0}) {
        Volume(cr, [w, y](cairo_t* c) { cairo_rectangle(c, 2.5, y, w - 5, 4); }, 0xFF6A7480,
               {1.2, 0, 0.5, 0.5, 0});
        for (double x : {6.0, w - 6.0}) FillCircle(cr, x, y + 2, 1.2, 0xFFDDE4EA);
      }
    }
  };
}

// The heavy block: a carved granite block with bevelled edges and iron corners.
DrawFn HeavyBlock() {
  return [](cairo_t* cr, int, int) {
    const double w = 40, h = 40;
    const uint32_t stone = 0xFF7A7F8A;
    auto box = [w, h](cairo_t* c) { RoundRect(c, 1.5, 1.5, w - 3, h - 3, 3); };
    Volume(cr, box, stone, {2, 0.35, 0.3, 0.25, 0});
    PolyPath(cr, {1.5, 1.5, w - 1.5, 1.5, w - 8, 8, 8, 8});  // lit top bevel
    SetColour(cr, 0x50FFFFFF);
    cairo_fill(cr);
    PolyPath(cr, {1.5, h - 1.5, w - 1.5, h - 1.5, w - 8, h - 8, 8, h - 8});  // shaded bottom bevel
    SetColour(cr, 0x50000000);
    cairo_fill(cr);
    PolyPath(cr, {w - 1.5, 1.5, w - 1.5, h - 1.5, w - 8, h - 8, w - 8, 8});
    SetColour(cr, 0x30000000);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 8, w - 16, h - 16);
    SetColour(cr, 0x18FFFFFF);
    cairo_fill(cr);
    // a crack and iron studs
    PolyPath(cr, {14, 8, 17, 15, 15, 20, 20, 26}, false);
    cairo_set_line_width(cr, 1);
    SetColour(cr, 0xA0303440);
    cairo_stroke(cr);
    for (double x : {5.0, w - 5.0})
      for (double y : {5.0, h - 5.0}) {
        FillCircle(cr, x, y, 2.4, 0xFF3E434C);
        FillCircle(cr, x - 0.6, y - 0.6, 1, 0xFFC8D0D8);
      }
  };
}

// The armoured blocker: a steel plate box, its three looks more and more dented.
DrawFn Armoured(int look) {
  return [look](cairo_t* cr, int w, int h) {
    const uint32_t steel = look == 0 ? 0xFFA9B6C4 : (look == 1 ? 0xFF98A6B6 : 0xFF8A97A8);
    auto plate = [w, h](cairo_t* c) { RoundRect(c, 3, 3, w - 6, h - 6, 6); };
    Volume(cr, plate, steel, {2, 0.3, 0.5, 0.8, 0});
    RoundRect(cr, 8, 8, w - 16, h - 16, 3);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, WithAlpha(Shade(steel, 0.55), 0xC0));
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      double x = i % 2 ? w - 8.5 : 8.5, y = i / 2 ? h - 8.5 : 8.5;
      FillCircle(cr, x + 0.5, y + 0.7, 2.2, 0x60000000);
      FillCircle(cr, x, y, 2, Shade(steel, 0.8));
      FillCircle(cr, x - 0.6, y - 0.6, 0.9, 0xFFFFFFFF);
    }
    // a shield emblem; later looks carry dents and scratches
    Volume(cr,
           [w, h](cairo_t* c) {
             cairo_move_to(c, w / 2.0, 12);
             cairo_line_to(c, w / 2.0 + 7, 15);
             cairo_curve_to(c, w / 2.0 + 7, 23, w / 2.0 + 3, 27, w / 2.0, h - 12.0);
             cairo_curve_to(c, w / 2.0 - 3, 27, w / 2.0 - 7, 23, w / 2.0 - 7, 15);
             cairo_close_path(c);
           },
           0xFF4F6EA8, {1.2, 0, 0.4, 0.6, 0});
    for (int d = 0; d < look; ++d) {
      double x = d ? 27 : 12, y = d ? 13 : 26;
      SoftDisc(cr, x, y, 4, 0x70303848);
      StrokeLine(cr, x - 3, y - 2, x + 3, y + 2, 0.8, 0xC0FFFFFF);
    }
  };
}

// The lock over a locked item: a brass padlock hung low on the cell.
DrawFn Lock() {
  return [](cairo_t* cr, int, int) {
    cairo_new_path(cr);
    cairo_arc(cr, 20, 22, 6.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 26.5, 26);
    cairo_move_to(cr, 13.5, 26);
    cairo_line_to(cr, 13.5, 22);
    cairo_set_line_width(cr, 4.2);
    SetColour(cr, 0xFF3C4046);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    SetColour(cr, 0xFFCDD5DE);
    cairo_stroke(cr);
    Volume(cr, [](cairo_t* c) { RoundRect(c, 10.5, 24, 19, 14, 3.5); }, 0xFFE2A92A,
           {1.8, 0.3, 0.5, 0.8, 0});
    FillCircle(cr, 20, 29.5, 2.2, 0xFF4A3210);
    PolyPath(cr, {19, 30, 21, 30, 21.6, 34.5, 18.4, 34.5});
    SetColour(cr, 0xFF4A3210);
    cairo_fill(cr);
  };
}

// One steel chain link, seen at angle a.
void ChainLink(cairo_t* cr, double x, double y, double a, bool front, bool side) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  const uint32_t steel = front ? 0xFFC6D0DA : 0xFF76808C;
  if (side) {  // a link seen edge-on: a flat bar
    Volume(cr, [](cairo_t* c) { RoundRect(c, -6, -2.2, 12, 4.4, 2.2); }, steel,
           {1.2, 0, 0.4, front ? 0.7 : 0, 0});
  } else {
    cairo_new_path(cr);
    RoundRect(cr, -6.5, -4, 13, 8, 4);
    cairo_set_line_width(cr, 5.2);
    SetColour(cr, Shade(steel, 0.35));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.4);
    SetColour(cr, steel);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, front ? 0xFFFFFFFF : Shade(steel, 1.3));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Chains across the item, corner to corner: the back half is drawn under the item, the front
// half over it, so the chain wraps round.
DrawFn Chain(bool front, bool two) {
  return [=](cairo_t* cr, int w, int h) {
    for (int c = 0; c < (two ? 2 : 1); ++c) {
      bool down = c == 0;  // the first chain falls from upper left to lower right
      for (int i = 0; i < 5; ++i) {
        bool side = i % 2 == 1;
        if (front != side) continue;  // alternate links lie in front of and behind the item
        double t = (i + 0.5) / 5, x = down ? t * w : (1 - t) * w, y = t * h;
        ChainLink(cr, x, y, down ? M_PI / 4 : -M_PI / 4, front, side);
      }
    }
  };
}

DrawFn Bomb(int variant) {
  return [variant](cairo_t* cr, int, int) {
    const double r = 12 + variant * 1.5, cx = 19, cy = 22;
    const uint32_t body = variant == 2 ? 0xFF3A2E4A : (variant == 1 ? 0xFF2E3A48 : 0xFF343840);
    Volume(cr,
           [=](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
           },
           body, {2, 0.3, 0.7, 0.95, 0});
    if (variant > 0) {  // a brass band round the stronger bombs
      cairo_save(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      cairo_clip(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy + 1);
      cairo_scale(cr, 1, 0.35);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, r + 1, 0, M_PI);
      cairo_restore(cr);
      cairo_set_line_width(cr, 3);
      SetColour(cr, 0xFFD8A23A);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    if (variant == 2) {
      StarPath(cr, cx, cy + 3, 4.5, 2, 5);
      SetColour(cr, 0xFFF2C94C);
      cairo_fill(cr);
    }
    // the cap and the fuse
    Volume(cr,
           [=](cairo_t* c) { RoundRect(c, cx + r * 0.45 - 3.5, cy - r * 0.8 - 3.5, 7, 5, 1.5); },
           0xFF8A9098, {1.2, 0, 0.4, 0.6, 0});
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.8 - 3);
    cairo_curve_to(cr, cx + r * 0.6, cy - r - 6, cx + r * 0.9 + 2, cy - r - 3, cx + r * 0.95 + 3,
                   cy - r - 7);
    cairo_set_line_width(cr, 2.2);
    SetColour(cr, 0xFF9B7A4A);
    cairo_stroke(cr);
    double sx = cx + r * 0.95 + 3, sy = cy - r - 7;
    SoftDisc(cr, sx, sy, 5, 0xE0FFC040);
    StarPath(cr, sx, sy, 3.5, 1, 4);
    SetColour(cr, 0xFFFFFFE0);
    cairo_fill(cr);
  };
}

// The blaster: a bronze turret with a glowing core and four vents.
void BlasterBody(cairo_t* cr, int, int) {
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 20, 20);
    cairo_rotate(cr, k * M_PI / 2);
    Volume(cr, [](cairo_t* c) { RoundRect(c, -4.5, -17, 9, 8, 2); }, 0xFF6E7884,
           {1.4, 0, 0.4, 0.4, 0});
    cairo_restore(cr);
  }
  Volume(cr,
         [](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, 20, 20, 12.5, 0, 2 * M_PI);
         },
         0xFFC07A38, {2, 0.3, 0.5, 0.6, 0});
  SoftDisc(cr, 20, 20, 9, 0xFFFFE070, 0.3);
  Volume(cr,
         [](cairo_t* c) {
           cairo_new_sub_path(c);
           cairo_arc(c, 20, 20, 5.5, 0, 2 * M_PI);
         },
         0xFFFF7A2A, {1, 0, 0.6, 0.9, 0});
}

DrawFn Arrow(int dir) {
  return [dir](cairo_t* cr, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, dir * M_PI / 2);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    Volume(cr,
           [](cairo_t* c) {
             PolyPath(c, {8, 1.5, 14.5, 9, 10.5, 9, 10.5, 14.5, 5.5, 14.5, 5.5, 9, 1.5, 9});
           },
           0xFFFF6A2A, {1.4, 0, 0.6, 0.8, 0});
  };
}

DrawFn Glow(uint32_t c) {
  return [c](cairo_t* cr, int w, int h) { GlowDisc(cr, w / 2.0, h / 2.0, w / 2.0, c, 0.15); };
}

// The exit: a ring of light on the ground with a pennant-post gate on each side of it.
void ExitMarker(cairo_t* cr, int w, int h) {
  const double c = w / 2.0;
  GlowDisc(cr, c, c, c, 0xB0FFE68A, 0.45);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 23, 0, 2 * M_PI);
  cairo_set_line_width(cr, 5);
  SetColour(cr, 0xA0B07A20);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, 0xFFFFF2B0);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4 + M_PI / 8;
    StarPath(cr, c + 23 * std::cos(a), c + 23 * std::sin(a), 3.2, 1.1, 4);
    SetColour(cr, 0xFFFFFFFF);
    cairo_fill(cr);
  }
  for (int side = 0; side < 2; ++side) {  // two posts with pennants at the upper corners
    double x = side ? w - 7.0 : 7.0;
    Volume(cr, [x](cairo_t* cc) { RoundRect(cc, x - 1.8, 3, 3.6, 22, 1.5); }, 0xFF8A5A30,
           {1, 0.2, 0.3, 0.4, 0});
    cairo_move_to(cr, x, 3);
    cairo_line_to(cr, x + (side ? -10 : 10), 7);
    cairo_line_to(cr, x, 11);
    cairo_close_path(cr);
    SetColour(cr, side ? 0xFFE04848 : 0xFF48A0E0);
    cairo_fill(cr);
  }
  (void)h;
}

void HintLink(cairo_t* cr, int w, int h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  ColourStop(g, 0, 0x00FFFFFF);
  ColourStop(g, 0.5, 0xE0FFFFFF);
  ColourStop(g, 1, 0x00FFFFFF);
  RoundRect(cr, 0, 0, w, h, h / 2.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RoundRect(cr, 2, h / 2.0 - 1.5, w - 4, 3, 1.5);
  SetColour(cr, 0xFFFFFFFF);
  cairo_fill(cr);
}

void GlintStrip(cairo_t* cr, int, int h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(40, 0, 80, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_rectangle(cr, 40, 0, 40, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The mark of a selected item: a bright ring about the cell's edge on a dark edge, so it shows
// on every ground and over every item, in a warm glow, with four sparkles the board turns slowly,
// so the eye finds it at once and never takes it for the exit's still gold ring.
void SelectionRing(cairo_t* cr, int w, int) {
  const double c = w / 2.0, r = 22;
  GlowRing(cr, c, c, r, 7, 0xFFFFB020);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  SetColour(cr, 0xF04A2608);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColour(cr, 0xFFFFE58A);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, 0xFFFFFFFF);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    const double a = M_PI / 4 + k * M_PI / 2, x = c + r * std::cos(a), y = c + r * std::sin(a);
    StarPath(cr, x, y, 6.5, 2.2, 4);
    SetColour(cr, 0xE0583010);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, 0xFFFFFFFF);
    cairo_fill(cr);
  }
}

// The soft shadow a lifted item casts on its cell.
void LiftShadow(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, 1, double(h) / w);
  GlowDisc(cr, 0, 0, w / 2.0, 0x90000000, 0.3);
  cairo_restore(cr);
}

void Items(BankBuilder& b) {
  for (int t = 0; t < 14; ++t) {
    int normal = b.Picture(
        kCell, kCell, [t](cairo_t* cr, int, int) { DrawItem(cr, t, false, kCell); }, kItems);
    int lit = b.Picture(
        kCell, kCell, [t](cairo_t* cr, int, int) { DrawItem(cr, t, true, kCell); }, kItems);
    b.Anim({b.Step(b.Frame({b.Part(normal, -20, -20)})), b.Step(b.Frame({b.Part(lit, -20, -20)}))});
  }
}

int CentredOn(BankBuilder& b, int size, DrawFn fn, int page) {
  return b.Single(size, size, -size / 2, -size / 2, std::move(fn), page);
}

void VoidCells(BankBuilder& b) {
  std::vector<int> s = {b.Single(
      2, 2, 0, 0, [](cairo_t*, int, int) {}, kGround)};
  for (int t = 1; t <= 15; ++t) s.push_back(b.Single(kCell, kCell, 0, 0, VoidTileArt(t), kGround));
  const int rx[4] = {0, 32, 0, 0}, ry[4] = {0, 0, 34, 0}, rw[4] = {40, 8, 40, 8},
            rh[4] = {12, 40, 6, 40};
  for (int side = 0; side < 4; ++side)
    s.push_back(b.Single(rw[side], rh[side], rx[side], ry[side], VoidRim(side), kGround));
  b.Anim(s);  // 6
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
    for (int m = 0; m < 16; ++m)
      s.push_back(b.Single(kCell, kCell, 0, 0, RaisedTile(layers, m), kGround));
    b.Anim(s);  // 1, 2, 3
  }
  b.Anim({b.Single(kCell, kCell, 0, 0, Crate(false), kGround),
          b.Single(kCell, kCell, 0, 0, Crate(true), kGround)});   // 4
  b.Anim({b.Single(kCell, kCell, 0, 0, Lock(), kItems)});         // 5
  VoidCells(b);                                                   // 6
  b.Anim({b.Single(kCell, kCell, 0, 0, HeavyBlock(), kGround)});  // 7
  b.Anim({CentredOn(b, kCell, Armoured(0), kGround), CentredOn(b, kCell, Armoured(1), kGround),
          CentredOn(b, kCell, Armoured(2), kGround)});  // 8
  b.Filler();                                           // 9
  b.Anim({CentredOn(b, kCell, Chain(false, false), kItems),
          CentredOn(b, kCell, Chain(true, false), kItems),
          CentredOn(b, kCell, Chain(false, true), kItems),
          CentredOn(b, kCell, Chain(true, true), kItems)});  // 10
  Items(b);                                                  // 11-24
  b.Anim({CentredOn(b, kCell, Bomb(0), kItems), CentredOn(b, kCell, Bomb(1), kItems),
          CentredOn(b, kCell, Bomb(2), kItems),
          CentredOn(b, kCell, Glow(0xFFFFB040), kItems)});  // 25
  b.Filler();                                               // 26
  b.Filler();                                               // 27
  b.Anim({CentredOn(b, kCell, BlasterBody, kItems), CentredOn(b, 16, Arrow(0), kItems),
          CentredOn(b, 16, Arrow(1), kItems), CentredOn(b, 16, Arrow(2), kItems),
          CentredOn(b, 16, Arrow(3), kItems), CentredOn(b, 48, Glow(0xFFFF9A50), kItems)});  // 28
  b.Filler();                                                                                // 29
  {
    std::vector<int> s;
    for (int k = 0; k < 16; ++k) s.push_back(b.Single(48, 48, -4, -4, Decoration(k), kGround));
    b.Anim(s);  // 30
  }
  {
    int glint = b.Picture(120, 40, GlintStrip, kItems);
    b.CutRect(glint, 40, 0, 40, 40);
    b.Anim({b.Step(b.Frame({b.Part(glint, -20, -20)}))});  // 31
  }
  b.Anim({b.Single(60, 60, -10, -10, ExitMarker, kGround)});  // 32
  for (int layers = 2; layers <= 4; ++layers) {
    const int cx[4] = {32, 32, 0, 0}, cy[4] = {0, 32, 32, 0};
    std::vector<int> s;
    for (int k = 0; k < 4; ++k)
      s.push_back(b.Single(8, 8, cx[k], cy[k], InnerCorner(layers, k), kGround));
    b.Anim(s);  // 33, 34, 35
  }
  b.Anim({b.Single(40, 10, 0, -5, HintLink, kGround)});  // 36
  b.Anim({CentredOn(b, 56, SelectionRing, kMarks),
          b.Single(36, 14, -18, -7, LiftShadow, kMarks)});  // 37: the selected item's marks
}
