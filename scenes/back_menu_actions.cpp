// The main menu's five actions and the player list, run when a press of an item has sunk it.
// The windows are the catalogue's; each stays open over a frozen menu until the menu handler
// closes it and releases the item.
#include "base/screen_calls.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "interface/window_catalogue.h"
#include "scenes/back.h"
#include "scenes/back_menu.h"

void OpenPlayerList() { OpenChoosePlayerWindow(); }

// False when the action ends the menu's update for this frame.
bool CBack::RunMenuAction(int nItem) {
  switch (nItem) {
    case 0:
      if (g_Progress[PROG_PLAY_MODE] < 0)
        OpenWindow(g_WndModeChoiceDesc, ANIM_MENU);
      else if (g_Progress[PROG_INTRO_SEEN] != 0)
        ChangeScreen(SCREEN_TOWN, 0, 0, TRANSITION_ZOOM);
      else
        ChangeScreen(SCREEN_COMICS, 0, 0, TRANSITION_FLIP);
      return false;
    case 1: OpenOptionsWindow(); return true;
    case 2: OpenHighScoresWindow(BuildHighScoreView()); return false;
    case 3: ChangeScreen(SCREEN_CREDITS, 0, 0, TRANSITION_ZOOM); return true;
    case 4: OpenQuitWindow(); return false;
    default: return true;
  }
}
