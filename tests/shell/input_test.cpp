// The window's input rules: the pause menu's decision table, the system pointer as a state, and
// the keys the shell acts on.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "platform/app.h"
#include "platform/os.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/screens.h"

namespace {

// Feeds synthetic key presses and window messages to the shell's two input handlers, KeyboardProc
// and MsgProc, and checks the global state they leave behind. The pause menu table sets up the
// screen, level, windows and quit flag for each row, fires one trigger, then counts the pause
// windows and reads the tooltip request. The pointer and key tests instead run a sequence in which
// each step starts from what the last one left, so their order matters.
int PauseWindows() {
  int n = 0;
  for (CInterfaceWindow* pWindow : g_InterfaceManager.m_Windows) n += pWindow->m_nId == WND_PAUSE;
  return n;
}

enum Trigger { kEscape, kFocusLost, kSizeChanged };

// Escape arrives as a key press through KeyboardProc, while the other two are window messages
// through MsgProc, which is why quitting can stop them and not Escape.
void Fire(Trigger trigger) {
  if (trigger == kEscape) KeyboardProc(app::Key::Escape, true, false);
  if (trigger == kFocusLost) MsgProc({app::MessageKind::FocusLost});
  if (trigger == kSizeChanged) MsgProc({app::MessageKind::SizeChanged});
}

// The main menu and town rows use Play with every flag clear, so only the screen can refuse the
// menu. The picture board rows use Intro, which refuses it on a level, so there the board's
// objects and the modal flag decide.
TEST(PauseMenu, OpensOnlyInPlayOrOnAStillBoardWithNoModalWindowAndAlwaysFadesTheTooltip) {
  struct Case {
    int screen;
    LevelState state;
    bool boardObjects, modal, alreadyOpen, quitting;
    Trigger trigger;
    int windows;  // pause menus afterwards
  } cases[] = {
      {SCREEN_LEVEL, LevelState::Play, false, false, false, false, kEscape, 1},
      {SCREEN_LEVEL, LevelState::Play, false, false, false, false, kFocusLost, 1},
      {SCREEN_LEVEL, LevelState::Play, false, false, false, false, kSizeChanged, 1},
      {SCREEN_LEVEL, LevelState::Intro, false, false, false, false, kEscape, 0},
      {SCREEN_LEVEL, LevelState::Complete, false, false, false, false, kEscape, 0},
      {SCREEN_LEVEL, LevelState::Results, false, false, false, false, kEscape, 0},
      {SCREEN_LEVEL, LevelState::Play, false, true, false, false, kEscape, 0},
      {SCREEN_LEVEL, LevelState::Play, false, false, true, false, kEscape, 1},  // no second one
      {SCREEN_LEVEL, LevelState::Play, false, false, false, true, kFocusLost, 0},
      {SCREEN_LEVEL, LevelState::Play, false, false, false, true, kEscape,
       1},  // Escape still works
      {SCREEN_PICTUREBOARD, LevelState::Intro, false, false, false, false, kEscape, 1},
      {SCREEN_PICTUREBOARD, LevelState::Intro, true, false, false, false, kEscape, 0},
      {SCREEN_PICTUREBOARD, LevelState::Intro, false, true, false, false, kFocusLost, 0},
      {SCREEN_MAINMENU, LevelState::Play, false, false, false, false, kEscape, 0},
      {SCREEN_TOWN, LevelState::Play, false, false, false, false, kEscape, 0},
  };
  for (const Case& c : cases) {
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);  // the closed windows go
    g_nScreen = c.screen;
    g_Level.m_nState = int(c.state);
    // One null entry is enough to make the board count as busy.
    g_Level.m_Objects.assign(c.boardObjects ? 1 : 0, nullptr);
    if (c.alreadyOpen)
      g_InterfaceManager.CreateWindow(g_WndPauseDesc.data(), 4, true, true, true, true, false, 1,
                                      true, true, 0, 200);
    // Set after CreateWindow, so the row's own value holds whatever opening the window did to the
    // flag.
    g_InterfaceManager.m_bModal = c.modal;
    g_bQuitting = c.quitting;
    g_InterfaceManager.ShowTooltip(7);
    Fire(c.trigger);
    EXPECT_EQ(PauseWindows(), c.windows) << "case " << (&c - cases);
    // Once quitting, a window message no longer reaches the pause menu at all.
    bool reached = !(c.quitting && c.trigger != kEscape);
    // Row 8, focus lost while quitting, keeps the 7 requested above; row 9, Escape while quitting,
    // ends at -1.
    EXPECT_EQ(g_InterfaceManager.m_nTooltipRequested, reached ? -1 : 7) << "case " << (&c - cases);
  }
  g_Level.m_Objects.clear();
}

TEST(SystemCursor, HiddenOnlyWhileTheGameDrawsItsOwnAndThePointerIsInside) {
  os::SetTestHooks(os::OsTestHooks{});
  struct Step {
    uint8_t custom;
    app::MessageKind message;
    bool visible;
  } steps[] = {
      {0, app::MessageKind::Mouse, true},     {1, app::MessageKind::Mouse, false},
      {1, app::MessageKind::Mouse, false},  // a second hide changes nothing
      {1, app::MessageKind::MouseLeft, true}, {1, app::MessageKind::Mouse, false},  // back inside
      {0, app::MessageKind::Mouse, true},  // the custom cursor switched off
  };
  // The two hides in a row are followed by a single MouseLeft that must show the pointer again,
  // which a counter of hides would fail.
  for (const Step& s : steps) {
    g_bCustomCursor = s.custom;
    MsgProc({s.message});
    EXPECT_EQ(os::SystemCursorVisible(), s.visible) << "step " << (&s - steps);
  }
  EXPECT_FALSE(g_bMouseOutside);
}

// g_bKeyPressed must be false on entry, and plain F4 must come last, since nothing here clears the
// flag once it is set.
TEST(Keys, AltF4QuitsWithoutTouchingTheKeyFlagAndOtherKeysSetIt) {
  KeyboardProc(app::Key::A, false, false);
  EXPECT_FALSE(g_bKeyPressed) << "key-ups are ignored";
  KeyboardProc(app::Key::F4, true, true);
  EXPECT_TRUE(g_bQuitting);
  EXPECT_TRUE(app::IsQuitRequested());
  EXPECT_FALSE(g_bKeyPressed);
  KeyboardProc(app::Key::F4, true, false);
  EXPECT_TRUE(g_bKeyPressed);
}

}  // namespace
