// The app service: event translation over synthetic SDL events (no video needed), the letterbox,
// the render step's decisions, pauses, the clock, and one headless run of a tiny callback set.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <functional>
#include <utility>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app_sdl.h"
#include "platform/os.h"

namespace {

// Everything the callbacks saw, in order, as short strings.
std::vector<std::string> g_calls;
app::MouseReport g_lastMouse;
int g_toggles = 0;
bool g_pausedDuringToggle = false;

std::string KeyName(app::Key key) { return std::to_string(int(key)); }

// A fresh recorder starts an empty record.
app::Callbacks Recorder() {
  g_calls.clear();
  g_lastMouse = {};
  g_toggles = 0;
  g_pausedDuringToggle = false;
  app::Callbacks cb;
  cb.deviceCreated = [](const app::DeviceDesc&) {
    g_calls.push_back("created");
    return 0;
  };
  cb.deviceReset = [](const app::DeviceDesc&) {
    g_calls.push_back("reset");
    return 0;
  };
  cb.deviceLost = [] { g_calls.push_back("lost"); };
  cb.deviceDestroyed = [] { g_calls.push_back("destroyed"); };
  cb.frameMove = [](double, float) { g_calls.push_back("move"); };
  cb.frameRender = [](double, float) { g_calls.push_back("render"); };
  cb.keyboard = [](app::Key key, bool down, bool alt) {
    g_calls.push_back(std::string(down ? "down " : "up ") + KeyName(key) + (alt ? " alt" : ""));
  };
  cb.mouse = [](const app::MouseReport& r) {
    g_lastMouse = r;
    g_calls.push_back("mouse " + std::to_string(r.x) + "," + std::to_string(r.y));
  };
  cb.message = [](const app::Message& m) {
    std::string text = "msg " + std::to_string(int(m.kind));
    if (m.kind == app::MessageKind::Char) text += " " + std::to_string(int(m.ch));
    g_calls.push_back(text);
  };
  cb.toggleFullScreen = [] {
    ++g_toggles;
    g_pausedDuringToggle = app::IsTimePaused() && app::IsRenderingPaused();
  };
  return cb;
}

std::string Msg(app::MessageKind kind) { return "msg " + std::to_string(int(kind)); }

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class AppEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_toggles = 0;
    app::SetCallbacks(Recorder());
  }
  std::vector<std::string> Dispatch(const SDL_Event& e) {
    g_calls.clear();
    app::detail::DispatchEvent(e);
    return g_calls;
  }
};

TEST_F(AppEvents, WindowEventsBecomeTheGamesMessagesAndNothingElse) {
  using K = app::MessageKind;
  struct Case {
    SDL_WindowEventID id;
    std::vector<std::string> calls;
  } cases[] = {
      {SDL_WINDOWEVENT_MOVED, {Msg(K::Moved)}},
      {SDL_WINDOWEVENT_FOCUS_GAINED, {Msg(K::FocusGained)}},
      {SDL_WINDOWEVENT_FOCUS_LOST, {Msg(K::FocusLost)}},
      {SDL_WINDOWEVENT_SIZE_CHANGED, {Msg(K::SizeChanged)}},
      {SDL_WINDOWEVENT_MAXIMIZED, {Msg(K::SizeChanged)}},
      {SDL_WINDOWEVENT_LEAVE, {Msg(K::MouseLeft)}},
      {SDL_WINDOWEVENT_ENTER, {}},
      {SDL_WINDOWEVENT_RESIZED, {}},
      {SDL_WINDOWEVENT_SHOWN, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Dispatch(Window(c.id)), c.calls) << int(c.id);
  EXPECT_FALSE(app::IsQuitRequested());
}

// The window's close asks the game when it has a say: a game that asks first keeps the loop
// running and hears no Close. A quit from outside (a signal) ends the loop whatever the game says.
TEST_F(AppEvents, CloseAndQuitSendCloseAndEndTheLoopUnlessTheGameAsksFirstOnAClose) {
  const struct {
    bool (*windowClose)();
    bool bClosed;
  } cases[] = {{nullptr, true}, {[] { return true; }, true}, {[] { return false; }, false}};
  for (const auto& c : cases) {
    app::Callbacks cb = Recorder();
    cb.windowClose = c.windowClose;
    app::SetCallbacks(cb);
    app::detail::S().quit = false;
    EXPECT_EQ(Dispatch(Window(SDL_WINDOWEVENT_CLOSE)),
              c.bClosed ? std::vector<std::string>{Msg(app::MessageKind::Close)}
                        : std::vector<std::string>{});
    EXPECT_EQ(app::IsQuitRequested(), c.bClosed);
    app::detail::S().quit = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Dispatch(quit), std::vector<std::string>{Msg(app::MessageKind::Close)});
    EXPECT_TRUE(app::IsQuitRequested());
  }
}

