// The device hooks and the 2D frame over the null device, watched by the recording tap.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/texture_manager.h"
#include "platform/record.h"
#include "scenes/back.h"
#include "shell/device_hooks.h"
#include "shell/input.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

// Checks the device hooks against the null backend by calling them in the order a running program
// would, then reading back globals, device state or the recorded calls. The fixture makes a fresh
// null device for each test, and a test then calls OnCreateDevice before OnResetDevice, since the
// reset builds the batch and capture texture on a created device. Tests of call order start the
// recording tap only after their setup. The cursor tests at the end need no device: they set the
// shared globals and ask the visibility functions directly.
class DeviceHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0); }
  // The hooks let go of their resources before the device itself goes. This also runs after a test
  // that has already destroyed the device, so each of these calls has to cope with there being
  // none.
  void TearDown() override {
    OnLostDevice();
    OnDestroyDevice();
    gfx::DestroyDevice();
    record::Reset();
  }
  app::DeviceDesc m_desc;
};

TEST_F(DeviceHooksTest, CreateAndResetLeaveThe2DDefaultsAndTheCapture) {
  m_desc.windowed = false;
  ASSERT_EQ(OnCreateDevice(m_desc), 0);
  ASSERT_EQ(OnResetDevice(m_desc), 0);
  const gfx::DeviceState& s = gfx::GetState();
  EXPECT_EQ(s.ambient, 0xFF141414u);
  EXPECT_FALSE(s.lightEnabled);
  // The light is off, yet its direction must still be stored at unit length.
  EXPECT_NEAR(Length(s.light.direction), 1.0f, 1e-6f);
  EXPECT_EQ(s.cull, gfx::Cull::None);
  EXPECT_FALSE(s.lighting || s.depthTest || s.depthWrite);
  EXPECT_EQ(s.filter[0], gfx::Filter::Linear);
  EXPECT_EQ(s.addressV[0], gfx::Address::Mirror);
  EXPECT_NE(g_pSprite, nullptr);
  EXPECT_TRUE(g_bFullScreen);
  EXPECT_EQ(g_TextureManager.m_pDevice, gfx::GetDevice());
  EXPECT_EQ(gfx::TextureSize(g_pCaptureTexture).width, 512);
  EXPECT_TRUE(g_wDeviceCaps & DEVCAPS_CAPTURE_TEXTURE);
  // The projection includes a half-pixel offset: x 800.5 and y 600.5 land exactly on the right and
  // bottom edges of clip space, 1 and -1, so y grows downwards.
  Vec3 corner = TransformCoord({800.5f, 600.5f, 0}, g_mOrtho);
  EXPECT_FLOAT_EQ(corner.x, 1);
  EXPECT_FLOAT_EQ(corner.y, -1);
}

// The first failure ends the reset at once: nothing after it runs.
TEST_F(DeviceHooksTest, ResetReturnsTheFirstFailureAndStopsThere) {
  ASSERT_EQ(OnCreateDevice(m_desc), 0);
  // Set opposite to what the full-screen description would give, so a reset that ran on past the
  // failed batch would turn it true and be caught below.
  g_bFullScreen = 0;
  m_desc.windowed = false;
  gfx::test::FailSpriteBatchCreation(true);
  record::Start();
  EXPECT_LT(OnResetDevice(m_desc), 0);
  EXPECT_EQ(g_pSprite, nullptr);
  EXPECT_FALSE(g_bFullScreen);
  EXPECT_EQ(g_pCaptureTexture, 0u);
  EXPECT_TRUE(record::Of(record::Op::SetState).empty());
  EXPECT_TRUE(record::Of(record::Op::CreateTexture).empty());
}

TEST_F(DeviceHooksTest, MissingCaptureTextureClearsTheCapButIsNoFailure) {
  ASSERT_EQ(OnCreateDevice(m_desc), 0);
  // Set beforehand, so that finding it gone shows the reset cleared it, not merely that nothing
  // had set it.
  g_wDeviceCaps = DEVCAPS_CAPTURE_TEXTURE;
  gfx::test::FailTextureCreation(1);
  EXPECT_EQ(OnResetDevice(m_desc), 0);
  EXPECT_FALSE(g_wDeviceCaps & DEVCAPS_CAPTURE_TEXTURE);
  EXPECT_NE(g_pSprite, nullptr);
}

// A full-screen switch is lost + reset: the batch and the capture are made again, every other
// texture survives.
TEST_F(DeviceHooksTest, ModeSwitchKeepsTexturesAndRemakesBatchAndCapture) {
  ASSERT_EQ(OnCreateDevice(m_desc), 0);
  ASSERT_EQ(OnResetDevice(m_desc), 0);
  gfx::TextureId kept = 0;
  ASSERT_EQ(gfx::CreateTexture(8, 8, &kept), 0);
  // OnLostDevice zeroes the global, so the old id is kept here to check that the texture itself
  // was released too.
  gfx::TextureId oldCapture = g_pCaptureTexture;
  OnLostDevice();
  EXPECT_EQ(g_pSprite, nullptr);
  EXPECT_EQ(g_pCaptureTexture, 0u);
  EXPECT_FALSE(gfx::IsTexture(oldCapture));
  m_desc.windowed = false;
  ASSERT_EQ(OnResetDevice(m_desc), 0);
  EXPECT_TRUE(gfx::IsTexture(kept));
  EXPECT_TRUE(gfx::IsTexture(g_pCaptureTexture));
  EXPECT_NE(g_pSprite, nullptr);
}

