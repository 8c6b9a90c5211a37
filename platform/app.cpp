// The app service: SDL video, the window, the GL context and device, the pauses, the render step,
// the main loop and shutdown. Events are translated in app_events.cpp, headless runs driven in
// app_headless.cpp, the pure rules kept in app_rules.cpp.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/app_sdl.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/os.h"

namespace app {
namespace detail {

State& S() {
  static State state;
  return state;
}

// On X11 the mouse maps through the window's real size: the one the last present found (asked
// once a frame, as a query is a trip to the X server), before the first present and after a
// mode switch asked at once. Elsewhere through SDL's size.
Letterbox CurrentLetterbox() {
  State& s = S();
  int w = kFrameWidth, h = kFrameHeight;
  if (s.presentWidth > 0)
    w = s.presentWidth, h = s.presentHeight;
  else if (s.window && !X11WindowSize(&w, &h))
    SDL_GetWindowSize(s.window, &w, &h);
  return ComputeLetterbox(w, h);
}

double Seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// The window's display rate, read afresh: the window may have moved to another display.
double DisplayPeriod() {
  SDL_DisplayMode mode{};
  int rate = 0;
  if (SDL_GetWindowDisplayMode(S().window, &mode) == 0) rate = mode.refresh_rate;
  if (rate <= 0 &&
      SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(S().window)), &mode) == 0)
    rate = mode.refresh_rate;
  return RefreshPeriod(rate);
}

// The pacer's sleep, between the frame's present (which has the rasterizer draw it) and its swap:
// the swap is what the player sees, so it is the swap that is held to the beat, and a frame's
// uneven drawing or waits before it move no swap. The swap's own wait on the X server and the
// fence count as the next frame's work.
void Pace() {
  State& s = S();
  const double asked = PaceAfterSwap(s.pacer, Seconds(), DisplayPeriod());
  const double before = s.frameLog.On() ? WallSeconds() : 0;
  if (asked > 0) std::this_thread::sleep_for(std::chrono::duration<double>(asked));
  if (s.frameLog.On()) s.frameLog.Slept(asked, WallSeconds() - before);
}

std::string FrameState() {
  State& s = S();
  return s.callbacks.frameState ? s.callbacks.frameState() : std::string("-");
}

// Headless runs neither swap nor pace (unless told to present, and then they swap unpaced): their
// frames run as fast as they can at the fixed frame time. Every run fences, so the driver's queue
// stays bounded.
void PresentFrame() {
  State& s = S();
  if (!gfx::HasDevice()) return;
  s.frameLog.BeginDraw();
  gfx::ResolveFrame();
  const bool shown = (!s.headless || s.headlessConfig.present) && s.window && s.context;
  if (shown) {
    int w = s.presentWidth, h = s.presentHeight;
    if (AskWindowSize(s.presentWidth > 0, JustSwitched(), ++s.presentsSinceAsked)) {
      s.presentsSinceAsked = 0;
      if (X11WindowSize(&w, &h)) {
        s.presentWidth = w, s.presentHeight = h;
      } else {
        SDL_GL_GetDrawableSize(s.window, &w, &h);  // in pixels, which need not be window units
        s.presentWidth = s.presentHeight = 0;
      }
    }
    s.frameLog.BeginPresent();
    gfx::Present(w, h);
    s.shownWidth = w, s.shownHeight = h;
    if (!s.headless) Pace();
    s.frameLog.BeginSwap();
    SDL_GL_SwapWindow(s.window);
  }
  gfx::FenceFrame();
  if (s.frameLog.On()) s.frameLog.EndFrame(FrameState());
}

double SwitchClock() {
  State& s = S();
  return s.headless ? s.headlessFrame * s.headlessConfig.frameTime : Seconds();
}

bool JustSwitched() { return S().switched && SwitchClock() - S().switchedAt < kOwnSwitchSeconds; }

