// The painted kit the five picture-board landscapes share (bank_pictures_scenes.cpp paints a
// stage with one of them): sky, hills and peaks, clouds, trees, grass and flowers, cottages,
// fences and paths, and the landscapes themselves, one file each.
#pragma once

#include <cstdint>

#include "bank_pictures.h"

namespace pictures {

inline constexpr double kW = 800, kH = 600;

void Rgb(cairo_pattern_t* p, double at, uint32_t c);
// Fills the current path with a vertical gradient.
void FillV(cairo_t* cr, double y0, double y1, uint32_t c0, uint32_t c1);
void Sky(uint32_t top, uint32_t mid, uint32_t horizon, double horizonY, cairo_t* cr);
// A hill or mountain line across the picture, filled down to the bottom.
double RidgeY(double x, double base, double amp, uint32_t seed);
void Ridge(cairo_t* cr, double base, double amp, uint32_t seed, uint32_t top, uint32_t bottom);
// Jagged peaks with snow on their tips.
void Peaks(cairo_t* cr, double base, double height, uint32_t seed, uint32_t rock, uint32_t snow);
void Cloud(cairo_t* cr, double x, double y, double s, uint32_t c);
void Clouds(cairo_t* cr, uint32_t seed, int n, double y0, double y1, uint32_t c);
// A round-crowned tree standing on (x, y), s = crown radius.
void Tree(cairo_t* cr, double x, double y, double s, uint32_t leaf, bool bare);
void Pine(cairo_t* cr, double x, double y, double s, uint32_t c);
void Willow(cairo_t* cr, double x, double y, double s, uint32_t leaf);
void Tufts(cairo_t* cr, Rng& r, int n, double y0, double y1, uint32_t c);
void Flowers(cairo_t* cr, Rng& r, int n, double y0, double y1, const uint32_t* colours,
             int nColours);
// A cottage with its door at the bottom centre; broken leaves holes in the roof and boards
// over the windows, lit windows glow warm.
void Cottage(cairo_t* cr, double x, double y, double w, double h, uint32_t wall, uint32_t roof,
             bool broken, bool lit);
void Smoke(cairo_t* cr, double x, double y);
void Sun(cairo_t* cr, double x, double y, double r, uint32_t c);
void Fence(cairo_t* cr, double x0, double x1, double y, double h, uint32_t c, int broken,
           uint32_t seed);
// The near ground's path, from the bottom of the picture into the middle distance.
void Path(cairo_t* cr, double bottomX, double topX, double topY, uint32_t c);

// The five landscapes, drawn for stage 0 (most run-down) to 3 (restored) before the finishing
// pass brings the colour back.
void MillMeadows(cairo_t* cr, int stage);
void WillowBrook(cairo_t* cr, int stage);
void LanternHarbour(cairo_t* cr, int stage);
void FennelAbbey(cairo_t* cr, int stage);
void StarfallHeights(cairo_t* cr, int stage);

}  // namespace pictures
