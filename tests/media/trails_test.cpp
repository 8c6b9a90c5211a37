// Ribbon trails: slot hand-out, head updates, fading and the vertex list the device receives.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/particles.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "tests/media/media_fixture.h"

namespace {

uint8_t AlphaOf(const gfx::ScreenVertex& v) { return static_cast<uint8_t>(v.argb >> 24); }

}  // namespace

TEST(Trails, ThirtyFirstStartGetsNoSlotAndStrayIndicesAreIgnored) {
  CParticleManager pm;
  for (int i = 0; i < TRAIL_SLOTS; ++i) EXPECT_EQ(pm.StartTrail(0, 15.0f, 4.5f), i);
  EXPECT_EQ(pm.StartTrail(0, 15.0f, 4.5f), -1);

  CTrail before[TRAIL_SLOTS];
  std::memcpy(before, pm.m_Trails, sizeof before);
  pm.UpdateTrail(-1, 5.0f, 5.0f, 12.0f);
  pm.UpdateTrail(TRAIL_SLOTS, 5.0f, 5.0f, 12.0f);
  pm.UpdateTrail(-1000000, 5.0f, 5.0f, 12.0f);
  EXPECT_EQ(std::memcmp(before, pm.m_Trails, sizeof before), 0);
}

// The first update already records a point (a new slot's timer is 0), so the head, the recorded
// point and the tail anchor stand at one place with alphas 1, 1, 0.
TEST(Trails, FirstHeadUpdateGivesTwoZeroLengthSegments) {
  CParticleManager pm;
  const int slot = pm.StartTrail(1, 15.0f, 4.5f);
  pm.UpdateTrail(slot, 30.0f, 40.0f, 12.0f);
  const CTrail& t = pm.m_Trails[slot];
  EXPECT_FLOAT_EQ(t.m_fAlpha[0], 1.0f);
  EXPECT_FLOAT_EQ(t.m_fAlpha[1], 1.0f);
  EXPECT_FLOAT_EQ(t.m_fAlpha[2], 0.0f);
  EXPECT_LT(t.m_fAlpha[3], 0.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(t.m_Points[i].x, 30.0f);
    EXPECT_FLOAT_EQ(t.m_Points[i].y, 40.0f);
  }
  EXPECT_FLOAT_EQ(t.m_fTimer, 1.0f);

  gfx::ScreenVertex v[TRAIL_MAX_VERTICES];
  ASSERT_EQ(t.BuildQuads(0.0f, 0.0f, v), 2);
  // A zero normal collapses both quads onto the point: nothing visible, and no NaN.
  for (int i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, 30.0f);
    EXPECT_FLOAT_EQ(v[i].y, 40.0f);
  }
}

// Four points with alphas 1, 0.5, 0.25, 0 around two corners: three quads, each far edge on the
// next segment's normal (so every joint is shared, the one before the tail included), offset by
// the origin, in texture column 1.
TEST(Trails, ThreeLivePointsGiveMitredQuadsOffsetByTheOrigin) {
  CTrail t;
  t.Clear();
  t.Start(1, 15.0f, 4.5f);
  t.m_fHalfWidth = 8.0f;
  const Vec2 points[] = {{100, 50}, {60, 50}, {60, 90}, {20, 90}};
  const float alphas[] = {1.0f, 0.5f, 0.25f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    t.m_Points[i] = points[i];
    t.m_fAlpha[i] = alphas[i];
  }
  gfx::ScreenVertex v[TRAIL_MAX_VERTICES];
  ASSERT_EQ(t.BuildQuads(10.0f, 20.0f, v), 3);

  struct Corner {
    float x, y, u, v;
    uint8_t alpha;
  };
  const float u0 = 1.0f / 16.0f, u1 = 2.0f / 16.0f;
  // Vertices 1, 2, 3 and 6 of each quad; 4 and 5 repeat 2 and 3.
  const Corner expected[3][4] = {
      {{110, 62, u0, 0.001f, 255},
       {110, 78, u1, 0.001f, 255},
       {62, 70, u0, 0.249f, 127},
       {78, 70, u1, 0.249f, 127}},
      {{62, 70, u0, 0.001f, 127},
       {78, 70, u1, 0.001f, 127},
       {70, 102, u0, 0.249f, 63},
       {70, 118, u1, 0.249f, 63}},
      {{70, 102, u0, 0.001f, 63},
       {70, 118, u1, 0.001f, 63},
       {30, 102, u0, 0.249f, 0},
       {30, 118, u1, 0.249f, 0}},
  };
  for (int q = 0; q < 3; ++q) {
    const gfx::ScreenVertex* quad = v + q * 6;
    const gfx::ScreenVertex* corners[4] = {&quad[0], &quad[1], &quad[2], &quad[5]};
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "quad " << q << " corner " << c);
      EXPECT_FLOAT_EQ(corners[c]->x, expected[q][c].x);
      EXPECT_FLOAT_EQ(corners[c]->y, expected[q][c].y);
      EXPECT_FLOAT_EQ(corners[c]->z, 0.0f);
      EXPECT_FLOAT_EQ(corners[c]->rhw, 1.0f);
      EXPECT_FLOAT_EQ(corners[c]->u, expected[q][c].u);
      EXPECT_FLOAT_EQ(corners[c]->v, expected[q][c].v);
      EXPECT_EQ(AlphaOf(*corners[c]), expected[q][c].alpha);
      EXPECT_EQ(corners[c]->argb & 0xFFFFFFu, 0xFFFFFFu);
    }
    EXPECT_EQ(std::memcmp(&quad[3], &quad[1], sizeof quad[0]), 0);
    EXPECT_EQ(std::memcmp(&quad[4], &quad[2], sizeof quad[0]), 0);
  }
}

