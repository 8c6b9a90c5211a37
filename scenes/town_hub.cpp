/*
 * Runs the town's life from entry to release, and its frame. Enter resets the buttons, timers and
 * captions, then loads the banks and creates the visitors unless this map is already loaded;
 * Release drops the banks and visitors again. FrameMove stands still while an interface window is
 * open; otherwise it moves the ambience and the visitors, finds the button under the mouse, runs
 * the actions and rebuilds the draw list for Render. The captions are strings made from
 * g_Progress, so they must be rewritten after progress changes.
 */
#include <algorithm>

#include "interface/economy.h"
#include "interface/records.h"
#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/remake.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

CTown g_Town;

// The zones first: the town's constructor fills them.
void ResetTown() {
  ResetWalkZones();
  Remake(g_Town);
}

CTown::CTown() { FillWalkZones(); }

CTown::~CTown() {
  for (CVisitor* v : m_Visitors) delete v;
  m_Visitors.clear();
}

int CTown::GetNextLevel(int* pGroup, int* pStage) {
  const NextInLine next = NextLevel(ReadLedger(g_Progress));
  if (pGroup) *pGroup = next.group;
  if (pStage) *pStage = next.stage;
  return next.level;
}

// Group 2 with stage 0 reads "3 - 1"; level 41 reads "42/100", or "42" when the level stands
// alone. m_bBoardNext is set here too, so the label and picture Render picks by it agree with slot
// 78.
void CTown::WriteNextLevelCaption(bool bLevelAlone) {
  int group = 0, stage = -1;
  const int level = GetNextLevel(&group, &stage);
  m_bBoardNext = stage >= 0 ? 1 : 0;
  if (stage >= 0)
    TownSetString(78, crt::Format(u"%d - %d", group + 1, stage + 1).c_str());
  else if (bLevelAlone)
    TownSetString(78, crt::Format(u"%d", level + 1).c_str());
  else
    TownSetString(78, crt::Format(u"%d/%d", level + 1, 100).c_str());
}

void CTown::WriteCounters() {
  TownSetString(45, crt::Format(u"%d", g_Progress[PROG_RESOURCE_A]).c_str());
  TownSetString(47, crt::Format(u"%d", g_Progress[PROG_RESOURCE_B]).c_str());
  TownSetString(49, crt::Format(u"%d", g_Progress[PROG_RESOURCE_C]).c_str());
}

// The upper bound is the size of m_fStepAlpha, which the callers index with these steps.
int CTown::StepCount() const {
  return std::clamp(m_MapBank.GetAnimationLength(1), 0, TOWN_MAX_STEPS);
}

int CTown::StepValue(int nStep) const {
  const CSpriteBank::Step* s = m_MapBank.GetStep(1, nStep);
  return s ? (s->m_nValue & 0xFFFF) : 0;
}

int CTown::Enter(int nUiSet) {
  std::fill(std::begin(m_fPress), std::end(m_fPress), 0.0f);
  std::fill(std::begin(m_fGlow), std::end(m_fGlow), 0.0f);
  std::fill(std::begin(m_bPending), std::end(m_bPending), false);
  m_nIntro = 1;
  m_fIntroTimer = 1.0f;
  m_fBuilding11Clock = 0;
  m_nHintVisitor = -1;
  m_fHintTimer = 9.0f;  // the first hint comes after 1 s
  TownSetString(77, crt::Format(u"%d", g_Progress[PROG_TOTAL_SCORE]).c_str());
  WriteNextLevelCaption(false);
  WriteCounters();
  const int first = FirstUnboughtBuilding();
  // Five slots to a page: first unbought building 7 opens page 1, and with all 20 bought the last
  // page, 3, is shown.
  g_Progress[PROG_BUILD_PAGE] = (first < 0 ? BUILDING_COUNT - 1 : first) / 5;
  if (m_nLoadedMapSet == MediaEntry(MEDIA_TOWN_MAP)) return 0;

  Release();
  if (nUiSet >= 0) {
    const int hr = m_UiBank.Load(nUiSet);
    if (hr != 0) return hr;
  }
  const int hr = m_MapBank.Load(MediaEntry(MEDIA_TOWN_MAP));
  if (hr != 0) return hr;
  for (int j = 0; j < TOWN_MAX_STEPS; ++j) m_fStepAlpha[j] = 0;
  // Steps start at full or zero alpha, so entry shows no fades; UpdateStepAlphas fades the later
  // changes.
  for (int j = 0; j < StepCount(); ++j) m_fStepAlpha[j] = IsStepVisible(StepValue(j)) ? 1.0f : 0.0f;
  TownSetString(81, u"0");
  // The save's count is bounded by what the bought buildings grant, so a damaged save cannot
  // flood the streets (nor the draw list).
  const int count = std::clamp(g_Progress[PROG_VISITORS], 0, VisitorsAllowed());
  for (int i = 0; i < count; ++i) AddVisitor(false);
  BuildDrawList();
  // Set after both loads: a failed Enter keeps the -1 from Release, so the next entry loads again
  // instead of returning early.
  m_nLoadedMapSet = MediaEntry(MEDIA_TOWN_MAP);
  return hr;
}

