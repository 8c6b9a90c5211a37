// Runs the real start-up and frame loop headlessly (no GL: the null graphics backend) inside a
// test, with a fresh user-data folder and a script, calling back after every frame.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/input.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

inline int RunGame(const TempFolder& userData, int frames, const std::string& script,
                   std::function<void(int)> onFrame = {}) {
  harness::Options options;
  options.frames = frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData.native();
  options.realGpu = false;
  options.onFrame = std::move(onFrame);
  std::string error;
  if (!harness::ParseScript(script, options, error)) return -100;
  return harness::Run(options);
}

// A run whose frame callback schedules input and checks for later frames: an action queued with
// Later(n) after frame f runs after frame f + n, so its mouse messages reach frame f + n + 1.
class ScheduledRun {
 public:
  explicit ScheduledRun(const TempFolder& userData) : m_UserData(userData) {}
  int Run(int frames, const std::string& script = "", int startScreen = -1, int startLevel = 0) {
    harness::Options options;
    options.frames = frames;
    options.appDir = ORVANDEL_BIN_DIR;
    options.userData = m_UserData.native();
    options.realGpu = realGpu;
    options.startScreen = startScreen;
    options.startLevel = startLevel;
    options.onFrame = [this](int frame) {
      m_nFrame = frame;
      if (onFrame) onFrame(frame);
      // Taken out first: an action may schedule more, which must wait for their own frames.
      auto range = m_Later.equal_range(frame);
      std::vector<std::function<void()>> due;
      for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
      m_Later.erase(range.first, range.second);
      for (auto& action : due) action();
    };
    std::string error;
    if (!harness::ParseScript(script, options, error)) return -100;
    return harness::Run(options);
  }
  void Later(int frames, std::function<void()> action) {
    m_Later.emplace(m_nFrame + frames, std::move(action));
  }
  // A left click at (x, y): down now, up three frames later (held, as a hand clicks).
  void ClickAt(int x, int y, int after = 1) {
    Later(after, [x, y] { OnMouse({.left = true, .x = x, .y = y}); });
    Later(after + 3, [x, y] { OnMouse({.left = false, .x = x, .y = y}); });
  }
  // A tap at (x, y): the button goes down and up between the same two frames.
  void TapAt(int x, int y, int after = 1) {
    Later(after, [x, y] {
      OnMouse({.left = true, .x = x, .y = y});
      OnMouse({.left = false, .x = x, .y = y});
    });
  }
  int Frame() const { return m_nFrame; }
  std::function<void(int)> onFrame;
  bool realGpu = false;  // true: real pictures, for captures

 private:
  const TempFolder& m_UserData;
  int m_nFrame = 0;
  std::multimap<int, std::function<void()>> m_Later;
};
