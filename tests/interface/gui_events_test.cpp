// The menu handler: creating, choosing and deleting players, the options, the pause menu's way
// back and out, the modes, quitting and the credits' bar; first through direct events on the
// real windows, then through the real frame loop with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "shell/credits.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/loading.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "shell/window.h"
#include "tests/shell/run_game.h"
#include "tests/support/game_folders.h"
#include "tools/harness/harness.h"

namespace {

// ---- fixtures ----

std::vector<uint8_t> UsersFile(const std::vector<std::string>& names, int current) {
  std::string text = std::to_string(names.size()) + "\r\n";
  for (const std::string& n : names) text += n + "\r\n";
  text += std::to_string(current) + "\r\n";
  std::vector<uint8_t> b{0xFF, 0xFE};
  for (char c : text) b.insert(b.end(), {uint8_t(c), 0});
  return b;
}

// A save whose total score (entry 0) tells whose it is; the play mode is chosen.
std::vector<uint8_t> SaveFile(int score) {
  std::vector<uint8_t> b(800, 0);
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(score >> (8 * i));
  b[40] = 1;  // entry 10: timed
  return b;
}

int SavedScore(const std::vector<uint8_t>& b) {
  return b.size() < 4 ? -1 : int(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

void Click(int nControlId, int nWindowId) { OnGUIEvent(UIE_CLICK, nControlId, nWindowId, 0); }

std::vector<CInterfaceWindow*> OpenWindows(int nId) {
  std::vector<CInterfaceWindow*> open;
  for (CInterfaceWindow* w : g_InterfaceManager.m_Windows)
    if (w->m_nId == nId && !w->m_bClosing) open.push_back(w);
  return open;
}

// The text id of the message window's text.
int MessageText() {
  std::vector<CInterfaceWindow*> open = OpenWindows(WND_MESSAGE);
  if (open.size() != 1) return -int(open.size()) - 1;
  for (CInterfaceControl* c : open[0]->m_Controls)
    if (c->m_nType == CT_TEXT) return c->m_nTextId;
  return -100;
}

void TypeName(const std::u16string& name) {
  CInterfaceControl* pEdit = g_InterfaceManager.GetControl(ID_NAME_EDIT);
  ASSERT_NE(pEdit, nullptr);
  std::fill(pEdit->m_pChars, pEdit->m_pChars + EDIT_BUFFER_SIZE, u'\0');
  std::copy(name.begin(), name.end(), pEdit->m_pChars);
  pEdit->m_nLength = int(name.size());
}

class MenuHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::UseLocale("C.UTF-8");
    ReleaseUsers();
    g_nCurrentUser = -1;
    g_Transition.bRunning = false;
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
  void TearDown() override {
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
  void AddPlayers(const std::vector<std::string>& names, int current) {
    for (size_t i = 0; i < names.size(); ++i)
      folder.Write("user/" + names[i] + ".sav", SaveFile(int(i) + 1));
    folder.Write("user/users.dat", UsersFile(names, current));
    LoadUsers();
    LoadProgress();
  }
  void SettleTransition() { g_Transition.bRunning = false; }
  TempGameFolder folder;
};

// ---- creating a player ----

TEST_F(MenuHandler, ANameTooShortOrTakenOpensOneMessageAndCreatesNobody) {
  AddPlayers({"abc"}, 0);
  OpenWindow(g_WndEnterNameBackDesc, ANIM_FADE);
  TypeName(u"ab");
  Click(ID_CREATE_PLAYER, WND_ENTER_NAME);
  EXPECT_EQ(MessageText(), 41);
  Click(ID_CREATE_PLAYER, WND_ENTER_NAME);  // Enter again while the message is up
  EXPECT_EQ(MessageText(), 41) << "never a second message over the first";
  Click(ID_CLOSE_MESSAGE, WND_MESSAGE);
  g_InterfaceManager.Update(1.0f, 0);
  TypeName(u"ABC");
  Click(ID_CREATE_PLAYER, WND_ENTER_NAME);
  EXPECT_EQ(MessageText(), 40) << "names compare without case";
  EXPECT_EQ(g_Users.size(), 1u);
  EXPECT_FALSE(g_Transition.bRunning);
}

TEST_F(MenuHandler, APlayerPastTheListsCapacityIsToldAndTheMenuStays) {
  std::vector<std::string> names;
  for (int i = 0; i < MAX_USERS; ++i) names.push_back("player" + std::to_string(i));
  AddPlayers(names, 0);
  ASSERT_EQ(int(g_Users.size()), MAX_USERS);
  OpenWindow(g_WndEnterNameBackDesc, ANIM_FADE);
  TypeName(u"Newcomer");
  Click(ID_CREATE_PLAYER, WND_ENTER_NAME);
  EXPECT_EQ(MessageText(), 30);
  EXPECT_EQ(int(g_Users.size()), MAX_USERS);
  EXPECT_FALSE(g_Transition.bRunning) << "no change of screen";
  EXPECT_FALSE(std::filesystem::exists(folder.Path("user/Newcomer.sav")));
}

TEST_F(MenuHandler, ANewPlayerIsCurrentWithAFreshSavedGameAndTheMenuZoomsIn) {
  AddPlayers({"abc"}, 0);
  g_Progress[PROG_LEVELS_WON] = 7;
  OpenWindow(g_WndEnterNameBackDesc, ANIM_FADE);
  TypeName(u"Mira");
  Click(ID_CREATE_PLAYER, WND_ENTER_NAME);
  ASSERT_EQ(g_Users.size(), 2u);
  EXPECT_EQ(g_nCurrentUser, 1);
  EXPECT_EQ(g_Progress[PROG_LEVELS_WON], 0);
  EXPECT_EQ(g_Progress[PROG_PLAY_MODE], PLAY_MODE_NOT_CHOSEN);
  EXPECT_TRUE(std::filesystem::exists(folder.Path("user/Mira.sav")));
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_MAINMENU);
}

// ---- choosing and deleting ----

TEST_F(MenuHandler, ChoosingLoadsThatPlayersProgress) {
  AddPlayers({"abc", "bcd"}, 0);
  OpenChoosePlayerWindow();
  g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nSelection = 1;
  Click(ID_CHOOSE, WND_CHOOSE_PLAYER);
  EXPECT_EQ(g_nCurrentUser, 1);
  EXPECT_EQ(g_Progress[0], 2);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_MAINMENU);
}

// After every delete the progress in memory belongs to whoever is current; the list's delete
// button is disabled once one player is left; the last player and a player without a save go
// without a crash or a dangling index.
TEST_F(MenuHandler, DeletingKeepsTheCurrentPlayerAndHisProgressTogether) {
  AddPlayers({"anna", "bert", "cleo"}, 0);
  g_Progress[0] = 99;  // anna's game in memory, not yet saved
  OpenChoosePlayerWindow();
  EXPECT_FALSE(g_InterfaceManager.GetControl(ID_DELETE_PLAYER)->m_bDisabled);
  g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nSelection = 1;
  OpenWindow(g_WndDeletePlayerDesc, ANIM_MENU);
  Click(ID_CONFIRM_DELETE, WND_DELETE_PLAYER);
  ASSERT_EQ(g_Users.size(), 2u);
  EXPECT_EQ(g_Users[1].name, u"cleo");
  EXPECT_EQ(g_nCurrentUser, 1) << "the third player moved up and is selected";
  EXPECT_EQ(g_Progress[0], 3) << "cleo's progress, not anna's or bert's";
  EXPECT_EQ(SavedScore(folder.Read("user/anna.sav")), 99) << "anna's game was kept";
  EXPECT_FALSE(std::filesystem::exists(folder.Path("user/bert.sav")));
  EXPECT_EQ(g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nSelection, 1);
  EXPECT_EQ(g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nRows, 2);
  EXPECT_FALSE(g_InterfaceManager.GetControl(ID_DELETE_PLAYER)->m_bDisabled);
  ReleaseUsers();
  LoadUsers();
  EXPECT_EQ(g_nCurrentUser, 1) << "users.dat was written";

  std::filesystem::remove(folder.Path("user/anna.sav"));
  g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nSelection = 0;
  Click(ID_CONFIRM_DELETE, WND_DELETE_PLAYER);
  ASSERT_EQ(g_Users.size(), 1u);
  EXPECT_EQ(g_nCurrentUser, 0);
  EXPECT_EQ(g_Progress[0], 3);
  EXPECT_TRUE(g_InterfaceManager.GetControl(ID_DELETE_PLAYER)->m_bDisabled);

  Click(ID_CONFIRM_DELETE, WND_DELETE_PLAYER);  // the last one, should a click reach it
  EXPECT_TRUE(g_Users.empty());
  EXPECT_EQ(g_nCurrentUser, -1);
  EXPECT_EQ(g_Progress[PROG_PLAY_MODE], PLAY_MODE_NOT_CHOSEN) << "a fresh game, nobody's";
  Click(ID_CHOOSE, WND_CHOOSE_PLAYER);
  EXPECT_FALSE(g_Transition.bRunning);
  EXPECT_EQ(g_InterfaceManager.GetControl(ID_PLAYER_LIST)->m_nRows, 0);

  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0, 0);
  Click(ID_CONFIRM_DELETE, WND_DELETE_PLAYER);  // no list at all
  EXPECT_EQ(g_nCurrentUser, -1);
}

