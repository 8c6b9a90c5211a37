/*
 * Runs one screen of the game headlessly and works out its CPU and wall time per frame.
 * RunScreenInChild forks through InChild, and the child calls RunScreen, whose frame callback
 * drives a ScreenClock: AfterFrame first, then the plan's play, then AfterPlay. Once the clock has
 * its timed frames it fills in the figures and asks the game to quit. The child sends them back
 * through a pipe as a fixed header followed by raw doubles.
 */
#include "bench/screen_run.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "shell/window.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/bot_turn.h"
#include "tools/harness/harness.h"
#include "tools/harness/playthrough.h"

namespace bench {

// Adds up the CPU time of all the process's threads, so with several busy threads it can advance
// faster than the wall clock.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The steady clock does not jump when the system time is set. Its zero point is arbitrary, so only
// differences between two readings mean anything.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100.
// Returns 0 when the file cannot be opened or read.
double RssMegabytes() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void PlayOn(int frame) {
  static harness::BoardBotTurns turns(true);
  turns.Take(frame);
}

std::function<void(int frame)> PlaythroughBot() {
  // A std::function must be copyable and a unique_ptr is not, so the shared_ptr holds it. Copies
  // of a plan therefore share one bot within a process.
  auto bot = std::make_shared<std::unique_ptr<harness::CPlaythrough>>();
  return [bot](int frame) {
    if (!*bot) *bot = std::make_unique<harness::CPlaythrough>(harness::PlaythroughOptions{});
    (*bot)->OnFrame(frame);
  };
}

std::vector<int> BenchLevels() {
  const char* text = std::getenv("ORVANDEL_BENCH_LEVELS");
  std::vector<int> levels;
  std::istringstream in(text && *text ? text : "45,96,5");
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    long n = std::strtol(item.c_str(), &end, 10);
    // end stays at the start when there are no digits. "45" passes, while "abc", "-1" and "1000"
    // are reported and skipped.
    if (end != item.c_str() && n >= 0 && n < 1000)
      levels.push_back(int(n));
    else
      std::fprintf(stderr, "ORVANDEL_BENCH_LEVELS: '%s' is not a level index, skipped\n",
                   item.c_str());
  }
  return levels;
}

std::vector<std::string> BenchThreads() {
  const char* text = std::getenv("ORVANDEL_BENCH_THREADS");
  std::vector<std::string> settings;
  std::istringstream in(text && *text ? text : "default,0");
  for (std::string item; std::getline(in, item, ',');) {
    if (item == "default")
      settings.push_back("");
    else if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos)
      settings.push_back(item);
    else
      std::fprintf(stderr,
                   "ORVANDEL_BENCH_THREADS: '%s' is neither default nor a number, skipped\n",
                   item.c_str());
  }
  return settings;
}