void CTown::Release() {
  for (CVisitor* v : m_Visitors) delete v;
  m_Visitors.clear();
  m_nHintVisitor = -1;
  // The list holds visitor indices, so it is emptied together with the visitors.
  g_nTownDrawItems = 0;
  m_UiBank.Unload();
  m_MapBank.Unload();
  m_nLoadedMapSet = -1;
}

int CTown::OnResetDevice() {
  m_pDevice = gfx::GetDevice();
  const int a = m_UiBank.OnCreateDevice(m_pDevice);
  const int b = m_MapBank.OnCreateDevice(m_pDevice);
  return a < 0 ? a : b;
}

void CTown::OnLostDevice() {
  m_UiBank.OnLostDevice();
  m_MapBank.OnLostDevice();
}

int CTown::OnDestroyDevice() {
  Release();
  const int a = m_UiBank.OnDestroyDevice();
  const int b = m_MapBank.OnDestroyDevice();
  m_pDevice = nullptr;
  return a < 0 ? a : b;
}

// Dialogue 71 during the first zoom, the mode re-choice or the first tutorial that applies after
// it. Each shows once per player, so the calls cost nothing after the first time.
void CTown::UpdateGuides() {
  if (m_nIntro == 1) return;
  if (g_Progress[PROG_TIMEOUTS_LEFT] <= 0) {
    TownOpenModeRechoice();
    return;
  }
  const int a = g_Progress[PROG_RESOURCE_A];
  // One branch runs per frame. The building tutorials start at two levels won, and building 1's
  // waits until building 0 is bought or out of reach.
  if (g_Progress[PROG_LEVELS_WON] == 0)
    TownShowTutorial(60, false);
  else if (g_Progress[PROG_LEVELS_WON] == 1)
    TownShowTutorial(64, false);
  else if (a >= g_BuildingCosts[0].a && !IsBuildingBought(0))
    TownShowTutorial(63, false);
  else if (a >= g_BuildingCosts[1].a && !IsBuildingBought(1))
    TownShowTutorial(65, false);
  else if (a >= g_BuildingCosts[2].a && !IsBuildingBought(2))
    TownShowTutorial(66, false);
}

void CTown::UpdateStepAlphas(float dt) {
  for (int j = 0; j < StepCount(); ++j) {
    const int value = StepValue(j);
    float& alpha = m_fStepAlpha[j];
    // After a purchase the building fades in over a second while its plot fades out. Value 0x45,
    // for example, is the plot (0x40) of building 5.
    if (alpha < 1 && IsStepVisible(value)) alpha = std::min(alpha + dt, 1.0f);
    if (alpha > 0 && (value & STEP_PLOT) && IsBuildingBought(value & STEP_BUILDING_MASK))
      alpha = std::max(alpha - dt, 0.0f);
  }
}

void CTown::FrameMove(float dt) {
  if (TownWindowCount() > 0) return;
  int group = 0, stage = -1;
  GetNextLevel(&group, &stage);
  if (m_nIntro == 1 && g_Progress[PROG_LEVELS_WON] == 0) TownShowDialogue(71);
  if (m_nIntro == 1 && m_fIntroTimer > 0) {
    // Counting down from 1 at twice the clock's speed, the entry zoom lasts half a second.
    m_fIntroTimer -= 2 * dt;
    if (m_fIntroTimer <= 0) {
      m_fIntroTimer = 0;
      m_nIntro = 0;
      // m_nIntro stays 0 until the next Enter, so the top-up is tried once per visit.
      if (g_Progress[PROG_LEVELS_WON] == 99) TopUpResources();
    }
  }
  UpdateGuides();
  UpdateSmoke();
  UpdateBuilding11(dt);
  UpdateHints(dt);
  UpdateVisitors(dt);
  UpdateStepAlphas(dt);
  const int hot = FindHotButton();
  AnimateButtons(dt, hot);
  if (!RunActions(hot, group, stage)) return;
  BuildDrawList();
}
