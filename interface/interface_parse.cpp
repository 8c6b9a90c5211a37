// Window tables: the control records, each kind's creation and sizing (from the interface
// bank's hit boxes and the fonts), the automatic scrollbar of a tall list or text box and the
// automatic OK button of a text box.
#include <algorithm>

#include "base/log.h"
#include "interface/interface_internal.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"

namespace {

// Extra integers of each type's record after its seven common ones.
constexpr int kExtras[CT_COUNT] = {1, 0, 1, 3, 0, 1, 1, 0, 1, 0, 0, 2, 1, 0, 0, 0, 0, 1};
// The common part holds type, id, x, y, width, height and text id, in that order, so a record's
// extras start at its eighth integer.
constexpr int kRecordSize = 7;

// Guards each lookup in g_Fonts made through the helpers at the end.
bool IsFont(int nFont) { return nFont >= 0 && nFont < 3; }

// Part A is the left or top end piece and part B the right or bottom one; the middle gets whatever
// length the two leave.
void SetPartA(CInterfaceControl& c, const SpriteHitBox& box) {
  c.m_nPartAW = box.w;
  c.m_nPartAH = box.h;
}

void SetPartB(CInterfaceControl& c, const SpriteHitBox& box) {
  c.m_nPartBW = box.w;
  c.m_nPartBH = box.h;
}

// The rectangle is a copy of the box at this moment, so it has to be taken again whenever the
// position or size changes.
void SetTextRect(CInterfaceControl& c) {
  c.m_rcText = {c.m_nX, c.m_nY, c.m_nX + c.m_nW, c.m_nY + c.m_nH};
}

void CreateButton(CInterfaceControl& c, const int* pExtra) {
  c.m_nTooltip = pExtra[0];
  c.m_nAnimation = IFA_BUTTON;
  c.m_nFont = 1;
  c.m_nH = InterfaceHitBox(IFA_BUTTON, 1).h;
  SetPartA(c, InterfaceHitBox(IFA_BUTTON, 0));
  SetPartB(c, InterfaceHitBox(IFA_BUTTON, 2));
  // A width of -1 fits the button to its text: a 100 pixel text with two 10 pixel caps gives 150,
  // and an x of 400 then becomes a left edge of 325. With a width from the table, x already is the
  // left edge.
  if (c.m_nW == -1) {
    c.m_nW = g_Fonts[1].GetTextWidth(TextGlyphs(c.m_nTextId), TextLength(c.m_nTextId)) +
             c.m_nPartAW + c.m_nPartBW + 30;
    c.m_nX -= c.m_nW / 2;  // the table's x is the centre
  }
}

// The scrollbar rules; a list's thumb is measured from its hovered step.
void CreateScrollbar(CInterfaceControl& c, int nLinkedId, int nThumbStep) {
  c.m_nLinkedId = nLinkedId;
  if (c.m_nH == -1) c.m_nH = 200;
  c.m_nAnimation = IFA_SCROLLBAR;
  const SpriteHitBox thumb = InterfaceHitBox(IFA_SCROLLBAR, nThumbStep);
  c.m_nThumbW = thumb.w;
  c.m_nThumbH = thumb.h;
  c.m_nW = thumb.w;
  SetPartA(c, InterfaceHitBox(IFA_SCROLLBAR, 0));
  SetPartB(c, InterfaceHitBox(IFA_SCROLLBAR, 7));
  // The range is the thumb's travel in pixels, not the text's: a height of 200 with a 20 pixel
  // thumb and two 16 pixel arrows leaves 148. It needs the final height and both parts, so it
  // comes last.
  c.m_nMax = c.m_nH - c.m_nThumbH - c.m_nPartAH - c.m_nPartBH;
}

void CreateSlider(CInterfaceControl& c) {
  if (c.m_nW == -1) c.m_nW = 100;
  c.m_nAnimation = IFA_SLIDER;
  const SpriteHitBox thumb = InterfaceHitBox(IFA_SLIDER, 4);
  c.m_nThumbW = thumb.w;
  c.m_nThumbH = thumb.h;
  // The height is that of the track's tile, whatever the table gave.
  c.m_nH = InterfaceHitBox(IFA_SLIDER, 3).h;
  SetPartA(c, InterfaceHitBox(IFA_SLIDER, 0));
  SetPartB(c, InterfaceHitBox(IFA_SLIDER, 7));
  c.m_nMax = c.m_nW - c.m_nThumbW - c.m_nPartAW - c.m_nPartBW;
}

void CreateText(CInterfaceControl& c, const int* pExtra) {
  c.m_nFont = pExtra[0];
  c.m_nTextFlags = pExtra[1];
  c.m_nScale = pExtra[2];
  // Zeroing both sizes sends RenderText down its unwrapped path, the one that applies m_nScale; a
  // text with a real width and height is wrapped and ignores the scale.
  if (c.m_nW < 1) {
    c.m_nW = c.m_nH = 0;  // a single line
  } else if (c.m_nH < 1) {
    c.m_nH = WrappedTextHeight(c.m_nFont, c.m_nTextId, c.m_nW);
  }
}

void CreateEdit(CInterfaceControl& c) {
  if (c.m_nW == -1) c.m_nW = 64;
  c.m_nAnimation = IFA_EDIT;
  c.m_nFont = 1;
  c.m_nH = InterfaceHitBox(IFA_EDIT, 1).h;
  SetPartA(c, InterfaceHitBox(IFA_EDIT, 0));
  SetPartB(c, InterfaceHitBox(IFA_EDIT, 2));
  c.m_pChars = new char16_t[EDIT_BUFFER_SIZE]();
  c.m_pGlyphs = new uint16_t[EDIT_BUFFER_SIZE];
  // Slots beyond the initial text must hold GLYPH_NONE, since this array is allocated without
  // being cleared.
  for (int i = 0; i < EDIT_BUFFER_SIZE; ++i) c.m_pGlyphs[i] = GLYPH_NONE;
  // NewControl stored the whole text's length here; it is reset so that the edit starts empty when
  // there are no glyphs, and is otherwise set to the capped count below.
  c.m_nLength = 0;
  const uint16_t* pGlyphs = TextGlyphs(c.m_nTextId);
  const int nCount = std::min(TextLength(c.m_nTextId), EDIT_MAX_LENGTH);
  for (int i = 0; pGlyphs && i < nCount; ++i) c.m_pGlyphs[i] = pGlyphs[i];
  if (pGlyphs) c.m_nLength = nCount;
}

void CreateCheckbox(CInterfaceControl& c, const int* pExtra) {
  c.m_nTooltip = pExtra[0];
  c.m_bChecked = false;
  c.m_nAnimation = IFA_CHECKBOX;
  const SpriteHitBox box = InterfaceHitBox(IFA_CHECKBOX, 0);
  c.m_nW = box.w;
  c.m_nH = box.h;
}

void CreateImageButton(CInterfaceControl& c, int nAnimation, int nTooltip) {
  c.m_nAnimation = nAnimation;
  c.m_nTooltip = nTooltip;
  c.m_nFont = 1;
  CSpriteAnim anim;
  anim.Init(nAnimation, 0, 0);
  c.m_nW = anim.GetWidth(g_InterfaceManager.m_Sprites);
  c.m_nH = anim.GetHeight(g_InterfaceManager.m_Sprites);
}

void CreateArrow(CInterfaceControl& c, const CInterfaceWindow& w, const int* pExtra) {
  // An arrow's width and height fields hold its end point, not a size. In a window at (200, 150),
  // an end of (100, 50) becomes (300, 200), and RenderArrow subtracts the start point from it.
  if (c.m_nW == -1) c.m_nW = 100;
  if (c.m_nH == -1) c.m_nH = 0;
  c.m_nW += w.m_nX;  // the end point becomes absolute
  c.m_nH += w.m_nY;
  // For an arrow this field is the animation step that RenderArrow draws.
  c.m_nTextFlags = pExtra[0];
}

void CreateBackdrop(CInterfaceControl& c) {
  c.m_nAnimation = IFA_BACKDROP;
  const SpriteHitBox box = InterfaceHitBox(IFA_BACKDROP, 0);
  c.m_nW = box.w;
  if (c.m_nH == -1) c.m_nH = box.h;
}

void CreateMessage(CInterfaceControl& c, const int* pExtra) {
  c.m_nFont = pExtra[0];
  if (c.m_nTextId < 0) return;
  if (c.m_nH == -1) c.m_nH = WrappedTextHeight(c.m_nFont, c.m_nTextId, c.m_nW) + 2;
  SetTextRect(c);
  c.m_nMax = 0;
}

// The control is not yet in the window's list: the caller must push it, and that order is also the
// drawing order.
CInterfaceControl* NewControl(CInterfaceWindow& w, int nType, int nId, int x, int y, int nW, int nH,
                              int nTextId) {
  CInterfaceControl* pControl = new CInterfaceControl;
  CInterfaceControl& c = *pControl;
  c.m_pWindow = &w;
  c.m_nType = nType;
  c.m_nId = nId;
  c.m_nX = x;
  c.m_nY = y;
  c.m_nW = nW;
  c.m_nH = nH;
  c.m_nTextId = nTextId;
  c.m_nLength = nTextId >= 0 ? TextLength(nTextId) : 0;
  return pControl;
}

// The scrollbar of a list or text box whose text is taller than it, put in front of it.
void AddAutoScrollbar(CInterfaceWindow& w, CInterfaceControl& served, bool bList) {
  const int nUpW = InterfaceHitBox(IFA_SCROLLBAR, 0).w;
  // A list's bar sticks out 10 pixels at both ends: a list at y 100 and 200 tall gets a bar from
  // 90 to 310. A text box's bar matches its box.
  const int y = bList ? served.m_nY - 10 : served.m_nY;
  const int h = bList ? served.m_nH + 20 : served.m_nH;
  const int x = bList ? served.m_nX + served.m_nW - nUpW + 5 : served.m_nX + served.m_nW - nUpW;
  CInterfaceControl* pBar = NewControl(w, CT_VSCROLL, 0, x, y, 0, h, -1);
  CreateScrollbar(*pBar, served.m_nId, bList ? 5 : 4);
  w.m_Controls.push_back(pBar);
  // Room for the bar comes out of the served control, and the narrower text may wrap into more
  // lines, so the height is measured again before the scroll range is set.
  served.m_nW = bList ? served.m_nW - pBar->m_nW : served.m_nW - nUpW - 7;
  SetTextRect(served);
  const int nWrapped = WrappedTextHeight(served.m_nFont, served.m_nTextId, served.m_nW);
  // This range is in text pixels, unlike the bar's own: 500 pixels of text in a height of 200 give
  // 300 for a text box and 310 for a list.
  served.m_nMax = bList ? nWrapped - served.m_nH + 10 : nWrapped - served.m_nH;
}

void AddList(CInterfaceWindow& w, CInterfaceControl& c) {
  c.m_nFont = 1;
  c.m_nSelection = 0;
  if (c.m_nW == -1) c.m_nW = 250;
  if (c.m_nH == -1) c.m_nH = 200;
  if (c.m_nTextId >= 0) {
    SetTextRect(c);
    if (WrappedTextHeight(c.m_nFont, c.m_nTextId, c.m_nW) > c.m_nH)
      AddAutoScrollbar(w, c, true);
    else
      c.m_nMax = 0;
  }
  w.m_Controls.push_back(&c);
}

// The automatic OK button hangs below the text's end at the box's right edge.
void AddOkButton(CInterfaceWindow& w, const CInterfaceControl& box, int nTextHeight) {
  const SpriteHitBox hit = InterfaceHitBox(IFA_OK_BUTTON, 0);
  // The button straddles the right edge: a box at x 100, 300 wide, with a 40 pixel button puts it
  // from 388 to 428.
  const int x = box.m_nX + box.m_nW - hit.w / 2 + 8;
  CInterfaceControl* pOk =
      NewControl(w, CT_IMAGE_BUTTON, ID_AUTO_OK, x, box.m_nY + nTextHeight + 8, hit.w, hit.h, -1);
  pOk->m_nAnimation = IFA_OK_BUTTON;
  pOk->m_nFont = 1;
  w.m_Controls.push_back(pOk);
}

void AddTextbox(CInterfaceWindow& w, CInterfaceControl& c, const int* pExtra) {
  c.m_nFont = pExtra[0];
  bool bOk = false;
  int th = 0;
  if (c.m_nTextId >= 0) {
    // Measured before the height is settled, because -1 and -2 both derive the height from it.
    // Either way the box ends up taller than its text, so only a height given by the table can
    // lead to a scrollbar.
    th = WrappedTextHeight(c.m_nFont, c.m_nTextId, c.m_nW);
    if (c.m_nH == -1) c.m_nH = th + 2;
    if (c.m_nH == -2) {
      c.m_nH = th + 30;
      bOk = true;
    }
    SetTextRect(c);
    if (th > c.m_nH)
      AddAutoScrollbar(w, c, false);
    else
      c.m_nMax = 0;
  }
  w.m_Controls.push_back(&c);
  // Pushed after the box, so the button is drawn over it.
  if (bOk) AddOkButton(w, c, th);
}

// Creates one record's control (and its automatic companions) at the end of the window's list.
void AddControl(CInterfaceWindow& w, const int* r) {
  CInterfaceControl* pControl =
      NewControl(w, r[0], r[1], r[2] + w.m_nX, r[3] + w.m_nY, r[4], r[5], r[6]);
  CInterfaceControl& c = *pControl;
  const int* pExtra = r + kRecordSize;
  switch (r[0]) {
    // Lists and text boxes return here because their functions push the control themselves;
    // reaching the push at the end would add it twice.
    case CT_LIST: return AddList(w, c);
    case CT_TEXTBOX:
    case CT_TEXTBOX_2: return AddTextbox(w, c, pExtra);
    case CT_BUTTON: CreateButton(c, pExtra); break;
    case CT_TITLED_PANEL:
      if (c.m_nH == -1) c.m_nH = 200;
      if (c.m_nW == -1) c.m_nW = 250;
      break;
    case CT_VSCROLL: CreateScrollbar(c, pExtra[0], 4); break;
    case CT_TEXT: CreateText(c, pExtra); break;
    case CT_HSLIDER: CreateSlider(c); break;
    case CT_EDIT: CreateEdit(c); break;
    case CT_CHECKBOX: CreateCheckbox(c, pExtra); break;
    case CT_IMAGE_BUTTON: CreateImageButton(c, pExtra[0], pExtra[1]); break;
    case CT_ARROW: CreateArrow(c, w, pExtra); break;
    case CT_DIALOGUE: StartDialogue(c); break;
    case CT_HIGHSCORES: c.m_fRatio = 0.0f; break;
    case CT_BACKDROP: CreateBackdrop(c); break;
    case CT_MESSAGE: CreateMessage(c, pExtra); break;
    default: break;  // CT_PANEL, CT_DIM
  }
  w.m_Controls.push_back(pControl);
}

// A font extra outside g_Fonts would be read past the three fonts.
bool HasBadFont(const int* r) {
  switch (r[0]) {
    case CT_TEXT:
    case CT_TEXTBOX:
    case CT_TEXTBOX_2:
    case CT_MESSAGE: return !IsFont(r[kRecordSize]);
    default: return false;
  }
}

}  // namespace

