#include "scenes/back.h"

CBack g_Back;

// TODO: load each state's pictures and banks, and run the splash fades (which end in
// SetScreen(SCREEN_SEPPIA)); for now only the state and its arguments are kept.
int CBack::SetState(int nState, int a, int b) {
  if (nState == m_nState && a == m_nStateArgA && b == m_nStateArgB) return 0;
  m_nStateArgA = a;
  m_nStateArgB = b;
  Cleanup();
  m_fZoomTarget = m_fZoom = 1.0f;
  m_fPanX = m_fPanY = m_fOffsetX = m_fOffsetY = 0.0f;
  m_nState = nState;
  return 0;
}

// TODO: the zoom easing and every state's update.
void CBack::Update(float dt, float t) {}

// TODO: every state's drawing.
void CBack::Render(float t) {}

// TODO: release the state's bank, texture, banner meshes and splash names.
void CBack::Cleanup() { m_nState = BS_NONE; }

void CBack::SetZoom(float fTarget, float fPanX, float fPanY) {
  m_fZoomTarget = fTarget;
  m_fPanX = fPanX;
  m_fPanY = fPanY;
}

// TODO: hand the device to both banks.
int CBack::OnResetDevice() { return 0; }
void CBack::OnLostDevice() {}
void CBack::OnDestroyDevice() { Cleanup(); }
