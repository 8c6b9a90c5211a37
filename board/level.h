// CLevel: the match-three board of one level, with its state machine, tools, score and the board
// animation objects (whose text lines the shell's captions, the credits and the picture board use
// without a grid). One instance, g_Level, refilled by LoadLevel and emptied by FreeLevel.
#pragma once
#include <cstdint>
#include <vector>

enum class LevelState { Intro = 0, Play = 1, Complete = 2, TimeOut = 3, Results = 4 };

class CLevelObject;

// TODO: cells, items, walker, camera, tools, score, the state machine and drawing are missing; the
// entry points the shell calls exist and do nothing yet.
class CLevel {
 public:
  void Update(float dt, float fTime);
  void Render(float fClock);
  int LoadLevel(int nLevel);  // 0 loaded; 1 no such entry
  int FreeLevel();
  void ClearSelection(bool bAlsoHighlight);
  void AddTextLine(int nType, float x, float y, int nString, int nFont, float fScale,
                   float fHold, uint32_t dwColour);
  void UpdateObjects(float dt);
  CLevelObject* FindObject(int nType);
  void RenderObjects(float fClock);
  void ClearObjects();
  int OnCreateDevice();
  void OnLostDevice();
  void OnDestroyDevice();

  int m_nState = static_cast<int>(LevelState::Intro);  // LevelState
  int m_nMusicCounter = 0;
  std::vector<CLevelObject*> m_Objects;  // board animation objects, owned
};

extern CLevel g_Level;