void ConfirmFullScreen() {
  State& s = S();
  if (!s.fullScreenUnsure) return;
  SDL_Rect display{};
  if (s.windowed || !s.window || s.offscreenDriver ||
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(s.window), &display) != 0) {
    s.fullScreenUnsure = false;
    return;
  }
  int w = 0, h = 0;
  if (!X11WindowSize(&w, &h)) SDL_GetWindowSize(s.window, &w, &h);
  const FullScreenVerdict verdict = JudgeFullScreen(w, h, display.w, display.h, !JustSwitched());
  if (verdict == FullScreenVerdict::Waiting) return;
  s.fullScreenUnsure = false;
  if (verdict == FullScreenVerdict::Confirmed) return;
  os::LogLine("app: no window manager made the window full screen (it stayed " + std::to_string(w) +
              "x" + std::to_string(h) + " on a " + std::to_string(display.w) + "x" +
              std::to_string(display.h) + " display); the game goes on in a window\n");
  if (SetWindowed(true) == 0 && s.callbacks.fullScreenRefused) s.callbacks.fullScreenRefused();
}

void RenderStep() {
  State& s = S();
  RenderStepPlan plan = PlanRenderStep(s.device, IsRenderingPaused(), IsActive());
  for (int ms : plan.sleepMs)
    if (ms > 0) os::Sleep(ms);
  if (!plan.move) return;
  double constant = s.headless ? s.headlessConfig.frameTime : s.constantFrameTime;
  FrameTime ft = StepClock(s.clock, SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency(),
                           IsTimePaused(), constant);
  if (s.callbacks.frameMove) s.callbacks.frameMove(ft.time, ft.elapsed);
  // A mode switch inside the move pauses and resumes rendering itself; read the state afresh.
  if (!s.device || IsRenderingPaused()) return;
  if (s.callbacks.frameRender) s.callbacks.frameRender(ft.time, ft.elapsed);
  PresentFrame();
}

}  // namespace detail

using detail::S;
using detail::State;

namespace {

// The framework's switches: "-name" or "/name", any case, optional ":value".
void ParseSwitches(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!arg || (arg[0] != '-' && arg[0] != '/')) continue;
    std::string name(arg + 1), value;
    size_t colon = name.find(':');
    if (colon != std::string::npos) {
      value = name.substr(colon + 1);
      name.resize(colon);
    }
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "constantframetime") {
      double seconds = value.empty() ? 0.0 : std::strtod(value.c_str(), nullptr);
      S().constantFrameTime = seconds > 0 && seconds < 1.0 ? seconds : 1.0 / 60;
    } else if (name == "noerrormsgboxes") {
      os::SetMessageBoxesEnabled(false);
    }
    // Every other switch of the framework (windowed, fullscreen, adapter, width, ...) is accepted
    // and ignored: one device of one size, and the stored setting alone decides the mode.
  }
}

bool NoDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
}

// Mesa's software rasterizer starts a drawing thread per processor. The game's 800x600 2D frame
// costs the least processor time drawn on the game's own thread (LP_NUM_THREADS=0): on the
// busiest level two drawing threads cost about a quarter more and one about a tenth more, while
// the busiest screen still draws in well under a refresh period on one thread (see the README's
// "Without a GPU"). The player's own LP_NUM_THREADS is kept, and no other driver reads it. The
// device is told which the rasterizer got: with threads of its own, copies within the frame wait
// for every frame queued (gfx::SetRasterizerThreads).
//
// Its 2D fast path ("no_rast_linear" turns it off) takes a 64-pixel tile only when everything
// drawn into it can go that way, and rounds blends a level or so apart from the general path. So
// one sprite's edge could come out a level apart depending on what else shares its tile and on
// where a copy splits the frame, and the frame's caches (gfx_cached_start.h, gfx_layer.h) could not
// promise exactly the pixels of a whole redraw. Without it every pixel is drawn one way. With the
// frame damage that costs the town, the picture boards and the busiest level nothing measurable;
// a light level pays about a quarter more for it and the main menu, where half the frame changes
// every frame, about a third (see the README's "Without a GPU"). A player's own LP_PERF is kept.
constexpr const char* kSoftwareRasterizerThreads = "0";
constexpr const char* kSoftwareRasterizerPaths = "no_rast_linear";
void TuneSoftwareRasterizer() {
  setenv("LP_NUM_THREADS", kSoftwareRasterizerThreads, 0);
  setenv("LP_PERF", kSoftwareRasterizerPaths, 0);
  gfx::SetRasterizerThreads(RasterizerHasThreads(std::getenv("LP_NUM_THREADS")));
}