// ---- options ----

// The pause menu's options open as the main menu's do: each thumb at its volume of the slider's
// travel rounded up, the boxes showing full screen and the game's cursor.
TEST_F(MenuHandler, OptionsFromThePauseMenuOpenAtTheVolumesRoundedUpAndTheSettings) {
  g_fSoundVolume = 0.75f;
  g_fMusicVolume = 0.5f;
  g_bFullScreen = 1;
  g_bCustomCursor = 0;
  OpenWindow(g_WndPauseDesc, ANIM_MENU);
  Click(ID_PAUSE_OPTIONS, WND_PAUSE);
  ASSERT_EQ(OpenWindows(WND_OPTIONS).size(), 1u);
  CInterfaceControl* pSound = g_InterfaceManager.GetControl(ID_SOUND_VOLUME);
  CInterfaceControl* pMusic = g_InterfaceManager.GetControl(ID_MUSIC_VOLUME);
  const int nMax = pSound->m_nMax;
  ASSERT_GT(nMax, 0);
  ASSERT_NE(nMax % 4, 0) << "a travel whose three quarters must round";
  EXPECT_EQ(pSound->m_nValue, (3 * nMax + 3) / 4) << "three quarters, rounded up";
  EXPECT_EQ(pMusic->m_nValue, (nMax + 1) / 2);
  EXPECT_TRUE(g_InterfaceManager.GetControl(ID_FULL_SCREEN)->m_bChecked);
  EXPECT_FALSE(g_InterfaceManager.GetControl(ID_CUSTOM_CURSOR)->m_bChecked);
  g_bFullScreen = 0;
  g_bCustomCursor = 1;
}

