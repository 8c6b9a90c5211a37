// CBack: the full-screen scene sequencer (splashes, sepia logo, loading picture, menu backdrop,
// level backdrop, comics, picture board). The shell's screens drive it through SetState, Update,
// Render and Cleanup; the board drives the backdrop's zoom through SetZoom.
#pragma once

enum BackState {
  BS_NONE = 0,
  BS_PUBLISHERS = 1,
  BS_LOADING = 2,
  BS_SEPPIA = 3,
  BS_MENU = 4,  // also the credits screen's bank
  BS_LEVEL_BACKDROP = 5,
  BS_INTRO_COMIC = 6,
  BS_ENDING_COMIC = 7,
  BS_PICTUREBOARD = 10,
};

// TODO: banks, textures, banner meshes, comic player, splash list and the picture-board block are
// missing; so far the object only keeps its state, arguments and zoom so the screens can run.
class CBack {
 public:
  int SetState(int nState, int a, int b);  // 0, or non-zero on failure
  void Update(float dt, float t);
  void Render(float t);  // into the open sprite batch
  void Cleanup();        // state becomes BS_NONE
  void SetZoom(float fTarget, float fPanX, float fPanY);
  int OnResetDevice();  // 0 or the first negative result
  void OnLostDevice();
  void OnDestroyDevice();

  float m_fZoomTarget = 1.0f;
  float m_fZoom = 1.0f;
  float m_fPanX = 0.0f, m_fPanY = 0.0f;
  float m_fOffsetX = 0.0f, m_fOffsetY = 0.0f;
  int m_nStateArgA = 0, m_nStateArgB = 0;
  int m_nCarried = -1;
  int m_nState = BS_NONE;
  int m_nSubState = 0;
  float m_fFade = 0.0f;
  float m_fTimer = 0.0f;
  float m_fPressed[5] = {};
  float m_fGlow[5] = {};
  bool m_bOverTarget = false;  // picture board: a carried piece hovers a target it may be used on
};

extern CBack g_Back;
