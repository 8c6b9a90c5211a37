// The sprite batch over the null backend, watched by the recording tap.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "tests/platform/png_fixture.h"

namespace {

using gfx::internal::SpriteVertex;

// Checks what the sprite batch queues, flushes and rejects by reading the recorded calls instead
// of rendered pixels. The fixture gives its tests a null device, a texture and a batch already
// opened by Begin, so they can draw at once. Vertices come back through Flushed, while the state
// in force comes from the flush record or the device. Teardown releases the batch while its device
// still exists. The creation test at the end stands outside the fixture because it must start
// without a device.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&m_batch), 0);
    // The image size differs from the allocated size on both axes, so dividing UVs by the wrong
    // one shows: 10 / 100 is not 10 / 128.
    std::vector<uint8_t> png = EncodePng(100, 60, Solid(100, 60, 1, 2, 3));
    ASSERT_EQ(gfx::CreateTextureFromImage(png, &m_texture, nullptr), 0);  // allocated 128x64
    record::Start();
    ASSERT_EQ(gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
  }
  void TearDown() override {
    gfx::ReleaseSpriteBatch(m_batch);
    gfx::DestroyDevice();
    record::Reset();
  }
  int Draw(gfx::TextureId t, Rect r, Vec3 centre = {0, 0, 0}, Vec3 pos = {0, 0, 0}) {
    return gfx::Draw(m_batch, t, &r, &centre, &pos, 0xFFFFFFFFu);
  }
  // The vertices of the last flush that drew anything.
  std::vector<SpriteVertex> Flushed() {
    std::vector<SpriteVertex> out;
    for (const record::Call& c : record::Of(record::Op::SpriteFlush)) {
      // Skipping empty flushes keeps a later End with nothing queued from hiding the vertices of
      // an earlier flush.
      if (c.count == 0) continue;
      out.resize(c.data.size() / sizeof(SpriteVertex));
      std::memcpy(out.data(), c.data.data(), c.data.size());
    }
    return out;
  }
  gfx::SpriteBatch* m_batch = nullptr;
  gfx::TextureId m_texture = 0;
};

// Corners are (corner - centre + position) · sprite transform; UVs divide by the allocated size.
TEST_F(SpriteTest, QuadCornersAndTextureCoordinates) {
  Draw(m_texture, {10, 20, 42, 36}, {16, 8, 0}, {100, 50, 0});
  // The transform is back to identity before the flush, yet the second quad must come out
  // mirrored, so each sprite keeps the transform of its Draw call.
  gfx::SetTransform(m_batch, Scaling(-1, 1, 1) * Translation(300, 0, 0));  // mirrored
  Draw(m_texture, {0, 0, 10, 10});
  gfx::SetTransform(m_batch, Identity());
  gfx::Flush(m_batch);
  std::vector<SpriteVertex> v = Flushed();
  ASSERT_EQ(v.size(), 8u);
  // The rectangle is left, top, right, bottom, so the quad is 32 x 16. Its left edge is 0 - 16 +
  // 100 = 84 and its bottom edge 16 - 8 + 50 = 58.
  const float want[4][4] = {{84, 42, 10 / 128.f, 20 / 64.f},
                            {116, 42, 42 / 128.f, 20 / 64.f},
                            {84, 58, 10 / 128.f, 36 / 64.f},
                            {116, 58, 42 / 128.f, 36 / 64.f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].u, want[i][2]) << i;
    EXPECT_FLOAT_EQ(v[i].v, want[i][3]) << i;
  }
  // Scaling applies before translation: x = 0 gives 300 and x = 10 gives -10 + 300 = 290.
  EXPECT_FLOAT_EQ(v[4].x, 300);
  EXPECT_FLOAT_EQ(v[5].x, 290);
  EXPECT_FLOAT_EQ(v[7].y, 10);
}

