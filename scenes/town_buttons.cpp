// The town's buttons: what the mouse is over, the hover glow and press animation, and the actions
// that run when a press has played out.
#include <algorithm>
#include <cmath>

#include "base/frame_input.h"
#include "base/screen_calls.h"
#include "interface/records.h"
#include "media/hit_tests.h"
#include "media/media_entries.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

namespace {

bool InCircle(float cx, float cy, float r) {
  const float dx = float(g_nMouseX) - cx, dy = float(g_nMouseY) - cy;
  return std::sqrt(dx * dx + dy * dy) < r;
}

constexpr float kButtonRate = 10.0f;

// A slot's whole tile in the build bar (its picture and its button) shows the building's panel,
// so a player pointing at the picture learns what it is; only the padlock or hammer button buys.
bool SlotTileHasMouse(int nSlot) { return IsMouseInRect(66 + 127 * (nSlot - 1), 521, 120, 76); }
bool SlotButtonHasMouse(int nSlot) { return IsMouseInRect(145 + 127 * (nSlot - 1), 536, 35, 55); }
bool IsSlot(int nHot) { return nHot >= TB_SLOT_FIRST && nHot <= TB_SLOT_LAST; }

}  // namespace

int CTown::SlotBuilding(int nSlot) const {
  return 5 * std::clamp(g_Progress[PROG_BUILD_PAGE], 0, MAX_BUILD_PAGE) + nSlot - 1;
}

// Tested in the order play, menu, the two tooltip areas, then the slots: a slot found later wins
// over an area found earlier.
int CTown::FindHotButton() {
  int hot = -1, tooltip = -1;
  if (InCircle(754, 554, 40))
    hot = TB_PLAY, tooltip = 18;
  else if (InCircle(25, 564, 20))
    hot = TB_MENU, tooltip = 17;
  else if (IsMouseInRect(250, 0, 90, 45))
    hot = TB_TOOLTIP_AREA, tooltip = 19;
  else if (IsMouseInRect(455, 0, 315, 45))
    hot = TB_TOOLTIP_AREA, tooltip = 20;
  for (int k = TB_SLOT_FIRST; k <= TB_SLOT_LAST; ++k)
    if (!IsBuildingBought(SlotBuilding(k)) && SlotTileHasMouse(k)) hot = k, tooltip = -1;
  TownShowTooltip(tooltip);
  return hot;
}

void CTown::AnimateButtons(float dt, int nHot) {
  const float step = kButtonRate * dt;
  for (int k = 0; k < TB_COUNT; ++k) {
    float& glow = m_fGlow[k];
    if (k == nHot && m_fPress[k] == 0) glow = std::min(glow + step, 1.0f);
    if (k != nHot && glow > 0) glow = std::max(glow - step, 0.0f);
    if (m_fPress[k] == 0 && glow < 0) glow = std::min(glow + step, 0.0f);
    if (m_fPress[k] != 0) glow = std::max(glow - step, -1.0f);
  }
}

bool CTown::RunActions(int nHot, int nGroup, int nStage) {
  if (g_Transition.bRunning) return true;
  if (m_fPress[TB_MENU] != 0 && m_fGlow[TB_MENU] <= -1) {
    TownSound(14);
    SaveProgress();
    TownFadeOutIfPlaying(4);
    ChangeScreen(SCREEN_MAINMENU, 0, 0, TRANSITION_ZOOM);
    return false;
  }
  if (m_fPress[TB_PLAY] != 0 && m_fGlow[TB_PLAY] <= -1) {
    TownSound(14);
    TownFadeOutMusic();
    TownFadeOutIfPlaying(4);
    // The level and board come from the one rule, clamped there, so play starts what the
    // captions name.
    const int level = GetNextLevel(&nGroup, &nStage);
    if (nStage < 0)
      ChangeScreen(SCREEN_LEVEL, level, 0, TRANSITION_FLIP);
    else
      ChangeScreen(SCREEN_PICTUREBOARD, MediaEntry(MEDIA_GROUP_BANKS, nGroup), nStage,
                   TRANSITION_FLIP);
    SaveProgress();
  }
  for (int k = TB_SLOT_FIRST; k <= TB_SLOT_LAST; ++k)
    if (m_fPress[k] != 0 && m_fGlow[k] <= -1 && m_bPending[k]) {
      m_fPress[k] = 0;
      m_bPending[k] = false;
      CompletePurchase(SlotBuilding(k));
    }
  if (g_nLeftButton == BTN_PRESSED && nHot >= 0 && nHot <= TB_PLAY &&
      (!IsSlot(nHot) || SlotButtonHasMouse(nHot))) {
    const bool running = m_fPress[nHot] != 0;
    m_fPress[nHot] = 1;
    if (nHot == TB_MENU || nHot == TB_PLAY) TownHideTooltip();
    if (IsSlot(nHot) && !running && !StartPurchase(nHot)) return false;
  }
  return true;
}
