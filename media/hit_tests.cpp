#include "media/hit_tests.h"

#include <cstdint>

#include "base/frame_input.h"

bool IsPointInRect(int x, int y, int left, int top, int width, int height) {
  // Widened so that a far edge near INT_MAX cannot overflow.
  const long long right = static_cast<long long>(left) + width;
  const long long bottom = static_cast<long long>(top) + height;
  return x >= left && x <= right && y >= top && y <= bottom;
}

bool IsMouseInRect(int left, int top, int width, int height) {
  return IsPointInRect(g_nMouseX, g_nMouseY, left, top, width, height);
}

float LatticeNoise(int x, int a, int b) {
  // The hash is defined on wrapping 32-bit arithmetic; unsigned arithmetic wraps by definition
  // and gives the same bits the signed form was meant to.
  uint32_t n =
      static_cast<uint32_t>(x) + 57u * static_cast<uint32_t>(a) + 131u * static_cast<uint32_t>(b);
  n ^= n << 13;
  const uint32_t v = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
  return static_cast<float>((2.0 - v / 1073741824.0) / 2.0);
}

int SeededRandom(int n, int seed) {
  const uint32_t s = static_cast<uint32_t>(seed);
  const int a = static_cast<int>(13u * s);
  const int b = static_cast<int>(51u * s + 357u);
  return static_cast<int>(LatticeNoise(seed, a, b) * static_cast<float>(n));
}

float EaseCurve(float s) { return 3.0f * s * s - 2.0f * s * s * s; }
