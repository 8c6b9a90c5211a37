// The board's own particle draws and the presets' draws share one generator, so each must take
// its draws in its turn. The expected emission is rebuilt on a spare particle manager from the
// same seed, in the order the board's rules make the calls, and must match particle for particle.
#include <gtest/gtest.h>

#include "board/board_effects.h"
#include "level_fixtures.h"
#include "media/particles.h"
#include "platform/crt.h"
#include "shell/frame_move.h"

namespace {

constexpr uint32_t kSeed = 4242;

class EffectDraws : public ::testing::Test {
 protected:
  void SetUp() override { crt::SeedRandom(2); }
  void TearDown() override {
    g_Level.FreeLevel();
    g_ParticleManager.Clear();
  }

  // Runs one frame from kSeed with the board's unrelated emitters held still (no tick flag this
  // frame, no idle pose ending, no path-preview pop), so only the scripted effects emit. Returns
  // the draw that follows the frame's.
  int SeededFrame() {
    for (float* acc : {&g_fTickAcc25ms, &g_fTickAcc50ms, &g_fTickAcc100ms, &g_fTickAcc250ms,
                       &g_fTickAcc500ms, &g_fTickAcc1s})
      *acc = 0;
    g_Level.m_WalkerAnim.m_fElapsed = 0;
    g_Level.m_fPathPreview = 100;
    for (int x = 0; x < g_Level.m_nColumns; ++x)
      for (int y = 0; y < g_Level.m_nRows; ++y) g_Level.m_ppCells[x][y].m_fPreviewTimer = 0;
    g_ParticleManager.Clear();
    crt::SeedRandom(kSeed);
    m_Driver.Frame();
    return crt::Random();
  }

  // The board's emission against the one rebuilt on `expected`, after the same frame of motion.
  void ExpectSameParticles(CParticleManager& expected) {
    expected.Update(CBoardDriver::kFrameTime);
    const auto& got = g_ParticleManager.m_Particles;
    const auto& want = expected.m_Particles;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const CParticle &g = got[i], &w = want[i];
      EXPECT_EQ(g.m_Anim.m_nAnimation, w.m_Anim.m_nAnimation) << "particle " << i;
      EXPECT_EQ(g.m_Anim.m_nStep, w.m_Anim.m_nStep) << "particle " << i;
      EXPECT_EQ(g.m_nLayer, w.m_nLayer) << "particle " << i;
      EXPECT_EQ(g.m_dwColour, w.m_dwColour) << "particle " << i;
      EXPECT_EQ(g.m_fX, w.m_fX) << "particle " << i;
      EXPECT_EQ(g.m_fY, w.m_fY) << "particle " << i;
      EXPECT_EQ(g.m_fVX, w.m_fVX) << "particle " << i;
      EXPECT_EQ(g.m_fVY, w.m_fVY) << "particle " << i;
      EXPECT_EQ(g.m_fRotation, w.m_fRotation) << "particle " << i;
      EXPECT_EQ(g.m_fSpin, w.m_fSpin) << "particle " << i;
      EXPECT_EQ(g.m_fScale, w.m_fScale) << "particle " << i;
      EXPECT_EQ(g.m_fLifetime, w.m_fLifetime) << "particle " << i;
    }
  }

  CBoardDriver m_Driver;
};

// A run of three on raised ground: in the pass's order (columns from the left), each item throws
// its four debris pieces, each piece drawing velocity then spin, and then its puff takes its draws.
TEST_F(EffectDraws, SwapOnRaisedGroundTakesEachItemsDebrisDrawsBeforeItsPuff) {
  std::vector<uint8_t> level = PlainLevel(6, 5);
  for (int x = 0; x < 6; ++x) level[15 + 3 * x] = 2;  // the top inner row is raised
  ASSERT_EQ(m_Driver.LoadBytes(level), 0);
  ASSERT_TRUE(m_Driver.AdvanceUntilReady());
  PaintTypes({"aabggc", "gcagef", "efdfee", "egefdc", "fgcedd"});
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  // Up to the frame in which the exchange completes and the run is hit and dug.
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [] { return g_Level.FindObject(Swap)->m_fTime + 4 * CBoardDriver::kFrameTime >= 1; }, 60));
  CItem* run[3] = {g_Level.Grid().Item(1, 1), g_Level.Grid().Item(2, 1), g_Level.Grid().Item(3, 1)};
  const int after = SeededFrame();
  ASSERT_EQ(g_Level.FindObject(Swap), nullptr);

  CParticleManager expected;
  crt::SeedRandom(kSeed);
  for (CItem* item : run) {
    for (int j = 0; j < 4; ++j) {
      const Vec2 corner{item->m_fX, item->m_fY}, gravity{g_DebrisGravity[0], g_DebrisGravity[1]};
      Vec2 vel;
      vel.x = RandomU(-200, 200);
      vel.y = RandomU(-200, -150);
      const float spin = RandomU(-2, 2);
      expected.AddParticle(29, 0, j, &corner, &gravity, &vel, 0.7f, 1, 0, 0, spin, 0.2f, 0,
                           0xFFFFFFFF, 128);
    }
    expected.Puff(item->m_fX + 20, item->m_fY + 20, 128);
  }
  EXPECT_EQ(after, crt::Random()) << "the frame took another number of draws";
  ExpectSameParticles(expected);
}

// A zap's arrival: the firework takes its draws, then the burst's colour is drawn from the palette,
// then the burst takes its own; the item it hits throws its copy in the same frame's pass.
TEST_F(EffectDraws, ZapArrivalDrawsTheBurstColourAfterTheFirework) {
  ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  CItem* target = g_Level.Grid().Item(3, 2);
  g_Level.AddObject(ZapFlight, 0, 0, 0, 0, 3, 2, 0, 0);
  CLevelObject* zap = g_Level.FindObject(ZapFlight);
  // From and to the board's origin without a bulge: the arrival lies exactly at (0, 0).
  zap->m_fVX = zap->m_fVY = 0;
  ASSERT_TRUE(m_Driver.AdvanceUntil(
      [&] { return zap->m_fTime + CBoardDriver::kFrameTime >= zap->m_fDuration; }, 120));
  const int after = SeededFrame();
  ASSERT_EQ(g_Level.FindObject(ZapFlight), nullptr);

  CParticleManager expected;
  crt::SeedRandom(kSeed);
  expected.Firework(0, 0, 32);
  const uint32_t colour = g_ItemColours[g_Level.m_Palette[crt::Random() % 5]];
  expected.Burst(0, 0, colour, 32);
  const Vec2 centre{target->m_fX + 20, target->m_fY + 20}, fall{0, 1000};
  Vec2 vel;
  vel.x = RandomU(-300, 300);
  vel.y = RandomU(-350, -250);
  expected.AddParticle(17, 0, target->m_nType, &centre, &fall, &vel, 2, 1, 0, 0, vel.x / 10, 0.4f,
                       0, 0xFFFFFFFF, 8);
  EXPECT_EQ(after, crt::Random()) << "the frame took another number of draws";
  ExpectSameParticles(expected);
}

}  // namespace
