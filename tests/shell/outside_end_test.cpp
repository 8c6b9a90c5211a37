// Ends the player does not choose: a SIGTERM or SIGINT (a log-out, a kill, Ctrl+C) and a file-size
// limit (ulimit -f). A signal ends the game at once, with no box for anyone to answer; a write past
// the limit is a failed write, as on a full disk, and never kills the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "interface/record_files.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "platform/app.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "tests/shell/run_game.h"
#include "tests/support/stderr_capture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The harness program afresh, as the game starts: SIGXFSZ as the system leaves it, which ends a
// process at its first write past the limit unless the game ignores it.
[[noreturn]] void RunUnderFileLimit(const std::string& userData, rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
  // Nothing of the game's output may go to a file the limit stops.
  if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(102);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string harness = ORVANDEL_BIN_DIR "/orvandel-harness";
  // Makes a player and enters the town, which saves the progress, the list and the settings.
  execl(harness.c_str(), harness.c_str(), "--userdata", userData.c_str(), "--screen", "town",
        "--frames", "200", static_cast<char*>(nullptr));
  _exit(101);
}

TEST(FileSizeLimit, AStartAndItsSavesPastTheLimitFailWithoutKillingTheGame) {
  struct Case {
    const char* what;
    rlim_t limit;
    size_t logBytes;  // an error.log already this long
  } cases[] = {{"no file may grow", 0, 0}, {"an error.log near a 1 KB limit", 1024, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder userData;
    if (c.logBytes > 0)
      std::ofstream(userData.native() + "error.log") << std::string(c.logBytes, 'x');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunUnderFileLimit(userData.native(), c.limit);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A save cut short leaves no temporary behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(userData.native()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    if (c.limit == 0) {
      EXPECT_FALSE(fs::exists(userData.native() + "users.dat"));
    }
  }
}

// The game ends from outside while nothing can be saved (a read-only folder holds every write):
// the end box that would say so is not shown, as nobody may be there to close it and whatever
// asked for the end waits for the game. Its words go to stderr and the error log. The quit window
// up and saying what is lost changes nothing: only its own Quit counts as the player told, so a
// signal or a window close then is said as any other end (the close with its box).
TEST(EndFromOutside, ASignalOrAQuitEndsTheGameWithNoBoxAndItsWordsLogged) {
  enum class End { Sigterm, Sigint, QuitEvent, Close };
  const struct Case {
    const char* what;
    End end;
    bool quitWindow;
  } cases[] = {
      {"SIGTERM", End::Sigterm, false},
      {"SIGINT", End::Sigint, false},
      {"a quit from outside", End::QuitEvent, false},
      {"SIGTERM with the quit window up", End::Sigterm, true},
      {"a window close with the quit window up", End::Close, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    os::ResetSignals();
    TempFolder userData;
    ScheduledRun run(userData);
    int townFrames = 0, endedAt = -1;
    run.onFrame = [&](int frame) {
      if (g_nScreen != SCREEN_TOWN || ++townFrames != 10) return;
      HoldRecordWrites([] { return false; });  // as in a folder that cannot be written
      SaveProgress();
      if (c.quitWindow) {
        ASSERT_NE(OpenQuitWindow(), nullptr);
      }
      endedAt = frame;
      if (c.end == End::Sigterm || c.end == End::Sigint) {
        std::raise(c.end == End::Sigterm ? SIGTERM : SIGINT);
        return;
      }
      app::ScriptEvent quit;
      quit.frame = frame + 1;
      quit.kind = c.end == End::Close ? app::ScriptEvent::Close : app::ScriptEvent::Quit;
      app::QueueScriptEvent(quit);
    };
    StderrCapture err;
    EXPECT_EQ(run.Run(2000, "", SCREEN_TOWN), 0);
    const std::string said = err.Stop();
    ASSERT_GE(endedAt, 0);
    EXPECT_LE(run.Frame(), endedAt + 1) << "the game ran on after the end was asked";
    EXPECT_EQ(os::TestRecord().boxes.size(), c.end == End::Close ? 1u : 0u);
    const std::string words = "Orvandel has ended. Nothing of this game could be saved in";
    EXPECT_THAT(said, HasSubstr(words));
    const std::string log = ReadNative(userData.native() + "error.log");
    EXPECT_THAT(log, HasSubstr("The game ends with progress that could not be saved"));
    if (c.end != End::Close) {
      EXPECT_THAT(log, HasSubstr(words));
    }
  }
}

}  // namespace
