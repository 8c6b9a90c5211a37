// The focus window's mouse input: one click per press and release, nothing while a window fades,
// list rows, held arrows, thumb drags (a bar without travel included), check boxes, tutorials'
// and dialogues' presses, handlers that close every window from inside the pass, and the keys,
// which reach every edit whatever has the focus.
#include "tests/interface/interface_fixture.h"

namespace {

using Input = InterfaceTest;

const std::vector<int> kButtonWindow = {6, 220, 80, CT_BUTTON, 22, 100, 100, 120, -1, -1, 7};

// Hover, press, hold, release, then up again, over the control (which the click may free).
void Click(const CInterfaceControl& c) {
  const int x = c.m_nX + c.m_nW / 2, y = c.m_nY + c.m_nH / 2;
  for (int button : {BTN_UP, BTN_PRESSED, BTN_HELD, BTN_RELEASED, BTN_UP}) {
    InterfaceTest::Mouse(x, y, button);
    InterfaceTest::Frames(1);
  }
}

TEST_F(Input, OnePressAndReleaseOverAButtonIsOneClickAndTheTooltipGoesAtOnce) {
  CInterfaceWindow* w = Open(kButtonWindow);
  CInterfaceControl& b = *Control(w, 0);
  MouseOn(b, BTN_UP);
  Frames(1);
  EXPECT_EQ(b.m_wHot, HOT_HOVER);
  EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, 7);
  Frames(60);  // the tooltip shows
  EXPECT_GT(g_InterfaceManager.m_fTooltipAlpha, 0.0f);
  Click(b);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_CLICK, 22, 6, 0}}));
  EXPECT_EQ(g_InterfaceManager.m_fTooltipAlpha, 0.0f);
  Frames(5);
  EXPECT_EQ(g_TestEvents.size(), 1u);

  // Pressed on the button and released elsewhere: no click. Pressed elsewhere and released over
  // it: a click.
  g_TestEvents.clear();
  MouseOn(b, BTN_PRESSED);
  Frames(1);
  Mouse(10, 10, BTN_HELD);
  Frames(1);
  Mouse(10, 10, BTN_RELEASED);
  Frames(1);
  EXPECT_TRUE(g_TestEvents.empty());
  Mouse(10, 10, BTN_PRESSED);
  Frames(1);
  MouseOn(b, BTN_HELD);
  Frames(1);
  MouseOn(b, BTN_RELEASED);
  Frames(1);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_CLICK, 22, 6, 0}}));
}

TEST_F(Input, AWindowTakesNoInputWhileItFadesOrAScreenTransitionRuns) {
  CInterfaceWindow* w = Open(kButtonWindow, true);
  Click(*Control(w, 0));
  EXPECT_TRUE(g_TestEvents.empty());
  Frames(25);
  ASSERT_EQ(w->m_fFading, 0.0f);
  g_Transition.bRunning = true;
  Click(*Control(w, 0));
  EXPECT_TRUE(g_TestEvents.empty());
  g_Transition.bRunning = false;
  Click(*Control(w, 0));
  EXPECT_EQ(g_TestEvents.size(), 1u);
  // The window below a focus window never takes input.
  Open({7, 0, 0, CT_PANEL, 0, 600, 0, 10, 10, 3});
  g_TestEvents.clear();
  Click(*Control(w, 0));
  EXPECT_TRUE(g_TestEvents.empty());
}

TEST_F(Input, AListPressSelectsOnlyAnotherOfItsRows) {
  SetText(301, u"a b c d e");
  CInterfaceWindow* w = Open({3, 0, 0, CT_LIST, 6, 100, 100, 200, 120, 301});
  CInterfaceControl& list = *Control(w, 0);
  list.m_nRows = 3;
  const int lh = g_Fonts[1].m_nLineHeight;
  auto pressRow = [&](int row) {
    Mouse(150, 100 + row * lh + 2, BTN_UP);
    Frames(1);
    Mouse(150, 100 + row * lh + 2, BTN_PRESSED);
    Frames(1);
  };
  pressRow(2);
  pressRow(2);  // the selected row: nothing
  pressRow(3);  // beyond the rows: nothing
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_LIST_SELECT, 6, 3, 2}}));
  EXPECT_EQ(list.m_nSelection, 2);
  // A font without height has no rows to hit.
  g_Fonts[1].m_nLineHeight = 0;
  pressRow(1);
  EXPECT_EQ(list.m_nSelection, 2);
  g_Fonts[1].m_nLineHeight = lh;
}

