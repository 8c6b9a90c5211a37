/*
 * Defines the global manager and passes sprite loading and the device's reset, loss and
 * destruction on to its two banks, the interface bank first.
 */
#include "interface/interface_manager.h"

#include "base/log.h"
#include "platform/remake.h"

CInterfaceManager g_InterfaceManager;

CInterfaceManager::~CInterfaceManager() {
  for (CInterfaceWindow* pWindow : m_Windows) delete pWindow;
  m_Windows.clear();
  m_pFocus = nullptr;
  // Deleting a window frees its controls, so a drag pointer left set could point at freed memory.
  g_pDragControl = nullptr;
  g_bDragging = false;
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
  int a = m_Sprites.OnCreateDevice(m_pDevice);
  // Bank results of 0 and -5 come back as -5, while a positive result is reported as 0.
  return FirstFailure(a, m_IngameSprites.OnCreateDevice(m_pDevice));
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

// The manager's copy assignment is deleted, so a fresh one cannot simply be assigned over it.
void ResetInterfaceManager() { Remake(g_InterfaceManager); }
