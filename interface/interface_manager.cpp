#include "interface/interface_manager.h"

#include "shell/log.h"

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

int CInterfaceManager::LoadSprites(int nEntry) {
  int hr = m_Sprites.Load(nEntry);
  if (hr < 0) LogError("CInterfaceManager::Failed load interface sprites\n");
  return hr;
}

int CInterfaceManager::LoadIngameSprites(int nEntry) {
  int hr = m_IngameSprites.Load(nEntry);
  if (hr < 0) LogError("CInterfaceManager::Failed loading ingame interface sprites\n");
  return hr;
}

namespace {

// Both banks always get the hook; the first negative result is the one reported.
int FirstFailure(int a, int b) { return a < 0 ? a : (b < 0 ? b : 0); }

}  // namespace

int CInterfaceManager::OnResetDevice() {
  m_pDevice = gfx::GetDevice();
  int hr = m_Sprites.OnCreateDevice(m_pDevice);
  if (hr < 0) return hr;
  return m_IngameSprites.OnCreateDevice(m_pDevice);
}

int CInterfaceManager::OnLostDevice() {
  int a = m_Sprites.OnLostDevice();
  return FirstFailure(a, m_IngameSprites.OnLostDevice());
}

int CInterfaceManager::OnDestroyDevice() {
  int a = m_Sprites.OnDestroyDevice();
  int hr = FirstFailure(a, m_IngameSprites.OnDestroyDevice());
  m_pDevice = nullptr;
  return hr;
}
