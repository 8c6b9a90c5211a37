// CTown: the town hub screen, its buildings, visitors and the rule that picks the next level.
#pragma once

// TODO: buildings, banks, visitors, walk zones and drawing are missing; the entry points the shell
// calls exist and do nothing yet.
class CTown {
 public:
  // The regular level index that comes next; the picture-board group and stage through the two
  // out-parameters (stage -1: a regular level comes next).
  int GetNextLevel(int* pGroup, int* pStage);
  int Enter(int nUiSet);
  void FrameMove(float dt);
  void Render(float t);
  void Release();
  int OnResetDevice();
  void OnLostDevice();
  int OnDestroyDevice();
};

extern CTown g_Town;
