/*
 * Builds a two-word label for the current frame from the game's globals, changing none of them.
 * FrameStateName joins ScreenStateName, which reads the screen, its level or board state and the
 * transition, with TopWindowName, which reads the last window in the manager's list. Switch tables
 * turn ids into fixed words, and ids they lack get a fallback.
 */
#include "shell/frame_state.h"

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/window_catalogue.h"
#include "scenes/back.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

// Never null, because the result goes straight into a std::string, which cannot be built from a
// null pointer.
const char* ScreenName(int screen) {
  switch (screen) {
    case SCREEN_PUBLISHERS: return "publishers";
    case SCREEN_SEPPIA: return "splash";
    case SCREEN_LOADING: return "loading";
    case SCREEN_MAINMENU: return "mainmenu";
    case SCREEN_LEVEL: return "level";
    case SCREEN_TOWN: return "town";
    case SCREEN_PICTUREBOARD: return "pictureboard";
    case SCREEN_CREDITS: return "credits";
    case SCREEN_COMICS: return "comics";
    default: return "screen";
  }
}

const char* LevelStateName(int state) {
  switch (state) {
    case Intro: return "intro";
    case Play: return "play";
    case Complete: return "won";
    case TimeOut: return "timeout";
    case Results: return "results";
    default: return "other";
  }
}

// Null tells TopWindowName to build a numbered name instead, so a dialogue or tutorial id added
// here would lose its number.
const char* WindowName(int id) {
  switch (id) {
    case WND_OPTIONS: return "options";
    case WND_ENTER_NAME: return "name";
    case WND_CHOOSE_PLAYER: return "players";
    case WND_PAUSE: return "pause";
    case WND_HIGH_SCORES: return "highscores";
    case WND_QUIT: return "quit";
    case WND_BOTTOM_BAR: return "bar";
    case WND_DELETE_PLAYER: return "delete";
    case WND_MESSAGE: return "message";
    case WND_LEAVE_LEVEL: return "leave";
    case WND_FILE_NOTICE: return "notice";
    case WND_MODE_CHOICE: return "mode";
    case WND_MODE_RECHOICE: return "remode";
    default: return nullptr;
  }
}

}  // namespace

std::string ScreenStateName() {
  std::string name = ScreenName(g_nScreen);
  if (g_nScreen == SCREEN_LEVEL) name += std::string(".") + LevelStateName(g_Level.m_nState);
  // A nonzero m_nFinish wins even while the intro timer is still above 0.
  if (g_nScreen == SCREEN_PICTUREBOARD)
    name += g_Back.m_nFinish != 0 ? ".won" : g_Back.m_fIntroTimer > 0 ? ".intro" : ".play";
  if (g_nScreen == SCREEN_COMICS) name += g_Back.m_nState == BS_ENDING_COMIC ? ".ending" : ".intro";
  if (g_Transition.bRunning) name += "~transition";
  return name;
}

std::string TopWindowName() {
  const std::vector<CInterfaceWindow*>& windows = g_InterfaceManager.m_Windows;
  if (windows.empty()) return "-";
  const CInterfaceWindow& top = *windows.back();
  if (const char* name = WindowName(top.m_nId)) return name;
  // The number is the first control's text id plus PROG_DIALOGUE_FIRST. front() needs a control,
  // so a dialogue without any falls through to the plain window id.
  if (top.m_nId == WND_DIALOGUE && !top.m_Controls.empty())
    return "dialogue-" + std::to_string(top.m_Controls.front()->m_nTextId + PROG_DIALOGUE_FIRST);
  if (top.m_nId >= WND_TUTORIAL_FIRST && top.m_nId <= WND_TUTORIAL_LAST)
    return "tutorial-" + std::to_string(top.m_nId);
  return "window-" + std::to_string(top.m_nId);
}

std::string FrameStateName() { return ScreenStateName() + " " + TopWindowName(); }
