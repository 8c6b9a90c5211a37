// The scrolling layer. Call order: only the cached start (gfx_cached_start.h) calls it, per frame:
// Sprites for each sprite run it lets through, Break at any other draw and when the frame is read,
// Flush before the frame target is copied, EndFrame at the frame's end; TexturesChanged when any
// texture changes and Reset with its own. The device front end (gfx.cpp) tells TextureMade and
// TextureGone of each texture made, written or released.
//
// It keeps a frame's first draws under one whole-pixel shift of the frame's transform
// at 1:1 (the level's board: its ground, then the items resting on it) that are the same as in the
// frame before, only moved. The shift is worked out in window pixels through world · view ·
// projection; a frame under any other transform (a zoom, a turn) is drawn as it comes.
// While the walker walks the board scrolls a pixel or two a frame, so the cached start
// (gfx_cached_start) keeps just the backdrop, and the board, most of the frame's cost, is drawn
// again every frame.
//
// After such draws the frame target is saved into a layer target, with the list of their quads.
// In the next frame the same sequence of draws is held back and paired with that list quad by
// quad, in order: a quad that came, went (a column leaving the board's window) or changed (an
// item fading, a tile dug) pairs with nothing, and where it lies, or lay, the saved picture is
// wrong. The frame is then made from the saved picture, exactly:
//   - A pixel under a quad that writes alpha 255 (an opaque texel, an opaque vertex colour, the
//     usual alpha blend) does not depend on what lay under the layer. Where such a quad is paired,
//     lies whole inside the frame now and when it was saved, and touches nothing unpaired, its
//     pixels are copied from the layer target, displaced by the scroll, in blits.
//   - Every other quad of the held draws is drawn as before, in order, unless it lies whole inside
//     a copied quad (the copy covers it).
// Pixels outside the copied quads thus see the same draws in the same order as without the layer,
// and pixels inside them lie under the same quads, in the same order, as when they were saved.
// Only on the software rasterizer drawing on the game's thread (gl::LayerRuns): with threads of
// its own a blit waits for every frame queued, and a GPU draws the board for next to nothing.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/gfx_hash.h"
#include "platform/gfx_internal.h"

namespace gfx::layer {

void Reset();  // nothing saved, nothing learnt
void TextureMade(unsigned name, int width, int height, const uint8_t* rgba);  // rgba may be null
void TextureGone(unsigned name);  // released, or written by the frame: opacity unknown
void TexturesChanged();           // anything saved may show an old texture

// A sprite run the cached start lets through, every quad texel for pixel when `exact`; `run`
// names the draw without its place (cache::UnplacedRunKey, gfx_draw_key.h). True when the
// layer took it (held it back or drew it); false: the caller draws it, after the layer has made
// what it held.
bool Sprites(const DeviceState& s, const internal::SpriteVertex* vertices, int quadCount,
             unsigned texture, Size textureSize, bool exact, const cache::Hash& run, double area);
void Flush();     // the frame target is about to be copied: what is held is made now
void Break();     // any other draw comes, or the frame is read: the sequence ends here
void EndFrame();  // learns what the next frame may save

int SavedDraws();  // tests: the draws whose picture the layer target holds, 0 for none
// Tests: the pixels copied from the layer target since the device was made. A saved picture
// says nothing of its use: a frame that copies nothing is right, only slower.
uint64_t CopiedPixels();

}  // namespace gfx::layer
