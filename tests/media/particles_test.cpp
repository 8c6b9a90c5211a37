// Sprite and text particles: motion, fades, removal, layer masks and blending, and one real
// offscreen frame of an additive burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/folders.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "tests/media/media_fixture.h"

namespace {

uint8_t DrawnAlpha(const CParticle& p) { return static_cast<uint8_t>(p.m_Anim.m_dwColour >> 24); }

// A particle at rest with everything but the fades left at its defaults.
void AddPlain(CParticleManager& pm, float fLifetime, float fFadeOut, float fFadeIn,
              uint8_t nLayer = 1, int nAnim = 0, uint8_t bAnimate = 0) {
  pm.AddParticle(nAnim, bAnimate, 0, nullptr, nullptr, nullptr, fLifetime, 1.0f, 0.0f, 0.0f, 0.0f,
                 fFadeOut, fFadeIn, 0xFFFFFFFFu, nLayer);
}

}  // namespace

// Lifetime 1, fade-out 0.5, frames of 1/8 s: full alpha until age 0.5, then a linear fall, and
// gone on the update that takes the age to 1.
TEST(Particles, FadeOutHoldsBaseAlphaThenFallsAndLifetimeEndsIt) {
  CParticleManager pm;
  AddPlain(pm, 1.0f, 0.5f, 0.0f);
  const uint8_t expected[] = {255, 255, 255, 255, 255, 191, 127};  // ages 0 .. 0.75
  for (uint8_t alpha : expected) {
    pm.Update(0.125f);
    ASSERT_EQ(pm.m_Particles.size(), 1u);
    EXPECT_EQ(DrawnAlpha(pm.m_Particles[0]), alpha);
  }
  pm.Update(0.125f);
  EXPECT_TRUE(pm.m_Particles.empty());
}

TEST(Particles, FadeInStartsTransparentAndIsHalfwayAtHalfTheFade) {
  CParticleManager pm;
  pm.AddParticle(0, 0, 0, nullptr, nullptr, nullptr, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f,
                 0xCC123456u, 1);
  pm.Update(0.05f);
  EXPECT_EQ(pm.m_Particles[0].m_Anim.m_dwColour, 0x00123456u);
  pm.Update(0.05f);
  // Base alpha 0xCC / 255 = 0.8, halved.
  EXPECT_EQ(pm.m_Particles[0].m_Anim.m_dwColour, 0x66123456u);
}

// The position step uses the velocity already changed by the acceleration this frame.
TEST(Particles, VelocityChangesBeforeThePositionMoves) {
  CParticleManager pm;
  const Vec2 pos{10.0f, 20.0f}, accel{4.0f, -8.0f}, vel{2.0f, 0.0f};
  pm.AddParticle(0, 0, 0, &pos, &accel, &vel, 2.0f, 1.0f, 0.5f, 0.25f, 1.0f, 0.0f, 0.0f,
                 0xFFFFFFFFu, 1);
  pm.Update(0.5f);
  const CParticle& p = pm.m_Particles[0];
  EXPECT_FLOAT_EQ(p.m_fVX, 4.0f);
  EXPECT_FLOAT_EQ(p.m_fVY, -4.0f);
  EXPECT_FLOAT_EQ(p.m_fX, 12.0f);
  EXPECT_FLOAT_EQ(p.m_fY, 18.0f);
  EXPECT_FLOAT_EQ(p.m_fScale, 1.25f);
  EXPECT_FLOAT_EQ(p.m_fRotation, 0.75f);
}