// A list scrolled down to a row shows it whole, and a press goes by the rows as drawn: the first
// shown row is the first row below the top, and the strip under the last whole row takes nothing.
TEST_F(Input, AScrolledListShowsTheRowAndPressesGoByTheRowsShown) {
  std::u16string text;
  for (int i = 0; i < 12; ++i) text += u"Row\n";
  SetText(301, text);
  ASSERT_TRUE(Open({3, 0, 0, CT_LIST, 6, 100, 100, 250, 120, 301}));
  CInterfaceControl& list = *g_InterfaceManager.GetControl(6);
  list.m_nRows = 12;
  const int lh = g_Fonts[1].m_nLineHeight, shown = ListVisibleRows(list);
  ASSERT_GT(shown, 1);
  ASSERT_LT(shown, 12);
  for (int row : {0, shown - 1, shown, 9, 11}) {
    ScrollListToRow(list, row);
    const int first = ListFirstRow(list);
    EXPECT_LE(first, row);
    EXPECT_LT(row, first + shown);
  }
  ScrollListToRow(list, 9);
  const int first = ListFirstRow(list);
  ASSERT_GT(first, 0);
  auto press = [&](int y) {
    Mouse(150, y, BTN_UP);
    Frames(1);
    Mouse(150, y, BTN_PRESSED);
    Frames(1);
  };
  press(100 + lh / 2);
  EXPECT_EQ(list.m_nSelection, first);
  press(100 + shown * lh + 1);  // below the last whole row
  EXPECT_EQ(list.m_nSelection, first);
}

TEST_F(Input, AnArrowsPressScrollsARowThenItsHoldAHundredPixelsASecondAndTheListFollows) {
  SetText(301, Words(200));
  CInterfaceWindow* w = Open({3, 0, 0, CT_LIST, 6, 100, 100, 250, 120, 301});
  CInterfaceControl& bar = *Control(w, 0);
  CInterfaceControl& list = *Control(w, 1);
  ASSERT_EQ(bar.m_nType, CT_VSCROLL);
  ASSERT_GT(bar.m_nMax, 60);
  const int x = bar.m_nX + bar.m_nPartBW / 2, y = bar.m_nY + bar.m_nH - bar.m_nPartBH / 2;
  Mouse(x, y, BTN_UP);
  Frames(1);
  Mouse(x, y, BTN_PRESSED);
  Frames(1);
  // The press itself moves the list one row, and the thumb goes along.
  EXPECT_EQ(ListFirstRow(list), 1);
  EXPECT_EQ(list.m_nValue, FontLineHeight(list.m_nFont));
  const int nPressed = bar.m_nValue;
  EXPECT_NEAR(nPressed, list.m_nValue * bar.m_nMax / list.m_nMax, 1);
  EXPECT_EQ(bar.m_wHot, HOT_LAST_ARROW);
  Mouse(x, y, BTN_HELD);
  Frames(25, 0.02f);  // half a second
  EXPECT_NEAR(bar.m_nValue, nPressed + 50, 2);
  EXPECT_EQ(list.m_nValue, int(float(bar.m_nValue) * float(list.m_nMax) / float(bar.m_nMax)));
  EXPECT_NEAR(bar.m_fRatio, float(bar.m_nValue) / float(bar.m_nMax), 1e-6);
  EXPECT_TRUE(g_TestEvents.empty());  // a linked bar raises nothing
  Frames(200, 0.02f);
  EXPECT_EQ(bar.m_nValue, bar.m_nMax);  // and stops at its end
}

