/*
 * Turns mesh entries of an archive into vertex and index buffers, and builds them again whenever
 * the device comes back. AddMesh only records which entry is wanted; CreateBuffers later sends
 * each unbuilt record through LoadMesh, which reads the entry, parses it into four lists, welds
 * the face corners and fills the two buffers. The created flag ties the device calls together:
 * releasing clears it, CreateBuffers works on records without it, and GetMesh hands out only
 * records that have it. The text is not kept, so each rebuild reads the archive again.
 */
#include "media/mesh_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "media/pack_file.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "platform/remake.h"

CMeshManager g_MeshManager;

void ResetMeshManager() { Remake(g_MeshManager); }

// ---- the mesh text ------------------------------------------------------------------------------

namespace {

// A negative count is taken as 0 too. The list is then empty and parsing goes on, so a face that
// names anything in it fails the later range check.
int ParseCount(const std::string& line) {
  int n = 0;
  if (std::sscanf(line.c_str(), "Count %d", &n) != 1 || n < 0) return 0;
  return n;
}

// Numbers that are missing or do not parse read as 0: a bad coordinate bends the mesh but
// cannot reach outside it.
bool ParseVec3(const std::string& line, Vec3& v) {
  // sscanf leaves the fields it cannot convert untouched, so the zeros come from ReadList, which
  // hands in a value-initialised item.
  std::sscanf(line.c_str(), "%f %f %f", &v.x, &v.y, &v.z);
  return true;
}

bool ParseVec2(const std::string& line, Vec2& v) {
  std::sscanf(line.c_str(), "%f %f", &v.x, &v.y);
  return true;
}

// The letters and brackets between the numbers must match as well: sscanf stops at the first
// mismatch and the total stays below 9.
bool ParseFace(const std::string& line, TextMesh::Face& f) {
  return std::sscanf(line.c_str(), "v[%d %d %d]n[%d %d %d]t[%d %d %d]", &f.p[0], &f.p[1], &f.p[2],
                     &f.n[0], &f.n[1], &f.n[2], &f.t[0], &f.t[1], &f.t[2]) == 9;
}

// Skips nIgnored lines, reads the "Count" line, then that many items, one a line. A count larger
// than the lines that follow ends the list early and fails it, so no count can drive a large
// allocation.
template <class T, class Parse>
bool ReadList(crt::LineReader& reader, int nIgnored, std::vector<T>& list, Parse parse,
              const char* szWhat, std::string& szError) {
  std::string line;
  for (int i = 0; i < nIgnored; ++i)
    if (!reader.ReadLine(line)) {
      szError = std::string("the text ends before the ") + szWhat;
      return false;
    }
  const int nCount = reader.ReadLine(line) ? ParseCount(line) : 0;
  // Emptied first, so a TextMesh that is parsed into twice does not keep the earlier items.
  list.clear();
  for (int i = 0; i < nCount; ++i) {
    T item{};
    if (!reader.ReadLine(line)) {
      szError = std::string("the ") + szWhat + " end before their count";
      return false;
    }
    if (!parse(line, item)) {
      szError = std::string("a line of the ") + szWhat + " does not parse";
      return false;
    }
    list.push_back(item);
  }
  return true;
}

bool IndicesInRange(const int (&a)[3], size_t nSize) {
  for (int i : a)
    if (i < 0 || static_cast<size_t>(i) >= nSize) return false;
  return true;
}

}  // namespace

// The lists are read in the fixed order of the text, each call going on where the last one
// stopped, so the order of these calls is part of the format. After a failure the mesh may hold
// some of its lists.
bool ParseTextMesh(std::span<const uint8_t> bytes, TextMesh& mesh, std::string& szError) {
  crt::LineReader reader(bytes);
  if (!ReadList(reader, 5, mesh.positions, ParseVec3, "positions", szError) ||
      !ReadList(reader, 1, mesh.normals, ParseVec3, "normals", szError) ||
      !ReadList(reader, 1, mesh.texcoords, ParseVec2, "texture coordinates", szError) ||
      !ReadList(reader, 1, mesh.faces, ParseFace, "faces", szError))
    return false;
  // WeldTextMesh subscripts the lists with these indices unchecked, so it relies on this pass.
  for (const TextMesh::Face& f : mesh.faces)
    if (!IndicesInRange(f.p, mesh.positions.size()) || !IndicesInRange(f.n, mesh.normals.size()) ||
        !IndicesInRange(f.t, mesh.texcoords.size())) {
      szError = "a face names a position, normal or texture coordinate that is not there";
      return false;
    }
  return true;
}

