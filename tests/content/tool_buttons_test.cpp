// The four tool buttons are pressed and dressed where the built HUD draws them: a press on the
// button's picture arms its tool and a press beside it does not, and the charge icons, gauge and
// padlock the board draws over a button sit on its middle. The reference is the HUD bank's own
// pixels (drawn_hud.h), not the layout table the board reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/level.h"
#include "drawn_hud.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "tests/board/hud_fixture.h"
#include "tests/board/level_fixtures.h"

namespace {

// The gap between buttons is 20 pixels and more: a press this far outside a button's picture is
// on none.
constexpr int kBeside = 3;

class ToolButtonPress : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    for (int k = 0; k < 4; ++k) g_Level.m_nCharges[k] = 1;
  }
  void TearDown() override { g_Level.FreeLevel(); }
  // One press at screen pixel (x, y), down in one frame and up in the next; the tool armed after.
  int ArmedAfterPressAt(int x, int y) {
    g_Level.m_nSelectedTool = -1;
    g_nMouseX = x, g_nMouseY = y;
    for (bool down : {true, false}) {
      g_bLeftDown = down;
      UpdateMouseButtons();
      g_Level.m_fOriginX = 400 - g_Level.m_fWalkerX;
      g_Level.m_fOriginY = 280 - g_Level.m_fWalkerY;
      m_Driver.Frame();
    }
    return g_Level.m_nSelectedTool;
  }
  CBoardDriver m_Driver;
};

TEST_F(ToolButtonPress, APressOnTheDrawnButtonArmsItsToolAndBesideItNothing) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("tool " + std::to_string(k));
    const DrawnBox b = DrawnToolButton(k);
    ASSERT_TRUE(b.found);
    const int cx = static_cast<int>(b.cx), cy = static_cast<int>(b.cy);
    const int rx = (b.x1 - b.x0) / 2, ry = (b.y1 - b.y0) / 2;
    EXPECT_EQ(ArmedAfterPressAt(cx, cy), k) << "the middle";
    // three quarters of the way to the picture's edge, on the picture
    const int inside[][2] = {
        {cx - 3 * rx / 4, cy}, {cx + 3 * rx / 4, cy}, {cx, cy - 3 * ry / 4}, {cx, cy + 3 * ry / 4}};
    for (const auto& p : inside) {
      ASSERT_TRUE(DrawnToolButtonCovers(k, p[0], p[1]));
      EXPECT_EQ(ArmedAfterPressAt(p[0], p[1]), k) << "at " << p[0] << ", " << p[1];
    }
    const int beside[][2] = {
        {b.x0 - kBeside, cy}, {b.x1 + kBeside, cy}, {cx, b.y0 - kBeside}, {cx, b.y1 + kBeside}};
    for (const auto& p : beside)
      EXPECT_EQ(ArmedAfterPressAt(p[0], p[1]), -1) << "at " << p[0] << ", " << p[1];
  }
}

class ToolButtonOverlays : public HudOnNullDevice {};

// The middle of where the board draws a frame of the tool's animation: its picture's box, found
// by the picture's texture and source rectangle among the frame's draws.
std::vector<std::pair<float, float>> DrawnMiddles(const std::vector<record::Call>& draws, int anim,
                                                  int step) {
  const CSpriteBank& bank = g_InterfaceManager.m_IngameSprites;
  const CSpriteBank::Frame* frame = bank.GetFrame(anim, step);
  std::vector<std::pair<float, float>> found;
  if (!frame || frame->m_Parts.empty()) return found;
  const CSpriteBank::Rect* rect = bank.GetRect(bank.GetPart(frame->m_Parts[0])->m_nRect);
  const ::Rect& src = rect->m_rcSource;
  for (const record::Call& d : draws)
    if (d.id == bank.GetRectTexture(*rect) && d.rect.left == src.left && d.rect.top == src.top &&
        d.rect.right == src.right)
      found.push_back({d.position.x + 0.5f * static_cast<float>(src.right - src.left),
                       d.position.y + 0.5f * static_cast<float>(src.right - src.left)});
  return found;
}

// Every overlay lies square on its button: the charge icons (one to three pips), the charge
// gauge (whole at three charges) and the padlock of a tool whose building is not bought. The
// gauge runs 7 pixels longer below its disc, so its middle is taken as its width's.
TEST_F(ToolButtonOverlays, ChargeIconsGaugeAndPadlockSitOnTheDrawnButton) {
  for (int charges = 1; charges <= 3; ++charges) {
    for (int k = 0; k < 4; ++k) g_Level.m_nCharges[k] = charges;
    for (int k = 0; k < 4; ++k) g_Progress[PROG_BUILDING_FIRST + 1 + k] = 0;
    const std::vector<record::Call> draws = Draws();
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("tool " + std::to_string(k) + ", charges " + std::to_string(charges));
      const DrawnBox b = DrawnToolButton(k);
      ASSERT_TRUE(b.found);
      std::vector<int> steps = {charges + 2, 6};
      if (charges == 3) steps.push_back(1);
      for (int step : steps) {
        const auto middles = DrawnMiddles(draws, 3 + k, step);
        EXPECT_FALSE(middles.empty()) << "step " << step << " is not drawn";
        for (const auto& [x, y] : middles) {
          EXPECT_NEAR(x, b.cx, 1) << "step " << step;
          EXPECT_NEAR(y, b.cy, 1) << "step " << step;
        }
      }
    }
  }
}

}  // namespace
