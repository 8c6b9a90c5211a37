// The end of a level: the completion with its digging bonus, the resource pay-out of the final
// level, the time tally and the pause; the time-out; and the fade wave and fade-out that take the
// board away, after which the results table (results.cpp) shows or the town comes back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/screen_calls.h"
#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "board/level.h"
#include "board/level_end.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "platform/crt.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBonusColour = 0xFFEEFF52u;

struct DigBonus {
  float minPercent;
  int points;
  int text;
};
constexpr DigBonus kDigBonuses[] = {
    {100, 500, 62},
    {90, 300, 61},
    {80, 150, 60},
    {-std::numeric_limits<float>::infinity(), 0, 59},
};

void FadeOutLevelMusic() {
  EndSoundFadeOut(9);
  EndSoundFadeOut(10);
}

// A thrown "+n": a text particle with no acceleration, rotation or fade-in, drawn over the HUD.
void ThrowPoints(int64_t points, int font, float x, float y, float vy, float lifetime, float scale,
                 float scaleRate, float fadeOut, uint32_t colour) {
  FxText(crt::Format(u"+%d", points).c_str(), font, x, y, 0, vy, lifetime, scale, scaleRate,
         fadeOut, colour, 1);
}

}  // namespace

void CLevel::EnterComplete() {
  ClearSelection(true);
  StopGlintWave();
  m_fStateTimer = 0;
  m_nState = Complete;
  m_nSubState = CompleteBonus;
  m_nBusy = 1;
  m_fWalkerAlpha = 1;
  HideHint();
  BoardSoundUnlessPlaying(12);
  FadeOutLevelMusic();
  EndHideTooltip();
  m_nSelectedTool = -1;
  AddTextLine(SpinText, 400, 300, 10, 0, 1, 2.5f, kWhite);
  ShowDugPercentage();
}

// The share of raised layers dug away, with the bonus it earns.
void CLevel::ShowDugPercentage() {
  // A level without raised cells has nothing left to dig: it counts as fully dug, not as 0 / 0.
  const float dug = m_nLayersTotal > 0
                        ? 100.0f * static_cast<float>(m_nLayersTotal - std::max(m_nLayersLeft, 0)) /
                              static_cast<float>(m_nLayersTotal)
                        : 100.0f;
  BoardSetString(86, crt::Format(u"%s %.1f%%", BoardStringText(64), dug).c_str());
  AddTextLine(DropText, 400, 360, 86, 0, 0.6f, 3, 0xFFFFBF75u);
  const DigBonus* bonus = kDigBonuses;
  while (dug < bonus->minPercent) ++bonus;
  AddTextLine(DropText, 400, 400, bonus->text, 0, 0.8f, 3, kWhite);
  if (bonus->points == 0) return;
  AddScore(static_cast<float>(bonus->points));
  ThrowPoints(bonus->points, 0, 400, 450, -2, 2.5f, 1, -0.05f, 0.4f, kBonusColour);
  FxFirework(400, 450, 64);
  FxFlash(400, 450, 2, kWhite, 64);
  BoardSoundUnlessPlaying(1);
}

void CLevel::EnterTimeOut() {
  ClearSelection(true);
  StopGlintWave();
  HideHint();
  m_fStateTimer = 0;
  m_nState = TimeOut;
  m_nSubState = TimeOutFadeWave;
  m_nBusy = 1;
  BoardSoundUnlessPlaying(12);
  FadeOutLevelMusic();
  EndSoundStop(35);
  EndHideTooltip();
  AddTextLine(SpinText, 400, 300, 71, 0, 1, 1.5f, kWhite);
}

void CLevel::UpdateLevelEnd(float dt) {
  m_nBusy = 1;
  if (m_nState == Complete)
    UpdateComplete(dt);
  else if (m_nState == TimeOut)
    UpdateTimeOut(dt);
  else if (m_nState == Results)
    UpdateResults(dt);
}

void CLevel::UpdateComplete(float dt) {
  switch (m_nSubState) {
    case CompleteBonus: StartTally(); break;
    case CompleteTally: TallyTime(dt); break;
    case CompletePause:
      m_fStateTimer -= 0.4f * dt;
      if (m_fStateTimer <= 0) m_fStateTimer = 0, m_nSubState = CompleteFadeWave;
      break;
    case CompleteFadeWave:
      if (FadeWave(dt)) m_nSubState = CompleteFadeOut;
      break;
    case CompleteFadeOut:
      if (!FadeOut(dt)) break;
      if (g_Progress[PROG_LEVELS_WON] == 0) EndShowDialogue(72);
      LeaveBoard();
      AddTextLine(SpinText, 400, 70, 63, 0, 1, -1, kWhite);
      AddTextLine(SpinText, 400, 105, 68, 0, 0.6f, -1, kWhite);
      break;
    default: break;
  }
}

