// The software cursor and the carried-item indicator in a whole frame over the null device, with
// the interface bank loaded from the built media and the recording tap listing the draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/media_entries.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "scenes/back.h"
#include "shell/cursor.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/screens.h"

namespace {

class CursorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    app::DeviceDesc desc;
    ASSERT_EQ(OnCreateDevice(desc), 0);
    ASSERT_EQ(OnResetDevice(desc), 0);
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_EQ(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
    g_bCustomCursor = 1;
    g_bMouseOutside = false;
    g_nMouseX = 300;
    g_nMouseY = 200;
  }
  void TearDown() override {
    OnLostDevice();
    OnDestroyDevice();
    gfx::DestroyDevice();
    record::Reset();
  }

  // Where the first part of an animation's first frame lands for an instance at (x, y).
  static Vec3 FirstPartAt(int nAnimation, float x, float y) {
    const CSpriteBank& bank = g_InterfaceManager.m_Sprites;
    const CSpriteBank::Frame* pFrame = bank.GetFrame(nAnimation, 0);
    EXPECT_TRUE(pFrame && !pFrame->m_Parts.empty()) << "animation " << nAnimation;
    if (!pFrame || pFrame->m_Parts.empty()) return {};
    const CSpriteBank::Part* pPart = bank.GetPart(pFrame->m_Parts[0]);
    return {x + float(pPart->m_nOffsetX), y + float(pPart->m_nOffsetY), 0.0f};
  }

  static std::vector<record::Call> DrawsOfOneFrame() {
    record::Start();
    OnFrameRender(1.0, 0.016f);
    record::Stop();
    return record::Of(record::Op::SpriteDraw);
  }
};

TEST_F(CursorFrameTest, CursorIsDrawnWhiteAtTheMouseAboveEverythingElse) {
  g_nScreen = SCREEN_MAINMENU;
  std::vector<record::Call> draws = DrawsOfOneFrame();
  ASSERT_FALSE(draws.empty());
  const record::Call& last = draws.back();
  Vec3 want = FirstPartAt(ANIM_CURSOR, 300, 200);
  EXPECT_FLOAT_EQ(last.position.x, want.x);
  EXPECT_FLOAT_EQ(last.position.y, want.y);
  EXPECT_EQ(last.argb, 0xFFFFFFFFu);
  EXPECT_NE(last.id, 0u);
  EXPECT_TRUE(record::MissingFlushes().empty());
}

struct HiddenCase {
  const char* name;
  int screen;
  bool outside;
  bool custom;
};

TEST_F(CursorFrameTest, NoCursorOnTheSplashesOutsideTheWindowOrWhenOff) {
  const HiddenCase cases[] = {
      {"publishers", SCREEN_PUBLISHERS, false, true},
      {"logo", SCREEN_SEPPIA, false, true},
      {"mouse outside", SCREEN_MAINMENU, true, true},
      {"setting off", SCREEN_MAINMENU, false, false},
  };
  for (const HiddenCase& c : cases) {
    g_nScreen = c.screen;
    g_bMouseOutside = c.outside;
    g_bCustomCursor = c.custom;
    EXPECT_TRUE(DrawsOfOneFrame().empty()) << c.name;
  }
}

// Over a target on the picture board the badge follows the cursor at (+40, +30); once the mouse
// leaves the window neither shows.
TEST_F(CursorFrameTest, CarriedItemBadgeSitsBesideTheCursorAndLeavesWithTheMouse) {
  g_nScreen = SCREEN_PICTUREBOARD;
  g_Back.m_nCarried = 1;
  g_Back.m_bOverTarget = true;
  std::vector<record::Call> draws = DrawsOfOneFrame();
  ASSERT_GE(draws.size(), 2u);
  Vec3 want = FirstPartAt(ANIM_CARRIED_ITEM, 340, 230);
  EXPECT_FLOAT_EQ(draws.back().position.x, want.x);
  EXPECT_FLOAT_EQ(draws.back().position.y, want.y);
  g_bMouseOutside = true;
  EXPECT_TRUE(DrawsOfOneFrame().empty());
}

}  // namespace
