// The text mesh writer (entries 58 and 59): five comment lines, then counted lists of positions,
// normals and texture coordinates, then faces "v[p p p]n[n n n]t[t t t]". Numbers use '.' as the
// decimal point whatever the locale, and every line stays under the reader's 254 characters.
#pragma once

#include <array>
#include <string>
#include <vector>

struct MeshFace {
  std::array<int, 3> p, n, t;
};

struct TextMesh {
  std::vector<std::string> comments;  // up to five; the rest are blank
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 3>> normals;
  std::vector<std::array<float, 2>> texcoords;  // v as stored: 1 - v counted from the image top
  std::vector<MeshFace> faces;
};

// The file's text; empty, with the reason on stderr, when an index is out of range.
std::string TextMeshText(const TextMesh& mesh);