TEST_F(AppEvents, FocusLossMakesTheWindowInactiveAndMinimisingPausesUntilRestored) {
  Dispatch(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(app::IsActive());
  Dispatch(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(app::IsActive());

  EXPECT_EQ(Dispatch(Window(SDL_WINDOWEVENT_MINIMIZED)),
            std::vector<std::string>{Msg(app::MessageKind::SizeChanged)});
  Dispatch(Window(SDL_WINDOWEVENT_MINIMIZED));  // a second report must not pause twice
  EXPECT_TRUE(app::IsTimePaused());
  EXPECT_TRUE(app::IsRenderingPaused());
  Dispatch(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(app::IsTimePaused());
  EXPECT_FALSE(app::IsRenderingPaused());
}

TEST_F(AppEvents, TypedTextArrivesAsUtf16UnitsWithSurrogatePairsSplit) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80");  // a, e-acute, U+1F600
  std::string c = Msg(app::MessageKind::Char);
  EXPECT_EQ(Dispatch(e),
            (std::vector<std::string>{c + " 97", c + " 233", c + " 55357", c + " 56832"}));
}

TEST_F(AppEvents, KeysMapToOurCodesAndRepeatsAndAltF4PassThrough) {
  using app::Key;
  struct Case {
    SDL_Event event;
    std::string call;
  } cases[] = {
      {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "down " + KeyName(Key::Escape)},
      {KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), "down " + KeyName(Key::Enter)},
      {KeyEvent(SDL_KEYDOWN, SDLK_RETURN), "down " + KeyName(Key::Enter)},
      {KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1), "down " + KeyName(Key::Backspace)},
      {KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), "down " + KeyName(Key::F4) + " alt"},
      {KeyEvent(SDL_KEYDOWN, SDLK_q), "down " + KeyName(Key::Q)},
      {KeyEvent(SDL_KEYDOWN, SDLK_7), "down " + KeyName(Key::Digit7)},
      {KeyEvent(SDL_KEYDOWN, SDLK_INSERT), "down " + KeyName(Key::Other)},
      {KeyEvent(SDL_KEYUP, SDLK_ESCAPE), "up " + KeyName(Key::Escape)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dispatch(c.event), std::vector<std::string>{c.call}) << c.call;
}

TEST_F(AppEvents, PauseAndAltEnterAreTheLayersAndNeverReachTheGame) {
  EXPECT_TRUE(Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_PAUSE)).empty());
  EXPECT_TRUE(Dispatch(KeyEvent(SDL_KEYUP, SDLK_PAUSE)).empty());
  EXPECT_TRUE(app::IsTimePaused());
  EXPECT_FALSE(app::IsRenderingPaused());  // frames are still drawn
  EXPECT_TRUE(Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_PAUSE, KMOD_NONE, 1)).empty());
  EXPECT_TRUE(app::IsTimePaused()) << "a held Pause must not toggle again";
  Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_PAUSE));
  EXPECT_FALSE(app::IsTimePaused());

  EXPECT_TRUE(Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT)).empty());
  EXPECT_TRUE(Dispatch(KeyEvent(SDL_KEYUP, SDLK_RETURN)).empty()) << "its Enter key-up too";
  EXPECT_EQ(g_toggles, 1);
  EXPECT_TRUE(g_pausedDuringToggle);
  EXPECT_FALSE(app::IsTimePaused());
  EXPECT_FALSE(app::IsRenderingPaused());
  EXPECT_EQ(Dispatch(KeyEvent(SDL_KEYUP, SDLK_RETURN)),
            std::vector<std::string>{"up " + KeyName(app::Key::Enter)});
}

