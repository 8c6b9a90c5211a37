// The window life cycle: creation's window half, fades and slides, timers, closing, removal at
// the end of the window half of the update, focus and look-ups.
#include "interface/interface_manager.h"

CInterfaceControl::~CInterfaceControl() {
  delete[] m_pChars;
  delete[] m_pGlyphs;
}

CInterfaceWindow::~CInterfaceWindow() {
  for (CInterfaceControl* pControl : m_Controls) delete pControl;
}

void CInterfaceWindow::MoveTo(int x, int y) { MoveBy(x - m_nX, y - m_nY); }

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

// TODO: fades, slides, timers, input and the tooltip's state machine.
void CInterfaceManager::Update(float dt, float t) {
  m_bModal = false;
  for (CInterfaceWindow* pWindow : m_Windows) m_bModal = m_bModal || pWindow->m_bModal;
}

// TODO: build the controls from the table and start the fade and slide.
CInterfaceWindow* CInterfaceManager::CreateWindow(const int* pDesc, int nCount, bool bModal,
                                                  bool bFocusable, bool bFadeIn, bool bFadeOut,
                                                  bool bTimed, float fSeconds, bool bSlideIn,
                                                  bool bSlideOut, float fDx, float fDy) {
  if (!pDesc || nCount < 1) return nullptr;
  CInterfaceWindow* pWindow = new CInterfaceWindow;
  pWindow->m_nId = pDesc[0];
  pWindow->m_bModal = bModal;
  m_Windows.push_back(pWindow);
  return pWindow;
}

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

CInterfaceWindow* CInterfaceManager::GetFocusWindow() {
  for (auto it = m_Windows.rbegin(); it != m_Windows.rend(); ++it)
    if ((*it)->m_bFocusable) return *it;
  return nullptr;
}

// TODO: closing windows fade and slide out before they are removed.
void CInterfaceManager::CloseAllWindows(bool bInstant) {
  for (CInterfaceWindow* pWindow : m_Windows) delete pWindow;
  m_Windows.clear();
  m_pFocus = nullptr;
}

void CInterfaceManager::CloseTopWindow() {
  if (m_Windows.empty()) return;
  delete m_Windows.back();
  m_Windows.pop_back();
  m_pFocus = GetFocusWindow();
}

// TODO: fade out without sliding.
void CInterfaceManager::CloseWindow(int nId, bool bFadeOut) { m_pFocus = GetFocusWindow(); }
