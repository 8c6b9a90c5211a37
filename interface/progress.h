// Where each piece of a player's progress lives in g_Progress (200 signed 32-bit entries, saved
// raw as "<name>.sav"). Entries not named here are never read or written by the game; a save's
// values there are kept as they are.
#pragma once
#include <cstdint>

inline constexpr int PROGRESS_SIZE = 200;

inline constexpr int PROG_TOTAL_SCORE = 0;    // total score of the game in progress
inline constexpr int PROG_LEVELS_WON = 1;     // regular levels won = index of the next one
inline constexpr int PROG_TIMEOUTS_LEFT = 3;  // time-outs allowed before the mode is asked again
inline constexpr int PROG_INTRO_SEEN = 6;     // intro comic seen (0, 1)
inline constexpr int PROG_PLAY_MODE = 10;     // PLAY_MODE_* below
inline constexpr int PROG_RESOURCE_A = 11;    // resources A, B, C held: PROG_RESOURCE_A + i
inline constexpr int PROG_RESOURCE_B = 12;
inline constexpr int PROG_RESOURCE_C = 13;
inline constexpr int PROG_VISITORS = 14;         // visitors earned by buildings
inline constexpr int PROG_BOARDS_DONE = 35;      // picture boards completed: group = /4, stage = %4
inline constexpr int PROG_LEVELS_TO_BOARD = 36;  // regular levels before the next picture board;
                                                 // -1 while no board group is unlocked
inline constexpr int PROG_TUTORIAL_FIRST = 50;   // tutorial id n seen: entry n (50 to 70)
inline constexpr int PROG_TUTORIAL_LAST = 70;
inline constexpr int PROG_DIALOGUE_FIRST = 71;  // dialogue id n seen: entry n (71 to 77)
inline constexpr int PROG_DIALOGUE_LAST = 77;
inline constexpr int PROG_UNUSED_LAST = 100;     // 78 to 100 are cleared by a reset, read by none
inline constexpr int PROG_BUILD_PAGE = 101;      // build page the town shows first (0 to 3)
inline constexpr int PROG_BUILDING_FIRST = 102;  // building b bought: PROG_BUILDING_FIRST + b
inline constexpr int BUILDING_COUNT = 20;
inline constexpr int PROG_BUILDING_LAST = PROG_BUILDING_FIRST + BUILDING_COUNT - 1;  // 121

// Values of PROG_PLAY_MODE.
inline constexpr int PLAY_MODE_NOT_CHOSEN = -1;
inline constexpr int PLAY_MODE_UNTIMED = 0;
inline constexpr int PLAY_MODE_TIMED = 1;

// The clock runs in timed play alone: a mode not chosen yet plays, and shows its HUD, untimed.
inline bool IsTimedPlay(const int32_t* progress) {
  return progress[PROG_PLAY_MODE] == PLAY_MODE_TIMED;
}

// Ranges of the entries other code uses as array indices; a loaded save is clamped to them.
inline constexpr int MAX_LEVELS_WON = 100;
inline constexpr int MAX_BOARDS_DONE = 20;
inline constexpr int MAX_BUILD_PAGE = 3;
