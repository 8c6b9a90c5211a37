#include "tools/harness/bot_turn.h"

#include "interface/interface_manager.h"
#include "interface/window_catalogue.h"
#include "platform/app.h"
#include "shell/screens.h"
#include "tools/harness/board_bot.h"

namespace harness {
namespace {

void Queue(int frame, app::ScriptEvent::Kind kind) {
  app::ScriptEvent e;
  e.kind = kind;
  e.frame = frame;
  e.x = 400, e.y = 8;  // the HUD's top strip between its panels: no button
  e.button = 1;
  app::QueueScriptEvent(e);
}

}  // namespace

// True while a help window holds the board; a press closes it once it has settled.
bool BoardBotTurns::CloseHelp(int frame) {
  CInterfaceWindow* w = g_InterfaceManager.GetFocusWindow();
  if (!w || w->m_bClosing) return false;
  bool help =
      (w->m_nId >= WND_TUTORIAL_FIRST && w->m_nId <= WND_TUTORIAL_LAST) || w->m_nId == WND_DIALOGUE;
  if (!help) return false;
  if (!m_bHelpAfterWin && (g_nScreen != SCREEN_LEVEL || g_Level.m_nState > Play)) return true;
  if (frame < m_nBusyUntil || !w->IsFullyOpen() || w->m_bSliding) return true;
  Queue(frame + 1, app::ScriptEvent::MouseMove);
  Queue(frame + 3, app::ScriptEvent::ButtonDown);
  Queue(frame + 5, app::ScriptEvent::ButtonUp);
  m_nBusyUntil = frame + 40;
  return true;
}

void BoardBotTurns::Take(int frame) {
  if (CloseHelp(frame)) return;
  CBoardDriver driver;
  if (g_nScreen != SCREEN_LEVEL || !driver.Ready()) return;
  BotMove m = ChooseMove();
  if (m.value >= 0) driver.Swap(m.a.x, m.a.y, m.b.x, m.b.y);
}

}  // namespace harness
