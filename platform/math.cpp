// The helpers are built on GLM's left-handed, zero-to-one functions. A GLM matrix describing
// the same transform holds the same 16 floats in memory as our row-major row-vector matrix (its
// meaning is the transpose, its storage column-major), so conversion is a plain copy and our
// a * b is GLM's b * a.
#include "platform/math.h"

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::mat4 ToGlm(const Mat4& m) {
  glm::mat4 g;
  std::memcpy(&g[0][0], &m.m[0][0], sizeof(float) * 16);
  return g;
}

Mat4 FromGlm(const glm::mat4& g) {
  Mat4 m;
  std::memcpy(&m.m[0][0], &g[0][0], sizeof(float) * 16);
  return m;
}

glm::vec3 ToGlm(Vec3 v) { return glm::vec3(v.x, v.y, v.z); }

}  // namespace

Mat4 Identity() { return FromGlm(glm::mat4(1.0f)); }

Mat4 operator*(const Mat4& a, const Mat4& b) { return FromGlm(ToGlm(b) * ToGlm(a)); }

bool operator==(const Mat4& a, const Mat4& b) {
  return std::memcmp(&a.m[0][0], &b.m[0][0], sizeof(float) * 16) == 0;
}

Mat4 Scaling(float sx, float sy, float sz) {
  return FromGlm(glm::scale(glm::mat4(1.0f), glm::vec3(sx, sy, sz)));
}

Mat4 Translation(float x, float y, float z) {
  return FromGlm(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)));
}

// GLM's rotation for column vectors, read back as our row-vector storage, is its transpose:
// the same turn, with rows (c, s), (-s, c) about z.
Mat4 RotationZ(float radians) {
  return FromGlm(glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0, 0, 1)));
}

Mat4 RotationYawPitchRoll(float yaw, float pitch, float roll) {
  Mat4 ry = FromGlm(glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0)));
  Mat4 rx = FromGlm(glm::rotate(glm::mat4(1.0f), pitch, glm::vec3(1, 0, 0)));
  return RotationZ(roll) * rx * ry;
}

Mat4 Affine2D(float sx, float sy, float rotation, float tx, float ty) {
  return Scaling(sx, sy, 1.0f) * RotationZ(rotation) * Translation(tx, ty, 0.0f);
}

Mat4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf) {
  return FromGlm(glm::orthoLH_ZO(left, right, bottom, top, zn, zf));
}

Mat4 PerspectiveFovLH(float fovy, float aspect, float zn, float zf) {
  return FromGlm(glm::perspectiveLH_ZO(fovy, aspect, zn, zf));
}

Mat4 LookAtLH(Vec3 eye, Vec3 at, Vec3 up) {
  return FromGlm(glm::lookAtLH(ToGlm(eye), ToGlm(at), ToGlm(up)));
}

Vec3 TransformCoord(Vec3 p, const Mat4& m) {
  float out[4];
  for (int c = 0; c < 4; ++c)
    out[c] = p.x * m.m[0][c] + p.y * m.m[1][c] + p.z * m.m[2][c] + m.m[3][c];
  float w = out[3] != 0.0f ? out[3] : 1.0f;
  return {out[0] / w, out[1] / w, out[2] / w};
}

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Normalize(Vec3 v) {
  float len = Length(v);
  if (!(len > 0.0f)) return {0, 0, 0};
  return {v.x / len, v.y / len, v.z / len};
}
