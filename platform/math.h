// Matrices and vectors in the game's own convention.
//
// Row vectors: a point p is transformed as p' = p · M, so a product A * B applies A first.
// Left-handed: x right, y up, z into the screen for the 3D pass; the 2D frame's orthographic
// projection turns y downwards so sprite coordinates are screen pixels. Angles are radians,
// everything is single precision, as the game computes it.
//
// Mat4 is stored row-major (m[row][column]); row 3 holds the translation. The device uploads
// these 16 floats unchanged, so what is built here is exactly what the GPU applies.
//
// Nothing here inverts a matrix: the scene zoom scales z by 0, which is singular, and must
// still work.
#pragma once
#include <cstdint>

struct Vec2 {
  float x, y;
};
struct Vec3 {
  float x, y, z;
};
// The game's rectangle: sprite sources, font clips, work areas. right and bottom are exclusive.
struct Rect {
  int left, top, right, bottom;
};
struct Size {
  int width, height;
};
struct Mat4 {
  float m[4][4];
};

Mat4 Identity();
Mat4 operator*(const Mat4& a, const Mat4& b);  // a, then b
bool operator==(const Mat4& a, const Mat4& b);
Mat4 Scaling(float sx, float sy, float sz);
Mat4 Translation(float x, float y, float z);
Mat4 RotationZ(float radians);  // a > 0 turns clockwise on the y-down screen
Mat4 RotationYawPitchRoll(float yaw, float pitch, float roll);  // Rz(roll) · Rx(pitch) · Ry(yaw)
Mat4 Affine2D(float sx, float sy, float rotation, float tx, float ty);  // S · Rz · T
Mat4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf);
Mat4 PerspectiveFovLH(float fovy, float aspect, float zn, float zf);
Mat4 LookAtLH(Vec3 eye, Vec3 at, Vec3 up);
Vec3 TransformCoord(Vec3 p, const Mat4& m);  // (p, 1) · m, divided by w
Vec3 Normalize(Vec3 v);                      // a zero vector stays zero
float Length(Vec3 v);

// The game's "colour rgb at alpha a": alpha byte = trunc(clamp(a, 0, 1) · 255). Every alpha of
// the game goes through here, so a fade formula that strays below 0 or above 1 (or is NaN)
// gives 0 or 255 instead of wrapping to a nearly opaque 0xFE.
// Inline: every particle's colour goes through it every frame.
inline uint8_t AlphaByte(float a) {
  if (!(a > 0.0f)) return 0;  // NaN lands here too
  if (a >= 1.0f) return 255;
  return static_cast<uint8_t>(a * 255.0f);
}
inline uint32_t ArgbWithAlpha(uint32_t rgb, float a) {
  return (rgb & 0x00FFFFFFu) | (static_cast<uint32_t>(AlphaByte(a)) << 24);
}