// The parent has made no GL context and started no thread, so the child starts clean.
std::string InChild(const std::string& threads, const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  // Output still buffered at the fork would be copied into the child and printed twice, since the
  // child flushes too.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]), close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    // Must come before the work, because Mesa reads the variable when its rasterizer starts.
    if (threads.empty())
      unsetenv("LP_NUM_THREADS");
    else
      setenv("LP_NUM_THREADS", threads.c_str(), 1);
    std::string out = work();
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // leaves done short, and the exit status becomes 1.
    while (done < out.size()) {
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    close(fds[1]);
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors inherited from the parent, and also
    // stdio's own flush, hence the one just before.
    _exit(done == out.size() ? 0 : 1);
  }
  // The parent's read reports the end of the data only when no write end is left open, its own
  // included.
  close(fds[1]);
  std::string out;
  char buffer[4096];
  // Read to the end before waiting: a child with more output than the pipe holds would block in
  // write while the parent blocked in waitpid.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

namespace {

// The timing of one run, kept between the frames.
struct ScreenClock {
  // Held by reference, so the plan must outlive the clock.
  const ScreenPlan& plan;
  ScreenFigures figures;
  int onScreen = -1;  // frames drawn since the screen's first, -1 before it
  int timed = 0;
  double cpu0 = 0, wall0 = 0;          // the timing's start
  double frameCpu = 0, frameWall = 0;  // the end of the last frame's play
  double cpuSum = 0, wallSum = 0;      // of the frames timed one by one
  bool away = false;                   // left the screen: the first frame back is not timed

  // A run whose frames stopped counting ends after this many.
  int Limit() const { return plan.warmUp + 10 * plan.timed; }

  void Stop() {
    // Avoids dividing by zero when the run ends before any frame was timed.
    const double n = timed > 0 ? timed : 1;
    if (plan.perFrame) {
      figures.cpuMs = cpuSum * 1000.0 / n, figures.wallMs = wallSum * 1000.0 / n;
    } else {
      figures.cpuMs = (CpuSeconds() - cpu0) * 1000.0 / n;
      figures.wallMs = (WallSeconds() - wall0) * 1000.0 / n;
    }
    figures.ok = timed == plan.timed;
    app::LastPresentSize(&figures.presentWidth, &figures.presentHeight);
    app::RequestQuit(0);
  }

  // Whole-run timing: the clocks' difference over the timed frames.
  bool Whole() {
    // Leaving the screen ends the run with too few timed frames, which leaves ok false.
    if (g_nScreen != plan.screen) return Stop(), true;
    if (++timed == plan.timed) Stop();
    return timed == plan.timed;
  }

  bool OneByOne(double cpu, double wall) {
    if (g_nScreen != plan.screen) {
      if (!plan.reenter) return Stop(), true;
      away = true;
      plan.reenter();
      return false;
    }
    // Clears the flag and returns false in one step, so this frame goes untimed and the run
    // continues.
    if (away) return away = false;
    if (plan.counts && !plan.counts()) return false;
    figures.frameCpuMs.push_back((cpu - frameCpu) * 1000.0);
    cpuSum += cpu - frameCpu, wallSum += wall - frameWall;
    if (++timed == plan.timed) Stop();
    return timed == plan.timed;
  }

  // After each frame; true once the run is over.
  bool AfterFrame() {
    const double cpu = CpuSeconds(), wall = WallSeconds();
    if (onScreen < 0 && g_nScreen != plan.screen) return false;
    // With warmUp 450 and timed 1000, the screen's first frame is number 0, frame 450 starts the
    // clocks and frames 451 to 1450 are timed. The limit is then 10450.
    if (++onScreen == plan.warmUp) cpu0 = cpu, wall0 = wall;
    if (onScreen <= plan.warmUp) return false;
    if (onScreen > Limit()) return Stop(), true;
    return plan.perFrame ? OneByOne(cpu, wall) : Whole();
  }

  // Starts the next frame's interval after play, also when the frame just drawn was not timed, so
  // its cost does not leak into the next one.
  void AfterPlay() { frameCpu = CpuSeconds(), frameWall = WallSeconds(); }
};

// What a child hands back ahead of its frames' times.
struct Header {
  // Copied as raw bytes, so it must stay trivially copyable. The vector cannot travel that way, so
  // frames says how many doubles follow.
  bool ok = false;
  double cpuMs = 0, wallMs = 0;
  int presentWidth = 0, presentHeight = 0;
  size_t frames = 0;
};

}  // namespace

ScreenFigures RunScreen(const ScreenPlan& plan) {
  TempFolder userData;
  harness::Options options;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData.native();
  options.startScreen = plan.firstStart ? -1 : plan.screen;
  options.startLevel = plan.level;
  options.startBoard = plan.board;
  options.frames = 0;  // until the clock asks to quit
  options.present = plan.present;
  ScreenClock clock{plan, {}};
  bool over = false;
  options.onFrame = [&](int frame) {
    // The first start's full screen left at once, as the player's Alt+Enter would.
    if (frame == 0 && plan.windowed && !app::IsWindowed()) ToggleFullScreen();
    if (over) return;
    over = clock.AfterFrame();
    if (!over && plan.play) plan.play(frame);
    clock.AfterPlay();
  };
  std::ostringstream quiet;
  options.out = &quiet;
  // Overrides an ok that Stop may already have set, when the game itself ends with an error.
  if (harness::Run(options) != 0) clock.figures.ok = false;
  return clock.figures;
}

ScreenFigures RunScreenInChild(const ScreenPlan& plan, const std::string& threads) {
  std::string bytes = InChild(threads, [&] {
    ScreenFigures f = RunScreen(plan);
    Header h{f.ok, f.cpuMs, f.wallMs, f.presentWidth, f.presentHeight, f.frameCpuMs.size()};
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    out.append(reinterpret_cast<const char*>(f.frameCpuMs.data()), h.frames * sizeof(double));
    return out;
  });
  Header h;
  if (bytes.size() < sizeof h) return {};
  std::memcpy(&h, bytes.data(), sizeof h);
  // The length must match exactly: 1000 frames need 8000 bytes after the header. Anything else
  // gives default figures, with ok false.
  if (bytes.size() != sizeof h + h.frames * sizeof(double)) return {};
  ScreenFigures f{h.ok, h.cpuMs, h.wallMs, h.presentWidth, h.presentHeight, {}};
  f.frameCpuMs.resize(h.frames);
  std::memcpy(f.frameCpuMs.data(), bytes.data() + sizeof h, h.frames * sizeof(double));
  return f;
}

std::string ThreadsLabel(const std::string& threads) {
  return "threads:" + (threads.empty() ? std::string("default") : threads);
}

}  // namespace bench
