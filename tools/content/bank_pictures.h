// The picture-board banks' painting, shared by their files: bank_pictures.cpp (the bank, the
// boards' layouts and attribute words), bank_pictures_scenes.cpp (the five painted landscapes,
// four stages each, one file a landscape over the kit of bank_pictures_scenery.h),
// bank_pictures_items.cpp (the hidden pieces and the collect-all slot), bank_pictures_tools.cpp
// (the column tools and their fragments), bank_pictures_repairs.cpp (broken and repaired
// things), bank_pictures_overlays.cpp (Willow Brook's wheel and the backdrop overlays) and
// bank_pictures_ground.cpp (how a hidden piece sits in its picture).
#pragma once

#include <cstdint>

#include "bank_builder.h"
#include "canvas.h"

namespace pictures {

// A small deterministic generator: the same seed paints the same picture on every build.
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_s(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    m_s ^= m_s << 13;
    m_s ^= m_s >> 17;
    m_s ^= m_s << 5;
    return m_s;
  }
  double Unit() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Unit(); }

 private:
  uint32_t m_s;
};

// The pens of the pieces, tools and repairs: strokes the current path `width` wide in c; makes
// an oval about (cx, cy) the current path.
void Outline(cairo_t* cr, double width, uint32_t c);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// The whole 800 x 600 stage picture of a group: 0 most run-down, 3 fully restored.
void PaintStage(cairo_t* cr, int group, int stage);

// Where each group's landmark and river sit, so items and decorations line up with the scene.
inline constexpr double kWheelX = 592, kWheelY = 212;  // Willow Brook's water wheel hub

// Collectible piece `kind` (0..11) in a size x size box, turned by `turn` radians.
void DrawCollectible(cairo_t* cr, int kind, double size, double turn);
// The collect-all slot: group's basket or chest, 60 x 60.
void DrawCollection(cairo_t* cr, int group, double size);
// Column c's tool (0 hammer, 1 saw, 2 oil can, 3 watering can) in a 60 x 60 box.
void DrawTool(cairo_t* cr, int column);
// Fragment j (0..4) of a 60 x 60 tool: a wedge about the centre. The bounds of its wedge
// inside the box, and the wedge as the current path.
void FragmentBounds(int j, double* x, double* y, double* w, double* h);
void FragmentPath(cairo_t* cr, int j);

// Broken things (targets) and their repairs (members): `what` names the pair, drawn in a w x h
// box. The accent is the small extra member that comes with the repair.
enum Repair { kFence, kCart, kLantern, kFlowers, kLog, kBoat, kPump, kSapling, kPaddles, kGear };
void DrawBroken(cairo_t* cr, Repair what, double w, double h);
void DrawRepaired(cairo_t* cr, Repair what, double w, double h);
void DrawAccent(cairo_t* cr, int column, double w, double h);

// Willow Brook's water wheel: step 0 front (spokes, hub), step 1 back (rim and paddles).
void DrawWheel(cairo_t* cr, bool front, double size);
// Level-backdrop overlays: absolute pictures of a group, `which` as listed in the bank.
void DrawOverlay(cairo_t* cr, int group, int which, int w, int h);

// Where a hidden piece may lie: the top of the ground at x in the group's pictures, and the
// piece's scale at a place whose ground line is footY (farther up the picture is farther off).
double GroundTop(int group, double x);
double DepthScale(int group, double x, double footY);

// What lies around a piece: the scene's light there, the colour of the ground at its foot and
// whether that is grass or water; seed varies the grass.
struct Surroundings {
  uint32_t light = 0xFF808080, ground = 0xFF808080, seed = 0;
  bool water = false, grass = false;
};

// A stage picture painted once, to read its colours where the pieces lie.
class StageSample {
 public:
  StageSample(int group, int stage);
  uint32_t Average(int x, int y, int w, int h) const;
  Surroundings Around(int x, int y, int w, int h, uint32_t seed) const;

 private:
  Canvas m_Canvas;
  RgbaImage m_Pixels;
};

// Paints `item` (drawn for a w x h box) shaded by its surroundings' light, its foot under the
// water or behind blades of the grass it lies in.
void SitInScene(cairo_t* cr, int w, int h, const Surroundings& s, const DrawFn& item);

}  // namespace pictures
