// The scrolling layer: a frame's first draws under one whole-pixel translation (the level's board:
// its ground, then the items resting on it) that are the same as in the frame before, only moved.
// While the walker walks the board scrolls a pixel or two a frame, so the cached start (gfx_prefix)
// keeps just the backdrop, and the board, most of the frame's cost, is drawn again every frame.
//
// After such draws the frame target is saved into a layer target. In a later frame whose first
// draws under a translation are the same runs again (the same state, texture and number of
// quads; a quad or two may have changed, an item fading or a tile dug), they are held back, and
// the frame is made from the saved layer instead, exactly:
//   - A pixel under a quad that writes alpha 255 (an opaque texel, an opaque vertex colour, the
//     usual alpha blend) does not depend on what lay under the layer. Where such a quad lies
//     whole inside the frame, now and when the layer was saved, and touches no changed quad
//     (where it is or where it was), its pixels are copied from the layer target, displaced by
//     the scroll, in blits.
//   - Every other quad of the held draws is drawn as before, in order, unless it lies whole inside
//     a copied quad (the copy covers it).
// Pixels outside the copied quads thus see the same draws in the same order as without the layer,
// and pixels inside them get what they held when the layer was saved, which no change reached.
// Only where the rasterizer draws on the game's thread: a blit elsewhere waits for every frame
// queued.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace gfx::layer {

void Reset();  // nothing saved, nothing learnt
void TextureMade(unsigned name, int width, int height, const uint8_t* rgba);  // rgba may be null
void TextureGone(unsigned name);  // released, or written by the frame: opacity unknown
void TexturesChanged();           // anything saved may show an old texture

// A sprite piece the cached start lets through, drawn point-sampled texel for pixel when `exact`.
// True when the layer took it (held it back or drew it); false: the caller draws it, after the
// layer has drawn what it held.
bool Sprites(const DeviceState& s, const internal::SpriteVertex* vertices, int quadCount,
             unsigned texture, Size textureSize, bool exact, uint64_t hash, double area);
void Flush();     // the frame target is about to be saved: held draws are drawn now
void Break();     // any other draw comes, or the frame is read: held draws are drawn first
void EndFrame();  // learns what the next frame may save

int SavedDraws();  // tests: the draws whose picture the layer target holds, 0 for none

}  // namespace gfx::layer
