/*
 * Turns a mesh held in memory into the reader's text form. TextMeshText builds one string from top
 * to bottom, sending every float through Num, while Lines writes the two lists that carry a header
 * word. Faces come last and are checked against the lists already written, so one bad index costs
 * the whole text, not just its line.
 */
#include "mesh_writer.h"

#include <charconv>
#include <cstdio>

namespace {

// Shortest text that reads back as the same float: repeatable and locale-free.
std::string Num(float v) {
  if (v == 0.0f) v = 0.0f;  // no "-0"
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  // to_chars drops the fraction of a whole number, so "3" becomes "3.0", while "0.5" and "1e+20"
  // already hold a point or an exponent and stay as they are.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

template <size_t N>
void Lines(std::string& out, const char* header, const std::vector<std::array<float, N>>& list) {
  out += header;
  out += "\nCount " + std::to_string(list.size()) + "\n";
  for (const auto& a : list) {
    for (size_t i = 0; i < N; ++i) out += (i ? " " : "") + Num(a[i]);
    out += "\n";
  }
}

bool InRange(const std::array<int, 3>& a, size_t n) {
  for (int v : a)
    if (v < 0 || static_cast<size_t>(v) >= n) return false;
  return true;
}

}  // namespace

std::string TextMeshText(const TextMesh& m) {
  std::string out;
  // A sixth comment and later ones are dropped.
  for (int i = 0; i < 5; ++i)
    out += "# " + (i < static_cast<int>(m.comments.size()) ? m.comments[i] : std::string()) + "\n";
  out += "Count " + std::to_string(m.positions.size()) + "\n";
  for (const auto& p : m.positions) out += Num(p[0]) + " " + Num(p[1]) + " " + Num(p[2]) + "\n";
  Lines(out, "normals", m.normals);
  Lines(out, "texcoords", m.texcoords);
  out += "faces\nCount " + std::to_string(m.faces.size()) + "\n";
  for (const MeshFace& f : m.faces) {
    if (!InRange(f.p, m.positions.size()) || !InRange(f.n, m.normals.size()) ||
        !InRange(f.t, m.texcoords.size())) {
      std::fprintf(stderr, "mesh: face index out of range\n");
      return "";
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "v[%d %d %d]n[%d %d %d]t[%d %d %d]\n", f.p[0], f.p[1], f.p[2],
                  f.n[0], f.n[1], f.n[2], f.t[0], f.t[1], f.t[2]);
    out += buf;
  }
  return out;
}
