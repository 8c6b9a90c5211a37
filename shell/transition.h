// Screen transitions: every animated change of screen goes through ChangeScreen, which records
// where to go and runs a fade, a zoom of the captured picture or a card flip; SetScreen replaces
// the screen at the transition's switch point.
#pragma once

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

void ChangeScreen(int nScreen, int a, int b, int nKind);
void UpdateScreenTransition(float dt);
void RenderScreenTransition(float dt, float fTime);
