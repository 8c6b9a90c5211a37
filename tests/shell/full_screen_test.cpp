// Alt+Enter and the options window: the full-screen check box, while the window is open, shows
// the mode the toggle left.
#include <gtest/gtest.h>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "shell/screens.h"
#include "shell/window.h"
#include "tests/shell/run_game.h"
#include "tests/support/game_device.h"
#include "tests/support/game_folders.h"

namespace {

TEST(FullScreen, TheOptionsCheckBoxFollowsTheToggle) {
  TempGameFolder folder;
  ASSERT_TRUE(StartGameDevice());
  const int desc[] = {WND_OPTIONS, 220, 80, CT_CHECKBOX, 1, 85, 250, 20, 20, -1, 15};
  CInterfaceWindow* pWindow = g_InterfaceManager.CreateWindow(
      desc, int(std::size(desc)), true, true, false, false, false, 0, false, false, 0, 0);
  CInterfaceControl& box = *pWindow->m_Controls[0];
  for (int i = 0; i < 2; ++i) {
    ToggleFullScreen();
    EXPECT_EQ(box.m_bChecked, bool(g_bFullScreen)) << i;
    EXPECT_EQ(bool(g_bFullScreen), !app::IsWindowed()) << i;
  }
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0, 0);
  ToggleFullScreen();  // no window: nothing to follow
  app::Shutdown();
}

// Where nothing makes the window full screen (an X server with no window manager) the layer goes
// back to the window and says so: the options' check box stays unticked, and the first refusal
// while the options are open tells the player why. Refusals with the options shut, or once told,
// say nothing more.
TEST(FullScreen, ARefusalInTheOptionsIsSaidOnceAndTheBoxStaysUnticked) {
  TempFolder userData;
  ScheduledRun run(userData);
  struct Seen {
    bool message = false, said = false, checked = true;
  };
  std::vector<Seen> seen;
  auto refuse = [&] {
    app::SetWindowed(true);  // as the layer does before it calls back
    RefuseFullScreen();
    Seen s;
    if (CInterfaceWindow* pMessage = g_InterfaceManager.GetWindow(WND_MESSAGE)) {
      s.message = true;
      for (const CInterfaceControl* c : pMessage->m_Controls) s.said |= c->m_nTextId == 360;
    }
    if (CInterfaceControl* pBox = g_InterfaceManager.GetControl(ID_FULL_SCREEN))
      s.checked = pBox->m_bChecked;
    seen.push_back(s);
    g_InterfaceManager.CloseWindow(WND_MESSAGE, true);
    g_InterfaceManager.Update(0, 0);
  };
  int menuFrames = 0;
  run.onFrame = [&](int) {
    if (g_nScreen != SCREEN_MAINMENU || ++menuFrames != 5) return;
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
    refuse();  // the options shut: the window is all there is to see
    OpenOptionsWindow();
    refuse();
    refuse();
    app::RequestQuit(0);
  };
  ASSERT_EQ(run.Run(2000), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].message);
  EXPECT_TRUE(seen[1].message && seen[1].said);
  EXPECT_FALSE(seen[1].checked);
  EXPECT_FALSE(seen[2].message);
  EXPECT_FALSE(seen[2].checked);
  EXPECT_FALSE(g_bFullScreen);
}

}  // namespace