TEST_F(MenuHandler, AVolumeSliderWithoutTravelLeavesTheVolume) {
  g_fSoundVolume = 0.5f;
  OpenOptionsWindow();
  g_InterfaceManager.GetControl(ID_SOUND_VOLUME)->m_nMax = 0;  // a slider no wider than its parts
  OnGUIEvent(UIE_SLIDER, ID_SOUND_VOLUME, WND_OPTIONS, 0);
  EXPECT_FLOAT_EQ(g_fSoundVolume, 0.5f);
  CInterfaceControl* pMusic = g_InterfaceManager.GetControl(ID_MUSIC_VOLUME);
  pMusic->m_nMax = 200;
  pMusic->m_nValue = 50;
  OnGUIEvent(UIE_SLIDER, ID_MUSIC_VOLUME, WND_OPTIONS, 0);
  EXPECT_FLOAT_EQ(g_fMusicVolume, 0.25f);
}

TEST_F(MenuHandler, OnASmallDesktopInAWindowTheGamesCursorStaysOn) {
  struct Case {
    int w, h;
    bool unchecked_stays;
  };
  for (Case c : {Case{800, 600, true}, Case{1024, 600, false}, Case{1920, 1080, false}}) {
    SCOPED_TRACE(c.w);
    g_nWorkAreaWidth = c.w;
    g_nWorkAreaHeight = c.h;
    g_bFullScreen = 0;
    g_bCustomCursor = g_bCustomCursorSetting = 1;
    OpenOptionsWindow();
    CInterfaceControl* pBox = g_InterfaceManager.GetControl(ID_CUSTOM_CURSOR);
    EXPECT_TRUE(pBox->m_bChecked);
    pBox->m_bChecked = false;  // the box toggles before its event
    OnGUIEvent(UIE_CHECK, ID_CUSTOM_CURSOR, WND_OPTIONS, 0);
    EXPECT_EQ(pBox->m_bChecked, c.unchecked_stays);
    EXPECT_EQ(g_bCustomCursor, c.unchecked_stays ? 1 : 0);
    EXPECT_EQ(g_bCustomCursorSetting, g_bCustomCursor);
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
}

// ---- the pause menu's high scores ----

// The running score of a level counts with the total; on a picture board the last level's score,
// which the board still holds, was booked already and must not count twice.
TEST_F(MenuHandler, ThePauseMenusHighScoresCountOnlyTheLevelInPlay) {
  AddPlayers({"anna"}, 0);
  g_Progress[PROG_TOTAL_SCORE] = 2000000;  // above every default row
  g_Level.m_fScore = 500000.5f;
  struct Case {
    int screen;
    uint32_t shown;
  };
  for (Case c : {Case{SCREEN_LEVEL, 2500000}, Case{SCREEN_PICTUREBOARD, 2000000}}) {
    SCOPED_TRACE(c.screen);
    g_nScreen = c.screen;
    OpenWindow(g_WndPauseDesc, ANIM_MENU);
    Click(ID_PAUSE_HIGH_SCORES, WND_PAUSE);
    ASSERT_EQ(OpenWindows(WND_HIGH_SCORES).size(), 1u);
    EXPECT_EQ(g_InterfaceManager.GetControl(ID_HIGH_SCORE_ROWS)->m_nTextId, 0)
        << "the player's row blinks";
    EXPECT_EQ(g_HighScoreView[0].score, c.shown);
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
  g_Level.m_fScore = 0;
}

// ---- modes and the credits' bar ----

TEST_F(MenuHandler, TheFirstModeChoiceShowsTheIntroUnlessSeenAndTheReChoiceSaves) {
  AddPlayers({"anna"}, 0);
  struct Case {
    int button, introSeen, mode, screen;
  };
  for (Case c : {Case{ID_TIMED, 0, PLAY_MODE_TIMED, SCREEN_COMICS},
                 Case{ID_UNTIMED, 1, PLAY_MODE_UNTIMED, SCREEN_TOWN}}) {
    SettleTransition();
    g_Progress[PROG_INTRO_SEEN] = c.introSeen;
    CInterfaceWindow* pWindow = OpenWindow(g_WndModeChoiceDesc, ANIM_MENU);
    Click(c.button, WND_MODE_CHOICE);
    EXPECT_EQ(g_Progress[PROG_PLAY_MODE], c.mode);
    EXPECT_EQ(g_Transition.nTargetScreen, c.screen);
    EXPECT_FALSE(pWindow->m_bFadeOut || pWindow->m_bSlideOut) << "the window goes with the screen";
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
  SettleTransition();
  g_Progress[PROG_TIMEOUTS_LEFT] = 0;
  OpenWindow(g_WndModeRechoiceDesc, ANIM_MENU);
  Click(ID_RECHOOSE_UNTIMED, WND_MODE_RECHOICE);
  EXPECT_TRUE(OpenWindows(WND_MODE_RECHOICE).empty());
  std::vector<uint8_t> save = folder.Read("user/anna.sav");
  ASSERT_EQ(save.size(), 800u);
  EXPECT_EQ(save[4 * PROG_PLAY_MODE], PLAY_MODE_UNTIMED);
  EXPECT_EQ(save[4 * PROG_TIMEOUTS_LEFT], 2);
}

TEST_F(MenuHandler, TheCreditsBarOffersMoreGamesOnceAndHandsItsArgumentBack) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  g_bMoreGamesAvailable = true;
  SetScreen(SCREEN_CREDITS, 1, 0);
  ASSERT_EQ(OpenWindows(WND_BOTTOM_BAR).size(), 1u);
  EXPECT_EQ(OpenWindows(WND_BOTTOM_BAR)[0]->m_Controls.size(), 2u);
  Click(ID_MORE_GAMES, WND_BOTTOM_BAR);
  EXPECT_FLOAT_EQ(g_fMoreGames, 1.0f);
  ASSERT_EQ(OpenWindows(WND_BOTTOM_BAR).size(), 1u);
  EXPECT_EQ(OpenWindows(WND_BOTTOM_BAR)[0]->m_Controls.size(), 1u) << "only the way back";
  Click(ID_OK, WND_BOTTOM_BAR);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_MAINMENU);
  EXPECT_EQ(g_Transition.nArgA, 1) << "after the ending the menu opens the high scores";
  SettleTransition();
  g_bMoreGamesAvailable = false;
  SetScreen(SCREEN_CREDITS, 0, 0);
  ASSERT_EQ(OpenWindows(WND_BOTTOM_BAR).size(), 1u);
  EXPECT_EQ(OpenWindows(WND_BOTTOM_BAR)[0]->m_Controls.size(), 1u);
}

// ---- the real frame loop ----

using GameRun = ScheduledRun;

void WriteNative(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::string s = ReadNative(path);
  return {s.begin(), s.end()};
}

// The main menu comes at frame 729 of a first start (publishers, logo, loading) and its zoom
// ends 30 frames later; keys reach the name entry only then.
constexpr int kMenuFrame = 770;

TEST(MenuFrames, AFirstStartAsksForANameAndEnterCreatesThePlayer) {
  TempFolder user;
  GameRun run(user);
  bool bAsked = false;
  std::vector<std::u16string> names;
  int nCurrent = -2;
  bool bGone = false;
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame)
      bAsked = g_nScreen == SCREEN_MAINMENU && OpenWindows(WND_ENTER_NAME).size() == 1 &&
               g_nCurrentUser < 0;
    if (frame == kMenuFrame + 79) {
      for (const UserRecord& u : g_Users) names.push_back(u.name);
      nCurrent = g_nCurrentUser;
      bGone = OpenWindows(WND_ENTER_NAME).empty();
    }
  };
  run.Run(kMenuFrame + 80, std::to_string(kMenuFrame + 5) + " text Mira\n" +
                               std::to_string(kMenuFrame + 10) + " key enter\n");
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Mira"});
  EXPECT_EQ(nCurrent, 0);
  EXPECT_TRUE(std::filesystem::exists(user.native() + "Mira.sav"));
  EXPECT_NE(ReadNative(user.native() + "users.dat").find(std::string("M\0i\0r\0a\0", 8)),
            std::string::npos);
  EXPECT_TRUE(bGone) << "the menu zoomed in without the name entry";
}

