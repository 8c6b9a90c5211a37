// The board's drawing: where the board lands on screen, a real offscreen frame of a built level,
// the two-stage glint batch and the board objects' text lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/board_render.h"
#include "board/hud_layout.h"
#include "level_fixtures.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "tests/support/game_device.h"
#include "tools/content/level_gen.h"

namespace {

void UseBuiltContent() { g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/"); }

// The null device with a begun frame batch and the recording tap on; the board's banks loaded
// from the built content.
class NullFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBuiltContent();
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    g_Level.OnCreateDevice();
    ASSERT_EQ(m_Driver.LoadSprites(), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&g_pSprite), 0);
    ASSERT_EQ(gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
  }
  void TearDown() override {
    record::Stop();
    gfx::End(g_pSprite);
    gfx::ReleaseSpriteBatch(g_pSprite);
    g_pSprite = nullptr;
    g_Level.FreeLevel();
    g_Level.OnDestroyDevice();
    gfx::DestroyDevice();
  }
  CBoardDriver m_Driver;
};

Mat4 LastWorldSet() {
  Mat4 m = Identity();
  for (const record::Call& c : record::Of(record::Op::SetTransform))
    if (c.which == gfx::Matrix::World && !(c.matrix == Identity())) m = c.matrix;
  return m;
}

}  // namespace

