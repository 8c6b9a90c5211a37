// orvandel-playthrough: the whole game played headlessly by the playthrough bot, from the first
// start to the high scores after the ending.
//
//   orvandel-playthrough [--mode timed|untimed] [--no-resource-runs] [--captures DIR]
//                        [--userdata DIR] [--app-dir DIR] [--dt SECONDS] [--max-frames N] [--gpu]
//                        [--survey [--present [--windowed]] [--leg NAME]...] [--board N]
//   orvandel-playthrough --pacing [--mode timed|untimed] [--no-resource-runs] [--seed N]
//                        [--app-dir DIR]
//   orvandel-playthrough --help
//
// The game draws with the null graphics backend (no pixels, the fastest) unless --captures or --gpu
// asks for real frames. Prints a line per level and picture board (moves, tools, frames, seconds,
// resident memory), then the run's totals: the buildings bought and the boards played and when (for
// a run stopped early, where it stopped, counted over the levels it won), frames, wall-clock and
// CPU seconds, peak memory and the error log's length. Exits 0 when the high scores showed after
// the ending with an empty error log (one that is not a plain file is named and fails the run).
// --no-resource-runs plays as a weaker player: the bot without its preference for runs that bring
// resources.
//
// --survey draws through the real renderer, plays the survey's legs (tools/harness/survey_legs.h:
// a first start of --max-frames frames, default 12000, the first picture boards, the last board
// to the high scores; --leg NAME for that one alone) with the bot touring every window it can
// open and lingering on each (tools/harness/playthrough_tour.cpp), and ends with a table of each
// state's frames: how many, the median, 99th percentile and longest CPU milliseconds, how many
// over 12 ms, for a window its median over its screen's, the wall time's 99th percentile and the
// process's median CPU (tools/harness/survey.h). --present shows every frame on the display
// DISPLAY names, full screen as a first start is (--windowed: in the window). --board N surveys
// picture board N alone, started with N boards done as the harness's --board.
//
// --pacing prints the pacing report instead (tools/harness/pacing.h): the hundred levels played
// headlessly with the town's purchases between them, a line per level with the resources earned
// and held and the buildings bought after it, then the summary. Exits 0 when every level was won.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/folders.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "shell/window.h"
#include "tools/harness/harness.h"
#include "tools/harness/playthrough.h"
#include "tools/harness/survey.h"
#include "tools/harness/survey_legs.h"

