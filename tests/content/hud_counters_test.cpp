// The three resource counters stand on the resource plaque, each beside its own icon and clear
// of every icon, as the built HUD draws the icons: the reference is the HUD bank's pixels
// (drawn_hud.h), the counters are the glyphs the board draws. Swapped counters, a counter over
// its neighbour's icon or the level's end paying out elsewhere show here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/hud_layout.h"
#include "drawn_hud.h"
#include "tests/board/hud_fixture.h"

namespace {

constexpr int kCounterFont = 2;

struct TextBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  size_t glyphs = 0;
};

// Only the counters write in the small font unscaled: the level's name is emptied.
class HudCounters : public HudOnNullDevice {
 protected:
  void SetUp() override {
    HudOnNullDevice::SetUp();
    g_pStrings->SetString(96, u"");
  }
  // The box of the unscaled glyphs of the counters' font in one HUD frame.
  static TextBox CounterGlyphs() {
    TextBox t;
    for (const record::Call& d : Draws()) {
      if (d.id != g_Fonts[kCounterFont].m_Texture || !(d.matrix == Identity())) continue;
      t.x0 = std::min(t.x0, d.position.x), t.y0 = std::min(t.y0, d.position.y);
      t.x1 = std::max(t.x1, d.position.x + static_cast<float>(d.rect.right - d.rect.left));
      t.y1 = std::max(t.y1, d.position.y + static_cast<float>(d.rect.bottom - d.rect.top));
      ++t.glyphs;
    }
    return t;
  }
};

// Counter i alone, holding `value`; the other two are empty.
void ShowOnly(int i, const char16_t* value) {
  for (int k = 0; k < 3; ++k) g_pStrings->SetString(45 + 2 * k, k == i ? value : u"");
}

// From one digit to four, which is what the town's prices ask for: each counter lies right of its
// own icon and left of the next one (the last, left of the plaque's end), touching no icon and
// nearer its own icon than what follows, so a player reads it as that resource's.
TEST_F(HudCounters, EachCounterStandsBesideItsOwnDrawnIconAndClearOfTheOthers) {
  const HudBox& plaque = kHudResourcePlaque;
  const std::vector<DrawnBox> icons =
      DrawnResourceIcons(int(plaque.x) + 5, int(plaque.y) + 5, int(plaque.x + plaque.w) - 6,
                         int(plaque.y + plaque.h) - 6);
  ASSERT_EQ(icons.size(), 3u);
  for (const std::u16string value : {u"0", u"88", u"8888"})
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("counter " + std::to_string(i) + " holding " + std::to_string(value.size()) +
                   " digits");
      ShowOnly(i, value.c_str());
      const TextBox t = CounterGlyphs();
      ASSERT_EQ(t.glyphs, value.size());
      for (const DrawnBox& icon : icons)
        EXPECT_FALSE(t.x0 <= float(icon.x1) && float(icon.x0) <= t.x1 && t.y0 <= float(icon.y1) &&
                     float(icon.y0) <= t.y1)
            << "over the icon at " << icon.x0 << ".." << icon.x1 << ": " << t.x0 << ".." << t.x1;
      const DrawnBox& own = icons[size_t(i)];
      EXPECT_GT(t.x0, float(own.x1)) << "left of its own icon";
      const float end = i < 2 ? float(icons[size_t(i) + 1].x0) : plaque.x + plaque.w;
      EXPECT_LT(t.x1, end) << "past the next icon or the plaque";
      EXPECT_LT(t.x0 - float(own.x1), end - t.x1) << "no nearer its own icon than the next";
      EXPECT_GT(t.y1, float(icons[size_t(i)].y0)) << "above its icon's line";
      EXPECT_LT(t.y0, float(icons[size_t(i)].y1)) << "below its icon's line";
    }
}

}  // namespace