// Two triangles that share an edge with equal triples give 6 indices but 4 vertices. Each corner
// is searched for from the start of the unique list, so the time grows with corners times unique
// vertices, which suits small meshes.
bool WeldTextMesh(const TextMesh& mesh, std::vector<MeshVertex>& vertices,
                  std::vector<uint16_t>& indices) {
  struct Corner {
    int p, n, t;
  };
  std::vector<Corner> unique;
  vertices.clear();
  indices.clear();
  for (const TextMesh::Face& f : mesh.faces)
    for (int c = 0; c < 3; ++c) {
      const Corner corner{f.p[c], f.n[c], f.t[c]};
      size_t i = 0;
      while (i < unique.size() &&
             !(unique[i].p == corner.p && unique[i].n == corner.n && unique[i].t == corner.t))
        ++i;
      if (i == unique.size()) {
        // Here i is the index the new corner would get: 65535 still fits in 16 bits, 65536 does
        // not.
        if (i > 0xFFFF) return false;
        unique.push_back(corner);
      }
      indices.push_back(static_cast<uint16_t>(i));
    }
  // Kept in the order of the unique list, since the indices already written are positions in it.
  for (const Corner& c : unique) {
    const Vec3& p = mesh.positions[static_cast<size_t>(c.p)];
    const Vec3& n = mesh.normals[static_cast<size_t>(c.n)];
    const Vec2& t = mesh.texcoords[static_cast<size_t>(c.t)];
    vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y + 1.0f});
  }
  return true;
}

// ---- the manager --------------------------------------------------------------------------------

int CMeshManager::AddMesh(std::u16string_view szArchive, int nEntry, int& nId) {
  for (size_t i = 0; i < m_Meshes.size(); ++i)
    if (m_Meshes[i]->m_szArchive == szArchive && m_Meshes[i]->m_nEntry == nEntry) {
      nId = static_cast<int>(i);
      return 0;
    }
  // Each record is allocated on its own, so a pointer from GetMesh stays good when a later AddMesh
  // makes the vector grow.
  auto mesh = std::make_unique<Mesh>();
  mesh->m_szArchive = std::u16string(szArchive);
  mesh->m_nEntry = nEntry;
  m_Meshes.push_back(std::move(mesh));
  nId = GetCount() - 1;
  return 0;
}

int CMeshManager::CreateBuffers() {
  for (auto& mesh : m_Meshes) {
    // Makes repeated calls cheap and keeps the buffers that already exist.
    if (mesh->m_bCreated) continue;
    if (LoadMesh(*mesh) != 0) {
      LogError("Failed to createBuffers in CMeshManager\n");
      continue;
    }
    mesh->m_nIndexCount = 3 * mesh->m_nFaceCount;
    // Set here and not in LoadMesh: a mesh loaded by calling LoadMesh directly stays hidden from
    // GetMesh.
    mesh->m_bCreated = true;
  }
  return 0;
}

namespace {

// The ids go back to 0 so that a second release cannot name the old buffers. The counts and the
// radius keep their last values, so only the flag tells whether a mesh is usable.
void ReleaseMeshBuffers(CMeshManager::Mesh& mesh) {
  gfx::ReleaseVertexBuffer(mesh.m_pVB);
  gfx::ReleaseIndexBuffer(mesh.m_pIB);
  mesh.m_pVB = 0;
  mesh.m_pIB = 0;
  mesh.m_bCreated = false;
}

// The entry's text, parsed. 1 after the box (unreadable entry) or the log line (bad text).
int ReadMeshText(const CMeshManager::Mesh& mesh, TextMesh& text) {
  int nSize = 0;
  std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(mesh.m_szArchive, mesh.m_nEntry, nSize));
  // ReadEntry gives null for an empty entry too, so that also ends in the box.
  if (!data) {
    const std::u16string name = crt::Format(u"%s, entry %d", mesh.m_szArchive, mesh.m_nEntry);
    os::ShowError(u"FATAL ERROR", crt::Format(u"Failed to open mesh:\n%s", name));
    return 1;
  }
  std::string szError;
  if (!ParseTextMesh({data.get(), static_cast<size_t>(nSize)}, text, szError)) {
    LogErrorW(u"CMeshManager::LoadMesh: entry %d of %s: %s\n", mesh.m_nEntry, mesh.m_szArchive,
              crt::FromUtf8(szError));
    return 1;
  }
  return 0;
}