// The final regular level, with every special level won, first pays out the resources held;
// timed play then tallies the time left, untimed play goes straight to the pause. Only a level
// whose clock ran is timed: without a mode chosen no time was used, and all of it would be paid.
void CLevel::StartTally() {
  HideHint();
  if (g_Progress[PROG_LEVELS_WON] > 98 && g_Progress[PROG_BOARDS_DONE] > 19) PayOutResources();
  if (IsTimedPlay(g_Progress)) {
    m_nSubState = CompleteTally;
    m_fStateTimer = m_fTimeLimit - m_fTimeUsed;
    m_fTimeBonus = 2 * (m_fTimeLimit - m_fTimeUsed);
  } else {
    m_nSubState = CompletePause;
    m_fStateTimer = 1;
  }
}

// Each total is paid out over its counter in the HUD's top strip.
void CLevel::PayOutResources() {
  for (int i = 0; i < 3; ++i) {
    const int64_t points = 10 * static_cast<int64_t>(g_Progress[PROG_RESOURCE_A + i]);
    AddScore(static_cast<float>(points));
    ThrowPoints(points, 0, kHudCounterX[i], kHudPayOutY, -10, 2, 0.6f, -0.05f, 0.2f, kBonusColour);
    FxFlash(kHudCounterX[i], kHudPayOutY, 2, kWhite, 64);
  }
}

// The time left drains into the gauge at 300 seconds a second; a quarter of the bonus (two
// points a second left) is paid when it is more than 10.
void CLevel::TallyTime(float dt) {
  m_fStateTimer -= 300 * dt;
  m_fTimeUsed += 300 * dt;
  BoardSoundUnlessPlaying(24);
  if (EndTick100ms() && m_fTimeLimit > 0)
    FxText(u"+10", 1, kHudTimeMiddleX, kHudTallyTop + kHudTallyDrop * m_fTimeUsed / m_fTimeLimit, 0,
           -40, 0.7f, 1, -0.2f, 0.2f, 0xFF73CEFFu, 1);
  if (m_fStateTimer > 0) return;
  m_nSubState = CompletePause;
  m_fStateTimer = 1;
  if (m_fTimeBonus <= 10) return;
  const float points = 0.25f * m_fTimeBonus;
  AddScore(points);
  FxFlash(kHudTimeBonus.x, kHudTimeBonus.y, 2, kWhite, 64);
  ThrowPoints(static_cast<int64_t>(points), 0, kHudTimeBonus.x, kHudTimeBonus.y, 0, 2, 1, -0.2f,
              0.2f, kBonusColour);
}

void CLevel::UpdateTimeOut(float dt) {
  if (m_nSubState == TimeOutFadeWave) {
    if (FadeWave(dt)) m_nSubState = TimeOutFadeOut;
    return;
  }
  if (!FadeOut(dt)) return;
  // Nothing of the level is booked or saved: entering the town saves.
  LeaveBoard();
  g_Progress[PROG_TIMEOUTS_LEFT] = AddSaturating(g_Progress[PROG_TIMEOUTS_LEFT], -1);
  ChangeScreen(SCREEN_TOWN, 1, 0, TRANSITION_FLIP);
  g_Transition.nPhase = 1;
  EndCloseAllWindows();
}

// The items shrink away in a diagonal wave from the window's top-left over two seconds.
bool CLevel::FadeWave(float dt) {
  m_nBusy = 1;
  m_fStateTimer = std::fmin(m_fStateTimer + 0.5f * dt, 1.0f);
  SetWindowAround(m_nWalkerX, m_nWalkerY);
  BoardGrid g = Grid();
  for (int y = m_nWindowY0; y <= m_nWindowY1; ++y)
    for (int x = m_nWindowX0; x <= m_nWindowX1; ++x) {
      CCell* cell = g.Cell(x, y);
      if (!cell || cell->m_nLayers == 0 || !cell->m_pItem) continue;
      const float a = 1 + 0.12f * static_cast<float>(x - m_nWindowX0) +
                      0.12f * static_cast<float>(y - m_nWindowY0) - 6 * m_fStateTimer;
      cell->m_pItem->m_fAppear = std::clamp(a, 0.0f, 1.0f);
    }
  if (m_fStateTimer < 1) return false;
  m_fStateTimer = 0;
  ClearSelection(true);
  return true;
}

// One second in which the HUD slides out and the backdrop's zoom eases back; true at its end.
bool CLevel::FadeOut(float dt) {
  m_nBusy = 1;
  m_fStateTimer += dt;
  BoardSetBackdropZoom(1, 0, 0);
  const bool done = m_fStateTimer >= 1;
  if (done) m_fStateTimer = 1;
  m_fExitFactor = m_fStateTimer;
  return done;
}

// From here on there is no board: the results and the transition draw and update without one.
void CLevel::LeaveBoard() {
  m_fStateTimer = 0;
  m_nState = Results;
  m_nSubState = ResultsOpen;
  EndHideTooltip();
  ClearSelection(true);
  FreeLevel();
  m_fReveal = 0;
  m_nRevealDone = 0;
}
