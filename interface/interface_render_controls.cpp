// Each kind of control drawn from the interface bank in its window's colour: push and image
// buttons with their glow, the scrollbar and slider with their hover and press looks, texts
// plain, wrapped or scaled, text boxes and lists with their scroll and selection, the edit with
// its caret, the check box, panels, the bobbing arrow, the backdrop, the dimming and the message.
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "interface/high_scores.h"
#include "interface/interface_internal.h"
#include "interface/interface_render.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/hit_tests.h"
#include "media/sprite_draw.h"

namespace {

using Control = CInterfaceControl;

uint32_t Dimmed(uint32_t colour) { return (colour & 0x00FFFFFFu) | 0x88000000u; }
int PressPart(const Control& c) { return c.m_wHot & HOT_PRESS_MASK; }
bool Hovered(const Control& c) { return (c.m_wHot & HOT_HOVER_MASK) != 0; }

// Left cap, tiled middle and right cap of a three-piece row (steps first, first + 1, first + 2).
void DrawThreePieces(CSpriteAnim& a, const Control& c, int anim, int first, int tileStep) {
  DrawInterfaceRow(a, anim, tileStep, c.m_nX + c.m_nPartAW, c.m_nY,
                   c.m_nW - c.m_nPartAW - c.m_nPartBW);
  DrawInterfaceStep(a, anim, first, c.m_nX, c.m_nY);
  DrawInterfaceStep(a, anim, first + 2, c.m_nX + c.m_nW - c.m_nPartBW, c.m_nY);
}

void RenderButton(CInterfaceWindow& w, Control& c) {
  const bool pressedLook = (PressPart(c) && !Hovered(c)) || c.m_bDisabled;
  const int s = pressedLook ? 2 : 0;
  DrawThreePieces(w.m_Anim, c, c.m_nAnimation, 3 * s, 3 * s + 1);
  const uint32_t glow = White(w.m_fDrawAlpha * c.m_fGlow);
  if (!PressPart(c) && !c.m_bDisabled) {  // a disabled button never glows
    CSpriteAnim g;
    g.Init(c.m_nAnimation, 0, 0);
    g.m_dwColour = glow;
    DrawThreePieces(g, c, c.m_nAnimation, 3, 4);
  }
  const int nOffset = c.m_bDisabled ? 0 : (Hovered(c) ? -1 : (PressPart(c) ? 1 : 0));
  const int x = c.m_nX + c.m_nW / 2, y = c.m_nY + c.m_nH / 2 - 3 + nOffset;
  const int flags = FONT_ALIGN_CENTER | FONT_ANCHOR_MIDDLE;
  const CBitmapFont& font = g_Fonts[1];
  if (c.m_bDisabled) {
    font.DrawGlyphs(x, y, TextGlyphs(c.m_nTextId), TextLength(c.m_nTextId), Dimmed(w.GetColour()),
                    flags, nullptr);
    return;
  }
  font.DrawGlyphs(x, y, TextGlyphs(c.m_nTextId), TextLength(c.m_nTextId), w.GetColour(), flags,
                  nullptr);
  font.DrawGlyphs(x, y, TextGlyphs(c.m_nTextId), TextLength(c.m_nTextId), glow, flags, nullptr);
}

// Arrow steps: pressed on its part, lit when the mouse is on it (and not on the thumb or
// dragging), else normal. The hover follows the raw mouse whatever window has the focus.
int ArrowStep(const Control& c, int nPart, int nFirst, bool thumbHovered, int x, int y, int w,
              int h) {
  if (PressPart(c) == nPart) return nFirst + 2;
  if (!thumbHovered && !g_bDragging && IsMouseInRect(x, y, w, h)) return nFirst + 1;
  return nFirst;
}

int ThumbStep(const Control& c, bool hovered) {
  return PressPart(c) == HOT_THUMB ? 6 : (hovered ? 5 : 4);
}

void RenderScrollbar(CInterfaceWindow& w, Control& c) {
  const int thumbY = c.m_nY + c.m_nPartAH + c.m_nValue;
  const bool thumbHovered = IsMouseInRect(c.m_nX, thumbY, c.m_nThumbW, c.m_nThumbH);
  const int downY = c.m_nY + c.m_nH - c.m_nPartBH;
  CSpriteAnim& a = w.m_Anim;
  const int anim = IFA_SCROLLBAR;
  DrawInterfaceStep(
      a, anim,
      ArrowStep(c, HOT_FIRST_ARROW, 0, thumbHovered, c.m_nX, c.m_nY, c.m_nPartAW, c.m_nPartAH),
      c.m_nX, c.m_nY);
  DrawInterfaceColumn(a, anim, 3, c.m_nX, c.m_nY + c.m_nPartAH, c.m_nH - c.m_nPartBH - c.m_nPartAH);
  DrawInterfaceStep(
      a, anim,
      ArrowStep(c, HOT_LAST_ARROW, 7, thumbHovered, c.m_nX, downY, c.m_nPartBW, c.m_nPartBH),
      c.m_nX, downY);
  DrawInterfaceStep(a, anim, ThumbStep(c, thumbHovered), c.m_nX, thumbY);
}

void RenderSlider(CInterfaceWindow& w, Control& c) {
  const int thumbX = c.m_nX + c.m_nPartAW + c.m_nValue, rightX = c.m_nX + c.m_nW - c.m_nPartBW;
  const bool thumbHovered = IsMouseInRect(thumbX, c.m_nY, c.m_nThumbW, c.m_nThumbH);
  CSpriteAnim& a = w.m_Anim;
  const int anim = IFA_SLIDER;
  DrawInterfaceStep(
      a, anim,
      ArrowStep(c, HOT_FIRST_ARROW, 0, thumbHovered, c.m_nX, c.m_nY, c.m_nPartAW, c.m_nPartAH),
      c.m_nX, c.m_nY);
  DrawInterfaceRow(a, anim, 3, c.m_nX + c.m_nPartAW, c.m_nY, c.m_nW - c.m_nPartAW - c.m_nPartBW);
  DrawInterfaceStep(
      a, anim,
      ArrowStep(c, HOT_LAST_ARROW, 7, thumbHovered, rightX, c.m_nY, c.m_nPartBW, c.m_nPartBH),
      rightX, c.m_nY);
  DrawInterfaceStep(a, anim, ThumbStep(c, thumbHovered), thumbX, c.m_nY);
}

void RenderText(CInterfaceWindow& w, Control& c) {
  if (c.m_nFont < 0 || c.m_nFont > 2) return;
  const CBitmapFont& font = g_Fonts[c.m_nFont];
  const uint16_t* glyphs = TextGlyphs(c.m_nTextId);
  const int n = TextLength(c.m_nTextId);
  if (c.m_nW > 0 && c.m_nH > 0) {
    const ::Rect r{c.m_nX, c.m_nY, c.m_nX + c.m_nW, c.m_nY + c.m_nH};
    font.DrawWrapped(c.m_nX, c.m_nY, c.m_nW, font.m_nLineHeight, glyphs, n, w.GetColour(), &r,
                     c.m_nTextFlags);
    return;
  }
  if (c.m_nScale == 100) {
    font.DrawGlyphs(c.m_nX, c.m_nY, glyphs, n, w.GetColour(), c.m_nTextFlags, nullptr);
    return;
  }
  SetInterfaceFilter(true);  // a scaled line is smoothed; the pictures after it are not
  const float s = static_cast<float>(c.m_nScale) / 100.0f;
  SetSpriteTransform(Affine2D(s, s, 0.0f, static_cast<float>(c.m_nX), static_cast<float>(c.m_nY)));
  font.DrawGlyphs(0, 0, glyphs, n, w.GetColour(), c.m_nTextFlags, nullptr);
  SetSpriteTransform(g_mIdentity);
  SetInterfaceFilter(false);
}

// A text box's or list's scroll offset, brought into its range where it has one.
void KeepScrollInRange(Control& c) {
  if (c.m_nMax > 0) c.m_nValue = std::clamp(c.m_nValue, 0, c.m_nMax);
}

void RenderScrolledText(CInterfaceWindow& w, const Control& c) {
  const ::Rect& r = c.m_rcText;
  DrawWrappedText(c.m_nFont, c.m_nTextId, r.left, r.top - c.m_nValue, r.right - r.left,
                  w.GetColour(), &r);
}

void RenderTextBox(CInterfaceWindow& w, Control& c) {
  g_InterfaceManager.DrawPanel(IFA_BOX_PANEL, c.m_nX, c.m_nY, c.m_nW, c.m_nH, -1, w.m_fDrawAlpha);
  KeepScrollInRange(c);
  if (c.m_nTextId < 0) return;
  c.m_rcText = {c.m_nX, c.m_nY, c.m_nX + c.m_nW, c.m_nY + c.m_nH};
  RenderScrolledText(w, c);
}

// The selection's row, when it is one of the rows shown.
void RenderListSelection(CInterfaceWindow& w, const Control& c) {
  const ::Rect& r = c.m_rcText;
  const int line = FontLineHeight(c.m_nFont), row = c.m_nSelection - ListFirstRow(c);
  if (row < 0 || row >= ListVisibleRows(c)) return;
  const int top = r.top + line * row + 2;
  const int y0 = std::max(top, r.top), y1 = std::min(top + line + 5, r.bottom);
  if (y1 <= y0) return;
  CSpriteAnim a;
  a.Init(IFA_LIST_SELECTION, 0, 0);
  a.m_dwColour = w.GetColour();
  DrawInterfaceTiled(a, IFA_LIST_SELECTION, 0, r.left, y0, r.right - r.left, y1 - y0);
}

void RenderList(CInterfaceWindow& w, Control& c) {
  c.m_rcText = {c.m_nX, c.m_nY, c.m_nX + c.m_nW, c.m_nY + c.m_nH};
  g_InterfaceManager.DrawPanel(IFA_BOX_PANEL, c.m_nX + 5, c.m_nY + 5, c.m_nW - 10, c.m_nH - 10, -1,
                               w.m_fDrawAlpha);
  KeepScrollInRange(c);
  RenderListSelection(w, c);
  if (c.m_nTextId < 0) return;
  // Whole rows only: the text is cut below the last row that fits.
  const int line = FontLineHeight(c.m_nFont);
  ::Rect rows = c.m_rcText;
  rows.bottom = rows.top + ListVisibleRows(c) * line;
  DrawWrappedText(c.m_nFont, c.m_nTextId, rows.left, rows.top - ListFirstRow(c) * line,
                  rows.right - rows.left, w.GetColour(), &rows);
}

// The name typed so far and, in the last 0.2 s of every half second, the caret after it.
void RenderEdit(CInterfaceWindow& w, Control& c) {
  DrawThreePieces(w.m_Anim, c, IFA_EDIT, 0, 1);
  if (!c.m_pGlyphs) return;
  uint16_t glyphs[EDIT_BUFFER_SIZE + 1];
  int n = std::clamp(c.m_nLength, 0, EDIT_MAX_LENGTH);
  std::copy(c.m_pGlyphs, c.m_pGlyphs + n, glyphs);
  if (g_fCaretBlink > 0.3f) glyphs[n++] = GLYPH_CARET;
  g_Fonts[1].DrawGlyphs(c.m_nX + c.m_nPartAW, c.m_nY + c.m_nH - 20, glyphs, n, w.GetColour(),
                        FONT_RETURN_END_X | FONT_ANCHOR_TOP, nullptr);
}

void RenderImageButton(CInterfaceWindow& w, Control& c) {
  DrawInterfaceStep(w.m_Anim, c.m_nAnimation, PressPart(c) || c.m_bDisabled ? 2 : 0, c.m_nX,
                    c.m_nY);
  if (c.m_fGlow > 0.0f && !PressPart(c)) {
    CSpriteAnim g;
    g.Init(c.m_nAnimation, 0, 0);
    g.m_dwColour = White(c.m_fGlow);
    DrawInterfaceStep(g, c.m_nAnimation, 1, c.m_nX, c.m_nY);
  }
  if (c.m_nTextId < 0) return;
  const uint32_t colour = c.m_bDisabled ? Dimmed(w.GetColour()) : w.GetColour();
  g_Fonts[1].DrawGlyphs(c.m_nX + c.m_nW / 2, c.m_nY + c.m_nH / 2, TextGlyphs(c.m_nTextId),
                        TextLength(c.m_nTextId), colour, FONT_ALIGN_CENTER | FONT_ANCHOR_MIDDLE,
                        nullptr);
}

// The pointer bobs from its start towards its end point and back every quarter of pi seconds,
// its picture's +x axis turned to point from the end point at the start point.
void RenderArrow(CInterfaceWindow& w, Control& c, float fTime) {
  SetInterfaceFilter(true);
  const float a = std::fabs(std::sin(4.0f * fTime));
  const float dx = static_cast<float>(c.m_nW - c.m_nX), dy = static_cast<float>(c.m_nH - c.m_nY);
  const float r = -std::atan2(dx, dy) - static_cast<float>(M_PI / 2);
  SetSpriteTransform(Affine2D(1.0f, 1.0f, r, static_cast<float>(c.m_nX) + a * dx,
                              static_cast<float>(c.m_nY) + a * dy));
  DrawInterfaceStep(w.m_Anim, IFA_ARROW, c.m_nTextFlags, 0, 0);
  SetSpriteTransform(g_mIdentity);
  SetInterfaceFilter(false);
}

void RenderMessage(CInterfaceWindow& w, Control& c) {
  g_InterfaceManager.DrawPanel(IFA_MESSAGE_PANEL, c.m_nX, c.m_nY, c.m_nW + 50, c.m_nH, -1,
                               w.m_fDrawAlpha);
  if (c.m_nFont >= 0 && c.m_nFont <= 2 && c.m_nTextId >= 0) {
    const CBitmapFont& font = g_Fonts[c.m_nFont];
    font.DrawWrapped(c.m_nX, c.m_nY - 2, c.m_nW, font.m_nLineHeight, TextGlyphs(c.m_nTextId),
                     TextLength(c.m_nTextId), w.GetColour(), nullptr, 9);
  }
  CSpriteAnim icon;
  icon.Init(IFA_PORTRAITS, 0, 0);
  icon.m_dwColour = White(w.m_fDrawAlpha);
  DrawInterfaceStep(icon, IFA_PORTRAITS, 1, c.m_nX + c.m_nW + 55, c.m_nY - (100 - c.m_nH) / 2);
}

}  // namespace