int FillIndexBuffer(CMeshManager::Mesh& mesh, const std::vector<uint16_t>& indices) {
  int hr = gfx::CreateIndexBuffer(indices.size() * sizeof(uint16_t), &mesh.m_pIB);
  if (hr < 0) return hr;
  void* pData = nullptr;
  if ((hr = gfx::LockIndexBuffer(mesh.m_pIB, &pData)) < 0) {
    ReleaseMeshBuffers(mesh);
    return hr;
  }
  std::memcpy(pData, indices.data(), indices.size() * sizeof(uint16_t));
  if ((hr = gfx::UnlockIndexBuffer(mesh.m_pIB)) < 0) {
    LogError("Failed to upload mesh IB\n");
    ReleaseMeshBuffers(mesh);
  }
  return hr;
}

// Room for three vertices a face, of which only the unique ones are written.
int FillVertexBuffer(CMeshManager::Mesh& mesh, const std::vector<MeshVertex>& vertices,
                     size_t nFaces) {
  if (gfx::CreateVertexBuffer(nFaces * 3 * sizeof(MeshVertex), &mesh.m_pVB) < 0) {
    LogError("Failed to create mesh VB\n");
    // This drops the index buffer made just before, so a failed mesh keeps neither buffer.
    ReleaseMeshBuffers(mesh);
    os::ShowError(u"ERROR !", u"Failed to create MESH VB");
    return 1;
  }
  void* pData = nullptr;
  if (gfx::LockVertexBuffer(mesh.m_pVB, &pData) < 0) {
    LogError("Failed to lock mesh VB\n");
    ReleaseMeshBuffers(mesh);
    return 1;
  }
  // Fits because welding never yields more vertices than corners: 2 faces reserve 6 vertices, 192
  // bytes, and 4 unique ones fill 128.
  std::memcpy(pData, vertices.data(), vertices.size() * sizeof(MeshVertex));
  if (gfx::UnlockVertexBuffer(mesh.m_pVB) < 0) {
    LogError("Failed to upload mesh VB\n");
    ReleaseMeshBuffers(mesh);
    return 1;
  }
  return 0;
}

}  // namespace

// Old buffers go first, so loading a mesh again does not leak them. Text and indices are checked
// before any new buffer is created.
int CMeshManager::LoadMesh(Mesh& mesh) {
  ReleaseMeshBuffers(mesh);
  TextMesh text;
  if (int r = ReadMeshText(mesh, text); r != 0) return r;
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  if (!WeldTextMesh(text, vertices, indices)) {
    LogErrorW(
        u"CMeshManager::LoadMesh: entry %d of %s has more vertices than 16-bit "
        u"indices reach\n",
        mesh.m_nEntry, mesh.m_szArchive);
    return 1;
  }
  if (int hr = FillIndexBuffer(mesh, indices); hr != 0) return hr;
  if (int r = FillVertexBuffer(mesh, vertices, text.faces.size()); r != 0) return r;
  mesh.m_nVertexCount = static_cast<int>(vertices.size());
  mesh.m_nFaceCount = static_cast<int>(text.faces.size());
  // Reset because the maximum below would otherwise keep a larger radius from an earlier load. A
  // vertex at (3, 4, 0) gives 5.
  mesh.m_fRadius = 0.0f;
  for (const MeshVertex& v : vertices)
    mesh.m_fRadius = std::max(mesh.m_fRadius, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
  return 0;
}

void CMeshManager::ReleaseBuffers() {
  for (auto& mesh : m_Meshes) ReleaseMeshBuffers(*mesh);
}

int CMeshManager::OnCreateDevice(gfx::Device* pDevice) {
  m_pDevice = pDevice;
  return 0;
}

int CMeshManager::OnResetDevice(gfx::Device* pDevice) {
  m_pDevice = pDevice;
  return CreateBuffers();
}

// The records stay, with their flags cleared, which is what makes the next OnResetDevice rebuild
// them under the same ids.
int CMeshManager::OnLostDevice() {
  ReleaseBuffers();
  return 0;
}

int CMeshManager::OnDestroyDevice() {
  // Must come before the clear: Mesh has no destructor that frees its buffers, so their ids would
  // be lost with the records.
  ReleaseBuffers();
  m_Meshes.clear();
  m_Meshes.shrink_to_fit();
  return 0;
}

const CMeshManager::Mesh* CMeshManager::GetMesh(int nId) const {
  if (nId < 0 || nId >= GetCount()) return nullptr;
  const Mesh* pMesh = m_Meshes[static_cast<size_t>(nId)].get();
  return pMesh->m_bCreated ? pMesh : nullptr;
}
