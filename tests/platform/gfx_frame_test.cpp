// Real offscreen frames (SDL's offscreen driver on Mesa): the coordinate rule, sampling,
// blending, object space, the capture and the lit mesh, probed pixel by pixel.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/gfx.h"
#include "platform/gfx_scale.h"
#include "platform/sprite.h"
#include "tests/platform/gl_context.h"
#include "tests/platform/png_fixture.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_gl.Ok()) << SDL_GetError();
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::OpenGL), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&m_batch), 0);
    gfx::SetTransform(gfx::Matrix::Projection, OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1));
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  }
  void TearDown() override {
    gfx::ReleaseSpriteBatch(m_batch);
    gfx::DestroyDevice();
  }
  gfx::TextureId Texture(int w, int h, const std::vector<uint8_t>& rgba) {
    gfx::TextureId id = 0;
    EXPECT_EQ(gfx::CreateTextureFromImage(EncodePng(w, h, rgba), &id, nullptr), 0);
    return id;
  }
  void Sprite(gfx::TextureId t, Rect r, float x, float y, uint32_t argb = 0xFFFFFFFFu) {
    Vec3 p{x, y, 0};
    EXPECT_EQ(gfx::Draw(m_batch, t, &r, nullptr, &p, argb), 0);
  }
  // Finishes the frame and reads it back.
  void Finish() {
    gfx::End(m_batch);
    gfx::EndScene();
    ASSERT_TRUE(gfx::ReadFrame(m_frame));
  }
  Rgba At(int x, int y) const {
    const uint8_t* p = &m_frame[(size_t(y) * gfx::kFrameWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  TestGlContext m_gl;
  gfx::SpriteBatch* m_batch = nullptr;
  std::vector<uint8_t> m_frame;
};

gfx::ScreenVertex V(float x, float y, uint32_t argb, float u = 0, float v = 0) {
  return {x, y, 0, 1, argb, u, v};
}

// A square in the xy plane at depth z facing the camera (normal -z), wound clockwise as the
// viewer sees it from the front, drawn through the mesh path.
int DrawQuadMesh(float half, float z) {
  gfx::MeshVertex quad[4] = {{-half, half, z, 0, 0, -1, 0, 0},
                             {half, half, z, 0, 0, -1, 1, 0},
                             {-half, -half, z, 0, 0, -1, 0, 1},
                             {half, -half, z, 0, 0, -1, 1, 1}};
  const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
  gfx::VertexBufferId vb = 0;
  gfx::IndexBufferId ib = 0;
  void* p = nullptr;
  if (gfx::CreateVertexBuffer(sizeof quad, &vb) < 0 || gfx::CreateIndexBuffer(sizeof idx, &ib) < 0)
    return -1;
  gfx::LockVertexBuffer(vb, &p);
  std::memcpy(p, quad, sizeof quad);
  gfx::UnlockVertexBuffer(vb);
  gfx::LockIndexBuffer(ib, &p);
  std::memcpy(p, idx, sizeof idx);
  gfx::UnlockIndexBuffer(ib);
  return gfx::DrawMesh(vb, ib, 4, 2);
}

TEST_F(FrameTest, OneTexelSpriteCoversExactlyItsPixel) {
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  Sprite(red, {0, 0, 1, 1}, 10, 20);
  Finish();
  EXPECT_EQ(At(10, 20).r, 255);
  for (auto [x, y] : {std::pair{9, 20}, {11, 20}, {10, 19}, {10, 21}})
    EXPECT_EQ(At(x, y).r, 0) << x << "," << y;
}

// Sprites sit on the 2D projection's near plane; rounding just past it must not clip them.
TEST_F(FrameTest, SpriteOnTheNearPlaneIsNeverClipped) {
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  Vec3 p{10, 20, -1e-4f};
  Rect r{0, 0, 1, 1};
  EXPECT_EQ(gfx::Draw(m_batch, red, &r, nullptr, &p, 0xFFFFFFFFu), 0);
  Finish();
  EXPECT_EQ(At(10, 20).r, 255);
}

// Pre-transformed coordinates are pixel centres; the vertex colour's bytes are ARGB, so
// 0xFF0000FF is blue, and an untextured quad shows exactly its colour.
TEST_F(FrameTest, PretransformedQuadCoversTheSamePixelInItsColour) {
  gfx::Flush(m_batch);
  gfx::SetTexture(0, 0);
  gfx::ScreenVertex q[4] = {V(10, 20, 0xFF0000FFu), V(11, 20, 0xFF0000FFu), V(10, 21, 0xFF0000FFu),
                            V(11, 21, 0xFF0000FFu)};
  ASSERT_EQ(gfx::DrawScreen(gfx::Primitive::TriangleStrip, q, 4), 0);
  Finish();
  Rgba p = At(10, 20);
  EXPECT_EQ(p.b, 255);
  EXPECT_EQ(p.r, 0);
  for (auto [x, y] : {std::pair{9, 20}, {11, 20}, {10, 19}, {10, 21}})
    EXPECT_EQ(At(x, y).b, 0) << x << "," << y;
}

TEST_F(FrameTest, FullScreenQuadCoversTheWholeFrame) {
  gfx::Flush(m_batch);
  gfx::SetTexture(0, 0);
  uint32_t c = 0xFFFFFFFFu;
  gfx::ScreenVertex q[4] = {V(0, 0, c), V(800, 0, c), V(0, 600, c), V(800, 600, c)};
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, q, 4);
  Finish();
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}})
    EXPECT_EQ(At(x, y).g, 255) << x << "," << y;
}

