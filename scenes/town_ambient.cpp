// What the town does by itself: chimney and fire smoke, the building-11 cycle and the visitors'
// hints about the next building to buy.
#include <cmath>

#include "base/frame_input.h"
#include "interface/records.h"
#include "media/particles.h"
#include "platform/crt.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

namespace {

struct Chimney {
  float x, y, direction;
};
// The always-present houses of the map carry these chimneys and fires.
constexpr Chimney kChimneys[9] = {{270, 84, 0},      {280, 84, 0},      {333, 133, -1.0f},
                                  {63, 364, -3.0f},  {234, 298, -2.6f}, {182, 307, -2.6f},
                                  {345, 189, -1.4f}, {35, 400, -2.3f},  {351, 218, -1.4f}};
constexpr float kFires[2][2] = {{30, 390}, {217, 303}};

void ChimneyPuff() {
  const Chimney& c = kChimneys[crt::Random() % 9];
  const float a = c.direction + TownRandom(-0.2f, 0.2f);
  Vec2 pos;
  pos.x = c.x + TownRandom(-4, 4);
  pos.y = c.y + TownRandom(-4, 4);
  const Vec2 vel{5 * std::cos(a), -5 * std::sin(a)};
  const float lifetime = TownRandom(1.0f, 1.4f);
  const float scale = TownRandom(0.5f, 0.7f);
  const int step = crt::Random() % 2;
  g_ParticleManager.AddParticle(25, 0, step, &pos, nullptr, &vel, lifetime, scale, 0, -a, 0, 0.6f,
                                0.4f, 0x55FFFFFF, 0x20);
}

void FirePuff() {
  const float* f = kFires[crt::Random() % 2];
  Vec2 pos;
  pos.x = f[0] + TownRandom(-4, 4);
  pos.y = f[1] + TownRandom(-4, 4);
  const Vec2 vel{1, 0};
  const float lifetime = TownRandom(3, 4);
  const float scale = TownRandom(0.8f, 1.2f);
  g_ParticleManager.AddParticle(25, 0, 2, &pos, nullptr, &vel, lifetime, scale, 0, 0, 0, 1, 1,
                                0x77FFFFFF, 0x20);
}

}  // namespace

void CTown::UpdateSmoke() {
  if (g_bTick50ms) ChimneyPuff();
  if (g_bTick500ms) FirePuff();
}

// A 20-s cycle: the vehicle leaves building 11 with a sound and smokes along its way.
void CTown::UpdateBuilding11(float dt) {
  const float before = m_fBuilding11Clock;
  m_fBuilding11Clock += dt / 10;
  if (m_fBuilding11Clock > 2) m_fBuilding11Clock = 0;
  if (!IsBuildingBought(11)) return;
  const float t = m_fBuilding11Clock;
  if (before <= 0.07f && t > 0.07f) TownSound(36);
  if (t > 0.07f && t < 1 && g_bTick250ms) {
    const Vec2 pos{506 + 396 * t, 72 + 229 * t}, vel{0, -15};
    const float lifetime = TownRandom(1.0f, 1.4f);
    const float scale = TownRandom(0.4f, 0.8f);
    const float rotation = TownRandom(0, 3.1415927f);
    const float spin = TownRandom(-3, 3);
    g_ParticleManager.AddParticle(9, 0, 0, &pos, nullptr, &vel, lifetime, scale, 0.2f, rotation,
                                  spin, 0.4f, 0.1f, 0x88FFFFFF, 2);
  }
}

// Every 10 s a random visitor names the first building still to buy.
void CTown::UpdateHints(float dt) {
  m_fHintTimer += dt;
  if (m_fHintTimer < 10) return;
  m_fHintTimer = 0;
  m_nHintVisitor = m_Visitors.empty() ? -1 : crt::Random() % int(m_Visitors.size());
  const int b = FirstUnboughtBuilding();
  if (b < 0 || m_nHintVisitor < 0) {
    m_nHintVisitor = -1;
    return;
  }
  const int phrase = 112 + crt::Random() % 9;
  TownSetString(89, crt::Format(u"%s %s", TownText(phrase), TownText(121 + b)).c_str());
}