TEST_F(AppEvents, MouseReportsHeldButtonsAndPositionThenTheMouseMessage) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.x = 120;
  down.button.y = 45;
  EXPECT_EQ(Dispatch(down),
            (std::vector<std::string>{"mouse 120,45", Msg(app::MessageKind::Mouse)}));
  EXPECT_TRUE(g_lastMouse.right);
  EXPECT_FALSE(g_lastMouse.left);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  Dispatch(wheel);
  EXPECT_EQ(g_lastMouse.wheel, -2);
  EXPECT_EQ(g_lastMouse.x, 120) << "a wheel event carries the last position";
  EXPECT_TRUE(g_lastMouse.right) << "the button is still held";

  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = -5;
  up.button.y = 700;
  Dispatch(up);
  EXPECT_FALSE(g_lastMouse.right);
  EXPECT_EQ(g_lastMouse.x, -5) << "positions outside the window are passed on";
  EXPECT_EQ(g_lastMouse.y, 700);
}

TEST(Letterbox, FullHdScalesByOneEightWithBarsAndBarPointsMapOutside) {
  app::Letterbox box = app::ComputeLetterbox(1920, 1080);
  EXPECT_FLOAT_EQ(box.scale, 1.8f);
  EXPECT_FLOAT_EQ(box.offsetX, 240.0f);
  EXPECT_FLOAT_EQ(box.offsetY, 0.0f);
  struct Case {
    float x, y;
    int px, py;
  } cases[] = {
      {240, 0, 0, 0},   {1679.9f, 1079.9f, 799, 599}, {1680, 540, 800, 300}, {0, 0, -134, 0},
      {239, 10, -1, 5}, {960, 540, 400, 300},
  };
  for (const Case& c : cases) {
    int px, py;
    app::MapToPicture(box, c.x, c.y, &px, &py);
    EXPECT_EQ(px, c.px) << c.x;
    EXPECT_EQ(py, c.py) << c.y;
  }
  app::Letterbox tall = app::ComputeLetterbox(800, 1000);  // bars above and below
  EXPECT_FLOAT_EQ(tall.scale, 1.0f);
  EXPECT_FLOAT_EQ(tall.offsetY, 200.0f);
  // 700x600 shows a 700x525 picture on whole rows, 37 above and 38 below, as the present draws
  // it: the window's row 37 is the picture's first, row 561 its last.
  app::Letterbox odd = app::ComputeLetterbox(700, 600);
  EXPECT_EQ(odd.width, 700);
  EXPECT_EQ(odd.height, 525);
  EXPECT_FLOAT_EQ(odd.offsetY, 37.0f);
  for (auto [y, py] : {std::pair{36.9f, -1}, {37.0f, 0}, {561.9f, 599}, {562.0f, 600}}) {
    int px, got;
    app::MapToPicture(odd, 350, y, &px, &got);
    EXPECT_EQ(got, py) << y;
  }
  // Scripted positions go out through the inverse and come back unchanged.
  for (int p : {0, 1, 399, 599}) {
    float x, y;
    int px, py;
    app::MapFromPicture(box, p, p, &x, &y);
    app::MapToPicture(box, x, y, &px, &py);
    EXPECT_EQ(px, p);
    EXPECT_EQ(py, p);
  }
}

