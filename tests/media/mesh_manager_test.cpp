// The card flip's text meshes: parsing and welding hand-written texts, the manager over the null
// device with a hand-written archive, and the two meshes of the built "media.sfp".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "media/mesh_manager.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "tests/support/game_folders.h"

namespace {

// Five comment lines, then the four lists with the line before each count.
std::string MeshText(const std::string& positions, const std::string& normals,
                     const std::string& texcoords, const std::string& faces) {
  return "#\n#\n#\n#\n#\n" + positions + "normals\n" + normals + "texcoords\n" + texcoords +
         "faces\n" + faces;
}

const std::string kPositions = "Count 4\n-1 1 0\n1 1 0\n1 -1 0\n-1 -1 0\n";
const std::string kNormals = "Count 2\n0 0 -1\n0 0 1\n";
const std::string kTexcoords = "Count 4\n0 1\n0.25 0.0\n1 0\n0 0\n";
// Two triangles sharing the edge 0-2 with equal normal and texture indices on it.
const std::string kQuadFaces = "Count 2\nv[0 1 2]n[0 0 0]t[0 1 2]\nv[0 2 3]n[0 0 0]t[0 2 3]\n";

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct WeldCase {
  const char* name;
  std::string faces;
  int vertices;
  std::vector<uint16_t> indices;
};

TEST(TextMesh, SharedCornersWeldAndACornerWithAnotherNormalStaysApart) {
  const WeldCase cases[] = {
      {"shared edge", kQuadFaces, 4, {0, 1, 2, 0, 2, 3}},
      {"position again with another normal",
       "Count 2\nv[0 1 2]n[0 0 0]t[0 1 2]\nv[0 2 3]n[1 0 0]t[0 2 3]\n",
       5,
       {0, 1, 2, 3, 2, 4}},
  };
  for (const WeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextMesh mesh;
    std::string error;
    ASSERT_TRUE(
        ParseTextMesh(Span(MeshText(kPositions, kNormals, kTexcoords, c.faces)), mesh, error))
        << error;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    ASSERT_TRUE(WeldTextMesh(mesh, vertices, indices));
    EXPECT_EQ(int(vertices.size()), c.vertices);
    EXPECT_EQ(indices, c.indices);
  }
}

TEST(TextMesh, TextureVIsStoredPlusOneForTheMirroredSampling) {
  TextMesh mesh;
  std::string error;
  ASSERT_TRUE(
      ParseTextMesh(Span(MeshText(kPositions, kNormals, kTexcoords, kQuadFaces)), mesh, error));
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  ASSERT_TRUE(WeldTextMesh(mesh, vertices, indices));
  // Corner 1 of the first face: position 1, normal 0, texture coordinate (0.25, 0.0).
  EXPECT_FLOAT_EQ(vertices[1].x, 1.0f);
  EXPECT_FLOAT_EQ(vertices[1].nz, -1.0f);
  EXPECT_FLOAT_EQ(vertices[1].u, 0.25f);
  EXPECT_FLOAT_EQ(vertices[1].v, 1.0f);
}

struct BadCase {
  const char* name;
  std::string text;
  bool ok;
};

// No text is trusted: every index is checked against its list and a list that ends before its
// count fails. Windows line ends read the same as the builder's.
TEST(TextMesh, ShortListsWildIndicesAndBrokenFaceLinesAreRejected) {
  std::string crlf = MeshText(kPositions, kNormals, kTexcoords, kQuadFaces);
  for (size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 2))
    crlf.insert(i, "\r");
  const BadCase cases[] = {
      {"CR LF line ends", crlf, true},
      {"positions end early",
       MeshText("Count 4\n-1 1 0\n1 1 0\n", kNormals, kTexcoords, kQuadFaces), false},
      {"faces end early",
       MeshText(kPositions, kNormals, kTexcoords, "Count 3\nv[0 1 2]n[0 0 0]t[0 1 2]\n"), false},
      {"position index past the list",
       MeshText(kPositions, kNormals, kTexcoords, "Count 1\nv[0 1 4]n[0 0 0]t[0 1 2]\n"), false},
      {"negative normal index",
       MeshText(kPositions, kNormals, kTexcoords, "Count 1\nv[0 1 2]n[0 -1 0]t[0 1 2]\n"), false},
      {"texture index past the list",
       MeshText(kPositions, kNormals, kTexcoords, "Count 1\nv[0 1 2]n[0 0 0]t[0 1 9]\n"), false},
      {"face line without its brackets",
       MeshText(kPositions, kNormals, kTexcoords, "Count 1\n0 1 2 0 0 0 0 1 2\n"), false},
      // An unreadable count is 0: the faces then name positions that are not there.
      {"count that does not parse", MeshText("Count four\n", kNormals, kTexcoords, kQuadFaces),
       false},
      {"no faces at all", MeshText(kPositions, kNormals, kTexcoords, "Count 0\n"), true},
  };
  for (const BadCase& c : cases) {
    TextMesh mesh;
    std::string error;
    EXPECT_EQ(ParseTextMesh(Span(c.text), mesh, error), c.ok) << c.name << ": " << error;
  }
}

// ---- the manager --------------------------------------------------------------------------------

