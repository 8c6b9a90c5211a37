// Pictures and sounds the game could not make for want of memory. Their makers note each one
// here, beside the log line they write; the shell tells the player (shell/memory_notice.h).
#pragma once

// One more picture or sound that did not fit.
void NoteShortOfMemory();
// The pictures and sounds that did not fit since the run started.
int ShortOfMemoryCount();
void ResetShortOfMemory();
