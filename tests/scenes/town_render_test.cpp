// A real offscreen frame of the town: its bars frame the map, and a bought building stands on
// its site where the empty plot was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "platform/sprite.h"
#include "scenes/town.h"
#include "shell/device_hooks.h"
#include "tests/support/game_device.h"

namespace {

std::vector<uint8_t> RenderTown() {
  std::vector<uint8_t> frame;
  RenderGameFrame(
      0xFF000000u, [] { g_Town.Render(1.0f); }, frame);
  return frame;
}

struct Rgb {
  int r, g, b;
};
Rgb At(const std::vector<uint8_t>& f, int x, int y) {
  const uint8_t* p = &f[(size_t(y) * 800 + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

// The built town's Inn (building 9) stands on (533, 218, 108, 64); its plot covers only the
// site's lower part, so the upper part shows the map alone until the Inn is bought.
TEST(TownFrame, BarsFrameTheMapAndABoughtBuildingStandsOnItsSite) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  ASSERT_TRUE(StartGameDevice());
  ResetProgress(true);
  std::vector<uint8_t> frames[2];
  for (int bought = 0; bought < 2; ++bought) {
    g_Progress[PROG_BUILDING_FIRST + 9] = bought;
    g_Town.Release();
    ASSERT_EQ(g_Town.Enter(31), 0);
    g_Town.m_nIntro = 0;  // no entry zoom: the pictures stand where the map puts them
    frames[bought] = RenderTown();
    ASSERT_EQ(frames[bought].size(), size_t(800) * 600 * 4);
  }
  g_Town.Release();
  app::Shutdown();

  for (const std::vector<uint8_t>& f : frames) {
    // the wooden bars at the top and bottom: brown, darker than the grass
    for (auto [x, y] :
         {std::pair{6, 20}, std::pair{440, 30}, std::pair{6, 530}, std::pair{190, 560}}) {
      const Rgb c = At(f, x, y);
      EXPECT_GT(c.r, c.g) << x << "," << y;
      EXPECT_GT(c.g, c.b) << x << "," << y;
      EXPECT_LT(c.r, 170) << x << "," << y;
    }
    // the map between them: grass is green
    const Rgb grass = At(f, 250, 380);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
  }
  int changed = 0, probes = 0;
  for (int y = 224; y < 252; y += 2)
    for (int x = 545; x < 625; x += 2, ++probes) {
      const Rgb a = At(frames[0], x, y), b = At(frames[1], x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
    }
  EXPECT_GT(changed, probes / 2) << "the Inn's walls and roof cover most of its site";
}

}  // namespace
