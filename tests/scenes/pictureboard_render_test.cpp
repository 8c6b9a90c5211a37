// The picture board drawn by the real device: its panel slides down during the first second and
// the hint button's charge shows from the bottom up as the gauge fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "media/media_entries.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "scenes/back.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "tests/support/game_device.h"

namespace {

std::vector<uint8_t> RenderBoard(float intro, float gauge) {
  g_Back.m_fIntroTimer = intro;
  g_Back.m_fHintGauge = gauge;
  g_Back.m_fZoom = 1.0f;
  g_Back.m_fOffsetX = g_Back.m_fOffsetY = 0.0f;
  std::vector<uint8_t> frame;
  RenderGameFrame(
      0xFF000000u, [] { g_Back.Render(1.0f); }, frame);
  return frame;
}

bool Same(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y) {
  const size_t at = (size_t(y) * 800 + size_t(x)) * 4;
  return std::memcmp(&a[at], &b[at], 3) == 0;
}

}  // namespace

TEST(PictureBoardFrame, ThePanelSlidesInAndTheGaugeFillsFromTheBottom) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  ASSERT_TRUE(StartGameDevice());
  ASSERT_EQ(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
  ASSERT_EQ(g_InterfaceManager.LoadIngameSprites(37), 0);
  ASSERT_EQ(g_Back.SetState(BS_PICTUREBOARD, 20, 1), 0);
  g_Level.ClearObjects();  // no captions over the probes
  g_nMouseX = 700, g_nMouseY = 500;
  const std::vector<uint8_t> away = RenderBoard(1.0f, 0), late = RenderBoard(0.25f, 0),
                             in = RenderBoard(0, 0);
  const std::vector<uint8_t> charged = RenderBoard(0, 10.0f), almost = RenderBoard(0, 19.99f);
  g_Back.Cleanup();
  app::Shutdown();
  ASSERT_EQ(in.size(), size_t(800) * 600 * 4);
  // Three quarters through the intro the panel (about 90 px tall) stands 32 px higher.
  EXPECT_FALSE(Same(in, away, 200, 70)) << "the panel in place";
  EXPECT_TRUE(Same(late, away, 200, 70)) << "late in the intro the picture still shows there";
  EXPECT_FALSE(Same(late, away, 200, 40)) << "late in the intro the panel's lower part is in view";
  // The charge picture (40 px tall, at x 345) shows its lower half at a gauge of 10.
  EXPECT_TRUE(Same(charged, in, 370, 8)) << "the upper half is not charged";
  EXPECT_FALSE(Same(charged, in, 370, 32)) << "the lower half is charged";
  EXPECT_TRUE(Same(charged, almost, 370, 32));
  EXPECT_FALSE(Same(almost, in, 370, 8));
}

// The menu button lights where it is clicked: the light the mouse brings up sits on the click
// circle around (18, 99), not beside it.
TEST(PictureBoardFrame, TheMenuButtonLightsWhereItIsClicked) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  ASSERT_TRUE(StartGameDevice());
  ASSERT_EQ(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
  ASSERT_EQ(g_InterfaceManager.LoadIngameSprites(37), 0);
  for (int stage : {0, 1}) {  // the collect-all panel and the columns panel
    ASSERT_EQ(g_Back.SetState(BS_PICTUREBOARD, 20, stage), 0);
    g_Level.ClearObjects();
    g_nMouseX = 700, g_nMouseY = 500;
    const std::vector<uint8_t> away = RenderBoard(0, 0);
    g_nMouseX = 18, g_nMouseY = 99;
    const std::vector<uint8_t> over = RenderBoard(0, 0);
    int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
    for (int y = 60; y < 140; ++y)
      for (int x = 0; x < 120; ++x)
        if (!Same(over, away, x, y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << "stage " << stage << ": the button lights";
    EXPECT_NEAR((x0 + x1) / 2.0, 18.0, 4.0) << "stage " << stage;
    EXPECT_NEAR((y0 + y1) / 2.0, 99.0, 4.0) << "stage " << stage;
    g_Back.Cleanup();
  }
  app::Shutdown();
}

namespace {

// Sprites drawn by one picture-board frame on the null device.
size_t DrawsOfAFrame() {
  record::Start();
  g_Back.Render(1.0f);
  record::Stop();
  return record::Of(record::Op::SpriteDraw).size();
}

}  // namespace

// The hint ring is drawn only for an item the board has, and a column's missing fragment only
// when the slot icon's frame has that part.
TEST(PictureBoardDraw, OnlyWhatExistsIsDrawn) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
  ASSERT_EQ(g_Back.OnResetDevice(), 0);
  ASSERT_EQ(g_InterfaceManager.OnResetDevice(), 0);
  ASSERT_EQ(g_InterfaceManager.LoadIngameSprites(37), 0);
  ASSERT_EQ(gfx::CreateSpriteBatch(&g_pSprite), 0);
  ASSERT_EQ(gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
  ASSERT_EQ(g_Back.SetState(BS_PICTUREBOARD, 20, 1), 0);
  g_Level.ClearObjects();
  g_Back.m_fIntroTimer = 0;
  g_Back.m_fHintTimer = 1.5f;
  g_Back.m_nHintItem = -1;
  const size_t none = DrawsOfAFrame();
  g_Back.m_nHintItem = 10;
  EXPECT_GT(DrawsOfAFrame(), none);
  g_Back.m_nHintItem = 60;  // past the items
  EXPECT_EQ(DrawsOfAFrame(), none);
  g_Back.m_fHintTimer = 0;
  const size_t tools = DrawsOfAFrame();  // every fragment missing: icon and five parts per column
  g_Back.m_nSlotAnim = 4;                // the basket in their place: one step of one part
  // A tool icon is five parts, and each missing fragment one more; the basket shows on column 0
  // only, its one part whole and once alone.
  EXPECT_EQ(tools - DrawsOfAFrame(), size_t(4 * (5 + 5) - (1 + 1)));
  g_Back.Cleanup();
  gfx::End(g_pSprite);
  gfx::ReleaseSpriteBatch(g_pSprite);
  g_pSprite = nullptr;
  g_InterfaceManager.OnDestroyDevice();
  gfx::DestroyDevice();
}