void ParseControls(CInterfaceWindow& w, const int* pDesc, int nCount) {
  // Control records begin at the fourth integer.
  int i = 3;
  while (i < nCount && pDesc[i] != -1) {
    const int nType = pDesc[i];
    const char* pWhy = nullptr;
    // The order of the checks matters: the type must be valid before it indexes kExtras, and the
    // record must fit before HasBadFont reads its first extra. A record with three extras at
    // integer 3 takes ten integers, so the table needs at least 13.
    if (nType < 0 || nType >= CT_COUNT)
      pWhy = "has an unknown type";
    else if (i + kRecordSize + kExtras[nType] > nCount)
      pWhy = "does not fit in the table";
    else if (HasBadFont(pDesc + i))
      pWhy = "names a font the game does not have";
    if (pWhy) {
      // The rest of the table cannot be trusted to line up: keep what was read.
      LogError(
          "CInterfaceManager::Window %d: the control record at integer %d %s; the rest of the "
          "table is left out\n",
          w.m_nId, i, pWhy);
      return;
    }
    AddControl(w, pDesc + i);
    i += kRecordSize + kExtras[nType];
  }
}

SpriteHitBox InterfaceHitBox(int nAnimation, int nStep) {
  CSpriteAnim anim;
  anim.Init(nAnimation, 0, 0);
  // Set after Init, so that the requested step is the one measured.
  anim.m_nStep = nStep;
  return anim.GetHitBox(g_InterfaceManager.m_Sprites);
}

// Null without a string table, which is why CreateEdit tests the pointer before copying.
const uint16_t* TextGlyphs(int nTextId) {
  return g_pStrings ? g_pStrings->GetGlyphs(nTextId) : nullptr;
}

int TextLength(int nTextId) { return g_pStrings ? g_pStrings->GetLength(nTextId) : 0; }

int FontLineHeight(int nFont) { return IsFont(nFont) ? g_Fonts[nFont].m_nLineHeight : 0; }

// No text or an unknown font measures 0. The line height passed is the one DrawWrappedText uses,
// so measured and drawn heights agree.
int WrappedTextHeight(int nFont, int nTextId, int nWidth) {
  if (!IsFont(nFont) || nTextId < 0) return 0;
  return g_Fonts[nFont].GetWrappedHeight(0, 0, nWidth, g_Fonts[nFont].m_nLineHeight,
                                         TextGlyphs(nTextId), TextLength(nTextId));
}
