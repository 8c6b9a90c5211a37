// What the sprite batch needs from the device beyond the public calls. Used only inside
// platform/ (gfx.cpp, sprite.cpp, record.cpp, the frame caches).
#pragma once
#include <cmath>
#include <cstdint>

#include "platform/gfx.h"

namespace gfx::internal {

// One sprite corner as it goes to the GPU: 24 bytes, position after the sprite transform.
struct SpriteVertex {
  float x, y, z;
  uint32_t argb;
  float u, v;
};
static_assert(sizeof(SpriteVertex) == 24);

// Where a point of the frame lands in GL window pixels, through the sprite program's rule.
struct Window {
  float x, y;
};
inline Window ToWindow(const Mat4& m, const SpriteVertex& v) {
  float px = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  float py = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  float pw = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  constexpr float w = float(kFrameWidth), h = float(kFrameHeight);
  return {((px + pw / w) / pw + 1.0f) * (w / 2), ((-py + pw / h) / pw + 1.0f) * (h / 2)};
}

// Closer than this is the same place in the window: a vertex lands on the same 1/256 pixel step
// of the rasterizer's grid and a linear filter gives the neighbouring texel no weight. Window
// positions are worked out in floats through the projection, a few roundings away from whole
// numbers in the hundreds, so the margin is a thousandth of a pixel: at a ten-thousandth, the
// board's bottom row of tiles (window y 594 to 634) was taken for filtered. The frame caches all
// judge places by it, so what one takes for a whole pixel the others do too.
inline bool SamePlace(float a, float b) { return std::fabs(a - b) < 1.0e-3f; }
inline bool OnWholePixel(float v) { return SamePlace(v, std::round(v)); }

// Consecutive sprites sharing a texture: one GL draw.
struct SpriteRun {
  TextureId texture;
  int firstQuad, quadCount;
};

// Draws quads (4 vertices each, corners (0,0), (w,0), (0,h), (w,h)) with the device's current
// blend, stage-0 filter and addressing and world · view · projection; no culling, depth or
// lighting, stage 1 off. Changes no device state the game can see.
void DrawSprites(const SpriteVertex* vertices, int quadCount, const SpriteRun* runs, int runCount);

// The batch tells the device how many sprites wait, so the recording tap can flag a state
// change or a direct draw made before the batch was flushed.
void SetQueuedSprites(int count);

}  // namespace gfx::internal
