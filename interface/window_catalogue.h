// The game's window ids and the tables of its menus and message boxes. A table is a WindowDesc:
// window id, x, y, then one record per control (type, id, x, y, w, h, text id and the type's
// extra integers). The menu tables carry no -1 terminator: each is opened with its exact length,
// which its std::array type fixes (a record added or lost fails to compile).
//
// Who opens what, with which animation set:
//   WND_OPTIONS         main menu's options item, pause button 33        menu set
//   WND_ENTER_NAME      first table: entering the menu with no player    first-name set
//                       second table: new player (button 7)              fade set
//   WND_CHOOSE_PLAYER   main menu's player banner, after a delete        menu set
//   WND_PAUSE           Escape and focus loss in play, picture board     menu set
//   WND_HIGH_SCORES     main menu's high-score item, pause button 32     menu set
//   WND_QUIT            main menu's quit item (second table: unsaved)    menu set
//   WND_BOTTOM_BAR      entering the credits (long with more games)      bar set
//                       the more-games button (short)                    quiet bar set
//   WND_DELETE_PLAYER   delete player (button 8)                         menu set
//   WND_MESSAGE         a name too short (text 41) or taken (text 40),   fade set
//                       full screen refused in the options (TEXT_NO_WINDOW_MANAGER)
//   WND_LEAVE_LEVEL     pause button 16                                  menu set
//                       the window closed in a level (second table)      menu set
//   WND_MODE_CHOICE     main menu's play item with no mode chosen        menu set
//   WND_MODE_RECHOICE   the town, once the time-outs allowed are used    menu set
//   WND_FILE_NOTICE     a folder or a save the game cannot write         fade set
// Tutorials (50 to 68) and the dialogue (26) are built in interface/tutorials.h.
#pragma once
#include <array>
#include <cstddef>

class CInterfaceWindow;

enum WindowId {
  WND_OPTIONS = 1,
  WND_ENTER_NAME = 2,
  WND_CHOOSE_PLAYER = 3,
  WND_PAUSE = 6,
  WND_HIGH_SCORES = 7,
  WND_QUIT = 8,
  WND_BOTTOM_BAR = 10,
  WND_DELETE_PLAYER = 11,
  WND_MESSAGE = 17,
  WND_LEAVE_LEVEL = 18,
  WND_FILE_NOTICE = 19,
  WND_DIALOGUE = 26,
  WND_MODE_CHOICE = 27,
  WND_MODE_RECHOICE = 28,
  WND_TUTORIAL_FIRST = 50,
  WND_TUTORIAL_LAST = 68,
};

// The control ids the menu handler and the openers use.
enum MenuControlId {
  ID_FULL_SCREEN = 1,   // options: check box
  ID_SOUND_VOLUME = 2,  // options: slider
  ID_MUSIC_VOLUME = 3,  // options: slider
  ID_CHOOSE = 4,        // choose player
  ID_PLAYER_LIST = 6,
  ID_NEW_PLAYER = 7,
  ID_DELETE_PLAYER = 8,
  ID_LEAVE = 16,  // pause: leave the level
  ID_CONFIRM_DELETE = 19,
  ID_CUSTOM_CURSOR = 20,  // options: check box
  ID_CREATE_PLAYER = 22,  // the name entry's OK, and Enter in an edit
  ID_CLOSE_MESSAGE = 27,  // message OK, leave-level back
  ID_LEAVE_TO_TOWN = 28,
  ID_OK = 30,  // OK, back, resume, by window
  ID_NAME_EDIT = 31,
  ID_PAUSE_HIGH_SCORES = 32,
  ID_PAUSE_OPTIONS = 33,
  ID_QUIT = 34,
  ID_HIGH_SCORE_ROWS = 35,
  ID_TIMED = 36,
  ID_UNTIMED = 37,
  ID_RECHOOSE_TIMED = 38,
  ID_RECHOOSE_UNTIMED = 39,
  ID_TEXTBOX_OK = 40,  // the automatic OK button of a text box
  ID_MORE_GAMES = 41,
};

