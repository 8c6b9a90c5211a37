// The per-cell pass passes over the items at rest; each thing that wakes an item must still reach
// it. One resting plain level, one item woken a different way per case, one pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board/board_driver.h"
#include "platform/crt.h"
#include "level_fixtures.h"

namespace {

// The time step of one pass. Expectations are a rate times this step, so a bounce speed of -300
// must move the bounce by -15, and a highlight fading at rate 2 goes from 0.5 to 0.4.
constexpr float kDt = 0.05f;

// wake disturbs a settled cell or its item, and check reads what a single pass made of it. An item
// that was passed over would keep the values wake left, so check looks for a value that only an
// update produces.
struct WakeCase {
  const char* name;
  std::function<void(CCell&, CItem&)> wake;
  std::function<void(const CCell&, const CItem&)> check;
  // What the pass must return. Only the case that sets IF_REPASS expects true, and there the pass
  // must also clear the flag.
  bool refillNeeded = false;
};

TEST(CellPass, EveryWayOfWakingAnItemReachesIt) {
  const WakeCase cases[] = {
      {"selected", [](CCell&, CItem& i) { i.m_bSelected = 1; },
       [](const CCell&, const CItem& i) {
         EXPECT_FLOAT_EQ(i.m_fSelectedTime, kDt);
         EXPECT_GT(i.m_fHighlight, 0);
       }},
      {"highlight fading", [](CCell&, CItem& i) { i.m_fHighlight = 0.5f; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fHighlight, 0.5f - 2 * kDt); }},
      {"selection time left over", [](CCell&, CItem& i) { i.m_fSelectedTime = 3; },
       [](const CCell&, const CItem& i) { EXPECT_EQ(i.m_fSelectedTime, 0); }},
      {"home below", [](CCell&, CItem& i) { i.m_fY -= 40; },
       [](const CCell&, const CItem& i) { EXPECT_EQ(i.m_nState, Falling); }},
      {"bounce", [](CCell&, CItem& i) { i.m_fBounceSpeed = -300; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fBounce, -300 * kDt); }},
      {"bounce at its top", [](CCell&, CItem& i) { i.m_fBounce = -2; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fBounceSpeed, 1600 * kDt); }},
      {"appearing", [](CCell&, CItem& i) { i.m_fAppear = 0.5f; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fAppear, 0.5f + 4 * kDt); }},
      {"glint", [](CCell&, CItem& i) { i.m_fGlint = 1; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fGlint, 1 - 1.5f * kDt); }},
      {"second pass asked", [](CCell&, CItem& i) { i.m_nFlags |= IF_REPASS; },
       [](const CCell&, const CItem& i) { EXPECT_FALSE(i.m_nFlags & IF_REPASS); }, true},
      {"vanishing", [](CCell&, CItem& i) { i.m_nState = Vanishing, i.m_fTimer = 1; },
       [](const CCell&, const CItem& i) { EXPECT_FLOAT_EQ(i.m_fTimer, 1 - 3 * kDt); }},
      {"preview pop", [](CCell& c, CItem&) { c.m_fPreviewTimer = 1; },
       [](const CCell& c, const CItem&) { EXPECT_FLOAT_EQ(c.m_fPreviewTimer, 1 - kDt); }},
  };
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same seed for each case makes the random draws repeat, so the cases differ only in how
    // they wake the item.
    crt::SeedRandom(4);
    CBoardDriver driver;
    ASSERT_TRUE(ReadyPlainLevel(driver, 6, 5));
    // A board that has settled rests whole: nothing asks for a refill.
    ASSERT_FALSE(g_Level.UpdateCells(kDt));
    // Both references point into the level, so they are of no use once FreeLevel has run.
    CCell& cell = *g_Level.Grid().Cell(3, 2);
    CItem& item = *cell.m_pItem;
    c.wake(cell, item);
    // Exactly one step: a second would carry the fading highlight on from 0.4 to 0.3, past the
    // expected value.
    EXPECT_EQ(g_Level.UpdateCells(kDt), c.refillNeeded);
    c.check(cell, item);
    g_Level.FreeLevel();
  }
}

}  // namespace
