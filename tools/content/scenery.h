// The storybook scenery the menu picture and the comic slides are drawn from: skies, hills,
// houses, trees, clouds, people, lanterns and the old-film grade. Shapes are flat colour with
// a soft gradient and a dark ink outline, so every picture reads as one illustration.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using Points = std::vector<std::pair<double, double>>;

// A small repeatable random source (no library state, the same numbers on every run).
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : m_State(seed * 2654435761u + 12345u) {}
  double Next();  // 0 .. 1
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint32_t m_State;
};

inline constexpr uint32_t kInkColour = 0xFF3A2816;

// A closed or open smooth curve through the points (Catmull-Rom as Bezier segments).
void SmoothPath(cairo_t* cr, const Points& pts, bool close);
// Fills the current path with a vertical gradient from top to bottom colour over y0..y1.
void FillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom,
                  bool preserve = false);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);  // adds a sub-path
void Ink(cairo_t* cr, double width = 1.6,
         uint32_t colour = kInkColour);  // strokes the current path
void Sky(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom);
// A hill from x0 to x1 whose top follows the points, down to the bottom y; filled top->bottom.
void HillShape(cairo_t* cr, const Points& top, double bottom, uint32_t c0, uint32_t c1,
               bool ink = true);
void Cloud(cairo_t* cr, double cx, double cy, double w, uint32_t colour);
void Sun(cairo_t* cr, double cx, double cy, double r, uint32_t colour);

struct HouseLook {
  uint32_t wall = 0xFFF1E2C4, roof = 0xFFC0583F;
  int windows = 2;  // per floor
  int floors = 1;
  bool lit = false;  // warm lit windows (dusk, night)
  bool chimney = false;
  bool door = true;
  double roofHeight = 0.6;  // of the wall height
};
// A gabled house standing on (x, base), w wide, h high to the eaves.
void House(cairo_t* cr, double x, double base, double w, double h, const HouseLook& look);
// A bell tower with its bell showing in the open belfry, on (x, base).
void BellTower(cairo_t* cr, double x, double base, double w, double h, uint32_t wall, uint32_t roof,
               bool lit);
void Tree(cairo_t* cr, double x, double base, double size, uint32_t leaves);
void Pine(cairo_t* cr, double x, double base, double size, uint32_t leaves);
void Bush(cairo_t* cr, double x, double base, double size, uint32_t leaves);
void Flowers(cairo_t* cr, double x0, double x1, double y, int count, uint32_t seed);
void GrassTufts(cairo_t* cr, double x0, double x1, double y, int count, uint32_t colour,
                uint32_t seed);
// A hanging lantern of size s whose hook is at (x, y); a lit one glows about three times its size.
void Lantern(cairo_t* cr, double x, double y, double s, bool lit);
void LampPost(cairo_t* cr, double x, double base, double h, bool lit);
void Rocks(cairo_t* cr, double x0, double x1, double y, int count, double size, uint32_t seed);

struct Figure {
  uint32_t skin = 0xFFF2C7A0, hair = 0xFFB5532B, coat = 0xFF3F8C85, legs = 0xFF4A3B32;
  bool ponytail = false;  // Mira
  bool cap = false;       // Tobin
  uint32_t capColour = 0xFF7A4E2D;
  bool skirt = false;
  double armL = 0.3, armR = -0.3;  // arm angles from hanging down, radians (+ forward/right)
  bool smile = true;
  bool back = false;  // seen from behind: no face
};
Figure Mira();
Figure Tobin();
Figure Villager(int kind);
// A standing person of height h whose feet are at (x, base).
void Person(cairo_t* cr, double x, double base, double h, const Figure& f);
void Shovel(cairo_t* cr, double x0, double y0, double x1, double y1, double s);

// Draws `draw` into a w x h picture of its own, grades it warm and faded like old film (with a
// little paper grain) and paints it onto cr at (0, 0).
void OldFilm(cairo_t* cr, int w, int h, uint32_t seed, const std::function<void(cairo_t*)>& draw);
// Light and dark specks of paper grain over a w x h area (transparent cut-outs keep their alpha
// in OldFilm, which lays the grain only over what was drawn).
void Grain(cairo_t* cr, int w, int h, uint32_t seed, double strength);