// The animation arguments of CInterfaceManager::CreateWindow that an opener passes. No window of
// the game is timed.
struct WindowAnim {
  bool bModal, bFocusable, bFadeIn, bFadeOut, bSlideIn, bSlideOut;
  float fDx, fDy;
};
// Rises from 200 pixels below its place.
inline constexpr WindowAnim ANIM_MENU = {true, true, true, true, true, true, 0.0f, 200.0f};
inline constexpr WindowAnim ANIM_FADE = {true, true, true, true, false, false, 0.0f, 0.0f};
// Shown at once over the menu's first frame.
inline constexpr WindowAnim ANIM_FIRST_NAME = {true, true, false, true, false, false, 0.0f, 0.0f};
inline constexpr WindowAnim ANIM_BAR = {true, true, true, true, true, true, 0.0f, 0.0f};
inline constexpr WindowAnim ANIM_QUIET_BAR = {true, true, false, false, true, true, 0.0f, 0.0f};

extern const std::array<int, 119> g_WndOptionsDesc;
extern const std::array<int, 52> g_WndEnterNameDesc;      // the first name, with the darkening
extern const std::array<int, 53> g_WndEnterNameBackDesc;  // a further player, with a way back
extern const std::array<int, 65> g_WndChoosePlayerDesc;
extern const std::array<int, 69> g_WndPauseDesc;
extern const std::array<int, 49> g_WndHighScoresDesc;
extern const std::array<int, 53> g_WndQuitDesc;
extern const std::array<int, 53> g_WndQuitUnsavedDesc;    // text slot 239: what quitting loses
extern const std::array<int, 19> g_WndBottomBarLongDesc;  // more games and back
extern const std::array<int, 11> g_WndBottomBarDesc;      // back only
extern const std::array<int, 46> g_WndDeletePlayerDesc;
extern const std::array<int, 35> g_WndMessageShortDesc;         // text 41: the name is too short
extern const std::array<int, 35> g_WndMessageTakenDesc;         // text 40: the name exists
extern const std::array<int, 35> g_WndMessageFullDesc;          // text 30: the player list is full
extern const std::array<int, 35> g_WndMessageNoFullScreenDesc;  // TEXT_NO_WINDOW_MANAGER
extern const std::array<int, 53> g_WndLeaveLevelDesc;
extern const std::array<int, 53>
    g_WndLeaveLevelClosedDesc;                         // the window closed: Quit ends the game
extern const std::array<int, 35> g_WndFileNoticeDesc;  // text slot 238: the folder and why
extern const std::array<int, 61> g_WndModeChoiceDesc;
extern const std::array<int, 53> g_WndModeRechoiceDesc;

// CreateWindow with the table's exact length and the set's arguments.
CInterfaceWindow* OpenWindowDesc(const int* pDesc, int nCount, const WindowAnim& anim);
template <std::size_t N>
CInterfaceWindow* OpenWindow(const std::array<int, N>& desc, const WindowAnim& anim) {
  return OpenWindowDesc(desc.data(), int(N), anim);
}

// The first control of that id in the window, or null (also for a null window).
class CInterfaceControl;
CInterfaceControl* WindowControl(CInterfaceWindow* pWindow, int nId);

// The openers that also set the new window's controls, shared by every place that opens them,
// all with the menu set. Each returns the window, null when the manager built none.
CInterfaceWindow* OpenOptionsWindow();  // sliders from the volumes, boxes from the settings
// Publishes the player list first (its text is measured when the list is built).
CInterfaceWindow* OpenChoosePlayerWindow();
// The list of the topmost player list that is not closing (a delete reopens the list while the
// old one fades out), or null.
CInterfaceControl* PlayerListControl();
// The open list: selection the current player, one row per player, and the
// delete button disabled while at most one player exists.
void RefreshPlayerList();
// The caller builds the view (BuildHighScoreView or BuildHighScoreViewInGame) and passes the row
// it returned: that row blinks.
CInterfaceWindow* OpenHighScoresWindow(int nHighlightRow);
