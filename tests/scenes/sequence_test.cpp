// The real game from start-up: the splashes, the logo and the loading screen hand over to the
// main menu by themselves, with nothing in the error log and the logo visible.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/image.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

TEST(StartSequence, PublishersLogoLoadingAndMainMenuFollowOnTheirOwnWithACleanLog) {
  TempFolder folder;
  harness::Options options;
  options.frames = 450;  // 18 s at 0.04: two splashes (6 s), the logo (4 s), loading (about 4 s)
  options.dt = 0.04;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native() + "user";
  options.logScreens = true;
  options.captures.push_back({200, folder.native() + "logo.png"});
  std::ostringstream out;
  options.out = &out;
  ASSERT_EQ(harness::Run(options), 0);

  std::vector<int> screens;
  std::istringstream lines(out.str());
  std::string word;
  int frame = 0, screen = 0;
  while (lines >> word >> frame >> screen)
    if (word == "screen") screens.push_back(screen);
  EXPECT_EQ(screens, (std::vector<int>{0, 1, 2, 3})) << out.str();

  std::vector<uint8_t> log;
  if (os::ReadWholeFile(crt::FromUtf8(options.userData + "/error.log"), log, size_t(1) << 20))
    ADD_FAILURE() << std::string(log.begin(), log.end());

  std::vector<uint8_t> png;
  ASSERT_TRUE(
      os::ReadWholeFile(crt::FromUtf8(folder.native() + "logo.png"), png, size_t(16) << 20));
  image::Pixels pixels;
  ASSERT_TRUE(image::Decode(png, &pixels));
  int nBright = 0;
  for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
    if (pixels.rgba[i] + pixels.rgba[i + 1] + pixels.rgba[i + 2] > 3 * 64) ++nBright;
  EXPECT_GT(nBright, pixels.width * pixels.height / 10);  // the logo covers far more than this
}

}  // namespace
