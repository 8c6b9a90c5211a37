#include "meshes.h"

#include <cmath>

#include "mesh_writer.h"

namespace {

// The card's half extents make it cover the 800 x 600 screen exactly at the flip's starting
// scale of 85 (one unit at z = 0 is 0.289715 px).
constexpr float kCardW = 16.2431f, kCardH = 12.1824f;
constexpr float kMidW = 16.95f, kMidH = 12.85f, kRimZ = -0.5f;
constexpr float kOuterW = 17.6f, kOuterH = 13.5f;

// Signed area of the triangle's shadow on the screen (x right, y up): negative = clockwise.
float ScreenArea(const TextMesh& m, int a, int b, int c) {
  const auto &p = m.positions[static_cast<size_t>(a)], &q = m.positions[static_cast<size_t>(b)],
             &r = m.positions[static_cast<size_t>(c)];
  return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
}

// A triangle wound clockwise (front, seen by the camera) or counter-clockwise (a face looking
// away from it); corner i takes position p[i] and texcoord p[i].
void Tri(TextMesh& m, int a, int b, int c, int normal, bool front) {
  if ((ScreenArea(m, a, b, c) < 0) != front) std::swap(b, c);
  m.faces.push_back({{a, b, c}, {normal, normal, normal}, {a, b, c}});
}

int Vertex(TextMesh& m, float x, float y, float z, float u, float v) {
  m.positions.push_back({x, y, z});
  m.texcoords.push_back({u, v});
  return static_cast<int>(m.positions.size()) - 1;
}

// The four corners of a rectangle, clockwise from the top-left.
void Ring(TextMesh& m, float w, float h, float z, float vImage, int* out) {
  const float xs[4] = {-w, w, w, -w}, ys[4] = {h, h, -h, -h};
  for (int i = 0; i < 4; ++i)
    out[i] = Vertex(m, xs[i], ys[i], z, (xs[i] + kOuterW) / (2 * kOuterW), 1.0f - vImage);
}

}  // namespace

std::string CardMeshText() {
  TextMesh m;
  m.comments = {"card mesh, entry 59", "positions, normals, texcoords, faces",
                "v in file = 1 - v in image (the loader adds 1 and samples mirrored)"};
  m.positions = {
      {-kCardW, kCardH, 0}, {kCardW, kCardH, 0}, {kCardW, -kCardH, 0}, {-kCardW, -kCardH, 0}};
  m.normals = {{0, 0, -1}};
  // the 400 x 300 capture in the top-left of a 512 x 512 texture
  m.texcoords = {{0, 1}, {0.78125f, 1}, {0.78125f, 0.4140625f}, {0, 0.4140625f}};
  m.faces = {{{0, 1, 2}, {0, 0, 0}, {0, 1, 2}}, {{0, 2, 3}, {0, 0, 0}, {0, 2, 3}}};
  return TextMeshText(m);
}

std::string FrameMeshText() {
  TextMesh m;
  m.comments = {"frame mesh, entry 58", "bevelled ring around the card and a back plate",
                "texture: frame material in the upper half of entry 0, card back in the lower",
                "v in file = 1 - v in image"};
  int inner[4], mid[4], outer[4];
  Ring(m, kCardW, kCardH, 0, 0.05f, inner);
  Ring(m, kMidW, kMidH, kRimZ, 0.25f, mid);
  Ring(m, kOuterW, kOuterH, 0, 0.45f, outer);
  // Side k runs from corner k to k + 1: top, right, bottom, left. Inner bevels lean toward the
  // card, outer bevels away from it; both face the camera.
  const float sx[4] = {0, 1, 0, -1}, sy[4] = {1, 0, -1, 0};
  auto bevel = [](float dx, float dz, float ox, float oy) {
    float len = std::sqrt(dx * dx + dz * dz);
    return std::array<float, 3>{ox * dz / len, oy * dz / len, -dx / len};
  };
  for (int k = 0; k < 4; ++k) {
    m.normals.push_back(bevel(0.67f, 0.5f, -sx[k], -sy[k]));  // inner: faces the card
    m.normals.push_back(bevel(0.65f, 0.5f, sx[k], sy[k]));    // outer: faces outward
  }
  for (int k = 0; k < 4; ++k) {
    int n = (k + 1) % 4;
    Tri(m, inner[k], inner[n], mid[n], 2 * k, true);
    Tri(m, inner[k], mid[n], mid[k], 2 * k, true);
    Tri(m, mid[k], mid[n], outer[n], 2 * k + 1, true);
    Tri(m, mid[k], outer[n], outer[k], 2 * k + 1, true);
  }
  // back plate, facing +z so the turning card shows a back; card back = lower half of entry 0
  m.normals.push_back({0, 0, 1});
  int back[4];
  const float xs[4] = {-kOuterW, kOuterW, kOuterW, -kOuterW},
              ys[4] = {kOuterH, kOuterH, -kOuterH, -kOuterH};
  for (int i = 0; i < 4; ++i)
    back[i] =
        Vertex(m, xs[i], ys[i], 0.02f, (i == 1 || i == 2) ? 1.0f : 0.0f, (i < 2) ? 0.5f : 0.0f);
  Tri(m, back[0], back[1], back[2], 8, false);
  Tri(m, back[0], back[2], back[3], 8, false);
  return TextMeshText(m);
}
