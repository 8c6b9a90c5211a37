// The look of the windows: one warm palette (dark walnut boards, gilt mouldings, parchment
// glyphs) and the drawing pieces the interface bank is cut from. Nine-slice panels are drawn
// once whole and each piece shows its own window of that picture, so corners, edges and fill
// meet without a seam; all shading runs across an edge, never along it, so edges tile.
#pragma once

#include <cstdint>

#include "art_shared.h"
#include "canvas.h"

namespace ui {
constexpr uint32_t kInk = 0xFF24150B, kWoodDeep = 0xFF3A2414, kWood = 0xFF6B4426,
                   kWoodLight = 0xFF9A6A3E, kGiltDark = 0xFF8A5C1C, kGilt = 0xFFDDAA48,
                   kGiltLight = 0xFFFFE49A, kParchment = 0xFFF3E3BF, kParchmentDark = 0xFFD9BF8C,
                   kLeaf = 0xFF4E8A32, kBrick = 0xFFA8452A;
}  // namespace ui

// A colour stop from a 0xAARRGGBB colour.
void AddStop(cairo_pattern_t* p, double at, uint32_t argb);
// Fills the current path with a vertical (or horizontal) two-colour gradient over [a, b].
void FillGradient(cairo_t* cr, double a, double b, uint32_t from, uint32_t to,
                  bool horizontal = false);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillPath(cairo_t* cr, uint32_t argb);
void StrokePath(cairo_t* cr, double width, uint32_t argb);
// The dark outline of a glyph-like shape, keeping the path for its fill.
void InkOutline(cairo_t* cr, double width);

// A panel style: the frame lies in a margin of `corner` pixels around the inner rectangle.
struct PanelLook {
  int corner, tile;
  double radius;  // outer corner rounding
  int shadow;     // soft drop shadow inside the margin
  int rim;        // width of the gilt moulding
  uint32_t fill, rimMid, rimEdge;
  bool innerShadow;
};
// The whole panel of (2 corner + tile) squared pixels, inner rectangle at (corner, corner).
void DrawPanelArt(cairo_t* cr, const PanelLook& look);
// The moulded frame of any rounded rectangle (also the backdrop and the buttons): a dark
// outline, a gilt profile light in the middle, a dark inner line.
void MouldedFrame(cairo_t* cr, double x, double y, double w, double h, double r, int rim,
                  uint32_t mid, uint32_t edge);
// Seven friendly busts in a gilt medallion, speakers 0-6 of the dialogues.
void DrawPortrait(cairo_t* cr, int speaker, int w, int h);
// Deterministic generator for wood grain and sparkles (the build must not vary).
struct ArtRandom {
  uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  }
};
