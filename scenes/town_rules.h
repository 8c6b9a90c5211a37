// The town's economy as pure rules on a Ledger (interface/ledger.h): what a building costs and
// when it may be bought, what a purchase, the top-up before the last regular level and a won
// picture board book, and what comes next. The town applies them to g_Progress; the pacing report
// and the bots to their own runs, so the pace they report is the game's.
#pragma once
#include <functional>

#include "interface/ledger.h"

ResourceCounts BuildingPrice(int nBuilding);  // nBuilding 0..19
bool Affords(const ResourceCounts& held, int nBuilding);
// Not bought yet, and what it builds on stands: building 18 waits for 15. Affordable or not.
bool MayBuild(const Ledger& l, int nBuilding);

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
// -1: none). After the hundredth level the boards still to play come in order whatever the
// buildings, and a finished board is never named again.
struct NextInLine {
  int level = 0;
  int group = 0;   // 0 to 4
  int stage = -1;  // 0 to 3, -1 for a regular level
};
NextInLine NextLevel(const Ledger& l);

// A won picture board: one more done, and the next board comes after four regular levels once its
// group is open (at once after the hundredth level); -1 while it is not.
Ledger BookWonBoard(Ledger l);