void UseOffscreenDriver() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

void SetGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame target has its own depth
}

bool UsesGl() { return !S().headless || S().headlessConfig.realGpu; }

// The one box the player sees when the game cannot draw at all (stderr where no box can show).
void ShowDeviceError() {
  os::ShowError(u"Orvandel", u"The graphics device could not be created (OpenGL 3.3 is needed).");
}

DeviceDesc CurrentDesc() {
  DeviceDesc desc;
  desc.windowed = S().windowed;
  return desc;
}

int MakeContext() {
  State& s = S();
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    os::LogLine("app: no OpenGL 3.3 core context: " + std::string(SDL_GetError()) + "\n");
    return gfx::kUnsupported;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  // Vsync where the display offers it; headless frames run as fast as they can.
  SDL_GL_SetSwapInterval(s.headless ? 0 : 1);
  return 0;
}

int RunCreateHooks() {
  State& s = S();
  s.hooksCreated = true;
  DeviceDesc desc = CurrentDesc();
  if (s.callbacks.deviceCreated) {
    int hr = s.callbacks.deviceCreated(desc);
    if (hr < 0) return hr;
  }
  if (s.callbacks.deviceReset) {
    int hr = s.callbacks.deviceReset(desc);
    if (hr < 0) return hr;
  }
  return 0;
}

}  // namespace

void EnableHeadless(const HeadlessConfig& config) {
  S().headless = true;
  S().headlessConfig = config;
  audio::SetDefaultMode(config.audio);
}

int Init(int argc, char** argv) {
  State& s = S();
  ParseSwitches(argc, argv);
  TuneSoftwareRasterizer();
  // SDL would follow the last window's close with a quit of its own, which the game could not
  // hold back while it asks whether the level may be lost.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if ((s.headless && !s.headlessConfig.present) || NoDisplay()) UseOffscreenDriver();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string first = SDL_GetError();
    UseOffscreenDriver();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      os::LogLine("app: SDL video failed (" + first + "), offscreen too: " + SDL_GetError() + "\n");
      return gfx::kFail;
    }
  }
  s.sdlStarted = true;
  s.frameLog.OpenFromEnvironment();
  const char* driver = SDL_GetCurrentVideoDriver();
  s.offscreenDriver = driver && std::strcmp(driver, "offscreen") == 0;
  return 0;
}

void SetCallbacks(const Callbacks& callbacks) { S().callbacks = callbacks; }

int CreateMainWindow(std::u16string_view title) {
  State& s = S();
  if (!s.sdlStarted) return gfx::kFail;
  if (UsesGl()) SetGlAttributes();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (UsesGl() ? SDL_WINDOW_OPENGL : 0);
  s.window = SDL_CreateWindow(crt::ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                              SDL_WINDOWPOS_UNDEFINED, kFrameWidth, kFrameHeight, flags);
  if (!s.window) {
    os::LogLine("app: the window could not be created: " + std::string(SDL_GetError()) + "\n");
    ShowDeviceError();
    return gfx::kFail;
  }
  SDL_SetWindowMinimumSize(s.window, kFrameWidth, kFrameHeight);
  os::AttachWindow(s.window);
  SDL_StartTextInput();
  if (s.callbacks.message) s.callbacks.message(Message{MessageKind::Created});
  return 0;
}

