// The interface's drawing: where a callout goes whatever its width, how the dialogue's stack
// stays on the screen, and real offscreen frames of each family of controls (buttons, panels and
// text, slider, list and scrollbar, check box and edit, the dialogue, the tooltip and callout)
// probed for their panels and their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "interface/interface_render.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "tests/support/game_device.h"

// ---- layouts --------------------------------------------------------------------------------

// The inner rectangle stays within 10 and 790 however wide the bubble is asked to be; the tail
// shows only under the bubble's width.
TEST(CalloutPlace, StaysOnTheScreenWhateverItsWidth) {
  const struct {
    int ax, ay, w, ph;
    CalloutPlace want;
  } cases[] = {
      {400, 300, 150, 40, {398, 243, 150, true}},  // above the anchor, tail under its left end
      {5, 300, 150, 40, {10, 243, 150, false}},    // pushed in from the left: no tail
      {-50, 300, 100, 40, {10, 243, 100, false}},
      {780, 300, 150, 40, {640, 243, 150, false}},  // pushed in from the right
      {700, 300, 150, 40, {640, 243, 150, true}},
      {400, 30, 150, 40, {398, 10, 150, true}},   // kept below the top margin
      {400, 300, 780, 40, {10, 243, 780, true}},  // as wide as the room
      {400, 300, 781, 40, {10, 243, 780, true}},  // wider: narrowed to the room
      {400, 300, 2000, 40, {10, 243, 780, true}},
      {400, 300, 0, 40, {398, 243, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ax) + "," + std::to_string(c.ay) + " w " + std::to_string(c.w));
    const CalloutPlace p = PlaceCallout(c.ax, c.ay, c.w, c.ph);
    EXPECT_EQ(p.left, c.want.left);
    EXPECT_EQ(p.top, c.want.top);
    EXPECT_EQ(p.w, c.want.w);
    EXPECT_EQ(p.tail, c.want.tail);
    EXPECT_GE(p.left, 10);
    EXPECT_LE(p.left + p.w, 790);
  }
}

// The game's dialogues (at most five lines of two rows) stack from the top as they always did;
// a longer stack moves up so its newest panel ends above the bottom band, its spacing unchanged.
TEST(DialogueStack, StartsAtTheTopUntilTheNewestLineWouldReachTheBottomBand) {
  const std::vector<int> five(5, 44), twelve(12, 44), tall{30, 900};
  EXPECT_EQ(DialogueStackTop(five.data(), 5), 0.0f);
  EXPECT_EQ(DialogueStackTop(five.data(), 0), 0.0f);
  const float top = DialogueStackTop(twelve.data(), 12);
  EXPECT_LT(top, 0.0f);
  EXPECT_FLOAT_EQ(top + 11 * (44 + DIALOGUE_LINE_GAP) + 105 + 44 + 14, DIALOGUE_BOTTOM);
  EXPECT_FLOAT_EQ(DialogueStackTop(tall.data(), 2) + (30 + DIALOGUE_LINE_GAP) + 105 + 900 + 14,
                  DIALOGUE_BOTTOM);
}

// ---- offscreen frames -----------------------------------------------------------------------

