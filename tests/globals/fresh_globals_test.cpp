// The owners put back the state a test can leave behind through the game's own calls, also where
// the old hand-kept list missed it: a quick tap's queued edges, a file found unreadable, the one
// report of a missing user-data folder, the count of screen changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/record_files.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/fresh_globals.h"

namespace {

int g_nRefusals = 0;
void CountRefusal(std::u16string_view, const char*) { ++g_nRefusals; }

// A write to a relative path: refused, and reported only the first time in a run.
bool ReportsNoFolder() {
  g_nRefusals = 0;
  os::SetRefusalHandler(&CountRefusal);
  const uint8_t byte = 0;
  os::WriteFileAtomic(u"settings.dat", std::span<const uint8_t>(&byte, 1));
  return g_nRefusals == 1;
}

TEST(FreshGlobals, WhatATestLeavesBehindIsGoneAfterTheReset) {
  const TempFolder folder;
  // A folder in the place of a player's file: it cannot be read, so it is kept from every write.
  const std::u16string unreadable = folder / u"folder.sav";
  std::filesystem::create_directory(folder.native() + "folder.sav");
  const struct {
    const char* what;
    std::function<void()> leave;
    std::function<bool()> fresh;
  } kCases[] = {
      {"a quick tap's edges, queued and not taken by a frame",
       [] {
         ReportMouseButtons(true, false);
         ReportMouseButtons(false, false);
       },
       [] {
         UpdateMouseButtons();
         return g_nLeftButton == BTN_UP;
       }},
      {"a file found unreadable",
       [&] {
         std::vector<uint8_t> bytes;
         ReadRecordFile(u"Progress", unreadable, bytes, 100, u"nothing is loaded");
       },
       [&] { return MayWriteRecordFile(unreadable); }},
      {"the one report of a missing user-data folder", [] { ReportsNoFolder(); },
       [] { return ReportsNoFolder(); }},
      {"the count of screen changes",
       [] {
         g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
         SetScreen(SCREEN_LEVEL, 3, 0);
       },
       [] { return ScreenChangeCount() == 0 && g_nScreen == SCREEN_PUBLISHERS; }},
  };
  for (const auto& c : kCases) {
    c.leave();
    ResetAllGlobals();
    EXPECT_TRUE(c.fresh()) << c.what << " outlives the reset";
    // Without the reset the case's state is there to see: the check above can fail.
    ResetAllGlobals();
    c.leave();
    EXPECT_FALSE(c.fresh()) << c.what << ": the case leaves nothing behind to reset";
    ResetAllGlobals();
  }
}

}  // namespace