// The view follows the camera during the intro and the walker afterwards, whatever the board's
// size: the walker's cell top-left sits at (400, 280), and the board matrix moves by whole pixels.
TEST_F(NullFrame, OriginFollowsTheCameraInTheIntroAndTheWalkerAfterwards) {
  struct Case {
    int cols, rows;
  };
  for (Case c : {Case{6, 5}, Case{40, 30}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    ASSERT_EQ(m_Driver.LoadBytes(PlainLevel(c.cols, c.rows)), 0);
    ASSERT_EQ(g_Level.m_nState, Intro);
    g_Level.m_fCameraX = 123.5f, g_Level.m_fCameraY = 77.25f;
    g_Level.Render(0);
    EXPECT_FLOAT_EQ(g_Level.m_fOriginX, 400 - 123.5f);
    EXPECT_FLOAT_EQ(g_Level.m_fOriginY, 300 - 77.25f - 20);

    ASSERT_TRUE(m_Driver.AdvanceUntilReady());
    g_Level.m_fShakeX = 0.75f, g_Level.m_fShakeY = -1.5f;
    record::Start();
    g_Level.Render(1);
    record::Stop();
    EXPECT_FLOAT_EQ(g_Level.m_fOriginX + 40 * g_Level.m_nWalkerX, 400);
    EXPECT_FLOAT_EQ(g_Level.m_fOriginY + 40 * g_Level.m_nWalkerY, 280);
    const Mat4 world = LastWorldSet();
    EXPECT_EQ(world.m[3][0], std::trunc(g_Level.m_fOriginX + 0.75f));
    EXPECT_EQ(world.m[3][1], std::trunc(g_Level.m_fOriginY - 1.5f));
    EXPECT_TRUE(gfx::GetState().world == Identity());
    EXPECT_TRUE(record::MissingFlushes().empty());
    g_Level.m_fShakeX = g_Level.m_fShakeY = 0;
  }
}

// The game's side of the levels' rule against the HUD: each built level, read by the game's
// loader (its border, the cells it lowers) and drawn as the board rests on every path cell in
// turn, shows the raised path cells of the builder's stretch ahead clear of the HUD.
TEST_F(NullFrame, BuiltLevelsShowTheirPathAheadClearOfTheHudAtEveryRest) {
  for (int level = 0; level < kGeneratedLevelCount; ++level) {
    ASSERT_EQ(m_Driver.Load(level), 0) << "level " << level;
    ASSERT_TRUE(m_Driver.AdvanceUntilReady()) << "level " << level;
    BoardGrid g = g_Level.Grid();
    std::vector<CellPos> path;
    for (int x = 0; x < g.m_nColumns; ++x)
      for (int y = 0; y < g.m_nRows; ++y)
        if (const CCell* c = g.Cell(x, y); c && c->m_nPathIndex >= 0) {
          if (path.size() <= size_t(c->m_nPathIndex)) path.resize(size_t(c->m_nPathIndex) + 1);
          path[size_t(c->m_nPathIndex)] = {x, y};
        }
    for (size_t rest = 0; rest < path.size(); ++rest) {
      g_Level.m_nWalkerX = path[rest].x, g_Level.m_nWalkerY = path[rest].y;
      g_Level.m_fWalkerX = 40.0f * float(path[rest].x);
      g_Level.m_fWalkerY = 40.0f * float(path[rest].y);
      g_Level.Render(0);
      for (size_t j = rest + 1; j < path.size() && j <= rest + kPlayAhead; ++j) {
        if (g.Cell(path[j].x, path[j].y)->m_nLayers < 2) continue;
        const float x = g_Level.m_fOriginX + 40.0f * float(path[j].x);
        const float y = g_Level.m_fOriginY + 40.0f * float(path[j].y);
        EXPECT_FALSE(HudCovers(x + 10, y + 10, x + 30, y + 30))
            << "level " << level << ": path cell " << j << " under the HUD from " << rest;
      }
    }
    g_Level.FreeLevel();
  }
}

// Every glint of the frame goes out in one two-stage draw from the same page on both stages;
// stage 1 is off and unset afterwards. The queue holds 250 quads: a 251st is dropped.
TEST_F(NullFrame, GlintBatchDrawsOnTwoStagesAndRestoresTheDevice) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  BoardGrid g = g_Level.Grid();
  for (int x = 0; x < g.m_nColumns; ++x)
    for (int y = 0; y < g.m_nRows; ++y)
      if (CItem* other = g.Item(x, y)) other->m_fGlint = 0;
  CItem* item = g.Item(2, 2);
  item->m_fGlint = 0.5f;
  record::Start();
  g_Level.Render(1);
  record::Stop();
  std::vector<record::Call> draws = record::Of(record::Op::DrawScreen2);
  ASSERT_EQ(draws.size(), 1u);
  const record::Call& d = draws[0];
  EXPECT_EQ(d.count, 6);
  EXPECT_NE(d.device.texture[0], 0u);
  EXPECT_EQ(d.device.texture[0], d.device.texture[1]);
  EXPECT_TRUE(d.device.stage1Modulate);
  EXPECT_TRUE(d.device.world == Identity());
  // The quad's top-left: the lit frame's part at the item's centre, in screen pixels.
  const CSpriteBank::Frame* lit = g_Level.m_Bank.GetFrame(11 + item->m_nType, 1);
  const CSpriteBank::Part* part = g_Level.m_Bank.GetPart(lit->m_Parts[0]);
  BoardQuadVertex v0;
  ASSERT_GE(d.data.size(), sizeof v0);
  std::memcpy(&v0, d.data.data(), sizeof v0);
  EXPECT_EQ(v0.x, std::trunc(g_Level.m_fOriginX + item->m_fX + 20 + float(part->m_nOffsetX)));
  EXPECT_EQ(v0.y, std::trunc(g_Level.m_fOriginY + item->m_fY + 20 + float(part->m_nOffsetY)));
  EXPECT_FALSE(gfx::GetState().stage1Modulate);
  EXPECT_EQ(gfx::GetState().texture[1], 0u);
  EXPECT_TRUE(record::MissingFlushes().empty());
  EXPECT_TRUE(record::DrawsWithoutTextureSet().empty());
  EXPECT_EQ(g_nBoardQuadVertices, 0);

  const ::Rect r{0, 0, 40, 40};
  for (int i = 0; i < 250; ++i) ASSERT_TRUE(AddBoardQuad(r, r, r));
  record::Start();
  g_Level.Render(2);  // its one glinting item is the 251st quad
  record::Stop();
  draws = record::Of(record::Op::DrawScreen2);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].count, 1500);
  EXPECT_EQ(g_nBoardQuadVertices, 0);
}

