// The per-frame state every part of the game reads: the clamped frame time's six one-frame tick
// flags with their accumulators, the mouse buttons' edge states, the mouse and the key flag. The
// frame move (shell/frame_move.h) advances it once a frame.
#pragma once

// Edge state of a mouse button for one frame. Every press shows as pressed in one frame and ends
// in one released frame, however short it was.
enum ButtonState {
  BTN_UP = 0,        // up
  BTN_PRESSED = 1,   // went down: exactly one frame
  BTN_HELD = 2,      // still down
  BTN_RELEASED = 3,  // came up: exactly one frame
};

extern int g_nLeftButton, g_nRightButton;  // ButtonState
extern bool g_bLeftDown, g_bRightDown;     // as the last mouse message reported them
extern int g_nMouseX, g_nMouseY;           // 800x600 picture pixels; may lie outside it
extern bool g_bKeyPressed;                 // a key went down since the last frame

// A flag is true during exactly the frame in which its accumulator passed its period; the
// accumulator holds the time since the last tick, in (0, period], and is read as a phase.
extern bool g_bTick25ms, g_bTick50ms, g_bTick100ms, g_bTick250ms, g_bTick500ms, g_bTick1s;
extern float g_fTickAcc25ms, g_fTickAcc50ms, g_fTickAcc100ms, g_fTickAcc250ms, g_fTickAcc500ms,
    g_fTickAcc1s;

// The frame time the game runs on: 0.04 for anything above 0.04, below 0 or not a number.
float ClampFrameTime(float fElapsed);
// Adds dt to the six accumulators in their fixed order and raises the flags that passed.
void AdvanceTickFlags(float dt);
void ClearTickFlags();
// A mouse message's buttons: sets the raw flags and remembers each up and down for the frames.
void ReportMouseButtons(bool bLeft, bool bRight);
// Both buttons up, nothing remembered (start-up).
void ResetMouseButtons();
// All of the above as the program starts: buttons up and released, the mouse at (0, 0), no key,
// every tick flag down and every accumulator at 0.
void ResetFrameMoveState();
// Turns the raw button flags, one remembered up or down at a time, into this frame's edge
// states; runs at the end of every frame move.
void UpdateMouseButtons();
