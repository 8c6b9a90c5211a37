// The screen state machine: one full-screen state at a time. SetScreen leaves the current screen
// and enters another at once; animated changes go through ChangeScreen (shell/transition.h),
// which calls SetScreen at its switch point.
#pragma once
#include "base/screen_calls.h"  // Screen, g_nScreen, SetScreen

extern int g_nScreenStep;  // the loading sequence's step, or the credits' argument

// The current screen's part of the frame move and of the frame's drawing. Each reads g_nScreen
// once and stops as soon as a call it made has changed screens.
void UpdateScreen(float dt, float fTime);
void RenderScreen(float fTime);

// Counts SetScreen calls: a changed count means a screen change happened in between.
int ScreenChangeCount();

// The screen, its step and the change count as at start-up; nothing is left or entered.
void ResetScreens();
