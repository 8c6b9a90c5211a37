// Runs the real start-up and frame loop headlessly (no GL: the null graphics backend) inside a
// test, with a fresh user-data folder and a script, calling back after every frame.
#pragma once
#include <functional>
#include <string>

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