TEST(MenuFrames, TooShortAndTakenNamesShowTheirMessage) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, -1));
  GameRun run(user);
  int shortText = 0, takenText = 0;
  size_t nUsers = 0;
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame + 20) shortText = MessageText();
    if (frame == kMenuFrame + 21) run.ClickAt(400, 315, 30);  // OK, once the message has faded in
    if (frame == kMenuFrame + 120) takenText = MessageText(), nUsers = g_Users.size();
  };
  const int f = kMenuFrame;
  run.Run(f + 130, std::to_string(f + 5) + " text ab\n" + std::to_string(f + 10) + " key enter\n" +
                       std::to_string(f + 90) + " key backspace\n" + std::to_string(f + 91) +
                       " key backspace\n" + std::to_string(f + 95) + " text MIRA\n" +
                       std::to_string(f + 100) + " key enter\n");
  EXPECT_EQ(shortText, 41);
  EXPECT_EQ(takenText, 40);
  EXPECT_EQ(nUsers, 1u);
}

// The edit of the name entry, as typed so far ("<none>" without the window).
std::u16string NameTyped() {
  std::vector<CInterfaceWindow*> open = OpenWindows(WND_ENTER_NAME);
  if (open.empty()) return u"<none>";
  for (CInterfaceControl* c : open[0]->m_Controls)
    if (c->m_nType == CT_EDIT) return std::u16string(c->m_pChars, size_t(c->m_nLength));
  return u"<no edit>";
}

