// The economy's rules on a ledger: what a run and a won level earn, the price table and the
// openers, what a building does, a purchase, the top-up before the last regular level, a won
// picture board and the rule that names what comes next.
#include "interface/economy.h"

#include <algorithm>

#include "interface/records.h"
#include "interface/saturating.h"

ResourceCounts RunResources(int n, int t) {
  ResourceCounts r = {};
  if (t >= 1 && t <= 4) r[0] = n * t;
  if (t >= 11 && t <= 13) r[1] = n * (t - 10);
  if (t >= 6 && t <= 8) r[2] = n * (t - 5);
  return r;
}

Ledger BookWonLevel(Ledger l, double score, const float (&resources)[3]) {
  l.levelsWon = AddSaturating(l.levelsWon, 1);
  l.totalScore = AddSaturating(l.totalScore, score);
  for (size_t i = 0; i < 3; ++i) l.held[i] = AddSaturating(l.held[i], resources[i]);
  if (l.levelsToBoard > 0) l.levelsToBoard -= 1;
  if (l.levelsWon >= MAX_LEVELS_WON) l.levelsToBoard = 0;
  return l;
}

const BuildingCost g_BuildingCosts[BUILDING_COUNT] = {
    {50, 0, 0},       {100, 0, 0},      {150, 0, 0},      {200, 100, 0},      {300, 150, 0},
    {400, 250, 0},    {450, 250, 50},   {450, 350, 200},  {500, 400, 250},    {650, 450, 300},
    {700, 475, 350},  {750, 500, 500},  {775, 525, 550},  {800, 550, 575},    {850, 700, 600},
    {1000, 725, 500}, {1050, 750, 500}, {1100, 800, 550}, {1150, 1100, 1000}, {2500, 1500, 1300},
};

ResourceCounts BuildingPrice(int nBuilding) {
  const BuildingCost& c = g_BuildingCosts[nBuilding];
  return {c.a, c.b, c.c};
}

bool Affords(const ResourceCounts& held, int nBuilding) {
  const ResourceCounts price = BuildingPrice(nBuilding);
  for (size_t r = 0; r < 3; ++r)
    if (held[r] < price[r]) return false;
  return true;
}

bool IsUnlocker(int nBuilding) {
  return nBuilding == 1 || nBuilding == 5 || nBuilding == 11 || nBuilding == 15 || nBuilding == 18;
}

bool MayBuild(const Ledger& l, int nBuilding) {
  return nBuilding >= 0 && nBuilding < BUILDING_COUNT && !l.Bought(nBuilding) &&
         (nBuilding != 18 || l.Bought(15));
}

bool IsBuildingBought(int nBuilding) {
  return BuildingBought(g_Progress + PROG_BUILDING_FIRST, nBuilding);
}

int ToolBuilding(int nTool) { return nTool + 1; }

bool IsToolEnabled(int nTool) {
  return nTool >= 0 && nTool < TOOL_COUNT && IsBuildingBought(ToolBuilding(nTool));
}

const ItemUpgrade g_ItemUpgrades[9] = {
    {0, 0, 2},  {0, 8, 3},  {0, 14, 4},   // the items that bring A
    {1, 2, 11}, {1, 6, 12}, {1, 13, 13},  // B
    {2, 5, 6},  {2, 10, 7}, {2, 17, 8},   // C
};

int UpgradedKind(const Ledger& l, int entry, int base) {
  int kind = base;
  for (const ItemUpgrade& u : g_ItemUpgrades)
    if (u.entry == entry && l.Bought(u.building)) kind = u.kind;
  return kind;
}

int VisitorsGranted(int nBuilding) {
  switch (nBuilding) {
    case 1:
    case 3:
    case 4:
    case 7:
    case 11:
    case 12:
    case 15:
    case 16: return 1;
    case 9:
    case 18:
    case 19: return 2;
    default: return 0;
  }
}

// The town sells only what the player can afford, so paying the price leaves every resource at 0
// or above and cannot pass the bottom of int.
Ledger BookPurchase(Ledger l, int nBuilding) {
  const ResourceCounts price = BuildingPrice(nBuilding);
  for (size_t r = 0; r < 3; ++r) l.held[r] -= price[r];
  l.buildings[size_t(nBuilding)] = 1;
  if (IsUnlocker(nBuilding) && l.levelsToBoard < 0) l.levelsToBoard = 0;
  return l;
}

Ledger BookTopUp(Ledger l, const std::function<int()>& draw, const TopUpListener& toppedUp) {
  int need[3] = {};
  for (int b = 0; b < BUILDING_COUNT; ++b)
    if (!l.Bought(b))
      for (size_t r = 0; r < 3; ++r) need[r] += BuildingPrice(b)[r];
  for (size_t r = 0; r < 3; ++r) {
    int32_t& held = l.held[r];
    if (held >= need[r]) continue;
    // A save may hold anything down to the bottom of int: the gap is reckoned in 64 bits.
    const int64_t amount = int64_t(need[r]) - held + 10 + draw() % 20;
    const int32_t before = held;
    held = AddSaturating(held, double(amount));
    if (toppedUp) toppedUp(int(r), before, held);
  }
  return l;
}

NextInLine NextLevel(const Ledger& l) {
  const int level = std::clamp(l.levelsWon, 0, MAX_LEVELS_WON);
  const int done = std::clamp(l.boardsDone, 0, MAX_BOARDS_DONE);
  int unlockers = 0;
  for (int b = 0; b < BUILDING_COUNT; ++b) unlockers += IsUnlocker(b) && l.Bought(b) ? 1 : 0;
  NextInLine next;
  next.group = std::min(std::max(unlockers - 1, 0), done / 4);
  next.stage = done % 4;
  if (level < MAX_LEVELS_WON) {
    if (l.levelsToBoard != 0 || done / 4 > next.group) next.stage = -1;
  } else if (done >= MAX_BOARDS_DONE) {
    next.group = 4, next.stage = 3;  // every board is done too: the last one is the nearest thing
  } else {
    next.group = done / 4;
  }
  next.group = std::min(next.group, 4);
  next.level = std::min(level, MAX_LEVELS_WON - 1);
  return next;
}

Ledger BookWonBoard(Ledger l) {
  ++l.boardsDone;
  l.levelsToBoard = -1;
  if (NextLevel(l).group >= l.boardsDone / 4) l.levelsToBoard = 4;
  if (l.levelsWon >= MAX_LEVELS_WON) l.levelsToBoard = 0;
  return l;
}
