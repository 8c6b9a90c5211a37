// The credits screen: its pages on their clock, the wrap at 22 s, and the banners' targets.
#include <gtest/gtest.h>

#include "board/level.h"
#include "platform/os.h"
#include "shell/credits.h"
#include "shell/frame_move.h"
#include "shell/loading.h"

namespace {

size_t LinesAfter(float fSeconds, float dt) {
  for (float t = 0.0f; t < fSeconds; t += dt) UpdateCredits(dt);
  return g_Level.m_Objects.size();
}

TEST(CreditsPages, EachPageAddsItsLinesOnceAndTheClockWrapsAt22) {
  g_fMoreGames = 0.0f;
  g_fCreditsTimer = 0.0f;
  EXPECT_EQ(LinesAfter(0.45f, 0.05f), 0u);
  EXPECT_EQ(LinesAfter(0.1f, 0.05f), 2u);  // page 1 at 0.5 s
  EXPECT_EQ(LinesAfter(4.0f, 0.05f), 6u);  // page 2 at 4.5 s
  g_Level.ClearObjects();
  g_fCreditsTimer = 21.98f;
  UpdateCredits(0.05f);  // crosses 22 s: back to 0, no page yet
  EXPECT_EQ(g_fCreditsTimer, 0.0f);
  EXPECT_EQ(g_Level.m_Objects.size(), 0u);
  EXPECT_EQ(LinesAfter(0.5f, 0.05f), 2u);  // the first page again 0.5 s after the wrap
}

TEST(CreditsBanners, APressOnABannerOpensItsTargetAndNothingElse) {
  os::SetTestHooks({});
  g_fMoreGames = 1.0f;
  g_szMoreGamesTarget1 = u"https://a.example/1";
  g_szMoreGamesTarget2 = u"https://b.example/2";
  const struct {
    int x, y;
    const char* opened;
  } cases[] = {
      {100, 100, "https://a.example/1"},
      {356, 325, "https://a.example/1"},  // inclusive edges
      {450, 200, "https://b.example/2"},
      {400, 200, nullptr},
      {357, 100, nullptr},
  };
  for (const auto& c : cases) {
    os::TestRecord().webAddresses.clear();
    g_nMouseX = c.x, g_nMouseY = c.y;
    g_nLeftButton = BTN_PRESSED;
    UpdateCredits(0.02f);
    g_nLeftButton = BTN_HELD;
    UpdateCredits(0.02f);  // only the press opens
    std::vector<std::string> want;
    if (c.opened) want.push_back(c.opened);
    EXPECT_EQ(os::TestRecord().webAddresses, want) << c.x << "," << c.y;
  }
  os::ClearTestHooks();
}

}  // namespace