// The players' names and the current index, as the game holds them.
std::vector<std::u16string> Players() {
  std::vector<std::u16string> players;
  for (const UserRecord& u : g_Users) players.push_back(u.name);
  players.push_back(u"current " + crt::FromUtf8(std::to_string(g_nCurrentUser)));
  return players;
}

void QueueText(const std::string& text, int frame) {
  app::ScriptEvent e;
  e.frame = frame;
  e.kind = app::ScriptEvent::Text;
  e.text = text;
  app::QueueScriptEvent(e);
}

void QueueEnter(int frame) {
  app::ScriptEvent e;
  e.frame = frame;
  e.kind = app::ScriptEvent::KeyDown;
  e.key = app::Key::Enter;
  app::QueueScriptEvent(e);
}

// "New player" in the player list opens the name entry with a half-second fade; a name typed at
// once, before it has faded in, is the name, and Enter creates the player.
TEST(MenuFrames, ANameTypedWhileTheNameEntryFadesInIsKept) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, 0));
  GameRun run(user);
  int nOpened = -1;
  float fFadingWhenTyped = 0;
  std::u16string typed;
  std::vector<std::u16string> players;
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame) {
      OpenChoosePlayerWindow();
      run.Later(40, [&] {
        const CInterfaceControl* pNew = g_InterfaceManager.GetControl(ID_NEW_PLAYER);
        if (pNew) run.ClickAt(pNew->m_nX + pNew->m_nW / 2, pNew->m_nY + pNew->m_nH / 2);
      });
    }
    if (nOpened < 0 && !OpenWindows(WND_ENTER_NAME).empty()) {
      nOpened = frame;
      QueueText("Ann", frame + 1);
      QueueEnter(frame + 3);
    }
    if (nOpened >= 0 && frame == nOpened + 2) {
      typed = NameTyped();
      fFadingWhenTyped =
          OpenWindows(WND_ENTER_NAME).empty() ? 0 : OpenWindows(WND_ENTER_NAME)[0]->m_fFading;
    }
    if (frame == kMenuFrame + 119) players = Players();
  };
  run.Run(kMenuFrame + 120, "");
  ASSERT_GT(nOpened, 0) << "the name entry opened";
  EXPECT_GT(fFadingWhenTyped, 0.0f) << "typed before it had faded in";
  EXPECT_EQ(typed, u"Ann");
  EXPECT_EQ(players, (std::vector<std::u16string>{u"mira", u"Ann", u"current 1"}));
  EXPECT_TRUE(std::filesystem::exists(user.native() + "Ann.sav"));
}

