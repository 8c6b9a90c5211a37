// The window life cycle: creation, fades and slides, timers, closing, removal in the window half
// of the update, focus and look-ups.
#include <cmath>

#include "base/log.h"
#include "interface/interface_internal.h"
#include "media/hit_tests.h"

CInterfaceControl::~CInterfaceControl() {
  delete[] m_pChars;
  delete[] m_pGlyphs;
}

// The window owns its controls, so a pointer to one held elsewhere dangles once the window is
// deleted.
CInterfaceWindow::~CInterfaceWindow() {
  for (CInterfaceControl* pControl : m_Controls) delete pControl;
}

void CInterfaceWindow::MoveTo(int x, int y) { MoveBy(x - m_nX, y - m_nY); }

// Controls carry their own positions and must get the same shift, or they would part from their
// window.
void CInterfaceWindow::MoveBy(int dx, int dy) {
  m_nX += dx;
  m_nY += dy;
  for (CInterfaceControl* pControl : m_Controls) {
    pControl->m_nX += dx;
    pControl->m_nY += dy;
  }
}

uint32_t CInterfaceWindow::GetColour() const {
  if (m_fFading == 0.0f) return 0xFFFFFFFFu;
  return (uint32_t(int(m_fDrawAlpha * 255.0f)) << 24) | 0x00FFFFFFu;
}

namespace {

// The slide's place: displaced by (dx, dy) at progress 0, the table's place at 1.
void MoveToSlide(CInterfaceWindow& w) {
  // The place is worked out from the fixed base each time, not from the last place, so int
  // truncation does not add up over the frames.
  const float e = EaseCurve(1.0f - w.m_fSlideProgress);
  w.MoveTo(int(w.m_fBaseX + e * w.m_fSlideDx), int(w.m_fBaseY + e * w.m_fSlideDy));
}

void StepOpening(CInterfaceWindow& w, float dt) {
  if (w.m_bSliding && w.m_bSlideIn && w.m_fSlideProgress < 1.0f) {
    // Progress gains 2 a second, so a full slide or fade takes half a second.
    w.m_fSlideProgress += 2.0f * dt;
    if (w.m_fSlideProgress >= 1.0f) {
      w.m_fSlideProgress = 1.0f;
      w.m_bSliding = false;
    }
    MoveToSlide(w);
  }
  if (w.m_fFading != 0.0f && w.m_bFadeIn && w.m_fAlpha < 1.0f) {
    w.m_fAlpha += 2.0f * dt;
    w.m_fDrawAlpha = w.m_fAlpha;
    if (w.m_fAlpha >= 1.0f) {
      w.m_fAlpha = w.m_fDrawAlpha = 1.0f;
      w.m_fFading = 0.0f;
    }
  }
}

// True when the window has finished closing and goes now. A slide that ended in this frame
// keeps the window for one more update.
bool StepClosing(CInterfaceWindow& w, float dt) {
  bool bMoved = false;
  if (w.m_bSlideOut && w.m_fSlideProgress > 0.0f) {
    w.m_fSlideProgress -= 2.0f * dt;
    if (w.m_fSlideProgress < 0.0f) {
      w.m_fSlideProgress = 0.0f;
      w.m_bSliding = false;
    }
    MoveToSlide(w);
    bMoved = true;
  }
  // The update in which alpha reaches 0 still returns false. From alpha 1 with dt 0.25, two
  // updates give 0.5 and 0, and the third removes the window.
  if (w.m_bFadeOut && w.m_fAlpha > 0.0f) {
    w.m_fAlpha -= 2.0f * dt;
    w.m_fDrawAlpha = w.m_fAlpha;
    if (w.m_fAlpha < 0.0f) w.m_fAlpha = w.m_fDrawAlpha = 0.0f;
    // A window whose opening fade is over, or that had none, has 0 here, and GetColour would
    // ignore the falling alpha.
    w.m_fFading = 1.0f;
    return false;
  }
  return !bMoved;
}

}  // namespace

void CInterfaceManager::Update(float dt, float t) {
  m_bModal = false;
  // Top down: a removal shifts only the windows above, which the walk has passed.
  for (int i = int(m_Windows.size()) - 1; i >= 0; --i) {
    CInterfaceWindow& w = *m_Windows[size_t(i)];
    if (w.m_bModal) m_bModal = true;
    if (w.m_bTimed) {
      w.m_fSeconds -= dt;
      if (w.m_fSeconds <= 0.0f) {
        // Cleared so the timer fires once; the event is dispatched after the walk over the windows
        // is done.
        w.m_bTimed = false;
        QueueGuiEvent(UIE_TIMER, -1, w.m_nId, 0);
      }
    }
    if (!w.m_bClosing) {
      StepOpening(w, dt);
    } else if (StepClosing(w, dt)) {
      // Deleting the window deletes the dragged control with it, so the drag has to end first.
      if (g_pDragControl && g_pDragControl->m_pWindow == &w) {
        g_pDragControl = nullptr;
        g_bDragging = false;
      }
      delete &w;
      m_Windows.erase(m_Windows.begin() + i);
      m_pFocus = GetFocusWindow();
    }
  }
  DispatchGuiEvents();

  g_fCaretBlink += dt;
  if (g_fCaretBlink > 0.5f) g_fCaretBlink = std::fmod(g_fCaretBlink, 0.5f);

  CInterfaceWindow* pFocus = GetFocusWindow();
  m_pFocus = pFocus;
  bool bEnded = false;
  if (TakesInput(pFocus)) {
    bEnded = RunInputPass(*pFocus, dt);
    DispatchGuiEvents();  // pFocus may be gone from here on
  }
  if (!bEnded) StepTooltip(dt);
}

