// The headless driver: the built program end to end, and its script and command-line reading.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "board/level.h"
#include "interface/records.h"
#include "platform/app.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
};

// The program's stdout, and its stderr after it when `withStderr`.
Result RunProgram(const std::string& args, const std::string& program = "orvandel-harness",
                  bool withStderr = false) {
  std::string command = std::string(ORVANDEL_BIN_DIR) + "/" + program + " " + args +
                        (withStderr ? " 2>&1" : " 2>/dev/null");
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Width and height from a PNG's header chunk.
bool PngSize(const std::string& bytes, uint32_t* width, uint32_t* height) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  auto be = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
  };
  *width = be(16);
  *height = be(20);
  return true;
}

TEST(HarnessProgram, RunsTwoHundredFramesOffscreenAndWrites800x600Pictures) {
  TempFolder folder;
  std::string script = folder.native() + "script.txt";
  std::ofstream(script) << "# a click and a key\n10 move 400 300\n10 down left\n12 up left\n"
                           "20 key escape\n150 capture "
                        << folder.native() << "scripted.png\n";
  Result run =
      RunProgram("--frames 200 --dt 0.02 --userdata " + folder.native() + "user --script " +
                 script + " --capture 199=" + folder.native() + "last.png --log-screens");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("screen 0 ", 0), 0u) << run.out;
  for (const char* name : {"last.png", "scripted.png"}) {
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(ReadNative(folder.native() + name), &w, &h)) << name;
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
  }
}

TEST(HarnessProgram, BadArgumentsAndUnwritableCapturesFail) {
  EXPECT_EQ(RunProgram("--frames many").exitCode, harness::kUsageError);
  EXPECT_EQ(RunProgram("--bogus 1").exitCode, harness::kUsageError);
  TempFolder folder;
  EXPECT_EQ(
      RunProgram("--frames 2 --userdata " + folder.native() + " --capture 1=/nonexistent/dir/x.png")
          .exitCode,
      harness::kCaptureFailed);
}