TEST_F(Input, ASliderThumbFollowsTheMousePastItsCentreAndABarWithoutTravelNeverMoves) {
  CInterfaceWindow* w =
      Open({1,   0,  0,  CT_HSLIDER, 2,          40, 115, 265, -1, -1, CT_HSLIDER, 3, 40,
            200, 10, -1, -1,         CT_VSCROLL, 9,  400, 100, 0,  10, -1,         77});
  CInterfaceControl& s = *Control(w, 0);
  ASSERT_GT(s.m_nMax, 50);
  const int cx = s.m_nX + s.m_nPartAW + s.m_nThumbW / 2, cy = s.m_nY + s.m_nH / 2;
  Mouse(cx, cy, BTN_UP);
  Frames(1);
  Mouse(cx, cy, BTN_PRESSED);
  Frames(1);
  Mouse(cx, cy, BTN_HELD);
  Frames(1);
  EXPECT_TRUE(g_bDragging);
  EXPECT_EQ(g_pDragControl, &s);
  Mouse(cx + 30, cy + 40, BTN_HELD);  // far off the slider: the drag goes on
  Frames(1);
  EXPECT_EQ(s.m_nValue, 30);
  Mouse(cx + 1000, cy, BTN_HELD);  // the thumb stops at the end
  Frames(1);
  EXPECT_EQ(s.m_nValue, s.m_nMax);
  Mouse(cx + 990, cy, BTN_HELD);  // back left, but still right of the centre: the thumb stays
  Frames(1);
  EXPECT_EQ(s.m_nValue, s.m_nMax);
  Mouse(cx + 990, cy, BTN_RELEASED);
  Frames(1);
  EXPECT_FALSE(g_bDragging);
  EXPECT_EQ(g_pDragControl, nullptr);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_SLIDER, 2, 1, 0}, {UIE_SLIDER, 2, 1, 0}}));

  // The left arrow at 0 raises nothing.
  s.m_nValue = 0;
  g_TestEvents.clear();
  Mouse(s.m_nX + 1, cy, BTN_UP);
  Frames(2);
  Mouse(s.m_nX + 1, cy, BTN_PRESSED);
  Frames(1);
  EXPECT_TRUE(g_TestEvents.empty());
  // The right arrow's press moves it a twentieth of its travel.
  Mouse(s.m_nX + s.m_nW - 1, cy, BTN_UP);
  Frames(2);
  Mouse(s.m_nX + s.m_nW - 1, cy, BTN_PRESSED);
  Frames(1);
  EXPECT_EQ(s.m_nValue, s.m_nMax / 20);
  s.m_nValue = 0;
  g_TestEvents.clear();

  // Too narrow for its thumb and arrows, and a bar whose linked control is gone: arrows, drags
  // and their followers stay put.
  for (size_t i : {1u, 2u}) {
    CInterfaceControl& c = *Control(w, i);
    ASSERT_LE(c.m_nMax, 0);
    for (int x : {c.m_nX + 1, c.m_nX + c.m_nW - 1}) {
      for (int button : {BTN_UP, BTN_PRESSED, BTN_HELD, BTN_HELD, BTN_RELEASED, BTN_UP}) {
        Mouse(x, c.m_nY + 2, button);
        Frames(1);
        Mouse(x + 5, c.m_nY + 7, button);
        Frames(1);
      }
    }
    EXPECT_EQ(c.m_nValue, 0);
    EXPECT_EQ(c.m_fRatio, 0.0f);
    EXPECT_FALSE(c.Scroll(1));
  }
  for (const GuiEvent& e : g_TestEvents) EXPECT_EQ(e.nEvent, UIE_MOUSE_LEAVE);
}

