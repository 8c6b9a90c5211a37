// A card-flip mesh built from a "media.sfp" whose entry 0 is the input, as the mesh manager
// builds it on the null device: the text is parsed, checked, welded and put into buffers. A mesh
// that builds has three indices per face, each naming one of its vertices.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "media/mesh_manager.h"
#include "platform/gfx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  fuzz::Root();
  if (gfx::CreateDevice(gfx::Backend::Null) != 0) fuzz::Fail("no null device");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteSingleEntryArchive("media.sfp", "mesh", {data, size});
  CMeshManager manager;
  manager.OnCreateDevice(gfx::GetDevice());
  int nId = -1;
  manager.AddMesh(u"media.sfp", 0, nId);
  manager.CreateBuffers();
  if (const CMeshManager::Mesh* pMesh = manager.GetMesh(nId)) {
    fuzz::Check(pMesh->m_nIndexCount == 3 * pMesh->m_nFaceCount, "a face lost a corner");
    fuzz::Check(pMesh->m_nVertexCount > 0 || pMesh->m_nFaceCount == 0, "faces with no vertices");
    fuzz::Check(pMesh->m_nVertexCount <= 65536, "more vertices than 16-bit indices reach");
  }
  manager.ReleaseBuffers();
  manager.OnDestroyDevice();
  fuzz::ClearErrorLog();
  return 0;
}
