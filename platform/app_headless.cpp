// Headless runs: a fixed number of frames at a constant frame time, with scripted events turned
// into SDL events and sent through the same translation point as live input.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app_sdl.h"

namespace app::detail {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  e.window.windowID = S().window ? SDL_GetWindowID(S().window) : 0;
  return e;
}

// Scripted positions are picture pixels; the event carries window units, as SDL's would. Floored,
// not truncated: a point left of or above the window must not move one pixel inwards.
void ToWindow(int px, int py, int* x, int* y) {
  float wx, wy;
  MapFromPicture(CurrentLetterbox(), px, py, &wx, &wy);
  *x = int(std::floor(wx));
  *y = int(std::floor(wy));
}

uint8_t SdlButton(int button) {
  switch (button) {
    case 2: return SDL_BUTTON_MIDDLE;
    case 3: return SDL_BUTTON_RIGHT;
    case 4: return SDL_BUTTON_X1;
    case 5: return SDL_BUTTON_X2;
    default: return SDL_BUTTON_LEFT;
  }
}

void SendKey(const ScriptEvent& se) {
  SDL_Event e{};
  e.type = se.kind == ScriptEvent::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = se.kind == ScriptEvent::KeyDown ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SdlFromKey(se.key);
  e.key.keysym.mod = se.alt ? KMOD_LALT : KMOD_NONE;
  DispatchEvent(e);
}

// SDL's text events hold at most 31 bytes: longer text is split between whole characters.
void SendText(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = std::min(text.size(), pos + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end < text.size() && end > pos && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
    if (end == pos) end = std::min(text.size(), pos + 1);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, text.data() + pos, end - pos);
    DispatchEvent(e);
    pos = end;
  }
}

void SendButton(const ScriptEvent& se) {
  SDL_Event e{};
  e.type = se.kind == ScriptEvent::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SdlButton(se.button);
  e.button.state = se.kind == ScriptEvent::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(S().windowX);
  e.button.y = int(S().windowY);
  DispatchEvent(e);
}

void Deliver(const ScriptEvent& se) {
  SDL_Event e{};
  switch (se.kind) {
    case ScriptEvent::MouseMove:
      e.type = SDL_MOUSEMOTION;
      ToWindow(se.x, se.y, &e.motion.x, &e.motion.y);
      DispatchEvent(e);
      break;
    case ScriptEvent::ButtonDown:
    case ScriptEvent::ButtonUp: SendButton(se); break;
    case ScriptEvent::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = se.button;
      DispatchEvent(e);
      break;
    case ScriptEvent::KeyDown:
    case ScriptEvent::KeyUp: SendKey(se); break;
    case ScriptEvent::Text: SendText(se.text); break;
    case ScriptEvent::FocusLost: DispatchEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); break;
    case ScriptEvent::FocusGained: DispatchEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)); break;
    case ScriptEvent::Minimise: DispatchEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)); break;
    case ScriptEvent::Restore: DispatchEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)); break;
    case ScriptEvent::Close: DispatchEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)); break;
    case ScriptEvent::Quit:
      e.type = SDL_QUIT;
      DispatchEvent(e);
      break;
  }
}

// Queued events are few at a time (a bot's next click): a plain scan keeps their order.
void DeliverQueued(int frame) {
  std::vector<ScriptEvent>& queued = S().queuedEvents;
  std::vector<ScriptEvent> due;
  for (size_t i = 0; i < queued.size();) {
    if (queued[i].frame <= frame) {
      due.push_back(queued[i]);
      queued.erase(queued.begin() + long(i));
    } else {
      ++i;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  for (const ScriptEvent& e : due)
    if (!S().quit) Deliver(e);
}

}  // namespace

int RunHeadless() {
  S().queuedEvents.clear();
  HeadlessConfig& config = S().headlessConfig;
  std::vector<ScriptEvent> script = config.script;
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  size_t next = 0;
  for (int frame = 0; !S().quit && (config.frames <= 0 || frame < config.frames); ++frame) {
    S().headlessFrame = frame;
    S().frameLog.BeginFrame();
    // The offscreen driver's own events (shown, a mode switch's resize) are real input too.
    SDL_Event e;
    while (!S().quit && SDL_PollEvent(&e)) DispatchEvent(e);
    while (!S().quit && next < script.size() && script[next].frame <= frame)
      Deliver(script[next++]);
    DeliverQueued(frame);
    TakeEndSignal();
    ReportHeldFocusLoss();
    ConfirmFullScreen();
    if (S().quit) break;
    RenderStep();
    audio::Advance(audio::CurrentDevice(), config.frameTime);
    if (config.afterFrame && !config.afterFrame(frame, config.user)) RequestQuit(S().exitCode);
  }
  return S().exitCode;
}

}  // namespace app::detail

namespace app {
void QueueScriptEvent(const ScriptEvent& event) { detail::S().queuedEvents.push_back(event); }
}  // namespace app
