// The window's input callbacks: the mouse, the keys, the window messages, the pause menu and the
// system pointer's state.
#pragma once
#include "base/screen_calls.h"  // OpenPauseMenu
#include "platform/app.h"

extern bool g_bMouseOutside;  // the pointer left the window and has not come back
extern bool g_bQuitting;      // quitting was requested (Alt+F4, the quit button); never cleared
void ResetInputState();       // both false, as at start-up

void OnMouse(const app::MouseReport& report);
void KeyboardProc(app::Key key, bool bKeyDown, bool bAltDown);
void MsgProc(const app::Message& msg);
// The window's close button: true when the game ends now (everything saved), false when it asks
// first. In a level or on a picture board it asks the question of the pause menu's Quit, whose
// Quit here ends the game; a second close while that question is up ends it (the player insists).
bool OnWindowClose();

// The system pointer shows unless the game draws its own cursor and the pointer is inside. Applied
// on every mouse, enter and leave message and whenever g_bCustomCursor changes.
void ApplySystemCursor();