// Two letters and Enter bring up "name too short"; with the message up a letter does not reach
// the name beneath it, Enter closes the message, and then a third letter and Enter create the
// player.
TEST(MenuFrames, EnterClosesTheTooShortMessageAndAThirdLetterThenCreatesThePlayer) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, -1));
  GameRun run(user);
  int shortText = 0;
  std::u16string typedUnder, typed;
  std::vector<std::u16string> players;
  bool bWindowsGone = false;
  const int f = kMenuFrame;
  run.onFrame = [&](int frame) {
    if (frame == f + 30) shortText = MessageText();
    if (frame == f + 31) typedUnder = NameTyped();
    if (frame == f + 51) typed = NameTyped();
    if (frame == f + 139) {
      players = Players();
      bWindowsGone = OpenWindows(WND_ENTER_NAME).empty() && OpenWindows(WND_MESSAGE).empty();
    }
  };
  auto at = [&](int frame, const char* what) { return std::to_string(f + frame) + what; };
  run.Run(f + 140, at(5, " text ab\n") + at(10, " key enter\n") + at(31, " text x\n") +
                       at(50, " key enter\n") + at(51, " text c\n") + at(52, " key enter\n"));
  EXPECT_EQ(shortText, 41);
  EXPECT_EQ(typedUnder, u"ab");
  EXPECT_EQ(typed, u"abc");
  EXPECT_EQ(players, (std::vector<std::u16string>{u"mira", u"abc", u"current 1"}));
  EXPECT_TRUE(std::filesystem::exists(user.native() + "abc.sav"));
  EXPECT_TRUE(bWindowsGone);
}

