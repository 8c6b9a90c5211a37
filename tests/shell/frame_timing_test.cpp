// The frame move's clock: the dt clamp, the six tick flags, and the mouse buttons' edge states
// as the game sees them through OnMouse and OnFrameMove.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shell/frame_move.h"
#include "tests/shell/run_game.h"

namespace {

TEST(FrameTime, LongNegativeAndNotANumberCountAsFortyMilliseconds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.04f},  {-0.001f, 0.04f}, {nan, 0.04f}, {inf, 0.04f},
               {0.04f, 0.04f}, {0.02f, 0.02f},   {0.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(ClampFrameTime(c.in), c.out) << c.in;
}

TEST(TickFlags, AFrameSpanningSeveralPeriodsRaisesTheFlagOnceAndKeepsTheRemainder) {
  g_fTickAcc25ms = 0.02f;
  AdvanceTickFlags(0.04f);  // 0.06: more than two periods
  EXPECT_TRUE(g_bTick25ms);
  EXPECT_NEAR(g_fTickAcc25ms, 0.01f, 1e-6);
  EXPECT_FALSE(g_bTick50ms);  // 0.04 is not above 0.05
  EXPECT_NEAR(g_fTickAcc50ms, 0.04f, 1e-6);
  ClearTickFlags();
  EXPECT_FALSE(g_bTick25ms);
}

TEST(TickFlags, EachFlagRisesOncePerPeriodAndItsPhaseStaysWithinThePeriod) {
  struct Flag {
    bool* flag;
    float* acc;
    float period;
    int rises;
  } flags[] = {
      {&g_bTick25ms, &g_fTickAcc25ms, 0.025f, 0}, {&g_bTick50ms, &g_fTickAcc50ms, 0.05f, 0},
      {&g_bTick100ms, &g_fTickAcc100ms, 0.1f, 0}, {&g_bTick250ms, &g_fTickAcc250ms, 0.25f, 0},
      {&g_bTick500ms, &g_fTickAcc500ms, 0.5f, 0}, {&g_bTick1s, &g_fTickAcc1s, 1.0f, 0},
  };
  // 100 frames of 1/32 s: 3.125 s in exact binary steps.
  for (int frame = 0; frame < 100; ++frame) {
    AdvanceTickFlags(0.03125f);
    for (Flag& f : flags) {
      f.rises += *f.flag;
      EXPECT_GT(*f.acc, 0.0f);
      EXPECT_LE(*f.acc, f.period);
    }
    ClearTickFlags();
  }
  // A 25-ms frame can never tick twice, so the 25-ms flag rises every frame.
  int expected[] = {100, 62, 31, 12, 6, 3};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(flags[i].rises, expected[i], 1) << flags[i].period;
  EXPECT_EQ(flags[0].rises, 100);
  EXPECT_EQ(flags[3].rises, 12);
  EXPECT_EQ(flags[5].rises, 3);
}

// The left button's state after each frame's move, for a script.
std::vector<int> LeftStates(const std::string& script, int frames) {
  TempFolder userData;
  std::vector<int> states;
  EXPECT_EQ(RunGame(userData, frames, script, [&](int) { states.push_back(g_nLeftButton); }), 0);
  return states;
}

// Each press shows as pressed in one frame and ends in one released frame, however short it was:
// a tap between two frames (a touchpad, a quick click) is never lost.
TEST(MouseButtons, EveryPressIsPressedForOneFrameAndEndsInAReleasedFrame) {
  const int U = BTN_UP, P = BTN_PRESSED, H = BTN_HELD, R = BTN_RELEASED;
  struct Case {
    const char* script;
    std::vector<int> states;
  } cases[] = {
      {"1 down left\n4 up left\n", {U, P, H, H, R, U, U}},  // held: seen in the second frame
      {"1 down left\n1 up left\n", {U, P, R, U}},           // down and up between two frames
      {"1 down left\n2 up left\n", {U, P, R, U}},           // released after one frame
      {"1 down left\n1 up left\n1 down left\n1 up left\n", {U, P, R, P, R, U}},  // a double tap
      {"0 down left\n3 up left\n4 down left\n6 up left\n",
       {P, H, H, R, P, H, R, U}},                 // right after a release
      {"1 down right\n1 up right\n", {U, U, U}},  // the right button is its own
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeftStates(c.script, int(c.states.size())), c.states) << c.script;
}

TEST(MouseButtons, AQuickRightClickIsSeenToo) {
  TempFolder userData;
  std::vector<int> states;
  EXPECT_EQ(RunGame(userData, 4, "1 down right\n1 up right\n",
                    [&](int) { states.push_back(g_nRightButton); }),
            0);
  EXPECT_EQ(states, (std::vector<int>{BTN_UP, BTN_PRESSED, BTN_RELEASED, BTN_UP}));
}

TEST(MouseButtons, PauseFreezesTheButtonStatesAndTheTicks) {
  TempFolder userData;
  std::vector<int> states;
  std::vector<float> phases;
  EXPECT_EQ(RunGame(userData, 6, "1 key pause\n2 down left\n4 key pause\n",
                    [&](int) {
                      states.push_back(g_nLeftButton);
                      phases.push_back(g_fTickAcc1s);
                    }),
            0);
  EXPECT_EQ(states, (std::vector<int>{BTN_UP, BTN_UP, BTN_UP, BTN_UP, BTN_PRESSED, BTN_HELD}));
  EXPECT_EQ(phases[1], phases[0]);
  EXPECT_EQ(phases[3], phases[0]);
  EXPECT_GT(phases[4], phases[3]);
}

}  // namespace