std::vector<uint8_t> Archive(const std::vector<std::string>& entries) {
  std::vector<uint8_t> out = {1};
  PutU32(out, uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string name = "e" + std::to_string(i);
    out.push_back(uint8_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, uint32_t(entries[i].size()));
  }
  for (const std::string& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

class MeshManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    os::SetTestHooks({});
    SetLogSink(&m_log);
    m_manager.OnCreateDevice(gfx::GetDevice());
  }
  void TearDown() override {
    m_manager.OnDestroyDevice();
    SetLogSink(nullptr);
    os::ClearTestHooks();
    gfx::DestroyDevice();
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : m_log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  TempGameFolder m_folder;
  CMeshManager m_manager;
  std::vector<std::string> m_log;
};

TEST_F(MeshManagerTest, TheSameArchiveAndEntryGiveOneRecordComparedExactly) {
  int a = -1, b = -1, c = -1, d = -1;
  m_manager.AddMesh(u"media.sfp", 58, a);
  m_manager.AddMesh(u"media.sfp", 59, b);
  m_manager.AddMesh(u"media.sfp", 58, c);
  m_manager.AddMesh(u"Media.sfp", 58, d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, a);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(m_manager.GetCount(), 3);
  EXPECT_EQ(m_manager.GetMesh(a), nullptr) << "added, not yet built";
}

// The mesh before it in the archive was read fine; the missing one must not come out as a copy
// of it (reading through one scratch file would parse the previous mesh's text again).
TEST_F(MeshManagerTest, AMissingEntryShowsTheBoxAndNeverTakesThePreviousMesh) {
  m_folder.Write("Resources/test.sfp",
                 Archive({MeshText(kPositions, kNormals, kTexcoords, kQuadFaces)}));
  int good = -1, missing = -1;
  m_manager.AddMesh(u"test.sfp", 0, good);
  m_manager.AddMesh(u"test.sfp", 1, missing);
  EXPECT_EQ(m_manager.CreateBuffers(), 0);
  ASSERT_NE(m_manager.GetMesh(good), nullptr);
  EXPECT_EQ(m_manager.GetMesh(good)->m_nVertexCount, 4);
  EXPECT_EQ(m_manager.GetMesh(good)->m_nIndexCount, 6);
  EXPECT_EQ(m_manager.GetMesh(missing), nullptr);
  EXPECT_FALSE(m_manager.m_Meshes[1]->m_bCreated);
  EXPECT_EQ(m_manager.m_Meshes[1]->m_nFaceCount, 0);
  ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
  EXPECT_EQ(os::TestRecord().boxes[0].title, u"FATAL ERROR");
  EXPECT_EQ(os::TestRecord().boxes[0].text.rfind(u"Failed to open mesh:\n", 0), 0u);
  EXPECT_TRUE(Logged("Failed to createBuffers in CMeshManager\n"));
}

// A failed build leaves the mesh unbuilt and is tried again at the next CreateBuffers; a text
// the reader rejects is logged and never drawn.
TEST_F(MeshManagerTest, AFailedBuildIsRetriedAndABadTextStaysUnbuilt) {
  m_folder.Write(
      "Resources/test.sfp",
      Archive({MeshText(kPositions, kNormals, kTexcoords, kQuadFaces),
               MeshText(kPositions, kNormals, kTexcoords, "Count 1\nv[0 1 7]n[0 0 0]t[0 1 2]\n")}));
  int mesh = -1, bad = -1;
  m_manager.AddMesh(u"test.sfp", 0, mesh);
  m_manager.AddMesh(u"test.sfp", 1, bad);
  gfx::test::FailBufferLock(true);
  m_manager.CreateBuffers();
  EXPECT_EQ(m_manager.GetMesh(mesh), nullptr);
  EXPECT_EQ(m_manager.m_Meshes[0]->m_pIB, 0u) << "a buffer of a failed build is released";
  gfx::test::FailBufferLock(false);
  m_log.clear();
  m_manager.CreateBuffers();
  ASSERT_NE(m_manager.GetMesh(mesh), nullptr);
  EXPECT_EQ(m_manager.GetMesh(bad), nullptr);
  EXPECT_TRUE(Logged("entry 1 of test.sfp"));
  EXPECT_TRUE(os::TestRecord().boxes.empty()) << "a bad text is no missing file";
}

// The two meshes the builder wrote, through the device's life: built, gone at a loss, rebuilt at
// the reset, and their records gone with the device.
TEST_F(MeshManagerTest, TheBuiltMeshesLoadAndFollowTheDevice) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  int frame = -1, card = -1;
  m_manager.AddMesh(u"media.sfp", 58, frame);
  m_manager.AddMesh(u"media.sfp", 59, card);
  m_manager.CreateBuffers();
  ASSERT_NE(m_manager.GetMesh(card), nullptr);
  ASSERT_NE(m_manager.GetMesh(frame), nullptr);
  EXPECT_EQ(m_manager.GetMesh(card)->m_nVertexCount, 4);
  EXPECT_EQ(m_manager.GetMesh(card)->m_nFaceCount, 2);
  EXPECT_GT(m_manager.GetMesh(frame)->m_nFaceCount, 8);
  EXPECT_TRUE(m_log.empty());

  m_manager.OnLostDevice();
  EXPECT_EQ(m_manager.GetMesh(card), nullptr);
  m_manager.OnResetDevice(gfx::GetDevice());
  ASSERT_NE(m_manager.GetMesh(card), nullptr);
  EXPECT_EQ(m_manager.GetMesh(card)->m_nIndexCount, 6);

  m_manager.OnLostDevice();
  m_manager.OnDestroyDevice();
  EXPECT_EQ(m_manager.GetCount(), 0);
  EXPECT_EQ(m_manager.GetMesh(card), nullptr);
}

}  // namespace
