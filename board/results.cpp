// The results table after a completed level: its rows revealed one by one, the new total counted
// up, and the click that books the level into the player's progress, saves it and leaves for the
// town or, after the hundredth regular level, for the ending comic.
#include <cmath>
#include <cstdint>

#include "base/screen_calls.h"
#include "board/board_effects.h"
#include "board/level.h"
#include "board/level_end.h"
#include "board/rules.h"
#include "interface/economy.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "platform/crt.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Seconds the counted total stands alone before the prompt: the burst that greets it has faded by
// then, so even a quick clicker reads the total before the click that leaves can come.
constexpr float kTotalLandingTime = 0.6f;

struct ResultRowDesc {
  int label, value;
  uint32_t colour;
};
// Items removed, tools used, best combo, the level's score (string 42) and the new total.
constexpr ResultRowDesc kResultRows[] = {
    {66, 86, kWhite}, {67, 87, kWhite}, {69, 88, kWhite}, {58, 42, kWhite}, {65, 89, 0xFFFFBF75u},
};

void SetNumber(int id, int64_t n) { BoardSetString(id, crt::Format(u"%d", n).c_str()); }

}  // namespace

void CLevel::UpdateResults(float dt) {
  // The click sees the sub-state the frame began in, so the frame that ends the count-up never
  // books the level before the player has seen the total.
  if (BoardLeftPressed()) ResultsClick();
  const bool revealing = m_nSubState > ResultsOpen;
  switch (m_nSubState) {
    case ResultsOpen:
      m_fStateTimer += 4 * dt;
      if (m_fStateTimer >= 1) FillResultRows();
      break;
    case ResultsReveal:
      m_fStateTimer += dt;
      if (m_fStateTimer >= 1) m_fStateTimer = 0, m_nSubState = ResultsCount;
      break;
    case ResultsCount: CountResults(dt); break;
    case ResultsLanding:
      m_fStateTimer += dt;
      if (m_fStateTimer >= kTotalLandingTime) m_nSubState = ResultsDone;
      break;
    default: break;
  }
  if (revealing) UpdateStats(400, 150, dt);
}

void CLevel::FillResultRows() {
  SetNumber(86, m_nItemsRemoved);
  SetNumber(87, m_nToolsUsed);
  SetNumber(88, m_nBestCombo);
  BoardSetString(89, u" ");
  m_fReveal = 0;
  m_fStateTimer = 0;
  m_nResultRows = 0;
  for (const ResultRowDesc& row : kResultRows) {
    m_ResultRows[m_nResultRows] = {row.label, row.value};
    m_ResultColours[m_nResultRows++] = row.colour;
  }
  m_nRevealDone = 0;
  m_nSubState = ResultsReveal;
}

// The new total counts up from 0 over 1 / 0.6 seconds.
void CLevel::CountResults(float dt) {
  m_fStateTimer += 0.6f * dt;
  // The total the click will book, which never goes past the ends of int.
  const double total = AddSaturating(g_Progress[PROG_TOTAL_SCORE], m_fScore);
  SetNumber(89, static_cast<int64_t>(std::floor(total * m_fStateTimer)));
  if (FxTick50ms()) BoardSound(14);
  if (m_fStateTimer < 1) return;
  SetNumber(89, static_cast<int64_t>(std::floor(total)));
  m_nSubState = ResultsLanding;
  m_fStateTimer = 0;
  const float y = 170 + static_cast<float>(m_nResultRows * EndLineHeight(0));
  FxFlash(600, y, 2, kWhite, 64);
  FxFirework(600, y, 64);
  BoardSound(15);
}

// A click during the reveal or the count-up shows every row and the count at 90 %; a click while
// the total lands does nothing; a click on the finished table books the level.
void CLevel::ResultsClick() {
  if ((m_nSubState == ResultsReveal || m_nSubState == ResultsCount) && m_fStateTimer < 0.9f) {
    m_nSubState = ResultsCount;
    m_fStateTimer = 0.9f;
    m_nRevealDone = 1;
    m_fReveal = static_cast<float>(m_nResultRows);
  } else if (m_nSubState == ResultsDone) {
    BookLevel();
  }
}

// The state stays ResultsDone: the transition leaves the level screen, and the level is not
// updated while it runs.
void CLevel::BookLevel() {
  int32_t* p = g_Progress;
  WriteLedger(BookWonLevel(ReadLedger(p), m_fScore, m_fResources), p);
  if (p[PROG_LEVELS_WON] < MAX_LEVELS_WON) {
    ChangeScreen(SCREEN_TOWN, 0, 0, TRANSITION_FLIP);
  } else {
    // The game is won: the ending comic, the total into the high scores, and a new game that
    // keeps the tutorials seen.
    ChangeScreen(SCREEN_COMICS, 1, 0, TRANSITION_FLIP);
    AddHighScore(p[PROG_TOTAL_SCORE]);
    ResetProgress(false);
  }
  SaveProgress();
}

void CLevel::UpdateStats(float x, float y, float dt) {
  if (m_nRevealDone) return;
  const float prev = m_fReveal;
  m_fReveal += 3 * dt;
  const int n = static_cast<int>(std::floor(m_fReveal));
  if (prev < static_cast<float>(n) && n < m_nResultRows) {
    const float ey = y + 10 + static_cast<float>(n * EndLineHeight(0));
    FxFlash(x + 200, ey, 2, kWhite, 64);
    FxFirework(x + 200, ey, 64);
    BoardSound(3);
  }
  if (m_fReveal >= static_cast<float>(m_nResultRows)) m_nRevealDone = 1, m_fReveal = 0;
}