// Automatic scrollbars all have id 0: the drag keeps the very control it began on, and forgets
// it when its window goes.
TEST_F(Input, ADragKeepsItsOwnBarAndEndsWithItsWindow) {
  SetText(301, Words(200));
  CInterfaceWindow* w =
      Open({3, 0, 0, CT_LIST, 6, 100, 100, 200, 120, 301, CT_LIST, 7, 400, 100, 200, 120, 301});
  CInterfaceControl& first = *Control(w, 0);
  CInterfaceControl& second = *Control(w, 2);
  ASSERT_EQ(second.m_nType, CT_VSCROLL);
  const int x = second.m_nX + second.m_nThumbW / 2,
            y = second.m_nY + second.m_nPartAH + second.m_nThumbH / 2;
  for (int button : {BTN_UP, BTN_PRESSED, BTN_HELD}) {
    Mouse(x, y, button);
    Frames(1);
  }
  Mouse(x, y + 20, BTN_HELD);
  Frames(1);
  EXPECT_EQ(g_pDragControl, &second);
  EXPECT_EQ(second.m_nValue, 20);
  EXPECT_EQ(first.m_nValue, 0);
  g_InterfaceManager.CloseAllWindows(true);
  Frames(1);
  EXPECT_EQ(g_pDragControl, nullptr);
  EXPECT_FALSE(g_bDragging);
  Open({3, 0, 0, CT_PANEL, 0, 0, 0, 800, 600, 3});
  Mouse(x, y + 40, BTN_HELD);
  Frames(3);
}

TEST_F(Input, ACheckBoxTogglesOnItsReleaseAndATutorialClosesOnAnyPress) {
  CInterfaceWindow* w = Open({1, 0, 0, CT_CHECKBOX, 20, 85, 295, 20, 20, -1, 16});
  Click(*Control(w, 0));
  EXPECT_TRUE(Control(w, 0)->m_bChecked);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_CHECK, 20, 1, 0}}));

  SetText(186, u"Swap two pieces");
  CInterfaceWindow* tutorial = Open({50, 0, 0, CT_MESSAGE, 0, 180, 400, 400, -1, 186, 2});
  Mouse(5, 5, BTN_PRESSED);
  Frames(1);
  EXPECT_TRUE(tutorial->m_bClosing);
  EXPECT_FALSE(w->m_bClosing);
}

// With n lines, n - 1 presses show them all and one more closes the dialogue, but only once the
// last line has faded in.
TEST_F(Input, ADialogueShowsALinePerPressAndClosesWhenAllAreShown) {
  CInterfaceWindow* w = g_InterfaceManager.CreateWindow(
      std::vector<int>{26, 0, 0, CT_DIALOGUE, 0, 0, 0, 800, 600, 0}.data(), 10, true, true, false,
      true, false, 5, false, false, 0, -300);
  auto press = [](float dt) {
    Mouse(400, 300, BTN_PRESSED);
    Frames(1, dt);
    Mouse(400, 300, BTN_UP);
  };
  for (int i = 0; i < 3; ++i) press(0.02f);
  EXPECT_EQ(g_DialogueLines.nCount, 4);
  press(0.02f);  // the last line is still fading in
  EXPECT_FALSE(w->m_bClosing);
  Frames(30);
  press(0.02f);
  EXPECT_TRUE(w->m_bClosing);
}

