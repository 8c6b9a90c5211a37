// The survey's tour (PlaythroughOptions::tourFrames): the playthrough bot lingers on every window
// and on a level's results, and opens, once each, the windows a player opens by choice (and
// those the windows open: a name too short, the delete question, the options and high scores
// over a level, the leave question), so the survey sees every state a player meets and not only
// those the bot's way through the game passes on its own.
#include <algorithm>

#include "board/board_driver.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/tutorials.h"
#include "interface/window_catalogue.h"
#include "interface/records.h"
#include "platform/app.h"
#include "scenes/back.h"
#include "scenes/back_menu.h"
#include "scenes/back_pictureboard.h"
#include "shell/screens.h"
#include "tools/harness/playthrough.h"

namespace harness {
namespace {

enum TourStop : uint32_t {
  kTourPlayers = 1u << 0,
  kTourOptions = 1u << 1,
  kTourHighScores = 1u << 2,
  kTourCredits = 1u << 3,
  kTourQuit = 1u << 4,
  kTourLevelPause = 1u << 5,
  kTourBoardPause = 1u << 6,
};

constexpr uintptr_t kResults = 1;      // what Held holds while a level's results show
constexpr uintptr_t kColumnReady = 2;  // ... while a finished column waits for its tutorial

constexpr double kColumnTutorialSeconds = 2.0;  // the glow's half second, the tutorial's second

// A finished column whose tool the bot would pick up at once, before the tutorial that points at
// it has shown (it comes a second and a half after, on the first board with columns). A board
// that collects every piece has every column finished from its start: it waits for nothing (and
// its wait would leave none for the board after it).
bool ColumnTutorialDue() {
  if (g_Progress[TUTORIAL_COLUMN_READY] != 0 || g_Back.m_nMode != PBM_COLUMNS) return false;
  for (int c = 0; c < 4; ++c)
    if (g_Back.m_nColumnMask[c] == COLUMN_COMPLETE && c != g_Back.m_nCarried) return true;
  return false;
}

// A button of a window the tour presses once, before the bot's own answer: on `screen`, in the
// window `window`.
struct WindowStop {
  int screen, window, control;
};

constexpr WindowStop kWindowStops[] = {
    // The name entry's OK with no name typed: "too short"; the back of the one over the players.
    {SCREEN_MAINMENU, WND_ENTER_NAME, ID_CREATE_PLAYER},
    {SCREEN_MAINMENU, WND_ENTER_NAME, ID_OK},
    {SCREEN_MAINMENU, WND_CHOOSE_PLAYER, ID_NEW_PLAYER},
    {SCREEN_MAINMENU, WND_CHOOSE_PLAYER, ID_DELETE_PLAYER},  // answered "no"
    {SCREEN_LEVEL, WND_PAUSE, ID_PAUSE_HIGH_SCORES},
    {SCREEN_LEVEL, WND_PAUSE, ID_PAUSE_OPTIONS},
    {SCREEN_LEVEL, WND_PAUSE, ID_LEAVE},  // answered "back"
    {SCREEN_PICTUREBOARD, WND_PAUSE, ID_PAUSE_HIGH_SCORES},
    {SCREEN_PICTUREBOARD, WND_PAUSE, ID_PAUSE_OPTIONS},
    {SCREEN_PICTUREBOARD, WND_PAUSE, ID_LEAVE},
};
static_assert(std::size(kWindowStops) <= 32, "one bit a stop");

bool HasControl(const CInterfaceWindow& w, int id) {
  for (const CInterfaceControl* c : w.m_Controls)
    if (c->m_nId == id) return true;
  return false;
}

// The name typed so far into the window's name field (0 for none there).
int TypedLength(const CInterfaceWindow& w) {
  for (const CInterfaceControl* c : w.m_Controls)
    if (c->m_nType == CT_EDIT) return c->m_nLength;
  return 0;
}

}  // namespace

bool CPlaythrough::Held(uintptr_t what, int frames) {
  if (what != m_nHeld) m_nHeld = what, m_nHeldSince = m_nFrame;
  return m_nFrame - m_nHeldSince < (frames > 0 ? frames : m_Options.tourFrames);
}

bool CPlaythrough::TourWindow(const CInterfaceWindow& w) {
  for (size_t i = 0; i < std::size(kWindowStops); ++i) {
    const WindowStop& stop = kWindowStops[i];
    if (m_nWindowStops & (1u << i) || stop.screen != g_nScreen || stop.window != w.m_nId ||
        !HasControl(w, stop.control))
      continue;
    if (stop.control == ID_CREATE_PLAYER && TypedLength(w) > 0) continue;
    m_nWindowStops |= 1u << i;
    ClickControl(w, stop.control);
    return true;
  }
  return false;
}

// The player banner, then the items after play, in their order; play itself is the bot's own.
bool CPlaythrough::TourMenu() {
  if (g_nCurrentUser < 0 || !m_Options.tourMenu) return false;
  if (!(m_nToured & kTourPlayers)) {
    m_nToured |= kTourPlayers;
    Click(400, 27, 40);
    return true;
  }
  const uint32_t items[] = {0, kTourOptions, kTourHighScores, kTourCredits, kTourQuit};
  for (int i = 1; i < MENU_ITEMS; ++i) {
    if (m_nToured & items[i]) continue;
    const SpriteHitBox box = MenuItemBox(g_Back.m_Bank, i);
    if (box.w <= 0 || box.h <= 0) continue;
    m_nToured |= items[i];
    Click(box.x + box.w / 2, box.y + box.h / 2, 40);
    return true;
  }
  return false;
}

bool CPlaythrough::Tour() {
  switch (g_nScreen) {
    case SCREEN_MAINMENU: return TourMenu();
    case SCREEN_LEVEL:
      if (g_Level.m_nState == Results) return Held(kResults);
      if (!(m_nToured & kTourLevelPause) && CBoardDriver().Ready()) {
        m_nToured |= kTourLevelPause;
        Key(int(app::Key::Escape));
        return true;
      }
      return false;
    case SCREEN_PICTUREBOARD:
      if (!(m_nToured & kTourBoardPause) && g_Back.m_nState == BS_PICTUREBOARD &&
          g_Back.m_fIntroTimer <= 0 && g_Back.m_nFinish == 0) {
        m_nToured |= kTourBoardPause;
        Click(int(PICTURE_MENU_X), int(PICTURE_MENU_Y));  // the board's menu button
        return true;
      }
      // For as long as the tutorial takes to come, however short the tour's stays.
      return ColumnTutorialDue() &&
             Held(kColumnReady,
                  std::max(m_Options.tourFrames, int(kColumnTutorialSeconds / m_Options.dt)));
    default: return false;
  }
}

}  // namespace harness
