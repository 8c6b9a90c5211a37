// A damaged level archive, met as a player would meet it. One with no level that reads ends the
// start with a box naming it; one whose other levels read starts, and the level screen logs the
// damaged level and sends the player back to the town, where a notice tells him why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "interface/interface_manager.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// The string slot the file notice window shows.
constexpr int kNoticeSlot = 238;

// A game folder whose files are the built ones but for levels.sfp, which `damage` makes.
void MakeGameFolder(const TempFolder& app,
                    const std::function<void(const std::string& levels)>& damage) {
  const fs::path built = ORVANDEL_BIN_DIR;
  fs::create_directories(app.native() + "Resources");
  for (const char* name : {"media.sfp", "sounds.sfp", "strings.sbs"})
    fs::create_symlink(built / "Resources" / name, app.native() + "Resources/" + name);
  fs::create_directory_symlink(built / "Publishers", app.native() + "Publishers");
  damage(app.native() + "Resources/levels.sfp");
}

std::string BuiltLevels() {
  return ReadNative((fs::path(ORVANDEL_BIN_DIR) / "Resources/levels.sfp").string());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

// A headless run straight to the level screen at `level`, in the game folder `app`.
harness::Options LevelRun(const TempFolder& app, const TempFolder& user, int frames, int level) {
  harness::Options options;
  options.frames = frames;
  options.appDir = app.native();
  options.userData = user.native();
  options.realGpu = false;
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = level;
  return options;
}

TEST(DamagedLevels, AnArchiveWithNoLevelThatReadsEndsTheStartWithABox) {
  const std::string levels = BuiltLevels();
  ASSERT_GT(levels.size(), 4096u);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"missing", [](const std::string&) {}},
      {"empty", [](const std::string& p) { WriteBytes(p, ""); }},
      {"cut inside its directory",
       [&](const std::string& p) { WriteBytes(p, levels.substr(0, 200)); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder app, user;
    MakeGameFolder(app, c.damage);
    harness::Options options = LevelRun(app, user, 50, 0);
    int frames = 0;
    options.onFrame = [&](int) { ++frames; };
    EXPECT_EQ(harness::Run(options), 1);
    EXPECT_EQ(frames, 0);
    ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
    EXPECT_NE(crt::ToUtf8(os::TestRecord().boxes[0].text).find("Resources/levels.sfp"),
              std::string::npos);
    EXPECT_NE(
        ReadNative(user.native() + "error.log").find("levels.sfp: missing, or holds no level"),
        std::string::npos);
  }
}

TEST(DamagedLevels, ADamagedLevelLogsAndReturnsToATownThatSaysWhy) {
  const std::string levels = BuiltLevels();
  ASSERT_GT(levels.size(), 4096u);
  struct Case {
    const char* what;
    int level;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"cut inside the level's entry", 99,
       [&](const std::string& p) { WriteBytes(p, levels.substr(0, levels.size() - 700)); }},
      {"the level's bytes overwritten", 50,
       [&](const std::string& p) {
         // The middle of the file, where the middle level's entry lies, past the directory.
         std::string bad = levels;
         for (size_t i = bad.size() / 4; i < bad.size() * 3 / 4; ++i)
           bad[i] = char(0xFF - (i & 0x3F));
         WriteBytes(p, bad);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder app, user;
    MakeGameFolder(app, c.damage);
    harness::Options options = LevelRun(app, user, 1200, c.level);
    bool sawLevel = false, backInTown = false;
    std::string notice;
    options.onFrame = [&](int) {
      sawLevel = sawLevel || g_nScreen == SCREEN_LEVEL;
      backInTown = backInTown || (sawLevel && g_nScreen == SCREEN_TOWN);
      if (backInTown && notice.empty() && g_InterfaceManager.GetWindow(WND_FILE_NOTICE))
        notice = crt::ToUtf8(g_pStrings->GetText(kNoticeSlot));
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(sawLevel);
    EXPECT_TRUE(backInTown);
    const std::string level = "Level " + std::to_string(c.level + 1) + " could not be read: ";
    EXPECT_EQ(notice.rfind(level, 0), 0u) << notice;
    EXPECT_NE(ReadNative(user.native() + "error.log")
                  .find("Resources/levels.sfp: level " + std::to_string(c.level + 1) + " (entry " +
                        std::to_string(c.level) + ") cannot be read"),
              std::string::npos);
  }
}

}  // namespace