void CInterfaceControl::Render(CInterfaceWindow& w, float fTime) {
  const float da = w.m_fDrawAlpha;
  switch (m_nType) {
    case CT_BUTTON: RenderButton(w, *this); break;
    case CT_TITLED_PANEL:
      g_InterfaceManager.DrawTitledPanel(IFA_BOX_PANEL, m_nX, m_nY, m_nW, m_nH, m_nTextId, da);
      break;
    case CT_VSCROLL: RenderScrollbar(w, *this); break;
    case CT_TEXT: RenderText(w, *this); break;
    case CT_HSLIDER: RenderSlider(w, *this); break;
    case CT_TEXTBOX:
    case CT_TEXTBOX_2: RenderTextBox(w, *this); break;
    case CT_EDIT: RenderEdit(w, *this); break;
    case CT_CHECKBOX:
      DrawInterfaceStep(w.m_Anim, IFA_CHECKBOX, m_bChecked ? 0 : 1, m_nX, m_nY);
      break;
    case CT_PANEL:
      g_InterfaceManager.DrawPanel(m_nTextId >= 0 ? m_nTextId : IFA_PANEL, m_nX, m_nY, m_nW, m_nH,
                                   -1, da);
      break;
    case CT_LIST: RenderList(w, *this); break;
    case CT_IMAGE_BUTTON: RenderImageButton(w, *this); break;
    case CT_ARROW: RenderArrow(w, *this, fTime); break;
    case CT_DIALOGUE: g_InterfaceManager.DrawDialogue(w, *this); break;
    case CT_HIGHSCORES:
      DrawHighScoreRows(m_nX - 5, m_nX + m_nW + 5, m_nY, w.m_fFading == 0.0f ? 1.0f : da, m_fRatio,
                        m_nTextId);
      break;
    case CT_BACKDROP: DrawInterfaceStep(w.m_Anim, IFA_BACKDROP, 0, m_nX, m_nY); break;
    case CT_DIM: DrawScreenRect(0, 0, 800, 600, White(da * 0.6f) & 0xFF000000u); break;
    case CT_MESSAGE: RenderMessage(w, *this); break;
    default: break;
  }
}
