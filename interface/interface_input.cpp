// The input pass of the focus window: hover, press, hold and release of each control, the arrows,
// thumbs and list rows, and the events they raise. Events are queued during the walk and
// dispatched after it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/frame_input.h"
#include "base/screen_calls.h"
#include "interface/interface_internal.h"
#include "media/bitmap_font.h"
#include "media/hit_tests.h"
#include "media/sound.h"

GuiEventHandler g_pGuiEventHandler = &OnGUIEvent;
bool g_bDragging = false;
CInterfaceControl* g_pDragControl = nullptr;
float g_fScrollRepeat = 0.0f;
int g_nLastMouseX = 0, g_nLastMouseY = 0;
float g_fCaretBlink = 0.0f;

namespace {

struct PendingEvent {
  int nEvent, nControlId, nWindowId, nValue;
  bool bHideTooltip;
};

std::vector<PendingEvent> g_PendingEvents;

constexpr float kRepeatStep = 0.01f;  // a held arrow moves 100 pixels a second
constexpr int kSliderNotches = 20;    // a slider's arrow press moves it a twentieth of its travel

// The pass ends here.
constexpr bool kEnd = true;
constexpr bool kGoOn = false;

void SetRatio(CInterfaceControl& c) {
  c.m_fRatio = c.m_nMax > 0 ? float(c.m_nValue) / float(c.m_nMax) : 0.0f;
}

// The control a scrollbar drives: in its own window first, then anywhere; null when gone.
CInterfaceControl* Linked(const CInterfaceControl& bar) {
  if (bar.m_nLinkedId < 0) return nullptr;
  if (bar.m_pWindow)
    for (CInterfaceControl* pControl : bar.m_pWindow->m_Controls)
      if (pControl != &bar && pControl->m_nId == bar.m_nLinkedId) return pControl;
  CInterfaceControl* pControl = g_InterfaceManager.GetControl(bar.m_nLinkedId);
  return pControl != &bar ? pControl : nullptr;
}

// The linked control's scroll offset follows the bar; a bar without travel leaves it at the top.
void FollowBar(const CInterfaceControl& bar, bool bFloat) {
  CInterfaceControl* pLinked = Linked(bar);
  if (!pLinked) return;
  if (bar.m_nMax <= 0) {
    pLinked->m_nValue = 0;
  } else if (bFloat) {
    pLinked->m_nValue = int(float(bar.m_nValue) * float(pLinked->m_nMax) / float(bar.m_nMax));
  } else {
    pLinked->m_nValue = int(static_cast<long long>(pLinked->m_nMax) * bar.m_nValue / bar.m_nMax);
  }
}

int WindowIdOf(const CInterfaceControl& c) { return c.m_pWindow ? c.m_pWindow->m_nId : -1; }

// One arrow step of a scrollbar: the linked control follows, or an unlinked bar tells.
bool StepScrollbar(CInterfaceControl& c, int nStep) {
  if (!c.Scroll(nStep)) return false;
  if (c.m_nLinkedId == -1)
    QueueGuiEvent(UIE_SCROLL, c.m_nId, WindowIdOf(c), 0);
  else
    FollowBar(c, true);
  return true;
}

bool StepSlider(CInterfaceControl& c, int nStep) {
  if (!c.Scroll(nStep)) return false;
  QueueGuiEvent(UIE_SLIDER, c.m_nId, WindowIdOf(c), 0);
  return true;
}

bool OnFirstArrow(const CInterfaceControl& c) {
  return IsMouseInRect(c.m_nX, c.m_nY, c.m_nPartAW, c.m_nPartAH);
}

bool OnDownArrow(const CInterfaceControl& c) {
  return IsMouseInRect(c.m_nX, c.m_nY + c.m_nH - c.m_nPartBH, c.m_nPartBW, c.m_nPartBH);
}

bool OnRightArrow(const CInterfaceControl& c) {
  return IsMouseInRect(c.m_nX + c.m_nW - c.m_nPartBW, c.m_nY, c.m_nPartBW, c.m_nPartBH);
}

bool PressList(CInterfaceControl& c) {
  const ::Rect& r = c.m_rcText;
  if (!IsMouseInRect(r.left, r.top, r.right - r.left, r.bottom - r.top)) return kGoOn;
  const int nLineHeight = FontLineHeight(c.m_nFont);
  if (nLineHeight <= 0) return kGoOn;  // no font: no rows to hit
  const int nShown = (g_nMouseY - r.top) / nLineHeight;
  if (nShown >= ListVisibleRows(c)) return kGoOn;  // below the last whole row
  const int nRow = ListFirstRow(c) + nShown;
  if (nRow < 0 || nRow >= c.m_nRows || nRow == c.m_nSelection) return kGoOn;
  c.m_nSelection = nRow;
  QueueGuiEvent(UIE_LIST_SELECT, c.m_nId, WindowIdOf(c), nRow);
  return kGoOn;
}

// The bar's pixels for one line of the text box it drives, at least one.
int LinePixels(const CInterfaceControl& bar, const CInterfaceControl& box) {
  const int nLine = FontLineHeight(box.m_nFont);
  if (nLine <= 0 || box.m_nMax <= 0) return 1;
  return std::max(1,
                  int((static_cast<long long>(nLine) * bar.m_nMax + box.m_nMax / 2) / box.m_nMax));
}

// A press of an arrow moves by a step the player sees, however short the press: a list by a row,
// a text box by a line, a slider by a notch. The hold's repeat then adds a pixel every 0.01 s,
// which a tap of a frame or two never reaches. An unlinked bar tells of each pixel step.
bool PressArrow(CInterfaceControl& c, int nDir) {
  if (c.m_nType == CT_HSLIDER) return StepSlider(c, nDir * std::max(1, c.m_nMax / kSliderNotches));
  CInterfaceControl* pLinked = Linked(c);
  if (!pLinked || c.m_nMax <= 0) return StepScrollbar(c, nDir);
  if (pLinked->m_nType == CT_LIST) return ScrollListByRow(*pLinked, nDir);
  return StepScrollbar(c, nDir * LinePixels(c, *pLinked));
}

bool PressScrollbar(CInterfaceControl& c) {
  if (OnFirstArrow(c)) {
    c.m_wHot = HOT_FIRST_ARROW;
    if (PressArrow(c, -1) && c.m_nLinkedId == -1) return kEnd;
  }
  if (OnDownArrow(c)) {
    c.m_wHot = HOT_LAST_ARROW;
    PressArrow(c, 1);
  }
  return kGoOn;
}

void PressSlider(CInterfaceControl& c) {
  if (OnFirstArrow(c))
    PressArrow(c, -1);
  else if (OnRightArrow(c))
    PressArrow(c, 1);
}

// A thumb drag on one axis: starts on the thumb, then keeps the control until the release. The
// thumb follows only while the mouse is past its centre line in the direction of the move.
bool DragThumb(CInterfaceControl& c, bool bOnThumb, int nMouse, int nCentre, int nDelta) {
  const bool bMine = g_bDragging && g_pDragControl == &c;
  if (!bMine && (g_bDragging || !bOnThumb)) return false;
  g_bDragging = true;
  g_pDragControl = &c;
  c.m_wHot = HOT_THUMB;
  const bool bFollow = (nDelta > 0 && nMouse >= nCentre) || (nDelta < 0 && nMouse <= nCentre);
  if (bFollow && c.Scroll(nDelta)) {
    if (c.m_nType == CT_HSLIDER)
      QueueGuiEvent(UIE_SLIDER, c.m_nId, WindowIdOf(c), 0);
    else
      FollowBar(c, false);
  }
  return true;
}

// A held arrow repeats its step every 0.01 s. Once the value is at its end every further step of
// the frame would fail too: they are used up at once, so a long frame cannot spin here.
void RepeatArrow(CInterfaceControl& c, int nStep, float dt) {
  g_fScrollRepeat += dt;
  while (g_fScrollRepeat > kRepeatStep) {
    g_fScrollRepeat -= kRepeatStep;
    const bool bMoved = c.m_nType == CT_HSLIDER ? StepSlider(c, nStep) : StepScrollbar(c, nStep);
    if (!bMoved) g_fScrollRepeat = std::fmod(g_fScrollRepeat, kRepeatStep);
  }
}

void HoldBar(CInterfaceControl& c, int dx, int dy, float dt) {
  const bool bSlider = c.m_nType == CT_HSLIDER;
  const int nThumbX = bSlider ? c.m_nX + c.m_nPartAW + c.m_nValue : c.m_nX;
  const int nThumbY = bSlider ? c.m_nY : c.m_nY + c.m_nPartAH + c.m_nValue;
  const bool bOnThumb = IsMouseInRect(nThumbX, nThumbY, c.m_nThumbW, c.m_nThumbH);
  const bool bDragged = bSlider ? DragThumb(c, bOnThumb, g_nMouseX, nThumbX + c.m_nThumbW / 2, dx)
                                : DragThumb(c, bOnThumb, g_nMouseY, nThumbY + c.m_nThumbH / 2, dy);
  if (bDragged || g_bDragging) return;
  if (OnFirstArrow(c)) {
    RepeatArrow(c, -1, dt);
    c.m_wHot = HOT_FIRST_ARROW;
  } else if (bSlider ? OnRightArrow(c) : OnDownArrow(c)) {
    RepeatArrow(c, 1, dt);
    c.m_wHot = HOT_LAST_ARROW;
  }
}

bool Press(CInterfaceControl& c) {
  PlayInterfaceSound(14, true);
  switch (c.m_nType) {
    case CT_LIST: return PressList(c);
    case CT_VSCROLL: return PressScrollbar(c);
    case CT_HSLIDER: PressSlider(c); return kGoOn;
    default: return kGoOn;
  }
}

bool Release(CInterfaceControl& c) {
  g_fScrollRepeat = 0.0f;
  g_bDragging = false;
  g_pDragControl = nullptr;
  switch (c.m_nType) {
    case CT_CHECKBOX:
      c.m_bChecked = !c.m_bChecked;
      QueueGuiEvent(UIE_CHECK, c.m_nId, WindowIdOf(c), 0);
      return kEnd;
    case CT_BUTTON:
    case CT_IMAGE_BUTTON:
      // A click needs only the release over the control, wherever the press began.
      QueueGuiEvent(UIE_CLICK, c.m_nId, WindowIdOf(c), 0, true);
      return kEnd;
    default: return kGoOn;
  }
}

bool Hover(CInterfaceControl& c, float dt) {
  if (!(c.m_wHot & HOT_HOVER_MASK)) {
    c.m_wHot = HOT_HOVER;
    g_InterfaceManager.ShowTooltipFor(c);
    return kEnd;  // so overlapping controls become hovered one per frame
  }
  c.m_fGlow = std::min(1.0f, c.m_fGlow + 4.0f * dt);
  return kGoOn;
}

bool NotHot(CInterfaceControl& c, float dt) {
  const bool bWasHovered = (c.m_wHot & HOT_HOVER_MASK) != 0;
  c.m_wHot = 0;
  if (bWasHovered) {
    QueueGuiEvent(UIE_MOUSE_LEAVE, c.m_nId, WindowIdOf(c), 0);
    if (g_InterfaceManager.m_nTooltipRequested == c.m_nTooltip) g_InterfaceManager.ShowTooltip(-1);
    // A press that came with the move off this control belongs to the control now under the
    // pointer, which may come later in the pass: its one pressed frame is not spent here.
    return g_nLeftButton == BTN_PRESSED ? kGoOn : kEnd;
  }
  c.m_fGlow = std::max(0.0f, c.m_fGlow - 4.0f * dt);
  return kGoOn;
}

bool StepControl(CInterfaceWindow& w, CInterfaceControl& c, float dt, int dx, int dy) {
  if (c.m_nType == CT_HIGHSCORES && c.m_fRatio < 10.0f)
    c.m_fRatio = std::min(10.0f, c.m_fRatio + 6.0f * dt);
  // A press anywhere closes a tutorial's message once it is fully shown.
  if (c.m_nType == CT_MESSAGE && w.m_fDrawAlpha == 1.0f && g_nLeftButton == BTN_PRESSED)
    g_InterfaceManager.CloseTopWindow();
  if (c.m_nType == CT_DIALOGUE && StepDialogue(w, c, dt)) return kEnd;
  const bool bHot =
      IsMouseInRect(c.m_nX, c.m_nY, c.m_nW, c.m_nH) || (g_bDragging && g_pDragControl == &c);
  if (!bHot) return NotHot(c, dt);
  switch (g_nLeftButton) {
    case BTN_PRESSED:
    case BTN_HELD:
      if (!g_bDragging) c.m_wHot = HOT_PRESS;
      if (g_nLeftButton == BTN_PRESSED) return Press(c);
      if (c.m_nType == CT_VSCROLL || c.m_nType == CT_HSLIDER) HoldBar(c, dx, dy, dt);
      return kGoOn;
    case BTN_RELEASED: return Release(c);
    default: return Hover(c, dt);
  }
}

}  // namespace

