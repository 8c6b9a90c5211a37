// The shell's mouse buttons, tooltip and pause menu as the board's input sees them.
#include "base/frame_input.h"
#include "base/screen_calls.h"
#include "board/board_effects.h"
#include "interface/interface_manager.h"

bool BoardLeftPressed() { return g_nLeftButton == BTN_PRESSED; }
bool BoardLeftHeld() { return g_nLeftButton == BTN_HELD; }
bool BoardRightReleased() { return g_nRightButton == BTN_RELEASED; }
void BoardShowTooltip(int row) { g_InterfaceManager.ShowTooltip(row); }
void BoardOpenPauseMenu() { OpenPauseMenu(); }
