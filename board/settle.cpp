// Settling: when nothing moves any more, fresh runs cascade with a growing combo, a full dig
// streak fires six strikes, and a board without a possible move gets a free scatter.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_effects.h"
#include "board/level.h"
#include "platform/crt.h"

namespace {

// r mod n over a window too small for the draw would divide by zero; such a window gives its
// first cell instead.
int WindowDraw(int base, int span) {
  int r = crt::Random();
  return span > 0 ? base + static_cast<int>(static_cast<unsigned>(r) % static_cast<unsigned>(span))
                  : base;
}

}  // namespace

// The points and, from the second pass on, the combo above them rise together, placed as one.
void CLevel::ThrowCascadeScore(float x, float y, float points) {
  const std::u16string score = crt::Format(u"%d", static_cast<int>(std::floor(points)));
  const std::u16string combo = crt::Format(u"%s %dx", BoardStringText(236), m_nCombo + 1);
  PopupExtent extent = FxTextExtent(score.c_str(), 1, 1, -40, 0.8f);
  if (m_nCombo > 0) {
    const PopupExtent line = FxTextExtent(combo.c_str(), 1, 1, -40, 0.8f);
    extent.halfWidth = std::max(extent.halfWidth, line.halfWidth);
    extent.above = 18 + line.above;
  }
  const PopupAnchor at = PlaceRisingText(x, y, extent);
  FxText(score.c_str(), 1, at.x, at.y, 0, -40, 0.7f, 1, -0.2f, 0.2f, 0xFFEEFF52, 1);
  if (m_nCombo > 0)
    FxText(combo.c_str(), 1, at.x, at.y - 18, 0, -40, 0.8f, 1, -0.2f, 0.2f, 0xFFFFAA00, 1);
}

void CLevel::SettleBoard(bool refillNeeded) {
  if (g_fTutorialHintDelay <= 0) g_fTutorialHintDelay = 4;
  if (refillNeeded) {
    m_fHintCountdown = 5;
    m_bSettled = 0;
    if (m_nHintShown) HideHint();
    return;
  }
  if (m_bSettled == 1 || !m_ppCells) return;
  bool cascade = false;
  BoardGrid g = Grid();
  for (int x = 0; x < m_nColumns; ++x)
    for (int y = m_nRows - 1; y >= 0; --y) {
      CItem* item = g.Item(x, y);
      if (!item || !(item->m_nFlags & IF_LANDED)) continue;
      if (item->m_nState != Idle && item->m_nState != Hit) continue;
      bool wasIdle = item->m_nState == Idle;
      item->m_nFlags &= static_cast<uint8_t>(~IF_LANDED);
      bool raised = false;
      int n = CheckMatch(x, y, raised, true);
      if (n <= 2 || !wasIdle) continue;
      cascade = true;
      float p = 3.0f * static_cast<float>(n * n) + 10.0f * static_cast<float>(m_nCombo + 1);
      AddScore(p);
      ThrowCascadeScore(m_fOriginX + 40.0f * x + 20, m_fOriginY + 40.0f * y - 5, p);
    }
  if (cascade) {
    m_nCombo += 1;
    BoardSound(7);
    BoardSoundPitch(31, 1 + 0.25f * static_cast<float>(m_nCombo));
    BoardSound(31);
    m_bSettled = 1;
    return;
  }
  m_nBestCombo = std::max(m_nBestCombo, m_nCombo);
  m_nCombo = 0;
  if (m_nStreak > 5) {
    m_nBusy -= 1;
    m_nStreak = 0;
    if (FireStreakStrikes()) {
      m_bSettled = 1;
      return;
    }
  }
  if (!FindHint()) FreeScatter(DropText, 1.6f);
  HideHint();
  m_bSettled = 1;
}

bool CLevel::FireStreakStrikes() {
  BoardGrid g = Grid();
  int spanX = m_nWindowX1 - m_nWindowX0 - 2, spanY = m_nWindowY1 - m_nWindowY0 - 4;
  auto usable = [&](int x, int y, bool needRaised) {
    CCell* c = g.Cell(x, y);
    CItem* item = c ? c->m_pItem : nullptr;
    return item && item->m_nState == Idle && IsBlastable(item->m_nType) &&
           !(item->m_nFlags & IF_TARGETED) && (!needRaised || c->m_nLayers > 1);
  };
  bool fired = false;
  for (int strike = 0; strike < 6; ++strike) {
    BoardSound(29);
    int x = 0, y = 0;
    bool found = false;
    for (int i = 0; i < 20 && !found; ++i) {
      x = WindowDraw(m_nWindowX0 + 1, spanX);
      y = WindowDraw(m_nWindowY0 + 2, spanY);
      found = usable(x, y, true);
    }
    for (int i = 0; i < 10 && !found; ++i) {
      if (i > 0) {
        x = WindowDraw(m_nWindowX0 + 1, spanX);
        y = WindowDraw(m_nWindowY0 + 2, spanY);
      }
      found = usable(x, y, false);
    }
    if (!found) continue;
    CItem& item = *g.Item(x, y);
    item.m_nFlags |= IF_TARGETED;
    AddObject(StrikeFlight, 690 - m_fOriginX, 100 - m_fOriginY, item.m_fX + 20, item.m_fY + 20, x,
              y, 1, 0);
    fired = true;
  }
  return fired;
}

// A stuck board gets a scatter of power 1 from the walker's cell. Never while another tool runs:
// the scatter would overwrite it and its busy count would never be released.
void CLevel::FreeScatter(int textType, float scale) {
  if (m_nToolKind != -1) return;
  AddTextLine(textType, 400, 200, 237, 0, scale, 1, 0xFFFFFFFF);
  m_nCharges[ToolScatter] = 1;
  // The walker may stand on a blocker, which the scatter refuses; the stuck board would then never
  // get its scatter. The nearest item it takes in the window stands in (a refusal changes nothing).
  if (!UseTool(ToolScatter, m_nWalkerX, m_nWalkerY)) {
    CellPos best;
    int bestDistance = 0;
    for (int y = m_nWindowY0; y <= m_nWindowY1; ++y)
      for (int x = m_nWindowX0; x <= m_nWindowX1; ++x) {
        const CItem* item = Grid().Item(x, y);
        if (!item || item->m_nType < 0 || item->m_nType > 16) continue;
        int d = (x - m_nWalkerX) * (x - m_nWalkerX) + (y - m_nWalkerY) * (y - m_nWalkerY);
        if (best.x < 0 || d < bestDistance) best = {x, y}, bestDistance = d;
      }
    if (best.x >= 0) UseTool(ToolScatter, best.x, best.y);
  }
  m_nSelectedTool = -1;
}
