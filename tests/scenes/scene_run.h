// The real game from start-up with one player already made (so the menu opens without the name
// window), a script of input, screen changes logged and frames captured: the menu and comic
// tests drive the game the way a player does.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "interface/records.h"
#include "platform/crt.h"
#include "platform/image.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

// At 0.04 s a frame the splashes, logo and loading screen reach the main menu at frame 365; its
// zoom and fade-in are over by frame 400.
inline constexpr int kMenuFrame = 400;

struct SceneRun {
  TempFolder folder;
  std::vector<std::pair<int, int>> screens;  // (frame, screen)
  std::string log;                           // the error log, empty when clean

  // After frame 0 the player "Mira" exists with a fresh game; onFrame then runs after every frame.
  int Run(int frames, const std::string& script, std::function<void(int)> onFrame = {},
          const std::vector<harness::Capture>& captures = {}) {
    harness::Options options;
    options.frames = frames;
    options.dt = 0.04;
    options.appDir = ORVANDEL_BIN_DIR;
    options.userData = folder.native() + "user";
    options.logScreens = true;
    options.realGpu = !captures.empty();
    options.captures = captures;
    std::ostringstream out;
    options.out = &out;
    options.onFrame = [onFrame](int frame) {
      if (frame == 0) CreateUser(u"Mira");
      if (onFrame) onFrame(frame);
    };
    std::string error;
    if (!harness::ParseScript(script, options, error)) return -100;
    const int rc = harness::Run(options);
    std::istringstream lines(out.str());
    std::string word;
    int frame = 0, screen = 0;
    while (lines >> word >> frame >> screen)
      if (word == "screen") screens.push_back({frame, screen});
    std::vector<uint8_t> bytes;
    if (os::ReadWholeFile(crt::FromUtf8(options.userData + "/error.log"), bytes, size_t(1) << 20))
      log.assign(bytes.begin(), bytes.end());
    return rc;
  }
  // The frame the screen was first entered, or -1.
  int Entered(int screen) const {
    for (const auto& s : screens)
      if (s.second == screen) return s.first;
    return -1;
  }
  std::string Path(const std::string& name) const { return folder.native() + name; }
};

// A click (press and release) at frame f: "f move x y", "f down left", "f+2 up left".
inline std::string ClickAt(int f, int x, int y) {
  std::ostringstream s;
  s << f - 1 << " move " << x << " " << y << "\n" << f << " down left\n" << f + 2 << " up left\n";
  return s.str();
}

inline bool LoadCapture(const std::string& path, image::Pixels* pixels) {
  std::vector<uint8_t> png;
  return os::ReadWholeFile(crt::FromUtf8(path), png, size_t(16) << 20) &&
         image::Decode(png, pixels);
}

// The share of the rectangle's pixels that pass the test.
template <class Test>
double Share(const image::Pixels& p, int x0, int y0, int x1, int y1, Test test) {
  int n = 0, hit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const uint8_t* c = &p.rgba[size_t(y * p.width + x) * 4];
      if (test(int(c[0]), int(c[1]), int(c[2]))) ++hit;
    }
  return n ? double(hit) / n : 0.0;
}
