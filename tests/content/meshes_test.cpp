// The transition meshes, parsed line by line as the game's mesh loader reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "media/media_entries.h"
#include "pack_reader.h"

namespace {

// A face holds nine indexes: three into `p`, then three into `n`, then three into `t`. So corner c
// uses entries c, 3 + c and 6 + c.
struct Mesh {
  std::vector<std::array<float, 3>> p, n;
  std::vector<std::array<float, 2>> t;
  std::vector<std::array<int, 9>> faces;
  std::string error;
};

// Reads the sections in their fixed order: positions, normals, texture coordinates, faces.
// Problems are noted in `error` and parsing goes on, so a later one replaces an earlier one.
Mesh ParseMesh(const std::vector<uint8_t>& bytes) {
  Mesh m;
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.size() >= 254) m.error = "line too long: " + l;
    lines.push_back(l);
  }
  // The first five lines are skipped, and the sixth must hold the position count.
  size_t i = 5;
  // A missing count gives 0, so its section is read as empty and only `error` shows the failure.
  auto count = [&](size_t at) {
    int c = 0;
    if (at >= lines.size() || std::sscanf(lines[at].c_str(), "Count %d", &c) != 1)
      m.error = "no count at line " + std::to_string(at + 1);
    return c;
  };
  int np = count(i++);
  for (int k = 0; k < np; ++k, ++i) {
    std::array<float, 3> v{};
    if (std::sscanf(lines.at(i).c_str(), "%f %f %f", &v[0], &v[1], &v[2]) != 3)
      m.error = "bad position";
    m.p.push_back(v);
  }
  int nn = count(++i);
  ++i;
  for (int k = 0; k < nn; ++k, ++i) {
    std::array<float, 3> v{};
    if (std::sscanf(lines.at(i).c_str(), "%f %f %f", &v[0], &v[1], &v[2]) != 3)
      m.error = "bad normal";
    m.n.push_back(v);
  }
  int nt = count(++i);
  ++i;
  for (int k = 0; k < nt; ++k, ++i) {
    std::array<float, 2> v{};
    if (std::sscanf(lines.at(i).c_str(), "%f %f", &v[0], &v[1]) != 2) m.error = "bad texcoord";
    m.t.push_back(v);
  }
  int nf = count(++i);
  ++i;
  for (int k = 0; k < nf; ++k, ++i) {
    std::array<int, 9> f{};
    if (std::sscanf(lines.at(i).c_str(), "v[%d %d %d]n[%d %d %d]t[%d %d %d]", &f[0], &f[1], &f[2],
                    &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]) != 9)
      m.error = "bad face: " + lines.at(i);
    m.faces.push_back(f);
  }
  return m;
}

// Returns void because gtest's ASSERT macros leave the enclosing function with a plain return.
void ExpectWellFormed(const Mesh& m) {
  EXPECT_EQ(m.error, "");
  std::vector<std::array<int, 3>> unique;
  for (const auto& f : m.faces) {
    for (int c = 0; c < 3; ++c) {
      ASSERT_LT(static_cast<size_t>(f[c]), m.p.size());
      ASSERT_LT(static_cast<size_t>(f[3 + c]), m.n.size());
      ASSERT_LT(static_cast<size_t>(f[6 + c]), m.t.size());
      // A corner counts as new if any of its three indexes differs. Two faces sharing an edge have
      // 6 corners but can need only 4 vertices. The limit of 65535 below applies to these, not to
      // the positions.
      std::array<int, 3> triple{f[c], f[3 + c], f[6 + c]};
      if (std::find(unique.begin(), unique.end(), triple) == unique.end()) unique.push_back(triple);
    }
    // faces toward the camera at (0, 0, -2500) wind clockwise on screen; faces away, the other way
    const auto &a = m.p[static_cast<size_t>(f[0])], &b = m.p[static_cast<size_t>(f[1])],
               &c = m.p[static_cast<size_t>(f[2])];
    // Twice the signed area on screen, with y up. For (0,0), (0,1), (1,0) it is -1, which is
    // clockwise and needs a normal with negative z. A flat face gives 0 and fails either way.
    float area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    float nz = m.n[static_cast<size_t>(f[3])][2];
    EXPECT_TRUE(nz < 0 ? area < 0 : area > 0) << "face winding against its normal";
  }
  EXPECT_LE(unique.size(), 65535u);
}

std::vector<uint8_t> Entry(int i) {
  return ReadPack(BinDir() / "Resources" / "media.sfp").entries.at(static_cast<size_t>(i)).bytes;
}

}  // namespace

TEST(BuiltMeshes, CardCoversTheScreenAndCarriesTheCapture) {
  Mesh m = ParseMesh(Entry(MediaEntry(MEDIA_SCREEN_MESH)));
  ExpectWellFormed(m);
  for (const auto& p : m.p) {
    // Only the size of x and y is checked, so a vertex may sit at any of the four corners but
    // nowhere between them.
    EXPECT_NEAR(std::fabs(p[0]), 16.2431f, 1e-4);
    EXPECT_NEAR(std::fabs(p[1]), 12.1824f, 1e-4);
    EXPECT_EQ(p[2], 0.0f);
  }
  for (const auto& f : m.faces)
    for (int c = 0; c < 3; ++c) {
      // top-left of the picture samples the capture's top-left (v in the file = 1 - v)
      const auto& p = m.p[static_cast<size_t>(f[c])];
      const auto& t = m.t[static_cast<size_t>(f[6 + c])];
      EXPECT_FLOAT_EQ(t[0], p[0] < 0 ? 0.0f : 0.78125f);
      // With v flipped, 1.0 at the top becomes 0 and 0.4140625 at the bottom becomes 0.5859375.
      EXPECT_FLOAT_EQ(t[1], p[1] > 0 ? 1.0f : 0.4140625f);
    }
}

TEST(BuiltMeshes, FrameRingsTheCardWithABackPlate) {
  Mesh m = ParseMesh(Entry(MediaEntry(MEDIA_FLIP_MESH)));
  ExpectWellFormed(m);
  bool back = false;
  // A normal with positive z points away from the camera, so one such face shows that the back
  // plate exists.
  for (const auto& f : m.faces) back = back || m.n[static_cast<size_t>(f[3])][2] > 0;
  EXPECT_TRUE(back);
  for (const auto& p : m.p) {
    // The small allowance keeps rounding from failing a vertex that lies exactly on the card's
    // edge.
    EXPECT_GE(std::fabs(p[0]) + 1e-4, 16.2431f);
    EXPECT_LE(std::fabs(p[0]), 18.0f);
  }
}