// However far down the current player is, the player list opens with his row in view, and the
// bar's thumb where the list is.
TEST(PlayerListFrames, TheListOpensWithTheCurrentPlayerInView) {
  for (int current : {0, 4, 5, 7}) {
    TempFolder user;
    WriteNative(
        user.native() + "users.dat",
        UsersFile({"anna", "bert", "cleo", "dirk", "emma", "frits", "greta", "hugo"}, current));
    GameRun run(user);
    int first = -1, shown = -1;
    float ratio = -1;
    run.onFrame = [&](int frame) {
      if (frame != kMenuFrame) return;
      OpenChoosePlayerWindow();
      const CInterfaceControl& list = *g_InterfaceManager.GetControl(ID_PLAYER_LIST);
      first = ListFirstRow(list);
      shown = ListVisibleRows(list);
      for (const CInterfaceControl* c : list.m_pWindow->m_Controls)
        if (c->m_nType == CT_VSCROLL) ratio = c->m_fRatio;
    };
    ASSERT_EQ(run.Run(kMenuFrame + 1, ""), 0);
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 8) << "eight players do not fit";
    EXPECT_LE(first, current) << current;
    EXPECT_LT(current, first + shown) << current;
    EXPECT_EQ(ratio > 0, first > 0) << current;
  }
}

// The options change both volumes while the sliders move; "settings.dat" is written on OK.
TEST(MenuFrames, OptionsChangeTheVolumesLiveAndSaveThemOnOK) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, 0));
  GameRun run(user);
  std::string settingsBefore, settingsOpen;
  float fSoundBefore = -1, fMusicBefore = -1, fSoundOpen = -1, fMusicOpen = -1;
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame) {
      settingsBefore = ReadNative(user.native() + "settings.dat");
      fSoundBefore = g_fSoundVolume;
      fMusicBefore = g_fMusicVolume;
      OpenOptionsWindow();
      run.Later(40, [] { OnMouse({.left = true, .x = 262, .y = 200}); });  // effects: left arrow
      run.Later(60, [] { OnMouse({.left = false, .x = 262, .y = 200}); });
      run.Later(70, [] { OnMouse({.left = true, .x = 262, .y = 280}); });  // music: left arrow
      run.Later(90, [] { OnMouse({.left = false, .x = 262, .y = 280}); });
    }
    if (frame == kMenuFrame + 100) {
      settingsOpen = ReadNative(user.native() + "settings.dat");
      fSoundOpen = g_fSoundVolume;
      fMusicOpen = g_fMusicVolume;
      run.ClickAt(395, 435);  // OK
    }
  };
  run.Run(kMenuFrame + 140, "");
  EXPECT_LT(fSoundOpen, fSoundBefore);
  EXPECT_LT(fMusicOpen, fMusicBefore);
  EXPECT_EQ(settingsOpen, settingsBefore) << "nothing saved while the window is open";
  EXPECT_TRUE(OpenWindows(WND_OPTIONS).empty());
  std::string saved = ReadNative(user.native() + "settings.dat");
  ASSERT_EQ(saved.size(), 10u);
  float fSaved;
  std::memcpy(&fSaved, saved.data(), 4);
  EXPECT_FLOAT_EQ(fSaved, fSoundOpen);
  std::memcpy(&fSaved, saved.data() + 4, 4);
  EXPECT_FLOAT_EQ(fSaved, fMusicOpen);
}

