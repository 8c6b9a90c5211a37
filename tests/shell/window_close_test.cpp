// The window's close button through the real frame loop: in a level or on a picture board it asks
// the question of the pause menu's Quit, since the level's progress would be lost, and the game
// plays on until the player answers or closes again; elsewhere it ends the game at once, saved.
#include <gtest/gtest.h>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/window_catalogue.h"
#include "platform/app.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/shell/run_game.h"

namespace {

void CloseWindowNext(int frame) {
  app::ScriptEvent close;
  close.kind = app::ScriptEvent::Close;
  close.frame = frame + 1;
  app::QueueScriptEvent(close);
}

CInterfaceWindow* Question() {
  CInterfaceWindow* w = g_InterfaceManager.GetWindow(WND_LEAVE_LEVEL);
  return w && !w->m_bClosing ? w : nullptr;
}

// The screen is in play: a level's board (its intro over) or a picture board, or the town.
bool InPlay(int nScreen) {
  if (g_nScreen != nScreen || g_Transition.bRunning) return false;
  return nScreen != SCREEN_LEVEL || g_Level.m_nState == int(LevelState::Play);
}

TEST(WindowClose, InALevelItAsksAsQuitDoesAndQuitsOnTheAnswerOrASecondClose) {
  enum Answer { kNone, kBack, kQuit, kCloseAgain };
  const struct {
    const char* what;
    int nScreen;
    Answer answer;
    bool bEnds;
  } cases[] = {
      {"a level, left open", SCREEN_LEVEL, kNone, false},
      {"a level, back to it", SCREEN_LEVEL, kBack, false},
      {"a level, quit", SCREEN_LEVEL, kQuit, true},
      {"a level, closed again", SCREEN_LEVEL, kCloseAgain, true},
      {"a picture board, left open", SCREEN_PICTUREBOARD, kNone, false},
      {"the town", SCREEN_TOWN, kNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    ScheduledRun run(user);
    int nClosedAt = -1, nLastFrame = -1, nQuestionFrames = 0;
    bool bAsked = false, bHeld = false, bBackInPlay = false;
    run.onFrame = [&](int frame) {
      nLastFrame = frame;
      nQuestionFrames += Question() != nullptr;
      if (nClosedAt < 0 && InPlay(c.nScreen) && frame > 1000) {
        nClosedAt = frame;
        CloseWindowNext(frame);
        run.Later(40, [&] {
          bAsked = Question() && Question()->IsFullyOpen();
          // The level stands still under the question, as under the pause menu.
          bHeld = g_InterfaceManager.m_bModal;
          CInterfaceControl* pQuit = g_InterfaceManager.GetControl(ID_QUIT);
          CInterfaceControl* pBack = g_InterfaceManager.GetControl(ID_CLOSE_MESSAGE);
          if (c.answer == kCloseAgain) CloseWindowNext(run.Frame());
          CInterfaceControl* pAnswer = c.answer == kQuit   ? pQuit
                                       : c.answer == kBack ? pBack
                                                           : nullptr;
          if (pAnswer) run.ClickAt(pAnswer->m_nX + pAnswer->m_nW / 2, pAnswer->m_nY + 10);
        });
        run.Later(100, [&] { bBackInPlay = !Question() && InPlay(c.nScreen); });
      }
    };
    const int nFrames = 1400;
    ASSERT_EQ(run.Run(nFrames, "", c.nScreen, 0), 0);
    ASSERT_GT(nClosedAt, 0) << "the screen came into play";
    EXPECT_EQ(nLastFrame < nFrames - 1, c.bEnds) << "ended at " << nLastFrame;
    if (c.nScreen == SCREEN_TOWN) {
      EXPECT_LE(nLastFrame, nClosedAt + 1) << "the town quits at once";
      EXPECT_EQ(nQuestionFrames, 0);
      continue;
    }
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(bHeld);
    if (c.answer == kQuit || c.answer == kCloseAgain) {
      EXPECT_LT(nLastFrame, nClosedAt + 50);
    } else if (c.answer == kBack) {
      EXPECT_TRUE(bBackInPlay);
    } else {
      EXPECT_GT(nQuestionFrames, 300) << "the question waits for an answer";
    }
  }
}

}  // namespace
