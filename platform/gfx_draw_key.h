// The draw key: everything the pixels of a draw the frame caches hold depend on, folded into one
// word, so that a draw can be told from the one in its place the frame before without keeping it
// whole. The frame damage (gfx_damage.h) keys its squares by it and the cached start
// (gfx_cached_start.h) matches its draws by it: one key, so that what one cache takes for the same
// draw the other does too.
//
// Call order: the device front end (gfx.cpp) calls TextureWritten for every texture made, written
// (a capture) or released, before the next draw is keyed; the caches then key each draw as it
// comes: a clear by ClearKey, a sprite run by SpriteRunKey and then RunKey over its quads, a
// pre-transformed draw by ScreenKey. The scrolling layer (gfx_layer.h) pairs a run's quads by
// UnplacedRunKey and QuadKey. The device's reset calls ResetTextureVersions.
//
// Of the device state (DeviceState in gfx.h) the key leaves out what no held draw reads:
//   - the alpha test: recorded, but the GL half tests no alpha;
//   - the shading: recorded, colours are always interpolated;
//   - normalizeNormals, the ambient colour, the material, the light and whether it is on: read
//     only by a lit mesh, and neither cache holds a mesh (the damage draws the frame whole from a
//     mesh on, the cached start counts one as a draw that matches nothing);
//   - the stages' texture ids: the GL names they resolve to are keyed instead, with the version of
//     their texels.
// A state that a held draw comes to read joins HashState.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_hash.h"
#include "platform/gfx_internal.h"

namespace gfx::cache {

// A texture's texels changed (made, written or released under this GL name): draws of it are new.
void TextureWritten(unsigned name);
uint64_t TextureVersion(unsigned name);  // 0 for no texture, or one never told of
void ResetTextureVersions();             // a new or destroyed device: no texture known

// Everything a draw's pixels depend on besides its vertices and textures.
void HashState(Hash& h, const DeviceState& s);

uint64_t ClearKey(uint32_t argb);
// A sprite run without its quads: its state as the game set it, its texture (the GL name, its
// version and size) and whether every quad lands texel for pixel, which has it drawn point-sampled.
Hash SpriteRunKey(const DeviceState& s, unsigned texture, Size size, bool texelForPixel);
// The same without the run's place, the world's translation: the scrolling layer pairs the quads
// of a board that scrolled with their twins in the picture it saved, by their corners.
Hash UnplacedRunKey(DeviceState s, unsigned texture, Size size, bool texelForPixel);
// A quad of the run: the run's key and its corners.
uint64_t QuadKey(const Hash& run, const internal::SpriteVertex* quad);
// The whole run: the run's key and each quad's in order, each also put into quadKeys when given.
uint64_t RunKey(const Hash& run, const internal::SpriteVertex* quads, int quadCount,
                std::vector<uint64_t>* quadKeys = nullptr);
// A pre-transformed draw (ScreenVertex2 for two stages), indexed when indices is not null.
uint64_t ScreenKey(const DeviceState& s, gl::Bound b, Primitive p, bool twoStage,
                   const void* vertices, size_t vertexBytes, const uint16_t* indices,
                   int indexCount);

}  // namespace gfx::cache
