// The frame caches on the game's real screens: every frame drawn with them holds exactly the
// pixels of the same frame drawn with none, while the menu idles and then Play zooms into the
// town (the caches' held draws going from one screen's draws to another's), the first start's
// name window over the moving menu (its opaque panel covering what moves under it), the town and a
// picture board animate, and the board bot selects, swaps, cascades and scrolls on a busy level. A
// level deals its board from the clock, so there each frame drawn in parts is drawn whole as well
// and the two compared in the same run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "interface/progress.h"
#include "interface/records.h"
#include "platform/gfx.h"
#include "shell/screens.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/fresh_globals.h"
#include "tools/harness/harness.h"

namespace {

struct Frames {
  std::vector<uint64_t> frames;  // each frame's pixels, hashed, from the screen's first on
  int partial = 0;               // of those, frames the damage tracking drew in parts
  int mismatches = 0;            // frames drawn in parts that differed from the same drawn whole
  int next = 0;                  // of those, frames of the screen the run goes on to
};

uint64_t PixelHash(const std::vector<uint8_t>& rgba) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : rgba) h = (h ^ b) * 1099511628211ull;
  return h;
}

struct Case {
  const char* name;
  int screen, level, board, bot, frames;
  double partial;     // the least share of the screen's frames drawn in parts
  bool againstPlain;  // the same run without caches gives the same frames to compare with
  int play = -1;      // the menu's frame its Play is clicked on, for a player who saw the intro
  int next = -1;      // the screen it leads to, whose frames are compared too
  bool firstStart = false;  // the game's own way from a fresh start: the name window over it
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Frames Play(const Case& c, bool caches) {
  // Each run from a fresh start: what the first left behind (a town once visited) would show in
  // the second.
  ResetAllGlobals();
  TempFolder folder;
  harness::Options options;
  options.frames = c.frames;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = folder.native();
  options.startScreen = c.firstStart ? -1 : c.screen;
  options.startLevel = c.level;
  options.startBoard = c.board;
  options.botFrame = c.bot;
  if (c.play >= 0) {
    options.timed = true;        // a mode chosen: Play goes on without asking
    const int x = 170, y = 224;  // the menu's Play
    for (auto [frame, kind] : {std::pair{c.play, app::ScriptEvent::MouseMove},
                               {c.play + 1, app::ScriptEvent::ButtonDown},
                               {c.play + 3, app::ScriptEvent::ButtonUp}}) {
      harness::AnchoredEvent e;
      e.anchor = c.screen;
      e.event.frame = frame, e.event.kind = kind, e.event.x = x, e.event.y = y;
      options.anchoredScript.push_back(e);
    }
  }
  std::ostringstream out;
  options.out = &out;
  Frames run;
  std::vector<uint8_t> rgba;
  // Loading shows how far it got in the time it had, which no two runs share: only the frames of
  // the screen and of the one it goes on to are compared.
  options.onFrame = [&](int) {
    if (g_nScreen != c.screen && g_nScreen != c.next) return;
    if (c.play >= 0) g_Progress[PROG_INTRO_SEEN] = 1;
    run.next += g_nScreen == c.next;
    gfx::ReadFrame(rgba);
    run.frames.push_back(PixelHash(rgba));
    run.partial += gfx::test::LastFrameDamage().partial;
  };
  gfx::test::FrameCaches(caches);
  gfx::test::CheckFrameDamage(caches);
  EXPECT_EQ(harness::Run(options), 0) << c.name;
  run.mismatches = gfx::test::FrameDamageMismatches();
  gfx::test::CheckFrameDamage(false);
  gfx::test::FrameCaches(true);
  return run;
}

class CachedScreens : public ::testing::TestWithParam<Case> {};

TEST_P(CachedScreens, HoldTheSamePixelsAsFramesDrawnWithoutCaches) {
  const Case& c = GetParam();
  Frames cached = Play(c, true);
  EXPECT_EQ(cached.mismatches, 0) << c.name;
  // Only a run whose frames were drawn in parts shows anything of the damage tracking.
  EXPECT_GT(cached.frames.size(), 200u) << c.name;
  EXPECT_GE(cached.partial, c.partial * double(cached.frames.size())) << c.name;
  if (c.next >= 0) {
    EXPECT_GT(cached.next, 200) << c.name << ": the run goes on to the next screen";
  }
  if (!c.againstPlain) return;
  Frames plain = Play(c, false);
  ASSERT_EQ(cached.frames.size(), plain.frames.size());
  size_t differ = 0;
  while (differ < plain.frames.size() && cached.frames[differ] == plain.frames[differ]) ++differ;
  EXPECT_EQ(differ, plain.frames.size()) << c.name << ": frame " << differ << " differs";
  EXPECT_EQ(plain.partial, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CachedScreens,
    ::testing::Values(Case{"menu", SCREEN_MAINMENU, 0, 0, -1, 1600, 0, true, 300, SCREEN_TOWN},
                      Case{"first", SCREEN_MAINMENU, 0, 0, -1, 1000, 0.7, true, -1, -1, true},
                      Case{"town", SCREEN_TOWN, 0, 0, -1, 1000, 0.9, true},
                      Case{"board", SCREEN_PICTUREBOARD, 0, 3, -1, 1000, 0.5, true},
                      Case{"level", SCREEN_LEVEL, 45, 0, 0, 1500, 0.1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
