#include "interface/interface_manager.h"

CInterfaceManager g_InterfaceManager;

CInterfaceManager::~CInterfaceManager() {
  for (CInterfaceWindow* pWindow : m_Windows) delete pWindow;
  m_Windows.clear();
}

// TODO: fades, slides, timers, input and the tooltip's state machine.
void CInterfaceManager::Update(float dt, float t) {
  m_bModal = false;
  for (CInterfaceWindow* pWindow : m_Windows) m_bModal = m_bModal || pWindow->m_bModal;
}

// TODO: draw the windows and the tooltip.
void CInterfaceManager::Render(float t) {}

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

// TODO: closing windows fade and slide out before they are removed.
void CInterfaceManager::CloseAllWindows(bool bInstant) {
  for (CInterfaceWindow* pWindow : m_Windows) delete pWindow;
  m_Windows.clear();
}

void CInterfaceManager::CloseTopWindow() {
  if (m_Windows.empty()) return;
  delete m_Windows.back();
  m_Windows.pop_back();
}

// TODO: edits take Backspace and Enter.
void CInterfaceManager::OnKeyDown(app::Key key) {}
// TODO: edits take letters and digits.
void CInterfaceManager::OnChar(char16_t ch) {}

void CInterfaceManager::ShowTooltip(int nRow) { m_nTooltipRequested = nRow; }

void CInterfaceManager::HideTooltip() {
  m_nTooltipRequested = -1;
  m_fTooltipAlpha = 0.0f;
}

// TODO: hand the device to both banks.
int CInterfaceManager::OnResetDevice() { return 0; }
void CInterfaceManager::OnLostDevice() {}
void CInterfaceManager::OnDestroyDevice() {}