// A drop-in line of fully revealed glyphs is laid out from x - w / 2 on the font's page, in the
// line's colour, and the transform is identity again afterwards.
TEST_F(NullFrame, RenderObjectsDrawsATextLineWhereAddTextLinePutIt) {
  ASSERT_TRUE(LoadStringTable());
  g_Fonts[0].SetDevice(gfx::GetDevice());
  ASSERT_EQ(g_Fonts[0].Load(MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT0_PICTURE)), 0);
  const int id = 70;
  ASSERT_GT(g_pStrings->GetLength(id), 2);
  g_Level.AddTextLine(DropText, 400, 200, id, 0, 1, 1, 0xFF20C040u);
  CLevelObject* line = g_Level.FindObject(DropText);
  ASSERT_NE(line, nullptr);
  line->m_nPhase = 1;
  for (int i = 0; i < line->m_nCount; ++i) line->m_pGlyphs[i] = 1;
  record::Start();
  g_Level.RenderObjects(0);
  record::Stop();

  std::vector<record::Call> glyphs;
  for (const record::Call& c : record::Of(record::Op::SpriteDraw))
    if (c.id == g_Fonts[0].m_Texture) glyphs.push_back(c);
  ASSERT_FALSE(glyphs.empty());
  const float left = 400 - float(line->m_nArgB) / 2;
  const record::Call& first = glyphs.front();
  EXPECT_FLOAT_EQ(first.matrix.m[3][0] + first.position.x, left);
  for (const record::Call& g : glyphs) {
    EXPECT_EQ(g.argb, 0xFF20C040u);
    const float x0 = g.matrix.m[3][0] + g.position.x;
    EXPECT_GE(x0, left);
    EXPECT_LE(x0 + float(g.rect.right - g.rect.left), 400 + float(line->m_nArgB) / 2 + 4);
    EXPECT_NEAR(g.matrix.m[3][1] + g.position.y, 200 + float(g_Fonts[0].m_YOffset[0]), 40);
  }
  EXPECT_TRUE(gfx::GetTransform(g_pSprite) == Identity());
  g_Fonts[0].Release();
  delete g_pStrings;
  g_pStrings = nullptr;
}

// ---- one real offscreen frame --------------------------------------------------------------

namespace {

constexpr uint32_t kBackground = 0xFF102030u;
std::vector<uint8_t> g_Frames[2];

void RenderBoardFrame(float clock, std::vector<uint8_t>& frame) {
  RenderGameFrame(
      kBackground, [clock] { g_Level.Render(clock); }, frame);
}

bool IsBackground(const std::vector<uint8_t>& f, int x, int y) {
  const uint8_t* p = &f[(size_t(y) * 800 + size_t(x)) * 4];
  return p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30;
}

bool Differs(int x, int y) {
  return std::memcmp(&g_Frames[0][(size_t(y) * 800 + size_t(x)) * 4],
                     &g_Frames[1][(size_t(y) * 800 + size_t(x)) * 4], 3) != 0;
}

}  // namespace

