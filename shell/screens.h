// The screen state machine: one full-screen state at a time. SetScreen leaves the current screen
// and enters another at once; animated changes go through ChangeScreen (shell/transition.h),
// which calls SetScreen at its switch point.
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

extern int g_nScreen;      // Screen; 0 until the first SetScreen
extern int g_nScreenStep;  // the loading sequence's step, or the credits' argument

// Leave (unless the screen is already current) and enter, within the calling frame. CBack calls
// it from inside its own updates and state changes, so it may run nested: after a nested call the
// outer one stops touching the screen it was entering.
void SetScreen(int nScreen, int a, int b);

// The current screen's part of the frame move and of the frame's drawing. Each reads g_nScreen
// once and stops as soon as a call it made has changed screens.
void UpdateScreen(float dt, float fTime);
void RenderScreen(float fTime);

// Counts SetScreen calls: a changed count means a screen change happened in between.
int ScreenChangeCount();

// The screen, its step and the change count as at start-up; nothing is left or entered.
void ResetScreens();