bool CInterfaceControl::Scroll(int nStep) {
  if (nStep == 0 || m_nMax <= 0) return false;  // a bar without travel never moves
  if (nStep < 0 && m_nValue <= 0) return false;
  if (nStep > 0 && m_nValue >= m_nMax) return false;
  m_nValue = std::clamp(m_nValue + nStep, 0, m_nMax);
  SetRatio(*this);
  return true;
}

void QueueGuiEvent(int nEvent, int nControlId, int nWindowId, int nValue, bool bHideTooltip) {
  g_PendingEvents.push_back({nEvent, nControlId, nWindowId, nValue, bHideTooltip});
}

void ResetInterfaceInput() {
  g_PendingEvents.clear();
  g_pGuiEventHandler = &OnGUIEvent;
  g_bDragging = false;
  g_pDragControl = nullptr;
  g_fScrollRepeat = 0.0f;
  g_nLastMouseX = g_nLastMouseY = 0;
  g_fCaretBlink = 0.0f;
}

void DispatchGuiEvents() {
  // Taken out first: a handler may update the interface again, which queues and dispatches its
  // own events.
  std::vector<PendingEvent> events;
  events.swap(g_PendingEvents);
  for (const PendingEvent& e : events) {
    if (g_pGuiEventHandler) g_pGuiEventHandler(e.nEvent, e.nControlId, e.nWindowId, e.nValue);
    if (e.bHideTooltip) g_InterfaceManager.HideTooltip();
  }
}

bool TakesInput(const CInterfaceWindow* pWindow) {
  return pWindow && pWindow->IsFullyOpen() && !g_Transition.bRunning;
}

void PlayInterfaceSound(int nId, bool bUnlessPlaying) {
  if (!g_pSoundManager) return;
  if (bUnlessPlaying && g_pSoundManager->IsPlaying(nId)) return;
  g_pSoundManager->Play(nId, 0);
}

bool RunInputPass(CInterfaceWindow& w, float dt) {
  const bool bHeld = g_nLeftButton == BTN_HELD;
  const int dx = bHeld ? g_nMouseX - g_nLastMouseX : 0;
  const int dy = bHeld ? g_nMouseY - g_nLastMouseY : 0;
  g_nLastMouseX = g_nMouseX;
  g_nLastMouseY = g_nMouseY;
  for (CInterfaceControl* pControl : w.m_Controls) {
    if (pControl->m_bDisabled) continue;
    if (StepControl(w, *pControl, dt, dx, dy)) return kEnd;
  }
  return kGoOn;
}
