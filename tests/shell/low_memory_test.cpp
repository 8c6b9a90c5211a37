// The real game on the real renderer in a child process with little address space: it starts and
// runs to the main menu with every picture and sound, or ends cleanly, and never dies of a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

// The harness program itself, started afresh (a test process may hold a renderer already).
[[noreturn]] void RunLimited(const std::string& userData, rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string harness = ORVANDEL_BIN_DIR "/orvandel-harness";
  // The splashes, the loading screen and into the main menu.
  execl(harness.c_str(), harness.c_str(), "--userdata", userData.c_str(), "--frames", "300",
        static_cast<char*>(nullptr));
  _exit(101);
}

TEST(LowMemory, TheGameStartsOrEndsCleanlyInLittleAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit can be set";
#endif
  // Where the rasterizer used to fault (most starts at 400 MB before the heaps were limited, now
  // and then at 370 and 380) and where sounds and pictures ran short (400 to 430 MB). Below about
  // 480 MB the start ends with a box saying how much the game needs; from there on it loads it all.
  struct Case {
    int megabytes;
    int exitCode;
  } cases[] = {{300, 1}, {400, 1}, {450, 1}, {500, 0}, {500, 0}, {500, 0}, {550, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    TempFolder userData;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunLimited(userData.native(), rlim_t(c.megabytes) << 20);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string log = ReadNative(userData.native() + "error.log");
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << log;
    EXPECT_EQ(log.find("the address space is limited to") != std::string::npos, c.exitCode == 1)
        << log;
    // A start that ran had room for every sound and picture.
    for (const char* shortOf : {"AddSound->", "no memory was left", "could not be allocated"})
      EXPECT_EQ(log.find(shortOf), std::string::npos) << log;
  }
}

}  // namespace
