// Runs the game headlessly: the layer is configured in code (offscreen, constant frame time,
// fixed tick seed, folders), then the game's own entry point runs unchanged.
#include "tools/harness/harness.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>

#include "board/level.h"
#include "interface/economy.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "platform/os.h"
#include "shell/screens.h"
#include "shell/winmain.h"
#include "tools/harness/bot_turn.h"

namespace harness {
namespace {

struct RunState {
  const Options* options = nullptr;
  std::vector<bool> written;  // per capture
  int lastScreen = -1;
  bool failed = false;
  bool started = false;             // the --level / --screen jump has been made
  bool charged = false;             // the --charges have been given
  std::map<int, int> anchorFrames;  // the frame each event was first met on
  BoardBotTurns bot{false};
};

std::u16string Folder(const std::string& path) {
  std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
  if (absolute.empty() || absolute.back() != '/') absolute += '/';
  return crt::FromUtf8(absolute);
}

void WriteCapture(RunState& run, size_t index) {
  const Capture& capture = run.options->captures[index];
  run.written[index] = true;
  std::vector<uint8_t> rgba;
  if (!gfx::ReadFrame(rgba) || !image::WritePng(crt::FromUtf8(capture.path), gfx::kFrameWidth,
                                                gfx::kFrameHeight, rgba.data())) {
    std::cerr << "orvandel-harness: frame " << capture.frame << " could not be written to "
              << capture.path << "\n";
    run.failed = true;
  }
}

// The last frame the run will draw: its end, the frame before a scripted quit, or a quit the
// game asked for itself.
bool IsLastFrame(const Options& options, int frame) {
  if (options.frames > 0 && frame >= options.frames - 1) return true;
  if (options.quitFrame >= 0 && frame >= options.quitFrame - 1) return true;
  return app::IsQuitRequested();
}

// Once the loading screen has loaded everything (its last step, just before it zooms to the
// menu), --level and --screen take the run straight to their screen.
void StartChosenScreen(RunState& run) {
  const Options& options = *run.options;
  if (run.started || options.startScreen < 0) return;
  if (g_nScreen != SCREEN_LOADING || g_nScreenStep < 2) return;
  run.started = true;
  if (g_nCurrentUser < 0 && !CreateUser(u"Player")) {
    std::cerr << "orvandel-harness: no player could be made for --level/--screen\n";
    run.failed = true;
  }
  for (int k = 0; k < options.buildings; ++k) g_Progress[PROG_BUILDING_FIRST + k] = 1;
  if (options.timed) g_Progress[PROG_PLAY_MODE] = PLAY_MODE_TIMED;
  int a = 0;
  if (options.startScreen == SCREEN_LEVEL) {
    // The level's captions and backdrop follow the number of levels won.
    g_Progress[PROG_LEVELS_WON] = options.startLevel;
    a = options.startLevel;
  }
  int b = 0;
  if (options.startScreen == SCREEN_PICTUREBOARD) {
    // The board's set and stage, as the town would start it after that many boards.
    g_Progress[PROG_BOARDS_DONE] = options.startBoard;
    a = 20 + options.startBoard / 4;
    b = options.startBoard % 4;
  }
  SetScreen(options.startScreen, a, b);
}

// The tools' charges go in once the level plays: its set-up empties them.
void ChargeTools(RunState& run) {
  if (run.charged || run.options->toolCharges <= 0 || g_nScreen != SCREEN_LEVEL ||
      g_Level.m_nState != Play)
    return;
  run.charged = true;
  for (int k = 0; k < TOOL_COUNT; ++k)
    if (IsToolEnabled(k)) g_Level.m_nCharges[k] = run.options->toolCharges;
}

// The events a frame may count from: the first frame each screen is shown, the first frame a
// level's board is in play and the first frame a level stands complete. The script lines that wait
// for one are queued when it comes.
void MeetAnchors(RunState& run, int frame) {
  auto meet = [&](int anchor) {
    if (!run.anchorFrames.emplace(anchor, frame).second) return;
    for (const AnchoredEvent& a : run.options->anchoredScript)
      if (a.anchor == anchor) {
        app::ScriptEvent e = a.event;
        e.frame += frame;
        app::QueueScriptEvent(e);
      }
  };
  meet(g_nScreen);
  if (g_nScreen == SCREEN_LEVEL && g_Level.m_nState == Play) meet(kPlayAnchor);
  if (g_nScreen == SCREEN_LEVEL && g_Level.m_nState == Complete &&
      !run.anchorFrames.count(kWonAnchor)) {
    meet(kWonAnchor);
    if (run.options->logScreens)
      *(run.options->out ? run.options->out : &std::cout) << "won " << frame << "\n";
  }
}

// The frame a capture is taken on, -1 while its event has not come.
int CaptureFrame(const RunState& run, const Capture& capture) {
  if (capture.anchor == kNoAnchor) return capture.frame;
  auto it = run.anchorFrames.find(capture.anchor);
  return it == run.anchorFrames.end() ? -1 : it->second + capture.frame;
}

bool AfterFrame(int frame, void* user) {
  RunState& run = *static_cast<RunState*>(user);
  const Options& options = *run.options;
  StartChosenScreen(run);
  ChargeTools(run);
  MeetAnchors(run, frame);
  if (options.botFrame >= 0 && frame >= options.botFrame) run.bot.Take(frame);
  if (options.printFirstFrameClock && frame == 0) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    *(options.out ? options.out : &std::cout)
        << "first-frame-ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
        << std::endl;
  }
  if (options.logScreens && g_nScreen != run.lastScreen) {
    run.lastScreen = g_nScreen;
    *(options.out ? options.out : &std::cout) << "screen " << frame << " " << g_nScreen << "\n";
  }
  bool last = IsLastFrame(options, frame);
  for (size_t i = 0; i < options.captures.size(); ++i) {
    const int at = CaptureFrame(run, options.captures[i]);
    if (!run.written[i] && at >= 0 && (at == frame || (last && at > frame))) WriteCapture(run, i);
  }
  if (options.onFrame) options.onFrame(frame);
  return true;
}

os::OsTestHooks Hooks(const Options& options) {
  os::OsTestHooks hooks;
  hooks.headless = true;
  // The tick seeds the game's random generator: fixed, so two runs draw the same numbers.
  hooks.fixedTick = 1;
  hooks.workArea = {0, 0, options.workAreaWidth, options.workAreaHeight};
  if (!options.appDir.empty()) hooks.executableFolder = Folder(options.appDir);
  if (!options.userData.empty()) hooks.userDataFolder = Folder(options.userData);
  hooks.folderEnvironment = options.folderEnvironment;
  for (const std::string& name : options.unreadableFiles)
    hooks.unreadableFiles.push_back(Folder(options.userData) + crt::FromUtf8(name));
  return hooks;
}

}  // namespace

int Run(const Options& options) {
  RunState run;
  run.options = &options;
  run.written.assign(options.captures.size(), false);
  os::SetTestHooks(Hooks(options));
  app::HeadlessConfig config;
  config.frames = options.frames;
  config.frameTime = options.dt;
  config.script = options.script;
  config.afterFrame = AfterFrame;
  config.user = &run;
  config.realGpu = options.realGpu;
  config.present = options.present;
  app::EnableHeadless(config);
  char name[] = "orvandel-harness";
  char* argv[] = {name, nullptr};
  int exitCode = WinMain(1, argv);
  os::ClearTestHooks();
  for (size_t i = 0; i < run.written.size(); ++i)
    if (!run.written[i]) {
      const bool missed =
          options.captures[i].anchor != kNoAnchor && CaptureFrame(run, options.captures[i]) < 0;
      std::cerr << "orvandel-harness: "
                << (missed ? "the run never met the event of" : "no frame was drawn for")
                << " the capture " << options.captures[i].path << "\n";
      run.failed = true;
    }
  if (exitCode != 0) return exitCode;
  return run.failed ? kCaptureFailed : 0;
}

}  // namespace harness
