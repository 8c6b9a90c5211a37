// OnGUIEvent, the one handler of every interface event, and the menu actions it carries out:
// choosing, creating and deleting players, the options, the pause menu with its high scores and
// way out, the play-mode choice, quitting and the credits' bar. The menus are the game's own
// windows and act on every screen (screen changes, the full-screen toggle, the quit request, the
// main menu's item state, the board's selection), so the handler lives with the shell, and the
// window manager below reaches it only through the OnGUIEvent it declares.
#include <algorithm>
#include <string>

#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "media/sound.h"
#include "platform/app.h"
#include "scenes/back.h"
#include "shell/credits.h"
#include "shell/input.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "shell/window.h"

namespace {

constexpr int kMinNameLength = 3;
// Main-menu items whose press the closing window releases.
enum { ITEM_PLAY = 0, ITEM_OPTIONS = 1, ITEM_HIGH_SCORES = 2, ITEM_QUIT = 4 };

void ReleaseMenuItem(int nItem) {
  if (g_nScreen == SCREEN_MAINMENU) g_Back.m_fPressed[nItem] = 0.0f;
}

// A message never opens over another one.
template <std::size_t N>
void ShowMessage(const std::array<int, N>& desc) {
  if (!g_InterfaceManager.GetWindow(WND_MESSAGE)) OpenWindow(desc, ANIM_FADE);
}

// ---- players ----

void ChoosePlayer() {
  CInterfaceControl* pList = PlayerListControl();
  if (g_Users.empty() || !pList) return;
  if (!ChooseUser(pList->m_nSelection)) return;  // saves the list and loads the progress
  ChangeScreen(SCREEN_MAINMENU, 0, 0, TRANSITION_ZOOM);
}

void CreatePlayer() {
  CInterfaceControl* pEdit = g_InterfaceManager.GetControl(ID_NAME_EDIT);
  if (!pEdit || !pEdit->m_pChars) return;
  const std::u16string name(pEdit->m_pChars,
                            size_t(std::clamp(pEdit->m_nLength, 0, EDIT_MAX_LENGTH)));
  if (int(name.size()) < kMinNameLength) return ShowMessage(g_WndMessageShortDesc);
  if (FindUser(name) >= 0) return ShowMessage(g_WndMessageTakenDesc);
  // The list holds what the player list can show; past that the player is told, and the menu
  // stays where it is.
  if (int(g_Users.size()) >= MAX_USERS) return ShowMessage(g_WndMessageFullDesc);
  // A fresh game, the list and the save written, the list text published.
  if (!CreateUser(name)) return ShowMessage(g_WndMessageShortDesc);
  ChangeScreen(SCREEN_MAINMENU, 0, 0, TRANSITION_ZOOM);
}

// The selected player goes; whoever is current afterwards has his own progress loaded, so the
// progress in memory never belongs to a deleted or another player.
void DeletePlayer() {
  CInterfaceControl* pList = PlayerListControl();
  if (!pList) return;
  const int nSelected = pList->m_nSelection;
  if (nSelected < 0 || nSelected >= int(g_Users.size())) return;
  if (g_nCurrentUser != nSelected) SaveProgress();  // the player in play keeps what he has done
  DeleteUser(nSelected);  // the save, the record; saves the list and publishes its text
  if (g_nCurrentUser >= 0)
    LoadProgress();
  else
    ResetProgress(true);
  g_InterfaceManager.CloseAllWindows(false);
  OpenChoosePlayerWindow();
  // The confirmation fades where it is rather than sliding away with the old list.
  g_InterfaceManager.CloseWindow(WND_DELETE_PLAYER, true);
  RefreshPlayerList();
}

// ---- leaving, quitting, modes ----

void LeaveToTown() {
  SaveProgress();
  ChangeScreen(SCREEN_TOWN, 1, 0, TRANSITION_FLIP);
  // The card starts turning at once; without a capture the transition is a fade, and the shell
  // then switches screens at once all the same.
  g_Transition.nPhase = 1;
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0.0f, 0.0f);
  if (g_nScreen == SCREEN_LEVEL) g_Level.ClearSelection(true);
}

void ChooseMode(int nMode) {
  g_Progress[PROG_PLAY_MODE] = nMode;
  if (CInterfaceWindow* pWindow = g_InterfaceManager.GetWindow(WND_MODE_CHOICE))
    pWindow->m_bFadeOut = pWindow->m_bSlideOut = false;
  if (g_Progress[PROG_INTRO_SEEN] != 0)
    ChangeScreen(SCREEN_TOWN, 0, 0, TRANSITION_ZOOM);
  else
    ChangeScreen(SCREEN_COMICS, 0, 0, TRANSITION_FLIP);
}

void RechooseMode(int nMode) {
  g_Progress[PROG_PLAY_MODE] = nMode;
  g_Progress[PROG_TIMEOUTS_LEFT] = 2;
  g_InterfaceManager.CloseTopWindow();
  SaveProgress();
}

// The running score counts only in a level: on a picture board the board still holds the last
// level's score, which its results have already added to the total.
void ShowHighScoresInGame() {
  const float fRunning = g_nScreen == SCREEN_LEVEL ? g_Level.m_fScore : 0.0f;
  OpenHighScoresWindow(BuildHighScoreViewInGame(fRunning));
}

void ShowMoreGames() {
  g_InterfaceManager.CloseAllWindows(false);
  OpenWindow(g_WndBottomBarDesc, ANIM_QUIET_BAR);
  g_Level.ClearObjects();  // the credits' text lines
  g_fMoreGames = 1.0f;
}

// ---- button 30: OK, back, resume ----

