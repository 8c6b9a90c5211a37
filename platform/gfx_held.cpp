/*
 * Keeps a draw's state, texture names and own copies of its vertices and indices, so it can be
 * issued again once the caller's arrays are gone. The Hold methods set the kind by which Draw
 * picks the GL call.
 */
#include "platform/gfx_held.h"

namespace gfx::cache {

void HeldDraw::HoldSprites(const DeviceState& state, const internal::SpriteVertex* first,
                           unsigned runTexture, int quadCount) {
  kind = Sprites;
  s = state;
  texture = runTexture;
  count = quadCount;
  const uint8_t* v = reinterpret_cast<const uint8_t*>(first);
  // Four vertices a quad: 3 quads copy 12.
  bytes.assign(v, v + size_t(quadCount) * 4 * sizeof *first);
}

void HeldDraw::HoldScreen(const DeviceState& state, gl::Bound bound, Primitive primitive,
                          bool twoStages, const void* vertices, int vertexCount,
                          const uint16_t* indexList, int indexCount) {
  // The bytes lose their type, so this stride must agree with the twoStage that Draw passes on.
  const size_t stride = twoStages ? sizeof(ScreenVertex2) : sizeof(ScreenVertex);
  const uint8_t* v = static_cast<const uint8_t*>(vertices);
  kind = Screen;
  s = state;
  b = bound;
  prim = primitive;
  twoStage = twoStages;
  count = vertexCount;
  bytes.assign(v, v + size_t(vertexCount) * stride);
  hasIndices = indexList != nullptr;
  if (indexList)
    indices.assign(indexList, indexList + indexCount);
  else
    indices.clear();
}

// Draws under the caller's state, not the held s.
void HeldDraw::Draw(const DeviceState& state) const {
  switch (kind) {
    case ClearColour: gl::ClearColour(argb); break;
    case Sprites: {
      internal::SpriteRun run{0, 0, count};
      gl::DrawSprites(state, Quads(), count, &texture, &run, 1);
      break;
    }
    case Screen:
      gl::DrawScreen(state, b, prim, twoStage, bytes.data(), count,
                     hasIndices ? indices.data() : nullptr, int(indices.size()));
      break;
  }
}

}  // namespace gfx::cache