// Animation 0 of the fixture bank has two 0.1 s steps and stops; animation 1 loops.
TEST(Particles, FinishedAnimationEndsItsParticleBeforeItsLifetime) {
  InstallMediaArchive({{"000-anims.spr", AnimationBankBytes()}});
  CParticleManager pm;
  ASSERT_EQ(pm.LoadSprites(0), 0);
  AddPlain(pm, 5.0f, 0.0f, 0.0f, 1, 0, 1);
  AddPlain(pm, 5.0f, 0.0f, 0.0f, 1, 1, 1);
  AddPlain(pm, 5.0f, 0.0f, 0.0f, 1, 0, 0);  // not animated: its animation never ends
  pm.Update(0.1f);
  EXPECT_EQ(pm.m_Particles.size(), 3u);
  pm.Update(0.1f);
  ASSERT_EQ(pm.m_Particles.size(), 2u);
  EXPECT_EQ(pm.m_Particles[0].m_Anim.m_nAnimation, 1);
  EXPECT_EQ(pm.m_Particles[1].m_bAnimate, 0);
}

TEST(Particles, TextKeepsFiftyGlyphsAndOnlyItsLifetimeEndsIt) {
  CParticleManager pm;
  std::vector<uint16_t> glyphs(60);
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<uint16_t>(i);
  const Vec2 pos{5.0f, 6.0f};
  pm.AddText(glyphs.data(), 60, 1, &pos, nullptr, nullptr, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f,
             0xFF00FF00u, 64);
  ASSERT_EQ(pm.m_Texts.size(), 1u);
  const CTextParticle& t = pm.m_Texts[0];
  EXPECT_EQ(t.m_nGlyphCount, 50);
  EXPECT_EQ(t.m_Glyphs[49], 49);
  EXPECT_FLOAT_EQ(t.m_fX, 5.0f);
  pm.Update(0.25f);
  EXPECT_EQ(pm.m_Texts[0].m_dwColour, 0xFF00FF00u);
  pm.Update(0.125f);
  EXPECT_EQ(pm.m_Texts[0].m_dwColour >> 24, 127u);  // a quarter second left of a half
  pm.Update(0.125f);
  EXPECT_TRUE(pm.m_Texts.empty());
}

// Mask 0x06 takes layers 0x02 and 0x04 only; the additive pass flushes before and after its
// particles and leaves the destination blend at inverse source alpha.
TEST(Particles, RenderDrawsTheMaskedLayersAndAdditiveRestoresTheBlend) {
  RecordedBatch batch;
  CParticleManager pm;
  const uint8_t layers[] = {0x01, 0x02, 0x08, 0x04, 0x80};
  for (int i = 0; i < 5; ++i) {
    const Vec2 pos{float(10 * (i + 1)), 0.0f};
    pm.AddParticle(0, 0, 0, &pos, nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                   0xFFFFFFFFu, layers[i]);
  }
  pm.Render(0x06, true);

  std::vector<float> placedAt;
  for (const record::Call& c : record::Of(record::Op::SpriteSetTransform))
    placedAt.push_back(c.matrix.m[3][0]);
  EXPECT_EQ(placedAt, (std::vector<float>{20.0f, 40.0f, 0.0f}));  // then back to identity

  std::vector<int> destinations;
  for (const record::Call& c : record::Of(record::Op::SetState))
    if (c.state == record::State::BlendFactors) destinations.push_back(c.value2);
  EXPECT_EQ(destinations,
            (std::vector<int>{int(gfx::Blend::One), int(gfx::Blend::InverseSourceAlpha)}));
  EXPECT_EQ(record::Of(record::Op::SpriteFlush).size(), 2u);
  EXPECT_TRUE(record::MissingFlushes().empty());
  EXPECT_TRUE(record::FrameEndProblems(g_pSprite).empty());
}

TEST(Particles, NormalRenderOfAnUnmatchedMaskChangesNoState) {
  RecordedBatch batch;
  CParticleManager pm;
  AddPlain(pm, 1.0f, 0.0f, 0.0f, 0x10);
  pm.Render(0x01, false);
  pm.Render(0x01, true);
  EXPECT_TRUE(record::Of(record::Op::SetState).empty());
  EXPECT_TRUE(record::Of(record::Op::SpriteFlush).empty());
}

