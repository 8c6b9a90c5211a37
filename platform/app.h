// app: the window, the frame loop and the game's callbacks.
//
// The game registers one Callbacks set (SetCallbacks, before the window exists), then calls
// Init (SDL video; with no display the offscreen driver), CreateMainWindow (a fixed 800x600
// window), CreateDevice (a GL 3.3 core context and the graphics device; the deviceCreated and
// deviceReset hooks run inside it), MainLoop (until RequestQuit) and, after its own clean-up,
// Shutdown (deviceLost and deviceDestroyed, then GL, window and SDL). Shutdown is never left to a
// static destructor: they run in no defined order across files.
//
// Every SDL event goes through one translation point and ends in the keyboard, mouse or message
// callback; mouse positions are mapped into the 800x600 picture, so they may be negative or 800
// and above when the pointer is over a full-screen letterbox bar. For a second after a mode
// switch its own resize is not reported and a focus loss waits to see whether the focus comes
// back (window managers take it and give it back around a switch). A window that does not fill
// its display by the end of that second was not made full screen (an X server without a window
// manager leaves it as it was): the layer goes back to the window, logs a line and says so
// through fullScreenRefused. Pause (time pause) and
// Alt+Enter (full-screen toggle) are the layer's own keys and never reach the keyboard callback.
//
// Each frame is one render step: the sleeps of a paused or inactive window, the clock, frameMove,
// then (unless rendering is paused) frameRender and present. Time and rendering pauses are
// nestable counters. While time is paused the clock stands still and elapsed is 0.
//
// Without a device (no window, no usable GL) MainLoop returns a failure code at once; nothing
// else needs a device to be called safely.
//
// Headless mode (EnableHeadless, before Init) uses the offscreen driver, runs a fixed number of
// frames at a constant frame time, feeds scripted events through the same translation point as
// live ones, performs no sleeps (os records them) and calls a hook after each frame's render, in
// which the frame target can be read back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace app {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

struct DeviceDesc {
  int width = kFrameWidth, height = kFrameHeight;
  bool windowed = true;
};

// Position in the 800x600 picture; buttons as held after the event.
struct MouseReport {
  bool left = false, right = false, middle = false, x1 = false, x2 = false;
  int wheel = 0;  // notches; the game ignores it
  int x = 0, y = 0;
};

// Our own key codes. Escape, Enter, Backspace and F4 are the ones the game needs by name; every
// other key still arrives (as Other when it has no name here).
enum class Key : uint16_t {
  Unknown,
  Backspace,
  Tab,
  Enter,
  Escape,
  Space,
  Pause,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Other,
};

enum class MessageKind {
  Created,  // once, when the window exists
  Moved,
  FocusGained,
  FocusLost,
  SizeChanged,  // also minimise, maximise, restore and a mode switch
  Close,
  Char,   // one UTF-16 unit of typed text (a character outside the BMP gives two)
  Mouse,  // after every mouse callback
  MouseLeft,
};

struct Message {
  MessageKind kind;
  char16_t ch = 0;  // Char only
};

// Null entries are skipped.
struct Callbacks {
  int (*deviceCreated)(const DeviceDesc&) = nullptr;  // 0 or negative
  int (*deviceReset)(const DeviceDesc&) = nullptr;    // 0 or negative
  void (*deviceLost)() = nullptr;
  void (*deviceDestroyed)() = nullptr;
  void (*frameMove)(double time, float elapsed) = nullptr;
  void (*frameRender)(double time, float elapsed) = nullptr;
  void (*keyboard)(Key key, bool down, bool alt) = nullptr;
  void (*mouse)(const MouseReport&) = nullptr;
  void (*message)(const Message&) = nullptr;
  void (*toggleFullScreen)() = nullptr;  // the game's wrapper, run on Alt+Enter
  // The window manager's close: true ends the loop (as it does without this callback), false
  // when the game asks the player first. A quit by signal never asks.
  bool (*windowClose)() = nullptr;
  // A switch to full screen that no window manager carried out: the layer is back in the
  // window (IsWindowed), and the game shows that mode instead of the one it asked for.
  void (*fullScreenRefused)() = nullptr;
  // What the frame log (platform/frame_log.h) names the frame's state: the screen and the window
  // on top, one word each.
  std::string (*frameState)() = nullptr;
};

// One scripted input event. Positions are in the 800x600 picture.
struct ScriptEvent {
  enum Kind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    FocusLost,
    FocusGained,
    Minimise,
    Restore,
    Close,  // the window manager's close button
    Quit    // an end asked from outside the window (SIGTERM, SIGINT)
  };
  int frame = 0;
  Kind kind = MouseMove;
  int x = 0, y = 0;
  int button = 1;  // 1 left, 2 middle, 3 right; the wheel's delta for Wheel
  Key key = Key::Unknown;
  bool alt = false;
  std::string text;  // UTF-8
};

struct HeadlessConfig {
  int frames = 100;                 // frames to run, then quit (0: until the game quits)
  double frameTime = 0.02;          // the constant frame time
  std::vector<ScriptEvent> script;  // delivered before the render step of their frame, in order
  // After frameRender and before present; false stops the run. frame counts from 0.
  bool (*afterFrame)(int frame, void* user) = nullptr;
  void* user = nullptr;
  bool realGpu = true;  // false: the null graphics backend, no GL at all
  // What the game's sound device opens as; the loopback device mixes exactly one frame time
  // after each frame, so "is playing" follows game time.
  audio::Mode audio = audio::Mode::Loopback;
  // The frames are shown as a live run shows them, presented into the window and swapped (with
  // no pacing), on the display the environment names (DISPLAY) rather than the offscreen
  // driver: how the benchmarks time the present into a full-screen window.
  bool present = false;
};

