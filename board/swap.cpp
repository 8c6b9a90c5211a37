// A move of the player: the swap object exchanges two items, resolves the runs through both
// cells and scores them, or plays the exchange back.
#include <cmath>

#include "board/board_effects.h"
#include "board/level.h"
#include "board/rules.h"
#include "interface/economy.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "platform/crt.h"

namespace {

// Only type and variant change places; flags, state and timer stay with each item. A second call
// restores the first layout, which is how UpdateSwap takes a move back.
void Exchange(CItem& a, CItem& b) {
  std::swap(a.m_nType, b.m_nType);
  std::swap(a.m_nVariant, b.m_nVariant);
}

// Runs shorter than five give 0, so or-ing the result into an item's flags changes nothing.
uint8_t BombFlag(int n) {
  if (n >= 7) return IF_BOMB2;
  if (n == 6) return IF_BOMB1;
  if (n == 5) return IF_BOMB0;
  return 0;
}

// Book the run's resources where it lies, floating up from its cell.
void AddRunResources(CLevel& level, int n, int t, int x, int y) {
  const ResourceCounts r = RunResources(n, t);
  level.AddResources(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
                     x * 40 + 20 + level.m_fOriginX, y * 40 + 10 + level.m_fOriginY);
}

}  // namespace

// Returns true once the swap is over. In phase 0 m_fTime climbs to 1 within a quarter of a second
// (4 * 0.25), then the items are exchanged and judged. ResolveSwap leaves phase 1 standing for a
// scored move, or sets phase 2, in which the time runs back to 0 and the exchange is undone.
bool CLevel::UpdateSwap(CLevelObject& o, float dt) {
  BoardGrid g = Grid();
  CItem* a = g.Item(static_cast<int>(o.m_fFromX), static_cast<int>(o.m_fFromY));
  CItem* b = g.Item(static_cast<int>(o.m_fToX), static_cast<int>(o.m_fToY));
  if (!a || !b) return true;  // the grid went away under the swap
  if (o.m_nPhase == 0) {
    o.m_fTime += 4 * dt;
    if (o.m_fTime < 1) return false;
    o.m_fTime = 1;
    o.m_nPhase = 1;
    Exchange(*a, *b);
    ResolveSwap(o);
    if (o.m_nPhase == 1) return true;  // scored
  }
  if (o.m_nPhase != 2) return false;
  o.m_fTime -= 4 * dt;
  if (o.m_fTime > 0) return false;
  o.m_fTime = 0;
  Exchange(*a, *b);
  for (CItem* item : {a, b}) {
    item->m_nState = Idle;
    // IF_LANDED makes SettleBoard check the runs through both cells again.
    item->m_nFlags |= IF_LANDED | IF_REPASS;
  }
  return true;
}

void CLevel::ResolveSwap(CLevelObject& o) {
  BoardGrid g = Grid();
  int ax = static_cast<int>(o.m_fFromX), ay = static_cast<int>(o.m_fFromY);
  int bx = static_cast<int>(o.m_fToX), by = static_cast<int>(o.m_fToY);
  CItem& a = *g.Item(ax, ay);
  CItem& b = *g.Item(bx, by);
  bool rA = false, rB = false;
  int nA = CheckMatch(ax, ay, rA, false);
  int nB = CheckMatch(bx, by, rB, false);
  // A bomb swapped with anything counts as a run of three and goes off on a short fuse.
  for (auto [item, n] : {std::pair{&a, &nA}, std::pair{&b, &nB}}) {
    if (item->m_nType != ItemBomb) continue;
    item->m_nState = Hit;
    item->m_fTimer = 0.2f;
    *n = 3;
  }
  int n = nA + nB;
  // A refused move leaves here, before the streak code, so it neither extends nor breaks the
  // streak.
  if (n < 3) {
    o.m_nPhase = 2;
    o.m_fTime = 1;
    return;
  }
  a.m_nFlags |= BombFlag(nA);
  b.m_nFlags |= BombFlag(nB);
  if (nA >= 3) AddRunResources(*this, nA, a.m_nType, ax, ay);
  if (nB >= 3) AddRunResources(*this, nB, b.m_nType, bx, by);
  if (rA || rB) {
    // The streak stops at 6, so the busy count below is taken once per full streak; SettleBoard
    // gives it back when it resets the streak.
    if (m_nStreak < 6) {
      m_nStreak += 1;
      if (m_nStreak == 6) BoardSound(30);
      if (g_Progress[TUTORIAL_STREAK] == 0 && m_nStreak > 3 && !BoardModalOpen())
        BoardQueueTutorial(1, TUTORIAL_STREAK);
      if (m_nStreak == 6) {
        m_nBusy += 1;
        ClearSelection(false);
      }
    }
    m_fStreakFlash = 1;
  } else {
    if (m_nStreak > 0) BoardSound(21);
    m_nStreak = 0;
  }
  // A bomb was set to Hit above and has to keep that state to go off.
  for (CItem* item : {&a, &b})
    if (item->m_nState == Swapping) item->m_nState = Idle;
  // The square is taken of both runs together: two runs of three score 3 * 36 = 108, not twice 27.
  float points = 3.0f * static_cast<float>(n * n);
  AddScore(points);
  std::u16string text = crt::Format(u"%d", static_cast<int>(std::floor(points)));
  const PopupAnchor at = PlaceRisingText(m_fOriginX + 20 + bx * 40, m_fOriginY + 20 + by * 40 - 25,
                                         FxTextExtent(text.c_str(), 1, 1, -40, 0.7f));
  FxText(text.c_str(), 1, at.x, at.y, 0, -40, 0.7f, 1, -0.2f, 0.2f, 0xFFEEFF52, 1);
  BoardSound(7);
}
