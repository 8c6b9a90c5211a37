// The screen the game is on and the change of screen under way, which every screen reads, and
// the calls up that the game's design makes from a screen, the board or a window: a change of
// screen and the pause menu. The shell defines them (shell/screens.cpp, shell/transition.cpp,
// shell/input.cpp). Beside these only the windows' events (OnGUIEvent) reach the shell from below;
// scripts/check-includes lists every call up.
#pragma once

enum Screen {
  SCREEN_PUBLISHERS = 0,
  SCREEN_SEPPIA = 1,
  SCREEN_LOADING = 2,
  SCREEN_MAINMENU = 3,
  SCREEN_LEVEL = 4,
  SCREEN_TOWN = 5,
  SCREEN_PICTUREBOARD = 6,
  SCREEN_CREDITS = 7,
  SCREEN_COMICS = 8,
};
extern int g_nScreen;  // Screen; 0 until the first SetScreen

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
  // Whether SetScreen has run for this transition: a transition never ends on the old screen,
  // whatever phase a caller set.
  bool bSwitched = false;
  // ChangeScreen's capture is the last frame drawn, the game's cursor in it. The frame after it
  // takes the capture again before its own cursor is drawn, so the frozen picture of a zoom or a
  // flip never shows a second, still cursor beside the live one.
  bool bRecapture = false;
};
extern ScreenTransition g_Transition;

// Leave (unless the screen is already current) and enter, within the calling frame. CBack calls
// it from inside its own updates and state changes, so it may run nested: after a nested call the
// outer one stops touching the screen it was entering.
void SetScreen(int nScreen, int a, int b);
// Starts a transition from its beginning, even over one that runs.
void ChangeScreen(int nScreen, int a, int b, int nKind);
// Opens the pause menu where the game allows it (a level in play, a picture board with nothing
// moving, no modal window, not open yet); always lets the tooltip fade out.
void OpenPauseMenu();
