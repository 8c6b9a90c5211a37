// CBack: the full-screen scene sequencer (splashes, sepia logo, loading picture, menu backdrop,
// level backdrop, comics, picture board). The shell's screens drive it through SetState, Update,
// Render and Cleanup; the board drives the backdrop's zoom through SetZoom and writes its pan.
//
// Files: back.cpp (life, state switch, zoom, dispatch), back_splash.cpp (the publisher pictures
// from "Publishers/publishers.dat"), back_backdrop.cpp (the level backdrop).
#pragma once
#include <string>
#include <vector>

#include "media/sprite_bank.h"
#include "platform/gfx.h"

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

// Splash phases: fading in, holding, fading out.
enum { SPLASH_FADE_IN = 0, SPLASH_HOLD = 1, SPLASH_FADE_OUT = 2 };

// TODO: banner meshes, comic player and the picture-board block join with the menu, comic and
// picture-board scenes.
class CBack {
 public:
  CBack() = default;
  CBack(const CBack&) = delete;
  CBack& operator=(const CBack&) = delete;

  int SetState(int nState, int a, int b);  // 0, or non-zero on failure
  void Update(float dt, float t);
  void Render(float t);  // into the open sprite batch
  void Cleanup();        // state becomes BS_NONE
  void SetZoom(float fTarget, float fPanX, float fPanY);
  int OnResetDevice();  // 0 or the first negative result
  void OnLostDevice();
  void OnDestroyDevice();

  gfx::Device* m_pDevice = nullptr;
  CSpriteBank m_Bank;                // menu set 28, level and board set 20 + group
  gfx::TextureId m_pTexture = 0;     // splash, loading picture (with its bar below row 600) or logo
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
  int m_nSplash = 0;
  int m_nSplashPhase = SPLASH_FADE_IN;
  float m_fSplashTimer = 0.0f;
  int m_nSplashCount = 0;
  std::vector<std::u16string> m_SplashNames;  // file names inside "Publishers/"

 private:
  int EnterPublishers();
  int EnterPicture(int nEntry, const char* szState, const char* szPicture);
  int EnterLevelBackdrop();
  int EnterMenu();
  void UpdatePublishers(float dt);
  void UpdateSeppia(float dt);
  void RenderLevelBackdrop(float t);
  int LoadSplash(int nFirst);  // from nFirst on, skipping pictures that fail; -1 when none loads
};

// The splash list's rules, shared with the tests: whether a line (as read, line break included)
// names a picture, and the name it names. A name that could leave "Publishers/" never counts.
bool IsSplashLine(const std::string& line);
std::u16string SplashName(const std::string& line);

// The level backdrop's picture (animation) for a group, from the picture boards completed.
int BackdropStage(int nBoardsDone, int nGroup);

extern CBack g_Back;