// Escape in play opens the pause menu; its first button resumes, its last leads to the
// leave-level question, whose first button saves and goes to the town with the card flip from
// its second phase. Here the capture texture is lost first: the flip becomes a fade, and the
// screen still switches, at once.
TEST(MenuFrames, ThePauseMenuResumesAndLeavesTheLevelForTheTown) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, 0));
  WriteNative(user.native() + "mira.sav", SaveFile(5));
  GameRun run(user);
  int nPlay = -1, nTown = -1;
  bool bPaused = false, bResumed = false, bAsked = false;
  run.onFrame = [&](int frame) {
    if (nPlay < 0 && g_nScreen == SCREEN_LEVEL && g_Level.m_nState == int(LevelState::Play)) {
      nPlay = frame;
      KeyboardProc(app::Key::Escape, true, false);
      run.Later(1, [&] { bPaused = OpenWindows(WND_PAUSE).size() == 1; });
      run.ClickAt(395, 270, 40);  // resume
      run.Later(80, [&] {
        bResumed =
            g_InterfaceManager.m_Windows.empty() && g_Level.m_nState == int(LevelState::Play);
        KeyboardProc(app::Key::Escape, true, false);
      });
      run.ClickAt(395, 435, 120);  // leave
      run.Later(130, [&] { bAsked = OpenWindows(WND_LEAVE_LEVEL).size() == 1; });
      run.Later(160, [] { g_wDeviceCaps &= uint16_t(~DEVCAPS_CAPTURE_TEXTURE); });
      run.ClickAt(395, 380, 170);  // yes, leave
    }
    if (nTown < 0 && g_nScreen == SCREEN_TOWN) nTown = frame;
  };
  run.Run(kMenuFrame + 700, "", SCREEN_LEVEL);
  ASSERT_GT(nPlay, 0) << "the level reached play";
  EXPECT_TRUE(bPaused);
  EXPECT_TRUE(bResumed);
  EXPECT_TRUE(bAsked);
  ASSERT_GT(nTown, nPlay);
  EXPECT_LE(nTown, nPlay + 180) << "the screen switched at once";
  EXPECT_EQ(SavedScore(ReadBytes(user.native() + "mira.sav")), 5) << "saved on leaving";
  EXPECT_TRUE(OpenWindows(WND_LEAVE_LEVEL).empty());
}

TEST(MenuFrames, QuitSavesTheProgressAndTheHighScores) {
  TempFolder user;
  WriteNative(user.native() + "users.dat", UsersFile({"mira"}, 0));
  WriteNative(user.native() + "mira.sav", SaveFile(5));
  GameRun run(user);
  run.onFrame = [&](int frame) {
    if (frame == kMenuFrame) {
      g_Progress[PROG_TOTAL_SCORE] = 4321;
      std::filesystem::remove(user.native() + "hs.dat");
      OpenWindow(g_WndQuitDesc, ANIM_MENU);
      run.ClickAt(395, 380, 40);
    }
  };
  run.Run(kMenuFrame + 100, "");
  EXPECT_TRUE(g_bQuitting);
  EXPECT_EQ(SavedScore(ReadBytes(user.native() + "mira.sav")), 4321);
  EXPECT_EQ(ReadNative(user.native() + "hs.dat").size(), 280u);
}

}  // namespace
