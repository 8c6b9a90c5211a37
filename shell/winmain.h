// The program's start-up and shutdown.
#pragma once

// Start-up in the game's order, the main loop, then shutdown; returns the exit code (non-zero
// when start-up failed: no window or no graphics device).
int WinMain(int argc, char** argv);
void InitGlobals();     // the shell's per-run state
void ReleaseGlobals();  // the heap objects, after the main loop
