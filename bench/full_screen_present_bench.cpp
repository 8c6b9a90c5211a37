// What showing the frame costs when the 800x600 picture is scaled into a full-screen window: the
// same screen runs twice through the real renderer at the harness's fixed frame time, every frame
// presented and swapped as a live run does it (harness --present), once in an 800x600 window (the
// frame copied 1:1) and once full screen (the frame scaled through the filter into the desktop's
// size, with bars), each a child process of its own.
//
//   BM_FullScreenPresent/S/threads:T  screen S (`level:L`, the first of ORVANDEL_BENCH_LEVELS
//                     played by the board bot as in LevelFrame, or `menu`, no input): CPU ms per
//                     frame over 1000 frames after the warm-up, windowed (`windowed_cpu_ms`) and
//                     full screen (`full_cpu_ms`), the difference (`full_over_windowed_ms`), the
//                     wall ms of both and the full-screen drawable's size (`full_width`,
//                     `full_height`).
//
// The offscreen driver cannot give this: its desktop is 1024x768 whatever is asked, and its
// window keeps the size it was made with. So it needs an X display of the size wanted with a
// window manager, which makes the full-screen window as large as the screen (with none the
// window keeps its 800x600): `scripts/bench present` starts Xvfb at 1280x1024 with openbox. The
// run is an error without DISPLAY, or when the full-screen window came out no larger than the
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/screen_run.h"

namespace {

constexpr int kTimed = 1000;

void FullScreenPresent(benchmark::State& state, const std::string& name, bench::ScreenPlan plan,
                       const std::string& threads) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    for (auto _ : state) state.SetIterationTime(0);
    return state.SkipWithError("no DISPLAY: run it with scripts/bench present");
  }
  plan.present = true;
  plan.timed = kTimed;
  plan.windowed = true;
  bench::ScreenFigures windowed = bench::RunScreenInChild(plan, threads);
  plan.windowed = false;
  bench::ScreenFigures full = bench::RunScreenInChild(plan, threads);
  for (auto _ : state) state.SetIterationTime(full.cpuMs / 1000.0);
  if (!windowed.ok || !full.ok) return state.SkipWithError("a run did not reach its end");
  if (full.presentWidth * full.presentHeight <= 800 * 600)
    return state.SkipWithError(
        "the full-screen window is no larger than the frame: no window "
        "manager on the display?");
  state.counters["windowed_cpu_ms"] = windowed.cpuMs;
  state.counters["full_cpu_ms"] = full.cpuMs;
  state.counters["full_over_windowed_ms"] = full.cpuMs - windowed.cpuMs;
  state.counters["windowed_wall_ms"] = windowed.wallMs;
  state.counters["full_wall_ms"] = full.wallMs;
  state.counters["full_width"] = full.presentWidth;
  state.counters["full_height"] = full.presentHeight;
  std::fprintf(stderr,
               "%s, LP_NUM_THREADS %s: windowed %dx%d %.2f CPU ms/frame (%.2f wall), full screen "
               "%dx%d %.2f CPU ms/frame (%.2f wall): %+.2f ms\n",
               name.c_str(), threads.empty() ? "(the game's)" : threads.c_str(),
               windowed.presentWidth, windowed.presentHeight, windowed.cpuMs, windowed.wallMs,
               full.presentWidth, full.presentHeight, full.cpuMs, full.wallMs,
               full.cpuMs - windowed.cpuMs);
}

const bool kRegistered = [] {
  std::vector<std::pair<std::string, bench::ScreenPlan>> screens;
  std::vector<int> levels = bench::BenchLevels();
  if (!levels.empty()) {
    bench::ScreenPlan level;
    level.screen = SCREEN_LEVEL;
    level.level = levels.front();
    level.warmUp = 200;  // as LevelFrame: the intro and its captions
    level.play = bench::PlayOn;
    screens.push_back({"level:" + std::to_string(level.level), level});
  }
  bench::ScreenPlan menu;
  menu.screen = SCREEN_MAINMENU;
  menu.warmUp = 450;
  screens.push_back({"menu", menu});
  for (const auto& [label, plan] : screens)
    for (const std::string& threads : bench::BenchThreads()) {
      std::string name = "BM_FullScreenPresent/" + label + "/" + bench::ThreadsLabel(threads);
      benchmark::RegisterBenchmark(
          name.c_str(),
          [=, plan = plan](benchmark::State& s) { FullScreenPresent(s, name, plan, threads); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseManualTime();
    }
  return true;
}();

}  // namespace
