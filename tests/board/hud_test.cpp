// The HUD in one frame on the null device: the time gauge's fill where its fraction puts it, and
// the score where the top strip shows it, both sliding with the exit factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "board/level.h"
#include "hud_fixture.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

namespace {

class HudFrame : public HudOnNullDevice {
 protected:
  void SetUp() override {
    HudOnNullDevice::SetUp();
    g_Level.m_fTimeLimit = 100;
  }
};

struct Piece {
  gfx::TextureId texture;
  ::Rect source;
  int offsetY;
};

Piece PieceOf(int animation, int step) {
  const CSpriteBank& bank = g_InterfaceManager.m_IngameSprites;
  const CSpriteBank::Frame* frame = bank.GetFrame(animation, step);
  EXPECT_TRUE(frame && !frame->m_Parts.empty());
  const CSpriteBank::Part* part = bank.GetPart(frame->m_Parts[0]);
  const CSpriteBank::Rect* rect = bank.GetRect(part->m_nRect);
  return {bank.GetRectTexture(*rect), rect->m_rcSource, part->m_nOffsetY};
}

// Draws of the piece's picture, whole or cut.
std::vector<record::Call> DrawsOf(const std::vector<record::Call>& draws, const Piece& p) {
  std::vector<record::Call> found;
  for (const record::Call& d : draws)
    if (d.id == p.texture && d.rect.left == p.source.left && d.rect.right == p.source.right &&
        d.rect.top >= p.source.top && d.rect.bottom <= p.source.bottom)
      found.push_back(d);
  return found;
}

// The fill is the lower part of its picture, standing on the gauge's foot (in place); the
// surface rides on it. Used up, nothing of the fill shows and the surface sits at the foot. At
// e = 1 the gauge is 180 pixels up and 90 to the right; untimed play shows no gauge at all.
TEST_F(HudFrame, TimeGaugeFillStandsOnTheFootOfTheGauge) {
  const Piece fill = PieceOf(2, 1), surface = PieceOf(2, 2), glass = PieceOf(2, 0);
  const int h = fill.source.bottom - fill.source.top;
  ASSERT_GT(h, 100);
  struct Case {
    int mode;
    float used, e;
    int shown;  // pixels of the fill drawn
  };
  const Case cases[] = {
      {PLAY_MODE_TIMED, 25, 0, h - static_cast<int>(0.25f * static_cast<float>(h))},
      {PLAY_MODE_TIMED, 25, 1, h - static_cast<int>(0.25f * static_cast<float>(h))},
      {PLAY_MODE_TIMED, 100, 0, 0},
      {PLAY_MODE_TIMED, 150, 0, 0},
      {PLAY_MODE_UNTIMED, 25, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + ", used " + std::to_string(c.used) + ", e " +
                 std::to_string(c.e));
    g_Progress[PROG_PLAY_MODE] = c.mode;
    g_Level.m_fTimeUsed = c.used;
    g_Level.m_fExitFactor = c.e;
    const std::vector<record::Call> draws = Draws();
    const std::vector<record::Call> fills = DrawsOf(draws, fill), tops = DrawsOf(draws, surface);
    if (c.shown < 0) {
      EXPECT_TRUE(fills.empty());
      EXPECT_TRUE(tops.empty());
      EXPECT_TRUE(DrawsOf(draws, glass).empty());
      continue;
    }
    const float foot = kHudTimeFoot - 180 * c.e;
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_NEAR(tops[0].position.y - static_cast<float>(surface.offsetY),
                foot - static_cast<float>(c.shown), 1);
    if (c.shown == 0) {
      EXPECT_TRUE(fills.empty());
      continue;
    }
    ASSERT_EQ(fills.size(), 1u);
    const record::Call& d = fills[0];
    EXPECT_NEAR(d.rect.bottom - d.rect.top, c.shown, 1);
    EXPECT_NEAR(d.position.y + static_cast<float>(d.rect.bottom - d.rect.top), foot, 1);
    EXPECT_EQ(d.position.x, kHudTimeFill.x + 90 * c.e);
  }
}

// The score with the game's total is centred on its place with its line's foot there, sliding 180
// pixels up with the exit factor.
TEST_F(HudFrame, ScoreStandsCentredInTheTopStrip) {
  g_pStrings->SetString(50, u"12345");
  for (float e : {0.0f, 1.0f}) {
    SCOPED_TRACE(e);
    g_Level.m_fExitFactor = e;
    std::vector<record::Call> glyphs;
    for (const record::Call& d : Draws())
      if (d.id == g_Fonts[1].m_Texture && d.matrix == Identity()) glyphs.push_back(d);
    ASSERT_EQ(glyphs.size(), 5u);
    float left = 1e9f, right = -1e9f;
    for (const record::Call& d : glyphs) {
      left = std::min(left, d.position.x);
      right = std::max(right, d.position.x + static_cast<float>(d.rect.right - d.rect.left));
      EXPECT_NEAR(d.position.y + static_cast<float>(d.rect.bottom - d.rect.top),
                  kHudScore.y - 180 * e, 1);
    }
    EXPECT_NEAR((left + right) / 2, kHudScore.x, 3);
  }
}

// A tool with charges shows its icon, pulsing again in the additive pass, and its charge gauge
// twice; the armed tool shows its icon in grey only, with no flash, pulse or gauge. A tool whose
// building is not bought shows the padlock over its icon.
TEST_F(HudFrame, ArmedToolShowsAGreyIconAndNoGlows) {
  struct Case {
    int selected;
    bool bought;
    size_t icons, gauges, padlocks;
    uint32_t firstIcon;
  };
  const Case cases[] = {
      {-1, true, 2, 2, 0, 0xFFFFFFFFu},
      {1, true, 1, 0, 0, 0xFF888888u},
      {-1, false, 2, 2, 1, 0xFFFFFFFFu},
  };
  const Piece icon = PieceOf(4, 4), gauge = PieceOf(4, 1), padlock = PieceOf(4, 6),
              button = PieceOf(4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.bought ? ", bought" : ", not bought"));
    g_Level.m_nCharges[1] = 2;
    g_Level.m_fChargeAcc[1] = 5;
    g_Level.m_fChargeFlash[1] = 0.5f;
    g_Level.m_nSelectedTool = c.selected;
    g_Progress[PROG_BUILDING_FIRST + 2] = c.bought ? 1 : 0;
    const std::vector<record::Call> draws = Draws();
    const std::vector<record::Call> icons = DrawsOf(draws, icon);
    ASSERT_EQ(icons.size(), c.icons);
    EXPECT_EQ(icons[0].argb, c.firstIcon);
    EXPECT_EQ(DrawsOf(draws, gauge).size(), c.gauges);
    EXPECT_EQ(DrawsOf(draws, padlock).size(), c.padlocks);
    EXPECT_EQ(DrawsOf(draws, button).size(), c.selected == 1 ? 1u : 2u);  // the flash is the second
  }
}

}  // namespace
