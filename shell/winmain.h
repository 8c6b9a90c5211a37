// The program's start-up and shutdown.
#pragma once
#include <string>

// Start-up in the game's order, the main loop, then shutdown; returns the exit code (non-zero
// when start-up failed: no window or no graphics device).
int WinMain(int argc, char** argv);
void InitGlobals();  // the shell's per-run state
void ReleaseGlobals();
// Once the folder's lock is held: the temporaries of saves a crash cut short are removed (one
// log line says how many).
void RemoveInterruptedSaves();  // the heap objects, after the main loop
// Where Resources/ and Publishers/ are: beside the executable (a build), else the installed data
// folder relative to it (<prefix>/share/orvandel/); the executable's folder when neither has them.
std::u16string GameDataFolder(const std::u16string& executableFolder);
