// The ten presets under a seeded generator: how many particles each emits, how many draws it
// takes, and which draw lands in which argument of a representative particle, so a preset that
// takes its draws in another order (or one too many) shows up here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "media/particles.h"
#include "platform/crt.h"

namespace {

constexpr uint32_t kSeed = 1234;
constexpr uint32_t kColour = 0xFF336699u;
constexpr uint8_t kLayer = 32;

using Draws = std::vector<int>;
using Particles = std::vector<CParticle>;

// Scales a raw draw the way the expectations need it: 32767 over 327.67 gives 100, and over
// 5215.18359375 about 6.283, one full turn in radians.
float R(int r, float d) { return static_cast<float>(r) / d; }

// Velocities get an absolute tolerance because a speed times a sine or cosine can land near zero,
// where the few-ulp margin of EXPECT_FLOAT_EQ is too tight for rounding differences.
void ExpectMotion(const CParticle& p, float x, float y, float vx, float vy) {
  EXPECT_FLOAT_EQ(p.m_fX, x);
  EXPECT_FLOAT_EQ(p.m_fY, y);
  EXPECT_NEAR(p.m_fVX, vx, 1e-4f);
  EXPECT_NEAR(p.m_fVY, vy, 1e-4f);
}

// A spark flying along (cos t, sin t) from (x0, y0): the table rows of Burst, Flash and Sparks.
void ExpectSpark(const CParticle& p, float x0, float y0, float t, float r, float speed,
                 float life) {
  // The start offset and the velocity share the angle t, so a spark begins r away from the centre
  // and moves straight outwards.
  ExpectMotion(p, x0 + r * std::cos(t), y0 + r * std::sin(t), speed * std::cos(t),
               speed * std::sin(t));
  EXPECT_FLOAT_EQ(p.m_fLifetime, life);
}

// One table row: emit runs a preset on a fresh manager, particles and draws are the exact totals
// expected, and check compares single particles with the draws, where index 0 is the first draw
// the preset takes. A null check leaves only the totals and the layer tested.
struct Case {
  const char* name;
  std::function<void(CParticleManager&)> emit;
  size_t particles;
  int draws;
  std::function<void(const Particles&, const Draws&)> check;
};

const Case kCases[] = {
    {"Burst", [](CParticleManager& pm) { pm.Burst(100, 200, kColour, kLayer); }, 42, 160,
     [](const Particles& p, const Draws& r) {
       EXPECT_EQ(p[0].m_Anim.m_nAnimation, 10);
       EXPECT_EQ(p[0].m_dwColour, 0x88FFFFFFu);
       // The alpha byte 0x88 is 136, hence 136 / 255.
       EXPECT_FLOAT_EQ(p[0].m_fBaseAlpha, 136.0f / 255.0f);
       EXPECT_FLOAT_EQ(p[0].m_fScaleRate, 2.4f);
       EXPECT_EQ(p[1].m_Anim.m_nAnimation, 11);
       EXPECT_FLOAT_EQ(p[1].m_fSpin, 0.5f);
       EXPECT_EQ(p[2].m_Anim.m_nAnimation, 2);
       EXPECT_EQ(p[2].m_dwColour, kColour);
       // Each spark takes four draws in the order angle, speed, distance, lifetime, which is not
       // the argument order of ExpectSpark. The two particles before it take none, so the first
       // spark starts at draw 0; 40 sparks of four draws make the 160.
       ExpectSpark(p[2], 100, 200, R(r[0], 5215.18359375f), R(r[2], 1638.35f),
                   R(r[1], 327.67f) + 30.0f, R(r[3], 81917.5f) + 0.8f);
       EXPECT_EQ(p[22].m_Anim.m_nAnimation, 1);
       EXPECT_EQ(p[22].m_dwColour, 0xFFFFFFFFu);
       // Twenty sparks of four draws come before this one, so its draws start at 80.
       ExpectSpark(p[22], 100, 200, R(r[80], 5215.18359375f), R(r[82], 1638.35f),
                   R(r[81], 327.67f) + 30.0f, R(r[83], 81917.5f) + 0.8f);
       EXPECT_FLOAT_EQ(p[22].m_fFadeIn, 0.02f);
     }},
    {"Flash", [](CParticleManager& pm) { pm.Flash(50, 60, 2.0f, kColour, kLayer); }, 23, 80,
     [](const Particles& p, const Draws& r) {
       EXPECT_FLOAT_EQ(p[0].m_fScale, 2.0f);
       EXPECT_FLOAT_EQ(p[1].m_fScale, 2.8f);
       EXPECT_FLOAT_EQ(p[1].m_fScaleRate, 2.8f);
       EXPECT_EQ(p[2].m_Anim.m_nAnimation, 11);
       EXPECT_FLOAT_EQ(p[2].m_fScale, 2.4f);
       // Size 2 doubles the speed but leaves distance and lifetime alone. The three particles
       // ahead of the sparks use no draws, so 20 sparks account for all 80.
       ExpectSpark(p[3], 50, 60, R(r[0], 5215.18359375f), R(r[2], 1638.35f),
                   2.0f * (R(r[1], 327.67f) + 30.0f), R(r[3], 163835.0f) + 0.6f);
     }},
    {"Flash of size 0", [](CParticleManager& pm) { pm.Flash(50, 60, 0.0f, kColour, kLayer); }, 23,
     80,
     [](const Particles& p, const Draws&) {
       // A zero size still emits every particle and takes every draw; only scales and speeds
       // collapse to zero.
       EXPECT_FLOAT_EQ(p[0].m_fScale, 0.0f);
       EXPECT_FLOAT_EQ(p[3].m_fVX, 0.0f);
       EXPECT_FLOAT_EQ(p[3].m_fVY, 0.0f);
     }},
    {"Smoke", [](CParticleManager& pm) { pm.Smoke(0, 0, 5, 10.0f, kColour, kLayer); }, 5, 30,
     [](const Particles& p, const Draws& r) {
       // Six draws per particle: angle, x velocity, y velocity, distance, lifetime, starting step.
       // The velocity is drawn apart from the angle, and 32767 over 1638.35 is 20, so each
       // component runs from -10 to 10.
       const float t = R(r[0], 5215.18359375f);
       const float rf = 10.0f * R(r[3], 32767.0f);
       ExpectMotion(p[0], rf * std::cos(t), rf * std::sin(t), R(r[1], 1638.35f) - 10.0f,
                    R(r[2], 1638.35f) - 10.0f);
       EXPECT_FLOAT_EQ(p[0].m_fLifetime, R(r[4], 21844.666f) + 2.0f);
       EXPECT_EQ(p[0].m_Anim.m_nAnimation, 30);
       EXPECT_EQ(p[0].m_bAnimate, 1);
       EXPECT_EQ(p[0].m_Anim.m_nStep, r[5] % 10);
       // The fifth particle's sixth draw is 4 * 6 + 5 = 29, the last of the 30.
       EXPECT_EQ(p[4].m_Anim.m_nStep, r[29] % 10);
     }},
    {"Smoke of none", [](CParticleManager& pm) { pm.Smoke(0, 0, 0, 10.0f, kColour, kLayer); }, 0, 0,
     nullptr},
    {"Sparks", [](CParticleManager& pm) { pm.Sparks(5, 6, kColour, 8.0f, 3, kLayer); }, 6, 24,
     [](const Particles& p, const Draws& r) {
       EXPECT_EQ(p[0].m_Anim.m_nAnimation, 2);
       // A count of 3 gives three coloured sparks followed by three white ones, each with four
       // draws. The distance factor 8 scales the third draw, while the speed comes from the
       // second.
       ExpectSpark(p[0], 5, 6, R(r[0], 5215.18359375f), 8.0f * R(r[2], 32767.0f),
                   R(r[1], 327.67f) + 20.0f, R(r[3], 81917.5f) + 1.4f);
       EXPECT_FLOAT_EQ(p[0].m_fFadeIn, 0.0f);
       EXPECT_EQ(p[3].m_Anim.m_nAnimation, 1);
       EXPECT_EQ(p[3].m_dwColour, 0xFFFFFFFFu);
     }},
    {"Sparks of none", [](CParticleManager& pm) { pm.Sparks(5, 6, kColour, 8.0f, 0, kLayer); }, 0,
     0, nullptr},
    {"Ring", [](CParticleManager& pm) { pm.Ring(1, 2, kColour, 50.0f, kLayer); }, 2, 0,
     [](const Particles& p, const Draws&) {
       EXPECT_FLOAT_EQ(p[0].m_fScale, 2.0f);
       EXPECT_EQ(p[1].m_Anim.m_nAnimation, 21);
       EXPECT_FLOAT_EQ(p[1].m_fScale, 2.5f);
       EXPECT_FLOAT_EQ(p[1].m_fScaleRate, 4.0f);
     }},
    {"RingOfSparks",
     [](CParticleManager& pm) { pm.RingOfSparks(100, 100, kColour, 20, 4, kLayer); }, 5, 8,
     [](const Particles& p, const Draws& r) {
       EXPECT_FLOAT_EQ(p[0].m_fScale, 0.8f);
       // Quarter turns: right, down, left, up on the y-down screen.
       const float dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
       for (int k = 0; k < 4; ++k) {
         const CParticle& s = p[size_t(k) + 1];
         // Particle 0 takes no draws, so spark k is particle k + 1 and owns draws 2k and 2k + 1.
         // The first adds at most 32767 / 163835 = 0.2 to the radius of 20.
         const float out = 20.0f + R(r[2 * k], 163835.0f);
         // The sine or cosine of a quarter turn is not exactly zero in floating point, so these
         // comparisons need an absolute tolerance.
         EXPECT_NEAR(s.m_fX, 100 + out * dirs[k][0], 1e-3f);
         EXPECT_NEAR(s.m_fY, 100 + out * dirs[k][1], 1e-3f);
         EXPECT_NEAR(s.m_fVX, 5 * dirs[k][0], 1e-5f);
         EXPECT_NEAR(s.m_fVY, 5 * dirs[k][1], 1e-5f);
         EXPECT_FLOAT_EQ(s.m_fRotation, R(r[2 * k + 1], 10430.06f));
       }
     }},
    {"Explosion", [](CParticleManager& pm) { pm.Explosion(0, 0, 0.5f, kLayer); }, 55, 302,
     [](const Particles& p, const Draws& r) {
       EXPECT_EQ(p[0].m_dwColour, 0xAAFFFFFFu);
       EXPECT_FLOAT_EQ(p[0].m_fLifetime, R(r[4], 32767.0f) + 1.0f);
       // At strength 0.5, 45 particles of six draws come first, so debris begins at particle 45
       // and draw 270. Eight pieces of four draws then bring the total to 302, and the last two
       // particles take none.
       const float t = R(r[270], 5215.18359375f);
       const float speed = 0.5f * (R(r[271], 655.34f) + 60.0f);
       const float dist = R(r[272], 2184.4666f);
       const CParticle& debris = p[45];
       EXPECT_EQ(debris.m_Anim.m_nAnimation, 5);
       // Debris uses sine for x and cosine for y, the reverse of the sparks; swapping them would
       // mirror the burst without changing any count.
       ExpectMotion(debris, 0.5f * dist * std::sin(t), 0.5f * dist * std::cos(t),
                    speed * std::sin(t), speed * std::cos(t));
       EXPECT_FLOAT_EQ(debris.m_fScale, R(r[273], 81917.5f) + 0.6f + 0.25f);
       // The rotation reuses the direction angle instead of taking a fifth draw.
       EXPECT_FLOAT_EQ(debris.m_fRotation, t);
       EXPECT_FLOAT_EQ(debris.m_fLifetime, 0.4f);
       EXPECT_EQ(p[53].m_Anim.m_nAnimation, 7);
       EXPECT_EQ(p[53].m_Anim.m_nStep, 1);
       EXPECT_FLOAT_EQ(p[54].m_fScale, 3.25f);
     }},
    {"Explosion of strength 0", [](CParticleManager& pm) { pm.Explosion(7, 8, 0.0f, kLayer); }, 40,
     212,
     [](const Particles& p, const Draws&) {
       // With no strength the leading group shrinks to 30 particles, so debris sits at 30 to 37.
       // Its offset and speed are both multiplied by the strength, which leaves it motionless at
       // the centre.
       for (size_t i = 30; i < 38; ++i) ExpectMotion(p[i], 7, 8, 0, 0);
       EXPECT_FLOAT_EQ(p[38].m_fLifetime, 0.3f);
       EXPECT_FLOAT_EQ(p[38].m_fScale, 0.1f);
       EXPECT_FLOAT_EQ(p[39].m_fScale, 3.0f);
     }},
    {"Explosion of strength 1", [](CParticleManager& pm) { pm.Explosion(0, 0, 1.0f, kLayer); }, 70,
     392, nullptr},
    {"Puff", [](CParticleManager& pm) { pm.Puff(10, 20, kLayer); }, 6, 22,
     [](const Particles& p, const Draws& r) {
       EXPECT_EQ(p[0].m_dwColour, 0x99FFFFFFu);
       const CParticle& cloud = p[1];
       // Particle 0 takes no draws, this cloud takes six, and the four particles after it take
       // four each: 6 + 16 = 22.
       ExpectMotion(cloud, 10, 20, R(r[0], 1638.35f) - 10.0f, R(r[1], 1638.35f) - 10.0f);
       EXPECT_FLOAT_EQ(cloud.m_fRotation, R(r[2], 16383.5f));
       EXPECT_FLOAT_EQ(cloud.m_fScale, R(r[3], 54611.664f) + 1.0f);
       EXPECT_FLOAT_EQ(cloud.m_fLifetime, R(r[4], 81917.5f) + 0.4f);
       EXPECT_EQ(cloud.m_Anim.m_nStep, r[5] & 1);
       const float t = R(r[6], 5215.18359375f);
       const float speed = R(r[7], 655.34f) + 50.0f;
       const float dist = R(r[8], 10922.333f);
       ExpectMotion(p[2], 10 + dist * std::sin(t), 20 + dist * std::cos(t), speed * std::sin(t),
                    speed * std::cos(t));
       EXPECT_FLOAT_EQ(p[2].m_fScale, R(r[9], 109223.33f) + 0.5f);
       EXPECT_EQ(p[2].m_Anim.m_nStep, 2);
     }},
    {"Firework", [](CParticleManager& pm) { pm.Firework(0, 0, kLayer); }, 41, 246,
     [](const Particles& p, const Draws& r) {
       // Rebuilds an opaque colour from three successive draws, red first, then green and blue.
       // The conversion truncates: a draw of 16383 gives 127.49 and so 127.
       auto colour = [&](int i) {
         uint32_t c = 0xFF000000u;
         for (int k = 0; k < 3; ++k)
           c |= uint32_t(R(r[size_t(i + k)], 32767.0f) * 255.0f) << (16 - 8 * k);
         return c;
       };
       EXPECT_EQ(p[0].m_dwColour, colour(0));
       // Six draws go on two colours before any spark, so spark draws start at 6. Each spark takes
       // angle, x speed, y speed, distance, scale and lifetime, with separate speeds for the two
       // axes.
       const float t = R(r[6], 5215.18359375f);
       const float dist = R(r[9], 1638.35f);
       ExpectMotion(p[1], dist * std::cos(t), dist * std::sin(t),
                    (R(r[7], 327.67f) + 30.0f) * std::cos(t),
                    (R(r[8], 327.67f) + 30.0f) * std::sin(t));
       EXPECT_FLOAT_EQ(p[1].m_fScale, R(r[10], 23405.0f) + 1.0f);
       EXPECT_FLOAT_EQ(p[1].m_fLifetime, R(r[11], 54611.664f) + 0.8f);
       EXPECT_FLOAT_EQ(p[1].m_fAY, 50.0f);
       EXPECT_EQ(p[1].m_dwColour, colour(0));
       EXPECT_EQ(p[21].m_dwColour, colour(3));
       // The second colour's sparks begin after 20 sparks of six draws, and scale is the fifth
       // draw of a spark: 6 + 120 + 4 = 130.
       EXPECT_FLOAT_EQ(p[21].m_fScale, R(r[6 + 120 + 4], 23405.0f) + 0.6f);
     }},
    {"RisingSmoke", [](CParticleManager& pm) { pm.RisingSmoke(0, 0, kColour, kLayer); }, 3, 12,
     [](const Particles& p, const Draws& r) {
       ExpectMotion(p[0], 0, 0, 0, -15.0f - R(r[0], 6553.4f));
       EXPECT_FLOAT_EQ(p[0].m_fSpin, R(r[1], 16383.5f) - 1.0f);
       EXPECT_FLOAT_EQ(p[0].m_fRotation, R(r[2], 10435.35f));
       EXPECT_FLOAT_EQ(p[0].m_fScale, R(r[3], 81917.5f) + 1.4f);
       // The rise speed is drawn before the two offsets, so draw 4 feeds the velocity and draws 5
       // and 6 the position, each within 20 of the centre.
       ExpectMotion(p[1], R(r[5], 819.175f) - 20.0f, R(r[6], 819.175f) - 20.0f, 0,
                    -15.0f - R(r[4], 6553.4f));
       EXPECT_FLOAT_EQ(p[1].m_fSpin, R(r[7], 16383.5f) - 1.0f);
       EXPECT_FLOAT_EQ(p[1].m_fRotation, R(r[8], 10435.35f));
       EXPECT_FLOAT_EQ(p[1].m_fScale, R(r[9], 81917.5f) + 0.7f);
       EXPECT_EQ(p[2].m_Anim.m_nAnimation, 10);
       // The last particle takes only spin and rotation, completing 4 + 6 + 2 = 12 draws.
       EXPECT_FLOAT_EQ(p[2].m_fSpin, R(r[10], 16383.5f) - 1.0f);
       EXPECT_FLOAT_EQ(p[2].m_fRotation, R(r[11], 10435.35f));
     }},
};

}  // namespace

TEST(EffectPresets, EachPresetEmitsItsCountAndTakesItsDrawsInOrder) {
  crt::RandomGenerator replica(kSeed);
  // Must stay longer than the largest draw count in the table, 392, because the check after
  // emitting reads draws[c.draws].
  Draws draws(400);
  for (int& d : draws) d = replica.Next();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reseeding per case restarts the stream at draw 0, so cases do not depend on their order.
    crt::SeedRandom(kSeed);
    CParticleManager pm;
    c.emit(pm);
    // Fatal on purpose: the checks index particles directly and would read past the end of a short
    // list.
    ASSERT_EQ(pm.m_Particles.size(), c.particles);
    // The next value must be the first one the preset left untaken. This extra draw does no harm,
    // since the next case reseeds.
    EXPECT_EQ(crt::Random(), draws[size_t(c.draws)]) << "draws taken != " << c.draws;
    for (const CParticle& p : pm.m_Particles) EXPECT_EQ(p.m_nLayer, kLayer);
    if (c.check) c.check(pm.m_Particles, draws);
  }
}
