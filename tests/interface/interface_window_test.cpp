// The window life cycle: a menu's slide and fade over 25 frames and its removal frame, the close
// requests, the timer, focus, modal and the look-ups.
#include "media/hit_tests.h"
#include "tests/interface/interface_fixture.h"

namespace {

using Windows = InterfaceTest;

const std::vector<int> kPanel = {6, 220, 80, CT_PANEL, 5, 10, 20, 100, 50, 3};

CInterfaceWindow* OpenMenu() {
  return g_InterfaceManager.CreateWindow(kPanel.data(), int(kPanel.size()), true, true, true, true,
                                         false, 0, true, true, 0, 200);
}

TEST_F(Windows, AMenuRisesAndFadesInHalfASecondAndGoesTheUpdateAfterItsCloseEnds) {
  CInterfaceWindow* w = OpenMenu();
  EXPECT_EQ(w->m_nY, 280);
  EXPECT_EQ(w->m_Controls[0]->m_nY, 300);  // the controls start displaced with it
  EXPECT_EQ(w->m_fDrawAlpha, 0.0f);
  for (int frame = 1; frame <= 25; ++frame) {
    g_InterfaceManager.Update(0.02f, 0);
    const float p = std::min(1.0f, 0.04f * float(frame));
    EXPECT_EQ(w->m_nY, int(80.0f + EaseCurve(1.0f - w->m_fSlideProgress) * 200.0f)) << frame;
    EXPECT_NEAR(w->m_fSlideProgress, p, 1e-4) << frame;
    EXPECT_EQ(w->m_Controls[0]->m_nY, w->m_nY + 20) << frame;
    if (frame < 25) {
      EXPECT_NE(w->m_fFading, 0.0f) << frame;
    }
  }
  EXPECT_EQ(w->m_nY, 80);
  EXPECT_EQ(w->m_fFading, 0.0f);
  EXPECT_EQ(w->m_fDrawAlpha, 1.0f);
  EXPECT_FALSE(w->m_bSliding);
  EXPECT_TRUE(g_InterfaceManager.m_bModal);

  g_InterfaceManager.CloseTopWindow();
  int frames = 0;
  while (g_InterfaceManager.GetWindow(6) && frames < 100) {
    if (frames == 12) {
      EXPECT_GT(w->m_nY, 80);
    }
    g_InterfaceManager.Update(0.02f, 0);
    ++frames;
  }
  // 25 frames of slide and fade; the slide ends in the 25th, the window goes in the 26th.
  EXPECT_EQ(frames, 26);
  EXPECT_TRUE(g_InterfaceManager.m_bModal);  // computed before the removal
  g_InterfaceManager.Update(0.02f, 0);
  EXPECT_FALSE(g_InterfaceManager.m_bModal);
  EXPECT_EQ(g_InterfaceManager.GetFocusWindow(), nullptr);
}

TEST_F(Windows, CloseRequestsFollowTheirFlags) {
  // Instant: every window goes at the next update, whatever its flags.
  OpenMenu();
  OpenMenu();
  g_InterfaceManager.CloseAllWindows(true);
  EXPECT_EQ(g_InterfaceManager.m_Windows.size(), 2u);
  g_InterfaceManager.Update(0.02f, 0);
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());

  // CloseWindow without fade: no fading frame, no slide.
  CInterfaceWindow* a = OpenMenu();
  Frames(30);
  g_InterfaceManager.CloseWindow(99, true);  // no such window: nothing closes
  EXPECT_FALSE(a->m_bClosing);
  g_InterfaceManager.CloseWindow(6, false);
  g_InterfaceManager.Update(0.02f, 0);
  EXPECT_EQ(g_InterfaceManager.GetWindow(6), nullptr);

  // CloseTopWindow skips a closing window and does nothing once all are closing.
  CInterfaceWindow* lower = OpenMenu();
  CInterfaceWindow* upper = OpenMenu();
  g_InterfaceManager.CloseTopWindow();
  EXPECT_TRUE(upper->m_bClosing);
  g_InterfaceManager.CloseTopWindow();
  EXPECT_TRUE(lower->m_bClosing);
  g_InterfaceManager.CloseTopWindow();
  // A closing window keeps the focus until it is removed.
  EXPECT_EQ(g_InterfaceManager.GetFocusWindow(), upper);
}

TEST_F(Windows, LookUpsFocusAndTheTimer) {
  CInterfaceWindow* bottom = Open(kPanel);
  CInterfaceWindow* top = Open(kPanel);
  std::vector<int> unfocused = kPanel;
  unfocused[0] = 7;
  CInterfaceWindow* third =
      g_InterfaceManager.CreateWindow(unfocused.data(), int(unfocused.size()), false, false, false,
                                      false, true, 0.05f, false, false, 0, 0);
  EXPECT_EQ(g_InterfaceManager.GetWindow(6), bottom);
  EXPECT_EQ(g_InterfaceManager.GetControl(5), third->m_Controls[0]);
  EXPECT_EQ(g_InterfaceManager.GetControl(4), nullptr);
  EXPECT_EQ(g_InterfaceManager.GetFocusWindow(), top);
  EXPECT_EQ(g_InterfaceManager.m_pFocus, top);

  Frames(2);
  EXPECT_TRUE(g_TestEvents.empty());
  Frames(1);
  ASSERT_EQ(g_TestEvents.size(), 1u);
  EXPECT_EQ(g_TestEvents[0], (GuiEvent{UIE_TIMER, -1, 7, 0}));
  Frames(5);
  EXPECT_EQ(g_TestEvents.size(), 1u);  // once

  top->MoveBy(3, -4);
  EXPECT_EQ(top->m_Controls[0]->m_nX, 233);
  EXPECT_EQ(top->m_Controls[0]->m_nY, 96);
  EXPECT_EQ(top->m_fBaseX, 220.0f);
  top->MoveTo(0, 0);
  EXPECT_EQ(top->m_Controls[0]->m_nX, 10);
}

}  // namespace