CInterfaceWindow* CInterfaceManager::CreateWindow(const int* pDesc, int nCount, bool bModal,
                                                  bool bFocusable, bool bFadeIn, bool bFadeOut,
                                                  bool bTimed, float fSeconds, bool bSlideIn,
                                                  bool bSlideOut, float fDx, float fDy) {
  if (!pDesc || nCount < 3) {
    LogError("CInterfaceManager::A window table needs its id, x and y\n");
    return nullptr;
  }
  CInterfaceWindow* pWindow = new CInterfaceWindow;
  CInterfaceWindow& w = *pWindow;
  w.m_bModal = bModal;
  w.m_bFocusable = bFocusable;
  w.m_bTimed = bTimed;
  w.m_fSeconds = fSeconds;
  w.m_bFadeIn = bFadeIn;
  w.m_bFadeOut = bFadeOut;
  w.m_bSlideIn = bSlideIn;
  w.m_bSlideOut = bSlideOut;
  w.m_fSlideDx = fDx;
  w.m_fSlideDy = fDy;
  w.m_fFading = bFadeIn ? 1.0f : 0.0f;
  w.m_fAlpha = w.m_fDrawAlpha = bFadeIn ? 0.0f : 1.0f;
  w.m_nId = pDesc[0];
  w.m_nX = pDesc[1];
  w.m_nY = pDesc[2];
  w.m_fBaseX = float(w.m_nX);
  w.m_fBaseY = float(w.m_nY);
  w.m_bSliding = bSlideIn;
  w.m_fSlideProgress = bSlideIn ? 0.0f : 1.0f;
  // The shift comes before ParseControls, which therefore gets the window at its displaced place;
  // MoveToSlide later moves window and controls together towards the base.
  if (bSlideIn) {
    w.m_nX += int(fDx);
    w.m_nY += int(fDy);
  }
  ParseControls(w, pDesc, nCount);
  // The back of the list is the top. The manager keeps ownership: Update deletes the window.
  m_Windows.push_back(pWindow);
  m_pFocus = GetFocusWindow();
  return pWindow;
}

// Searches from the bottom, unlike GetControl and CloseWindow, so of two windows with one id the
// older is returned, closing or not.
CInterfaceWindow* CInterfaceManager::GetWindow(int nId) {
  for (CInterfaceWindow* pWindow : m_Windows)
    if (pWindow->m_nId == nId) return pWindow;
  return nullptr;
}

CInterfaceControl* CInterfaceManager::GetControl(int nId) {
  for (auto it = m_Windows.rbegin(); it != m_Windows.rend(); ++it)
    for (CInterfaceControl* pControl : (*it)->m_Controls)
      if (pControl->m_nId == nId) return pControl;
  return nullptr;
}

// A closing window still counts and can hold the focus until Update removes it.
CInterfaceWindow* CInterfaceManager::GetFocusWindow() {
  for (auto it = m_Windows.rbegin(); it != m_Windows.rend(); ++it)
    if ((*it)->m_bFocusable) return *it;
  return nullptr;
}

// Marks one window, skipping those already closing, so two calls in a row close two windows.
void CInterfaceManager::CloseTopWindow() {
  for (auto it = m_Windows.rbegin(); it != m_Windows.rend(); ++it) {
    if ((*it)->m_bClosing) continue;
    (*it)->m_bClosing = true;
    m_pFocus = GetFocusWindow();
    return;
  }
}

void CInterfaceManager::CloseAllWindows(bool bInstant) {
  for (CInterfaceWindow* pWindow : m_Windows) {
    // With no way out left to play, StepClosing returns true in the next Update.
    if (bInstant) pWindow->m_bFadeOut = pWindow->m_bSlideOut = false;
    pWindow->m_bClosing = true;
  }
  m_pFocus = GetFocusWindow();
}

// Overrides the ways out chosen in CreateWindow: the slide is dropped, and without bFadeOut the
// window goes in the next Update.
void CInterfaceManager::CloseWindow(int nId, bool bFadeOut) {
  for (auto it = m_Windows.rbegin(); it != m_Windows.rend(); ++it) {
    if ((*it)->m_nId != nId) continue;
    (*it)->m_bFadeOut = bFadeOut;
    (*it)->m_bSlideOut = false;
    (*it)->m_bClosing = true;
    break;
  }
  m_pFocus = GetFocusWindow();
}
