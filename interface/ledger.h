// The part of a player's progress the game's economy works on: the score, the levels and picture
// boards won, the count to the next board, the resources held and the buildings bought. The rules
// that book a won level and a run's resources (board/rules.h) and a purchase, the top-up and a won
// board (scenes/town_rules.h) take a Ledger and return the next one, reading nothing else, so the
// game, the pacing report and the bots all book by the same rules. The game reads its ledger out
// of g_Progress and writes it back; the pacing report does the same with its own run's progress.
#pragma once
#include <array>
#include <cstdint>

#include "interface/progress.h"

using ResourceCounts = std::array<int32_t, 3>;  // resources A, B and C, in that order

struct Ledger {
  int32_t totalScore = 0;
  int32_t levelsWon = 0;
  int32_t boardsDone = 0;
  int32_t levelsToBoard = -1;  // -1 while no board group is open
  ResourceCounts held = {};
  // As the save holds them: a building counts as bought when its entry is not 0, and an entry of
  // another value written by hand goes back unchanged.
  std::array<int32_t, BUILDING_COUNT> buildings = {};

  bool Bought(int b) const { return b >= 0 && b < BUILDING_COUNT && buildings[size_t(b)] != 0; }
};

// Only the ledger's own entries are written; the rest of the progress stays as it is.
inline void WriteLedger(const Ledger& l, int32_t* progress) {
  progress[PROG_TOTAL_SCORE] = l.totalScore;
  progress[PROG_LEVELS_WON] = l.levelsWon;
  progress[PROG_BOARDS_DONE] = l.boardsDone;
  progress[PROG_LEVELS_TO_BOARD] = l.levelsToBoard;
  for (size_t r = 0; r < 3; ++r) progress[PROG_RESOURCE_A + int(r)] = l.held[r];
  for (size_t b = 0; b < BUILDING_COUNT; ++b)
    progress[PROG_BUILDING_FIRST + int(b)] = l.buildings[b];
}

inline Ledger ReadLedger(const int32_t* progress) {
  Ledger l;
  l.totalScore = progress[PROG_TOTAL_SCORE];
  l.levelsWon = progress[PROG_LEVELS_WON];
  l.boardsDone = progress[PROG_BOARDS_DONE];
  l.levelsToBoard = progress[PROG_LEVELS_TO_BOARD];
  for (size_t r = 0; r < 3; ++r) l.held[r] = progress[PROG_RESOURCE_A + int(r)];
  for (size_t b = 0; b < BUILDING_COUNT; ++b)
    l.buildings[b] = progress[PROG_BUILDING_FIRST + int(b)];
  return l;
}
