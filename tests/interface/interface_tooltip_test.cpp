// The tooltip: the first request waits a second, a visible tooltip switches at once, a fitted box
// sits under the row's y, a fixed box scrolls a long text with pauses, and rows outside the table
// are no request.
#include "tests/interface/interface_fixture.h"

namespace {

using Tooltip = InterfaceTest;

TEST_F(Tooltip, AFirstRequestShowsAfterASecondWobblingAndAVisibleOneSwitchesAtOnce) {
  CInterfaceManager& m = g_InterfaceManager;
  m.ShowTooltip(8);
  Frames(49);
  EXPECT_EQ(m.m_fTooltipAlpha, 0.0f);
  Frames(3);
  EXPECT_GT(m.m_fTooltipAlpha, 0.0f);
  EXPECT_GT(m.m_fTooltipWobble, 0.0f);
  Frames(13);
  EXPECT_EQ(m.m_fTooltipAlpha, 1.0f);
  EXPECT_EQ(m.m_fTooltipWobble, 0.0f);
  // Row 8 is centred, fitted to its text and sits 5 pixels below its y.
  const int th = WrappedTextHeight(2, g_TooltipDescs[8].nTextId, 400);
  ASSERT_GT(th, 0);
  EXPECT_EQ(m.m_rcTooltip.left, 200);
  EXPECT_EQ(m.m_rcTooltip.right, 600);
  EXPECT_EQ(m.m_rcTooltip.top, 85 + 5);
  EXPECT_EQ(m.m_rcTooltip.bottom, 90 + th + 2);

  m.ShowTooltip(8);  // the same row changes nothing
  EXPECT_EQ(m.m_fTooltipWobble, 0.0f);
  m.ShowTooltip(9);
  Frames(1);
  EXPECT_EQ(m.m_nTooltipShown, 9);
  EXPECT_EQ(m.m_fTooltipAlpha, 1.0f);

  m.ShowTooltip(23);
  m.ShowTooltip(-2);
  EXPECT_EQ(m.m_nTooltipRequested, 9);

  m.ShowTooltip(-1);
  Frames(6);
  EXPECT_GT(m.m_fTooltipAlpha, 0.0f);
  EXPECT_EQ(m.m_nTooltipShown, 9);
  Frames(8);
  EXPECT_EQ(m.m_fTooltipAlpha, 0.0f);
  EXPECT_EQ(m.m_nTooltipShown, -1);

  m.ShowTooltip(2);
  Frames(60);
  m.HideTooltip();
  EXPECT_EQ(m.m_fTooltipAlpha, 0.0f);
  EXPECT_EQ(m.m_nTooltipRequested, -1);
}

TEST_F(Tooltip, AFixedBoxScrollsALongTextWithAPauseAtEachEnd) {
  SetText(178, Words(60));
  CInterfaceManager& m = g_InterfaceManager;
  const int th = WrappedTextHeight(2, 178, 400);
  ASSERT_GT(th, 100);
  m.ShowTooltip(15);
  EXPECT_TRUE(m.m_bTooltipScrolling);
  EXPECT_EQ(m.m_fTooltipScrollRange, float(th - 80));
  EXPECT_EQ(m.m_rcTooltip.top, 100);
  EXPECT_EQ(m.m_rcTooltip.bottom, 100 + 80 + 2);
  Frames(50);   // the delay
  Frames(100);  // the pause
  EXPECT_EQ(m.m_fTooltipScroll, 0.0f);
  Frames(50);
  EXPECT_NEAR(m.m_fTooltipScroll, 6.0f, 0.3f);  // 6 pixels a second
  int frames = 0;
  while (m.m_fTooltipScroll < m.m_fTooltipScrollRange && frames < 100000) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, (th - 80 - 6) / 6.0f, 0.1f);
  Frames(99);
  EXPECT_GE(m.m_fTooltipScroll, m.m_fTooltipScrollRange);  // waits at the end
  Frames(2);
  EXPECT_EQ(m.m_fTooltipScroll, 0.0f);  // then jumps back

  // A short text in the fixed box is centred in it and does not scroll.
  SetText(179, u"Short");
  m.ShowTooltip(16);
  const int shortHeight = WrappedTextHeight(2, 179, 400);
  EXPECT_FALSE(m.m_bTooltipScrolling);
  EXPECT_EQ(m.m_rcTooltip.top, 100 + (80 - shortHeight) / 2);
  EXPECT_EQ(m.m_rcTooltip.bottom, m.m_rcTooltip.top + shortHeight + 2);
}

}  // namespace

namespace {

// A hovered control's tooltip keeps off its window's title band, one title line along the
// window's top, panel and opening wobble included: above the window where the screen has room,
// else below the band; a tooltip already clear of the band stays where its row puts it. Row 15
// (the full-screen check box's) sits about y 131.
TEST_F(Tooltip, AControlsTooltipKeepsOffItsWindowsTitle) {
  const int reach = 15, band = g_Fonts[0].m_nLineHeight;
  struct Case {
    const char* name;
    int windowY;
    bool above, moved;
  };
  const Case cases[] = {
      {"the options where they open", 80, true, true},
      {"a window at the top of the screen", 20, false, true},
      {"a window far below the row's place", 300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInterfaceWindow* w =
        Open({WND_OPTIONS, 220, c.windowY, CT_CHECKBOX, 1, 85, 250, 20, 20, -1, 15});
    ASSERT_NE(w, nullptr);
    g_InterfaceManager.ShowTooltip(15);
    const ::Rect own = g_InterfaceManager.m_rcTooltip;
    g_InterfaceManager.ShowTooltip(-1);
    g_InterfaceManager.HideTooltip();
    MouseOn(*Control(w, 0), BTN_UP);
    Frames(2);
    ASSERT_EQ(g_InterfaceManager.m_nTooltipShown, 15);
    const ::Rect r = g_InterfaceManager.m_rcTooltip;
    EXPECT_EQ(r.bottom - r.top, own.bottom - own.top);
    EXPECT_EQ(r.top != own.top, c.moved);
    const bool clear = r.bottom + reach <= c.windowY || r.top - reach >= c.windowY + band;
    EXPECT_TRUE(clear);
    if (c.above) {
      EXPECT_LE(r.bottom + reach, c.windowY);
      EXPECT_GE(r.top - reach, 0);
    }
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
}

}  // namespace
