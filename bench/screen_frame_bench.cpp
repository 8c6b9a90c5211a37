// The screens around the levels through the real renderer, as LevelFrame measures a level: the
// whole game runs headlessly at the harness's fixed frame time, straight into the screen (the
// harness's --screen and --board), and each run is a child process of its own per
// ORVANDEL_BENCH_THREADS setting.
//
//   BM_MenuFrame/threads:T        the main menu, no input
//   BM_TownFrame/threads:T        the town with no building bought, no input
//   BM_BoardFrame/rest/threads:T  picture board 0 with its opening dialogue left open, no input
//   BM_BoardFrame/play/threads:T  picture board 0 played by the playthrough bot: the dialogue
//                                 closed, pieces clicked and flown to their slots, tools used.
//                                 The bot wins it in some 850 frames, so once the town has come
//                                 in the board is entered again and played anew; only the frames
//                                 drawn on the board are timed, each on its own, the bot's
//                                 choosing left out
//
// Each reports the CPU milliseconds per frame over 1000 frames (`cpu_ms`: the whole process, the
// rasterizer's threads included) and the wall milliseconds beside it, after a warm-up of 450
// frames in which the screen has finished coming in (its intro, the dialogue's slide).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/screen_run.h"
#include "interface/records.h"
#include "shell/transition.h"

namespace {

constexpr int kWarmUp = 450;  // nine seconds of game time
constexpr int kTimed = 1000;

void ScreenFrame(benchmark::State& state, const std::string& name, bench::ScreenPlan plan,
                 const std::string& threads) {
  plan.warmUp = kWarmUp, plan.timed = kTimed;
  bench::ScreenFigures run = bench::RunScreenInChild(plan, threads);
  for (auto _ : state) state.SetIterationTime(run.cpuMs / 1000.0);
  if (!run.ok) return state.SkipWithError("the screen did not run its timed frames");
  state.counters["cpu_ms"] = run.cpuMs;
  state.counters["wall_ms"] = run.wallMs;
  std::fprintf(stderr, "%s, LP_NUM_THREADS %s: %.2f CPU ms/frame, %.2f wall ms/frame\n",
               name.c_str(), threads.empty() ? "(the game's)" : threads.c_str(), run.cpuMs,
               run.wallMs);
}

// Board 0 again, as the town would start it before any board was done.
void EnterBoardAgain() {
  if (g_Transition.bRunning) return;
  g_Progress[PROG_BOARDS_DONE] = 0;
  SetScreen(SCREEN_PICTUREBOARD, 20, 0);
}

struct Screen {
  const char* name;
  bench::ScreenPlan plan;
};

const bool kRegistered = [] {
  bench::ScreenPlan menu, town, rest, play;
  menu.screen = SCREEN_MAINMENU;
  town.screen = SCREEN_TOWN;
  rest.screen = play.screen = SCREEN_PICTUREBOARD;
  play.play = bench::PlaythroughBot();
  play.perFrame = true;
  play.reenter = EnterBoardAgain;
  const Screen screens[] = {{"BM_MenuFrame", menu},
                            {"BM_TownFrame", town},
                            {"BM_BoardFrame/rest", rest},
                            {"BM_BoardFrame/play", play}};
  for (const Screen& screen : screens)
    for (const std::string& threads : bench::BenchThreads()) {
      std::string name = std::string(screen.name) + "/" + bench::ThreadsLabel(threads);
      bench::ScreenPlan plan = screen.plan;
      benchmark::RegisterBenchmark(
          name.c_str(), [=](benchmark::State& s) { ScreenFrame(s, name, plan, threads); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseManualTime();
    }
  return true;
}();

}  // namespace
