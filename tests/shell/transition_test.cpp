// Screen transitions: when each kind switches screens and ends, the fade that stands in for a
// zoom or flip that cannot capture, what a running transition holds back, and real offscreen
// frames of the fade, the zoom and the card flip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "interface/interface_manager.h"
#include "media/mesh_manager.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/shell/run_game.h"
#include "tests/support/game_device.h"

namespace {

// The null device with the shell's hooks run, so the capture texture exists.
class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    ASSERT_EQ(OnCreateDevice(m_desc), 0);
    ASSERT_EQ(OnResetDevice(m_desc), 0);
    ASSERT_TRUE(g_wDeviceCaps & DEVCAPS_CAPTURE_TEXTURE);
  }
  void TearDown() override {
    OnLostDevice();
    OnDestroyDevice();
    gfx::DestroyDevice();
  }
  app::DeviceDesc m_desc;
};

struct Outcome {
  int switchFrame = -1, endFrame = -1, switches = 0;
};

// Frames count from 1; dts repeat as a cycle.
Outcome RunTransition(const std::vector<float>& dts) {
  Outcome run;
  const int nBefore = ScreenChangeCount();
  for (int frame = 1; frame <= 400 && g_Transition.bRunning; ++frame) {
    UpdateScreenTransition(dts[size_t(frame - 1) % dts.size()]);
    if (run.switchFrame < 0 && ScreenChangeCount() != nBefore) run.switchFrame = frame;
    if (!g_Transition.bRunning) run.endFrame = frame;
  }
  run.switches = ScreenChangeCount() - nBefore;
  return run;
}

struct TimingCase {
  const char* name;
  int kind, startPhase;
  std::vector<float> dts;
  int switchFrame, endFrame;
};

// Each phase ends in the frame its progress reaches 1 (the flip's last phase: falls to 0), with
// margins in every row so that no case rests on float rounding.
TEST_F(TransitionTest, EachKindSwitchesAndEndsInTheFrameItsPhasesRunOut) {
  const TimingCase cases[] = {
      {"fade at 20 ms", TRANSITION_FADE, 0, {0.02f}, 17, 34},
      {"fade at 40 ms", TRANSITION_FADE, 0, {0.04f}, 9, 18},
      {"fade at 10 and 40 ms in turn", TRANSITION_FADE, 0, {0.01f, 0.04f}, 14, 28},
      // Progress 0.4, 0.8, 1.2: the third frame switches.
      {"zoom at 40 ms", TRANSITION_ZOOM, 0, {0.04f}, 3, 16},
      // 4 + 34 + 42 frames to the switch (2.4 s), then 17 back from black.
      {"flip at 30 ms", TRANSITION_FLIP, 0, {0.03f}, 80, 97},
      {"flip from its second phase", TRANSITION_FLIP, 1, {0.03f}, 76, 93},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeScreen(SCREEN_SEPPIA, 0, 0, c.kind);
    g_Transition.nPhase = c.startPhase;
    ASSERT_EQ(g_Transition.nKind, c.kind);
    const Outcome run = RunTransition(c.dts);
    EXPECT_EQ(run.switchFrame, c.switchFrame);
    EXPECT_EQ(run.endFrame, c.endFrame);
    EXPECT_EQ(run.switches, 1);
    EXPECT_EQ(g_nScreen, SCREEN_SEPPIA);
    EXPECT_FLOAT_EQ(g_Transition.fProgress, 0.0f);
  }
}