// The blend state current at each flush applies; the normal blend returns after the additive pass.
TEST_F(FrameTest, AdditiveBlendBrightensAndNormalBlendComesBack) {
  gfx::Flush(m_batch);
  gfx::Clear(0xFF404040u);
  gfx::TextureId white = Texture(1, 1, Solid(1, 1, 255, 255, 255));
  Sprite(white, {0, 0, 1, 1}, 10, 10, 0x80FF0000u);
  gfx::Flush(m_batch);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
  Sprite(white, {0, 0, 1, 1}, 20, 10, 0x80FF0000u);
  gfx::Flush(m_batch);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
  Sprite(white, {0, 0, 1, 1}, 30, 10, 0x80FF0000u);
  Finish();
  Rgba normal = At(10, 10), additive = At(20, 10), back = At(30, 10);
  EXPECT_NEAR(normal.r, 160, 2);
  EXPECT_NEAR(normal.g, 32, 2);
  EXPECT_NEAR(additive.r, 192, 2);
  EXPECT_EQ(additive.g, 64);
  EXPECT_NEAR(back.r, normal.r, 1);
  EXPECT_NEAR(back.g, normal.g, 1);
  EXPECT_EQ(back.a, 255);
}

// A sprite whose corners are clear changes nothing only where its blend weighs the source by its
// alpha: there it is left out, while blending off, or a source weighed one, still paints.
TEST_F(FrameTest, ClearSpritesAreLeftOutOnlyWhereTheyChangeNoPixel) {
  struct Case {
    const char* name;
    bool blending;
    gfx::Blend source, destination;
    bool changes;
  };
  const Case cases[] = {
      {"normal", true, gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha, false},
      {"additive", true, gfx::Blend::SourceAlpha, gfx::Blend::One, false},
      {"unblended", false, gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha, true},
      {"source one", true, gfx::Blend::One, gfx::Blend::One, true},
  };
  gfx::TextureId white = Texture(1, 1, Solid(1, 1, 255, 255, 255));
  auto next = [this] {
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  };
  for (const Case& c : cases) {
    gfx::Flush(m_batch);
    gfx::Clear(0xFF404040u);
    gfx::Flush(m_batch);
    gfx::SetBlending(c.blending);
    gfx::SetBlendFactors(c.source, c.destination);
    Sprite(white, {0, 0, 1, 1}, 10, 10, 0x00FF0000u);
    gfx::Flush(m_batch);
    gfx::SetBlending(true);
    gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
    Finish();
    EXPECT_EQ(At(10, 10).r != 0x40, c.changes) << c.name;
    next();
  }
  // A run is left out only when all of it is clear: the shown sprite after a clear one is drawn.
  gfx::Flush(m_batch);
  gfx::Clear(0xFF404040u);
  Sprite(white, {0, 0, 1, 1}, 10, 10, 0x00FF0000u);
  Sprite(white, {0, 0, 1, 1}, 20, 10, 0xFFFF0000u);
  Finish();
  EXPECT_EQ(At(10, 10).r, 0x40);
  EXPECT_EQ(At(20, 10).r, 255);
}

