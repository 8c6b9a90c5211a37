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
//
// The rules the service follows (the letterbox, the render step, the clock, the pacer, key names)
// are pure functions in platform/app_rules.h, tested without a window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_rules.h"
#include "platform/audio.h"

namespace app {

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

}  // namespace app