// The flip closes the windows (with their fade) when its frozen picture has come in; a flip
// started at its second phase leaves that to its caller.
TEST_F(TransitionTest, OnlyAFlipFromItsStartClosesTheWindows) {
  for (int nStart : {0, 1}) {
    SCOPED_TRACE(nStart);
    g_InterfaceManager.CreateWindow(g_WndPauseDesc.data(), int(g_WndPauseDesc.size()), true, true,
                                    true, true, false, 0, false, false, 0, 0);
    ChangeScreen(SCREEN_SEPPIA, 0, 0, TRANSITION_FLIP);
    g_Transition.nPhase = nStart;
    for (int i = 0; i < 3; ++i) UpdateScreenTransition(0.03f);
    EXPECT_NE(g_InterfaceManager.GetWindow(WND_PAUSE), nullptr);
    UpdateScreenTransition(0.03f);
    EXPECT_EQ(g_InterfaceManager.GetWindow(WND_PAUSE) == nullptr, nStart == 0);
    EXPECT_TRUE(g_Transition.bRunning);
    RunTransition({0.03f});
    g_InterfaceManager.CloseAllWindows(true);
  }
}

struct FallbackCase {
  const char* name;
  void (*breakCapture)();
  const char* logLine;
};

// Without a picture a zoom or flip is a fade. The level's time-out starts its flip at the second
// phase: fallen back to a fade, that phase is the fade's way in, so the screen must still switch.
TEST_F(TransitionTest, WithoutACaptureTheFadeRunsAndAFlipFromItsSecondPhaseStillSwitches) {
  const FallbackCase cases[] = {
      {"no capture texture", [] { g_wDeviceCaps &= uint16_t(~DEVCAPS_CAPTURE_TEXTURE); }, nullptr},
      {"the copy fails", [] { gfx::test::FailCapture(true); }, nullptr},
      {"no device", [] { gfx::DestroyDevice(); }, "Failed getting d3dDevice in saveBackBuffer()\n"},
  };
  std::vector<std::string> log;
  SetLogSink(&log);
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_wDeviceCaps |= DEVCAPS_CAPTURE_TEXTURE;
    gfx::test::FailCapture(false);
    c.breakCapture();
    for (int nKind : {TRANSITION_ZOOM, TRANSITION_FLIP}) {
      ChangeScreen(SCREEN_SEPPIA, 0, 0, nKind);
      EXPECT_EQ(g_Transition.nKind, TRANSITION_FADE);
    }
    g_Transition.nPhase = 1;
    const Outcome run = RunTransition({0.04f});
    EXPECT_EQ(run.switchFrame, 1);
    EXPECT_EQ(run.endFrame, 10);
    EXPECT_EQ(run.switches, 1);
    if (c.logLine) {
      EXPECT_NE(std::find(log.begin(), log.end(), c.logLine), log.end());
    }
  }
  SetLogSink(nullptr);
}

TEST_F(TransitionTest, AFadeStartedOverAZoomRestartsFromItsFirstPhase) {
  SetScreen(SCREEN_LOADING, 0, 0);
  ChangeScreen(SCREEN_SEPPIA, 0, 0, TRANSITION_ZOOM);
  for (int i = 0; i < 4; ++i) UpdateScreenTransition(0.04f);
  ASSERT_EQ(g_nScreen, SCREEN_SEPPIA);
  ASSERT_EQ(g_Transition.nPhase, 1);
  ChangeScreen(SCREEN_LOADING, 0, 0, TRANSITION_FADE);
  EXPECT_EQ(g_Transition.nPhase, 0);
  EXPECT_FLOAT_EQ(g_Transition.fProgress, 0.0f);
  const Outcome run = RunTransition({0.04f});
  EXPECT_EQ(run.switchFrame, 9);
  EXPECT_EQ(g_nScreen, SCREEN_LOADING);
}

