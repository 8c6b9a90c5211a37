// The pacing report: the hundred levels played headlessly by the board bot, the town's purchases
// between them, and the summary of when buildings and boards came.
#include "tools/harness/pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "board/board_driver.h"
#include "interface/economy.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "scenes/town.h"
#include "tools/harness/board_bot.h"

namespace harness {

// ---- summary ------------------------------------------------------------------------------------

PacingFigures MeasurePacing(const PacingEvents& events) {
  PacingFigures f;
  f.buildings = int(events.purchases.size());
  int previous = 0;
  for (const PacingEvents::Purchase& p : events.purchases) {
    if (f.firstPurchase < 0) f.firstPurchase = p.levelsWon;
    f.lastPurchase = p.levelsWon;
    if (p.levelsWon - previous > f.longestGap)
      f.longestGap = p.levelsWon - previous, f.longestGapEnd = p.levelsWon;
    previous = p.levelsWon;
  }
  if (f.buildings < BUILDING_COUNT && MAX_LEVELS_WON - previous > f.longestGap)
    f.longestGap = MAX_LEVELS_WON - previous, f.longestGapEnd = MAX_LEVELS_WON;
  f.boards = int(events.boards.size());
  for (const PacingEvents::Board& b : events.boards)
    if (b.index % 4 == 0 && b.index / 4 < 5) f.groupOpened[size_t(b.index / 4)] = b.levelsWon;
  return f;
}

std::string DescribePacing(const PacingEvents& events) {
  const PacingFigures f = MeasurePacing(events);
  char line[400];
  std::string text;
  std::snprintf(line, sizeof line,
                "buildings: %d of %d bought, the first after level %d, the last after level %d; "
                "longest stretch "
                "without a purchase %d levels (to level %d); the top-up before the last level "
                "added %d, %d, %d\n",
                f.buildings, BUILDING_COUNT, f.firstPurchase, f.lastPurchase, f.longestGap,
                f.longestGapEnd, events.topUp[0], events.topUp[1], events.topUp[2]);
  text += line;
  std::snprintf(line, sizeof line, "picture boards: %d of %d played; groups opened after levels",
                f.boards, MAX_BOARDS_DONE);
  text += line;
  for (size_t g = 0; g < f.groupOpened.size(); ++g) {
    if (f.groupOpened[g] < 0)
      std::snprintf(line, sizeof line, "%s never", g ? "," : "");
    else
      std::snprintf(line, sizeof line, "%s %d", g ? "," : "", f.groupOpened[g]);
    text += line;
  }
  return text + "\n";
}

// ---- the town -----------------------------------------------------------------------------------

int NextPurchase(int page) {
  const Ledger l = ReadLedger(g_Progress);
  bool unlockerOwed = false;
  for (int b = 5 * page; page > 0 && b < 5 * page + 5 && b < BUILDING_COUNT; ++b)
    unlockerOwed |= IsUnlocker(b) && MayBuild(l, b);
  for (int b = 5 * page; b < 5 * page + 5 && b < BUILDING_COUNT; ++b)
    if (MayBuild(l, b) && Affords(l.held, b) && (!unlockerOwed || IsUnlocker(b))) return b;
  return -1;
}

namespace {

// The run's progress is the game's own g_Progress, which the board driver and the town's rules
// read as the game does; every booking goes through the game's rules on its ledger.
template <class Rule>
void Book(Rule rule) {
  WriteLedger(rule(ReadLedger(g_Progress)), g_Progress);
}

void Buy(int b, PacingEvents& events) {
  Book([b](const Ledger& l) { return BookPurchase(l, b); });
  events.purchases.push_back({g_Progress[PROG_LEVELS_WON], b});
}

// What the top-up added goes into the summary.
void TopUp(PacingEvents& events) {
  Book([&events](const Ledger& l) {
    return BookTopUp(l, crt::Random, [&events](int r, int32_t before, int32_t after) {
      events.topUp[size_t(r)] = after - before;
    });
  });
}

// A town visit: the top-up on its day, then every purchase the bot makes (a page bought out shows
// the next one, as the bot's visit to the menu and back does).
void VisitTown(PacingEvents& events) {
  if (g_Progress[PROG_LEVELS_WON] == MAX_LEVELS_WON - 1) TopUp(events);
  for (int b; FirstUnboughtBuilding() >= 0 && (b = NextPurchase(FirstUnboughtBuilding() / 5)) >= 0;)
    Buy(b, events);
}

// A picture board won (its play is the playthrough's business).
void PlayBoard(PacingEvents& events) {
  events.boards.push_back({g_Progress[PROG_LEVELS_WON], g_Progress[PROG_BOARDS_DONE]});
  Book(BookWonBoard);
}

// ---- a level ------------------------------------------------------------------------------------

// Nothing is drawn here, so a cell is in reach as the board itself counts it, with the view on the
// walker's cell.
bool CellClickable(CellPos p) { return g_Level.CellInReach(p.x, p.y); }

// A charged tool fired as the playthrough bot fires it: at the walker's next raised cell, or at
// the nearest item in reach that takes it. True when one was fired.
bool FireTool() {
  CLevel& l = g_Level;
  for (int k = 0; k < 4; ++k) {
    if (l.m_nCharges[k] <= 0) continue;
    for (const CellPos& p : ToolTargets(CellClickable))
      if (l.UseTool(k, p.x, p.y)) {
        l.m_fChargeAcc[k] = 0;
        l.m_nCharges[k] = 0;
        return true;
      }
  }
  return false;
}

// The playthrough bot's two clicks of a swap take about a third of a second of the level's time.
constexpr int kClickFrames = 19;
constexpr int kMaxMoves = 5000;

struct LevelPlay {
  bool won = false;
  int moves = 0;
  int resources[3] = {};
  float seconds = 0, limit = 0;  // the level's time used and its limit
};

// One attempt at the loaded level, deciding as the playthrough bot does: resource runs first (with
// the preference) while the walker keeps moving, the runs nearest his next cell after three moves
// that dug nothing and moved him not; given up when no move has been in reach for a while.
LevelPlay PlayOneLevel(CBoardDriver& driver, bool resourceRuns) {
  CLevel& l = g_Level;
  LevelPlay play;
  int lastProgress = -1, idleMoves = 0;
  float lastMove = 0;
  while (play.moves < kMaxMoves && driver.m_fClock - lastMove < kNoMoveSeconds) {
    driver.AdvanceUntilReady(60 * 60);
    if (driver.Ended() || !driver.Ready()) break;
    if (FireTool()) continue;
    const int progress = l.m_nLayersLeft * 1000 + l.m_nWalkerX * 100 + l.m_nWalkerY;
    idleMoves = progress == lastProgress ? idleMoves + 1 : 0;
    lastProgress = progress;
    const BotMove m = ChooseMove(CellClickable, resourceRuns && idleMoves < 3);
    for (int i = 0; i < kClickFrames && !driver.Ended(); ++i) driver.Frame();
    if (m.value < 0 || !driver.Swap(m.a.x, m.a.y, m.b.x, m.b.y)) {
      for (int i = 0; i < 60 * 6 && !driver.Ended(); ++i)
        driver.Frame();  // the board scatters its items
      continue;
    }
    ++play.moves;
    lastMove = driver.m_fClock;
    driver.Frame();
  }
  play.won = l.m_nState == Complete || l.m_nState == Results;
  for (int r = 0; r < 3; ++r) play.resources[r] = int(std::floor(l.m_fResources[r]));
  play.seconds = float(driver.m_fClock);
  play.limit = l.m_fTimeLimit;
  return play;
}

void StartProgress(int mode) {
  for (int i = 0; i < PROGRESS_SIZE; ++i) g_Progress[i] = 0;
  g_Progress[PROG_PLAY_MODE] = mode;
  g_Progress[PROG_TIMEOUTS_LEFT] = 2;
  g_Progress[PROG_LEVELS_TO_BOARD] = -1;
  g_Progress[PROG_INTRO_SEEN] = 1;
  // Every message seen: a tutorial would only hold the board up.
  for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
}

std::string Bought(const PacingEvents& events, size_t from) {
  std::string text;
  for (size_t i = from; i < events.purchases.size(); ++i)
    text += " " + std::to_string(events.purchases[i].building);
  return text.empty() ? " -" : text;
}

}  // namespace

PacingResult RunPacing(const PacingOptions& options) {
  PacingResult result;
  PacingEvents& events = result.events;
  crt::SeedRandom(options.seed);
  CBoardDriver driver;
  driver.LoadSprites();  // the walker's poses last as long as their animations
  StartProgress(options.mode);
  if (options.out)
    *options.out << "level moves tries  seconds limit   earned A   B   C    held A    B    C  "
                    "boards  bought\n";
  VisitTown(events);
  while (g_Progress[PROG_LEVELS_WON] < MAX_LEVELS_WON) {
    int group = 0, stage = -1;
    const int level = g_Town.GetNextLevel(&group, &stage);
    if (stage >= 0) {
      PlayBoard(events);
      continue;
    }
    const size_t boardsBefore = events.boards.size();
    LevelPlay play;
    int tries = 0;
    while (!play.won && tries < 5) {
      ++tries;
      if (driver.Load(level) != 0) break;
      play = PlayOneLevel(driver, options.resourceRuns);
      result.timeOuts += !play.won && g_Level.m_nState == TimeOut;
      if (!play.won && options.out) {
        const CLevel& l = g_Level;
        char line[200];
        std::snprintf(
            line, sizeof line,
            "level %d, try %d: %s after %d moves, %d layers left, the walker at (%d, %d)\n",
            level + 1, tries, l.m_nState == TimeOut ? "timed out" : "left with no move in reach",
            play.moves, l.m_nLayersLeft, l.m_nWalkerX, l.m_nWalkerY);
        *options.out << line;
      }
    }
    if (!play.won) {
      char detail[200];
      std::snprintf(detail, sizeof detail,
                    " (the last: %d moves, state %d.%d, busy %d, %d layers left, %.0f of %.0f s)",
                    play.moves, g_Level.m_nState, g_Level.m_nSubState, g_Level.m_nBusy,
                    g_Level.m_nLayersLeft, g_Level.m_fTimeUsed, g_Level.m_fTimeLimit);
      result.fault = "level " + std::to_string(level + 1) + " not won in " + std::to_string(tries) +
                     " tries" + detail;
      break;
    }
    Book([](const Ledger& l) { return BookWonLevel(l, g_Level.m_fScore, g_Level.m_fResources); });
    const size_t purchasesBefore = events.purchases.size();
    if (g_Progress[PROG_LEVELS_WON] < MAX_LEVELS_WON) VisitTown(events);
    if (options.out) {
      char line[200];
      std::snprintf(line, sizeof line, "%5d %5d %5d %8.0f %5.0f %10d %3d %3d %9d %4d %4d %7zu ",
                    level + 1, play.moves, tries, play.seconds, play.limit, play.resources[0],
                    play.resources[1], play.resources[2], g_Progress[PROG_RESOURCE_A],
                    g_Progress[PROG_RESOURCE_B], g_Progress[PROG_RESOURCE_C], boardsBefore);
      *options.out << line << Bought(events, purchasesBefore) << "\n" << std::flush;
    }
  }
  result.levelsWon = g_Progress[PROG_LEVELS_WON];
  g_Level.FreeLevel();
  if (options.out) {
    *options.out << "pacing " << (options.mode == PLAY_MODE_TIMED ? "timed" : "untimed")
                 << (options.resourceRuns ? ", the bot"
                                          : ", the bot without its preference for resource runs")
                 << ": " << result.levelsWon << " levels won, " << result.timeOuts << " timed out\n"
                 << DescribePacing(events);
    if (!result.fault.empty()) *options.out << "fault: " << result.fault << "\n";
  }
  return result;
}

}  // namespace harness