namespace {

constexpr const char* kUsage =
    "usage: orvandel-playthrough [--mode timed|untimed] [--no-resource-runs] [--captures DIR]\n"
    "                            [--userdata DIR] [--app-dir DIR] [--dt SECONDS] [--max-frames N] "
    "[--gpu]\n"
    "                            [--survey [--present [--windowed]] [--leg NAME]...] [--board N]\n"
    "       orvandel-playthrough --pacing [--mode timed|untimed] [--no-resource-runs] [--seed N]\n"
    "                            [--app-dir DIR]\n"
    "       orvandel-playthrough --help\n";

// A mistake in the arguments: what was wrong, then the usage, on stderr.
int Usage(const std::string& error) {
  std::cerr << "orvandel-playthrough: " << error << "\n" << kUsage;
  return harness::kUsageError;
}

// The options that take a value; any other argument is a flag or a mistake.
bool TakesValue(const std::string& arg) {
  for (const char* option : {"--mode", "--captures", "--userdata", "--app-dir", "--dt", "--seed",
                             "--max-frames", "--board", "--leg"})
    if (arg == option) return true;
  return false;
}

// How long the survey's tour lingers on each window and on a level's results: 2.4 s of play.
constexpr int kTourFrames = 120;
// The first start's leg of the survey: the menu's windows, the intro comic, the town and the
// first four levels.
constexpr int kSurveyFirstFrames = 12000;

// More than the game ever keeps in its log.
constexpr size_t kLogBytes = 64 << 20;

// Prints the run's error log line by line and counts them, or -1 when there is something in its
// place that cannot be read. It is read as the game reads the player's files, without blocking
// and only when it is a plain file: a FIFO there would otherwise hold the exit (and a SIGTERM,
// which the game's layer turns into a quit) for ever.
int ErrorLogLines(const std::string& folder) {
  const std::string path = (std::filesystem::path(folder) / "error.log").string();
  std::vector<uint8_t> bytes;
  std::string why;
  switch (os::ReadWholeFileStatus(crt::FromUtf8(path), bytes, kLogBytes, why)) {
    case os::ReadStatus::Missing: return 0;
    case os::ReadStatus::Unreadable:
      std::cout << "error.log: " << path << " is not read (" << why << ")\n";
      return -1;
    case os::ReadStatus::Read: break;
  }
  std::istringstream log(std::string(bytes.begin(), bytes.end()));
  int lines = 0;
  for (std::string line; std::getline(log, line);) {
    std::cout << "error.log: " << line << "\n";
    ++lines;
  }
  return lines;
}

// The pacing report over the built levels of `appDir` (empty: this program's folder).
int Pacing(const harness::PlaythroughOptions& bot, const std::string& appDir, unsigned seed) {
  std::error_code error;
  std::filesystem::path dir =
      appDir.empty() ? std::filesystem::read_symlink("/proc/self/exe", error).parent_path()
                     : std::filesystem::path(appDir);
  g_szAppPath = crt::FromUtf8(dir.string() + "/");
  harness::PacingOptions options;
  options.mode = bot.mode;
  options.resourceRuns = bot.resourceRuns;
  options.seed = seed;
  options.out = &std::cout;
  return harness::RunPacing(options).fault.empty() ? 0 : 1;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One leg of the survey, in a process of its own: its save, the bot's tour, its end, a line.
// 0 when it reached its end with no fault and an empty error log.
int SurveyLeg(const harness::SurveyLeg& leg, harness::Options run, harness::PlaythroughOptions bot,
              bool windowed) {
  std::error_code error;
  run.userData = (std::filesystem::path(run.userData) / leg.name).string();
  std::filesystem::create_directories(run.userData, error);
  if (leg.boardsDone >= 0)
    harness::PrepareBoardSave(run.userData, leg.boardsDone, bot.mode, !leg.timeOutsUsed,
                              leg.tourMenu);
  if (const char* log = std::getenv("ORVANDEL_FRAME_LOG"))
    setenv("ORVANDEL_FRAME_LOG", (std::string(log) + "." + leg.name).c_str(), 1);
  run.frames = leg.frames;
  bot.tourMenu = leg.tourMenu;
  bot.out = nullptr;
  harness::CPlaythrough player(bot);
  int frames = 0, boards = 0;
  run.onFrame = [&](int frame) {
    frames = frame + 1;
    // A presented first start is full screen; --windowed leaves it for the window at once.
    if (frame == 0 && windowed && run.present && !app::IsWindowed()) ToggleFullScreen();
    player.OnFrame(frame);
    boards = 0;
    for (const harness::PlayRecord& r : player.Records()) boards += r.board ? 1 : 0;
    if (leg.boardsToPlay > 0 && boards >= leg.boardsToPlay && g_nScreen == SCREEN_TOWN)
      app::RequestQuit(0);
  };
  const auto start = std::chrono::steady_clock::now();
  const int exitCode = harness::Run(run);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int logLines = ErrorLogLines(run.userData);
  const bool reached = leg.boardsToPlay > 0  ? boards >= leg.boardsToPlay
                       : leg.boardsDone >= 0 ? player.Finished()
                                             : frames >= leg.frames;
  std::printf("leg %s: %d frames (%.0f s of play), %.1f s wall clock, %.1f s CPU, %s%s\n", leg.name,
              frames, frames * run.dt, wall, CpuSeconds(),
              reached ? "reached its end" : "did not reach its end",
              player.Fault().empty() ? "" : ("; fault: " + player.Fault()).c_str());
  return exitCode == 0 && reached && player.Fault().empty() && logLines == 0 ? 0 : 1;
}

// The survey: its legs one after the other, then the table of all their frames.
// `only` names the legs to run (none: every leg).
int Survey(harness::Options run, harness::PlaythroughOptions bot, bool windowed,
           const std::vector<std::string>& only) {
  bot.tourFrames = kTourFrames;
  std::vector<harness::SurveyLeg> legs;
  for (const harness::SurveyLeg& leg :
       harness::SurveyLegs(run.frames > 0 ? run.frames : kSurveyFirstFrames))
    if (only.empty() || std::find(only.begin(), only.end(), leg.name) != only.end())
      legs.push_back(leg);
  if (run.startScreen == SCREEN_PICTUREBOARD)  // --board N: that board alone
    legs = {{"board", -1, false, false, 0, run.frames > 0 ? run.frames : kSurveyFirstFrames}};
  if (legs.empty()) return Usage("no such leg");
  harness::CSurvey costs;
  bool ok = true;
  for (const harness::SurveyLeg& leg : legs)
    ok &= harness::RunSurveyLeg(
              [&](harness::CSurvey&) { return SurveyLeg(leg, run, bot, windowed); }, costs) == 0;
  std::printf("%s", costs.Table().c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  harness::PlaythroughOptions bot;
  harness::Options run;
  run.frames = 0;  // until the bot quits
  run.realGpu = false;
  std::string userData;
  bool pacing = false, survey = false, windowed = false;
  std::vector<std::string> legs;
  unsigned seed = harness::PacingOptions{}.seed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--gpu" || arg == "--pacing" || arg == "--no-resource-runs" || arg == "--survey" ||
        arg == "--present" || arg == "--windowed") {
      run.realGpu |= arg == "--gpu" || arg == "--survey";
      pacing |= arg == "--pacing";
      bot.resourceRuns &= arg != "--no-resource-runs";
      survey |= arg == "--survey";
      run.present |= arg == "--present";
      windowed |= arg == "--windowed";
      continue;
    }
    if (!TakesValue(arg)) return Usage("unknown option " + arg);
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--mode" && (value == "timed" || value == "untimed")) {
      bot.mode = value == "timed" ? PLAY_MODE_TIMED : PLAY_MODE_UNTIMED;
    } else if (arg == "--captures") {
      bot.capturesDir = value;
      run.realGpu = true;  // captures need pixels
    } else if (arg == "--userdata") {
      userData = value;
    } else if (arg == "--app-dir") {
      run.appDir = value;
    } else if (arg == "--dt") {
      run.dt = std::strtod(value.c_str(), nullptr);
      if (!(run.dt > 0 && run.dt <= 0.04)) return Usage("bad --dt");
    } else if (arg == "--seed") {
      seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
    } else if (arg == "--max-frames") {
      run.frames = std::atoi(value.c_str());
    } else if (arg == "--leg") {
      legs.push_back(value);
    } else if (arg == "--board") {
      run.startScreen = SCREEN_PICTUREBOARD;
      run.startBoard = std::atoi(value.c_str());
    } else {
      return Usage("bad argument " + arg + " " + value);
    }
  }
  if (pacing) return Pacing(bot, run.appDir, seed);
  std::error_code error;
  if (userData.empty()) {
    userData = (std::filesystem::temp_directory_path() /
                ("orvandel-playthrough-" + std::to_string(getpid())))
                   .string();
    std::filesystem::remove_all(userData, error);
  }
  if (!bot.capturesDir.empty()) std::filesystem::create_directories(bot.capturesDir, error);
  run.userData = userData;
  bot.dt = run.dt;
  bot.out = &std::cout;
  if (survey) return Survey(run, bot, windowed, legs);
  harness::CPlaythrough player(bot);
  int frames = 0;
  run.onFrame = [&](int frame) {
    frames = frame + 1;
    player.OnFrame(frame);
  };
  const auto start = std::chrono::steady_clock::now();
  const int exitCode = harness::Run(run);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  int won = 0, boards = 0, timeOuts = 0, moves = 0;
  for (const harness::PlayRecord& r : player.Records()) {
    (r.board ? boards : won) += r.won ? 1 : 0;
    timeOuts += !r.board && !r.won;
    moves += r.moves;
  }
  const int logLines = ErrorLogLines(userData);
  std::printf(
      "mode %s%s: %s; %d levels won, %d timed out, %d picture boards won, %d buildings bought, %d "
      "moves\n",
      bot.mode == PLAY_MODE_TIMED ? "timed" : "untimed",
      bot.resourceRuns ? "" : " without resource runs",
      player.Finished() ? "reached the high scores after the ending" : "did not finish", won,
      timeOuts, boards, player.Purchases(), moves);
  std::printf("%s", harness::DescribeRunPacing(player.Events(), won).c_str());
  std::printf(
      "%d frames (%.0f s of play), %.1f s wall clock, %.1f s CPU, peak memory %ld MB, error log "
      "%s\n",
      frames, frames * run.dt, wall, cpu, long(usage.ru_maxrss) / 1024,
      logLines < 0 ? "not read" : (std::to_string(logLines) + " lines").c_str());
  if (!player.Fault().empty()) std::printf("fault: %s\n", player.Fault().c_str());
  if (exitCode != 0 && player.Finished()) return exitCode;
  return player.Finished() && logLines == 0 ? 0 : 1;
}
