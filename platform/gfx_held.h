// A draw the frame caches hold back to draw later, as it came: the frame damage (gfx_damage.h)
// holds every draw of a frame until it knows which squares changed, the cached start
// (gfx_cached_start.h) the draws that match its picture until one does not. Each keeps its slots,
// and their buffers, from frame to frame: a steady frame allocates nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_internal.h"

namespace gfx::cache {

struct HeldDraw {
  enum Kind { ClearColour, Sprites, Screen } kind = ClearColour;
  uint32_t argb = 0;
  DeviceState s{};
  gl::Bound b{};
  Primitive prim = Primitive::TriangleList;
  bool twoStage = false, hasIndices = false;
  unsigned texture = 0;
  int count = 0;  // quads or vertices
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> indices;

  // A run of quads in one texture, under `state`.
  void HoldSprites(const DeviceState& state, const internal::SpriteVertex* first,
                   unsigned runTexture, int quadCount);
  // Pre-transformed vertices (ScreenVertex2 for two stages), indexed when indices is not null.
  void HoldScreen(const DeviceState& state, gl::Bound bound, Primitive primitive, bool twoStages,
                  const void* vertices, int vertexCount, const uint16_t* indexList, int indexCount);
  const internal::SpriteVertex* Quads() const {
    return reinterpret_cast<const internal::SpriteVertex*>(bytes.data());
  }
  // Straight to the renderer under `state`: the held one, or the held one with the filter its
  // quads landing texel for pixel allow. A clear is a clear of the colour alone.
  void Draw(const DeviceState& state) const;
};

}  // namespace gfx::cache
