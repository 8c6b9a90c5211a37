// The survey's tour (PlaythroughOptions::tourFrames): the playthrough bot lingers on every window
// and on a level's results, and opens, once each, the windows a player opens by choice, so the
// survey sees every state a player meets and not only those the bot's way through the game
// passes on its own.
#include "board/board_driver.h"
#include "board/level.h"
#include "interface/records.h"
#include "platform/app.h"
#include "scenes/back.h"
#include "scenes/back_menu.h"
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

constexpr uintptr_t kResults = 1;  // what Held holds while a level's results show

}  // namespace

bool CPlaythrough::Held(uintptr_t what) {
  if (what != m_nHeld) m_nHeld = what, m_nHeldSince = m_nFrame;
  return m_nFrame - m_nHeldSince < m_Options.tourFrames;
}

// The player banner, then the items after play, in their order; play itself is the bot's own.
bool CPlaythrough::TourMenu() {
  if (g_nCurrentUser < 0) return false;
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
          g_Back.m_fIntroTimer <= 0) {
        m_nToured |= kTourBoardPause;
        Key(int(app::Key::Escape));
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace harness
