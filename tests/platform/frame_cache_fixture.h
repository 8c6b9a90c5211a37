// What the frame caches' tests share: a device on an offscreen context with the game's projection
// and a sprite batch, made anew for a frame to compare with, and the end of a frame, read back.
// The rasterizer is tuned as the game tunes it (platform/app.cpp): its tile fast path, which
// rounds some blends a level apart by what else shares a tile, is off, and it draws on the
// test's thread. With the fast path on, two runs of the same frames without any cache differ.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/sprite.h"
#include "tests/platform/gl_context.h"
#include "tests/platform/png_fixture.h"

// 64 by 64 texels, red growing across and green down: a backdrop that differs where it is moved.
inline std::vector<uint8_t> Gradient() {
  std::vector<uint8_t> px(64 * 64 * 4);
  for (int i = 0; i < 64 * 64; ++i) {
    px[size_t(i) * 4 + 0] = uint8_t(i % 64 * 4);
    px[size_t(i) * 4 + 1] = uint8_t(i / 64 * 4);
    px[size_t(i) * 4 + 2] = 90;
    px[size_t(i) * 4 + 3] = 255;
  }
  return px;
}

// Sets an environment variable for the fixture's life.
class Env {
 public:
  Env(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value, 1);
  }
  ~Env() {
    if (m_old)
      setenv(m_name.c_str(), m_old->c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

// The rasterizer reads both when a context is made: set before the fixture's context, so a base
// class ahead of it.
struct Rasterizer {
  Env threads{"LP_NUM_THREADS", "0"};
  Env fastPath{"LP_PERF", "no_rast_linear"};
};

class FrameCacheTest : public Rasterizer, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_gl.Ok()) << SDL_GetError();
    Open();
  }
  void TearDown() override { Close(); }
  // A new device, with nothing cached: each test adds its textures.
  virtual void Open() {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::OpenGL), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&m_batch), 0);
    gfx::SetTransform(gfx::Matrix::Projection, OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1));
  }
  virtual void Close() {
    gfx::ReleaseSpriteBatch(m_batch);
    m_batch = nullptr;
    gfx::DestroyDevice();
  }
  void Sprite(gfx::TextureId t, Rect r, float x, float y, uint32_t argb = 0xFFFFFFFFu) {
    Vec3 p{x, y, 0};
    gfx::Draw(m_batch, t, &r, nullptr, &p, argb);
  }
  // A texture the frames can write, made from a frame of its own, blue all over: its texels are
  // not known to the device as those of a decoded image are.
  gfx::TextureId Picture() {
    gfx::TextureId id = 0;
    EXPECT_EQ(gfx::CreateTexture(64, 64, &id), 0);
    gfx::Clear(0xFF3070C0u);
    EXPECT_EQ(gfx::CopyFrameToTexture(id, {0, 0, 64, 64}), 0);
    gfx::FenceFrame();
    return id;
  }
  // Ends the sprite batch and the scene, and reads the frame as the player would see it.
  std::vector<uint8_t> EndFrame() {
    gfx::End(m_batch);
    gfx::EndScene();
    std::vector<uint8_t> frame;
    gfx::ReadFrame(frame);
    gfx::FenceFrame();
    return frame;
  }
  TestGlContext m_gl;
  gfx::SpriteBatch* m_batch = nullptr;
};
