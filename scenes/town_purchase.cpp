// The buildings: their roles, a purchase from the click on its slot to the end of the slot's
// press, and the resource top-up before the last regular level (their booking is the economy's,
// interface/economy.cpp).
#include <algorithm>
#include <cmath>

#include "interface/economy.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "media/particles.h"
#include "media/sprite_anim.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

namespace {

constexpr float kCounterX[3] = {520, 624, 729};
constexpr float kCounterY = 28;

// A flash and a rising amount at a resource's counter.
void CounterFeedback(int r, const char16_t* szFormat, int nAmount, uint32_t dwColour) {
  const Vec2 pos{kCounterX[r], kCounterY}, vel{0, -10};
  g_ParticleManager.Flash(pos.x, pos.y, 1, 0xFFFFFFFF, 0x40);
  const std::u16string text = crt::Format(szFormat, nAmount);
  const std::vector<uint16_t> glyphs =
      g_pStrings ? g_pStrings->TextToGlyphs(text.c_str()) : std::vector<uint16_t>{};
  g_ParticleManager.AddText(glyphs.data(), int(glyphs.size()), 1, &pos, nullptr, &vel, 1.5f, 1,
                            0.1f, 0, 0, 0.2f, 0, dwColour, 1);
}

// Smoke, a ring and a puff cloud over a picture that has just been built.
void BuildSmoke(const SpriteHitBox& box) {
  for (int i = 0; i < 2; ++i) {
    Vec2 pos;
    pos.x = TownRandom(float(box.x), float(box.x + box.w));
    pos.y = TownRandom(float(box.y), float(box.y + box.h));
    const float lifetime = TownRandom(1.2f, 1.4f);
    const float scale = TownRandom(1.6f, 2.2f);
    const float spin = TownRandom(-0.05f, 0.05f);
    g_ParticleManager.AddParticle(14, 0, 1, &pos, nullptr, nullptr, lifetime, scale, 0.6f,
                                  -1.5707964f, spin, 0.3f, 0.05f, 0xAAFFFFFF, 4);
  }
  const float cx = box.x + box.w / 2.0f, cy = box.y + box.h / 2.0f;
  g_ParticleManager.Ring(cx, cy, 0xFFFFFFFF, 50, 4);
  g_ParticleManager.Smoke(cx, cy, 40, std::max(box.w, box.h) / 2.0f, 0xFFFFFFFF, 4);
}

}  // namespace

int VisitorsAllowed() {
  int n = 0;
  for (int b = 0; b < BUILDING_COUNT; ++b) n += IsBuildingBought(b) ? VisitorsGranted(b) : 0;
  return n;
}

int FirstUnboughtBuilding() {
  for (int b = 0; b < BUILDING_COUNT; ++b)
    if (!IsBuildingBought(b)) return b;
  return -1;
}

bool CanAfford(int nBuilding) { return Affords(ReadLedger(g_Progress).held, nBuilding); }

bool IsStepVisible(int nValue) {
  if (nValue & STEP_ALWAYS) return true;
  const int b = nValue & STEP_BUILDING_MASK;
  if (b >= BUILDING_COUNT) return false;
  return (nValue & STEP_PLOT) ? !IsBuildingBought(b) : IsBuildingBought(b);
}

// The price, the visitors, the building's flag and the unlock of the boards are written together
// in one save at the click, so leaving the town before the press has played out loses nothing.
bool CTown::StartPurchase(int nSlot) {
  const int b = SlotBuilding(nSlot);
  if (b < 0 || b >= BUILDING_COUNT || IsBuildingBought(b)) {
    m_fPress[nSlot] = 0;
    return true;
  }
  if (!CanAfford(b)) {
    m_fPress[nSlot] = 0;
    TownSound(20);
    return true;
  }
  if (!MayBuild(ReadLedger(g_Progress), b)) {
    TownSound(20);
    TownShowTutorial(68, true);
    m_fPress[nSlot] = 0;
    return false;
  }
  TownSound(14);
  TownSound(5);
  TownSound(2);
  WriteLedger(BookPurchase(ReadLedger(g_Progress), b), g_Progress);
  const ResourceCounts price = BuildingPrice(b);
  for (size_t r = 0; r < 3; ++r)
    if (price[r] > 0) CounterFeedback(int(r), u"-%d", price[r], 0xFFFFD1ED);
  WriteCounters();
  for (int i = 0; i < VisitorsGranted(b); ++i) AddVisitor(true);
  g_Progress[PROG_VISITORS] = int(m_Visitors.size());
  SaveProgress();
  m_bPending[nSlot] = true;
  return true;
}

void CTown::CompletePurchase(int nBuilding) {
  if (nBuilding == 11) m_fBuilding11Clock = 0;
  if (IsUnlocker(nBuilding)) {
    int group = 0, stage = -1;
    GetNextLevel(&group, &stage);
    if (stage >= 0) {
      g_ParticleManager.Flash(754, 554, 2, 0xFFFFFFFF, 0x40);
      TownQueueTutorial(1.0f, 61);
    }
    WriteNextLevelCaption(true);
  }
  for (int j = 0; j < StepCount(); ++j) {
    const int value = StepValue(j);
    if ((value & (STEP_PLOT | STEP_ALWAYS)) || (value & STEP_BUILDING_MASK) != nBuilding) continue;
    CSpriteAnim a;
    a.Init(1, 0, 0);
    a.m_nStep = j;
    BuildSmoke(a.GetHitBox(m_MapBank));
  }
}

// Before the last regular level the player gets what every remaining building still needs,
// with 10 to 29 to spare of each short resource.
void CTown::TopUpResources() {
  bool added = false;
  const Ledger after =
      BookTopUp(ReadLedger(g_Progress), crt::Random, [&added](int r, int32_t before, int32_t held) {
        CounterFeedback(r, u"+%d", SaturatingInt(double(held) - before), 0xFFC9EAFF);
        added = true;
      });
  if (!added) return;
  WriteLedger(after, g_Progress);
  WriteCounters();
  SaveProgress();
}
