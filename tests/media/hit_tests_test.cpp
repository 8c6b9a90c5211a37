#include <gtest/gtest.h>

#include "media/hit_tests.h"
#include "shell/frame_move.h"

// The far edges are inside: a rectangle of width w covers w + 1 columns.
TEST(HitTests, FarEdgesCountAsInside) {
  struct Case {
    int x, y, left, top, w, h;
    bool inside;
  };
  const Case cases[] = {
      {10, 10, 10, 10, 0, 0, true},
      {21, 10, 10, 10, 10, 10, false},
      {20, 20, 10, 10, 10, 10, true},
      {9, 15, 10, 10, 10, 10, false},
      {15, 9, 10, 10, 10, 10, false},
      {15, 21, 10, 10, 10, 10, false},
      // A far edge past INT_MAX must not wrap round to a negative right edge.
      {2147483000, 5, 2147482000, 0, 2000, 10, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointInRect(c.x, c.y, c.left, c.top, c.w, c.h), c.inside)
        << c.x << "," << c.y << " in " << c.left << "," << c.top << " " << c.w << "x" << c.h;
}

TEST(HitTests, MouseTestUsesTheCurrentMousePosition) {
  g_nMouseX = 30;
  g_nMouseY = 40;
  EXPECT_TRUE(IsMouseInRect(20, 40, 10, 0));
  EXPECT_FALSE(IsMouseInRect(31, 40, 10, 10));
}

// The noise hash wraps in 32 bits; computed in unsigned arithmetic it must keep the same values
// (a signed overflow here is undefined and trips the sanitizer).
TEST(HitTests, NoiseKeepsItsValuesAndStaysInRangeWithoutSignedOverflow) {
  EXPECT_NEAR(LatticeNoise(0, 0, 0), 1.0 - (2147483648.0 - 771171059.0) / 2147483648.0, 1e-7);
  EXPECT_NEAR(LatticeNoise(0, 0, 0), 0.359104f, 1e-6);
  for (int seed : {-2147483647 - 1, -77, 0, 1, 12345, 2147483647}) {
    const float f = LatticeNoise(seed, 13 * (seed % 1000), seed / 3);
    EXPECT_GT(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_EQ(SeededRandom(50, seed), SeededRandom(50, seed));
    EXPECT_GE(SeededRandom(50, seed), 0);
    EXPECT_LE(SeededRandom(50, seed), 50);
    EXPECT_EQ(SeededRandom(0, seed), 0);
  }
}

// Values worked out apart from this code, with arguments that make each coefficient and the
// wrap count: a swapped weight or seed term changes them.
TEST(HitTests, NoiseAndSeededRandomKeepTheirExactValues) {
  struct Noise {
    int x, a, b;
    float value;
  };
  const Noise noise[] = {
      {1, 0, 0, 0.38681346f},
      {0, 1, 0, 0.60217202f},
      {0, 0, 1, 0.25892690f},
      {5, -3, 7, 0.78716445f},
      {-100000, 70000, 2147483647, 0.84787190f},
  };
  for (const Noise& c : noise)
    EXPECT_FLOAT_EQ(LatticeNoise(c.x, c.a, c.b), c.value) << c.x << "," << c.a << "," << c.b;
  struct Seeded {
    int n, seed, value;
  };
  const Seeded seeded[] = {{1000, 7, 619}, {1000, -5, 296}, {100, 123456, 8}, {7, 1, 2}};
  for (const Seeded& c : seeded)
    EXPECT_EQ(SeededRandom(c.n, c.seed), c.value) << c.n << "," << c.seed;
}

TEST(HitTests, EaseCurveTable) {
  const float cases[][2] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(EaseCurve(c[0]), c[1]) << c[0];
}
