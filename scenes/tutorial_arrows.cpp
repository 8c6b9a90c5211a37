// What a tutorial does to the screen under it as it opens (interface/tutorials.h): the tutorials
// live with the windows, below the board and the picture board they point at.
#include "board/board_types.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/tutorials.h"
#include "scenes/back.h"

namespace {

void Aim(CInterfaceControl& arrow, int x, int y, int nEndX, int nEndY) {
  arrow.m_nX = x;
  arrow.m_nY = y;
  arrow.m_nW = nEndX;
  arrow.m_nH = nEndY;
}

// The arrow of 52 bobs 40 to 60 pixels below the top of the charged tool's button, at its centre
// line; that of 59 over the complete column's slot.
void AimArrow(const CInterfaceWindow& window, int nId) {
  CInterfaceControl* pArrow = nullptr;
  for (CInterfaceControl* pControl : window.m_Controls)
    if (!pArrow && pControl->m_nId == TUTORIAL_ARROW_ID) pArrow = pControl;
  if (!pArrow) return;
  if (nId == TUTORIAL_TOOL_READY) {
    const Offset& tool =
        g_ToolIconPositions[FirstChargedTool(g_Level.m_fChargeAcc, g_ToolChargeThresholds)];
    Aim(*pArrow, tool.dx + 20, tool.dy + 40, tool.dx + 20, tool.dy + 60);
  } else if (nId == TUTORIAL_COLUMN_READY) {
    const int x = 44 + 86 * FirstCompleteColumn(g_Back.m_nColumnMask);
    Aim(*pArrow, x, pArrow->m_nY, x, pArrow->m_nH);
  }
}

}  // namespace

void TutorialOpened(CInterfaceWindow* pWindow, int nId) {
  g_Level.ClearSelection(true);  // a half-made swap is dropped
  if (pWindow) AimArrow(*pWindow, nId);
}
