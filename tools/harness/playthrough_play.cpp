// The playthrough bot's decisions, screen by screen: what an open window needs, the main menu's
// play item, the comics' skip, the town's purchases and play button, and a level's swaps, tools
// and results.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/board_driver.h"
#include "board/level.h"
#include "interface/economy.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "platform/app.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"
#include "scenes/back_menu.h"
#include "scenes/town.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tools/harness/board_bot.h"
#include "tools/harness/playthrough.h"

namespace harness {
namespace {

// A press here reaches no button of any screen: it closes a tutorial's message and moves a
// dialogue on without touching what lies beneath.
constexpr int kQuietX = 400, kQuietY = 8;

bool Settled(const CInterfaceWindow& w) { return w.IsFullyOpen() && !w.m_bSliding; }

float CellScreenX(int x) { return g_Level.m_fOriginX + 40.0f * x + 20; }
float CellScreenY(int y) { return g_Level.m_fOriginY + 40.0f * y + 20; }
bool CellClickable(CellPos p) { return BoardPointClickable(CellScreenX(p.x), CellScreenY(p.y)); }

}  // namespace

// Every window the game opens on the way has one answer: the bot's name, its mode, OK, close.
bool CPlaythrough::HandleWindow() {
  CInterfaceWindow* w = g_InterfaceManager.GetFocusWindow();
  if (!w || w->m_bClosing) return false;
  if (!Settled(*w)) return true;
  if (m_Options.tourFrames > 0 && Held(reinterpret_cast<uintptr_t>(w) ^ uintptr_t(w->m_nId)))
    return true;
  if (m_Options.tourFrames > 0 && TourWindow(*w)) return true;
  const int id = w->m_nId;
  if (id >= WND_TUTORIAL_FIRST && id <= WND_TUTORIAL_LAST) {
    Click(kQuietX, kQuietY, 30);  // closed by any press; it fades out for half a second
    return true;
  }
  switch (id) {
    case WND_ENTER_NAME:
      for (const CInterfaceControl* c : w->m_Controls)
        if (c->m_nType == CT_EDIT && c->m_nLength == 0) {
          Type(m_Options.name);
          return true;
        }
      Key(int(app::Key::Enter));  // Enter in the name field is its OK
      m_nBusyUntil = m_nFrame + 30;
      return true;
    case WND_DIALOGUE:
      // A line takes half a second to show; a press before that does nothing.
      Click(kQuietX, kQuietY, 30);
      return true;
    case WND_MODE_CHOICE:
      ClickControl(*w, m_Options.mode == PLAY_MODE_TIMED ? 36 : 37);
      return true;
    case WND_MODE_RECHOICE:
      ClickControl(*w, m_Options.mode == PLAY_MODE_TIMED ? 38 : 39);
      return true;
    case WND_MESSAGE:
    case WND_FILE_NOTICE:  // a save that failed: read, and on with the game as a player goes on
      ClickControl(*w, ID_CLOSE_MESSAGE);
      return true;
    case WND_LEAVE_LEVEL:
      ClickControl(*w, m_bLeaving ? ID_LEAVE_TO_TOWN : ID_CLOSE_MESSAGE);
      return true;
    case WND_HIGH_SCORES:
      if (m_bSawEnding && g_nScreen == SCREEN_MAINMENU) {
        m_bFinished = true;
        if (m_Options.out) *m_Options.out << "high scores shown after the ending\n";
        if (m_Options.quitAtEnd) app::RequestQuit(0);
        return true;
      }
      ClickControl(*w, 30);
      return true;
    case WND_PAUSE:  // resume (a lost focus may pause), or leave a level that offers no move
      if (m_bLeaving && g_nScreen == SCREEN_LEVEL) {
        ClickControl(*w, ID_LEAVE);
        return true;
      }
      [[fallthrough]];
    case WND_BOTTOM_BAR:  // the credits' way back to the menu
    case WND_OPTIONS:
    case WND_QUIT:
    case WND_DELETE_PLAYER:
    case WND_CHOOSE_PLAYER: ClickControl(*w, id == WND_CHOOSE_PLAYER ? 4 : 30); return true;
    default: Fail("no answer for window " + std::to_string(id)); return true;
  }
}

void CPlaythrough::PlayMenu() {
  if (g_nCurrentUser < 0) return;  // the name entry opens first
  const SpriteHitBox box = MenuItemBox(g_Back.m_Bank, 0);
  if (box.w <= 0 || box.h <= 0) return;
  Click(box.x + box.w / 2, box.y + box.h / 2, 40);
}

// A press skips to a slide's last half second; the next slide comes a moment later.
void CPlaythrough::PlayComic() { Click(400, 300, 40); }

void CPlaythrough::PlayTown() {
  CTown& t = g_Town;
  if (t.m_nIntro) return;
  // The top-up before the last level came at the end of the entry's zoom.
  if (g_Progress[PROG_LEVELS_WON] == MAX_LEVELS_WON - 1 && !m_bTopUpSeen) {
    m_bTopUpSeen = true;
    for (int r = 0; r < 3; ++r)
      m_Events.topUp[size_t(r)] = g_Progress[PROG_RESOURCE_A + r] - m_HeldAfterLevel[r];
  }
  for (int k = 0; k < TB_COUNT; ++k)
    if (t.m_fPress[k] != 0 || t.m_bPending[k]) return;  // a press still runs its course
  const int page = g_Progress[PROG_BUILD_PAGE];
  const int b = NextPurchase(page);
  if (b >= 0) {
    m_Events.purchases.push_back({g_Progress[PROG_LEVELS_WON], b});
    if (m_Options.out) *m_Options.out << "  bought " << b << "\n";
    const int k = b - 5 * page + TB_SLOT_FIRST;
    Click(145 + 127 * (k - 1) + 17, 536 + 27, 30);
    return;
  }
  // The town shows the page of the first building not bought, chosen as it is entered: with this
  // page bought out and one more affordable, a visit to the menu and back turns the page.
  bool pageDone = true;
  for (int n = 5 * page; n < 5 * page + 5 && n < BUILDING_COUNT; ++n)
    pageDone &= IsBuildingBought(n);
  const Ledger ledger = ReadLedger(g_Progress);
  for (int n = 5 * page + 5; pageDone && n < BUILDING_COUNT; ++n)
    if (MayBuild(ledger, n) && Affords(ledger.held, n)) {
      Click(25, 564, 60);
      return;
    }
  Click(754, 554, 60);
}

// A charged tool is armed and fired at the walker's next raised cell (or, when that cannot take
// it, at the next visible item in order of distance); true while a tool is being used.
bool CPlaythrough::UseTool() {
  CLevel& l = g_Level;
  if (l.m_nSelectedTool < 0) {
    for (int k = 0; k < 4; ++k)
      if (l.m_nCharges[k] > 0) {
        if (l.m_nSelected) {
          RightClick(400, 300);  // a half-made swap is dropped first
          return true;
        }
        Click(g_ToolIconPositions[k].dx + 20, g_ToolIconPositions[k].dy + 20, 4);
        m_nToolAttempt = 0;
        return true;
      }
    return false;
  }
  const std::vector<CellPos> cells = ToolTargets(CellClickable);
  if (m_nToolAttempt >= int(cells.size())) {
    RightClick(400, 300);  // nothing takes it: disarmed, and tried again after the next swap
    m_nToolAttempt = 0;
    return false;
  }
  const CellPos p = cells[size_t(m_nToolAttempt++)];
  ++m_Current.tools;
  Click(int(CellScreenX(p.x)), int(CellScreenY(p.y)), 4);
  return true;
}

void CPlaythrough::PlayLevel() {
  CLevel& l = g_Level;
  if (l.m_nState == Results) {
    // A press skips the count-up; the next one books the level.
    Click(400, 300, 20);
    return;
  }
  CBoardDriver board;
  if (!board.Ready()) return;
  if (m_nToolAttempt > 0 && l.m_nSelectedTool < 0) m_nToolAttempt = 0;  // the last shot was taken
  if (UseTool()) return;
  if (l.m_nSelected == 1) {
    const CItem* first = l.m_pSelected[0];
    if (first && first->m_nCellX == m_nPlanAX && first->m_nCellY == m_nPlanAY &&
        CellClickable({m_nPlanBX, m_nPlanBY})) {
      ++m_Current.moves;
      Click(int(CellScreenX(m_nPlanBX)), int(CellScreenY(m_nPlanBY)), 4);
      m_nPlanAX = -1;
      return;
    }
    RightClick(400, 300);  // not the item meant: dropped
    return;
  }
  // Runs that bring resources come first while the walker keeps moving; after three moves that
  // dug nothing and moved him not, the runs nearest his next cell.
  const int progress = l.m_nLayersLeft * 1000 + l.m_nWalkerX * 100 + l.m_nWalkerY;
  m_nIdleMoves = progress == m_nLastProgress ? m_nIdleMoves + 1 : 0;
  m_nLastProgress = progress;
  const BotMove m = ChooseMove(CellClickable, m_Options.resourceRuns && m_nIdleMoves < 3);
  if (m.value < 0) {
    // No move in reach: the board scatters its items when its hint runs out. Should it not, the
    // level is left and played again rather than waited on for ever.
    if (m_nNoMoveSince < 0) m_nNoMoveSince = m_nFrame;
    if ((m_nFrame - m_nNoMoveSince) * m_Options.dt > kNoMoveSeconds) {
      m_bLeaving = true;
      Key(int(app::Key::Escape));
      m_nBusyUntil = m_nFrame + 30;
    }
    return;
  }
  m_nNoMoveSince = -1;
  m_nPlanAX = m.a.x, m_nPlanAY = m.a.y, m_nPlanBX = m.b.x, m_nPlanBY = m.b.y;
  Click(int(CellScreenX(m.a.x)), int(CellScreenY(m.a.y)), 2);
}

std::string CPlaythrough::DescribeLevel() const {
  const CLevel& l = g_Level;
  const CellPos target = NextRaisedPathCell();
  int busyItems = 0, busyX = -1, busyY = -1, busyState = -1;
  BoardGrid g = l.Grid();
  for (int x = 0; x < l.m_nColumns; ++x)
    for (int y = 0; y < l.m_nRows; ++y)
      if (const CItem* item = g.Item(x, y); item && item->m_nState != Idle && busyItems++ == 0)
        busyX = x, busyY = y, busyState = item->m_nState;
  char text[400];
  std::snprintf(
      text, sizeof text,
      "level %d state %d.%d, busy %d, settled %d, idle %d, tool %d/%d, selected %d, walker (%d, "
      "%d), next raised "
      "cell (%d, %d), layers left %d, best move %d, %d items not idle (first (%d, %d) in state %d)",
      g_Progress[PROG_LEVELS_WON] + 1, l.m_nState, l.m_nSubState, l.m_nBusy, l.m_bSettled,
      l.m_bAllIdle, l.m_nSelectedTool, l.m_nToolKind, l.m_nSelected, l.m_nWalkerX, l.m_nWalkerY,
      target.x, target.y, l.m_nLayersLeft, ChooseMove(CellClickable).value, busyItems, busyX, busyY,
      busyState);
  std::string out = text;
  out += std::string("; modal ") + (g_InterfaceManager.m_bModal ? "1" : "0") + " transition " +
         (g_Transition.bRunning ? "1" : "0") + " time paused " + (app::IsTimePaused() ? "1" : "0");
  for (const CInterfaceWindow* w : g_InterfaceManager.m_Windows)
    out += "; window " + std::to_string(w->m_nId) + (w->m_bClosing ? " closing" : "") + " fading " +
           std::to_string(w->m_fFading) + " alpha " + std::to_string(w->m_fDrawAlpha) +
           (w->m_bFocusable ? " focusable" : "");
  return out;
}

namespace {

SpriteHitBox PictureItemBox(int i) {
  CSpriteAnim item;
  item.Init(g_Back.m_nItemAnim, 0, 0);
  item.m_nStep = i;
  return item.GetHitBox(g_Back.m_Bank);
}

bool PictureItemLive(int i) {
  return g_Back.m_nItemState[i] == PIS_IDLE && g_Back.m_fItemAlpha[i] != 0;
}

// Whether a click at item i's centre reaches it: the board takes the last live item there.
bool PictureItemClickable(int i) {
  const int x = int(g_Back.m_vItemCentre[i].x), y = int(g_Back.m_vItemCentre[i].y);
  for (int k = g_Back.m_nItems - 1; k >= 0; --k) {
    if (!PictureItemLive(k)) continue;
    const SpriteHitBox box = PictureItemBox(k);
    if (x >= box.x && y >= box.y && x <= box.x + box.w && y <= box.y + box.h) return k == i;
  }
  return false;
}

// An item to click: a target of the carried column, or (carrying nothing) a piece; -1 none.
int PictureItemToClick() {
  const CBack& b = g_Back;
  for (int i = 0; i < b.m_nItems; ++i) {
    const uint32_t attr = b.m_nItemAttr[i];
    const bool wanted = b.m_nCarried >= 0
                            ? PictureKind(attr) != 0 && PictureColumn(attr) == b.m_nCarried
                            : PictureKind(attr) == 0;
    if (wanted && PictureItemLive(i) && PictureItemClickable(i)) return i;
  }
  return -1;
}

}  // namespace

// Pieces are clicked where they show; a completed column's tool is picked up from its slot and
// clicked on that column's target, which mends it (and may show more pieces).
void CPlaythrough::PlayPictureBoard() {
  const CBack& b = g_Back;
  if (b.m_nState != BS_PICTUREBOARD || b.m_fIntroTimer > 0 || b.m_nFinish != 0) return;
  if (b.m_nCarried < 0 && b.m_nMode == PBM_COLUMNS)
    for (int c = 0; c < 4; ++c)
      if (b.m_nColumnMask[c] == COLUMN_COMPLETE) {
        ++m_Current.tools;
        Click(int(PictureSlotX(c)), int(PICTURE_SLOT_Y), 6);
        return;
      }
  const int i = PictureItemToClick();
  if (i < 0) {
    if (b.m_nCarried >= 0) RightClick(400, 300);  // no target for it in reach: put back
    return;                                       // pieces still on their way, or repairs fading in
  }
  ++m_Current.moves;
  Click(int(b.m_vItemCentre[i].x), int(b.m_vItemCentre[i].y), 6);
}

}  // namespace harness
