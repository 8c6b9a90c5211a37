// app rules: what the app service (app.h) decides, as pure functions of what it was told, so that
// each can be tested without a window: where the picture lies in the window, what a render step
// does, the clock, the pacing of presents, whether a full-screen switch took, and key names. No
// SDL here; the code is app_rules.cpp. The graphics device places the presented frame by the same
// letterbox rule (gfx_present.cpp), so a click lands on the pixel shown under it.
#pragma once
#include <cstdint>
#include <string_view>

namespace app {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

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

// The 800x600 picture scaled to fit a w x h area, centred, with bars. The picture covers whole
// pixels, width x height from (offsetX, offsetY), top row first: its size is the scaled one rounded
// to the nearest pixel, and where the bars share an odd pixel the bar below or to the right takes
// it. The present draws the frame into exactly those pixels and the mouse maps through them.
struct Letterbox {
  float scale = 1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;  // whole pixels
  int width = kFrameWidth, height = kFrameHeight;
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
// window says, no swap follows the one before sooner than kSteadyShare of a period (the next swap
// foreseen a frame's work after the next start, the lighter of the last two): lost time is made
// up by swaps a little closer together, never by a run of rushed ones, and a beat is never lost
// later to make up for them. The swap's own length is not asked: on a software rasterizer it
// holds the frame's drawing, and says nothing about the display.
struct Pacer {
  uint32_t punctual = 0;  // the last kPacerWindow frames, newest lowest: 1 for one a period late
  int seen = 0;           // frames in that window so far
  bool started = false;
  double lastPresent = 0.0;  // seconds, on the caller's clock
  double beat = 0.0;         // the time the last frame was aimed at
  double lastWork = 0.0;     // the last frame's time from its start to its swap
};
constexpr int kPacerWindow = 32;
constexpr int kPunctualForVsync = 28;
constexpr int kStallPeriods = 3;
constexpr double kSteadyShare = 0.85;
// Called after each swap (now: the clock after it; period: the display's refresh period): the
// seconds to sleep before the next frame. The pacer then counts the frame as presented at
// now + the result.
double PaceAfterSwap(Pacer& pacer, double now, double period);
// The refresh period of a display rate in Hz; 60 Hz where the rate is unknown (0) or absurd.
double RefreshPeriod(int refreshRateHz);

// Whether the frame's present asks the X server for the window's real size (a round trip, which
// on a busy server can cost a frame its beat): when it is not known (the first present, a mode
// switch, a window event about the size), during a mode switch's grace, when a window manager may
// still resize the window, and every kAskSizeEvery frames besides, for a resize no event told of.
// Otherwise the present keeps the size found last.
constexpr int kAskSizeEvery = 30;
bool AskWindowSize(bool sizeKnown, bool justSwitched, int framesSinceAsked);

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
