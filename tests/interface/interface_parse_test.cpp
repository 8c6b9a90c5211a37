// Window tables: each control kind's size from the interface bank's hit boxes and the fonts, the
// automatic scrollbar and OK button, and tables that end early, run short or go wrong.
#include "tests/interface/interface_fixture.h"

namespace {

using Parse = InterfaceTest;

// One table holds a control of almost every kind, so a changed field order or default size shows
// here. The expected sizes are read from the loaded bank and fonts rather than written as numbers,
// so new art does not break the test, while the defaults the parser supplies itself are literal.
TEST_F(Parse, EachKindTakesItsSizeFromTheBankAndTheFonts) {
  SetText(300, u"Play");
  // The table opens with three integers, the window's id and its corner, here (100, 50). Each
  // record then gives type, id, x, y, w and h, followed by fields that depend on the type, so
  // records differ in length: a button takes 8 integers, a text 10. Positions are relative to the
  // corner.
  const std::vector<int> desc = {
      1,
      100,
      50,
      CT_BUTTON,
      5,
      200,
      10,
      -1,
      99,
      300,
      3,  // centred on x 200, as wide as its caption
      CT_BUTTON,
      6,
      20,
      60,
      150,
      99,
      300,
      -1,  // the table's h is ignored
      CT_HSLIDER,
      2,
      40,
      115,
      265,
      -1,
      -1,
      CT_VSCROLL,
      8,
      0,
      0,
      0,
      -1,
      -1,
      7,
      CT_EDIT,
      31,
      35,
      220,
      -1,
      -1,
      -1,
      CT_CHECKBOX,
      1,
      85,
      250,
      20,
      20,
      -1,
      15,
      CT_IMAGE_BUTTON,
      9,
      0,
      0,
      0,
      0,
      -1,
      IFA_OK_BUTTON,
      4,
      CT_ARROW,
      14,
      10,
      20,
      -1,
      -1,
      -1,
      2,
      CT_BACKDROP,
      0,
      0,
      0,
      385,
      -1,
      -1,
      CT_TITLED_PANEL,
      0,
      0,
      0,
      -1,
      -1,
      -1,
      CT_TEXT,
      0,
      0,
      0,
      0,
      0,
      300,
      1,
      2,
      70,
      CT_TEXT,
      0,
      0,
      0,
      100,
      0,
      300,
      2,
      0,
      100,
      CT_MESSAGE,
      0,
      0,
      0,
      400,
      -1,
      300,
      2,
  };
  CInterfaceWindow* w = Open(desc);
  ASSERT_NE(w, nullptr);
  // None of these records adds an automatic control, so the indexes below follow the order of the
  // table.
  ASSERT_EQ(w->m_Controls.size(), 13u);
  const SpriteHitBox cap0 = InterfaceHitBox(IFA_BUTTON, 0), mid = InterfaceHitBox(IFA_BUTTON, 1),
                     cap2 = InterfaceHitBox(IFA_BUTTON, 2);
  ASSERT_GT(mid.h, 0);
  const CInterfaceControl& b = *Control(w, 0);
  const int caption =
      g_Fonts[1].GetTextWidth(g_pStrings->GetGlyphs(300), g_pStrings->GetLength(300));
  // With w -1 the button is its caption plus both end caps and 30 pixels of padding, and its x is
  // then the centre: 100 + 200 = 300, less half the width. The second button has a width of its
  // own, so its x stays a left edge: 100 + 20 = 120.
  EXPECT_EQ(b.m_nW, caption + cap0.w + cap2.w + 30);
  EXPECT_EQ(b.m_nX, 300 - b.m_nW / 2);
  EXPECT_EQ(b.m_nY, 60);
  EXPECT_EQ(b.m_nH, mid.h);
  EXPECT_EQ(b.m_nTooltip, 3);
  EXPECT_EQ(b.m_nLength, g_pStrings->GetLength(300));
  EXPECT_EQ(Control(w, 1)->m_nW, 150);
  EXPECT_EQ(Control(w, 1)->m_nX, 120);
  EXPECT_EQ(Control(w, 1)->m_nH, mid.h);

  const CInterfaceControl& slider = *Control(w, 2);
  const SpriteHitBox thumb = InterfaceHitBox(IFA_SLIDER, 4);
  EXPECT_EQ(slider.m_nH, InterfaceHitBox(IFA_SLIDER, 3).h);
  // The slider's range is its thumb's travel in pixels: the table's width of 265 less the thumb
  // and the two end parts.
  EXPECT_EQ(slider.m_nMax,
            265 - thumb.w - InterfaceHitBox(IFA_SLIDER, 0).w - InterfaceHitBox(IFA_SLIDER, 7).w);
  EXPECT_GT(slider.m_nMax, 0);

  const CInterfaceControl& bar = *Control(w, 3);
  // A height of -1 gives the scrollbar 200 pixels. Its range is again the thumb's travel, what
  // remains after the thumb and both end parts.
  EXPECT_EQ(bar.m_nH, 200);
  EXPECT_EQ(bar.m_nW, InterfaceHitBox(IFA_SCROLLBAR, 4).w);
  EXPECT_EQ(bar.m_nLinkedId, 7);
  EXPECT_EQ(bar.m_nMax, 200 - bar.m_nThumbH - bar.m_nPartAH - bar.m_nPartBH);

  const CInterfaceControl& edit = *Control(w, 4);
  EXPECT_EQ(edit.m_nW, 64);
  EXPECT_EQ(edit.m_nH, InterfaceHitBox(IFA_EDIT, 1).h);
  ASSERT_TRUE(edit.m_pChars && edit.m_pGlyphs);
  EXPECT_EQ(edit.m_nLength, 0);
  // The glyphs must already end at the first place while nothing is typed.
  EXPECT_EQ(edit.m_pGlyphs[0], GLYPH_NONE);

  const SpriteHitBox box = InterfaceHitBox(IFA_CHECKBOX, 0);
  // The 20 by 20 in the table does not count; the box takes the size of its hit box.
  EXPECT_EQ(Control(w, 5)->m_nW, box.w);
  EXPECT_EQ(Control(w, 5)->m_nH, box.h);
  EXPECT_EQ(Control(w, 5)->m_nTooltip, 15);
  EXPECT_EQ(Control(w, 6)->m_nAnimation, IFA_OK_BUTTON);
  EXPECT_GT(Control(w, 6)->m_nW, 0);
  EXPECT_EQ(Control(w, 6)->m_nTooltip, 4);
  // An arrow of -1, -1 ends 100 pixels right of the window's corner.
  EXPECT_EQ(Control(w, 7)->m_nX, 110);
  // An arrow keeps its end point in m_nW and m_nH, in screen coordinates: 100 + 100 = 200 across
  // and the corner's own 50 down.
  EXPECT_EQ(Control(w, 7)->m_nW, 200);
  EXPECT_EQ(Control(w, 7)->m_nH, 50);
  EXPECT_EQ(Control(w, 7)->m_nTextFlags, 2);
  EXPECT_EQ(Control(w, 8)->m_nW, InterfaceHitBox(IFA_BACKDROP, 0).w);
  EXPECT_EQ(Control(w, 8)->m_nH, InterfaceHitBox(IFA_BACKDROP, 0).h);
  EXPECT_EQ(Control(w, 9)->m_nW, 250);
  EXPECT_EQ(Control(w, 9)->m_nH, 200);
  // Width 0 means the text is not wrapped.
  EXPECT_EQ(Control(w, 10)->m_nW, 0);  // one line
  EXPECT_EQ(Control(w, 10)->m_nScale, 70);
  EXPECT_EQ(Control(w, 11)->m_nH, g_Fonts[2].m_nLineHeight);
  // A message with h -1 is as tall as its wrapped text plus 2; "Play" takes a single line of font
  // 2.
  EXPECT_EQ(Control(w, 12)->m_nH, g_Fonts[2].m_nLineHeight + 2);
  EXPECT_TRUE(m_Log.empty());

  // An image button of an animation the bank lacks measures nothing and so takes no input.
  CInterfaceWindow* odd = Open({1, 0, 0, CT_IMAGE_BUTTON, 9, 5, 5, 0, 0, -1, 999, 3});
  EXPECT_EQ(Control(odd, 0)->m_nW, 0);
  EXPECT_EQ(Control(odd, 0)->m_nH, 0);
}

TEST_F(Parse, ATallListGetsAScrollbarInFrontAndATextBoxOfHeightMinusTwoItsOk) {
  SetText(301, Words(120));
  const std::vector<int> desc = {3,   220,        80, CT_LIST, 6,  50,  60, -1,  -1,
                                 301, CT_TEXTBOX, 7,  10,      10, 300, -2, 301, 1};
  // The scrollbar goes in just before its list and the OK button just after its text box, so two
  // records give four controls.
  CInterfaceWindow* w = Open(desc);
  ASSERT_EQ(w->m_Controls.size(), 4u);
  const CInterfaceControl& bar = *Control(w, 0);
  const CInterfaceControl& list = *Control(w, 1);
  const int up = InterfaceHitBox(IFA_SCROLLBAR, 0).w;
  EXPECT_EQ(bar.m_nType, CT_VSCROLL);
  EXPECT_EQ(bar.m_nId, 0);
  EXPECT_EQ(bar.m_nLinkedId, 6);
  EXPECT_EQ(bar.m_nThumbH, InterfaceHitBox(IFA_SCROLLBAR, 5).h);
  // The list stands at x 220 + 50 = 270 and y 80 + 60 = 140 with the default 250 by 200. Its bar
  // reaches 5 pixels past the right edge and 10 above and below, hence the height of 220.
  EXPECT_EQ(bar.m_nX, 270 + 250 - up + 5);
  EXPECT_EQ(bar.m_nY, 140 - 10);
  EXPECT_EQ(bar.m_nH, 220);
  EXPECT_EQ(list.m_nW, 250 - bar.m_nW);
  EXPECT_EQ(list.m_rcText.right, list.m_nX + list.m_nW);
  // The text is measured at the width left beside the bar, since narrowing the list can add lines.
  // The scroll range is what exceeds the 200 visible pixels, plus 10.
  EXPECT_EQ(list.m_nMax, WrappedTextHeight(1, 301, list.m_nW) - 200 + 10);

  // The text box is as tall as its text plus 30, which its text then fits: OK, no scrollbar.
  const CInterfaceControl& box = *Control(w, 2);
  const CInterfaceControl& ok = *Control(w, 3);
  const int th = WrappedTextHeight(1, 301, 300);
  EXPECT_EQ(box.m_nH, th + 30);
  EXPECT_EQ(box.m_nMax, 0);
  EXPECT_EQ(ok.m_nType, CT_IMAGE_BUTTON);
  EXPECT_EQ(ok.m_nId, ID_AUTO_OK);
  EXPECT_EQ(ok.m_nW, InterfaceHitBox(IFA_OK_BUTTON, 0).w);
  // The button is centred 8 pixels right of the box's right edge (230 + 300), and its top lies 22
  // above the box's bottom, at th + 8 of th + 30.
  EXPECT_EQ(ok.m_nX, 230 + 300 - ok.m_nW / 2 + 8);
  EXPECT_EQ(ok.m_nY, 90 + th + 8);
}

TEST_F(Parse, AFixedTextBoxTallerTextScrollsAndAShortListHasNoBar) {
  SetText(301, Words(120));
  SetText(302, u"one");
  CInterfaceWindow* w =
      Open({3, 0, 0, CT_TEXTBOX_2, 7, 10, 10, 300, 100, 301, 1, CT_LIST, 6, 0, 0, -1, -1, 302});
  ASSERT_EQ(w->m_Controls.size(), 3u);
  const CInterfaceControl& bar = *Control(w, 0);
  const CInterfaceControl& box = *Control(w, 1);
  const int up = InterfaceHitBox(IFA_SCROLLBAR, 0).w;
  EXPECT_EQ(bar.m_nX, 10 + 300 - up);
  EXPECT_EQ(bar.m_nH, 100);
  // Unlike a list's, this bar stays inside the box's 300 pixels, and the text gives up its width
  // and 7 more. The range therefore uses the narrowed width.
  EXPECT_EQ(box.m_nW, 300 - up - 7);
  EXPECT_EQ(box.m_nMax, WrappedTextHeight(1, 301, box.m_nW) - 100);
  EXPECT_EQ(Control(w, 2)->m_nType, CT_LIST);
  EXPECT_EQ(Control(w, 2)->m_nMax, 0);
}

// The menus pass their exact length with no -1; tutorials are 100 integers with a -1 and zeros.
TEST_F(Parse, ATableEndsAtItsCountOrAtMinusOne) {
  // The -1 that closes the CT_DIM record is a field, not the end: only a -1 where a type is
  // expected ends the table.
  EXPECT_EQ(Open({4, 0, 0, CT_DIM, 0, 0, 0, 800, 600, -1, CT_PANEL, 0, 0, 0, 10, 10, 3})
                ->m_Controls.size(),
            2u);
  // The -1 after the arrow sits at index 19; the 80 zeros behind it must not be read as records.
  std::vector<int> tutorial(100, 0);
  const int head[] = {50, 0,        0, CT_MESSAGE, 0,   180, 400, 400, -1, 186,
                      2,  CT_ARROW, 0, 461,        298, 471, 298, -1,  0,  -1};
  std::copy(std::begin(head), std::end(head), tutorial.begin());
  EXPECT_EQ(Open(tutorial)->m_Controls.size(), 2u);
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(Parse, ARecordThatDoesNotFitOrHasAnUnknownTypeEndsTheTableWithOneLine) {
  // Each table goes wrong in one place, and the controls before it are kept. In the second, the
  // valid CT_DIM after type 99 is lost too, because the length of an unknown record cannot be
  // known. The fourth shows that a negative type other than -1 is an error, not an end.
  struct Case {
    std::vector<int> desc;
    size_t controls;
  } cases[] = {
      {{12, 0, 0, CT_DIM, 0, 0, 0, 800, 600, -1, CT_BUTTON, 22, 0, 0, 10, 10, 20},
       1},  // tooltip missing
      {{12, 0, 0, CT_PANEL, 0, 0, 0, 10, 10, 3, 99, 0, 0, 0, 0, 0, 0, CT_DIM, 0, 0, 0, 1, 1, -1},
       1},
      {{12, 0, 0, CT_TEXT, 0, 0, 0, 0, 0, 5, 7, 2, 100}, 0},  // font 7
      {{12, 0, 0, -5, 0, 0, 0, 0, 0, 0}, 0},
      {{12, 0, 0, CT_EDIT, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    m_Log.clear();
    CInterfaceWindow* w = Open(c.desc);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_Controls.size(), c.controls) << c.desc[3];
    ASSERT_EQ(m_Log.size(), 1u) << c.desc[3];
    EXPECT_NE(m_Log[0].find("Window 12"), std::string::npos) << m_Log[0];
  }
  m_Log.clear();
  // Two integers do not even fill the three at the head of a table, so there is no window at all,
  // only the log line.
  const int shortDesc[] = {12, 0};
  EXPECT_EQ(g_InterfaceManager.CreateWindow(shortDesc, 2, true, true, false, false, false, 0, false,
                                            false, 0, 0),
            nullptr);
  EXPECT_EQ(m_Log.size(), 1u);
}

// A dialogue index outside the records starts a dialogue without lines.
TEST_F(Parse, ADialogueStartsWithItsFirstLineAndAnUnknownOneWithNone) {
  // A leftover count shows that opening a dialogue starts the lines afresh instead of adding to
  // them.
  g_DialogueLines.nCount = 5;
  CInterfaceWindow* w = Open({26, 0, 0, CT_DIALOGUE, 0, 0, 0, 800, 600, 2});
  EXPECT_EQ(g_DialogueLines.nCount, 1);
  EXPECT_EQ(g_DialogueLines.lines[0].nSpeaker, 1);
  EXPECT_EQ(g_DialogueLines.lines[0].nTextId, 302);
  EXPECT_EQ(g_DialogueLines.lines[0].fAlpha, 0.0f);
  // The control keeps the dialogue's index, while the lines themselves live in the global
  // g_DialogueLines.
  EXPECT_EQ(Control(w, 0)->m_nValue, 2);
  Open({26, 0, 0, CT_DIALOGUE, 0, 0, 0, 800, 600, 7});
  EXPECT_EQ(g_DialogueLines.nCount, 0);
}

}  // namespace
