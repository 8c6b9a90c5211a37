// The frame caches' hash: words and bytes folded into one word, for the draw key
// (gfx_draw_key.h) and the squares' keys of the frame damage.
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

}  // namespace gfx::cache
