// CLevel's rule primitives: runs with tool charging, blasts, neighbour hits, searches, hints,
// glint waves and the selection. The pure rules do the grid work; this adds the bookkeeping.
#include "board/board_effects.h"
#include "board/level.h"
#include "board/rules.h"
#include "interface/economy.h"
#include "interface/records.h"
#include "interface/tutorials.h"

int CLevel::CheckMatch(int x, int y, bool& raised, bool scanOnly) {
  raised = false;
  return MarkRuns(Grid(), x, y, [&](CItem& item, CCell& cell, bool fromRow) {
    if (scanOnly) return;
    if (cell.m_nLayers > 1) raised = true;
    const int k = item.m_nVariant;  // the tool its kind charges, once the tool is enabled
    if (!IsToolEnabled(k)) return;
    m_fChargeAcc[k] += 1;
    if (m_fChargeAcc[k] >= g_ToolChargeThresholds[k] && m_nCharges[k] < 3) {
      m_nCharges[k] += 1;
      m_fChargeAcc[k] -= g_ToolChargeThresholds[k];
      FxFlash(static_cast<float>(g_ToolIconPositions[k].dx + 20),
              static_cast<float>(g_ToolIconPositions[k].dy + 20), 1.0f, g_ItemColours[m_Palette[k]],
              64);
      BoardSoundUnlessPlaying(33);
      if (g_Progress[TUTORIAL_TOOL_READY] == 0 && !BoardModalOpen())
        BoardQueueTutorial(1, TUTORIAL_TOOL_READY);
    }
    // A full tool glows after a column run of its items but not after a row run.
    if (!fromRow || m_nCharges[k] < 3) m_fChargeFlash[k] = 1;
  });
}

int CLevel::HitNeighbours(int x, int y) { return HitNeighbourBlockers(Grid(), x, y); }

int CLevel::Blast(int x, int y, uint8_t power) {
  BoardGrid g = Grid();
  CCell* cell = g.Cell(x, y);
  if (!cell || !cell->m_pItem || cell->m_nLayers == 0) return 0;
  if (power > 0)
    FxExplosion(cell->m_pItem->m_fX + 20, cell->m_pItem->m_fY + 20, 1 + 0.5f * (power - 1), 32);
  return BlastArea(g, x, y, power);
}

bool CLevel::IsAdjacent(int x1, int y1, int x2, int y2) const {
  return IsAdjacentCells(x1, y1, x2, y2);
}

CellPos CLevel::FindNearest(int x, int y, int type) const {
  return FindNearestItem(Grid(), Window(), x, y, type);
}

int CLevel::FindHint() {
  CellPos from, to;
  // A move only under the HUD is none: the board scatters rather than wait for a press that
  // cannot reach it.
  auto inReach = [this](int x, int y) { return CellInReach(x, y); };
  if (!FindHintMove(Grid(), Window(), from, to, inReach)) return 0;
  AddObject(HintLink, static_cast<float>(from.x), static_cast<float>(from.y),
            static_cast<float>(to.x), static_cast<float>(to.y), 0, 0, 0, 0);
  return 1;
}

void CLevel::HideHint() {
  m_nHintShown = 0;
  for (CLevelObject* o : m_Objects)
    if (o->m_nType == HintLink && o->m_nPhase == 1) o->m_nPhase = 0;
  m_fHintCountdown = 5;
}

void CLevel::StartGlintWave() {
  if (m_nState > Play) {
    m_fGlintCountdown = 20;
    return;
  }
  BoardGrid g = Grid();
  for (int x = 0; x < m_nColumns; ++x)
    for (int y = 0; y < m_nRows; ++y) {
      CCell* c = g.Cell(x, y);
      if (!c || c->m_nLayers == 0 || !c->m_pItem) continue;
      CItem& item = *c->m_pItem;
      if (item.m_nChains || item.m_bLocked || item.m_fGlint > 0) continue;
      item.m_fGlint = 1 + 0.15f * static_cast<float>(x + y);
    }
}

void CLevel::StopGlintWave() {
  m_fGlintCountdown = 20;
  BoardGrid g = Grid();
  for (int x = 0; x < m_nColumns; ++x)
    for (int y = 0; y < m_nRows; ++y) {
      CCell* c = g.Cell(x, y);
      if (c && c->m_nLayers && c->m_pItem) c->m_pItem->m_fGlint = 0;
    }
}

void CLevel::ClearSelection(bool alsoHighlight) {
  m_nSelected = 0;
  m_bSelecting = 0;
  BoardGrid g = Grid();
  for (int x = 0; x < m_nColumns; ++x)
    for (int y = 0; y < m_nRows; ++y) {
      CItem* item = g.Item(x, y);
      if (!item) continue;
      item->m_bSelected = 0;
      if (alsoHighlight) item->m_fHighlight = 0;
    }
}