void CloseByWindow(int nWindowId) {
  switch (nWindowId) {
    case WND_BOTTOM_BAR:
      // The credits' own argument goes on: after the ending the menu opens the high scores.
      ChangeScreen(SCREEN_MAINMENU, g_nScreenStep, 0, TRANSITION_ZOOM);
      return;
    case WND_DELETE_PLAYER:
      g_InterfaceManager.CloseTopWindow();
      RefreshPlayerList();
      return;
    case WND_OPTIONS:
      SaveSettings();
      g_InterfaceManager.CloseTopWindow();
      ReleaseMenuItem(ITEM_OPTIONS);
      return;
    case WND_MODE_CHOICE:
      g_InterfaceManager.CloseTopWindow();
      ReleaseMenuItem(ITEM_PLAY);
      return;
    case WND_HIGH_SCORES:
      g_InterfaceManager.CloseTopWindow();
      ReleaseMenuItem(ITEM_HIGH_SCORES);
      return;
    case WND_QUIT:
      g_InterfaceManager.CloseTopWindow();
      g_Back.m_fPressed[ITEM_QUIT] = 0.0f;
      return;
    default:  // the name entry's back, the pause menu's resume
      g_InterfaceManager.CloseTopWindow();
      if (g_nScreen == SCREEN_PICTUREBOARD) g_Back.m_bPauseOpened = 0;
      return;
  }
}

void OnClick(int nControlId, int nWindowId) {
  switch (nControlId) {
    case ID_CHOOSE: ChoosePlayer(); break;
    case ID_NEW_PLAYER: OpenWindow(g_WndEnterNameBackDesc, ANIM_FADE); break;
    case ID_DELETE_PLAYER: OpenWindow(g_WndDeletePlayerDesc, ANIM_MENU); break;
    case ID_LEAVE: OpenWindow(g_WndLeaveLevelDesc, ANIM_MENU); break;
    case ID_CONFIRM_DELETE: DeletePlayer(); break;
    case ID_CREATE_PLAYER: CreatePlayer(); break;
    case ID_CLOSE_MESSAGE:
    case ID_TEXTBOX_OK: g_InterfaceManager.CloseTopWindow(); break;
    case ID_LEAVE_TO_TOWN: LeaveToTown(); break;
    case ID_OK: CloseByWindow(nWindowId); break;
    case ID_PAUSE_HIGH_SCORES: ShowHighScoresInGame(); break;
    case ID_PAUSE_OPTIONS: OpenOptionsWindow(); break;
    case ID_QUIT:
      if (nWindowId == WND_QUIT) NoteQuitWindowAnswered();
      QuitGame();
      break;
    case ID_TIMED: ChooseMode(PLAY_MODE_TIMED); break;
    case ID_UNTIMED: ChooseMode(PLAY_MODE_UNTIMED); break;
    case ID_RECHOOSE_TIMED: RechooseMode(PLAY_MODE_TIMED); break;
    case ID_RECHOOSE_UNTIMED: RechooseMode(PLAY_MODE_UNTIMED); break;
    case ID_MORE_GAMES: ShowMoreGames(); break;
    default: break;
  }
}

// ---- sliders and check boxes ----

// An empty interface bank measures every slider at 0 pixels of travel: the volume then stays as
// it is rather than becoming 0 / 0.
void OnSlider(int nControlId) {
  if (nControlId != ID_SOUND_VOLUME && nControlId != ID_MUSIC_VOLUME) return;
  CInterfaceControl* pSlider = g_InterfaceManager.GetControl(nControlId);
  if (!pSlider || pSlider->m_nMax <= 0) return;
  const float fVolume = std::clamp(float(pSlider->m_nValue) / float(pSlider->m_nMax), 0.0f, 1.0f);
  (nControlId == ID_SOUND_VOLUME ? g_fSoundVolume : g_fMusicVolume) = fVolume;
  ApplySoundVolumes(g_fSoundVolume, g_fMusicVolume);
}

// In a window on a desktop no larger than the game, the system cursor could leave the picture
// unseen: the game's own cursor is then always on.
bool CursorForced() {
  return g_nWorkAreaWidth <= 800 && g_nWorkAreaHeight <= 600 && !g_bFullScreen;
}

void ForceCursorIfNeeded(CInterfaceControl* pCursorBox) {
  if (!CursorForced()) return;
  g_bCustomCursor = 1;
  if (pCursorBox) pCursorBox->m_bChecked = true;
}

void OnCheck(int nControlId) {
  CInterfaceControl* pCursorBox = g_InterfaceManager.GetControl(ID_CUSTOM_CURSOR);
  if (nControlId == ID_FULL_SCREEN) {
    ToggleFullScreen();  // also sets the box and saves the settings
    if (CursorForced()) g_bCustomCursorSetting = 1;
    ForceCursorIfNeeded(pCursorBox);
  } else if (nControlId == ID_CUSTOM_CURSOR) {
    g_bCustomCursor = pCursorBox && pCursorBox->m_bChecked;
    ForceCursorIfNeeded(pCursorBox);
    g_bCustomCursorSetting = g_bCustomCursor;
    ApplySystemCursor();
  }
}

}  // namespace

void QuitGame() {
  SaveProgress();
  SaveHighScores();
  g_bQuitting = true;
  app::RequestQuit(0);
}

int OnGUIEvent(int nEvent, int nControlId, int nWindowId, int nValue) {
  switch (nEvent) {
    case UIE_CLICK: OnClick(nControlId, nWindowId); break;
    case UIE_TIMER: g_InterfaceManager.CloseWindow(nWindowId, false); break;
    case UIE_SLIDER: OnSlider(nControlId); break;
    case UIE_CHECK: OnCheck(nControlId); break;
    default: break;  // scrolls, mouse leaves, list selections
  }
  return 0;
}
