// The cost of every screen, to find the busiest by measurement: one headless run through the real
// renderer visits every level in turn (the board bot swapping), then the town, picture board 0 and
// the main menu, and prints the CPU milliseconds per frame of each over its timed frames, then the
// five busiest. It is long (some ten minutes), so `scripts/bench all` leaves it out:
//
//   build/release/bench/orvandel-bench --benchmark_filter=ScreenSurvey
//
// ORVANDEL_SURVEY_FRAMES="WARM,TIMED" (default "450,250": a level's board has panned into place by
// then) sets the frames each screen runs before and during its timing; LP_NUM_THREADS=0 gives the
// steadiest figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/screen_run.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "tests/platform/temp_folder.h"
#include "tools/content/level_gen.h"
#include "tools/harness/harness.h"

namespace {

struct Stop {
  std::string name;
  int screen = SCREEN_LEVEL, a = 0, b = 0;
  double cpuMs = 0, wallMs = 0;
};

std::vector<Stop> Stops() {
  std::vector<Stop> stops;
  for (int level = 0; level < kGeneratedLevelCount; ++level)
    stops.push_back({"level " + std::to_string(level), SCREEN_LEVEL, level, 0});
  stops.push_back({"town", SCREEN_TOWN, 0, 0});
  stops.push_back({"picture board 0", SCREEN_PICTUREBOARD, 20, 0});
  stops.push_back({"main menu", SCREEN_MAINMENU, 0, 0});
  return stops;
}

void Frames(int& warm, int& timed) {
  warm = 450, timed = 250;
  if (const char* text = std::getenv("ORVANDEL_SURVEY_FRAMES")) {
    int w = 0, t = 0;
    if (std::sscanf(text, "%d,%d", &w, &t) == 2 && w >= 0 && t > 0)
      warm = w, timed = t;
    else
      std::fprintf(stderr, "ORVANDEL_SURVEY_FRAMES: '%s' is not WARM,TIMED; 450,250 used\n", text);
  }
}

// Each stop is entered the way --level and --board enter theirs: its progress set, then the
// screen, without a transition.
void Enter(const Stop& stop) {
  if (stop.screen == SCREEN_LEVEL) g_Progress[PROG_LEVELS_WON] = stop.a;
  if (stop.screen == SCREEN_PICTUREBOARD) g_Progress[PROG_BOARDS_DONE] = 0;
  SetScreen(stop.screen, stop.a, stop.b);
}

void BM_ScreenSurvey(benchmark::State& state) {
  std::vector<Stop> stops = Stops();
  int warm = 0, timed = 0;
  Frames(warm, timed);
  TempFolder userData;
  harness::Options options;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData.native();
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = 0;
  options.frames = 0;
  size_t at = 0;
  int frames = -1;  // frames on the current stop
  double cpu0 = 0, wall0 = 0;
  bool ok = false;
  options.onFrame = [&](int frame) {
    if (frames < 0 && g_nScreen != SCREEN_LEVEL) return;  // still loading
    if (++frames == warm) cpu0 = bench::CpuSeconds(), wall0 = bench::WallSeconds();
    if (frames == warm + timed) {
      stops[at].cpuMs = (bench::CpuSeconds() - cpu0) * 1000.0 / timed;
      stops[at].wallMs = (bench::WallSeconds() - wall0) * 1000.0 / timed;
      std::fprintf(stderr, "%-16s %6.2f CPU ms/frame %6.2f wall ms/frame\n", stops[at].name.c_str(),
                   stops[at].cpuMs, stops[at].wallMs);
      if (++at == stops.size()) {
        ok = true;
        return app::RequestQuit(0);
      }
      frames = 0;
      Enter(stops[at]);
      if (warm == 0) cpu0 = bench::CpuSeconds(), wall0 = bench::WallSeconds();
    }
    bench::PlayOn(frame);
  };
  std::ostringstream quiet;
  options.out = &quiet;
  int exitCode = harness::Run(options);
  for (auto _ : state) state.SetIterationTime(1);
  if (exitCode != 0 || !ok) return state.SkipWithError("the survey did not reach its last screen");
  std::vector<Stop> sorted = stops;
  std::sort(sorted.begin(), sorted.end(),
            [](const Stop& x, const Stop& y) { return x.cpuMs > y.cpuMs; });
  std::string busiest;
  for (size_t i = 0; i < 5 && i < sorted.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%s%s (%.2f)", i ? ", " : "", sorted[i].name.c_str(),
                  sorted[i].cpuMs);
    busiest += line;
  }
  std::fprintf(stderr, "busiest: %s\n", busiest.c_str());
  state.counters["busiest_cpu_ms"] = sorted.front().cpuMs;
}

BENCHMARK(BM_ScreenSurvey)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