// Typing and keys reach every edit of every window, faded in or not, under another window or
// not; Enter clicks once per edit, from the edit's window, but never while a screen transition
// runs.
TEST_F(Input, KeysReachEveryEditButEnterWaitsForTheTransition) {
  CInterfaceWindow* name = Open({2, 220, 80, CT_EDIT, 31, 35, 220, 285, -1, -1}, true);
  g_InterfaceManager.OnChar(u'a');  // still fading in
  ASSERT_GT(name->m_fFading, 0.0f);
  EXPECT_EQ(Control(name, 0)->m_nLength, 1);
  g_InterfaceManager.OnKeyDown(app::Key::Enter);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_CLICK, ID_ENTER_CLICK, 2, 0}}));

  CInterfaceWindow* other =
      Open({12, 0, 0, CT_PANEL, 0, 0, 0, 10, 10, 3, CT_EDIT, 32, 35, 320, 285, -1, -1});
  g_InterfaceManager.OnChar(u'b');
  EXPECT_EQ(Control(name, 0)->m_nLength, 2);
  EXPECT_EQ(Control(other, 1)->m_nLength, 1);
  g_InterfaceManager.OnKeyDown(app::Key::Backspace);
  EXPECT_EQ(Control(name, 0)->m_nLength, 1);
  EXPECT_EQ(Control(other, 1)->m_nLength, 0);
  g_TestEvents.clear();
  g_InterfaceManager.OnKeyDown(app::Key::Enter);
  EXPECT_EQ(g_TestEvents, (std::vector<GuiEvent>{{UIE_CLICK, ID_ENTER_CLICK, 2, 0},
                                                 {UIE_CLICK, ID_ENTER_CLICK, 12, 0}}));

  // A click that starts a transition is the last: the second edit's waits, as does every Enter
  // until the transition ends, while typing and Backspace go on.
  g_TestEvents.clear();
  g_pTestEventAction = [](const GuiEvent&) { g_Transition.bRunning = true; };
  g_InterfaceManager.OnKeyDown(app::Key::Enter);
  g_InterfaceManager.OnKeyDown(app::Key::Enter);
  g_InterfaceManager.OnChar(u'c');
  g_InterfaceManager.OnChar(u'd');
  g_InterfaceManager.OnKeyDown(app::Key::Backspace);
  g_Transition.bRunning = false;
  EXPECT_EQ(g_TestEvents.size(), 1u);
  EXPECT_EQ(Control(name, 0)->m_nLength, 2);
  EXPECT_EQ(Control(other, 1)->m_nLength, 1);
}

// A handler that leaves the screen closes every window and runs the interface once more from
// inside the update: nothing may be read from the windows it freed (the asan build checks).
TEST_F(Input, AHandlerThatClosesEverythingAndUpdatesAgainFreesNothingUnderThePass) {
  g_pTestEventAction = [](const GuiEvent&) {
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  };
  CInterfaceWindow* w =
      Open({6,   0,   0,   CT_BUTTON, 22, 100,       100, 120, -1,  -1,  7,  CT_HSLIDER, 2,
            100, 300, 265, -1,        -1, CT_BUTTON, 23,  100, 400, 120, -1, -1,         7});
  Click(*Control(w, 0));
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());
  EXPECT_EQ(g_TestEvents.size(), 1u);

  // The timer of one window while another is walked.
  std::vector<int> panel = {8, 0, 0, CT_PANEL, 0, 0, 0, 10, 10, 3};
  g_InterfaceManager.CreateWindow(panel.data(), int(panel.size()), false, true, false, false, true,
                                  0.01f, false, false, 0, 0);
  g_InterfaceManager.CreateWindow(panel.data(), int(panel.size()), false, true, false, false, true,
                                  0.01f, false, false, 0, 0);
  Frames(2);
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());
  EXPECT_EQ(g_TestEvents.size(), 3u);

  // A slider event from a drag, then Enter in an edit.
  w = Open({6, 0, 0, CT_HSLIDER, 2, 100, 300, 265, -1, -1, CT_EDIT, 31, 35, 220, 285, -1, -1});
  CInterfaceControl& s = *Control(w, 0);
  Mouse(s.m_nX + 2, s.m_nY + 2, BTN_UP);
  Frames(1);
  Mouse(s.m_nX + s.m_nW - 2, s.m_nY + 2, BTN_PRESSED);
  Frames(1);
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());
  w = Open({6, 0, 0, CT_EDIT, 31, 35, 220, 285, -1, -1, CT_EDIT, 32, 35, 320, 285, -1, -1});
  g_InterfaceManager.OnKeyDown(app::Key::Enter);
  EXPECT_TRUE(g_InterfaceManager.m_Windows.empty());
  EXPECT_EQ(g_TestEvents.back(), (GuiEvent{UIE_CLICK, ID_ENTER_CLICK, 6, 0}));
}

}  // namespace
