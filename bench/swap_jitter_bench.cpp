// Stutter in play: how even the level's frames are while the playthrough bot plays it by mouse
// (an item selected, the swap, the landed swap's runs, the cascades after), through the real
// renderer at the harness's fixed frame time.
//
//   BM_SwapJitter/L/threads:T  level L: each frame's own process CPU (from the end of the bot's
//                     turn after the frame before to the end of the frame) over 2000 frames of
//                     the board in play, after a 200-frame warm-up. Reports the median
//                     (`median_ms`), the 99th percentile (`p99_ms`), the longest (`max_ms`), and
//                     how many frames took over twice the median (`over_2x`, and `over_2x_share`
//                     of all). A level won before the frames are in is entered again. The levels
//                     are the first of ORVANDEL_BENCH_LEVELS and level 20; the thread settings
//                     ORVANDEL_BENCH_THREADS, each run a child process of its own.
//                     ORVANDEL_JITTER_FRAMES=DIR writes each run's frame times, one a line in
//                     the order drawn, to DIR/jitter-L-T.txt, to see when the long frames come.
//                     The intervals the player would see come beside them: the frames' times
//                     through the game's own pacer at 60 Hz, as on a display that does not wait
//                     for its refresh (`interval_p99_ms`, `interval_max_ms`, `intervals_over_25`:
//                     those over 25 ms, a beat and a half).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/screen_run.h"
#include "board/level.h"
#include "platform/app.h"
#include "interface/records.h"
#include "shell/transition.h"

namespace {

constexpr int kWarmUp = 200;  // the level's intro and captions
constexpr int kTimed = 2000;
constexpr int kOutsideBusiest = 20;  // the busiest level in play by a measurement outside the bench

struct Spread {
  double median = 0, p99 = 0, max = 0;
  int over2x = 0;
};

// The value below which `share` of the sorted times lie (the nearest rank).
double Rank(const std::vector<double>& sorted, double share) {
  size_t at = size_t(share * double(sorted.size()) + 0.5);
  return sorted[std::min(sorted.size() - 1, at > 0 ? at - 1 : 0)];
}

Spread SpreadOf(std::vector<double> times) {
  Spread s;
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.median = Rank(times, 0.5);
  s.p99 = Rank(times, 0.99);
  s.max = times.back();
  s.over2x = int(times.end() - std::upper_bound(times.begin(), times.end(), 2 * s.median));
  return s;
}

void WriteFrames(const std::vector<double>& times, int level, const std::string& threads) {
  const char* dir = std::getenv("ORVANDEL_JITTER_FRAMES");
  if (!dir || !*dir) return;
  std::string path = std::string(dir) + "/jitter-" + std::to_string(level) + "-" +
                     (threads.empty() ? "default" : threads) + ".txt";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return (void)std::fprintf(stderr, "SwapJitter: %s cannot be written\n", path.c_str());
  for (double t : times) std::fprintf(f, "%.3f\n", t);
  std::fclose(f);
}

// Each frame's time since the frame before's swap, paced as the live game paces it.
std::vector<double> PacedIntervals(const std::vector<double>& frameMs) {
  const double period = app::RefreshPeriod(60);
  app::Pacer pacer;
  std::vector<double> intervals;
  double t = 0, last = -1;
  for (double ms : frameMs) {
    const double now = t + ms / 1000.0;
    if (last >= 0) intervals.push_back((now - last) * 1000.0);
    last = now;
    t = now + app::PaceAfterSwap(pacer, now, period);
  }
  return intervals;
}

void SwapJitter(benchmark::State& state, int level, const std::string& threads) {
  bench::ScreenPlan plan;
  plan.screen = SCREEN_LEVEL;
  plan.level = level;
  plan.warmUp = kWarmUp, plan.timed = kTimed;
  plan.play = bench::PlaythroughBot();
  plan.perFrame = true;
  plan.counts = [] { return g_Level.m_nState == Play; };
  plan.reenter = [level] {
    if (g_Transition.bRunning) return;
    g_Progress[PROG_LEVELS_WON] = level;
    SetScreen(SCREEN_LEVEL, level, 0);
  };
  bench::ScreenFigures run = bench::RunScreenInChild(plan, threads);
  for (auto _ : state) state.SetIterationTime(run.cpuMs / 1000.0);
  if (!run.ok) return state.SkipWithError("the level did not run its timed frames in play");
  WriteFrames(run.frameCpuMs, level, threads);
  Spread s = SpreadOf(run.frameCpuMs);
  const double share = double(s.over2x) / double(run.frameCpuMs.size());
  state.counters["cpu_ms"] = run.cpuMs;
  state.counters["median_ms"] = s.median;
  state.counters["p99_ms"] = s.p99;
  state.counters["max_ms"] = s.max;
  state.counters["over_2x"] = s.over2x;
  state.counters["over_2x_share"] = share;
  const std::vector<double> intervals = PacedIntervals(run.frameCpuMs);
  const Spread paced = SpreadOf(intervals);
  const auto over25 =
      std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 25.0; });
  state.counters["interval_p99_ms"] = paced.p99;
  state.counters["interval_max_ms"] = paced.max;
  state.counters["intervals_over_25"] = double(over25);
  std::fprintf(stderr,
               "SwapJitter level %d, LP_NUM_THREADS %s: median %.2f, p99 %.2f, max %.2f CPU "
               "ms/frame; %d of %zu frames (%.1f%%) over twice the median; mean %.2f\n",
               level, threads.empty() ? "(the game's)" : threads.c_str(), s.median, s.p99, s.max,
               s.over2x, run.frameCpuMs.size(), share * 100, run.cpuMs);
  std::fprintf(stderr, "  paced at 60 Hz: intervals p99 %.2f, max %.2f ms, %ld over 25 ms\n",
               paced.p99, paced.max, long(over25));
}

const bool kRegistered = [] {
  std::vector<int> levels;
  std::vector<int> listed = bench::BenchLevels();
  if (!listed.empty()) levels.push_back(listed.front());
  if (levels.empty() || levels.front() != kOutsideBusiest) levels.push_back(kOutsideBusiest);
  for (int level : levels)
    for (const std::string& threads : bench::BenchThreads()) {
      std::string name =
          "BM_SwapJitter/" + std::to_string(level) + "/" + bench::ThreadsLabel(threads);
      benchmark::RegisterBenchmark(name.c_str(),
                                   [=](benchmark::State& s) { SwapJitter(s, level, threads); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseManualTime();
    }
  return true;
}();

}  // namespace
