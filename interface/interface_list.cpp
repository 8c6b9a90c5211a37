// A list shows whole rows: as many as fit its height, from a first row that follows its scroll
// offset, so no row is ever cut in half at its bottom edge.
#include <algorithm>

#include "interface/interface_internal.h"

namespace {

int TotalRows(const CInterfaceControl& c, int line) {
  return std::max(c.m_nRows, WrappedTextHeight(c.m_nFont, c.m_nTextId, c.m_nW) / line);
}

}  // namespace

int ListVisibleRows(const CInterfaceControl& c) {
  const int line = FontLineHeight(c.m_nFont);
  return line > 0 ? std::max(1, c.m_nH / line) : 0;
}

int ListFirstRow(const CInterfaceControl& c) {
  const int line = FontLineHeight(c.m_nFont);
  if (line <= 0 || c.m_nMax <= 0) return 0;
  const int last = std::max(0, TotalRows(c, line) - ListVisibleRows(c));
  // The bar at its end shows the last rows whole, whatever the offset's remainder.
  if (c.m_nValue >= c.m_nMax) return last;
  return std::clamp((c.m_nValue + line / 2) / line, 0, last);
}

namespace {

// The list's offset for a first row shown, and the bar's thumb along with it: the bar's travel
// maps onto the list's offset.
void ShowFromRow(CInterfaceControl& list, int nFirst, int nLast, int nLine) {
  list.m_nValue = nFirst >= nLast ? list.m_nMax : std::min(nFirst * nLine, list.m_nMax);
  if (!list.m_pWindow) return;
  for (CInterfaceControl* pBar : list.m_pWindow->m_Controls)
    if (pBar->m_nType == CT_VSCROLL && pBar->m_nLinkedId == list.m_nId && pBar->m_nMax > 0) {
      pBar->m_nValue = int(
          (static_cast<long long>(list.m_nValue) * pBar->m_nMax + list.m_nMax / 2) / list.m_nMax);
      pBar->m_fRatio = float(pBar->m_nValue) / float(pBar->m_nMax);
    }
}

}  // namespace

void ScrollListToRow(CInterfaceControl& list, int nRow) {
  const int line = FontLineHeight(list.m_nFont);
  if (line <= 0 || list.m_nMax <= 0 || nRow < 0) return;
  const int rows = ListVisibleRows(list), last = std::max(0, TotalRows(list, line) - rows);
  const int first = ListFirstRow(list);
  int want = first;
  if (nRow < first) want = nRow;
  if (nRow >= first + rows) want = nRow - rows + 1;
  ShowFromRow(list, std::clamp(want, 0, last), last, line);
}

bool ScrollListByRow(CInterfaceControl& list, int nDir) {
  const int line = FontLineHeight(list.m_nFont);
  if (line <= 0 || list.m_nMax <= 0) return false;
  const int last = std::max(0, TotalRows(list, line) - ListVisibleRows(list));
  const int nBefore = list.m_nValue;
  ShowFromRow(list, std::clamp(ListFirstRow(list) + nDir, 0, last), last, line);
  return list.m_nValue != nBefore;
}
