// Alt+Enter in a level through the real frame loop: the window manager's focus and size changes
// around the game's own switch to or from full screen do not pause it, while a focus that is lost
// for good, or lost well after the switch, still opens the pause menu.
#include <gtest/gtest.h>

#include <vector>

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/window_catalogue.h"
#include "platform/app.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/shell/run_game.h"

namespace {

void Queue(int frame, app::ScriptEvent::Kind kind) {
  app::ScriptEvent e;
  e.kind = kind;
  e.frame = frame;
  e.key = app::Key::Enter;
  e.alt = true;
  app::QueueScriptEvent(e);
}

bool Paused() { return g_InterfaceManager.GetWindow(WND_PAUSE) != nullptr; }

TEST(FullScreenSwitch, IsNoFocusLossButARealLossStillPauses) {
  using E = app::ScriptEvent;
  const struct {
    const char* what;
    bool bSwitch;
    int nLost, nGained;  // frames after the switch, -1 none
    int nPausedBy;       // frames after the switch the pause menu is open by, -1 never
  } cases[] = {
      {"the switch alone", true, -1, -1, -1},
      {"the focus out and in around it", true, 1, 3, -1},
      {"the focus out and back half a second on", true, 2, 25, -1},
      {"the focus lost with it for good", true, 2, -1, 55},
      {"the focus lost a second and a bit on", true, 60, -1, 62},
      {"the focus lost with no switch", false, 2, -1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    ScheduledRun run(user);
    int nSwitchAt = -1, nPausedAt = -1;
    bool bSwitched = false;
    run.onFrame = [&](int frame) {
      if (nPausedAt < 0 && nSwitchAt >= 0 && Paused()) nPausedAt = frame - nSwitchAt;
      if (nSwitchAt >= 0 || g_nScreen != SCREEN_LEVEL || g_Transition.bRunning) return;
      if (g_Level.m_nState != int(LevelState::Play) || g_InterfaceManager.m_bModal) return;
      nSwitchAt = frame + 1;
      if (c.bSwitch) {
        Queue(nSwitchAt, E::KeyDown);
        Queue(nSwitchAt, E::KeyUp);
        const bool bWindowed = app::IsWindowed();  // a fresh player starts in full screen
        run.Later(2, [&, bWindowed] { bSwitched = app::IsWindowed() != bWindowed; });
      }
      if (c.nLost >= 0) Queue(nSwitchAt + c.nLost, E::FocusLost);
      if (c.nGained >= 0) Queue(nSwitchAt + c.nGained, E::FocusGained);
    };
    // Level 6 comes into play at about frame 1060, and a tutorial covers it 70 frames on.
    ASSERT_EQ(run.Run(1300, "", SCREEN_LEVEL, 5), 0);
    ASSERT_GT(nSwitchAt, 0) << "the level came into play";
    EXPECT_EQ(bSwitched, c.bSwitch);
    if (c.nPausedBy < 0) {
      EXPECT_EQ(nPausedAt, -1);
    } else {
      EXPECT_GE(nPausedAt, 0);
      EXPECT_LE(nPausedAt, c.nPausedBy);
    }
  }
}

}  // namespace
