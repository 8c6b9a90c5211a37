// The town's depth order: every shown building step and every visitor, sorted by the bottom edge
// of its picture, so a visitor in front of a house is drawn after it.
#include "platform/remake.h"
#include "scenes/town.h"

CTownDrawItem g_TownDrawList[TOWN_DRAW_LIST_SIZE];
int g_nTownDrawItems = 0;

void ResetTownDrawList() {
  Remake(g_TownDrawList);
  g_nTownDrawItems = 0;
}

bool AppendDrawItem(int nKind, float fSortY, int nIndex) {
  if (g_nTownDrawItems < 0 || g_nTownDrawItems >= TOWN_DRAW_LIST_SIZE) return false;
  g_TownDrawList[g_nTownDrawItems++] = CTownDrawItem{nKind, fSortY, nIndex};
  return true;
}

void SortDrawList(CTownDrawItem* pItems, int lo, int hi) {
  for (int i = lo; i < hi; ++i)
    for (int k = hi; k > i; --k)
      if (pItems[k].sortY < pItems[i].sortY) {
        const CTownDrawItem t = pItems[i];
        pItems[i] = pItems[k];
        pItems[k] = t;
      }
}

void CTown::BuildDrawList() {
  g_nTownDrawItems = 0;
  for (int j = 0; j < StepCount(); ++j) {
    if (m_fStepAlpha[j] <= 0) continue;
    CSpriteAnim a;
    a.Init(1, 0, 0);
    a.m_nStep = j;
    const SpriteHitBox box = a.GetHitBox(m_MapBank);
    AppendDrawItem(TD_STEP, float(box.y + box.h), j);
  }
  for (int i = 0; i < int(m_Visitors.size()); ++i)
    AppendDrawItem(TD_VISITOR, m_Visitors[i]->m_fY, i);
  SortDrawList(g_TownDrawList, 0, g_nTownDrawItems - 1);
}