TEST(Particles, ClearDropsParticlesAndTextsButKeepsTrails) {
  CParticleManager pm;
  AddPlain(pm, 1.0f, 0.0f, 0.0f);
  const uint16_t glyph = 3;
  pm.AddText(&glyph, 1, 0, nullptr, nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             0xFFFFFFFFu, 1);
  const int slot = pm.StartTrail(0, 15.0f, 4.5f);
  pm.UpdateTrail(slot, 1.0f, 2.0f, 12.0f);
  pm.Clear();
  EXPECT_TRUE(pm.m_Particles.empty());
  EXPECT_TRUE(pm.m_Texts.empty());
  EXPECT_TRUE(pm.m_Trails[slot].m_bActive);
  EXPECT_EQ(pm.m_Trails[slot].CountQuads(), 2);
}

// ---- one real offscreen frame ---------------------------------------------------------------

namespace {

constexpr uint32_t kBackground = 0xFF181818u;
std::vector<uint8_t> g_Frame;

void RenderBurstFrame(double, float) {
  gfx::Clear(kBackground, 1.0f);
  gfx::BeginScene();
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  g_ParticleManager.Render(0x40, true);
  gfx::End(g_pSprite);
  gfx::EndScene();
}

bool ReadBack(int, void*) { return gfx::ReadFrame(g_Frame); }

// Mean of the red, green and blue bytes over a square of the frame.
double Brightness(int cx, int cy, int half) {
  double sum = 0.0;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum += g_Frame[(size_t(y) * 800 + size_t(x)) * 4 + size_t(c)];
  return sum / (3.0 * n);
}

// The brightest pixel (mean of red, green and blue) of a rectangle, both corners included.
double Brightest(int x0, int y0, int x1, int y1) {
  double best = 0.0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) best = std::max(best, Brightness(x, y, 0));
  return best;
}

}  // namespace

// The built effects bank, a burst on the additive screen layer a few frames old, over a dark
// clear: the burst's middle is much brighter than the background, a far corner is untouched, and
// the blend is back to normal afterwards.
TEST(ParticleFrame, AdditiveBurstBrightensItsRegionOnly) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  app::HeadlessConfig config;
  config.frames = 1;
  config.afterFrame = ReadBack;
  app::EnableHeadless(config);
  app::Callbacks callbacks;
  callbacks.deviceCreated = OnCreateDevice;
  callbacks.deviceReset = OnResetDevice;
  callbacks.deviceLost = OnLostDevice;
  callbacks.deviceDestroyed = OnDestroyDevice;
  callbacks.frameRender = RenderBurstFrame;
  app::SetCallbacks(callbacks);
  char name[] = "test";
  char* argv[] = {name, nullptr};
  ASSERT_EQ(app::Init(1, argv), 0);
  ASSERT_EQ(app::CreateMainWindow(u"test"), 0);
  ASSERT_EQ(app::CreateDevice(true), 0);
  ASSERT_EQ(g_ParticleManager.LoadSprites(MediaEntry(MEDIA_EFFECTS)), 0);
  crt::SeedRandom(5);
  g_ParticleManager.Burst(400.0f, 300.0f, 0xFFFF8020u, 0x40);
  for (int i = 0; i < 3; ++i) g_ParticleManager.Update(0.05f);
  EXPECT_EQ(app::MainLoop(), 0);
  const gfx::DeviceState state = gfx::GetState();
  app::Shutdown();

  ASSERT_EQ(g_Frame.size(), size_t(800) * 600 * 4);
  const double background = 0x18;
  EXPECT_NEAR(Brightness(60, 60, 10), background, 1.0);
  EXPECT_GT(Brightness(400, 300, 12), background + 60.0);
  // Above the ring, left of its top, no particle reaches: a sprite that sampled the trail strip
  // above its rectangle in the effects texture would draw a faint line along its top edge.
  EXPECT_LE(Brightest(356, 248, 392, 256), background + 2.0);
  EXPECT_EQ(state.destination, gfx::Blend::InverseSourceAlpha);
}
