// What the screen benchmarks share: the process's CPU and wall clocks, its resident memory, the
// player's part (closing help windows, the board bot's moves), the bench's level list, and a
// measurement run in a child process, so each run starts Mesa's rasterizer with its own
// LP_NUM_THREADS.
#pragma once
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/screens.h"

namespace bench {

double CpuSeconds();
double WallSeconds();
double RssMegabytes();

// The player's part, called after every frame: a settled tutorial or dialogue is closed by a
// press where no button lies (as the playthrough bot does), else on a level the board bot makes a
// move whenever the board waits for one, so the board keeps cascading.
void PlayOn(int frame);

// The playthrough bot's part, for a screen played by mouse as a player would (a level's items
// selected and swapped, a picture board's pieces clicked): made on its first call, in the child.
std::function<void(int frame)> PlaythroughBot();

// The levels LevelFrame measures: ORVANDEL_BENCH_LEVELS ("45,96,5"), else the two busiest levels
// the survey found and a light one.
std::vector<int> BenchLevels();

// The LP_NUM_THREADS settings LevelFrame runs with: ORVANDEL_BENCH_THREADS ("default,0"), where
// "default" (an empty string here) leaves the choice to the game.
std::vector<std::string> BenchThreads();

// Runs `work` in a forked child with LP_NUM_THREADS set to `threads` (empty: the game's own
// choice) and returns the bytes it handed back; empty when the child failed.
std::string InChild(const std::string& threads, const std::function<std::string()>& work);

// A screen run through the real renderer at the harness's fixed frame time: the run starts on
// `screen` (with `level` for a level, `board` for a picture board), counts the frames from the
// first one drawn on it, lets `warmUp` of them settle the screen and times the next `timed`.
// `play` (null: no input) is called after every frame.
//
// With `perFrame` each timed frame's own process CPU and wall time are taken: from the end of
// the previous frame's `play` to the end of the frame, so the bot's choosing is left out, and
// only frames `counts` accepts (null: all) are timed. A run that leaves its screen then calls
// `reenter` (null: the run ends there) after each frame until it is back, and times none of the
// frames in between nor the first one back.
//
// With `present` every frame is presented into the game's window and swapped, on the display
// DISPLAY names (harness::Options::present); the game's first start is full screen, and
// `windowed` leaves it for an 800x600 window on the first frame.
struct ScreenPlan {
  int screen = 0, level = 0, board = 0;
  int warmUp = 450, timed = 1000;
  std::function<void(int frame)> play;
  bool perFrame = false;
  std::function<bool()> counts;
  std::function<void()> reenter;
  bool present = false, windowed = false;
  // The game's own way from a fresh start instead of straight to `screen`: no player yet, so the
  // main menu comes with the name window over it, as every new player first sees it.
  bool firstStart = false;
};

struct ScreenFigures {
  bool ok = false;
  double cpuMs = 0, wallMs = 0;             // per timed frame
  int presentWidth = 0, presentHeight = 0;  // the last present's drawable, 0 x 0 for none
  std::vector<double> frameCpuMs;           // with perFrame, each timed frame's
};

// Runs `plan` in this process; `ok` only when all its timed frames were drawn on its screen.
ScreenFigures RunScreen(const ScreenPlan& plan);
// The same in a child process per InChild.
ScreenFigures RunScreenInChild(const ScreenPlan& plan, const std::string& threads);

// "threads:default" or "threads:N", for a benchmark's name.
std::string ThreadsLabel(const std::string& threads);

}  // namespace bench
