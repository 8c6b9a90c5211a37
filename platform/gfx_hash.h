// The frame caches' draw hash: everything a draw's pixels depend on, folded into one word, so a
// draw can be told from the one in the same place the frame before without keeping it whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gfx.h"

namespace gfx::cache {

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    size_t words = n / 8;
    for (size_t i = 0; i < words; ++i) {
      uint64_t w;
      std::memcpy(&w, b + i * 8, 8);
      Word(w);
    }
    for (size_t i = words * 8; i < n; ++i) Word(b[i]);
  }
  void Word(uint64_t w) {
    h ^= w;
    h *= 1099511628211ull;
    h ^= h >> 29;
  }
  template <class T>
  void Value(const T& v) {
    Word(uint64_t(v));
  }
  void Matrix(const Mat4& m) { Bytes(&m.m[0][0], sizeof m.m); }
};

// Everything a draw's pixels depend on besides its vertices and textures.
inline void HashState(Hash& h, const DeviceState& s) {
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

}  // namespace gfx::cache