// In the whole frame loop: while a transition runs the windows get no update (so no input: the
// modal flag set by hand stays until the switch's own update) and a tutorial queued on the new
// screen waits; both go on once it has ended. (The switch itself empties the queue.)
TEST(TransitionHold, WindowsAndAQueuedTutorialWaitForTheTransition) {
  TempFolder user;
  int nEndFrame = -1, nFiredFrame = -1;
  bool bHeld = true, bQueued = false;
  RunGame(user, 60, "", [&](int frame) {
    if (frame == 5) {
      ChangeScreen(SCREEN_PUBLISHERS, 0, 0, TRANSITION_FADE);
      g_InterfaceManager.CreateWindow(g_WndPauseDesc.data(), int(g_WndPauseDesc.size()), false,
                                      true, true, true, false, 0, false, false, 0, 0);
      g_InterfaceManager.m_bModal = true;  // the interface's own update clears it again
      return;
    }
    if (frame < 5) return;
    if (g_Transition.bRunning && g_Transition.bSwitched && !bQueued) {
      g_nQueuedTutorial = 3;
      g_fQueuedTutorialDelay = 0.1f;
      bQueued = true;
      return;
    }
    if (g_Transition.bRunning) {
      if (bQueued) bHeld = bHeld && g_nQueuedTutorial == 3 && g_fQueuedTutorialDelay == 0.1f;
      if (!g_Transition.bSwitched) bHeld = bHeld && g_InterfaceManager.m_bModal;
      return;
    }
    if (nEndFrame < 0) nEndFrame = frame;
    if (nFiredFrame < 0 && g_nQueuedTutorial < 0) nFiredFrame = frame;
  });
  EXPECT_TRUE(bHeld);
  EXPECT_TRUE(bQueued);
  ASSERT_GT(nEndFrame, 5);
  EXPECT_EQ(nEndFrame, 5 + 34);
  EXPECT_GT(nFiredFrame, nEndFrame);
  EXPECT_LE(nFiredFrame, nEndFrame + 6);
}

// ---- real offscreen frames ----------------------------------------------------------------------

struct Rgb {
  int r, g, b;
};

class TransitionFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_TRUE(StartGameDevice());
    ASSERT_EQ(gfx::CurrentBackend(), gfx::Backend::OpenGL);
    InitFullScreenQuad();
  }
  void TearDown() override { app::Shutdown(); }

  // A frame of the 2D game whose screen is a clear colour and an optional box (the screens
  // themselves draw nothing yet), with the transition's overlay over it and, last, an optional
  // white box where the game draws its cursor.
  void PaintedFrame(uint32_t clear, Rect box = {0, 0, 0, 0}, uint32_t boxColour = 0xFFFFFFFFu,
                    Rect cursor = {0, 0, 0, 0}) {
    gfx::Clear(clear, 1.0f);
    gfx::BeginScene();
    gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
    gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
    gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
    gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    DrawBox(box, boxColour);
    RenderScreenTransition(0.02f, 1.0f);
    DrawBox(cursor, 0xFFFFFFFFu);
    gfx::End(g_pSprite);
    gfx::EndScene();
    ASSERT_TRUE(gfx::ReadFrame(m_frame));
  }
  static void DrawBox(Rect box, uint32_t colour) {
    if (box.right <= box.left) return;
    const float l = float(box.left), t = float(box.top), r = float(box.right),
                b = float(box.bottom);
    const gfx::ScreenVertex quad[4] = {{l, t, 0, 1, colour, 0, 0},
                                       {r, t, 0, 1, colour, 0, 0},
                                       {l, b, 0, 1, colour, 0, 0},
                                       {r, b, 0, 1, colour, 0, 0}};
    gfx::SetTexture(0, 0);
    gfx::DrawScreen(gfx::Primitive::TriangleStrip, quad, 4);
  }
  // The game's own frame.
  void GameFrame() {
    OnFrameRender(1.0, 0.02f);
    ASSERT_TRUE(gfx::ReadFrame(m_frame));
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = &m_frame[(size_t(y) * gfx::kFrameWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Sets a running transition at a chosen point without running its earlier frames.
  static void Hold(int nPhase, float fProgress) {
    g_Transition.nPhase = nPhase;
    g_Transition.fProgress = fProgress;
  }
  std::vector<uint8_t> m_frame;
};

MATCHER_P2(Near, want, tolerance, "") {
  return std::abs(arg.r - want.r) <= tolerance && std::abs(arg.g - want.g) <= tolerance &&
         std::abs(arg.b - want.b) <= tolerance;
}

TEST_F(TransitionFrameTest, HalfwayOutTheFadeHalvesTheScreenAndHalfwayInItHasLifted) {
  PaintedFrame(0xFF808080u);
  EXPECT_THAT(At(400, 300), Near(Rgb{128, 128, 128}, 1));
  ChangeScreen(SCREEN_PUBLISHERS, 0, 0, TRANSITION_FADE);
  Hold(0, 0.5f);
  PaintedFrame(0xFF808080u);
  EXPECT_THAT(At(400, 300), Near(Rgb{64, 64, 64}, 2));
  EXPECT_THAT(At(0, 0), Near(Rgb{64, 64, 64}, 2)) << "the quad covers the whole frame";
  Hold(1, 0.75f);
  PaintedFrame(0xFF808080u);
  EXPECT_THAT(At(799, 599), Near(Rgb{96, 96, 96}, 2));
}

// A white box in the middle of the last frame: frozen over the whole screen at half alpha in the
// first phase, then grown to 3.5x at half alpha over the new (black) screen.
TEST_F(TransitionFrameTest, TheZoomShowsTheCaptureOverTheScreenAndGrowsIt) {
  PaintedFrame(0xFF000000u, {300, 225, 500, 375});
  ChangeScreen(SCREEN_PUBLISHERS, 0, 0, TRANSITION_ZOOM);
  ASSERT_EQ(g_Transition.nKind, TRANSITION_ZOOM);
  PaintedFrame(0xFF000000u, {300, 225, 500, 375});  // the next frame, which takes the capture again
  Hold(0, 0.5f);
  GameFrame();
  EXPECT_THAT(At(400, 300), Near(Rgb{127, 127, 127}, 2));
  EXPECT_THAT(At(250, 300), Near(Rgb{0, 0, 0}, 1));
  Hold(1, 0.5f);
  GameFrame();
  EXPECT_THAT(At(400, 300), Near(Rgb{127, 127, 127}, 2));
  EXPECT_THAT(At(250, 300), Near(Rgb{127, 127, 127}, 2)) << "the box has grown past x 250";
  EXPECT_THAT(At(200, 300), Near(Rgb{0, 0, 0}, 1));
}

// The frame a zoom or a flip freezes never holds the cursor: ChangeScreen copies the last frame,
// cursor and all, and the next frame copies its own again before its cursor is drawn. Frozen
// opaque over a black screen, neither the old cursor's place nor the new one's shows white.
TEST_F(TransitionFrameTest, TheFrozenPictureHoldsNoCursor) {
  for (int kind : {TRANSITION_ZOOM, TRANSITION_FLIP}) {
    PaintedFrame(0xFF000000u, {}, 0, {100, 100, 120, 120});
    ChangeScreen(SCREEN_PUBLISHERS, 0, 0, kind);
    ASSERT_EQ(g_Transition.nKind, kind);
    PaintedFrame(0xFF000000u, {}, 0, {200, 100, 220, 120});  // the mouse moved a little
    EXPECT_THAT(At(210, 110), Near(Rgb{255, 255, 255}, 1)) << "the live cursor is drawn";
    g_Transition.nKind = TRANSITION_ZOOM;  // the capture shown at full alpha over the screen
    Hold(0, 1.0f);
    PaintedFrame(0xFF000000u);
    EXPECT_THAT(At(110, 110), Near(Rgb{0, 0, 0}, 2)) << "kind " << kind;
    EXPECT_THAT(At(210, 110), Near(Rgb{0, 0, 0}, 2)) << "kind " << kind;
    g_Transition.bRunning = false;
  }
}

// The built meshes: at the flip's second phase the lit card, facing the camera, shows the
// captured frame the right way up and at full colour, covering the screen at scale 85; halfway
// through the phase it has shrunk away from the corners.
TEST_F(TransitionFrameTest, TheCardShowsTheCaptureLitAndUprightAndShrinks) {
  LoadTransitionMeshes();
  ASSERT_NE(g_MeshManager.GetMesh(g_nScreenMesh), nullptr);
  ASSERT_NE(g_MeshManager.GetMesh(g_nFrameMesh), nullptr);
  const Rgb top{0x30, 0x70, 0xB0}, bottom{0xC0, 0x40, 0x20};
  PaintedFrame(0xFF3070B0u, {0, 300, 800, 600}, 0xFFC04020u);
  ChangeScreen(SCREEN_PUBLISHERS, 0, 0, TRANSITION_FLIP);
  ASSERT_EQ(g_Transition.nKind, TRANSITION_FLIP);
  PaintedFrame(0xFF3070B0u, {0, 300, 800, 600}, 0xFFC04020u);
  Hold(1, 0.0f);
  GameFrame();
  EXPECT_THAT(At(400, 150), Near(top, 4));
  EXPECT_THAT(At(400, 450), Near(bottom, 4));
  EXPECT_THAT(At(20, 20), Near(top, 6)) << "at scale 85 the card covers the screen";
  Hold(1, 0.5f);
  GameFrame();
  EXPECT_THAT(At(400, 250), Near(top, 4));
  EXPECT_THAT(At(400, 350), Near(bottom, 4));
  EXPECT_THAT(At(20, 20), Near(Rgb{0, 0, 0}, 1));
  const gfx::DeviceState& state = gfx::GetState();
  EXPECT_FALSE(state.lighting || state.depthTest || state.lightEnabled) << "the 2D states are back";
  EXPECT_EQ(state.cull, gfx::Cull::None);
}

// While the card turns it darkens the frame only where the card and its frame can reach, well
// inside the screen: past that the frame is the clear's black, which black at any alpha leaves
// as it is, so the frame is the one darkened whole to the pixel. A window or a tooltip, which lie
// outside the card, have the whole screen darkened.
TEST_F(TransitionFrameTest, TheTurningCardIsDarkenedWhereItReachesAndNoFurther) {
  LoadTransitionMeshes();
  ASSERT_NE(g_MeshManager.GetMesh(g_nFrameMesh), nullptr);
  ASSERT_LT(g_InterfaceManager.m_nTooltipShown, 0);
  PaintedFrame(0xFFF0F0F0u);
  ChangeScreen(SCREEN_PUBLISHERS, 0, 0, TRANSITION_FLIP);
  ASSERT_EQ(g_Transition.nKind, TRANSITION_FLIP);
  PaintedFrame(0xFFF0F0F0u);
  for (float p : {0.0f, 0.1f, 0.3f, 0.6f, 0.9f}) {
    Hold(2, p);
    GameFrame();
    const std::vector<uint8_t> cut = m_frame;
    const Rect reach = FlipReach(15.0f - 13.0f * p);
    EXPECT_LT((reach.right - reach.left) * (reach.bottom - reach.top), 800 * 600 / 8) << p;
    EXPECT_GT(At(400, 300).r, 0) << "the card shows at " << p;
    g_InterfaceManager.m_fTooltipAlpha = 0.5f;  // no tooltip is drawn: none is shown
    EXPECT_EQ(FlipReach(15.0f).right - FlipReach(15.0f).left, 800) << "a tooltip fades";
    GameFrame();
    g_InterfaceManager.m_fTooltipAlpha = 0.0f;
    EXPECT_TRUE(cut == m_frame) << "the frame darkened whole differs at " << p;
  }
  g_InterfaceManager.CreateWindow(g_WndPauseDesc.data(), int(g_WndPauseDesc.size()), true, true,
                                  true, true, false, 0, false, false, 0, 0);
  EXPECT_EQ(FlipReach(15.0f).bottom - FlipReach(15.0f).top, 600) << "a window shows";
  g_InterfaceManager.CloseAllWindows(true);
  g_Transition.bRunning = false;
}

}  // namespace