// A 2x1 black|white texture scaled 8x: point sampling keeps a hard edge, linear blends it.
TEST_F(FrameTest, PointAndLinearSamplingDifferWhenScaled) {
  std::vector<uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255};
  gfx::TextureId t = Texture(2, 1, px);
  gfx::Flush(m_batch);
  gfx::SetFilter(0, gfx::Filter::Point);
  gfx::SetTransform(m_batch, Affine2D(8, 8, 0, 100, 100));
  Sprite(t, {0, 0, 2, 1}, 0, 0);
  gfx::Flush(m_batch);
  gfx::SetFilter(0, gfx::Filter::Linear);
  gfx::SetTransform(m_batch, Affine2D(8, 8, 0, 100, 200));
  Sprite(t, {0, 0, 2, 1}, 0, 0);
  gfx::SetTransform(m_batch, Identity());
  Finish();
  EXPECT_EQ(At(107, 104).r, 0);
  EXPECT_EQ(At(108, 104).r, 255);
  int a = At(107, 204).r, b = At(108, 204).r;
  EXPECT_GT(a, 40);
  EXPECT_LT(b, 215);
  EXPECT_LT(a, b);
}

// A 3x3 image sits in a 4x4 texture; drawn 1:1 it shows its own texels and no padding.
TEST_F(FrameTest, PaddedImageDrawsTexelForTexel) {
  std::vector<uint8_t> px;
  for (int i = 0; i < 9; ++i) px.insert(px.end(), {uint8_t(i * 25), uint8_t(255 - i * 25), 7, 255});
  gfx::TextureId t = Texture(3, 3, px);
  EXPECT_EQ(gfx::TextureSize(t).width, 4);
  Sprite(t, {0, 0, 3, 3}, 50, 60);
  Finish();
  for (int i = 0; i < 9; ++i) {
    Rgba p = At(50 + i % 3, 60 + i / 3);
    EXPECT_EQ(p.r, i * 25) << i;
    EXPECT_EQ(p.g, 255 - i * 25) << i;
  }
  EXPECT_EQ(At(53, 60).b, 0);
  EXPECT_EQ(At(50, 63).b, 0);
}

// Same-texture sprites are never merged across another texture: the last one drawn stays on top.
TEST_F(FrameTest, DrawOrderIsKeptAcrossTextureChanges) {
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  gfx::TextureId green = Texture(1, 1, Solid(1, 1, 0, 255, 0));
  Sprite(red, {0, 0, 1, 1}, 5, 5);
  Sprite(green, {0, 0, 1, 1}, 5, 5);
  Sprite(red, {0, 0, 1, 1}, 5, 5);
  Sprite(green, {0, 0, 1, 1}, 6, 5);
  Sprite(red, {0, 0, 1, 1}, 6, 5);
  Sprite(green, {0, 0, 1, 1}, 6, 5);
  Finish();
  EXPECT_EQ(At(5, 5).r, 255);
  EXPECT_EQ(At(6, 5).g, 255);
  EXPECT_EQ(At(6, 5).r, 0);
}

TEST_F(FrameTest, WorldTransformMovesSpritesQueuedBeforeTheFlush) {
  gfx::TextureId t = Texture(1, 1, Solid(1, 1, 255, 255, 0));
  Sprite(t, {0, 0, 1, 1}, 10, 20);
  gfx::SetTransform(gfx::Matrix::World, Translation(100, 0, 0));
  gfx::Flush(m_batch);
  gfx::SetTransform(gfx::Matrix::World, Identity());
  Finish();
  EXPECT_EQ(At(110, 20).g, 255);
  EXPECT_EQ(At(10, 20).g, 0);
}

// Stage 1 multiplies the stage-0 result: a white mask times a half-grey picture.
TEST_F(FrameTest, StageOneModulatesStageZero) {
  gfx::TextureId mask = Texture(1, 1, Solid(1, 1, 255, 255, 255));
  gfx::TextureId grey = Texture(1, 1, Solid(1, 1, 128, 64, 255));
  gfx::Flush(m_batch);
  gfx::SetTexture(0, mask);
  gfx::SetTexture(1, grey);
  gfx::SetStage1Modulate(true);
  gfx::ScreenVertex2 v[6] = {
      {10, 10, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f}, {20, 10, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f},
      {10, 20, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f}, {10, 20, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f},
      {20, 10, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f}, {20, 20, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f}};
  ASSERT_EQ(gfx::DrawScreen2(v, 6), 0);
  gfx::SetStage1Modulate(false);
  gfx::SetTexture(1, 0);
  Finish();
  Rgba p = At(15, 15);
  EXPECT_EQ(p.r, 128);
  EXPECT_EQ(p.g, 64);
  EXPECT_EQ(p.b, 255);
}

