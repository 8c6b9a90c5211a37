// The real game on the real renderer in a child process with little address space: it starts and
// runs to the main menu, or ends cleanly, and never dies of a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

int RunLimited(const std::string& userData, rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 100;
  harness::Options options;
  options.frames = 300;  // the splashes, the loading screen and into the main menu
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData;
  return harness::Run(options);
}

TEST(LowMemory, TheGameStartsOrEndsCleanlyInLittleAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit can be set";
#endif
  // Where the rasterizer used to fault: most starts at 400 MB, some at 300. At 300 MB pictures
  // fail to load (logged) and the game may end its start cleanly; at 400 MB it runs.
  struct Case {
    int megabytes;
    bool runs;
  } cases[] = {{300, false}, {350, true}, {400, true}, {400, true},
               {400, true}, {450, true}, {450, true}, {500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    TempFolder userData;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(RunLimited(userData.native(), rlim_t(c.megabytes) << 20));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string log = ReadNative(userData.native() + "error.log");
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status) << "\n" << log;
    if (c.runs) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    }
  }
}

}  // namespace
