// The interface manager's two banks: a missing archive is a negative result and is logged in the
// manager's own words, so a broken install shows in the error log rather than as empty windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_folders.h"
#include "base/log.h"
#include "interface/interface_manager.h"
#include "media/media_entries.h"

TEST(InterfaceBanks, AMissingArchiveIsNegativeAndLogged) {
  TempGameFolder folder;  // Resources/ holds no media.sfp
  std::vector<std::string> log;
  SetLogSink(&log);
  EXPECT_LT(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
  EXPECT_LT(g_InterfaceManager.LoadIngameSprites(37), 0);
  SetLogSink(nullptr);

  auto logged = [&](const char* text) {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("CInterfaceManager::Failed load interface sprites\n"));
  EXPECT_TRUE(logged("CInterfaceManager::Failed loading ingame interface sprites\n"));
}
