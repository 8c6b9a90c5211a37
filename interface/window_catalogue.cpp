// The menu tables, one control record per line: type, id, x, y, w, h, text id, extras. Texts are
// string-table ids; a panel's "text" is its frame style. Text extras: font, flags, scale percent;
// button and check-box extras: the tooltip row (-1 none).
#include "interface/window_catalogue.h"

#include <cmath>

#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/string_ids.h"

namespace {
constexpr int NONE = -1;
}  // namespace

// The window descriptions keep one control to a line: the formatter would put each number on a
// line of its own.
// clang-format off
const std::array<int, 119> g_WndOptionsDesc = std::to_array<int>({
    WND_OPTIONS, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 5, 0, 2, 70,
    CT_PANEL, 0, 40, 95, 270, 55, 3,
    CT_PANEL, 0, 40, 175, 270, 55, 3,
    CT_TEXT, 0, 175, 90, 0, 0, 16, 1, 2, 100,
    CT_HSLIDER, ID_SOUND_VOLUME, 40, 115, 265, -1, NONE,
    CT_TEXT, 0, 175, 170, 0, 0, 24, 1, 2, 100,
    CT_HSLIDER, ID_MUSIC_VOLUME, 40, 195, 265, -1, NONE,
    CT_CHECKBOX, ID_FULL_SCREEN, 85, 250, 20, 20, NONE, 15,
    CT_TEXT, 0, 130, 250, 0, 0, 18, 1, 1, 100,
    CT_CHECKBOX, ID_CUSTOM_CURSOR, 85, 295, 20, 20, NONE, 16,
    CT_TEXT, 0, 130, 295, 0, 0, 33, 1, 1, 100,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 20, NONE,
});

const std::array<int, 52> g_WndEnterNameDesc = std::to_array<int>({
    WND_ENTER_NAME, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 34, 0, 2, 70,
    CT_TEXT, 0, 35, 100, 290, 250, 15, 1, 2, 100,
    CT_EDIT, ID_NAME_EDIT, 35, 220, 285, -1, NONE,
    CT_BUTTON, ID_CREATE_PLAYER, 55, 345, 240, -1, 20, NONE,
});

// Over the player list, which darkens the screen already.
const std::array<int, 53> g_WndEnterNameBackDesc = std::to_array<int>({
    WND_ENTER_NAME, 220, 80,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 34, 0, 2, 70,
    CT_TEXT, 0, 35, 100, 280, 250, 15, 1, 2, 100,
    CT_EDIT, ID_NAME_EDIT, 35, 220, 285, -1, NONE,
    CT_BUTTON, ID_CREATE_PLAYER, 55, 290, 240, -1, 20, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 23, NONE,
});

// The list shows string 27, the player list the records publish.
const std::array<int, 65> g_WndChoosePlayerDesc = std::to_array<int>({
    WND_CHOOSE_PLAYER, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 4, 0, 2, 70,
    CT_PANEL, 0, 35, 85, 280, 245, 3,
    CT_LIST, ID_PLAYER_LIST, 45, 95, 260, 120, 27,
    CT_BUTTON, ID_NEW_PLAYER, 75, 230, 200, -1, 25, NONE,
    CT_BUTTON, ID_DELETE_PLAYER, 75, 285, 200, -1, 26, NONE,
    CT_BUTTON, ID_CHOOSE, 55, 345, 240, -1, 20, NONE,
});

const std::array<int, 69> g_WndPauseDesc = std::to_array<int>({
    WND_PAUSE, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 550, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 29, 0, 2, 70,
    CT_TEXT, 0, 35, 90, 290, 250, 39, 1, 2, 100,
    CT_BUTTON, ID_OK, 65, 180, 220, -1, 31, NONE,
    CT_BUTTON, ID_PAUSE_HIGH_SCORES, 65, 235, 220, -1, 12, NONE,
    CT_BUTTON, ID_PAUSE_OPTIONS, 65, 290, 220, -1, 5, NONE,
    CT_BUTTON, ID_LEAVE, 65, 345, 220, -1, 13, NONE,
});

// The rows' text id is the row to highlight, which the opener sets.
const std::array<int, 49> g_WndHighScoresDesc = std::to_array<int>({
    WND_HIGH_SCORES, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 12, 0, 2, 70,
    CT_PANEL, 0, 30, 90, 290, 240, 3,
    CT_HIGHSCORES, ID_HIGH_SCORE_ROWS, 35, 90, 280, -1, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 20, NONE,
});

const std::array<int, 53> g_WndQuitDesc = std::to_array<int>({
    WND_QUIT, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 13, 0, 2, 70,
    CT_TEXT, 0, 35, 110, 290, 250, 9, 1, 2, 100,
    CT_BUTTON, ID_QUIT, 55, 290, 240, -1, 13, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 23, NONE,
});