// Released textures, no texture and empty or inverted rectangles queue nothing.
TEST_F(SpriteTest, NothingToDrawQueuesNothing) {
  gfx::TextureId gone = 0;
  gfx::CreateTexture(8, 8, &gone);
  gfx::ReleaseTexture(gone);
  EXPECT_LT(Draw(0, {0, 0, 4, 4}), 0);
  EXPECT_LT(Draw(gone, {0, 0, 4, 4}), 0);
  // An empty area counts as success with nothing queued, unlike the negative result for an
  // unusable texture.
  EXPECT_EQ(Draw(m_texture, {5, 0, 5, 4}), 0);  // w = 0
  EXPECT_EQ(Draw(m_texture, {0, 9, 4, 3}), 0);  // inverted
  EXPECT_EQ(gfx::QueuedSprites(m_batch), 0);
  gfx::End(m_batch);
  EXPECT_TRUE(Flushed().empty());
  EXPECT_EQ(record::StaleIds().size(), 1u);
}

// A state changed while sprites wait applies to them at the flush, and the tap flags it.
TEST_F(SpriteTest, StateChangedBeforeFlushAppliesAtFlushAndIsFlagged) {
  Draw(m_texture, {0, 0, 4, 4});
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
  gfx::SetFilter(0, gfx::Filter::Point);
  gfx::SetTransform(gfx::Matrix::World, Translation(5, 0, 0));
  gfx::Flush(m_batch);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
  std::vector<record::Call> flushes = record::Of(record::Op::SpriteFlush);
  ASSERT_EQ(flushes.size(), 1u);
  const gfx::DeviceState& used = flushes[0].device;
  EXPECT_EQ(used.destination, gfx::Blend::One);
  EXPECT_EQ(used.filter[0], gfx::Filter::Point);
  EXPECT_EQ(used.world, Translation(5, 0, 0));
  EXPECT_TRUE(used.blend);
  EXPECT_EQ(record::MissingFlushes().size(), 3u);  // the last blend change came after the flush
}

// The batch reads the device's state and never sets it: a flush leaves what the game set.
TEST_F(SpriteTest, FlushLeavesTheGamesStateAlone) {
  gfx::SetAddressing(0, gfx::Address::Mirror, gfx::Address::Mirror);
  gfx::SetFilter(0, gfx::Filter::Point);
  gfx::TextureId t = 0;
  gfx::CreateTexture(4, 4, &t);
  // The bound texture differs from the drawn one, so a binding left behind by the flush would
  // show.
  gfx::SetTexture(0, t);
  Draw(m_texture, {0, 0, 4, 4});
  gfx::End(m_batch);
  const gfx::DeviceState& s = gfx::GetState();
  EXPECT_EQ(s.addressU[0], gfx::Address::Mirror);
  EXPECT_EQ(s.filter[0], gfx::Filter::Point);
  EXPECT_EQ(s.texture[0], t);
  EXPECT_TRUE(record::MissingFlushes().empty());
}

TEST_F(SpriteTest, BeginRulesAndFrameEndLints) {
  EXPECT_LT(gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
  gfx::SetTransform(m_batch, Scaling(2, 2, 1));
  gfx::SetFilter(0, gfx::Filter::Point);
  EXPECT_EQ(record::FrameEndProblems(m_batch).size(), 2u);
  gfx::End(m_batch);
  // A refused Begin leaves the batch closed, which is why the next one can succeed.
  EXPECT_EQ(gfx::Begin(m_batch, gfx::kSpriteAlphaBlend), gfx::kUnsupported);
  EXPECT_EQ(gfx::Begin(m_batch, gfx::kSpriteObjectSpace), 0);
  // The scaling set earlier must not carry over into the newly begun batch.
  EXPECT_EQ(gfx::GetTransform(m_batch), Identity());
}

TEST(SpriteCreateTest, FailsWithoutDeviceOrWhenInjected) {
  gfx::SpriteBatch* b = nullptr;
  EXPECT_LT(gfx::CreateSpriteBatch(&b), 0);
  EXPECT_EQ(b, nullptr);
  ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
  gfx::test::FailSpriteBatchCreation(true);
  EXPECT_LT(gfx::CreateSpriteBatch(&b), 0);
  EXPECT_EQ(b, nullptr);
  gfx::DestroyDevice();
}

}  // namespace
