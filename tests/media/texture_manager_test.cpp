// CTextureManager over the null device, fed from a hand-written archive.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "media/texture_manager.h"
#include "platform/image.h"
#include "tests/support/game_folders.h"

namespace {

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Version 1, the entry count, then (name length, name, size) per entry, then the bytes.
std::vector<uint8_t> Archive(const std::vector<std::vector<uint8_t>>& entries) {
  std::vector<uint8_t> out = {1};
  Put32(out, uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string name = "e" + std::to_string(i);
    out.push_back(uint8_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    Put32(out, uint32_t(entries[i].size()));
  }
  // The directory holds sizes but no offsets, so the contents must follow in the same order as
  // their entries.
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

class TextureManagerTest : public ::testing::Test {
 protected:
  // Makes one real PNG and packs it into an archive under the temporary game folder. The null
  // device is created here but not handed to the manager: each test decides whether to call
  // SetDevice.
  void SetUp() override {
    // Five by three pixels of four bytes each: 60 bytes, all 200.
    std::vector<uint8_t> rgba(size_t(5) * 3 * 4, 200);
    ASSERT_TRUE(image::WritePng(g_szUserDataPath + u"t.png", 5, 3, rgba.data()));
    std::vector<uint8_t> png = m_folder.Read("user/t.png");
    // Entries 0..7 are images, except entry 3, which is not an image at all.
    std::vector<std::vector<uint8_t>> entries(8, png);
    entries[3] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    m_folder.Write("Resources/test.sfp", Archive(entries));
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    SetLogSink(&m_log);
  }
  // Textures are released while their device still exists, and the log sink is detached before
  // m_log is destroyed with the fixture.
  void TearDown() override {
    SetLogSink(nullptr);
    m_manager.ReleaseAll();
    gfx::DestroyDevice();
  }
  TempGameFolder m_folder;
  CTextureManager m_manager;
  std::vector<std::string> m_log;
};

TEST_F(TextureManagerTest, SameEntryGivesTheSameIdAndNoneGivesMinusOne) {
  m_manager.SetDevice(gfx::GetDevice());
  // The ids start at 9, a value no call here should give, so an id left unwritten shows up as a
  // failure.
  int a = 9, b = 9, c = 9, none = 9;
  EXPECT_EQ(m_manager.AddTexture(u"test.sfp", 5, FORMAT_A8R8G8B8, a), 0);
  EXPECT_EQ(m_manager.AddTexture(u"test.sfp", 7, FORMAT_A8R8G8B8, b), 0);
  EXPECT_EQ(m_manager.AddTexture(u"test.sfp", 5, FORMAT_A8R8G8B8, c), 0);
  // Index -1 means no texture: the call succeeds, gives id -1 and adds no entry.
  EXPECT_EQ(m_manager.AddTexture(u"test.sfp", -1, FORMAT_A8R8G8B8, none), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(none, -1);
  // Four calls leave two entries, since the second request for entry 5 reuses id 0 and -1 adds
  // nothing.
  EXPECT_EQ(m_manager.GetCount(), 2);
  EXPECT_TRUE(gfx::IsTexture(m_manager.GetTexture(1)));
  // Sprite rectangles are image pixels: the entry keeps the image's own size.
  EXPECT_EQ(m_manager.m_Entries[0]->m_ImageInfo.width, 5);
  EXPECT_EQ(m_manager.m_Entries[0]->m_ImageInfo.height, 3);
  // The texture is wider than its picture, 8 against 5, so its size cannot stand in for the image
  // size.
  EXPECT_EQ(gfx::TextureSize(m_manager.GetTexture(0)).width, 8);
  EXPECT_EQ(m_manager.GetTexture(-1), 0u);
  EXPECT_EQ(m_manager.GetTexture(2), 0u);
  // Ids 0 and 1 exist, so 2 is the first id past the end.
  EXPECT_EQ(m_manager.CreateTexture(u"test.sfp", 2), E_INVALIDARG);
  EXPECT_TRUE(m_log.empty());
}

// A bad entry logs its archive and index, keeps its id with no texture, and returns the failure.
TEST_F(TextureManagerTest, UndecodableOrMissingEntryLogsItsArchiveAndIndexAndKeepsTheId) {
  m_manager.SetDevice(gfx::GetDevice());
  int bad = 9, missing = 9;
  EXPECT_LT(m_manager.AddTexture(u"test.sfp", 3, FORMAT_A8R8G8B8, bad), 0);
  // The archive ends at entry 7, so this fails on reading, whereas entry 3 is read and then fails
  // on decoding.
  EXPECT_LT(m_manager.AddTexture(u"test.sfp", 40, FORMAT_A8R8G8B8, missing), 0);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(m_manager.GetTexture(bad), 0u);
  ASSERT_EQ(m_log.size(), 2u);
  EXPECT_NE(m_log[0].find("test.sfp entry 3: the picture could not be made"), std::string::npos);
  EXPECT_NE(m_log[1].find("test.sfp entry 40: the entry cannot be read"), std::string::npos);
}

// Adding without a device still succeeds and hands out an id, but the entry has no texture.
// Setting a device later does not fill it in.
TEST_F(TextureManagerTest, WithoutDeviceTheTextureIsNeverMade) {
  int id = 9;
  EXPECT_EQ(m_manager.AddTexture(u"test.sfp", 1, FORMAT_A8R8G8B8, id), 0);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(m_manager.GetTexture(0), 0u);
  m_manager.SetDevice(gfx::GetDevice());
  EXPECT_EQ(m_manager.GetTexture(0), 0u);
}

TEST_F(TextureManagerTest, RecreateAndDestroyLeakNoTexture) {
  m_manager.SetDevice(gfx::GetDevice());
  int id = 9;
  m_manager.AddTexture(u"test.sfp", 2, FORMAT_A8R8G8B8, id);
  // The handle is kept apart from the manager so that the device can be asked, after each step,
  // whether that very texture still lives.
  gfx::TextureId t = m_manager.GetTexture(id);
  ASSERT_TRUE(gfx::IsTexture(t));
  // Creating the entry again replaces its texture and frees the old one.
  ASSERT_EQ(m_manager.CreateTexture(u"test.sfp", id), 0);
  EXPECT_FALSE(gfx::IsTexture(t));
  t = m_manager.GetTexture(id);
  EXPECT_TRUE(gfx::IsTexture(t));
  // Destroying the device frees the textures and also drops the entries and the device pointer, so
  // earlier ids no longer lead to anything. TearDown then calls ReleaseAll on an already empty
  // manager.
  EXPECT_EQ(m_manager.OnDestroyDevice(), 0);
  EXPECT_EQ(m_manager.m_pDevice, nullptr);
  EXPECT_EQ(m_manager.GetCount(), 0);
  EXPECT_EQ(m_manager.GetTexture(0), 0u);
  EXPECT_FALSE(gfx::IsTexture(t));
}

}  // namespace
