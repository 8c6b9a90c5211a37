// The app service's pure rules: letterbox mapping, the render step's decisions, the clock and
// key names. No SDL state is touched here.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/app_rules.h"

namespace app {

Letterbox ComputeLetterbox(int width, int height) {
  Letterbox box;
  if (width <= 0 || height <= 0) return box;
  box.scale = std::min(width / float(kFrameWidth), height / float(kFrameHeight));
  box.width = int(kFrameWidth * box.scale + 0.5f);
  box.height = int(kFrameHeight * box.scale + 0.5f);
  box.offsetX = float((width - box.width) / 2);
  box.offsetY = float((height - box.height) / 2);
  return box;
}

void MapToPicture(const Letterbox& box, float x, float y, int* px, int* py) {
  *px = int(std::floor((x - box.offsetX) / box.scale));
  *py = int(std::floor((y - box.offsetY) / box.scale));
}

void MapFromPicture(const Letterbox& box, int px, int py, float* x, float* y) {
  *x = box.offsetX + (px + 0.5f) * box.scale;
  *y = box.offsetY + (py + 0.5f) * box.scale;
}

bool RasterizerHasThreads(const char* value) {
  if (!value) return true;
  char* end = nullptr;
  long n = std::strtol(value, &end, 0);
  return end == value || n != 0;
}

RenderStepPlan PlanRenderStep(bool hasDevice, bool renderingPaused, bool active) {
  RenderStepPlan plan;
  if (!hasDevice) return plan;
  int n = 0;
  if (renderingPaused) plan.sleepMs[n++] = 500;
  // An unfocused window runs at most about ten frames a second.
  if (!active) plan.sleepMs[n++] = 100;
  plan.move = true;
  plan.render = !renderingPaused;
  return plan;
}

FrameTime StepClock(Clock& clock, uint64_t counter, uint64_t frequency, bool timePaused,
                    double constantFrameTime) {
  double real = 0.0;
  if (clock.started && frequency > 0 && counter >= clock.last)
    real = double(counter - clock.last) / double(frequency);
  bool first = !clock.started;
  clock.started = true;
  clock.last = counter;
  if (timePaused) return {clock.time, 0.0f};
  double elapsed = constantFrameTime > 0 ? constantFrameTime : (first ? 0.0 : real);
  if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0.0;
  clock.time += elapsed;
  return {clock.time, float(elapsed)};
}

namespace {

int Count(uint32_t bits) {
  int n = 0;
  for (; bits; bits &= bits - 1) ++n;
  return n;
}

}  // namespace

// The beat the frame is aimed at: the one after the last, unless the display keeps time itself or
// the frame is so far behind that making the time up would mean a run of hurried frames.
double NextBeat(const Pacer& pacer, double now, double period, bool vsync) {
  double beat = pacer.beat + period;
  if (vsync || now > beat + kStallPeriods * period) return now;
  return beat;
}

double PaceAfterSwap(Pacer& pacer, double now, double period) {
  bool early = pacer.started && now < pacer.lastPresent + period - period / 64;
  bool vsync = pacer.seen == kPacerWindow && Count(pacer.punctual) >= kPunctualForVsync;
  double beat = pacer.started ? NextBeat(pacer, now, period, vsync) : now;
  // Within a 64th of its beat a frame goes at once: a sleep that short is mostly oversleep.
  double sleep = beat - now > period / 64 ? beat - now : 0.0;
  // The steady rule holds for the swaps, which are what the player sees: the next swap, foreseen
  // the lighter of this frame's work and the last one's after the next start (a long frame is
  // seldom followed by another), comes at least kSteadyShare of a period after this one, so lost
  // time is made up at most the rest of a period a frame. A rule over a run of frames instead (so
  // many periods for the last 30) would let the frames after a long one rush, and then hold a
  // frame long as that one left the run: an echo of every hitch, 30 frames on.
  const double work = pacer.started ? std::max(0.0, now - pacer.lastPresent) : 0.0;
  if (pacer.started) {
    const double foreseen = pacer.seen > 1 ? std::min(work, pacer.lastWork) : work;
    sleep = std::max(sleep, kSteadyShare * period - foreseen);
  }
  pacer.lastWork = work;
  pacer.punctual = (pacer.punctual << 1) | (pacer.started && !early ? 1u : 0u);
  pacer.seen = std::min(pacer.seen + 1, kPacerWindow);
  pacer.started = true;
  pacer.lastPresent = now + sleep;
  pacer.beat = beat;
  return sleep;
}

double RefreshPeriod(int refreshRateHz) {
  if (refreshRateHz < 20 || refreshRateHz > 1000) refreshRateHz = 60;
  return 1.0 / refreshRateHz;
}

bool AskWindowSize(bool sizeKnown, bool justSwitched, int framesSinceAsked) {
  return !sizeKnown || justSwitched || framesSinceAsked >= kAskSizeEvery;
}

FullScreenVerdict JudgeFullScreen(int windowWidth, int windowHeight, int displayWidth,
                                  int displayHeight, bool graceOver) {
  // A display no larger than the window leaves nothing to fill: the window is as full as it gets.
  if (windowWidth >= displayWidth && windowHeight >= displayHeight)
    return FullScreenVerdict::Confirmed;
  return graceOver ? FullScreenVerdict::Refused : FullScreenVerdict::Waiting;
}

Key KeyFromName(std::string_view name) {
  static const std::pair<std::string_view, Key> kNames[] = {
      {"escape", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace},
      {"tab", Key::Tab},       {"space", Key::Space}, {"pause", Key::Pause},
      {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},
      {"down", Key::Down},
  };
  for (const auto& [text, key] : kNames)
    if (name == text) return key;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return Key(int(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return Key(int(Key::Digit0) + (name[0] - '0'));
  if ((name.size() == 2 || name.size() == 3) && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return Key::Unknown;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
  }
  return Key::Unknown;
}

}  // namespace app