// A last segment of no length (the tail anchor on the first recorded point) gives no normal to
// mitre towards: the segment before it keeps its own width instead of pinching to a point.
TEST(Trails, ZeroLengthTailSegmentDoesNotPinchTheRibbon) {
  CTrail t;
  t.Clear();
  t.Start(0, 15.0f, 4.5f);
  t.m_fHalfWidth = 8.0f;
  t.m_Points[0] = {100, 50};
  t.m_Points[1] = {60, 50};
  t.m_Points[2] = {60, 50};
  t.m_fAlpha[0] = 1.0f;
  t.m_fAlpha[1] = 0.5f;
  t.m_fAlpha[2] = 0.0f;
  gfx::ScreenVertex v[TRAIL_MAX_VERTICES];
  ASSERT_EQ(t.BuildQuads(0.0f, 0.0f, v), 2);
  EXPECT_FLOAT_EQ(v[2].x, 60.0f);
  EXPECT_FLOAT_EQ(v[2].y, 42.0f);
  EXPECT_FLOAT_EQ(v[5].x, 60.0f);
  EXPECT_FLOAT_EQ(v[5].y, 58.0f);
}

TEST(Trails, FifteenLivePointsDrawOnlyThirteenQuads) {
  CTrail t;
  t.Clear();
  t.Start(0, 15.0f, 4.5f);
  for (int i = 0; i < TRAIL_POINTS; ++i) {
    t.m_Points[i] = {float(i * 10), 0.0f};
    t.m_fAlpha[i] = 1.0f;
  }
  gfx::ScreenVertex v[TRAIL_MAX_VERTICES];
  EXPECT_EQ(t.BuildQuads(0.0f, 0.0f, v), 13);
}

// At fade 4.5 a point lasts 1/4.5 s: with 0.05 s frames the fifth ageing takes the last alpha to
// 0, and the sixth, finding nothing lit, frees the slot for the next start.
TEST(Trails, AbandonedTrailFadesOutAndFreesItsSlot) {
  CParticleManager pm;
  const int slot = pm.StartTrail(0, 15.0f, 4.5f);
  pm.UpdateTrail(slot, 0.0f, 0.0f, 12.0f);
  for (int i = 0; i < 5; ++i) pm.UpdateTrails(0.05f);
  EXPECT_TRUE(pm.m_Trails[slot].m_bActive);
  EXPECT_EQ(pm.m_Trails[slot].CountQuads(), 0);
  pm.UpdateTrails(0.05f);
  EXPECT_FALSE(pm.m_Trails[slot].m_bActive);
  EXPECT_EQ(pm.StartTrail(0, 15.0f, 4.5f), slot);
}

// A moving head records a new point every 1/rate seconds and pushes the older ones back.
TEST(Trails, MovingHeadRecordsAPointEachTimerPeriod) {
  CParticleManager pm;
  const int slot = pm.StartTrail(0, 10.0f, 1.0f);
  for (int frame = 0; frame < 3; ++frame) {
    pm.UpdateTrail(slot, float(frame) * 10.0f, 0.0f, 12.0f);
    pm.UpdateTrails(0.05f);  // half a period
  }
  // Recorded at frames 0 and 2; the head follows the object every frame.
  const CTrail& t = pm.m_Trails[slot];
  EXPECT_FLOAT_EQ(t.m_Points[0].x, 20.0f);
  EXPECT_FLOAT_EQ(t.m_Points[1].x, 20.0f);
  EXPECT_FLOAT_EQ(t.m_Points[2].x, 0.0f);
  EXPECT_EQ(t.CountQuads(), 3);
}

// Trails are drawn straight on the device in the middle of the board's sprite batch: the sprites
// queued before them go first, each trail with live points is one additive triangle list offset
// by the origin, and the blend is normal again afterwards.
TEST(Trails, RenderFlushesTheBatchDrawsLiveTrailsAdditivelyAndRestoresTheBlend) {
  RecordedBatch batch;
  gfx::TextureId texture = 0;
  ASSERT_EQ(gfx::CreateTexture(8, 8, &texture), 0);
  ASSERT_EQ(gfx::Draw(g_pSprite, texture, nullptr, nullptr, nullptr, 0xFFFFFFFFu), 0);

  CParticleManager pm;
  const int moving = pm.StartTrail(3, 15.0f, 4.5f);
  pm.UpdateTrail(moving, 10.0f, 20.0f, 6.0f);
  pm.StartTrail(3, 15.0f, 4.5f);  // active, but nothing recorded yet: nothing to draw
  pm.RenderTrails(100.0f, 200.0f);

  const std::vector<record::Call> draws = record::Of(record::Op::DrawScreen);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].count, 12);
  EXPECT_EQ(draws[0].device.source, gfx::Blend::SourceAlpha);
  EXPECT_EQ(draws[0].device.destination, gfx::Blend::One);
  gfx::ScreenVertex first;
  ASSERT_GE(draws[0].data.size(), sizeof first);
  std::memcpy(&first, draws[0].data.data(), sizeof first);
  EXPECT_FLOAT_EQ(first.x, 110.0f);
  EXPECT_FLOAT_EQ(first.y, 220.0f);
  EXPECT_FLOAT_EQ(first.u, 3.0f / 16.0f);
  EXPECT_TRUE(record::MissingFlushes().empty());
  EXPECT_TRUE(record::FrameEndProblems(g_pSprite).empty());
  gfx::ReleaseTexture(texture);
}
