/*
 * Folds what a draw's pixels depend on into 64-bit keys, so two draws compare as one word. A
 * texture enters as its GL name plus a version from a shared counter, so new texels under an old
 * name give a new key. A run's hash covers state and texture, and is then copied as the start of
 * each quad's key.
 */
#include "platform/gfx_draw_key.h"

#include <unordered_map>

namespace gfx::cache {
namespace {

struct TextureVersions {
  std::unordered_map<unsigned, uint64_t> byName;  // the last version of each GL name
  uint64_t last = 0;                              // versions never repeat within a device
};

// Never destroyed, like the device's own state (gfx.cpp): a texture released from a static
// destructor at exit, while the device still lives, reaches it.
TextureVersions& textureVersions = *new TextureVersions;

}  // namespace

// One counter serves all names: writes to 7, 9 and 7 again give versions 1, 2 and 3, so a name GL
// hands out again does not match its earlier texels.
void TextureWritten(unsigned name) {
  if (name) textureVersions.byName[name] = ++textureVersions.last;
}

uint64_t TextureVersion(unsigned name) {
  if (!name) return 0;
  auto it = textureVersions.byName.find(name);
  return it == textureVersions.byName.end() ? 0 : it->second;
}

void ResetTextureVersions() { textureVersions = TextureVersions{}; }

void HashState(Hash& h, const DeviceState& s) {
  h.Value(s.blend);
  h.Value(int(s.source));
  h.Value(int(s.destination));
  for (int i = 0; i < 2; ++i) {
    h.Value(int(s.filter[i]));
    h.Value(int(s.addressU[i]));
    h.Value(int(s.addressV[i]));
  }
  h.Value(s.stage1Modulate);
  h.Value(int(s.cull));
  h.Value(s.depthTest);
  h.Value(s.depthWrite);
  h.Value(s.lighting);
  h.Matrix(s.world);
  h.Matrix(s.view);
  h.Matrix(s.projection);
}

uint64_t ClearKey(uint32_t argb) {
  Hash h;
  h.Value(0xC1EA5);
  h.Value(argb);
  return h.h;
}

Hash SpriteRunKey(const DeviceState& s, unsigned texture, Size size, bool texelForPixel) {
  Hash h;
  h.Value(0x5B1D);
  HashState(h, s);
  h.Value(texture);
  h.Value(TextureVersion(texture));
  h.Value(size.width);
  h.Value(size.height);
  h.Value(texelForPixel);
  return h;
}

Hash UnplacedRunKey(DeviceState s, unsigned texture, Size size, bool texelForPixel) {
  // Row 3 holds the translation. Only x and y are zeroed, so a different depth still gives a
  // different key; s is a copy, so the caller's state is untouched.
  s.world.m[3][0] = s.world.m[3][1] = 0;
  return SpriteRunKey(s, texture, size, texelForPixel);
}

uint64_t QuadKey(const Hash& run, const internal::SpriteVertex* quad) {
  Hash h = run;
  h.Bytes(quad, 4 * sizeof *quad);
  return h.h;
}

// Keys are appended to quadKeys without clearing it. Folding them in order makes the same quads in
// another order a different run.
uint64_t RunKey(const Hash& run, const internal::SpriteVertex* quads, int quadCount,
                std::vector<uint64_t>* quadKeys) {
  Hash whole = run;
  for (int q = 0; q < quadCount; ++q) {
    uint64_t key = QuadKey(run, quads + size_t(q) * 4);
    if (quadKeys) quadKeys->push_back(key);
    whole.Word(key);
  }
  return whole.h;
}

uint64_t ScreenKey(const DeviceState& s, gl::Bound b, Primitive p, bool twoStage,
                   const void* vertices, size_t vertexBytes, const uint16_t* indices,
                   int indexCount) {
  Hash h;
  h.Value(0x5C4E);
  HashState(h, s);
  for (unsigned t : b.texture) {
    h.Value(t);
    h.Value(TextureVersion(t));
  }
  h.Value(int(p));
  h.Value(twoStage);
  h.Bytes(vertices, vertexBytes);
  // Keyed even when null, so an unindexed draw differs from an indexed one over the same vertices.
  h.Value(indices != nullptr);
  if (indices) h.Bytes(indices, size_t(indexCount) * 2);
  return h.h;
}

}  // namespace gfx::cache
