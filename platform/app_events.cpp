// The one translation point: every SDL event, live or scripted, becomes the game's keyboard, mouse
// or message callback here, and the layer's own keys (Pause, Alt+Enter) stop here.
#include <utility>

#include "platform/app_sdl.h"
#include "platform/crt.h"
#include "platform/os.h"

namespace app::detail {
namespace {

const std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_SPACE, Key::Space},
    {SDLK_PAUSE, Key::Pause},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
};

void Keyboard(Key key, bool down, bool alt) {
  if (S().callbacks.keyboard) S().callbacks.keyboard(key, down, alt);
}

void Send(MessageKind kind, char16_t ch = 0) {
  if (S().callbacks.message) S().callbacks.message(Message{kind, ch});
}

// Alt+Enter: time and rendering stand still while the game switches modes.
void ToggleFullScreenHotKey() {
  PauseTime(true);
  PauseRendering(true);
  if (S().callbacks.toggleFullScreen) S().callbacks.toggleFullScreen();
  PauseRendering(false);
  PauseTime(false);
}

// True when the key belongs to the layer and must not reach the game.
bool HandleHotKey(const SDL_KeyboardEvent& e, Key key, bool alt) {
  bool down = e.type == SDL_KEYDOWN;
  if (key == Key::Pause) {
    if (down && !e.repeat) {
      S().pauseKeyOn = !S().pauseKeyOn;
      PauseTime(S().pauseKeyOn);
    }
    return true;
  }
  if (key != Key::Enter) return false;
  if (down && alt) {
    if (!e.repeat) ToggleFullScreenHotKey();
    S().enterConsumed = true;
    return true;
  }
  if (!down && S().enterConsumed) {
    S().enterConsumed = false;
    return true;
  }
  return false;
}

void OnKey(const SDL_KeyboardEvent& e) {
  Key key = KeyFromSdl(e.keysym.sym);
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  if (HandleHotKey(e, key, alt)) return;
  Keyboard(key, e.type == SDL_KEYDOWN, alt);
}

void OnText(const SDL_TextInputEvent& e) {
  for (char16_t unit : crt::FromUtf8(e.text)) Send(MessageKind::Char, unit);
}

void ReportMouse(int wheel) {
  const State& s = S();
  MouseReport report;
  report.left = s.buttons & kButtonLeft;
  report.right = s.buttons & kButtonRight;
  report.middle = s.buttons & kButtonMiddle;
  report.x1 = s.buttons & kButtonX1;
  report.x2 = s.buttons & kButtonX2;
  report.wheel = wheel;
  report.x = s.mouseX;
  report.y = s.mouseY;
  if (s.callbacks.mouse) s.callbacks.mouse(report);
  Send(MessageKind::Mouse);
}

void MovePointer(float x, float y) {
  S().windowX = x;
  S().windowY = y;
  S().pointerSeen = true;
  MapToPicture(CurrentLetterbox(), x, y, &S().mouseX, &S().mouseY);
}

uint32_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kButtonLeft;
    case SDL_BUTTON_RIGHT: return kButtonRight;
    case SDL_BUTTON_MIDDLE: return kButtonMiddle;
    case SDL_BUTTON_X1: return kButtonX1;
    case SDL_BUTTON_X2: return kButtonX2;
    default: return 0;
  }
}

void OnButton(const SDL_MouseButtonEvent& e) {
  MovePointer(float(e.x), float(e.y));
  if (e.type == SDL_MOUSEBUTTONDOWN)
    S().buttons |= ButtonBit(e.button);
  else
    S().buttons &= ~ButtonBit(e.button);
  ReportMouse(0);
}

void OnWheel(const SDL_MouseWheelEvent& e) {
  int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  ReportMouse(notches);
}

void SetMinimised(bool minimised) {
  if (S().minimised == minimised) return;
  S().minimised = minimised;
  PauseTime(minimised);
  PauseRendering(minimised);
}

void OnWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    // The window moves under a still pointer without a motion event: its place in the window is
    // asked afresh.
    case SDL_WINDOWEVENT_MOVED:
      S().pointerSeen = false;
      Send(MessageKind::Moved);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      S().focused = true;
      S().focusLossHeld = false;
      Send(MessageKind::FocusGained);
      break;
    // Window managers take the focus away and give it back around a switch to or from full
    // screen; a loss then waits for the switch's grace to see whether it was one of those.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      S().focused = false;
      if (JustSwitched())
        S().focusLossHeld = true;
      else
        Send(MessageKind::FocusLost);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetMinimised(true);
      Send(MessageKind::SizeChanged);
      break;
    // A switch's own resize (and a restore or maximise some window managers send with it) is not
    // the player's doing; a minimise always is.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      S().presentWidth = S().presentHeight = 0;  // the next present asks the size afresh
      SetMinimised(false);
      if (!JustSwitched()) Send(MessageKind::SizeChanged);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      S().pointerSeen = false;
      S().presentWidth = S().presentHeight = 0;
      if (!JustSwitched()) Send(MessageKind::SizeChanged);
      break;
    // The game may ask first (a level in play would be lost); every other way of ending, a
    // signal among them, comes as SDL_QUIT.
    case SDL_WINDOWEVENT_CLOSE:
      if (S().callbacks.windowClose && !S().callbacks.windowClose()) break;
      Send(MessageKind::Close);
      RequestQuit(0);
      break;
    case SDL_WINDOWEVENT_LEAVE: Send(MessageKind::MouseLeft); break;
    // A paused window shows its last finished frame again; no game drawing runs outside a frame.
    case SDL_WINDOWEVENT_EXPOSED:
      if (IsRenderingPaused()) PresentFrame();
      break;
    default: break;  // ENTER: the next motion is a Mouse message
  }
}

}  // namespace

void ReportHeldFocusLoss() {
  State& s = S();
  if (!s.focusLossHeld || JustSwitched()) return;
  s.focusLossHeld = false;
  if (!s.focused) Send(MessageKind::FocusLost);
}

void ReportStillPointer() {
  State& s = S();
  if (s.pointerSeen || !s.window || s.headless) return;
  int gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (!X11WindowSize(&w, &h)) SDL_GetWindowSize(s.window, &w, &h);
  SDL_GetWindowPosition(s.window, &wx, &wy);
  // SDL keeps the place the window had before a switch to full screen; a window as large as its
  // display fills it from the display's corner.
  SDL_Rect display;
  if (!s.windowed && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(s.window), &display) == 0 &&
      w == display.w && h == display.h)
    wx = display.x, wy = display.y;
  const int x = gx - wx, y = gy - wy;
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  if (float(x) == s.windowX && float(y) == s.windowY) return;
  MovePointer(float(x), float(y));
  s.pointerSeen = false;  // only an event of SDL's says the pointer is known for good
  ReportMouse(0);
}

void QuitFromOutside() {
  os::NoteEndFromOutside();
  Send(MessageKind::Close);
  RequestQuit(0);
}

void TakeEndSignal() {
  if (os::EndSignal() != 0 && !S().quit) QuitFromOutside();
}

Key KeyFromSdl(SDL_Keycode sym) {
  if (sym == SDLK_KP_ENTER) return Key::Enter;
  for (const auto& [code, key] : kKeys)
    if (code == sym) return key;
  if (sym >= SDLK_a && sym <= SDLK_z) return Key(int(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return Key(int(Key::Digit0) + (sym - SDLK_0));
  return sym == SDLK_UNKNOWN ? Key::Unknown : Key::Other;
}

SDL_Keycode SdlFromKey(Key key) {
  for (const auto& [code, k] : kKeys)
    if (k == key) return code;
  if (key >= Key::A && key <= Key::Z) return SDLK_a + (int(key) - int(Key::A));
  if (key >= Key::Digit0 && key <= Key::Digit9) return SDLK_0 + (int(key) - int(Key::Digit0));
  return key == Key::Other ? SDLK_INSERT : SDLK_UNKNOWN;
}

void DispatchEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key); break;
    case SDL_TEXTINPUT: OnText(event.text); break;
    case SDL_MOUSEMOTION:
      MovePointer(float(event.motion.x), float(event.motion.y));
      ReportMouse(0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnButton(event.button); break;
    case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
    case SDL_WINDOWEVENT: OnWindow(event.window); break;
    // An end asked from outside the window (the window's close comes alone: see Init).
    case SDL_QUIT: QuitFromOutside(); break;
    default: break;
  }
}

}  // namespace app::detail
