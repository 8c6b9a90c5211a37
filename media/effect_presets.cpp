// The ten preset effects. Every constant is part of the game's look, and every random draw is
// its own statement, in the order the effect takes them, so a seeded run replays exactly.
#include <algorithm>
#include <cmath>

#include "media/particles.h"
#include "media/sprite_draw.h"
#include "platform/crt.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHalfWhite = 0x88FFFFFFu;

// One fresh draw of the game's generator, scaled: R(327.67) lies in 0..100.
float R(float fDivisor) { return static_cast<float>(crt::Random()) / fDivisor; }

// A direction from 0 to 2 pi.
float Theta() { return R(5215.18359375f); }

// Angle 0 points along +x and a quarter turn along +y. Heading uses the same convention, so one
// angle given to both sends a particle straight out from the centre.
Vec2 Along(float x, float y, float fDistance, float fAngle) {
  return {x + fDistance * std::cos(fAngle), y + fDistance * std::sin(fAngle)};
}

Vec2 Heading(float fSpeed, float fAngle) {
  return {fSpeed * std::cos(fAngle), fSpeed * std::sin(fAngle)};
}

// The showers of Burst and Flash: direction, speed, then a start up to 20 px out, then life.
void EmitShower(CParticleManager& pm, int nAnim, float x, float y, float fSpeedScale,
                float fLifeDivisor, float fLifeBase, uint32_t dwColour, uint8_t nLayer) {
  for (int i = 0; i < 20; ++i) {
    // C++ leaves the evaluation order of call arguments open, so each draw goes into a local
    // first; the same seed then gives the same angle, speed, distance and life.
    const float t = Theta();
    const float fSpeed = fSpeedScale * (R(327.67f) + 30.0f);
    const float r = R(1638.35f);
    const float fLife = R(fLifeDivisor) + fLifeBase;
    const Vec2 pos = Along(x, y, r, t);
    const Vec2 vel = Heading(fSpeed, t);
    pm.AddParticle(nAnim, 0, 0, &pos, nullptr, &vel, fLife, 1.0f, -0.1f, 0.0f, 0.0f, 0.3f, 0.02f,
                   dwColour, nLayer);
  }
}

// The twinkling puffs of Smoke and Explosion: scattered over a disc, drifting slowly, each
// starting somewhere in its looping animation.
struct PuffCloud {
  // Smoke and Explosion fill this struct by position, so swapping two of the floats would still
  // compile but change the effect. fRadius is the farthest a puff starts from (x, y).
  float x, y, fRadius;
  float fLifeDivisor, fLifeBase;  // life = R(divisor) + base
  uint32_t dwColour;
  uint8_t nLayer;
};

void EmitPuffs(CParticleManager& pm, const PuffCloud& c, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const float t = Theta();
    const float vx = R(1638.35f) - 10.0f;
    const float vy = R(1638.35f) - 10.0f;
    // R(32767) lies in 0..1. The distance is uniform along the radius, not over the area, so puffs
    // crowd towards the centre: about half start within half the radius, a quarter of the disc.
    const float r = c.fRadius * R(32767.0f);
    const float fLife = R(c.fLifeDivisor) + c.fLifeBase;
    const int nStep = crt::Random() % 10;
    const Vec2 pos = Along(c.x, c.y, r, t);
    const Vec2 vel{vx, vy};
    pm.AddParticle(30, 1, nStep, &pos, nullptr, &vel, fLife, 0.6f, -0.1f, 0.0f, 0.0f, 0.3f, 0.02f,
                   c.dwColour, c.nLayer);
  }
}

void EmitSparks(CParticleManager& pm, int nAnim, float x, float y, float fRadius, int nCount,
                uint32_t dwColour, uint8_t nLayer) {
  for (int i = 0; i < nCount; ++i) {
    const float t = Theta();
    const float fSpeed = R(327.67f) + 20.0f;
    const float r = fRadius * R(32767.0f);
    const float fLife = R(81917.5f) + 1.4f;
    const Vec2 pos = Along(x, y, r, t);
    const Vec2 vel = Heading(fSpeed, t);
    pm.AddParticle(nAnim, 0, 0, &pos, nullptr, &vel, fLife, 1.0f, -0.1f, 0.0f, 0.0f, 0.3f, 0.0f,
                   dwColour, nLayer);
  }
}

