#include <gtest/gtest.h>

#include "media/sprite_anim.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "tests/media/media_fixture.h"

namespace {

class SpriteAnimTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallMediaArchive({{"000-anims.spr", AnimationBankBytes()}});
    ASSERT_EQ(m_Bank.Load(0), 0);
  }
  CSpriteBank m_Bank;
};

}  // namespace

// A step of 10/100 s under 0.04 s frames changes on the third update, with 0.02 s carried over.
TEST_F(SpriteAnimTest, StepChangesOnTheThirdFrameAndCarriesTheRemainder) {
  CSpriteAnim anim;
  anim.Init(1, 0, 0);
  EXPECT_EQ(anim.Update(m_Bank, 0.04f, false), 0);
  EXPECT_EQ(anim.Update(m_Bank, 0.04f, false), 0);
  EXPECT_EQ(anim.Update(m_Bank, 0.04f, false), 1);
  EXPECT_EQ(anim.m_nStep, 1);
  EXPECT_NEAR(anim.m_fElapsed, 0.02f, 1e-6f);
}

TEST_F(SpriteAnimTest, OneLongUpdateTakesOnlyOneStep) {
  CSpriteAnim anim;
  anim.Init(1, 0, 0);
  EXPECT_EQ(anim.Update(m_Bank, 1.0f, false), 1);
  EXPECT_EQ(anim.m_nStep, 1);
  EXPECT_NEAR(anim.m_fElapsed, 0.9f, 1e-6f);
}

TEST_F(SpriteAnimTest, NonLoopingStopsOnItsLastStepAndLoopingWraps) {
  CSpriteAnim once;
  once.Init(0, 0, 0);
  EXPECT_EQ(once.Update(m_Bank, 0.1f, false), 1);
  EXPECT_EQ(once.Update(m_Bank, 0.1f, false), 2);
  EXPECT_EQ(once.m_nStep, 1);
  EXPECT_EQ(once.m_bFinished, 1);
  const float elapsed = once.m_fElapsed;
  EXPECT_EQ(once.Update(m_Bank, 0.1f, false), 2);
  EXPECT_EQ(once.m_fElapsed, elapsed);  // a finished instance adds no time

  CSpriteAnim loop;
  loop.Init(1, 0, 0);
  EXPECT_EQ(loop.Update(m_Bank, 0.1f, false), 1);
  EXPECT_EQ(loop.Update(m_Bank, 0.1f, false), 1);
  EXPECT_EQ(loop.m_nStep, 0);
  EXPECT_EQ(loop.m_bFinished, 0);
}

// Moves need both the caller's request and the bank's move section.
TEST_F(SpriteAnimTest, StepMovesApplyOnlyWhenAsked) {
  CSpriteAnim anim;
  anim.Init(3, 10, 20);
  anim.Update(m_Bank, 0.1f, false);
  EXPECT_EQ(anim.m_fX, 10.0f);
  anim.Update(m_Bank, 0.1f, true);
  EXPECT_EQ(anim.m_fX, 13.0f);
  EXPECT_EQ(anim.m_fY, 24.0f);
}

// No steps, a step set by hand past the end, or an animation the bank lacks: nothing is read
// outside the bank and nothing is drawn.
TEST_F(SpriteAnimTest, EmptyAnimationsAndStepsOutOfRangeAreHarmless) {
  struct Case {
    int anim, step;
  };
  for (const Case c : {Case{2, 0}, Case{0, 2}, Case{0, -1}, Case{5, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.anim << "/" << c.step);
    CSpriteAnim anim;
    anim.Init(c.anim, 0, 0);
    anim.m_nStep = c.step;
    EXPECT_EQ(anim.Update(m_Bank, 1.0f, true), 0);
    anim.Draw(m_Bank);
    anim.DrawClipped(m_Bank, 5, 5);
    anim.DrawTiled(m_Bank, 100, 100);
    const SpriteHitBox box = anim.GetHitBox(m_Bank);
    EXPECT_EQ(box.w, 0);
    EXPECT_EQ(anim.GetWidth(m_Bank), 0);
  }
}

TEST_F(SpriteAnimTest, BoundsEncloseEveryPartAndHitBoxComesFromTheFrame) {
  CSpriteAnim anim;
  anim.Init(0, 0, 0);
  const SpriteHitBox box = anim.GetHitBox(m_Bank);
  EXPECT_EQ(box.x, 1);
  EXPECT_EQ(box.h, 18);
  EXPECT_EQ(anim.GetWidth(m_Bank), 40);
  anim.m_nStep = 1;
  const Rect bounds = anim.GetBounds(m_Bank);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 15);
  EXPECT_EQ(bounds.bottom, 30);
}

