// The screens around the levels through the real renderer, as LevelFrame measures a level: the
// whole game runs headlessly at the harness's fixed frame time, straight into the screen (the
// harness's --screen and --board), and each run is a child process of its own per
// ORVANDEL_BENCH_THREADS setting.
//
//   BM_MenuFrame/threads:T        the main menu, no input
//   BM_MenuFrame/first/threads:T  the first start: the main menu with the name window over it,
//                                 reached from a fresh start the game's own way
//   BM_MenuFrame/options/threads:T, BM_MenuFrame/highscores/threads:T
//                                 the main menu with that window opened over it, no input: a
//                                 window over a screen should cost about the screen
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
#include <functional>
#include <string>

#include "bench/screen_run.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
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

// Opens a window over the main menu once the menu has come, as its item does.
std::function<void(int)> OpenOverMenu(void (*open)()) {
  return [open, opened = false](int) mutable {
    if (opened || g_nScreen != SCREEN_MAINMENU || g_Transition.bRunning) return;
    opened = true;
    open();
  };
}

void OpenOptions() { OpenOptionsWindow(); }
void OpenHighScores() { OpenHighScoresWindow(BuildHighScoreView()); }

const bool kRegistered = [] {
  bench::ScreenPlan menu, first, options, scores, town, rest, play;
  menu.screen = first.screen = options.screen = scores.screen = SCREEN_MAINMENU;
  first.firstStart = true;
  options.play = OpenOverMenu(OpenOptions);
  scores.play = OpenOverMenu(OpenHighScores);
  town.screen = SCREEN_TOWN;
  rest.screen = play.screen = SCREEN_PICTUREBOARD;
  play.play = bench::PlaythroughBot();
  play.perFrame = true;
  play.reenter = EnterBoardAgain;
  const Screen screens[] = {{"BM_MenuFrame", menu},
                            {"BM_MenuFrame/first", first},
                            {"BM_MenuFrame/options", options},
                            {"BM_MenuFrame/highscores", scores},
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