int Init(int argc, char** argv);  // 0, or negative when SDL video cannot start
void SetCallbacks(const Callbacks& callbacks);
int CreateMainWindow(std::u16string_view title);  // 0 or negative
int CreateDevice(bool windowed);  // 0 or negative; runs deviceCreated then deviceReset
bool HasDevice();
int SetWindowed(bool windowed);  // mode switch: deviceLost then deviceReset; 0 or negative
int MainLoop();                  // until RequestQuit; the exit code, negative without a device
void RequestQuit(int exitCode = 0);
bool IsQuitRequested();
void PauseTime(bool on);       // nestable: each true adds one, each false removes one
void PauseRendering(bool on);  // nestable, likewise
bool IsTimePaused();
bool IsRenderingPaused();
bool IsWindowed();
// The drawable size the last frame was presented into, 0 x 0 before any present.
void LastPresentSize(int* width, int* height);
bool IsActive();  // has input focus (always, headless or under the offscreen driver)
void Shutdown();  // deviceLost, deviceDestroyed, then the context, the window and SDL
void EnableHeadless(const HeadlessConfig& config);  // before Init
// Headless: adds an event to the running script, for a bot that decides its input frame by frame
// (from afterFrame). It is delivered before the frame it names, or before the next frame when that
// one has passed; events for one frame keep the order they were queued in.
void QueueScriptEvent(const ScriptEvent& event);

// --- pure rules, kept apart so they can be tested without a window ---

// The 800x600 picture scaled to fit a w x h area, centred, with bars.
struct Letterbox {
  float scale = 1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
};
Letterbox ComputeLetterbox(int width, int height);
// A point of the w x h area in picture pixels (floor), outside 0..799 x 0..599 over a bar.
void MapToPicture(const Letterbox& box, float x, float y, int* px, int* py);
// The centre of picture pixel (px, py) in the area: the inverse used by scripted input.
void MapFromPicture(const Letterbox& box, int px, int py, float* x, float* y);

// Whether Mesa's software rasterizer draws on threads of its own with LP_NUM_THREADS at `value`
// (null: unset). It reads a number in C's notation, 0 for none, and where it finds no digits takes
// its own count, a thread a processor.
bool RasterizerHasThreads(const char* value);

struct RenderStepPlan {
  int sleepMs[2] = {0, 0};  // performed in order, 0 = none
  bool move = false;
  bool render = false;
};
RenderStepPlan PlanRenderStep(bool hasDevice, bool renderingPaused, bool active);

// time: seconds since the clock started, less paused time; elapsed: seconds since the previous
// step (0 for the first and while paused; never negative or NaN).
struct Clock {
  bool started = false;
  uint64_t last = 0;
  double time = 0.0;
};
struct FrameTime {
  double time = 0.0;
  float elapsed = 0.0f;
};
FrameTime StepClock(Clock& clock, uint64_t counter, uint64_t frequency, bool timePaused,
                    double constantFrameTime);  // constantFrameTime 0: real time

// Paced presentation: where the swap does not wait for the display (no vsync, a virtual display,
// the offscreen driver) the loop would run as fast as it can on every core. Presents are aimed at
// a fixed beat, one refresh period apart: a frame that comes early is held until its beat, and a
// frame that comes late keeps the beat, so the sleeps after it are shorter and the lost time is
// made up. A frame more than kStallPeriods periods behind its beat (a load, a stall) starts the
// beat anew from itself rather than having the frames after it rush. A display with vsync is left
// alone: once kPunctualForVsync of the last kPacerWindow frames came a period or more after the
// one before, an early frame now and then is the clock's jitter and is not held. Whatever the
// window says, no kSteadyFrames frames in a row are swapped faster than 61/60 of the refresh rate
// (the next swap foreseen a frame's work after the next start, as long as this one's), so lost
// time beyond that is made up over the runs of 30 that follow. The swap's own length is not asked:
// on a software rasterizer it holds the frame's drawing, and says nothing about the display.
struct Pacer {
  uint32_t punctual = 0;  // the last kPacerWindow frames, newest lowest: 1 for one a period late
  int seen = 0;           // frames in that window so far
  static constexpr int kSteadyFrames = 30;
  double swaps[kSteadyFrames] = {};  // the clock after the last swaps, a ring from `next`
  int presented = 0, next = 0;
  bool started = false;
  double lastPresent = 0.0;  // seconds, on the caller's clock
  double beat = 0.0;         // the time the last frame was aimed at
};
constexpr int kPacerWindow = 32;
constexpr int kPunctualForVsync = 28;
constexpr int kStallPeriods = 3;
// Called after each swap (now: the clock after it; period: the display's refresh period): the
// seconds to sleep before the next frame. The pacer then counts the frame as presented at
// now + the result.
double PaceAfterSwap(Pacer& pacer, double now, double period);
// The refresh period of a display rate in Hz; 60 Hz where the rate is unknown (0) or absurd.
double RefreshPeriod(int refreshRateHz);

// Whether a switch to full screen took: the window fills its display (Confirmed), or the switch
// is still within its grace and the window manager may yet resize it (Waiting), or the grace is
// over and the window kept another size, as on an X server with no window manager (Refused).
enum class FullScreenVerdict { Confirmed, Waiting, Refused };
FullScreenVerdict JudgeFullScreen(int windowWidth, int windowHeight, int displayWidth,
                                  int displayHeight, bool graceOver);

// Names of keys as scripts and tests write them ("escape", "enter", "backspace", "f4", "pause",
// "a".."z", "0".."9"); Unknown when the name is not one of them.
Key KeyFromName(std::string_view name);

}  // namespace app