// The quit window while a save is still waiting: the same window, its text saying what is lost.
const std::array<int, 53> g_WndQuitUnsavedDesc = std::to_array<int>({
    WND_QUIT, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 13, 0, 2, 70,
    CT_TEXT, 0, 30, 95, 300, 190, 239, 1, 2, 100,
    CT_BUTTON, ID_QUIT, 55, 290, 240, -1, 13, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 23, NONE,
});

const std::array<int, 19> g_WndBottomBarLongDesc = std::to_array<int>({
    WND_BOTTOM_BAR, 0, 0,
    CT_BUTTON, ID_MORE_GAMES, 595, 545, 200, -1, 35, NONE,
    CT_BUTTON, ID_OK, 5, 545, 200, -1, 17, NONE,
});

const std::array<int, 11> g_WndBottomBarDesc = std::to_array<int>({
    WND_BOTTOM_BAR, 0, 0,
    CT_BUTTON, ID_OK, 5, 545, 200, -1, 17, NONE,
});

// Over the player list, so without a darkening of its own.
const std::array<int, 46> g_WndDeletePlayerDesc = std::to_array<int>({
    WND_DELETE_PLAYER, 220, 80,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 26, 0, 2, 70,
    CT_TEXT, 0, 35, 110, 290, 250, 32, 1, 2, 100,
    CT_BUTTON, ID_CONFIRM_DELETE, 55, 290, 240, -1, 26, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 23, NONE,
});

const std::array<int, 35> g_WndMessageShortDesc = std::to_array<int>({
    WND_MESSAGE, 190, 160,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_PANEL, 0, 0, 0, 420, 200, 8,
    CT_TEXT, 0, 40, 20, 340, 120, 41, 1, 10, 100,
    CT_BUTTON, ID_CLOSE_MESSAGE, 110, 140, 200, -1, 20, NONE,
});

const std::array<int, 35> g_WndMessageTakenDesc = std::to_array<int>({
    WND_MESSAGE, 190, 160,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_PANEL, 0, 0, 0, 420, 200, 8,
    CT_TEXT, 0, 40, 20, 340, 120, 40, 1, 10, 100,
    CT_BUTTON, ID_CLOSE_MESSAGE, 110, 140, 200, -1, 20, NONE,
});

// Creating a player past the list's capacity.
const std::array<int, 35> g_WndMessageFullDesc = std::to_array<int>({
    WND_MESSAGE, 190, 160,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_PANEL, 0, 0, 0, 420, 200, 8,
    CT_TEXT, 0, 40, 20, 340, 120, 30, 1, 10, 100,
    CT_BUTTON, ID_CLOSE_MESSAGE, 110, 140, 200, -1, 20, NONE,
});

// The full-screen check box on a display where nothing makes a window full screen.
const std::array<int, 35> g_WndMessageNoFullScreenDesc = std::to_array<int>({
    WND_MESSAGE, 190, 160,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_PANEL, 0, 0, 0, 420, 200, 8,
    CT_TEXT, 0, 40, 20, 340, 120, TEXT_NO_WINDOW_MANAGER, 1, 10, 100,
    CT_BUTTON, ID_CLOSE_MESSAGE, 110, 140, 200, -1, 20, NONE,
});

// A folder or a save the game cannot write: wide and tall enough for a path on lines of its own.
const std::array<int, 35> g_WndFileNoticeDesc = std::to_array<int>({
    WND_FILE_NOTICE, 120, 120,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_PANEL, 0, 0, 0, 560, 360, 8,
    CT_TEXT, 0, 35, 25, 490, 250, 238, 1, 10, 100,
    CT_BUTTON, ID_CLOSE_MESSAGE, 180, 290, 200, -1, 20, NONE,
});

// The leave-level question, its Quit by the pause menu's way to the town, or, when the window is
// closed in a level, the end of the game: the words are the same, what is lost is the same.
namespace {
constexpr std::array<int, 53> LeaveLevelQuestion(int nQuitId) {
  return std::to_array<int>({
    WND_LEAVE_LEVEL, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 13, 0, 2, 70,
    CT_TEXT, 0, 35, 110, 290, 250, 8, 1, 2, 100,
    CT_BUTTON, nQuitId, 55, 290, 240, -1, 13, NONE,
    CT_BUTTON, ID_CLOSE_MESSAGE, 55, 345, 240, -1, 23, NONE,
  });
}
}  // namespace
const std::array<int, 53> g_WndLeaveLevelDesc = LeaveLevelQuestion(ID_LEAVE_TO_TOWN);
const std::array<int, 53> g_WndLeaveLevelClosedDesc = LeaveLevelQuestion(ID_QUIT);