namespace {

constexpr uint32_t kBackground = 0xFF102030u;

struct Rgb {
  int r, g, b;
};

class InterfaceFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_TRUE(StartGameDevice());
    ASSERT_TRUE(LoadStringTable());
    ASSERT_EQ(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
    const int entries[3][2] = {{MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT0_PICTURE)},
                               {MediaEntry(MEDIA_FONT1_GLYPHS), MediaEntry(MEDIA_FONT1_PICTURE)},
                               {MediaEntry(MEDIA_FONT2_GLYPHS), MediaEntry(MEDIA_FONT2_PICTURE)}};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g_Fonts[i].Load(entries[i][0], entries[i][1]), 0);
    g_nMouseX = g_nMouseY = -100;
    g_nLeftButton = BTN_UP;
    g_fCaretBlink = 0.0f;
  }
  void TearDown() override {
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
    g_DialogueLines.nCount = 0;
    app::Shutdown();
  }

  static CInterfaceWindow* Open(std::vector<int> desc) {
    return g_InterfaceManager.CreateWindow(desc.data(), int(desc.size()), true, true, false, false,
                                           false, 0, false, false, 0, 0);
  }
  static void SetText(int nId, const std::u16string& text) {
    ASSERT_TRUE(g_pStrings->SetString(nId, text.c_str()));
  }

  // One frame of the windows (and whatever `extra` draws inside the same batch), read back.
  void Render(const std::function<void()>& extra = {}) {
    ASSERT_TRUE(RenderGameFrame(
        kBackground,
        [&] {
          g_InterfaceManager.Render(1.0f);
          if (extra) extra();
        },
        m_Frame));
    ASSERT_EQ(m_Frame.size(), size_t(800) * 600 * 4);
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = &m_Frame[(size_t(y) * 800 + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Share of the pixels of [x0, x1) x [y0, y1) that pass.
  double Share(int x0, int y0, int x1, int y1, bool (*pass)(Rgb)) const {
    int n = 0, hit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) hit += pass(At(x, y)) ? 1 : 0;
    return n ? double(hit) / n : 0.0;
  }
  int Count(int x0, int y0, int x1, int y1, bool (*pass)(Rgb)) const {
    return int(Share(x0, y0, x1, y1, pass) * (x1 - x0) * (y1 - y0) + 0.5);
  }

  std::vector<uint8_t> m_Frame;
};

// The colours of the bank: white glyphs, walnut fills, gilt mouldings, terracotta buttons.
bool Glyph(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool Walnut(Rgb c) { return c.r > c.b + 8 && c.r >= c.g && c.g >= c.b && c.r < 120; }
bool Gilt(Rgb c) { return c.r > 140 && c.g > 90 && c.r > c.b + 60; }
bool Terracotta(Rgb c) { return c.r > 110 && c.r > c.g + 30 && c.g > c.b; }
bool Background(Rgb c) { return c.r == 0x10 && c.g == 0x20 && c.b == 0x30; }
bool Green(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool Black(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
bool Dark(Rgb c) { return c.r + c.g + c.b < 150; }

constexpr int kCaption = 300, kLongText = 301;

}  // namespace

// A push button shows its terracotta body under a white caption; a disabled one its pressed body
// under a caption dimmed to grey.
TEST_F(InterfaceFrame, ButtonsShowTheirBodyAndCaptionDisabledOnesDimmed) {
  SetText(kCaption, u"Options");
  ASSERT_TRUE(Open({1, 0, 0, CT_BUTTON, 1, 100, 100, 240, 0, kCaption, -1, CT_BUTTON, 2, 100, 200,
                    240, 0, kCaption, -1}));
  g_InterfaceManager.GetControl(2)->m_bDisabled = true;
  Render();
  EXPECT_GT(Share(108, 108, 135, 130, Terracotta), 0.8) << "the button's body, left of the caption";
  EXPECT_GT(Count(160, 104, 280, 136, Glyph), 40) << "the caption";
  EXPECT_EQ(Count(160, 204, 280, 236, Glyph), 0) << "the disabled caption";
  EXPECT_GT(Count(160, 204, 280, 236, [](Rgb c) { return c.r > 140 && c.g > 120 && c.b > 110; }),
            40);
  EXPECT_TRUE(Background(At(90, 120))) << "nothing left of the button";
}

// A style-3 panel: walnut inside, its gilt moulding outside the inner rectangle; a text box's
// wrapped text on its own walnut panel.
TEST_F(InterfaceFrame, PanelsFrameTheirInnerRectangleAndTextBoxesShowTheirText) {
  SetText(kLongText, u"A text box wraps its words over several lines inside its panel.");
  ASSERT_TRUE(Open(
      {1, 0, 0, CT_PANEL, 0, 50, 60, 200, 80, -1, CT_TEXTBOX, 0, 400, 60, 250, -1, kLongText, 1}));
  Render();
  EXPECT_GT(Share(60, 70, 240, 130, Walnut), 0.9) << "the panel's fill";
  EXPECT_GT(Share(60, 60 - 13, 240, 60 - 11, Gilt), 0.9)
      << "the moulding above the inner rectangle";
  EXPECT_GT(Share(60, 140 + 11, 240, 140 + 13, Gilt), 0.9) << "and below it";
  EXPECT_TRUE(Background(At(150, 60 - 22)));
  const int th = WrappedTextHeight(1, kLongText, 250);
  ASSERT_GT(th, 40);
  EXPECT_GT(Count(400, 60, 650, 60 + th, Glyph), 100) << "the text";
  EXPECT_GT(Share(410, 60 + th + 2 + 9, 640, 60 + th + 2 + 11, Gilt), 0.9)
      << "the text box's frame";
}

// A titled panel keeps its whole frame inside its rectangle: the gilt moulding just inside each
// edge, the walnut fill within, nothing outside, the title on the top edge.
TEST_F(InterfaceFrame, ATitledPanelsFrameLiesInsideItsRectangle) {
  SetText(kCaption, u"Options");
  ASSERT_TRUE(Open({1, 0, 0, CT_TITLED_PANEL, 0, 100, 100, 300, 200, kCaption}));
  Render();
  EXPECT_GT(Share(130, 140, 370, 270, Walnut), 0.9) << "the fill";
  EXPECT_GT(Share(130, 300 - 7, 370, 300 - 4, Gilt), 0.9) << "the moulding inside the bottom edge";
  EXPECT_GT(Share(100 + 4, 140, 100 + 7, 260, Gilt), 0.9) << "and inside the left edge";
  EXPECT_GT(Share(400 - 7, 140, 400 - 4, 260, Gilt), 0.9) << "and the right edge";
  for (int x : {95, 405})
    EXPECT_EQ(Count(x, 90, x + 1, 310, [](Rgb c) { return !Background(c); }), 0) << x;
  EXPECT_EQ(Count(100, 302, 400, 310, [](Rgb c) { return !Background(c); }), 0) << "nothing below";
  EXPECT_GT(
      Count(200, 90, 300, 110, [](Rgb c) { return c.r > 225 && c.g > 140 && c.r > c.g + 40; }), 20)
      << "the title in its rose colour";
}

// A slider's gilt thumb sits at its value over the groove; a tall list gets its scrollbar with
// the thumb at the top and its selected row tinted.
TEST_F(InterfaceFrame, SliderThumbAtItsValueListWithScrollbarAndSelection) {
  std::u16string rows;
  for (int i = 0; i < 12; ++i) rows += u"Row\n";
  SetText(kLongText, rows);
  CInterfaceWindow* w = Open(
      {1, 0, 0, CT_HSLIDER, 5, 50, 300, 265, 0, -1, CT_LIST, 6, 400, 250, 250, 120, kLongText});
  ASSERT_TRUE(w);
  ASSERT_EQ(w->m_Controls.size(), 3u) << "slider, automatic scrollbar, list";
  CInterfaceControl& slider = *g_InterfaceManager.GetControl(5);
  slider.m_nValue = 100;
  CInterfaceControl& list = *g_InterfaceManager.GetControl(6);
  list.m_nSelection = 2;
  const CInterfaceControl& bar = *w->m_Controls[1];
  Render();
  const int thumbX = slider.m_nX + slider.m_nPartAW + 100, midY = slider.m_nY + slider.m_nH / 2;
  EXPECT_GT(Share(thumbX + 4, midY - 6, thumbX + slider.m_nThumbW - 4, midY + 6, Gilt), 0.5)
      << "the thumb";
  EXPECT_GT(Share(slider.m_nX + 30, midY - 2, slider.m_nX + 60, midY + 2, Dark), 0.9)
      << "the groove";
  const int barThumbY = bar.m_nY + bar.m_nPartAH;
  EXPECT_GT(Share(bar.m_nX + 4, barThumbY + 4, bar.m_nX + bar.m_nW - 4,
                  barThumbY + bar.m_nThumbH - 4, Gilt),
            0.5);
  EXPECT_GT(Count(list.m_nX, list.m_nY, list.m_nX + 100, list.m_nY + 110, Glyph), 50) << "the rows";
  const int line = FontLineHeight(1), x = list.m_nX + list.m_nW - 40;
  const Rgb selected = At(x, list.m_nY + line * 2 + 12), plain = At(x, list.m_nY + line * 4 + 12);
  EXPECT_TRUE(Walnut(plain));
  EXPECT_GT(selected.r + selected.g, plain.r + plain.g + 40) << "the gold selection tint";
  // Whole rows only, wherever the list is scrolled: nothing of a row shows below the last one
  // that fits.
  const int shownBottom = list.m_nY + ListVisibleRows(list) * line;
  for (int value : {0, line / 2, 2 * line + 3, list.m_nMax}) {
    list.m_nValue = value;
    Render();
    EXPECT_EQ(Count(list.m_nX, shownBottom, list.m_nX + 100, list.m_nY + list.m_nH, Glyph), 0)
        << value;
    EXPECT_GT(Count(list.m_nX, shownBottom - line, list.m_nX + 100, shownBottom, Glyph), 10)
        << value;
  }
}

// A checked box shows its green tick; an edit shows the typed name and, late in each half
// second, the caret after it.
TEST_F(InterfaceFrame, CheckBoxTickAndTheEditsNameWithItsBlinkingCaret) {
  ASSERT_TRUE(
      Open({1, 0, 0, CT_CHECKBOX, 3, 50, 400, 0, 0, -1, -1, CT_EDIT, 4, 150, 400, 200, 0, -1}));
  g_InterfaceManager.GetControl(3)->m_bChecked = true;
  for (char16_t ch : std::u16string(u"Mira")) g_InterfaceManager.OnChar(ch);
  const CInterfaceControl& edit = *g_InterfaceManager.GetControl(4);
  ASSERT_EQ(edit.m_nLength, 4);
  Render();
  EXPECT_GT(Count(50, 400, 74, 424, Green), 20) << "the tick";
  const int textEnd = edit.m_nX + edit.m_nPartAW + g_Fonts[1].GetTextWidth(edit.m_pGlyphs, 4);
  EXPECT_GT(Count(edit.m_nX + edit.m_nPartAW, 404, textEnd, 430, Glyph), 30) << "the name";
  EXPECT_GT(Share(edit.m_nX + 150, 420, edit.m_nX + 180, 424, Dark), 0.9)
      << "the field's dark inset";
  const int early = Count(textEnd - 1, 404, textEnd + 12, 430, Glyph);
  g_fCaretBlink = 0.4f;
  Render();
  EXPECT_GT(Count(textEnd - 1, 404, textEnd + 12, 430, Glyph), early + 5)
      << "the caret, late in the half second";
}

// Twelve lines overflow the screen: the newest line's panel, portrait and text stay above the
// bottom band, the bands are black, and a line of an unknown speaker draws nothing.
TEST_F(InterfaceFrame, DialogueKeepsTheNewestLineOnScreenUnderItsBands) {
  CInterfaceWindow* w = Open({26, 0, 0, CT_DIALOGUE, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(w);
  SetText(kCaption, u"Hello!");
  g_DialogueLines.nCount = 12;
  for (int k = 0; k < 12; ++k) g_DialogueLines.lines[k] = {k % 2, kCaption, 1.0f};
  Render();
  const int th = WrappedTextHeight(1, kCaption, 500);
  ASSERT_GT(th, 0);
  const int panelTop = DIALOGUE_BOTTOM - 14 - th;  // the newest (odd, right-hand) line
  EXPECT_GT(Share(300, panelTop + 2, 700, panelTop + th - 2, Walnut), 0.7) << "its panel";
  EXPECT_GT(Count(150, panelTop - 8, 300, panelTop + th,
                  [](Rgb c) { return c.r > 180 && c.g > 210 && c.b > 230; }),
            10)
      << "its text in Tobin's blue";
  EXPECT_GT(Share(720, panelTop - 10, 770, panelTop + 20, [](Rgb c) { return !Dark(c); }), 0.5)
      << "its portrait";
  EXPECT_GT(Share(0, 0, 800, 60, Black), 0.99) << "the top band";
  EXPECT_GT(Share(0, 540, 800, 555, Black), 0.99) << "the bottom band";

  g_DialogueLines.nCount = 2;
  g_DialogueLines.lines[1].nSpeaker = 9;
  Render();
  EXPECT_GT(Share(100, 150, 700, 250, [](Rgb c) { return !Walnut(c) && Dark(c); }), 0.99)
      << "nothing for speaker 9";
}

// A callout far wider than the screen is drawn narrowed between the margins with its text; the
// tooltip shows its panel and text once its delay and fade have run.
TEST_F(InterfaceFrame, WideCalloutAndTheTooltipShowTheirPanelAndText) {
  SetText(kLongText, u"A hint that speaks about the place right under its tail.");
  Render([] { g_InterfaceManager.DrawCallout(IFA_CALLOUT, 400, 300, 2000, kLongText, 1, 1.0f); });
  const int th = WrappedTextHeight(1, kLongText, 780);
  const int top = 300 - (th + 5) - 17;
  EXPECT_GT(Count(10, top, 790, top + th, Glyph), 50) << "the text";
  EXPECT_FALSE(Background(At(12, top + th + 2))) << "the bubble reaches the left margin";
  EXPECT_FALSE(Background(At(788, top + th + 2))) << "and the right one";
  EXPECT_FALSE(Background(At(403, 293))) << "the tail over the anchor";

  g_InterfaceManager.ShowTooltip(0);
  for (int i = 0; i < 100; ++i) g_InterfaceManager.Update(0.02f, 0);
  ASSERT_EQ(g_InterfaceManager.m_fTooltipAlpha, 1.0f);
  const ::Rect r = g_InterfaceManager.m_rcTooltip;
  ASSERT_GT(r.right - r.left, 20);
  Render();
  EXPECT_GT(Count(r.left, r.top, r.right, r.bottom, Glyph), 20) << "the tooltip's text";
  EXPECT_GT(Share(r.left, r.top - 10, r.right, r.top - 8, [](Rgb c) { return !Background(c); }),
            0.9)
      << "its frame";
}

// A menu-like window over the dimmed screen: the backdrop with its title at 70 %, a text box with
// its green OK button, a message with its icon and the gilt pointer at its start point.
TEST_F(InterfaceFrame, DimBackdropScaledTitleOkButtonMessageAndArrow) {
  SetText(kCaption, u"Options");
  SetText(kLongText, u"Read this, then click OK.");
  CInterfaceWindow* w = Open({1,
                              220,
                              80,
                              CT_DIM,
                              0,
                              0,
                              0,
                              0,
                              0,
                              -1,
                              CT_BACKDROP,
                              0,
                              0,
                              0,
                              0,
                              -1,
                              -1,
                              CT_TEXT,
                              0,
                              175,
                              0,
                              0,
                              0,
                              kCaption,
                              0,
                              FONT_ALIGN_CENTER,
                              70,
                              CT_TEXTBOX,
                              0,
                              30,
                              100,
                              290,
                              -2,
                              kLongText,
                              1,
                              CT_MESSAGE,
                              0,
                              -200,
                              300,
                              100,
                              -1,
                              kLongText,
                              2,
                              CT_ARROW,
                              0,
                              -150,
                              450,
                              0,
                              20,
                              -1,
                              0});
  ASSERT_TRUE(w);
  const CInterfaceControl* ok = g_InterfaceManager.GetControl(ID_AUTO_OK);
  ASSERT_TRUE(ok);
  Render();
  const Rgb dimmed = At(5, 595);
  EXPECT_LT(dimmed.b, 0x30 * 0.5) << "the dimming";
  EXPECT_GT(dimmed.b, 0) << "and the screen under it";
  EXPECT_GT(Share(300, 330, 500, 380, Walnut), 0.8) << "the backdrop's board";
  EXPECT_GT(Count(320, 80, 480, 110, Glyph), 20) << "the title on its banner";
  EXPECT_GT(Count(ok->m_nX, ok->m_nY, ok->m_nX + ok->m_nW, ok->m_nY + ok->m_nH, Green), 200)
      << "the OK button";
  EXPECT_GT(Count(20, 380, 120, 400, Glyph), 10) << "the message's text";
  EXPECT_GT(Share(20 + 100 + 60, 360, 20 + 100 + 110, 420, [](Rgb c) { return !Dark(c); }), 0.5)
      << "its icon";
  // At the frame's clock of 1 s the arrow's tip is |sin 4| of the way from its start (70, 530)
  // to its end (220, 100) and points at the start; its body lies towards the end.
  const float a = std::fabs(std::sin(4.0f));
  const int tx = int(70 + a * 150), ty = int(530 - a * 430);
  int gilt = 0;
  for (int y = ty - 45; y < ty + 5; ++y)
    for (int x = tx - 15; x < tx + 30; ++x) gilt += Gilt(At(x, y)) ? 1 : 0;
  EXPECT_EQ(Count(tx - 60, ty + 10, tx - 20, ty + 60, Gilt), 0) << "nothing beyond its tip";
  EXPECT_GT(gilt, 100) << "the pointer";
}