// A built level after its intro, drawn by the real device: every ground cell of the window shows
// where the origin puts it, items show on top of it, and nothing lies beyond the window's cells
// (but for a cell's width of spill that decorations may have).
TEST(BoardFrame, GroundWhereTheOriginPutsItItemsOnTopNothingOutsideTheWindow) {
  UseBuiltContent();
  ASSERT_TRUE(StartGameDevice());
  CBoardDriver driver;
  ASSERT_EQ(driver.LoadSprites(), 0);
  ASSERT_EQ(driver.Load(0), 0);
  ASSERT_TRUE(driver.AdvanceUntilReady());
  g_ParticleManager.Clear();
  RenderBoardFrame(driver.m_fClock, g_Frames[0]);
  // Without its items (a swapping item is drawn by its swap) the board shows its ground alone.
  const BoardGrid g = g_Level.Grid();
  for (int x = 0; x < g.m_nColumns; ++x)
    for (int y = 0; y < g.m_nRows; ++y)
      if (CItem* item = g.Item(x, y)) item->m_nState = Swapping;
  RenderBoardFrame(driver.m_fClock, g_Frames[1]);
  app::Shutdown();
  ASSERT_EQ(g_Frames[0].size(), size_t(800) * 600 * 4);
  ASSERT_EQ(g_Frames[1].size(), size_t(800) * 600 * 4);

  const CLevel& l = g_Level;
  const int ox = static_cast<int>(l.m_fOriginX), oy = static_cast<int>(l.m_fOriginY);
  int ground = 0, groundShown = 0, items = 0, itemsShown = 0;
  for (int y = l.m_nWindowY0; y <= l.m_nWindowY1; ++y)
    for (int x = l.m_nWindowX0; x <= l.m_nWindowX1; ++x) {
      const int sx = ox + 40 * x, sy = oy + 40 * y;
      if (sx < 0 || sy < 0 || sx + 40 > 800 || sy + 40 > 600) continue;
      const CCell* cell = g.Cell(x, y);
      if (cell->m_nLayers == 0) continue;
      ++ground;
      if (!IsBackground(g_Frames[1], sx + 2, sy + 2)) ++groundShown;
      if (!cell->m_pItem || cell->m_pItem->m_nType > ItemMatchableLast) continue;
      ++items;
      bool shown = false;
      for (int d = -8; d <= 8 && !shown; d += 2)
        shown = Differs(sx + 20 + d, sy + 20) || Differs(sx + 20, sy + 20 + d);
      if (shown) ++itemsShown;
    }
  ASSERT_GT(ground, 10);
  EXPECT_EQ(groundShown, ground);
  EXPECT_GT(items, 5);
  EXPECT_EQ(itemsShown, items);

  const int left = ox + 40 * l.m_nWindowX0 - 40, right = ox + 40 * (l.m_nWindowX1 + 1) + 40;
  const int top = oy + 40 * l.m_nWindowY0 - 40, bottom = oy + 40 * (l.m_nWindowY1 + 1) + 40;
  int outside = 0, drawnOutside = 0;
  for (int y = 0; y < 600; y += 3)
    for (int x = 0; x < 800; x += 3) {
      if (x >= left && x < right && y >= top && y < bottom) continue;
      ++outside;
      if (!IsBackground(g_Frames[0], x, y)) ++drawnOutside;
    }
  EXPECT_EQ(drawnOutside, 0) << "of " << outside << " probes outside the window";
  g_Level.FreeLevel();
}

// The drawing takes its random numbers from the game's generator like the rules do: one flicker
// step for each strike beam and one for a running same-kind tool's beam, no more.
TEST_F(NullFrame, EachBeamTakesOneRandomDrawAFrame) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  g_Level.AddObject(DelayedStrike, 1, 1, 3, 2, 2, 1, 0, 0);
  g_Level.AddObject(DelayedStrike, 1, 1, 4, 3, 2, 1, 0, 0);
  g_Level.m_nToolKind = ToolSameKind;
  g_Level.m_nToolX = 1, g_Level.m_nToolY = 1;
  g_Level.m_fToolProgress = 0.5f;
  crt::SeedRandom(99);
  g_Level.Render(1);
  const int after = crt::Random();
  crt::SeedRandom(99);
  for (int i = 0; i < 3; ++i) crt::Random();
  EXPECT_EQ(after, crt::Random());
  g_Level.m_nToolKind = -1;
}

// Every blaster of the window shows its arrows, however many there are.
TEST_F(NullFrame, BlasterArrowsShowForEveryBlasterInTheWindow) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 8, 5));
  int blasters = 0;
  BoardGrid g = g_Level.Grid();
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 4; ++y)
      if (CItem* item = g.Item(x, y)) {
        item->m_nType = ItemBlaster;
        item->m_nVariant = 0x0201;  // up, two cells
        ++blasters;
      }
  ASSERT_GT(blasters, 20);
  const CSpriteBank::Frame* up = g_Level.m_Bank.GetFrame(28, 1);
  ASSERT_NE(up, nullptr);
  const ::Rect arrow =
      g_Level.m_Bank.GetRect(g_Level.m_Bank.GetPart(up->m_Parts[0])->m_nRect)->m_rcSource;
  record::Start();
  g_Level.Render(1);
  record::Stop();
  int arrows = 0;
  for (const record::Call& c : record::Of(record::Op::SpriteDraw))
    arrows += c.rect.left == arrow.left && c.rect.top == arrow.top && c.rect.right == arrow.right &&
              c.rect.bottom == arrow.bottom;
  EXPECT_EQ(arrows, blasters);
}

