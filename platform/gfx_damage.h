// The frame's damage: only the parts of the frame whose draws changed are drawn again.
//
// Call order: the device front end (gfx.cpp) passes every draw of a frame here as the game makes
// it (Clear, Sprites, Screen, Mesh); it calls Resolve before the frame is read, copied into a
// texture or presented, and EndFrame once a frame is over (FenceFrame). TextureMade and
// TextureChanged come as a texture is made, written or released (a release after a Resolve, as
// the held draws may sample it), Reset as the device is made or destroyed. A frame drawn whole
// goes on, draw by draw, to the cached start (gfx_cached_start.h), and its Resolve and EndFrame
// with it; a frame drawn in parts goes straight to GL (gfx_gl.h), scissored.
//
// Most screens draw nearly the same frame every frame, but not in an order the cached start
// (gfx_cached_start) can use: on the main menu a waving flag is the second draw, and everything
// after it, a dozen layers over the whole screen, would be shaded again every frame. So every draw
// of a frame is held back here, with a hash of all its pixels depend on (its vertices, state and
// textures, each texture by a version of its own) and the box of pixels it can touch. The frame is
// cut into squares; each square's key is the hash of the ordered draws whose boxes touch it. When
// the frame is resolved (read, copied, presented) a square whose key is the one of the frame
// before still holds the right pixels in the frame target, which persists from frame to frame and
// which nothing else writes. A square that an opaque screen quad covers whole begins its key
// afresh at that quad: what was drawn under it (the comics' slides under their film bands) shows
// nowhere, and changes no key. The changed squares are merged into rectangles, and the held draws
// that touch each rectangle (only their quads that do) are drawn again under a scissor over it.
// Every pixel is drawn on its own (llvmpipe's tile fast path is off: see app.cpp), so a pixel
// inside a rectangle comes out exactly as in a whole redraw; one outside it saw the same draws,
// in the same order, the frame before.
//
// When most of the frame changed (the board scrolling, a transition), the frame is drawn whole
// through the cached start and the scrolling layer, which do better there. A mesh or a draw that
// writes depth, or a draw after the frame was read part way, draws the frame whole too, and the
// frame after it.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_internal.h"

namespace gfx::damage {

void Reset();     // a new or destroyed device: nothing known of the frame
void ResetAll();  // Reset, and the tests' switches as the process starts: on and unchecked
// Released or written: nothing is known of where its texels are clear (its draws are new draws
// by their key, gfx_draw_key.h).
void TextureChanged(unsigned name);
void TextureMade(unsigned name, int width, int height, const uint8_t* rgba);  // rgba may be null
void Enable(bool on);  // tests: off, every frame is drawn whole

void Clear(uint32_t argb, float depth);
void Sprites(const DeviceState& s, const internal::SpriteVertex* vertices,
             const unsigned* runTextures, const Size* runSizes, const internal::SpriteRun* runs,
             int runCount);
void Screen(const DeviceState& s, gl::Bound b, Primitive p, bool twoStage, const void* vertices,
            int vertexCount, const uint16_t* indices, int indexCount);
void Mesh(const DeviceState& s, gl::Bound b, unsigned vertexBuffer, unsigned indexBuffer,
          int indexCount);

// Brings the frame target up to date: before it is read, copied or presented.
void Resolve();
void EndFrame();  // the frame is over

// What the last resolved frame did, for tests and benchmarks.
struct Report {
  bool partial = false;  // drawn in parts; else whole
  bool under = false;    // and those under the frame's overlay alone, then the overlay whole
  int draws = 0;         // draws held back
  int squares = 0;       // squares drawn again (all of them when whole)
  int rectangles = 0;    // scissored rectangles drawn
  int replayed = 0;      // draws sent again, counted once for each rectangle
};
Report LastFrame();
// Tests: each frame drawn in parts is drawn whole over it as well, without any cache, and the
// frames whose two pictures differ are counted. A frame must start with a clear for this.
void Check(bool on);
int Mismatches();

}  // namespace gfx::damage