// The window, read back bottom row first, holds the frame upside down: at 1:1 (a window of the
// frame's size) every pixel as the frame has it, and at half size the frame scaled into it.
TEST_F(FrameTest, PresentShowsTheFrameInTheWindowPixelForPixel) {
  std::vector<uint8_t> noise(64 * 64 * 4);
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = uint8_t(i % 4 == 3 ? 255 : (i * 2654435761u) >> 24);
  gfx::TextureId t = Texture(64, 64, noise);
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  gfx::SetTransform(m_batch, Scaling(5.3f, 4.1f, 1));
  Sprite(t, {0, 0, 64, 64}, 10, 20);
  gfx::SetTransform(m_batch, Scaling(400, 300, 1));
  Sprite(red, {0, 0, 1, 1}, 0, 0);
  gfx::SetTransform(m_batch, Identity());
  Finish();
  auto window = [](int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  gfx::Present(800, 600);
  std::vector<uint8_t> shown = window(800, 600);
  for (int y = 0; y < 600; ++y)
    ASSERT_EQ(
        std::memcmp(&shown[size_t(599 - y) * 800 * 4], &m_frame[size_t(y) * 800 * 4], 800 * 4), 0)
        << "row " << y;

  gfx::Present(400, 300);
  shown = window(400, 300);
  const uint8_t* topLeft = &shown[(size_t(299 - 10) * 400 + 10) * 4];
  EXPECT_EQ(topLeft[0], 255);
  EXPECT_EQ(topLeft[1], 0);
  const uint8_t* bottomRight = &shown[(size_t(299 - 290) * 400 + 390) * 4];
  EXPECT_EQ(bottomRight[0], 0);
}

// On the software rasterizer a scaled present is the processor's scale of the frame (gfx_scale.h):
// the window holds exactly that picture, upright, in its channels, placed where the letterbox puts
// it with black bars, and the frame itself is left as it was. 700x600 puts the 700x525 picture
// between bars of 37 rows above and 38 below, 800x500 the 667x500 one 66 columns from the left.
TEST_F(FrameTest, AScaledPresentShowsTheFrameScaledBetweenBars) {
  std::vector<uint8_t> noise(64 * 64 * 4);
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = uint8_t(i % 4 == 3 ? 255 : (i * 2654435761u) >> 24);
  gfx::TextureId t = Texture(64, 64, noise);
  gfx::SetTransform(m_batch, Scaling(12.5f, 9.375f, 1));
  Sprite(t, {0, 0, 64, 64}, 0, 0);
  gfx::SetTransform(m_batch, Identity());
  Finish();
  std::vector<uint32_t> frame(size_t(gfx::kFrameWidth) * gfx::kFrameHeight);
  std::memcpy(frame.data(), m_frame.data(), frame.size() * 4);
  struct Case {
    int w, h;
    gfx::scale::Placement p;
  } cases[] = {{700, 600, {700, 600, 0, 37, 700, 525}}, {800, 500, {800, 500, 66, 0, 667, 500}}};
  for (const Case& c : cases) {
    gfx::scale::Scaler scaler;
    const uint32_t* want = scaler.Scale(frame.data(), gfx::kFrameWidth, gfx::kFrameHeight, c.p);
    gfx::Present(c.w, c.h);
    gfx::Present(c.w, c.h);  // the second uploads the picture alone
    std::vector<uint32_t> shown(size_t(c.w) * c.h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, c.w, c.h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    for (int y = 0; y < c.h; ++y)
      ASSERT_EQ(std::memcmp(&shown[size_t(c.h - 1 - y) * c.w], want + size_t(y) * c.w, c.w * 4u), 0)
          << c.w << "x" << c.h << ", row " << y << " from the top";
    std::vector<uint8_t> after;
    ASSERT_TRUE(gfx::ReadFrame(after));
    EXPECT_EQ(after, m_frame) << "the frame itself";
  }
}

// A window larger than any texture (a wall of displays) cannot take the processor's picture: one
// line says so, the frame is filtered into it as on a GPU from then on, and the frame is kept.
TEST_F(FrameTest, AWindowTooLargeForATextureIsPresentedFilteredWithALine) {
  Finish();
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  const int w = most + 8, h = w * 3 / 4;
  testing::internal::CaptureStderr();
  gfx::Present(w, h);
  gfx::Present(w, h);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "window on the processor";
  ASSERT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << "said once: " << said;
  std::vector<uint8_t> after;
  ASSERT_TRUE(gfx::ReadFrame(after));
  EXPECT_EQ(after, m_frame);
}

// A frame with a red top half and a blue bottom half is presented, captured at half size into
// the capture texture, then drawn back with the full-screen quad's texture coordinates over a
// green frame with blending on: right way up, and opaque (no green leaks through).
TEST_F(FrameTest, CaptureHoldsTheFrameUprightAndOpaque) {
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  gfx::TextureId blue = Texture(1, 1, Solid(1, 1, 0, 0, 255));
  gfx::SetTransform(m_batch, Scaling(800, 300, 1));
  Sprite(red, {0, 0, 1, 1}, 0, 0);
  Sprite(blue, {0, 0, 1, 1}, 0, 1);
  gfx::SetTransform(m_batch, Identity());
  gfx::End(m_batch);
  gfx::EndScene();
  gfx::Present(800, 600);
  m_gl.Swap();

  gfx::TextureId capture = 0;
  ASSERT_EQ(gfx::CreateTexture(512, 512, &capture), 0);
  ASSERT_EQ(gfx::CopyFrameToTexture(capture, {0, 0, 400, 300}), 0);
  EXPECT_LT(gfx::CopyFrameToTexture(capture, {0, 0, 600, 300}), 0);

  gfx::Clear(0xFF00FF00u);
  gfx::BeginScene();
  gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  gfx::SetTexture(0, capture);
  uint32_t c = 0xFFFFFFFFu;
  gfx::ScreenVertex q[4] = {V(0, 0, c, 0, 0), V(800, 0, c, 0.78125f, 0),
                            V(0, 600, c, 0, 0.5859375f), V(800, 600, c, 0.78125f, 0.5859375f)};
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, q, 4);
  Finish();
  for (auto [x, y] : {std::pair{5, 5}, {790, 280}}) {
    Rgba p = At(x, y);
    EXPECT_EQ(p.r, 255) << x << "," << y;
    EXPECT_EQ(p.g, 0) << x << "," << y;
  }
  Rgba bottom = At(400, 590);
  EXPECT_EQ(bottom.b, 255);
  EXPECT_EQ(bottom.g, 0);
  EXPECT_EQ(bottom.a, 255);
}

// The 3D card: a lit quad through the mesh path, facing the camera, at yaw 1.2 (about half
// lit) and turned away (culled). This pins the winding of the culling rule.
struct CardCase {
  const char* name;
  float yaw;
  int minRed, maxRed;
};

class CardTest : public FrameTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTest, LitCardShowsFacingAndIsCulledTurnedAway) {
  CardCase k = GetParam();
  gfx::Flush(m_batch);
  gfx::SetAmbient(0xFF141414u);
  gfx::SetLight({{1, 1, 1, 1}, Normalize({0.1f, 0.2f, 1.0f})});
  gfx::EnableLight(true);
  gfx::SetMaterial({{1, 1, 1, 1}, {1, 1, 1, 1}});
  gfx::SetTransform(gfx::Matrix::Projection, PerspectiveFovLH(0.785375f, 4.0f / 3, 1, 10000));
  gfx::SetTransform(gfx::Matrix::View, LookAtLH({0, 0, -2500}, {0, 0, 0}, {0, 1, 0}));
  gfx::SetTransform(gfx::Matrix::World, RotationYawPitchRoll(k.yaw, 0, 0));
  gfx::SetCulling(gfx::Cull::CounterClockwise);
  gfx::SetLighting(true);
  gfx::SetDepthTest(true);
  gfx::SetDepthWrite(true);
  gfx::SetTexture(0, 0);
  ASSERT_EQ(DrawQuadMesh(500, 0), 0);
  Finish();
  Rgba c = At(400, 300);
  EXPECT_GE(c.r, k.minRed);
  EXPECT_LE(c.r, k.maxRed);
  EXPECT_EQ(c.a, 255);
}

