// CMeshManager: the card flip's two small lit meshes (the frame, "media.sfp" entry 58, and the
// card that carries the captured screen, entry 59), stored in the archive as text and turned
// into a vertex buffer and a 16-bit index buffer each. g_MeshManager is the one instance.
//
// Order: OnCreateDevice (stores the device) -> AddMesh (a record, no buffers yet) ->
// CreateBuffers (builds every mesh not yet built) -> OnLostDevice (buffers gone) ->
// OnResetDevice (stores the device and builds them again from the text) -> OnDestroyDevice
// (records gone too: their ids name nothing any more).
//
// The text is read from the entry's bytes in memory, never through the scratch file, so a
// missing entry can never reparse the text of the mesh extracted before it. A mesh whose entry
// cannot be read shows the "FATAL ERROR" box (which never blocks an unattended run) and stays
// unbuilt; CreateBuffers logs each failure and tries it again at its next call.
//
// The text is checked as any outside file is: counts against the lines there are, every face
// index against its list, the welded vertices against the 16-bit index range. A mesh that fails a
// check is logged and left unbuilt, so the flip draws nothing of it.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx.h"

using MeshVertex = gfx::MeshVertex;  // position, normal, one texture coordinate: 32 bytes

// The four lists of a mesh text, as the file gives them. A face corner is the triple (position,
// normal, texture coordinate) taken from the same place of each of the face's three brackets.
struct TextMesh {
  struct Face {
    int p[3], n[3], t[3];
  };
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> texcoords;
  std::vector<Face> faces;
};

// Parses a mesh text. False, with the reason in szError, when a list ends before its count, a
// face line does not give its nine indices, or an index lies outside its list. A count line that
// does not parse counts 0.
bool ParseTextMesh(std::span<const uint8_t> bytes, TextMesh& mesh, std::string& szError);
// Welds the corners, in face order, into unique vertices: a corner equal in all three indices to
// one seen before reuses it. One index per corner. v is stored as the file's v + 1 (the direct
// draws' mirrored addressing then samples 1 - v). False when more than 65536 vertices result.
bool WeldTextMesh(const TextMesh& mesh, std::vector<MeshVertex>& vertices,
                  std::vector<uint16_t>& indices);

class CMeshManager {
 public:
  struct Mesh {
    gfx::VertexBufferId m_pVB = 0;  // 0 while not created
    int m_nVertexCount = 0;         // unique vertices
    gfx::IndexBufferId m_pIB = 0;   // 16-bit indices; 0 while not created
    int m_nIndexCount = 0;          // 3 x face count once created
    std::u16string m_szArchive;     // the archive the mesh comes from (never cut)
    int m_nEntry = 0;
    int m_nFaceCount = 0;
    float m_fRadius = 0.0f;  // the farthest vertex from the mesh's origin, once built
    bool m_bCreated = false;
  };

  // The buffers go with the device at exit (its destroy hook); nothing is released here.
  CMeshManager() = default;
  CMeshManager(const CMeshManager&) = delete;
  CMeshManager& operator=(const CMeshManager&) = delete;

  // nId = the mesh's id; the same archive name (compared exactly) and entry give the same id.
  // 0.
  int AddMesh(std::u16string_view szArchive, int nEntry, int& nId);
  // LoadMesh for every mesh not yet created; each failure is logged. 0.
  int CreateBuffers();
  // Builds one mesh's buffers: 0, 1, or the failing result of the index buffer's creation or
  // lock.
  int LoadMesh(Mesh& mesh);
  void ReleaseBuffers();

  int OnCreateDevice(gfx::Device* pDevice);  // 0
  int OnResetDevice(gfx::Device* pDevice);   // rebuilds the buffers; 0
  int OnLostDevice();                        // 0
  int OnDestroyDevice();                     // every record deleted; 0

  // The mesh with that id when its buffers exist, else null (an id from before a device
  // destroy, -1, or a mesh that failed).
  const Mesh* GetMesh(int nId) const;
  int GetCount() const { return static_cast<int>(m_Meshes.size()); }

  gfx::Device* m_pDevice = nullptr;
  std::vector<std::unique_ptr<Mesh>> m_Meshes;  // a mesh's id is its position
};

extern CMeshManager g_MeshManager;
void ResetMeshManager();  // no mesh, as the program made it
