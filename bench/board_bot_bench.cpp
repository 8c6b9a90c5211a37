// The bot plays all 100 generated levels headlessly: CPU time for the lot and moves per second.
#include <benchmark/benchmark.h>

#include "base/folders.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "tools/harness/board_bot.h"

static void BM_BotPlaysAllLevels(benchmark::State& state) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  int64_t moves = 0, finished = 0, frames = 0;
  // The walker's poses last as long as their animations, as in the game.
  CBoardDriver().LoadSprites();
  for (auto _ : state) {
    crt::SeedRandom(12345);
    CBoardDriver driver;
    for (int i = 0; i < 100; ++i) {
      if (driver.Load(i) != 0) continue;
      int n = PlayLevel(driver, 2000);
      if (n >= 0) moves += n, ++finished;
      frames += static_cast<int64_t>(driver.m_fClock * 60.0f + 0.5f);
    }
    g_Level.FreeLevel();
  }
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["levels finished"] =
      benchmark::Counter(static_cast<double>(finished), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotPlaysAllLevels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();
