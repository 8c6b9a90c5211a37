/*
 * Turns the platform layer's mouse, key and window events into shared input state and interface
 * calls. A key press goes to the interface first, and Escape reaches the pause menu only when
 * nothing there took it. Losing focus or changing size leads to the same pause menu, while closing
 * the window either asks first or quits, depending on the screen and on whether the question is
 * already open.
 */
#include "shell/input.h"

#include <iterator>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "media/sound.h"
#include "platform/os.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"

bool g_bMouseOutside = false;
bool g_bQuitting = false;

void ResetInputState() { g_bMouseOutside = g_bQuitting = false; }

void OnMouse(const app::MouseReport& report) {
  g_nMouseX = report.x;
  g_nMouseY = report.y;
  ReportMouseButtons(report.left, report.right);
}

// Pause and Alt+Enter never arrive here: the platform layer keeps them.
void KeyboardProc(app::Key key, bool bKeyDown, bool bAltDown) {
  if (!bKeyDown) return;
  // Handled before the interface sees the key. The flag goes up ahead of the quit request, so a
  // focus loss that follows opens no pause menu.
  if (key == app::Key::F4 && bAltDown) {
    g_bQuitting = true;
    app::RequestQuit(0);
    return;
  }
  const bool bTaken = g_InterfaceManager.OnKeyDown(key);
  g_bKeyPressed = true;
  if (key == app::Key::Escape && !bTaken) OpenPauseMenu();
}

void MsgProc(const app::Message& msg) {
  switch (msg.kind) {
    case app::MessageKind::Moved:
    case app::MessageKind::FocusGained: ApplySoundVolumes(g_fSoundVolume, g_fMusicVolume); break;
    case app::MessageKind::SizeChanged:
    case app::MessageKind::FocusLost:
      if (!g_bQuitting) OpenPauseMenu();
      break;
    case app::MessageKind::Char: g_InterfaceManager.OnChar(msg.ch); break;
    case app::MessageKind::Mouse:
      g_bMouseOutside = false;
      ApplySystemCursor();
      break;
    case app::MessageKind::MouseLeft:
      g_bMouseOutside = true;
      ApplySystemCursor();
      break;
    case app::MessageKind::Created:  // the layer reports leaving by itself
    case app::MessageKind::Close: break;
  }
}

namespace {

// A level or a picture board in play holds what the player would lose. Once a screen change runs
// the level is booked or left (both save), and a level coming in holds nothing yet.
bool CloseLosesProgress() {
  if (g_Transition.bRunning) return false;
  return g_nScreen == SCREEN_LEVEL || g_nScreen == SCREEN_PICTUREBOARD;
}

// A question that is already closing does not count as up, so another close at that moment asks
// again instead of quitting.
bool LeaveQuestionUp() {
  const CInterfaceWindow* pWindow = g_InterfaceManager.GetWindow(WND_LEAVE_LEVEL);
  return pWindow && !pWindow->m_bClosing;
}

}  // namespace

bool OnWindowClose() {
  if (CloseLosesProgress() && !LeaveQuestionUp()) {
    if (g_nScreen == SCREEN_LEVEL) g_Level.ClearSelection(true);
    OpenWindow(g_WndLeaveLevelClosedDesc, ANIM_MENU);
    g_InterfaceManager.ShowTooltip(-1);
    return false;
  }
  QuitGame();
  return true;
}

// With the game's own cursor on, a pointer inside gives !(true && true), hidden; outside it gives
// !(true && false), shown.
void ApplySystemCursor() { os::ShowSystemCursor(!(g_bCustomCursor && !g_bMouseOutside)); }

namespace {

// A pause window that still exists blocks a second one, so a size change followed by a focus loss
// opens just one.
bool PauseMenuAllowed() {
  if (g_InterfaceManager.m_bModal || g_InterfaceManager.GetWindow(WND_PAUSE)) return false;
  if (g_nScreen == SCREEN_LEVEL) return g_Level.m_nState == int(LevelState::Play);
  if (g_nScreen == SCREEN_PICTUREBOARD) return g_Level.m_Objects.empty();
  return false;
}

}  // namespace

void OpenPauseMenu() {
  if (PauseMenuAllowed()) {
    if (g_nScreen == SCREEN_LEVEL) g_Level.ClearSelection(true);
    OpenWindow(g_WndPauseDesc, ANIM_MENU);
  }
  g_InterfaceManager.ShowTooltip(-1);
}
