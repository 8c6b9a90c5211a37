// The level backdrop: the group's picture as far as its picture boards have been won, with the
// group's decorations, under the board.
#include <algorithm>

#include "media/bank_draw.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "scenes/back.h"
#include "scenes/town.h"

// Sets 20 to 24 and texts 107 to 111 exist for groups 0 to 4 only, whatever the rule answers.
int NextLevelGroup() {
  int nGroup = 0;
  g_Town.GetNextLevel(&nGroup, nullptr);
  return std::clamp(nGroup, 0, 4);
}

namespace {

int BackdropGroup() { return NextLevelGroup(); }

void DrawWhole(const CSpriteBank& bank, int nAnimation) {
  DrawBankStep(bank, nAnimation, 0, 0, 0, 0xFFFFFFFFu);
}

}  // namespace

// Boards won in the group (4 once the group is done and the next one is not open yet), less one,
// never below 0.
int BackdropStage(int nBoardsDone, int nGroup) {
  int e = nBoardsDone / 4 > nGroup ? 4 : nBoardsDone % 4;
  return e - 1 > 0 ? e - 1 : 0;
}

int CBack::EnterLevelBackdrop() {
  int hr = m_Bank.Load(MediaEntry(MEDIA_GROUP_BANKS, BackdropGroup()));
  return hr < 0 ? hr : 0;
}

void CBack::RenderLevelBackdrop(float t) {
  const int nGroup = BackdropGroup();
  const int e = BackdropStage(g_Progress[PROG_BOARDS_DONE], nGroup);
  DrawWhole(m_Bank, e);
  switch (20 + nGroup) {
    case 21:
      if (e == 1) DrawWhole(m_Bank, 13);
      if (e >= 1) {  // the wheel turns about its hub
        DrawBankStepAt(m_Bank, 12, 1, 1.0f, -t / 8.0f, 592.0f, 212.0f, 0xFFFFFFFFu);
        DrawBankStepAt(m_Bank, 12, 0, 1.0f, -t / 8.0f, 592.0f, 212.0f, 0xFFFFFFFFu);
      }
      if (e >= 3) DrawWhole(m_Bank, 14);
      break;
    case 22:
    case 24:
      if (e >= 3) DrawWhole(m_Bank, 12);
      break;
    case 23:
      if (e == 1) DrawWhole(m_Bank, 12);
      if (e >= 3) DrawWhole(m_Bank, 13);
      break;
    default: break;
  }
  g_ParticleManager.Render(2, false);
  g_ParticleManager.Render(4, true);
}

// The board's two calls up to the backdrop under it (board/board_effects.h): the zoom at the
// level's end, and the pan it moves against its shake, written directly.
void BoardSetBackdropZoom(float zoom, float panX, float panY) { g_Back.SetZoom(zoom, panX, panY); }

void BoardSetBackdropPan(float panX, float panY) {
  g_Back.m_fPanX = panX;
  g_Back.m_fPanY = panY;
}