// Firework sparks fall under gravity; x and y speeds are separate draws.
void EmitFallingSparks(CParticleManager& pm, int nAnim, float x, float y, float fScaleBase,
                       uint32_t dwColour, uint8_t nLayer) {
  const Vec2 gravity{0.0f, 50.0f};
  for (int i = 0; i < 20; ++i) {
    const float t = Theta();
    const float fSpeedX = R(327.67f) + 30.0f;
    const float fSpeedY = R(327.67f) + 30.0f;
    const float r = R(1638.35f);
    // Adds 0..1.4 to the base, so Firework's bases of 1.0 and 0.6 give scales of 1.0..2.4 and
    // 0.6..2.0.
    const float fScale = R(23405.0f) + fScaleBase;
    const float fLife = R(54611.664f) + 0.8f;
    const Vec2 pos = Along(x, y, r, t);
    // The shared angle keeps the velocity in the same quadrant as the start offset, but unequal
    // speeds turn it off the radial line: at 45 degrees, speeds of 120 and 40 send the spark off
    // much flatter.
    const Vec2 vel{fSpeedX * std::cos(t), fSpeedY * std::sin(t)};
    pm.AddParticle(nAnim, 0, 0, &pos, &gravity, &vel, fLife, fScale, -0.1f, 0.0f, 0.0f, 0.3f, 0.0f,
                   dwColour, nLayer);
  }
}

