// The frame's stable start, drawn once. Most screens begin every frame with the same draws (the
// clear, a backdrop, an overlay, the ground under the board) and only then draw what moves. On a
// software rasterizer those full-screen blends are most of the frame's cost.
//
// Call order: the frame damage (gfx_damage.h) passes each draw of a frame it draws whole (Clear,
// Sprites, Screen, Mesh), then Resolve before the frame is read, copied or presented, and EndFrame
// at its end. The device front end (gfx.cpp) calls TexturesChanged as a texture is made, written
// or released, and Reset as the device is made or destroyed. What is not held here goes on: a
// sprite run to the scrolling layer (gfx_layer.h: Sprites, which may keep it), any other draw to
// GL after layer::Break; the layer is flushed before the frame target is saved, and ended with the
// frame.
//
// Every draw passes through here with its draw key (gfx_draw_key.h) and the texture epoch. When the
// first draws of a frame, from its clear on, are the same as those of the frame before and cover at
// least half a screen, the frame target is saved into a cache target just after them. From then on,
// while a frame's draws match the cached ones they are held back; at the first draw that differs
// (or when the frame is read, presented or ends) either the cached picture is copied into the frame
// in one blit (every held-back draw matched) or the held-back draws are drawn after all (they
// stopped matching early). Either way the frame holds exactly the pixels it would have without the
// cache.
//
// Depth is never cached: a clear's depth part is done at once, and a draw that writes depth ends
// the stable start. Any texture being made, released or written bumps the epoch, so a changed
// texture can never be mistaken for an old one.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_internal.h"

namespace gfx::cached_start {

void Reset();            // a new or destroyed device: nothing cached
void TexturesChanged();  // a texture was made, released or written

void Clear(uint32_t argb, float depth);
// Runs whose every quad lands texel for pixel (unscaled, unrotated, on whole pixels) are drawn
// point-sampled: a linear filter there reads exactly the one texel anyway, at twice the cost.
void Sprites(const DeviceState& s, const internal::SpriteVertex* vertices,
             const unsigned* runTextures, const Size* runSizes, const internal::SpriteRun* runs,
             int runCount);
// Whether every quad of a run lands texel for pixel under wvp: such a run is drawn point-sampled.
bool RunTexelForPixel(const Mat4& wvp, const internal::SpriteVertex* quads, int quadCount,
                      Size texture);
void Screen(const DeviceState& s, gl::Bound b, Primitive p, bool twoStage, const void* vertices,
            int vertexCount, const uint16_t* indices, int indexCount);
void Mesh(const DeviceState& s, gl::Bound b, unsigned vertexBuffer, unsigned indexBuffer,
          int indexCount);

// Brings the frame target up to date: before it is read, copied or presented.
void Resolve();
// The frame is over: resolves and decides what the next frame may take from the cache.
void EndFrame();
// Frames drawn in parts never come here, so a start that holds still only after the last frame
// drawn whole (the level's overlay, steady once the board has faded in) is never saved. The frame
// damage grows the cached picture in place instead, between frames: BeginGrow binds the cache
// target (false, and nothing bound, when nothing is cached or it cannot be drawn into), the caller
// draws the draws that come next after the cached ones into it whole, exactly as a whole frame
// would, then EndGrow with their draw keys binds the frame again and counts them as cached.
bool BeginGrow();
void EndGrow(const uint64_t* keys, int count);
// BeginGrow over nothing: whatever was cached is dropped and the cache target bound (made when
// there was none), for draws whose first covers all of it (not a clear, which clears the frame).
// False, and the frame still bound, where it cannot be drawn into.
bool BeginLearn();
int CachedDraws();     // the draws the cache target holds, 0 for none
uint64_t Saves();      // the pictures saved into the cache target so far: a new one on each
void Enable(bool on);  // tests: off, nothing is cached or copied (the scrolling layer neither)
void ResetAll();       // Reset, on again and no picture saved, as the process starts

}  // namespace gfx::cached_start