// A selected item is marked so a player sees it at a glance: its ring is drawn after every other
// item, so no neighbour hides it, and the item itself after the ring, lifted 5 pixels off its
// cell and larger; the pass over the board does not draw it a second time in its place.
TEST_F(NullFrame, ASelectedItemIsLiftedOverItsRingAfterEveryOtherItem) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  CItem* item = g_Level.Grid().Item(2, 2);
  item->m_bSelected = 1;
  item->m_fSelectedTime = 1;  // long since risen
  g_Level.m_pSelected[0] = item;
  g_Level.m_nSelected = 1;
  const CSpriteBank& bank = g_Level.m_Bank;
  auto rectOf = [&](int animation, int step) {
    const CSpriteBank::Frame* f = bank.GetFrame(animation, step);
    return bank.GetRect(bank.GetPart(f->m_Parts[0])->m_nRect)->m_rcSource;
  };
  auto same = [](const ::Rect& a, const ::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  const ::Rect ring = rectOf(37, 0), own = rectOf(11 + item->m_nType, 0);
  std::vector<::Rect> items;
  for (int t = 0; t < 14; ++t) items.push_back(rectOf(11 + t, 0));
  record::Start();
  g_Level.Render(1);
  record::Stop();
  const std::vector<record::Call> draws = record::Of(record::Op::SpriteDraw);
  int ringAt = -1, ownAt = -1, lastOtherAt = -1, ownDraws = 0;
  for (int i = 0; i < int(draws.size()); ++i) {
    const record::Call& d = draws[size_t(i)];
    if (same(d.rect, ring)) ringAt = i;
    const bool anItem =
        std::any_of(items.begin(), items.end(), [&](const ::Rect& r) { return same(d.rect, r); });
    if (!anItem) continue;
    const bool selected = same(d.rect, own) && d.matrix.m[3][0] == item->m_fX + 20 &&
                          std::fabs(d.matrix.m[3][1] - (item->m_fY + 20 - 5)) < 1e-4f;
    if (selected) {
      ownAt = i, ++ownDraws;
      EXPECT_NEAR(std::hypot(d.matrix.m[0][0], d.matrix.m[0][1]), 1.1f, 1e-4f);
    } else {
      lastOtherAt = i;
      EXPECT_FALSE(same(d.rect, own) && d.matrix.m[3][0] == item->m_fX + 20 &&
                   d.matrix.m[3][1] == item->m_fY + 20)
          << "drawn in its place as well";
    }
  }
  ASSERT_GE(ringAt, 0);
  EXPECT_EQ(ownDraws, 1);
  EXPECT_GT(ringAt, lastOtherAt);
  EXPECT_GT(ownAt, ringAt);
}

// A vanishing item swells to 1.3 times its size while its timer is above 0.5, then shrinks, spins
// and fades; the board's own fade does not apply to it.
TEST_F(NullFrame, VanishingItemSwellsThenShrinksSpinsAndFades) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  struct Case {
    float timer, scale, rotation;
    uint32_t argb;
  };
  for (Case c : {Case{0.75f, 1.15f, 0, 0xFFFFFFFFu}, Case{0.25f, 0.8f, -1.25f, 0x7FFFFFFFu}}) {
    SCOPED_TRACE(c.timer);
    CItem* item = g_Level.Grid().Item(2, 2);
    item->m_nState = Vanishing;
    item->m_nFlags = 0;
    item->m_fTimer = c.timer;
    g_Level.m_fExitFactor = 0.5f;
    const CSpriteBank::Frame* lit = g_Level.m_Bank.GetFrame(11 + item->m_nType, 1);
    const ::Rect r =
        g_Level.m_Bank.GetRect(g_Level.m_Bank.GetPart(lit->m_Parts[0])->m_nRect)->m_rcSource;
    record::Start();
    g_Level.Render(1);
    record::Stop();
    const Mat4 want = Affine2D(c.scale, c.scale, c.rotation, item->m_fX + 20, item->m_fY + 20);
    int found = 0;
    for (const record::Call& d : record::Of(record::Op::SpriteDraw)) {
      if (d.rect.left != r.left || d.rect.top != r.top || d.matrix.m[3][0] != want.m[3][0] ||
          d.matrix.m[3][1] != want.m[3][1])
        continue;
      ++found;
      EXPECT_EQ(d.argb, c.argb);
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_NEAR(d.matrix.m[i][j], want.m[i][j], 1e-5f);
    }
    EXPECT_EQ(found, 1);
    g_Level.m_fExitFactor = 0;
  }
}
