// The town's drawing kit, shared by the map, the buildings, the visitors and the town's bars:
// an inked storybook look (dark outlines, flat fills with a light and a shadow side), houses in
// a three-quarter view seen from the front right, trees, and the twenty buildings.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "canvas.h"

class BankBuilder;

namespace townart {

constexpr uint32_t kInk = 0xFF3B2C20;

// A repeatable generator for scattered details: same seed, same town.
class Dice {
 public:
  explicit Dice(uint32_t seed) : m_State(seed * 2654435761u + 12345u) {}
  double Next() {  // 0 <= r < 1
    m_State = m_State * 1664525u + 1013904223u;
    return (m_State >> 8) / 16777216.0;
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint32_t m_State;
};

void Path(cairo_t* cr, std::initializer_list<double> xy);   // a closed polygon
void Fill(cairo_t* cr, uint32_t colour, double ink = 1.2);  // fills the path, inked unless ink 0
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
void Tree(cairo_t* cr, double x, double base, double size, uint32_t seed);  // round crown
void Pine(cairo_t* cr, double x, double base, double size);
void Bush(cairo_t* cr, double x, double base, double size, uint32_t seed);

struct HouseLook {
  uint32_t wall = 0xFFF1E3C4, roof = 0xFFC8664E;
  double depth = 0.32;  // the side wall's share of the width
  double pitch = 0.5;   // the gable's height per front width
  int rows = 1;         // rows of front windows over the door storey
  bool door = true;
  bool timber = false;  // dark half-timbering on the walls
};
// The house fills (x, y, w, h) with its ground line at y + h; returns the roof's peak.
struct HouseShape {
  double peakX, peakY, eaveY, frontW, depth, lift, ground;
};
HouseShape House(cairo_t* cr, double x, double y, double w, double h, const HouseLook& look);
// A chimney whose top is at (x, y), reaching down by `height`.
void Chimney(cairo_t* cr, double x, double y, double height, uint32_t colour = 0xFF9A5A44);
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit = false);
void Door(cairo_t* cr, double x, double y, double w, double h, uint32_t colour = 0xFF7A4B2A);
void Sign(cairo_t* cr, double x, double y, double w, double h, uint32_t colour);

// Building k (0..19) in a w x h box with its ground line at the bottom; the empty plot in the same
// box.
void DrawBuilding(cairo_t* cr, int k, int w, int h);
void DrawPlot(cairo_t* cr, int k, int w, int h);
// Building 7's sails about the picture's centre, and the tram, rail point at (ox, oy).
void DrawSails(cairo_t* cr, int w, int h);
void DrawTram(cairo_t* cr, double ox, double oy);
// The effect a building brings, as a small icon in a size x size box.
void DrawEffectIcon(cairo_t* cr, int k, double size);

// Visitor animations o + 4 ... o + 30 of one gender (o = 0, or 27 for the second).
void BuildVisitorAnims(BankBuilder& b, bool secondGender);

}  // namespace townart