const std::array<int, 61> g_WndModeChoiceDesc = std::to_array<int>({
    WND_MODE_CHOICE, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 54, 0, 2, 70,
    CT_TEXT, 0, 35, 100, 290, 250, 55, 1, 2, 100,
    CT_BUTTON, ID_UNTIMED, 55, 225, 240, -1, 57, NONE,
    CT_BUTTON, ID_TIMED, 55, 280, 240, -1, 56, NONE,
    CT_BUTTON, ID_OK, 55, 345, 240, -1, 23, NONE,
});

// No way back: a mode must be chosen.
const std::array<int, 53> g_WndModeRechoiceDesc = std::to_array<int>({
    WND_MODE_RECHOICE, 220, 80,
    CT_DIM, 0, 0, 0, 800, 600, NONE,
    CT_BACKDROP, 0, 0, 0, 385, -1, NONE,
    CT_TEXT, 0, 175, 0, 0, 0, 71, 0, 2, 70,
    CT_TEXT, 0, 35, 90, 290, 250, 95, 1, 2, 100,
    CT_BUTTON, ID_RECHOOSE_UNTIMED, 55, 290, 240, -1, 57, NONE,
    CT_BUTTON, ID_RECHOOSE_TIMED, 55, 345, 240, -1, 56, NONE,
});
// clang-format on

CInterfaceWindow* OpenWindowDesc(const int* pDesc, int nCount, const WindowAnim& anim) {
  return g_InterfaceManager.CreateWindow(pDesc, nCount, anim.bModal, anim.bFocusable, anim.bFadeIn,
                                         anim.bFadeOut, false, 1.0f, anim.bSlideIn, anim.bSlideOut,
                                         anim.fDx, anim.fDy);
}

CInterfaceControl* WindowControl(CInterfaceWindow* pWindow, int nId) {
  if (!pWindow) return nullptr;
  for (CInterfaceControl* pControl : pWindow->m_Controls)
    if (pControl->m_nId == nId) return pControl;
  return nullptr;
}

namespace {

// The thumb opens at ceil(maximum x volume): 0.75 of a 100-pixel travel is 75, of 101 is 76.
void SetSlider(CInterfaceControl* pSlider, float fVolume) {
  if (!pSlider) return;
  pSlider->m_nValue = int(std::ceil(float(pSlider->m_nMax) * fVolume));
  pSlider->m_fRatio =
      pSlider->m_nMax > 0 ? float(pSlider->m_nValue) / float(pSlider->m_nMax) : 0.0f;
}

void SetChecked(CInterfaceControl* pBox, bool bChecked) {
  if (pBox) pBox->m_bChecked = bChecked;
}

}  // namespace

CInterfaceWindow* OpenOptionsWindow() {
  CInterfaceWindow* pWindow = OpenWindow(g_WndOptionsDesc, ANIM_MENU);
  SetSlider(WindowControl(pWindow, ID_SOUND_VOLUME), g_fSoundVolume);
  SetSlider(WindowControl(pWindow, ID_MUSIC_VOLUME), g_fMusicVolume);
  SetChecked(WindowControl(pWindow, ID_FULL_SCREEN), g_bFullScreen != 0);
  SetChecked(WindowControl(pWindow, ID_CUSTOM_CURSOR), g_bCustomCursor != 0);
  return pWindow;
}

CInterfaceWindow* OpenChoosePlayerWindow() {
  UpdateUserListText();
  CInterfaceWindow* pWindow = OpenWindow(g_WndChoosePlayerDesc, ANIM_MENU);
  RefreshPlayerList();
  return pWindow;
}

CInterfaceControl* PlayerListControl() {
  const std::vector<CInterfaceWindow*>& windows = g_InterfaceManager.m_Windows;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->m_nId == WND_CHOOSE_PLAYER && !(*it)->m_bClosing)
      return WindowControl(*it, ID_PLAYER_LIST);
  return nullptr;
}

void RefreshPlayerList() {
  CInterfaceControl* pList = PlayerListControl();
  if (!pList) return;
  pList->m_nSelection = g_nCurrentUser;
  pList->m_nRows = int(g_Users.size());
  ScrollListToRow(*pList, g_nCurrentUser);  // the current player shows, however far down
  if (g_Users.size() <= 1)
    if (CInterfaceControl* pDelete = WindowControl(pList->m_pWindow, ID_DELETE_PLAYER))
      pDelete->m_bDisabled = true;
}

CInterfaceWindow* OpenHighScoresWindow(int nHighlightRow) {
  CInterfaceWindow* pWindow = OpenWindow(g_WndHighScoresDesc, ANIM_MENU);
  if (CInterfaceControl* pRows = WindowControl(pWindow, ID_HIGH_SCORE_ROWS))
    pRows->m_nTextId = nHighlightRow;
  return pWindow;
}
