#include "board/level.h"

CLevel g_Level;

// TODO: input, the state machine, cells, refill and cascades, tools, level end.
void CLevel::Update(float dt, float fTime) {}
// TODO: the board, HUD and results.
void CLevel::Render(float fClock) {}
// TODO: read the level entry of "levels.sfp" and set the board up.
int CLevel::LoadLevel(int nLevel) { return 1; }
// TODO: delete the cells and column flags.
int CLevel::FreeLevel() {
  ClearObjects();
  return 0;
}
// TODO: the selection and its highlight.
void CLevel::ClearSelection(bool bAlsoHighlight) {}
// TODO: the spin-in and drop-in text lines.
void CLevel::AddTextLine(int nType, float x, float y, int nString, int nFont, float fScale,
                         float fHold, uint32_t dwColour) {}
// TODO: advance the objects and delete those that are done.
void CLevel::UpdateObjects(float dt) {}
// TODO: search m_Objects by type.
CLevelObject* CLevel::FindObject(int nType) { return nullptr; }
// TODO: draw the objects.
void CLevel::RenderObjects(float fClock) {}
// TODO: delete every object (none can be made yet).
void CLevel::ClearObjects() { m_Objects.clear(); }
// TODO: hand the device to both banks.
int CLevel::OnCreateDevice() { return 0; }
void CLevel::OnLostDevice() {}
void CLevel::OnDestroyDevice() {}
