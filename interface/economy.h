// The game's economy as pure rules on a Ledger: what a run and a won level earn, what a building
// costs, when it may be bought and what it does, what a purchase, the top-up before the last
// regular level and a won picture board book, and what comes next. Each rule takes the ledger and
// returns the next one (or its answer), reading nothing else, so the board and the town, the pacing
// report and the bots all book by the same rules: the pace the report gives is the game's. The game
// reads its ledger out of g_Progress and writes it back; the pacing report does the same with its
// run.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "interface/progress.h"

using ResourceCounts = std::array<int32_t, 3>;  // resources A, B and C, in that order

// ---- the ledger ---------------------------------------------------------------------------------

// Building b among a save's building entries: bought when its entry is not 0 (an entry of another
// value than 1 written by hand counts too, and goes back unchanged); no other number names one.
inline bool BuildingBought(const int32_t* buildings, int b) {
  return b >= 0 && b < BUILDING_COUNT && buildings[b] != 0;
}

// The part of a player's progress the economy works on: the score, the levels and picture boards
// won, the count to the next board, the resources held and the buildings bought.
struct Ledger {
  int32_t totalScore = 0;
  int32_t levelsWon = 0;
  int32_t boardsDone = 0;
  int32_t levelsToBoard = -1;  // -1 while no board group is open
  ResourceCounts held = {};
  std::array<int32_t, BUILDING_COUNT> buildings = {};  // as the save holds them

  bool Bought(int b) const { return BuildingBought(buildings.data(), b); }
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

// ---- what a level earns -------------------------------------------------------------------------

// The resources a run of n items of kind t brings: n x t of A for kinds 1 to 4, n x (t - 10) of B
// for 11 to 13 and n x (t - 5) of C for 6 to 8; any other kind brings none.
ResourceCounts RunResources(int n, int t);

// A won level as the results' click books it: one more level won, the level's score and resources
// added (their whole parts, held to the ends of int), one level fewer owed before the next picture
// board, and none owed once the hundredth level is won.
Ledger BookWonLevel(Ledger l, double score, const float (&resources)[3]);

// ---- buildings ----------------------------------------------------------------------------------

struct BuildingCost {
  int a, b, c;  // resources A, B, C
};
extern const BuildingCost g_BuildingCosts[BUILDING_COUNT];

ResourceCounts BuildingPrice(int nBuilding);  // nBuilding 0..19
bool Affords(const ResourceCounts& held, int nBuilding);
bool IsUnlocker(int nBuilding);  // opens a picture-board group: 1, 5, 11, 15, 18
// Not bought yet, and what it builds on stands: building 18 waits for 15. Affordable or not.
bool MayBuild(const Ledger& l, int nBuilding);
// Bought in the current player's progress (g_Progress), by the ledger's rule; false outside 0..19.
bool IsBuildingBought(int nBuilding);

// ---- what a building does -----------------------------------------------------------------------
// Besides opening the picture-board groups (IsUnlocker above): enabling the power tools, upgrading
// the items levels deal and bringing visitors into the town's streets.

// The power tools (0 dig, 1 blast, 2 scatter, 3 same kind) each wait for a building of their own;
// until it stands, the tool's items charge nothing and its button shows the padlock.
inline constexpr int TOOL_COUNT = 4;
int ToolBuilding(int nTool);  // 1 to 4 for tools 0 to 3
// Whether tool nTool is enabled in the current player's progress; false outside 0..3.
bool IsToolEnabled(int nTool);

// The item kinds a level deals in its palette entries 0, 1 and 2 (the items that bring A, B and C)
// rise in three tiers, each with a building of its own; a later tier bought overrides an earlier
// one, whether the earlier one is bought or not.
struct ItemUpgrade {
  int entry, building, kind;
};
extern const ItemUpgrade g_ItemUpgrades[9];
// The kind palette entry `entry` deals with the ledger's buildings: the last tier bought, else
// `base`.
int UpgradedKind(const Ledger& l, int entry, int base);

// The visitors a building brings into the streets when it is bought: 0, 1 or 2.
int VisitorsGranted(int nBuilding);

// ---- the town's bookings ------------------------------------------------------------------------

// The purchase as the click books it: the price paid, the building marked bought, and a building
// that opens a board group starts the count to the first board at 0 (a count already running is
// kept). The caller has checked that the building may be built and is affordable.
Ledger BookPurchase(Ledger l, int nBuilding);

// The top-up before the last regular level: every resource short of what the buildings not yet
// bought cost together rises to that sum with 10 + draw() % 20 to spare, held to the top of int.
// draw() is called once for each short resource, A first (the game passes crt::Random); `toppedUp`
// hears of each one as it is booked, before the next draw, since the town's counter shows it with
// particles that draw from the same random numbers.
using TopUpListener = std::function<void(int r, int32_t before, int32_t after)>;
Ledger BookTopUp(Ledger l, const std::function<int()>& draw, const TopUpListener& toppedUp = {});

// The regular level that comes next (0 to 99), and the picture board when one comes first (stage
// -1: none). A group opens with one more opener bought than its number, and its boards come no
// sooner than the boards before them are done. After the hundredth level the boards still to play
// come in order whatever the buildings, and a finished board is never named again.
struct NextInLine {
  int level = 0;
  int group = 0;   // 0 to 4
  int stage = -1;  // 0 to 3, -1 for a regular level
};
NextInLine NextLevel(const Ledger& l);

// A won picture board: one more done, and the next board comes after four regular levels once its
// group is open (at once after the hundredth level); -1 while it is not.
Ledger BookWonBoard(Ledger l);