INSTANTIATE_TEST_SUITE_P(Yaws, CardTest,
                         ::testing::Values(CardCase{"Facing", 0.0f, 254, 255},
                                           CardCase{"HalfTurned", 1.2f, 125, 140},
                                           CardCase{"TurnedAway", 3.14159265f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mirrored addressing: v from 1 to 2 over a red-above-blue texture shows blue on top (the card
// mesh samples v + 1 for 1 - v).
TEST_F(FrameTest, MirroredAddressingReversesTheTexture) {
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
  gfx::TextureId t = Texture(1, 2, px);
  gfx::Flush(m_batch);
  gfx::SetFilter(0, gfx::Filter::Point);
  gfx::SetTexture(0, t);
  uint32_t c = 0xFFFFFFFFu;
  gfx::ScreenVertex q[4] = {V(10, 10, c, 0, 1), V(20, 10, c, 1, 1), V(10, 30, c, 0, 2),
                            V(20, 30, c, 1, 2)};
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, q, 4);
  gfx::SetFilter(0, gfx::Filter::Linear);
  Finish();
  EXPECT_EQ(At(15, 12).b, 255);
  EXPECT_EQ(At(15, 12).r, 0);
  EXPECT_EQ(At(15, 28).r, 255);
}

// With the depth test on, a nearer quad drawn first hides a farther one drawn after it, and both
// lie between the perspective's near and far planes (the design's 0..1 depth maps onto GL's).
TEST_F(FrameTest, DepthTestKeepsTheNearerMesh) {
  gfx::Flush(m_batch);
  gfx::SetTransform(gfx::Matrix::Projection, PerspectiveFovLH(0.785375f, 4.0f / 3, 1, 10000));
  gfx::SetTransform(gfx::Matrix::View, LookAtLH({0, 0, -2500}, {0, 0, 0}, {0, 1, 0}));
  gfx::SetDepthTest(true);
  gfx::SetDepthWrite(true);
  gfx::SetLighting(true);
  gfx::SetAmbient(0xFFFFFFFFu);
  gfx::SetTexture(0, 0);
  for (auto [z, red] : {std::pair{-500.0f, 1.0f}, {500.0f, 0.0f}}) {
    gfx::SetMaterial({{0, 0, 0, 1}, {red, 1 - red, 0, 1}});
    ASSERT_EQ(DrawQuadMesh(300, z), 0);
  }
  Finish();
  EXPECT_EQ(At(400, 300).r, 255);
  EXPECT_EQ(At(400, 300).g, 0);
}

TEST_F(FrameTest, ReadBackPutsTheTopRowFirst) {
  gfx::TextureId red = Texture(1, 1, Solid(1, 1, 255, 0, 0));
  gfx::SetTransform(m_batch, Scaling(800, 1, 1));
  Sprite(red, {0, 0, 1, 1}, 0, 0);
  gfx::SetTransform(m_batch, Identity());
  Finish();
  EXPECT_EQ(At(400, 0).r, 255);
  EXPECT_EQ(At(400, 1).r, 0);
  EXPECT_EQ(At(400, 599).r, 0);
}

// A GL error left pending by someone else is not the device's or the texture's failure.
TEST(DeviceTest, StaleGlErrorFailsNeitherTheDeviceNorATexture) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ok()) << SDL_GetError();
  glEnable(0);  // GL_INVALID_ENUM, left unread
  ASSERT_EQ(gfx::CreateDevice(gfx::Backend::OpenGL), 0);
  glEnable(0);
  gfx::TextureId t = 0;
  EXPECT_EQ(gfx::CreateTexture(4, 4, &t), 0);
  EXPECT_TRUE(gfx::IsTexture(t));
  gfx::DestroyDevice();
}

TEST(DeviceTest, CallsWithoutDeviceFail) {
  std::vector<uint8_t> f;
  gfx::TextureId t = 0;
  EXPECT_FALSE(gfx::HasDevice());
  EXPECT_EQ(gfx::GetDevice(), nullptr);
  EXPECT_LT(gfx::Clear(0), 0);
  EXPECT_LT(gfx::BeginScene(), 0);
  EXPECT_LT(gfx::CreateTexture(4, 4, &t), 0);
  EXPECT_EQ(t, 0u);
  EXPECT_FALSE(gfx::ReadFrame(f));
  gfx::Present(800, 600);
}

}  // namespace
