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

// The levels LevelFrame measures: ORVANDEL_BENCH_LEVELS ("45,96,5"), else the two busiest levels
// the survey found and a light one.
std::vector<int> BenchLevels();

// The LP_NUM_THREADS settings LevelFrame runs with: ORVANDEL_BENCH_THREADS ("default,0"), where
// "default" (an empty string here) leaves the choice to the game.
std::vector<std::string> BenchThreads();

// Runs `work` in a forked child with LP_NUM_THREADS set to `threads` (empty: the game's own
// choice) and returns the bytes it handed back; empty when the child failed.
std::string InChild(const std::string& threads, const std::function<std::string()>& work);

}  // namespace bench