// One opaque random colour: red, green, blue, each 0..255, drawn in that order.
uint32_t RandomColour() {
  // The fraction 0..1 is cut to 0..255, so no channel spills into its neighbour when shifted. A
  // draw of 16384 gives 127, and 255 comes up only for the generator's top value, 32767.
  const uint32_t r = static_cast<uint32_t>(R(32767.0f) * 255.0f);
  const uint32_t g = static_cast<uint32_t>(R(32767.0f) * 255.0f);
  const uint32_t b = static_cast<uint32_t>(R(32767.0f) * 255.0f);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

void CParticleManager::Burst(float x, float y, uint32_t dwColour, uint8_t nLayer) {
  const Vec2 at{x, y};
  AddParticle(10, 0, 0, &at, nullptr, nullptr, 0.6f, 0.6f, 2.4f, 0.0f, 0.0f, 0.4f, 0.1f, kHalfWhite,
              nLayer);
  AddParticle(11, 0, 0, &at, nullptr, nullptr, 1.2f, 1.4f, -0.3f, 0.0f, 0.5f, 0.3f, 0.1f, dwColour,
              nLayer);
  // Lives are 0.8..1.2 in both showers. Each takes 80 draws of its own, so swapping the calls
  // would hand the coloured sparks the white ones' values.
  EmitShower(*this, 2, x, y, 1.0f, 81917.5f, 0.8f, dwColour, nLayer);
  EmitShower(*this, 1, x, y, 1.0f, 81917.5f, 0.8f, kWhite, nLayer);
}

// fSize scales the sprites and the shower's speed, but not the sparks' start distance or their
// lives of 0.6..0.8. At fSize 2 the sparks fly at 60..260.
void CParticleManager::Flash(float x, float y, float fSize, uint32_t dwColour, uint8_t nLayer) {
  const Vec2 at{x, y};
  AddParticle(21, 0, 0, &at, nullptr, nullptr, 0.6f, fSize, 2.0f, 0.0f, 0.0f, 0.4f, 0.1f,
              kHalfWhite, nLayer);
  AddParticle(21, 0, 0, &at, nullptr, nullptr, 0.6f, fSize * 1.4f, 2.8f, 0.0f, 0.0f, 0.4f, 0.1f,
              kHalfWhite, nLayer);
  AddParticle(11, 0, 0, &at, nullptr, nullptr, 1.0f, fSize * 1.2f, -0.3f, 0.0f, 0.5f, 0.3f, 0.1f,
              dwColour, nLayer);
  EmitShower(*this, 2, x, y, fSize, 163835.0f, 0.6f, dwColour, nLayer);
}

void CParticleManager::Smoke(float x, float y, int nCount, float fRadius, uint32_t dwColour,
                             uint8_t nLayer) {
  // R adds 0..1.5 here, so puffs live 2..3.5. A count of zero or less emits nothing.
  EmitPuffs(*this, {x, y, fRadius, 21844.666f, 2.0f, dwColour, nLayer}, nCount);
}

void CParticleManager::Sparks(float x, float y, uint32_t dwColour, float fRadius, int nCount,
                              uint8_t nLayer) {
  EmitSparks(*this, 2, x, y, fRadius, nCount, dwColour, nLayer);
  // nCount applies to each call, so 10 emits 20 sparks; the white ones draw their own angles.
  EmitSparks(*this, 1, x, y, fRadius, nCount, kWhite, nLayer);
}

void CParticleManager::Ring(float x, float y, uint32_t dwColour, float fSize, uint8_t nLayer) {
  const Vec2 at{x, y};
  // fSize becomes a scale: 50 gives 50 / 25 = 2 here and 50 / 20 = 2.5 for the shorter-lived
  // second sprite.
  AddParticle(11, 0, 0, &at, nullptr, nullptr, 0.6f, fSize / 25.0f, -0.3f, 0.0f, 0.5f, 0.3f, 0.1f,
              dwColour, nLayer);
  AddParticle(21, 0, 0, &at, nullptr, nullptr, 0.4f, fSize / 20.0f, 4.0f, 0.0f, 0.5f, 0.4f, 0.1f,
              kWhite, nLayer);
}

void CParticleManager::RingOfSparks(float x, float y, uint32_t dwColour, float fRadius, int nCount,
                                    uint8_t nLayer) {
  const Vec2 at{x, y};
  AddParticle(11, 0, 0, &at, nullptr, nullptr, 0.6f, fRadius / 25.0f, -0.3f, 0.0f, 0.5f, 0.3f, 0.1f,
              dwColour, nLayer);
  for (int k = 0; k < nCount; ++k) {
    // With 8 sparks, k = 2 sits at a quarter turn. k stops at nCount - 1, so no spark doubles the
    // first, and a count of 0 never reaches the division.
    const float a = static_cast<float>(k) * kTwoPi / static_cast<float>(nCount);
    const float r = fRadius + R(163835.0f);
    const float fRotation = R(10430.06f);
    const Vec2 pos = Along(x, y, r, a);
    const Vec2 vel = Heading(5.0f, a);
    AddParticle(1, 0, 0, &pos, nullptr, &vel, 2.0f, 1.0f, -0.1f, fRotation, 0.6f, 0.3f, 0.1f,
                dwColour, nLayer);
  }
}

// Debris flies along (sin, cos) of its angle, unlike the other presets' (cos, sin).
void CParticleManager::Explosion(float x, float y, float s, uint8_t nLayer) {
  // Saturated well inside int, so an absurd strength cannot overflow the subtraction.
  const int nPuffs = 30 - std::max(TruncToInt(-30.0f * s), -100000);
  // A strength of 1 gives 30 - (-30) = 60 puffs, 0.5 gives 45 and 0 still gives 30; the limit
  // holds the count to 100030.
  EmitPuffs(*this, {x, y, 50.0f * s, 32767.0f, 1.0f, 0xAAFFFFFFu, nLayer}, nPuffs);
  for (int i = 0; i < 8; ++i) {
    const float t = Theta();
    const float fSpeed = s * (R(655.34f) + 60.0f);
    const float r = R(2184.4666f);
    const float fScale = R(81917.5f) + 0.6f + 0.5f * s;
    // s stretches both the start distance of 0..15 and the speed of 60..110: at strength 2, pieces
    // start up to 30 out and fly at 120..220.
    const Vec2 pos{x + s * r * std::sin(t), y + s * r * std::cos(t)};
    const Vec2 vel{fSpeed * std::sin(t), fSpeed * std::cos(t)};
    // t is passed as the rotation too, so each piece is turned by the angle it flies along.
    AddParticle(5, 0, 0, &pos, nullptr, &vel, 0.1f * s + 0.35f, fScale, 0.2f, t, 0.0f, 0.3f, 0.0f,
                kWhite, nLayer);
  }
  const Vec2 at{x, y};
  AddParticle(7, 0, 1, &at, nullptr, nullptr, 0.1f * s + 0.3f, 0.1f + 0.1f * s, 6.0f, 0.0f, 0.6f,
              0.2f, 0.05f, kHalfWhite, nLayer);
  AddParticle(4, 0, 0, &at, nullptr, nullptr, 0.25f, 0.5f * s + 3.0f, -6.0f, 0.0f, -0.4f, 0.18f,
              0.0f, kWhite, nLayer);
}

void CParticleManager::Puff(float x, float y, uint8_t nLayer) {
  const Vec2 at{x, y};
  AddParticle(4, 0, 0, &at, nullptr, nullptr, 0.3f, 1.0f, -0.4f, 0.0f, -0.4f, 0.1f, 0.0f,
              0x99FFFFFFu, nLayer);
  {
    const float vx = R(1638.35f) - 10.0f;
    const float vy = R(1638.35f) - 10.0f;
    const float fRotation = R(16383.5f);
    const float fScale = R(54611.664f) + 1.0f;
    const float fLife = R(81917.5f) + 0.4f;
    // Step 0 or 1 at random; the four flying bits below use step 2 of the same animation.
    const int nStep = crt::Random() & 1;
    const Vec2 vel{vx, vy};
    AddParticle(6, 0, nStep, &at, nullptr, &vel, fLife, fScale, 0.1f, fRotation, 0.0f, 0.4f, 0.1f,
                kWhite, nLayer);
  }
  for (int i = 0; i < 4; ++i) {
    const float t = Theta();
    const float fSpeed = R(655.34f) + 50.0f;
    const float r = R(10922.333f);
    // Scale 0.5..0.8, against 1.0..1.6 for the drifting piece above.
    const float fScale = R(109223.33f) + 0.5f;
    const Vec2 pos{x + r * std::sin(t), y + r * std::cos(t)};
    const Vec2 vel{fSpeed * std::sin(t), fSpeed * std::cos(t)};
    AddParticle(6, 0, 2, &pos, nullptr, &vel, 0.4f, fScale, 0.1f, t, 0.0f, 0.2f, 0.0f, kWhite,
                nLayer);
  }
}

void CParticleManager::Firework(float x, float y, uint8_t nLayer) {
  // Both colours are drawn before any spark; moving the second between the showers would shift the
  // draws that follow.
  const uint32_t dwA = RandomColour();
  const uint32_t dwB = RandomColour();
  const Vec2 at{x, y};
  AddParticle(11, 0, 0, &at, nullptr, nullptr, 0.6f, 0.8f, -0.3f, 0.0f, 0.5f, 0.3f, 0.1f, dwA,
              nLayer);
  EmitFallingSparks(*this, 2, x, y, 1.0f, dwA, nLayer);
  EmitFallingSparks(*this, 1, x, y, 0.6f, dwB, nLayer);
}

void CParticleManager::RisingSmoke(float x, float y, uint32_t dwColour, uint8_t nLayer) {
  const Vec2 at{x, y};
  {
    // Negative y is up the screen, so the smoke rises at 15..20.
    const float vy = -15.0f - R(6553.4f);
    const float fSpin = R(16383.5f) - 1.0f;
    const float fRotation = R(10435.35f);
    const float fScale = R(81917.5f) + 1.4f;
    const Vec2 vel{0.0f, vy};
    AddParticle(9, 0, 0, &at, nullptr, &vel, 1.4f, fScale, -0.4f, fRotation, fSpin, 0.5f, 0.1f,
                dwColour, nLayer);
  }
  {
    const float vy = -15.0f - R(6553.4f);
    const float rx = R(819.175f);
    const float ry = R(819.175f);
    const float fSpin = R(16383.5f) - 1.0f;
    const float fRotation = R(10435.35f);
    const float fScale = R(81917.5f) + 0.7f;
    // rx and ry lie in 0..40, so the second plume starts up to 20 to either side of the point on
    // each axis.
    const Vec2 pos{x + rx - 20.0f, y + ry - 20.0f};
    const Vec2 vel{0.0f, vy};
    AddParticle(9, 0, 0, &pos, nullptr, &vel, 1.2f, fScale, 0.4f, fRotation, fSpin, 0.5f, 0.1f,
                dwColour, nLayer);
  }
  // The third sprite draws only its spin, -1..1, and its rotation; its position, scale and life
  // are fixed.
  const float fSpin = R(16383.5f) - 1.0f;
  const float fRotation = R(10435.35f);
  AddParticle(10, 0, 0, &at, nullptr, nullptr, 0.6f, 0.4f, 0.7f, fRotation, fSpin, 0.5f, 0.0f,
              dwColour, nLayer);
}
