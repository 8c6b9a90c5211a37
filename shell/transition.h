// Screen transitions: every animated change of screen goes through ChangeScreen, which records
// where to go and runs a fade, a zoom of the captured picture or a card flip; SetScreen replaces
// the screen at the transition's switch point.
#pragma once
#include "platform/gfx.h"

enum TransitionKind {
  TRANSITION_FLIP = 0,
  TRANSITION_ZOOM = 1,
  TRANSITION_FADE = 2,
};

struct ScreenTransition {
  bool bRunning = false;
  int nKind = TRANSITION_FADE;
  int nPhase = 0;          // 0 to 3
  float fProgress = 0.0f;  // 0 to 1 within the phase
  int nTargetScreen = 0;
  int nArgA = 0, nArgB = 0;
};

extern ScreenTransition g_Transition;

// The capture: a 512x512 texture whose top-left 400x300 holds the last frame. Made at every
// device reset and released at every loss by the device hooks; 0 between the two.
extern gfx::TextureId g_pCaptureTexture;
// The flip's meshes and the frame's texture, set by the loading screen. -1 until then, so a flip
// before loading (or after a failed load) draws nothing from them.
extern int g_nFrameMesh, g_nScreenMesh, g_nFrameTexture;

void ChangeScreen(int nScreen, int a, int b, int nKind);
void UpdateScreenTransition(float dt);
void RenderScreenTransition(float dt, float fTime);