// The playthrough reads the run's error log at its end: a FIFO in its place (which an ordinary
// open would wait on for ever) is named and fails the run, and a log that is there is printed and
// counted.
TEST(PlaythroughProgram, AnErrorLogThatIsNotAPlainFileIsNamedNotWaitedOn) {
  TempFolder folder;
  const std::string user = folder.native() + "user/";
  std::filesystem::create_directory(user);
  ASSERT_EQ(mkfifo((user + "error.log").c_str(), 0600), 0);
  Result run = RunProgram("--max-frames 20 --userdata " + user, "orvandel-playthrough");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("error.log: " + user + "error.log is not read (is not a regular file)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("error log not read"), std::string::npos) << run.out;
  // Twenty frames end the run on the publishers' splash: its summary speaks of no level played.
  EXPECT_NE(run.out.find("the run stopped early at level 1, with 0 of 100 levels won"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("to level 100"), std::string::npos) << run.out;

  std::filesystem::remove(user + "error.log");
  std::ofstream(user + "error.log") << "00:00:01\tone\n00:00:02\ttwo";
  run = RunProgram("--max-frames 20 --userdata " + user, "orvandel-playthrough");
  EXPECT_NE(run.out.find("error.log: 00:00:01\tone\nerror.log: 00:00:02\ttwo\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("error log 2 lines"), std::string::npos) << run.out;
}

// --help is an answer, not a mistake: the usage on stdout and exit 0. An option the program does
// not know is a mistake even without a value after it.
TEST(PlaythroughProgram, HelpPrintsTheUsageAndUnknownOptionsFail) {
  for (const char* help : {"--help", "-h", "--mode untimed --help"}) {
    SCOPED_TRACE(help);
    const Result run = RunProgram(help, "orvandel-playthrough");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: orvandel-playthrough", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("--pacing"), std::string::npos) << run.out;
  }
  const struct {
    const char* args;
    const char* error;
  } mistakes[] = {
      {"--bogus", "unknown option --bogus"},
      {"--bogus --help", "unknown option --bogus"},
      {"--gpu --frames 10", "unknown option --frames"},
      {"--max-frames", "--max-frames needs a value"},
      {"--mode fast", "bad argument --mode fast"},
  };
  for (const auto& mistake : mistakes) {
    SCOPED_TRACE(mistake.args);
    EXPECT_EQ(RunProgram(mistake.args, "orvandel-playthrough").out, "")
        << "a mistake's usage goes to stderr";
    const Result run = RunProgram(mistake.args, "orvandel-playthrough", true);
    EXPECT_EQ(run.exitCode, harness::kUsageError);
    EXPECT_EQ(run.out.rfind(std::string("orvandel-playthrough: ") + mistake.error + "\nusage: ", 0),
              0u)
        << run.out;
  }
}

TEST(HarnessScript, EventsCapturesAndQuitAreReadAndBadLinesNamed) {
  harness::Options options;
  std::string error;
  ASSERT_TRUE(
      harness::ParseScript("\n# comment\n3 move -5 700\n4 down right\n5 key alt+f4\n"
                           "6 text Hello world\n7 capture a.png\n9 quit\n8 quit\n10 close\n",
                           options, error))
      << error;
  ASSERT_EQ(options.script.size(), 8u);
  EXPECT_EQ(options.script[0].kind, app::ScriptEvent::MouseMove);
  EXPECT_EQ(options.script[0].x, -5);
  EXPECT_EQ(options.script[0].y, 700);
  EXPECT_EQ(options.script[1].button, 3);
  EXPECT_EQ(options.script[2].kind, app::ScriptEvent::KeyDown);
  EXPECT_EQ(options.script[2].key, app::Key::F4);
  EXPECT_TRUE(options.script[2].alt);
  EXPECT_EQ(options.script[3].kind, app::ScriptEvent::KeyUp);
  EXPECT_EQ(options.script[4].text, "Hello world");
  ASSERT_EQ(options.captures.size(), 1u);
  EXPECT_EQ(options.captures[0].frame, 7);
  EXPECT_EQ(options.quitFrame, 5) << "Alt+F4 ends the run as a quit does";
  EXPECT_EQ(options.script[5].kind, app::ScriptEvent::Quit);
  // The window's close may only ask (in a level): the run's end is not known from it.
  EXPECT_EQ(options.script[7].kind, app::ScriptEvent::Close);

  // A script saved with CR LF reads the same; the earliest quit counts.
  harness::Options crlf;
  ASSERT_TRUE(harness::ParseScript("2 move 1 2\r\n9 quit\r\n7 quit\r\n", crlf, error)) << error;
  EXPECT_EQ(crlf.script[0].y, 2);
  EXPECT_EQ(crlf.quitFrame, 7);

  for (const char* bad : {"x move 1 2", "1 move 1", "1 down sideways", "1 key nothing", "1 jump",
                          "-1 quit", "1 capture"}) {
    harness::Options o;
    EXPECT_FALSE(harness::ParseScript(std::string("\n") + bad + "\n", o, error)) << bad;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}

TEST(HarnessArguments, BothValueFormsAndRepeatedCaptures) {
  harness::Options options;
  std::string error;
  char* argv[] = {(char*)"h",
                  (char*)"--frames=7",
                  (char*)"--dt",
                  (char*)"0.04",
                  (char*)"--capture",
                  (char*)"3=a.png",
                  (char*)"--capture=5=b.png",
                  (char*)"--log-screens",
                  nullptr};
  ASSERT_TRUE(harness::ParseArguments(8, argv, options, error)) << error;
  EXPECT_EQ(options.frames, 7);
  EXPECT_DOUBLE_EQ(options.dt, 0.04);
  ASSERT_EQ(options.captures.size(), 2u);
  EXPECT_EQ(options.captures[1].frame, 5);
  EXPECT_EQ(options.captures[1].path, "b.png");
  EXPECT_TRUE(options.logScreens);
}

TEST(HarnessArguments, LevelAndScreenChooseWhereTheRunGoesAfterLoading) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    int screen, level;
  } cases[] = {
      {{"--level", "7"}, true, SCREEN_LEVEL, 7},
      {{"--screen=credits"}, true, SCREEN_CREDITS, 0},
      {{"--screen", "5"}, true, SCREEN_TOWN, 0},
      {{"--level", "-1"}, false, -1, 0},
      {{"--screen", "loading"}, false, -1, 0},  // loading always runs first
      {{"--screen", "2"}, false, -1, 0},
      {{"--buildings", "21"}, false, -1, 0},  // the town has twenty
      {{"--charges", "4"}, false, -1, 0},     // a tool holds three at most
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{(char*)"h"};
    for (const char* a : c.args) argv.push_back((char*)a);
    harness::Options options;
    std::string error;
    EXPECT_EQ(harness::ParseArguments(int(argv.size()), argv.data(), options, error), c.ok)
        << c.args[0];
    if (!c.ok) continue;
    EXPECT_EQ(options.startScreen, c.screen);
    EXPECT_EQ(options.startLevel, c.level);
  }
}

// Frames that count from an event: script lines keep their event and offset, captures too; a line
// that waits for an event cannot quit, and an unknown event is refused.
TEST(HarnessScript, FramesCountingFromAnEvent) {
  harness::Options options;
  std::string error;
  ASSERT_TRUE(harness::ParseScript("won+5 move 1 2\nplay+0 capture a.png\ntown+3 key escape\n",
                                   options, error))
      << error;
  EXPECT_TRUE(options.script.empty());
  ASSERT_EQ(options.anchoredScript.size(), 3u);  // the move, the key's press and release
  EXPECT_EQ(options.anchoredScript[0].anchor, harness::kWonAnchor);
  EXPECT_EQ(options.anchoredScript[0].event.frame, 5);
  EXPECT_EQ(options.anchoredScript[2].anchor, SCREEN_TOWN);
  ASSERT_EQ(options.captures.size(), 1u);
  EXPECT_EQ(options.captures[0].anchor, harness::kPlayAnchor);
  EXPECT_EQ(options.quitFrame, -1);
  for (const char* bad :
       {"won+2 quit", "won+1 key alt+f4", "later+3 move 1 1", "won+-1 move 1 1", "won+ move 1 1"}) {
    harness::Options o;
    EXPECT_FALSE(harness::ParseScript(bad, o, error)) << bad;
  }
  char* argv[] = {(char*)"h",         (char*)"--bot",        (char*)"760",
                  (char*)"--capture", (char*)"won+60=w.png", nullptr};
  harness::Options args;
  ASSERT_TRUE(harness::ParseArguments(5, argv, args, error)) << error;
  EXPECT_EQ(args.botFrame, 760);
  ASSERT_EQ(args.captures.size(), 1u);
  EXPECT_EQ(args.captures[0].anchor, harness::kWonAnchor);
  EXPECT_EQ(args.captures[0].frame, 60);
}

// --bot plays the first level to its win with no script at all, stopping at the level's end (its
// dialogue waits for the script), and a capture whose event the run never meets fails the run.
TEST(HarnessRun, BotWinsTheFirstLevelAndAMissedEventFailsItsCapture) {
  TempFolder folder;
  harness::Options options;
  options.frames = 6000;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.realGpu = false;
  options.startScreen = SCREEN_LEVEL;
  options.botFrame = 0;
  options.captures.push_back({0, folder.native() + "board.png", SCREEN_PICTUREBOARD});
  int wonFrame = -1;
  bool leftLevel = false;
  options.onFrame = [&](int frame) {
    if (wonFrame < 0 && g_nScreen == SCREEN_LEVEL && g_Level.m_nState == Complete) wonFrame = frame;
    leftLevel |= wonFrame >= 0 && g_nScreen != SCREEN_LEVEL;
    // Long enough after the win for the bot to have clicked on, had it done so.
    if (wonFrame >= 0 && frame == wonFrame + 600) {
      app::ScriptEvent quit;
      quit.kind = app::ScriptEvent::Quit;
      quit.frame = frame + 1;
      app::QueueScriptEvent(quit);
    }
  };
  std::ostringstream out;
  options.out = &out;
  EXPECT_EQ(harness::Run(options), harness::kCaptureFailed);
  EXPECT_GT(wonFrame, 0) << "the bot did not win level 1 in " << options.frames << " frames";
  EXPECT_FALSE(leftLevel) << "the bot clicked through the level's end";
}

// After loading, --level skips the menu: a player is made, and the chosen level is on the board.
TEST(HarnessRun, LevelStartsTheLevelAsANewPlayerWithoutTheMenu) {
  TempFolder folder;
  harness::Options options;
  options.frames = 800;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.realGpu = false;
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = 2;
  bool sawMenu = false;
  int levelFrame = -1, columns = 0, won = -1;
  std::u16string player;
  options.onFrame = [&](int frame) {
    sawMenu |= g_nScreen == SCREEN_MAINMENU;
    if (levelFrame >= 0 || g_nScreen != SCREEN_LEVEL) return;
    levelFrame = frame;
    columns = g_Level.m_nColumns;
    won = g_Progress[PROG_LEVELS_WON];
    if (g_nCurrentUser >= 0 && g_nCurrentUser < int(g_Users.size()))
      player = g_Users[g_nCurrentUser].name;
  };
  std::ostringstream out;
  options.out = &out;
  ASSERT_EQ(harness::Run(options), 0);
  EXPECT_FALSE(sawMenu);
  EXPECT_GT(levelFrame, 0);
  EXPECT_GT(columns, 0) << "the level loaded";
  EXPECT_EQ(won, 2);
  EXPECT_EQ(player, u"Player");
  EXPECT_FALSE(ReadNative(folder.native() + "users.dat").empty());
}

// --buildings and --charges: the tools of the buildings that stand hold their charges in play (the
// level's set-up empties them, so they must come after it), the others none.
TEST(HarnessRun, ChargesGoToTheToolsOfTheBuildingsThatStand) {
  TempFolder folder;
  harness::Options options;
  options.frames = 1300;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.realGpu = false;
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = 5;
  options.buildings = 3;  // buildings 0-2: those of the first two tools stand
  options.toolCharges = 2;
  int charges[4] = {-1, -1, -1, -1};
  options.onFrame = [&](int) {
    if (g_nScreen == SCREEN_LEVEL && g_Level.m_nState == Play)
      for (int k = 0; k < 4; ++k) charges[k] = g_Level.m_nCharges[k];
  };
  std::ostringstream out;
  options.out = &out;
  ASSERT_EQ(harness::Run(options), 0);
  EXPECT_EQ(charges[0], 2);
  EXPECT_EQ(charges[1], 2);
  EXPECT_EQ(charges[2], 0);
  EXPECT_EQ(charges[3], 0);
}

// Headless frames are never shown, yet their drawing must not pile up in the driver: over a
// level's first five hundred frames of play the resident memory stays where it was.
long ResidentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

TEST(HarnessRun, ALongRunOnTheGpuKeepsItsMemory) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back in its quarantine until that is full, so after other
  // tests in the same process the resident memory climbs whatever the game does.
  GTEST_SKIP() << "the resident memory is AddressSanitizer's, not the game's";
#endif
  TempFolder folder;
  harness::Options options;
  options.frames = 1300;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.startScreen = SCREEN_LEVEL;
  long atStart = 0, atEnd = 0;  // loading ends near frame 720
  options.onFrame = [&](int frame) {
    if (frame == 800) atStart = ResidentKb();
    if (frame == 1299) atEnd = ResidentKb();
  };
  std::ostringstream out;
  options.out = &out;
  ASSERT_EQ(harness::Run(options), 0);
  EXPECT_LT(atEnd - atStart, 30 * 1024)
      << "from " << atStart / 1024 << " MB to " << atEnd / 1024 << " MB";
}

// --present shows each frame in the window as a live run would (what FullScreenPresent times), and
// the frame itself comes out as without it: the same level, the same pixels in both runs'
// pictures, while only the presenting run has shown anything.
TEST(HarnessRun, PresentShowsEveryFrameAndLeavesItsPixelsAlone) {
  auto run = [](bool present, int* shownWidth, int* shownHeight) {
    TempFolder folder;
    harness::Options options;
    options.frames = 800;  // loading ends near frame 720; the level's intro runs after it
    options.appDir = ORVANDEL_BIN_DIR;
    options.userData = folder.native();
    options.startScreen = SCREEN_LEVEL;
    options.present = present;
    options.captures = {{760, folder.native() + "a.png"}, {799, folder.native() + "b.png"}};
    options.onFrame = [&](int frame) {
      if (frame == 799) app::LastPresentSize(shownWidth, shownHeight);
    };
    std::ostringstream out;
    options.out = &out;
    EXPECT_EQ(harness::Run(options), 0) << (present ? "presenting" : "offscreen");
    return std::vector<std::string>{ReadNative(folder.native() + "a.png"),
                                    ReadNative(folder.native() + "b.png")};
  };
  int w = -1, h = -1, pw = 0, ph = 0;
  std::vector<std::string> plain = run(false, &w, &h);
  std::vector<std::string> shown = run(true, &pw, &ph);
  EXPECT_EQ(w * h, 0) << "a run without --present shows nothing";
  EXPECT_GE(pw, 800) << "the presenting run showed its frames";
  EXPECT_GE(ph, 600);
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_FALSE(plain[i].empty());
    EXPECT_TRUE(plain[i] == shown[i]) << "picture " << i << " differs";
  }
}

}  // namespace
