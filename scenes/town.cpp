#include "scenes/town.h"

CTown g_Town;

// TODO: the rule over g_Progress (regular levels won, buildings bought, boards completed).
int CTown::GetNextLevel(int* pGroup, int* pStage) {
  if (pGroup) *pGroup = 0;
  if (pStage) *pStage = -1;
  return 0;
}

// TODO: load the town's banks and build its draw list.
int CTown::Enter(int nUiSet) { return 0; }
// TODO: visitors, buildings and buttons.
void CTown::FrameMove(float dt) {}
// TODO: the town's drawing.
void CTown::Render(float t) {}
// TODO: release the town's banks and visitors.
void CTown::Release() {}
// TODO: hand the device to both banks.
int CTown::OnResetDevice() { return 0; }
void CTown::OnLostDevice() {}
int CTown::OnDestroyDevice() {
  Release();
  return 0;
}