// A frame of no size cannot fill an area: the tiled draw must return at once.
TEST_F(SpriteAnimTest, TilingAnEmptyFrameEnds) {
  CSpriteAnim anim;
  anim.Init(4, 3, 4);
  anim.DrawTiled(m_Bank, 100, 100);
  EXPECT_EQ(anim.m_fX, 3.0f);
}

namespace {

class SpriteAnimDrawTest : public SpriteAnimTest {
 protected:
  RecordedBatch m_Batch;
};

struct Placed {
  float x, y;
  int left, top, right, bottom;
};

std::vector<Placed> Placements() {
  std::vector<Placed> out;
  for (const record::Call& c : record::Of(record::Op::SpriteDraw))
    out.push_back(
        {c.position.x, c.position.y, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom});
  return out;
}

void ExpectPlacements(const std::vector<Placed>& expected) {
  const std::vector<Placed> got = Placements();
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].x, expected[i].x);
    EXPECT_EQ(got[i].y, expected[i].y);
    EXPECT_EQ(got[i].left, expected[i].left);
    EXPECT_EQ(got[i].top, expected[i].top);
    EXPECT_EQ(got[i].right, expected[i].right);
    EXPECT_EQ(got[i].bottom, expected[i].bottom);
  }
}

}  // namespace

TEST_F(SpriteAnimDrawTest, DrawPlacesEveryPartAtItsOffsetInTheInstanceColour) {
  CSpriteAnim anim;
  anim.Init(0, 100, 50);
  anim.m_nStep = 1;
  anim.m_dwColour = 0x80FF0000u;
  anim.Draw(m_Bank);
  ExpectPlacements({{100, 50, 50, 0, 60, 10}, {105, 70, 50, 0, 60, 10}});
  EXPECT_EQ(record::Of(record::Op::SpriteDraw)[1].argb, 0x80FF0000u);
}

// Two whole 40-pixel tiles and a 20-pixel piece fill 100; the instance ends where it began.
TEST_F(SpriteAnimDrawTest, TilingCutsTheLastTileAndRestoresThePosition) {
  CSpriteAnim anim;
  anim.Init(0, 10, 5);
  anim.DrawTiled(m_Bank, 100, -1);
  ExpectPlacements({{10, 5, 0, 0, 40, 20}, {50, 5, 0, 0, 40, 20}, {90, 5, 0, 0, 20, 20}});
  EXPECT_EQ(anim.m_fX, 10.0f);
  EXPECT_EQ(anim.m_fY, 5.0f);

  record::Start();
  anim.DrawTiled(m_Bank, 50, 50);  // rows of 20, 20 and a 10-pixel strip
  ExpectPlacements({{10, 5, 0, 0, 40, 20},
                    {50, 5, 0, 0, 10, 20},
                    {10, 25, 0, 0, 40, 20},
                    {50, 25, 0, 0, 10, 20},
                    {10, 45, 0, 0, 40, 10},
                    {50, 45, 0, 0, 10, 10}});
}

// A cut larger than the part would invert its rectangle: the part is left out instead.
TEST_F(SpriteAnimDrawTest, ClippedAndSubDrawsSkipPartsCutToNothing) {
  CSpriteAnim anim;
  anim.Init(0, 10, 5);
  anim.DrawClipped(m_Bank, 25, -1);
  anim.DrawSub(m_Bank, 4, 3, -1, 10);
  anim.DrawSub(m_Bank, 50, 0, -1, -1);
  anim.DrawClipped(m_Bank, -30, -1);
  ExpectPlacements({{10, 5, 0, 0, 25, 20}, {10, 5, 4, 3, 40, 13}});
}

TEST_F(SpriteAnimDrawTest, SegmentsAreTiledAlongTheirDirectionAndEmptyOnesDrawNothing) {
  CSpriteAnim anim;
  anim.Init(0, 0, 0);
  anim.DrawAlongSegment(m_Bank, 30, 30, 30, 30);
  EXPECT_TRUE(record::Of(record::Op::SpriteDraw).empty());

  anim.DrawAlongSegment(m_Bank, 30, 40, 30, 140);  // straight down, 100 long
  ExpectPlacements({{0, 0, 0, 0, 40, 20}, {40, 0, 0, 0, 40, 20}, {80, 0, 0, 0, 20, 20}});
  const Mat4 m = record::Of(record::Op::SpriteDraw)[0].matrix;
  const Vec3 end = TransformCoord({100, 0, 0}, m);
  EXPECT_NEAR(end.x, 30.0f, 1e-3f);
  EXPECT_NEAR(end.y, 140.0f, 1e-3f);
  EXPECT_TRUE(gfx::GetTransform(g_pSprite) == Identity());
}