// The rasterizer reads its thread count as a number; with no digits at all (an empty setting
// among them) it keeps its own count, threads.
TEST(SoftwareRasterizer, HasThreadsUnlessItsCountReadsAsZero) {
  struct Case {
    const char* value;
    bool threads;
  } cases[] = {
      {"0", false}, {"00", false}, {"0x0", false}, {" 0", false},  {"0 threads", false},
      {"2", true},  {"-1", true},  {"", true},     {"none", true}, {nullptr, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::RasterizerHasThreads(c.value), c.threads) << (c.value ? c.value : "unset");
}

TEST(RenderStep, SleepsMoveAndRenderFollowPauseAndFocus) {
  struct Case {
    bool device, renderPaused, active;
    int sleep0, sleep1;
    bool move, render;
  } cases[] = {
      {false, true, false, 0, 0, false, false},  // no device: nothing at all
      {true, false, true, 0, 0, true, true},      {true, true, true, 500, 0, true, false},
      {true, false, false, 100, 0, true, true},  // an unfocused window: about ten frames a second
      {true, true, false, 500, 100, true, false},
  };
  for (const Case& c : cases) {
    app::RenderStepPlan plan = app::PlanRenderStep(c.device, c.renderPaused, c.active);
    EXPECT_EQ(plan.sleepMs[0], c.sleep0);
    EXPECT_EQ(plan.sleepMs[1], c.sleep1);
    EXPECT_EQ(plan.move, c.move);
    EXPECT_EQ(plan.render, c.render);
  }
}

TEST(Pauses, CountersNestAndNeverGoBelowZero) {
  app::PauseTime(true);
  app::PauseTime(true);
  app::PauseTime(false);
  EXPECT_TRUE(app::IsTimePaused());
  app::PauseTime(false);
  app::PauseTime(false);
  EXPECT_FALSE(app::IsTimePaused());
  app::PauseTime(true);
  EXPECT_TRUE(app::IsTimePaused()) << "an extra release must not be banked";
}

TEST(Clock, RealConstantAndPausedTime) {
  app::Clock real;
  EXPECT_FLOAT_EQ(app::StepClock(real, 1000, 1000, false, 0).elapsed, 0.0f) << "first frame";
  app::FrameTime t = app::StepClock(real, 1250, 1000, false, 0);
  EXPECT_FLOAT_EQ(t.elapsed, 0.25f);
  t = app::StepClock(real, 1500, 1000, true, 0);
  EXPECT_FLOAT_EQ(t.elapsed, 0.0f);
  EXPECT_DOUBLE_EQ(t.time, 0.25) << "time stands while paused";
  t = app::StepClock(real, 1600, 1000, false, 0);
  EXPECT_FLOAT_EQ(t.elapsed, 0.1f) << "the paused span is not handed out later";
  t = app::StepClock(real, 1200, 1000, false, 0);
  EXPECT_FLOAT_EQ(t.elapsed, 0.0f) << "a counter going back gives 0, never negative";

  app::Clock constant;
  for (int i = 0; i < 3; ++i) t = app::StepClock(constant, 0, 0, false, 0.02);
  EXPECT_FLOAT_EQ(t.elapsed, 0.02f);
  EXPECT_NEAR(t.time, 0.06, 1e-12);
  EXPECT_FLOAT_EQ(app::StepClock(constant, 0, 0, true, 0.02).elapsed, 0.0f);
}

// The pacer's decisions on made-up clocks: each frame has its work and its swap (how long the
// swap call took), and the pacer's sleep moves the clock on. The display's period is 1/60 s.
struct PacedRun {
  std::vector<double> presents, sleeps, swaps;  // presents: each frame's start after the sleep
};

// frame(i) gives frame i's work and swap seconds from the moment the frame starts; oversleep(i)
// how much longer than asked the sleep after it lasts (a busy machine wakes the game late).
template <class Frame>
PacedRun Pace(int frames, Frame frame, std::function<double(int)> oversleep = nullptr) {
  const double period = 1.0 / 60;
  app::Pacer pacer;
  PacedRun run;
  double t = 0.0;
  for (int i = 0; i < frames; ++i) {
    auto [work, swap] = frame(i, t);
    double now = t + work + swap;
    run.swaps.push_back(now);
    double sleep = app::PaceAfterSwap(pacer, now, period);
    run.sleeps.push_back(sleep);
    run.presents.push_back(t = now + sleep);
    if (oversleep && sleep > 0) t += oversleep(i);
  }
  return run;
}

// The fastest rate of 30 frames in a row, by the frames' starts and by their swaps.
double FastestThirtyFrames(const PacedRun& run) {
  double fastest = 0;
  for (const std::vector<double>* times : {&run.presents, &run.swaps})
    for (size_t i = 0; i + 30 < times->size(); ++i)
      fastest = std::max(fastest, 30 / ((*times)[i + 30] - (*times)[i]));
  return fastest;
}

// A fixed sequence in [0, 1).
double Noise(int i) { return double((uint32_t(i) * 2654435761u) >> 8) / double(1u << 24); }

TEST(Pacer, WithoutVsyncTheRunKeepsTheRefreshRateAndNeverRushes) {
  struct Case {
    const char* what;
    std::function<std::pair<double, double>(int)> frame;
  };
  const Case cases[] = {
      {"light frames, quick swaps",
       [](int) {
         return std::pair{0.002, 0.0001};
       }},
      // A software rasterizer finishes the frame inside the swap: many swaps take over a quarter
      // of the period without waiting for anything.
      {"drawing in the swap",
       [](int i) {
         return std::pair{0.001 + 0.004 * Noise(i), 0.009 * Noise(i + 7)};
       }},
      {"heavy then light",
       [](int i) {
         return i < 100 ? std::pair{0.006, 0.011} : std::pair{0.002, 0.002 + 0.005 * Noise(i)};
       }},
      {"heavy and light by turns",
       [](int i) {
         return (i / 40) % 2 ? std::pair{0.002, 0.005} : std::pair{0.008, 0.009 + 0.002 * Noise(i)};
       }},
  };
  for (const Case& c : cases) {
    PacedRun run = Pace(600, [&](int i, double) { return c.frame(i); });
    // A display taken for one that waits (heavy frames all a period apart) has its next light
    // frames come a little early until it is known again: never 30 frames over 66 fps.
    EXPECT_LE(FastestThirtyFrames(run), 66.0) << c.what;
    double average = 599 / (run.presents.back() - run.presents.front());
    EXPECT_GT(average, 55.0) << c.what << ": paced to the refresh rate, not below it";
  }
}

// Swaps wait for the next refresh and return up to 0.2 ms late; once the display is known, now
// and then one returns 1.5 ms late (the next then comes early).
TEST(Pacer, AVsyncDisplayIsLeftAlone) {
  const double period = 1.0 / 60;
  for (double work : {0.001, 0.008, 0.0135}) {
    PacedRun run = Pace(600, [&](int i, double t) {
      double ready = t + work;
      double refresh = std::ceil(ready / period) * period;
      double late = i > 2 * app::kPacerWindow && i % 50 == 17 ? 0.0015 : 0.0002 * Noise(i);
      return std::pair{work, refresh + late - ready};
    });
    for (size_t i = app::kPacerWindow; i < run.sleeps.size(); ++i)
      ASSERT_EQ(run.sleeps[i], 0.0) << "work " << work << ", frame " << i;
  }
}

// Light frames (3 ms of work, half a millisecond of swap) paced on a display without vsync, frame
// 40 running long. Up to a few periods behind its beat, the frames after it come a little closer
// together (no nearer than kSteadyShare of a period) until the presents are back on the beat and
// the run has lost no time; no swap after the late frame's own is ever held past a period. Further
// behind (a stall), the beat starts again from the late frame: the stall is not made up.
TEST(Pacer, ALateFrameIsMadeUpWithoutAnEchoAndAStallStartsTheBeatAgain) {
  const double period = 1.0 / 60;
  struct Case {
    double extra;       // frame 40's extra work
    int backOnTheBeat;  // from this frame on; 0: the beat started again
  } cases[] = {{0.004, 41}, {0.008, 43}, {0.013, 45}, {0.020, 47},
               {0.040, 55}, {0.047, 58}, {0.070, 0},  {0.500, 0}};
  for (const Case& c : cases) {
    PacedRun run = Pace(250, [&](int i, double) {
      return std::pair{i == 40 ? 0.003 + c.extra : 0.003, 0.0005};
    });
    const double start = run.presents[0];
    ASSERT_NEAR(run.presents[39], start + 39 * period, 1e-9) << c.extra;
    if (c.backOnTheBeat) {
      EXPECT_GT(run.presents[40], start + 40 * period + c.extra - 0.017) << c.extra;
      const size_t before = size_t(c.backOnTheBeat - 1);
      EXPECT_GT(std::fabs(run.presents[before] - start - double(before) * period), 1e-9)
          << c.extra << ": back on the beat sooner";
      for (int i = c.backOnTheBeat; i < 250; ++i)
        ASSERT_NEAR(run.presents[size_t(i)], start + i * period, 1e-9) << c.extra << ", " << i;
    } else {
      // The stall is not made up: a few frames on, the presents keep a beat of their own.
      for (size_t i = 45; i + 1 < run.presents.size(); ++i)
        ASSERT_NEAR(run.presents[i + 1] - run.presents[i], period, 1e-9) << c.extra << ", " << i;
    }
    for (size_t i = 41; i + 1 < run.swaps.size(); ++i) {
      const double interval = run.swaps[i + 1] - run.swaps[i];
      ASSERT_LE(interval, period + 1e-9) << c.extra << ", frame " << i + 1 << ": an echo";
      ASSERT_GE(interval, app::kSteadyShare * period - 1e-9) << c.extra << ", frame " << i + 1;
    }
  }
}

// A busy machine: frames of 3 to 7 ms, one in nine running a few to 25 ms long, and sleeps that
// last up to 2 ms longer than asked. The run keeps the refresh rate over its whole length (a pacer
// that starts a new beat after each late frame loses their lateness and runs at about 58), and
// no 30 frames run faster than 66 fps while the lost time is made up.
TEST(Pacer, OnABusyMachineTheRunKeepsTheRefreshRate) {
  PacedRun run = Pace(
      1200,
      [](int i, double) {
        double work = 0.003 + 0.004 * Noise(i);
        if (i % 9 == 4) work += 0.004 + 0.021 * Noise(i + 3);
        return std::pair{work, 0.0005};
      },
      [](int i) { return 0.002 * Noise(i + 11); });
  double rate = 1199 / (run.presents.back() - run.presents.front());
  EXPECT_GT(rate, 59.5);
  EXPECT_LE(rate, 60.0 + 1e-9);
  EXPECT_LE(FastestThirtyFrames(run), 66.0);
}

TEST(Pacer, RefreshPeriodOfARate) {
  EXPECT_DOUBLE_EQ(app::RefreshPeriod(0), 1.0 / 60) << "unknown rate";
  EXPECT_DOUBLE_EQ(app::RefreshPeriod(144), 1.0 / 144);
  EXPECT_DOUBLE_EQ(app::RefreshPeriod(100000), 1.0 / 60);
}

// The window's real size is a trip to the X server: asked when unknown and through a switch's
// grace, then once every kAskSizeEvery presents, never every frame once it is known.
TEST(AskWindowSize, OnlyWhenUnknownJustSwitchedOrDue) {
  struct Case {
    bool known, switched;
    int since;
    bool ask;
  } cases[] = {
      {false, false, 1, true},
      {true, true, 1, true},
      {true, false, 1, false},
      {true, false, app::kAskSizeEvery - 1, false},
      {true, false, app::kAskSizeEvery, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::AskWindowSize(c.known, c.switched, c.since), c.ask)
        << c.known << " " << c.switched << " " << c.since;
}

// A switch to full screen took once the window fills its display; one that kept its size is
// waited on through the switch's grace and refused after it; a display no larger than the window
// has nothing more to fill.
TEST(FullScreenVerdict, AWindowThatKeptItsSizeIsRefusedOnceTheGraceIsOver) {
  using V = app::FullScreenVerdict;
  struct Case {
    const char* name;
    int w, h, dw, dh;
    bool graceOver;
    V verdict;
  };
  const Case cases[] = {
      {"filled at once", 1280, 1024, 1280, 1024, false, V::Confirmed},
      {"filled late in the grace", 1920, 1080, 1920, 1080, true, V::Confirmed},
      {"no window manager yet", 800, 600, 1024, 768, false, V::Waiting},
      {"no window manager", 800, 600, 1024, 768, true, V::Refused},
      {"grown in width alone", 1024, 600, 1024, 768, true, V::Refused},
      {"an 800x600 display", 800, 600, 800, 600, true, V::Confirmed},
      {"a display smaller than the window", 800, 600, 640, 480, true, V::Confirmed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::JudgeFullScreen(c.w, c.h, c.dw, c.dh, c.graceOver), c.verdict) << c.name;
}

TEST(KeyNames, ScriptNamesAndSdlCodesRoundTrip) {
  for (const char* name : {"escape", "enter", "backspace", "f4", "pause", "a", "z", "0", "9"}) {
    app::Key key = app::KeyFromName(name);
    ASSERT_NE(key, app::Key::Unknown) << name;
    EXPECT_EQ(app::detail::KeyFromSdl(app::detail::SdlFromKey(key)), key) << name;
  }
  for (const char* name : {"", "f13", "f0", "ab", "Escape", "alt"})
    EXPECT_EQ(app::KeyFromName(name), app::Key::Unknown) << name;
}

// A tiny callback set through a real headless run: the order of the device hooks and frames, and
// scripted input reaching its callback, at the position it names, before the move of its frame.
TEST(HeadlessRun, CallbackOrderAndScriptedInputBeforeItsFrame) {
  os::OsTestHooks hooks;
  hooks.headless = true;
  os::SetTestHooks(hooks);
  app::HeadlessConfig config;
  config.frames = 3;
  config.realGpu = false;
  app::ScriptEvent move;
  move.frame = 1;
  move.kind = app::ScriptEvent::MouseMove;
  move.x = -5;  // left of and above the window: passed on as it stands
  move.y = -1;
  app::ScriptEvent down = move;
  down.kind = app::ScriptEvent::ButtonDown;
  app::ScriptEvent key;
  key.frame = 2;
  key.kind = app::ScriptEvent::KeyDown;
  key.key = app::Key::Escape;
  config.script = {move, down, key};
  app::EnableHeadless(config);
  app::SetCallbacks(Recorder());
  char name[] = "test";
  char* argv[] = {name, nullptr};
  ASSERT_EQ(app::Init(1, argv), 0);
  ASSERT_EQ(app::CreateMainWindow(u"test"), 0);
  ASSERT_EQ(app::CreateDevice(true), 0);
  EXPECT_EQ(app::MainLoop(), 0);
  app::Shutdown();

  std::vector<std::string> order;
  for (const std::string& call : g_calls)
    if (call.rfind("msg", 0) != 0) order.push_back(call);
  EXPECT_EQ(order, (std::vector<std::string>{"created", "reset", "move", "render", "mouse -5,-1",
                                             "mouse -5,-1", "move", "render",
                                             "down " + KeyName(app::Key::Escape), "move", "render",
                                             "lost", "destroyed"}));
  EXPECT_TRUE(os::TestRecord().sleeps.empty());
}

// The live loop (not headless) takes a SIGTERM or SIGINT at its next frame and ends as a quit
// does, with the game's close message; from then on the end counts as asked from outside.
int g_nLiveFrames = 0, g_nLiveSignal = 0;

TEST(LiveRun, ASignalEndsTheLoopAtItsNextFrame) {
  os::InstallSignalHandlers();
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    os::ResetSignals();
    os::SetTestHooks({});
    g_nLiveFrames = 0;
    g_nLiveSignal = signal;
    app::Callbacks cb = Recorder();
    cb.frameMove = [](double, float) {
      if (++g_nLiveFrames == 3) raise(g_nLiveSignal);
      if (g_nLiveFrames == 100) app::RequestQuit(7);  // the signal was never taken
    };
    app::SetCallbacks(cb);
    char name[] = "test";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(app::Init(1, argv), 0);
    ASSERT_EQ(app::CreateMainWindow(u"test"), 0);
    ASSERT_EQ(app::CreateDevice(true), 0);
    EXPECT_EQ(app::MainLoop(), 0);
    app::Shutdown();
    EXPECT_EQ(g_nLiveFrames, 3);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), Msg(app::MessageKind::Close)),
              g_calls.end());
    EXPECT_TRUE(os::EndAskedFromOutside());
  }
}

}  // namespace
