// What the screen benchmarks share: the process's CPU and wall clocks, its resident memory, the
// board bot's move whenever the board waits for one, the bench's level list, and a measurement
// run in a child process, so each run starts Mesa's rasterizer with its own LP_NUM_THREADS.
#pragma once
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/screens.h"
#include "tools/harness/board_bot.h"

namespace bench {

double CpuSeconds();
double WallSeconds();
double RssMegabytes();

// The bot's move whenever the level's board waits for one: the board keeps cascading.
inline void MoveIfReady() {
  CBoardDriver driver;
  if (g_nScreen != SCREEN_LEVEL || !driver.Ready()) return;
  BotMove m = ChooseMove();
  if (m.value >= 0) driver.Swap(m.a.x, m.a.y, m.b.x, m.b.y);
}

// The levels LevelFrame measures: ORVANDEL_BENCH_LEVELS ("45,96,5"), else the two busiest levels
// the survey found and a light one.
std::vector<int> BenchLevels();

// Runs `work` in a forked child with LP_NUM_THREADS set to `threads` (empty: the game's own
// choice) and returns the bytes it handed back; empty when the child failed.
std::string InChild(const std::string& threads, const std::function<std::string()>& work);

}  // namespace bench
