// The matrix helpers against hand-computed values, and the alpha byte helper.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math.h"

namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

void ExpectNear(const Mat4& got, const Mat4& want, float tol = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], tol) << r << "," << c;
}

Mat4 Rows(std::initializer_list<float> v) {
  Mat4 m{};
  int i = 0;
  for (float f : v) m.m[i / 4][i % 4] = f, ++i;
  return m;
}

// The 2D frame's projection: pixel centres on whole coordinates, y downwards, depth 0..1.
TEST(MathTest, OrthoMapsTheFrameCornersAndCentre) {
  Mat4 ortho = OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1);
  ExpectNear(TransformCoord({0.5f, 0.5f, 0}, ortho), {-1, 1, 0});
  ExpectNear(TransformCoord({800.5f, 600.5f, 1}, ortho), {1, -1, 1});
  ExpectNear(TransformCoord({400.5f, 300.5f, 0}, ortho), {0, 0, 0});
}

// Row-vector order: a product applies its left factor first.
TEST(MathTest, ProductsApplyTheLeftFactorFirst) {
  ExpectNear(TransformCoord({0, 0, 0}, Translation(1, 0, 0) * Scaling(2, 2, 2)), {2, 0, 0});
  ExpectNear(TransformCoord({1, 0, 0}, Affine2D(2, 2, kPi / 2, 10, 20)), {10, 22, 0});
  // A positive angle turns clockwise on the y-down screen: +x goes to +y.
  ExpectNear(TransformCoord({1, 0, 0}, RotationZ(kPi / 2)), {0, 1, 0});
}

TEST(MathTest, CardCameraIsATranslationAndItsPerspectiveSpansDepth) {
  ExpectNear(LookAtLH({0, 0, -2500}, {0, 0, 0}, {0, 1, 0}), Translation(0, 0, 2500));
  Mat4 p = PerspectiveFovLH(0.785375f, 4.0f / 3, 1, 10000);
  EXPECT_NEAR(TransformCoord({0, 0, 1}, p).z, 0, 1e-6f);
  EXPECT_NEAR(TransformCoord({0, 0, 10000}, p).z, 1, 1e-6f);
  float ys = 1 / std::tan(0.785375f / 2);
  EXPECT_NEAR(p.m[1][1], ys, 1e-5f);
  EXPECT_NEAR(p.m[0][0], ys * 0.75f, 1e-5f);
  EXPECT_EQ(p.m[2][3], 1.0f);
}

TEST(MathTest, YawPitchRollMatchesTheRotationTables) {
  float a = 0.7f, c = std::cos(a), s = std::sin(a);
  ExpectNear(RotationYawPitchRoll(a, 0, 0),
             Rows({c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}));
  ExpectNear(RotationYawPitchRoll(0, a, 0),
             Rows({1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}));
  ExpectNear(RotationYawPitchRoll(0, 0, a), RotationZ(a));
  // Roll, then pitch, then yaw.
  ExpectNear(RotationYawPitchRoll(0.3f, 0.5f, 0.2f),
             RotationZ(0.2f) * RotationYawPitchRoll(0, 0.5f, 0) * RotationYawPitchRoll(0.3f, 0, 0));
}

// The scene zoom scales z by 0: transforming through it must still work (nothing inverts it).
TEST(MathTest, SingularZoomStillTransforms) {
  Mat4 zoom = Scaling(2, 2, 0) * Translation(-400, -300, 0);
  ExpectNear(TransformCoord({400, 300, 5}, zoom), {400, 300, 0});
}

TEST(MathTest, NormalizeGivesUnitLengthAndKeepsZero) {
  EXPECT_NEAR(Length(Normalize({0.1f, 0.2f, 1})), 1, 1e-6f);
  ExpectNear(Normalize({0, 0, 0}), {0, 0, 0});
}

TEST(MathTest, AlphaBytesAreClampedBeforeTruncation) {
  const std::pair<float, uint32_t> cases[] = {
      {0.0f, 0x00},   {1.0f, 0xFF}, {0.5f, 0x7F},
      {-0.01f, 0x00}, {1.5f, 0xFF}, {std::numeric_limits<float>::quiet_NaN(), 0x00},
      {0.999f, 0xFE}};
  for (auto [a, byte] : cases)
    EXPECT_EQ(ArgbWithAlpha(0xFF123456u, a), (byte << 24) | 0x123456u) << a;
}

}  // namespace
