/*
 * Keeps one global count that grows until it is reset.
 */
#include "media/short_of_memory.h"

int g_nShortOfMemory = 0;

void NoteShortOfMemory() { ++g_nShortOfMemory; }

int ShortOfMemoryCount() { return g_nShortOfMemory; }

void ResetShortOfMemory() { g_nShortOfMemory = 0; }