// Clear, begin, the 2D transforms and material, flat shading, the batch with alpha blending,
// linear filtering, ..., the batch's end, the scene's end; and the frame ends as the game's
// conventions expect.
TEST_F(DeviceHooksTest, FrameRunsInItsFixedOrder) {
  ASSERT_EQ(OnCreateDevice(m_desc), 0);
  ASSERT_EQ(OnResetDevice(m_desc), 0);
  record::Start();
  OnFrameRender(1.0, 0.016f);
  using record::Op;
  std::vector<Op> ops;
  for (const record::Call& c : record::Calls()) ops.push_back(c.op);
  // The whole sequence is compared, so one extra, missing or swapped call fails. The indices used
  // below are positions in this list: 2 to 4 are the transforms, 7 the batch's begin and 10 the
  // last state set before the interface draws.
  const std::vector<Op> want = {
      Op::Clear, Op::BeginScene, Op::SetTransform, Op::SetTransform, Op::SetTransform,
      Op::SetMaterial, Op::SetState, Op::SpriteBegin, Op::SetState, Op::SetState, Op::SetState,
      // the interface: flush, identity, point filtering, ...,
      // flush, linear filtering again
      Op::SpriteFlush, Op::SpriteSetTransform, Op::SetState, Op::SpriteFlush, Op::SetState,
      Op::SpriteSetTransform, Op::SpriteFlush, Op::SpriteEnd, Op::EndScene};
  EXPECT_EQ(ops, want);
  const auto& calls = record::Calls();
  EXPECT_EQ(calls[2].which, gfx::Matrix::World);
  EXPECT_EQ(calls[4].matrix, g_mOrtho);
  EXPECT_EQ(calls[6].state, record::State::Shading);
  EXPECT_EQ(calls[7].value, int(gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace));
  EXPECT_EQ(calls[10].state, record::State::Filter);
  EXPECT_TRUE(record::MissingFlushes().empty());
  EXPECT_TRUE(record::FrameEndProblems(g_pSprite).empty());
}

TEST_F(DeviceHooksTest, FrameWithoutDeviceLogsAndDrawsNothing) {
  gfx::DestroyDevice();
  std::vector<std::string> log;
  SetLogSink(&log);
  OnFrameRender(0.0, 0.0f);
  // The sink points at a local vector, so it is detached before the assertion below, which can
  // leave the test early.
  SetLogSink(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("OnFrameRender->pd3dDevice==NULL"), std::string::npos);
}

struct CursorCase {
  bool custom, outside;
  int screen;
  bool want;
};

TEST(FrameCursorTest, SoftwareCursorShowsOnlyInsideAndPastTheSplashes) {
  // The first row meets every condition. The next three each change one input: no custom cursor,
  // mouse outside, a splash screen.
  const CursorCase cases[] = {
      {true, false, SCREEN_MAINMENU, true}, {false, false, SCREEN_MAINMENU, false},
      {true, true, SCREEN_MAINMENU, false}, {true, false, SCREEN_PUBLISHERS, false},
      {true, false, SCREEN_SEPPIA, false},  {true, false, SCREEN_LEVEL, true},
  };
  for (const CursorCase& c : cases) {
    g_bCustomCursor = c.custom;
    g_bMouseOutside = c.outside;
    g_nScreen = c.screen;
    EXPECT_EQ(CustomCursorVisible(), c.want) << c.custom << c.outside << c.screen;
  }
}

// Starts with every condition met, then breaks one at a time and restores it before the next, so
// each false result has a single cause.
TEST(FrameCursorTest, CarriedItemShowsOverATargetOnThePictureBoardOnly) {
  g_nScreen = SCREEN_PICTUREBOARD;
  g_bMouseOutside = false;
  g_Back.m_nCarried = 2;
  g_Back.m_bOverTarget = true;
  EXPECT_TRUE(CarriedItemVisible());
  g_InterfaceManager.m_bModal = true;
  EXPECT_FALSE(CarriedItemVisible());
  g_InterfaceManager.m_bModal = false;
  g_bMouseOutside = true;
  EXPECT_FALSE(CarriedItemVisible());
  g_bMouseOutside = false;
  g_Back.m_bOverTarget = false;
  EXPECT_FALSE(CarriedItemVisible());
  g_Back.m_bOverTarget = true;
  g_nScreen = SCREEN_TOWN;
  EXPECT_FALSE(CarriedItemVisible());
}

}  // namespace
