// Player records and settings, all kept in the user-data folder g_szUserDataPath:
//   "users.dat"     the player list: UTF-16 LE text with FF FE and CR LF, holding the count, one
//                   name per line and the current index (-1 for none);
//   "<name>.sav"    one player's g_Progress: 800 bytes, entry i as little-endian int32 at 4i;
//   "settings.dat"  10 bytes: effects volume, music volume (IEEE floats), custom cursor, full
//                   screen (one byte each).
// Start-up calls LoadUsers, LoadProgress, LoadSettings in that order; ReleaseGlobals calls
// ReleaseUsers. Every save replaces its file atomically (a crash mid-write keeps the old file
// whole) and logs one line when it fails. A file that is there but cannot be read is never
// written over (interface/record_files.h): a player whose save cannot be read plays a fresh game
// that is not saved.
//
// Nothing read from disk is trusted: a name is kept only when it fits its record and is a safe
// file name (names become file names, so "../x" never leaves the user-data folder), the list is
// cut at MAX_USERS, the current index is taken only when in range (else -1), a short save reads
// over a zeroed record, and a volume that is NaN or outside 0..1 becomes its default.
// A file that needed any of that is damaged: the player is told on screen, and its bytes are kept
// beside it before it is saved over (NoteDamagedRecord).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interface/progress.h"

// Names typed in the game have at most 10 characters.
inline constexpr int MAX_NAME_LENGTH = 10;
// A player's record holds 11: a list written by hand or by another build may use them all.
inline constexpr int MAX_RECORD_NAME_LENGTH = 11;
// The player list text (string slot 27) is built in 260 units: 23 names of 10 characters, each
// with its line break, is all the choose-player list can show.
inline constexpr int MAX_USERS = 23;

struct UserRecord {
  std::u16string name;  // passes IsSafeUserName
  uint32_t score;       // entry 0 of the player's save, kept by RefreshUserScores
};

extern std::vector<UserRecord> g_Users;    // in the order of "users.dat"
extern int g_nCurrentUser;                 // index into g_Users, -1 while there is none
extern int32_t g_Progress[PROGRESS_SIZE];  // the current player's progress

extern float g_fSoundVolume;            // effects volume 0..1
extern float g_fMusicVolume;            // music volume 0..1
extern uint8_t g_bCustomCursorSetting;  // stored setting: draw the game's own cursor
extern uint8_t g_bCustomCursor;         // cursor in use (0 until the loading screen copies it)
extern uint8_t g_bFullScreen;           // full screen in use
// The progress all 0 and the settings at their defaults, as before anything was loaded; the
// player list is the users' own (ResetUsers).
void ResetRecords();

// A new game: resets every named entry; the tutorial flags 50 to 70 only when clearTutorials.
void ResetProgress(bool clearTutorials);

void LoadUsers();
void SaveUsers();
void RefreshUserScores();
// Publishes the player list (slot 27) and the greeting (slot 92), then RefreshUserScores.
void UpdateUserListText();
void LoadProgress();
void SaveProgress();
void DeleteCurrentUserSave();
void LoadSettings();
void SaveSettings();

// 1 to MAX_NAME_LENGTH letters or digits: the names a new player may take.
bool IsValidUserName(std::u16string_view name);
// 1 to MAX_RECORD_NAME_LENGTH units that make a file name inside the user-data folder: no path
// separator, not "." or "..", no control character, no half of a surrogate pair. The player
// list keeps these ("Mary-Ann", "Abcdefghijk"); only such names become file names.
bool IsSafeUserName(std::u16string_view name);
// Index of the player of that name compared case-insensitively, or -1.
int FindUser(std::u16string_view name);
// Appends a player and makes him current with a fresh game, then saves the list and his progress
// and publishes the list text; a save of that name already there (its list lost) is loaded
// instead, with a log line. False, with nothing changed, for an invalid name or a full list.
bool CreateUser(std::u16string_view name);
// Makes player nIndex current, saves the list and loads his progress. False when out of range.
bool ChooseUser(int nIndex);
// Deletes player nIndex with his save; the current index stays in the list (0, or -1 when the
// list is empty). Saves the list and publishes its text. False when out of range.
bool DeleteUser(int nIndex);
// Forgets every player (shutdown).
void ReleaseUsers();
void ResetUsers();  // released, and no current player, as at start-up
