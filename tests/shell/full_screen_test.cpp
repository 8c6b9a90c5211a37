// Alt+Enter and the options window: the full-screen check box, while the window is open, shows
// the mode the toggle left.
#include <gtest/gtest.h>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "shell/window.h"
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

}  // namespace
