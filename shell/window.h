// The game's side of the window: the work area it records, the full-screen toggle that stores the
// mode in use, and the main loop with its minimum-requirements test.
#pragma once

extern int g_nWorkAreaWidth, g_nWorkAreaHeight;  // of the display holding the window
void ResetWorkArea();                            // none recorded, as at start-up

// Records the desktop's work area; done whenever the device's window settings are applied.
void RecordWorkArea();
// Switches between window and full screen, falling back to the mode in use when the switch
// fails; stores the mode actually in use. Returns the switch's result.
int ToggleFullScreen();
// The mode the window is in, into the full-screen setting and the options' check box; also what
// follows a switch to full screen that no window manager carried out. The setting is not saved
// here: a switch the player asks for saves it, a refused one leaves his saved wish for a display
// that can honour it.
void ShowWindowMode();
// A switch to full screen that no window manager carried out (an X server without one): the mode
// in use is shown, and the first time in a run that the options are open the player is told why
// their check box stays unticked.
void RefuseFullScreen();
void ResetFullScreenNotice();  // not told yet, as at start-up
// The main loop until the quit request; 0, or a failure code (at once without a device).
int RunMainLoop();
