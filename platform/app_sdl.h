// The app service's shared state and its one translation point, for the service's own files and
// its tests. Includes SDL, so game code cannot include it (the game targets see no SDL headers).
#pragma once
#include <SDL.h>

#include "platform/app.h"
#include "platform/frame_log.h"

namespace app::detail {

constexpr uint32_t kButtonLeft = 1u << 0;
constexpr uint32_t kButtonRight = 1u << 1;
constexpr uint32_t kButtonMiddle = 1u << 2;
constexpr uint32_t kButtonX1 = 1u << 3;
constexpr uint32_t kButtonX2 = 1u << 4;

struct State {
  Callbacks callbacks;
  bool sdlStarted = false;
  bool offscreenDriver = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool hooksCreated = false;  // deviceCreated ran: Shutdown owes the lost and destroyed hooks
  bool device = false;
  bool windowed = true;
  int timePause = 0;
  int renderPause = 0;
  bool pauseKeyOn = false;
  bool minimised = false;
  bool focused = true;
  bool enterConsumed = false;  // the Enter of an Alt+Enter: its key-up is the layer's too
  // The last mode switch, on SwitchClock: the window manager's focus and size changes right
  // after it are the switch's own. A focus loss then waits to see whether the focus comes back.
  double switchedAt = 0.0;
  bool switched = false;
  bool focusLossHeld = false;
  bool fullScreenUnsure = false;  // switched to full screen, the window not yet seen to fill
  int headlessFrame = 0;          // frames a headless run has begun
  bool quit = false;
  int exitCode = 0;
  uint32_t buttons = 0;                     // kButton* bits, kept from the button events
  float windowX = 0, windowY = 0;           // last pointer position in window units
  int presentWidth = 0, presentHeight = 0;  // X11: the window's real size at the last present
  int presentsSinceAsked = 0;               // presents since that size was asked (AskWindowSize)
  bool glxKnown = false, glx = false;       // whether the X display has GLX, once asked
  int shownWidth = 0, shownHeight = 0;      // the size handed to the last present
  bool pointerSeen =
      false;  // a motion or button event placed the pointer since the last mode switch
  int mouseX = 0, mouseY = 0;  // the same in picture pixels
  Clock clock;
  Pacer pacer;
  double constantFrameTime = 0.0;  // 0: real time
  bool headless = false;
  HeadlessConfig headlessConfig;
  std::vector<ScriptEvent> queuedEvents;  // QueueScriptEvent's, not yet delivered
  FrameLog frameLog;                      // ORVANDEL_FRAME_LOG's, opened by Init
};

State& S();

// Every event, live or scripted, enters here and ends in the game's callbacks.
void DispatchEvent(const SDL_Event& event);
// A SIGTERM or SIGINT, or SDL's quit: the game ends as a player's quit ends it, and no box is
// shown from then on (os::EndAskedFromOutside).
void QuitFromOutside();
// Once a frame: a SIGTERM or SIGINT noted since is taken as QuitFromOutside.
void TakeEndSignal();
// Reports the pointer where it really is when no event has placed it yet: SDL learns it only
// from motion, so a game started (or switched to full screen) under a still pointer would draw
// its cursor at a stale spot. Nothing when the pointer lies outside the window.
void ReportStillPointer();

Key KeyFromSdl(SDL_Keycode sym);
SDL_Keycode SdlFromKey(Key key);

Letterbox CurrentLetterbox();  // in window units
// The window's size as the X server has it (window units and pixels are one there); false off
// X11 or without a GLX drawable.
bool X11WindowSize(int* width, int* height);
void RenderStep();
// Seconds on the clock the mode switch's grace runs on: the wall clock, or in a headless run its
// frames at the constant frame time, so scripted runs decide alike.
double SwitchClock();
// Within kOwnSwitchSeconds of the last mode switch: focus and size changes are its own.
constexpr double kOwnSwitchSeconds = 1.0;
bool JustSwitched();
// A focus loss held back by a mode switch that the focus has not come back from by the grace's
// end is reported then: a real loss still pauses the game.
void ReportHeldFocusLoss();
// After a switch to full screen: once the window fills its display, nothing more; if it does not
// by the grace's end, no window manager made it full screen, and the layer goes back to the
// window with a line in the log and the game's fullScreenRefused. The offscreen driver's window
// keeps its size and shows nothing, so it is taken at its word.
void ConfirmFullScreen();
void PresentFrame();  // the frame target into the window, then swap (headless: no swap); fenced
int RunHeadless();

}  // namespace app::detail
