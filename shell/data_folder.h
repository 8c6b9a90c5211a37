// The user-data folder at start-up: chosen by the platform layer, its lock taken, and whatever
// keeps the player's games from being saved there said on screen as well as in the log.
#pragma once

// Sets g_szAppPath, g_szUserDataPath and g_szTempFile.
void ChooseFolders();
// Takes the folder's lock; false when the game must not start (another copy holds it, or it
// cannot be taken in a folder the game could write). A folder that cannot be written, or none
// at all, is played without it and with every save held in memory. Queues the notice that says
// what is wrong with the folder, if anything. From then on every save point makes the folder again
// if it has gone, and takes its lock anew.
bool TakeFolderLock();