int CreateDevice(bool windowed) {
  State& s = S();
  if (!s.window) return gfx::kFail;
  if (UsesGl()) {
    int hr = MakeContext();
    if (hr < 0) {
      ShowDeviceError();
      return hr;
    }
  }
  int hr = gfx::CreateDevice(UsesGl() ? gfx::Backend::OpenGL : gfx::Backend::Null);
  if (hr < 0) {
    os::LogLine("app: the graphics device could not be created\n");
    ShowDeviceError();
    return hr;
  }
  s.clock = Clock{};
  if (!windowed && SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
    s.windowed = false, s.fullScreenUnsure = true;
  hr = RunCreateHooks();
  if (hr < 0) {
    os::ShowError(u"Orvandel", u"The game could not set up its graphics.");
    return hr;
  }
  s.device = true;
  return 0;
}

bool HasDevice() { return S().device; }

int SetWindowed(bool windowed) {
  State& s = S();
  if (!s.window || !s.device) return gfx::kFail;
  if (SDL_SetWindowFullscreen(s.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    os::LogLine("app: the display mode could not be switched: " + std::string(SDL_GetError()) +
                "\n");
    return gfx::kFail;
  }
  if (windowed) SDL_SetWindowSize(s.window, kFrameWidth, kFrameHeight);
  s.switched = true;
  s.switchedAt = detail::SwitchClock();
  s.windowed = windowed;
  s.fullScreenUnsure = !windowed;
  s.presentWidth = s.presentHeight = 0;  // the size is asked again
  s.pointerSeen = false;                 // the window moved under the pointer
  os::ConfineCursor(!windowed);
  // The pointer's picture position depends on the letterbox just changed.
  MapToPicture(detail::CurrentLetterbox(), s.windowX, s.windowY, &s.mouseX, &s.mouseY);
  if (s.callbacks.deviceLost) s.callbacks.deviceLost();
  if (s.callbacks.deviceReset) return s.callbacks.deviceReset(CurrentDesc());
  return 0;
}

int MainLoop() {
  State& s = S();
  if (!s.device) return gfx::kFail;
  if (s.headless) return detail::RunHeadless();
  while (!s.quit) {
    s.frameLog.BeginFrame();
    SDL_Event e;
    while (!s.quit && SDL_PollEvent(&e)) detail::DispatchEvent(e);
    detail::TakeEndSignal();
    detail::ReportHeldFocusLoss();
    detail::ConfirmFullScreen();
    if (s.quit) break;
    detail::ReportStillPointer();
    detail::RenderStep();
  }
  return s.exitCode;
}

void RequestQuit(int exitCode) {
  S().quit = true;
  S().exitCode = exitCode;
}

bool IsQuitRequested() { return S().quit; }

void ObserveFrames(FrameObserver observer, void* user) { S().frameLog.Observe(observer, user); }

void PauseTime(bool on) {
  int& n = S().timePause;
  n = on ? n + 1 : (n > 0 ? n - 1 : 0);
}

void PauseRendering(bool on) {
  int& n = S().renderPause;
  n = on ? n + 1 : (n > 0 ? n - 1 : 0);
}

bool IsTimePaused() { return S().timePause > 0; }
bool IsRenderingPaused() { return S().renderPause > 0; }
bool IsWindowed() { return S().windowed; }
void LastPresentSize(int* width, int* height) {
  *width = S().shownWidth, *height = S().shownHeight;
}
// The offscreen driver has no focus to give, and a headless run is always in front.
bool IsActive() { return S().focused || S().headless || S().offscreenDriver; }

void Shutdown() {
  State& s = S();
  if (s.hooksCreated) {
    if (s.callbacks.deviceLost) s.callbacks.deviceLost();
    if (s.callbacks.deviceDestroyed) s.callbacks.deviceDestroyed();
  }
  gfx::DestroyDevice();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) {
    os::AttachWindow(nullptr);
    SDL_DestroyWindow(s.window);
  }
  if (s.sdlStarted) SDL_Quit();
  s.frameLog.Close();
  s = detail::State{};
}

}  // namespace app
