// The player's own files met damaged or unreadable by the real game, start-up and frame loop
// included: whatever is wrong, no progress is lost, nothing that could not be read is written
// over, and the error log says what was found and what was done.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "interface/progress.h"
#include "interface/records.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// "users.dat" as the game writes it: UTF-16 LE with FF FE and CR LF.
std::string UsersFile(const std::string& lines) {
  std::string b = "\xFF\xFE";
  for (char c : lines) {
    if (c == '\n') b += std::string("\r\0", 2);
    b += c;
    b += '\0';
  }
  return b;
}

// A player's save well into his game: the intro seen, the mode chosen, a score and levels won
// that tell it from a fresh game.
std::string SaveFile(int32_t score, int32_t levelsWon) {
  std::vector<int32_t> entries(PROGRESS_SIZE, 0);
  entries[PROG_TOTAL_SCORE] = score;
  entries[PROG_LEVELS_WON] = levelsWon;
  entries[PROG_TIMEOUTS_LEFT] = 2;
  entries[PROG_INTRO_SEEN] = 1;
  entries[PROG_PLAY_MODE] = PLAY_MODE_UNTIMED;
  entries[PROG_LEVELS_TO_BOARD] = -1;
  std::string b;
  for (int32_t v : entries)
    for (int i = 0; i < 4; ++i) b += char(uint32_t(v) >> (8 * i));
  return b;
}

// Windowed, so that no test depends on the desktop taking a full-screen switch.
void WriteSettings(const TempFolder& user) {
  WriteBytes(user.native() + "settings.dat", std::string("\0\0\x80\x3F\0\0\x40\x3F\0\0", 10));
}

std::vector<std::string> LogLinesWith(const TempFolder& user, const std::string& text) {
  std::istringstream log(ReadNative(user.native() + "error.log"));
  std::vector<std::string> found;
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// The bytes of a file, or a mark for a folder (which a stream cannot read).
std::string Contents(const std::string& path) {
  return fs::is_directory(path) ? "<folder>" : ReadNative(path);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

harness::Options GameOptions(const TempFolder& user, int frames) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = user.native();
  options.realGpu = false;
  return options;
}

// How a file is made unreadable. Root reads a file whatever its mode, so that way is left out
// when the tests run as root; the refused read stands in for it.
struct Unreadable {
  const char* what;
  std::function<void(const std::string& path)> make;
  bool refusedRead = false;  // the harness refuses to read the file instead
};

const Unreadable kUnreadable[] = {
    {"no read permission", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0), 0); }},
    {"its read refused", [](const std::string&) {}, true},
    {"a folder in its place",
     [](const std::string& path) {
       fs::remove(path);
       fs::create_directory(path);
     }},
};

bool SkippedAsRoot(const Unreadable& way) {
  return geteuid() == 0 && !way.refusedRead && std::string(way.what) == "no read permission";
}

// Ann's save cannot be read: she plays a fresh game in the town (whose entering saves), the file
// stays as it was, and one line names it with the reason.
TEST(DamagedRecords, ASaveThatCannotBeReadIsNeverWrittenOver) {
  for (const Unreadable& way : kUnreadable) {
    SCOPED_TRACE(way.what);
    if (SkippedAsRoot(way)) continue;
    TempFolder user;
    WriteSettings(user);
    WriteBytes(user.native() + "users.dat", UsersFile("1\nAnn\n0\n"));
    const std::string save = user.native() + "Ann.sav";
    WriteBytes(save, SaveFile(123456, 7));
    way.make(save);
    const std::string before = Contents(save);
    const mode_t mode = ModeOf(save);
    harness::Options options = GameOptions(user, 900);
    options.startScreen = SCREEN_TOWN;
    if (way.refusedRead) options.unreadableFiles = {"Ann.sav"};
    bool sawTown = false;
    int32_t score = -1;
    options.onFrame = [&](int) {
      if (g_nScreen == SCREEN_TOWN) sawTown = true, score = g_Progress[PROG_TOTAL_SCORE];
    };
    EXPECT_EQ(harness::Run(options), 0);
    EXPECT_TRUE(sawTown);
    EXPECT_EQ(score, 0) << "the town plays a fresh game";
    EXPECT_TRUE(Contents(save) == before) << "the save was written over";
    EXPECT_EQ(ModeOf(save), mode);
    const std::vector<std::string> lines = LogLinesWith(user, "Ann.sav");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be read ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
  }
}

}  // namespace
