// The device's front end over the null backend: handles, validation and failure injection.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/record.h"
#include "tests/platform/png_fixture.h"

namespace {

class NullDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0); }
  void TearDown() override {
    gfx::DestroyDevice();
    record::Reset();
  }
};

// A slot freed and reused gets a new generation: the old id stays dead and cannot release the
// new texture (the comics release their texture twice).
TEST_F(NullDeviceTest, ReleasedIdStaysStaleAfterItsSlotIsReused) {
  gfx::TextureId a = 0, b = 0;
  ASSERT_EQ(gfx::CreateTexture(16, 16, &a), 0);
  gfx::ReleaseTexture(a);
  ASSERT_EQ(gfx::CreateTexture(32, 32, &b), 0);
  EXPECT_NE(a, b);
  EXPECT_FALSE(gfx::IsTexture(a));
  gfx::ReleaseTexture(a);
  EXPECT_TRUE(gfx::IsTexture(b));
  EXPECT_EQ(gfx::TextureSize(b).width, 32);
  EXPECT_EQ(gfx::TextureSize(a).width, 0);
}

TEST_F(NullDeviceTest, ImagesReportTheirOwnSizeInsideAPaddedTexture) {
  const std::pair<int, int> sizes[][2] = {
      {{1, 1}, {1, 1}}, {{3, 3}, {4, 4}}, {{512, 512}, {512, 512}}, {{800, 600}, {1024, 1024}}};
  for (auto& s : sizes) {
    auto [w, h] = s[0];
    gfx::TextureId id = 0;
    gfx::ImageInfo info{};
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(w, h, Solid(w, h, 0, 0, 0)), &id, &info), 0);
    EXPECT_EQ(info.width, w);
    EXPECT_EQ(info.height, h);
    EXPECT_EQ(gfx::TextureSize(id).width, s[1].first);
    EXPECT_EQ(gfx::TextureSize(id).height, s[1].second);
  }
  gfx::TextureId id = 7;
  const uint8_t junk[] = {1, 2, 3};
  EXPECT_LT(gfx::CreateTextureFromImage(junk, &id, nullptr), 0);
  EXPECT_EQ(id, 0u);
}

TEST_F(NullDeviceTest, InjectedFailuresHitTheirTarget) {
  gfx::TextureId ids[3] = {};
  gfx::test::FailTextureCreation(2);
  EXPECT_EQ(gfx::CreateTexture(4, 4, &ids[0]), 0);
  EXPECT_LT(gfx::CreateTexture(4, 4, &ids[1]), 0);
  EXPECT_EQ(gfx::CreateTexture(4, 4, &ids[2]), 0);
  EXPECT_EQ(ids[1], 0u);

  EXPECT_EQ(gfx::CopyFrameToTexture(ids[0], {0, 0, 4, 4}), 0);
  gfx::test::FailCapture(true);
  EXPECT_LT(gfx::CopyFrameToTexture(ids[0], {0, 0, 4, 4}), 0);

  gfx::VertexBufferId vb = 0;
  void* p = nullptr;
  ASSERT_EQ(gfx::CreateVertexBuffer(64, &vb), 0);
  gfx::test::FailBufferLock(true);
  EXPECT_LT(gfx::LockVertexBuffer(vb, &p), 0);
  EXPECT_EQ(p, nullptr);
}

TEST_F(NullDeviceTest, BadDrawsAreRefused) {
  gfx::ScreenVertex v[4] = {};
  EXPECT_EQ(gfx::DrawScreen(gfx::Primitive::TriangleStrip, v, 4), 0);
  EXPECT_LT(gfx::DrawScreen(gfx::Primitive::TriangleStrip, v, 2), 0);
  EXPECT_LT(gfx::DrawScreen(gfx::Primitive::TriangleList, v, 4), 0);
  const uint16_t bad[3] = {0, 1, 4};
  EXPECT_LT(gfx::DrawScreenIndexed(v, 4, bad, 1), 0);
  gfx::VertexBufferId zero = 0;
  EXPECT_LT(gfx::CreateVertexBuffer(0, &zero), 0);
}

// Mesh indices come from a file: one past the vertices, or more triangles than the index
// buffer holds, draws nothing; a released buffer draws nothing.
TEST_F(NullDeviceTest, MeshWithIndicesOutOfRangeIsNotDrawn) {
  gfx::VertexBufferId vb = 0;
  gfx::IndexBufferId ib = 0;
  ASSERT_EQ(gfx::CreateVertexBuffer(3 * sizeof(gfx::MeshVertex), &vb), 0);
  ASSERT_EQ(gfx::CreateIndexBuffer(6, &ib), 0);
  void* p = nullptr;
  ASSERT_EQ(gfx::LockIndexBuffer(ib, &p), 0);
  const uint16_t idx[3] = {0, 1, 2};
  std::memcpy(p, idx, sizeof idx);
  gfx::UnlockIndexBuffer(ib);
  EXPECT_EQ(gfx::DrawMesh(vb, ib, 3, 1), 0);
  EXPECT_LT(gfx::DrawMesh(vb, ib, 2, 1), 0);
  EXPECT_LT(gfx::DrawMesh(vb, ib, 3, 2), 0);
  gfx::ReleaseVertexBuffer(vb);
  EXPECT_LT(gfx::DrawMesh(vb, ib, 3, 1), 0);
}

// The recording tap notes the state each direct draw used and whether its texture was set
// since the last sprite flush.
TEST_F(NullDeviceTest, TapRecordsDrawsWithTheirState) {
  record::Start();
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
  gfx::ScreenVertex v[3] = {};
  gfx::DrawScreen(gfx::Primitive::TriangleList, v, 3);
  gfx::SetTexture(0, 0);
  gfx::DrawScreen(gfx::Primitive::TriangleList, v, 3);
  std::vector<record::Call> draws = record::Of(record::Op::DrawScreen);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].device.destination, gfx::Blend::One);
  EXPECT_EQ(draws[0].data.size(), 3 * sizeof(gfx::ScreenVertex));
  ASSERT_EQ(record::DrawsWithoutTextureSet().size(), 1u);
  EXPECT_EQ(record::Calls()[record::DrawsWithoutTextureSet()[0]].op, record::Op::DrawScreen);
}

// The frame caches run only on the rasterizer their tests prove them exact on; a GPU, or another
// software rasterizer, draws every frame whole. The processor scales the present for either of
// Mesa's software rasterizers.
TEST(Renderer, OnlyLlvmpipeRunsTheFrameCachesAndBothSoftwareRasterizersScaleOnTheProcessor) {
  struct Case {
    const char* renderer;
    bool caches, software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
      {"softpipe", false, true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false, false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false, false},
      {"", false, false},
      {nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfx::gl::FrameCachesProven(c.renderer), c.caches)
        << (c.renderer ? c.renderer : "null");
    EXPECT_EQ(gfx::gl::SoftwareRenderer(c.renderer), c.software)
        << (c.renderer ? c.renderer : "null");
  }
}

}  // namespace
