#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/folders.h"
#include "base/log.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tests/shell/run_game.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/stderr_capture.h"

namespace {

class ErrorLog : public ::testing::Test {
 protected:
  void SetUp() override {
    os::OsTestHooks hooks;
    hooks.fixedTimeOfDay = "09:08:07";
    os::SetTestHooks(hooks);
    g_szUserDataPath = m_folder / u"";
  }
  std::string Written() const { return ReadNative(m_folder.native() + "error.log"); }
  TempFolder m_folder;
};

TEST_F(ErrorLog, TwoMessagesInOneSecondGiveTwoLinesWithTheSameTime) {
  LogError("Minimum Desktop Resolution found (%dx%d) ! Forcing custom mouse cursor !\n", 800, 600);
  LogError("Sound->Init->CreateBuffer failed (hr: %x)\n", -2147467259);
  EXPECT_EQ(Written(),
            "09:08:07\tMinimum Desktop Resolution found (800x600) ! Forcing custom mouse cursor !\n"
            "09:08:07\tSound->Init->CreateBuffer failed (hr: 80004005)\n");
}

TEST_F(ErrorLog, WideMessagesAreWrittenWholeAsUtf8) {
  // Through the C locale's multibyte conversion the line would stop at the first non-ASCII letter.
  LogErrorW(u"Could not load texture %s id %d!\n", u"\u00e9t\u00e9\U0001D11E.png", -3);
  EXPECT_EQ(Written(),
            "09:08:07\tCould not load texture \xC3\xA9t\xC3\xA9\xF0\x9D\x84\x9E.png id -3!\n");
}

TEST_F(ErrorLog, NoNewlineIsAddedAndTheSinkSeesEachMessage) {
  std::vector<std::string> sink;
  SetLogSink(&sink);
  LogError("a");
  LogError("b\n");
  SetLogSink(nullptr);
  EXPECT_EQ(Written(), "09:08:07\ta09:08:07\tb\n");
  EXPECT_EQ(sink, (std::vector<std::string>{"a", "b\n"}));
}

TEST_F(ErrorLog, UnwritableOrUnknownFolderIsSilentAndWritesNowhereElse) {
  g_szUserDataPath = m_folder / u"gone/";
  LogError("lost %d\n", 1);
  g_szUserDataPath.clear();  // before start-up has chosen the folder
  std::vector<std::string> sink;
  SetLogSink(&sink);
  LogError("early\n");
  SetLogSink(nullptr);
  EXPECT_FALSE(os::Exists(m_folder / u"gone"));
  EXPECT_FALSE(os::Exists(u"error.log"));
  EXPECT_EQ(sink, std::vector<std::string>{"early\n"});
}

// A disk full from the start: the first saves fail and the log has no room for their lines either.
// The lines are said on stderr at once, and are in the log by the end, once there is room again.
TEST(FullDisk, FailedSavesAreSaidOnStderrAndLoggedOnceThereIsRoom) {
  TempFolder user;
  std::optional<FileSizeLimit> fullDisk(std::in_place, 2);
  StderrCapture err;
  EXPECT_EQ(RunGame(user, 100, "",
                    [&](int frame) {
                      if (frame == 50) fullDisk.reset();
                    }),
            0);
  const std::string line = "\tCould not save " + user.native() + "settings.dat (";
  EXPECT_NE(err.Stop().find(line), std::string::npos);
  EXPECT_NE(ReadNative(user.native() + "error.log").find(line), std::string::npos);
}

}  // namespace
