// The one tooltip: its 23 rows, the request with its delay, and the fade, wobble and scroll.
#include "interface/interface_manager.h"

const TooltipDesc g_TooltipDescs[TOOLTIP_ROWS] = {
    {165, 420, 140, 300, -1}, {166, 420, 140, 300, -1}, {167, 190, 85, 400, -1},
    {168, 190, 85, 400, -1},  {169, 190, 85, 400, -1},  {170, 190, 85, 400, -1},
    {171, 190, 85, 400, -1},  {164, 330, 300, 400, -1}, {182, -1, 85, 400, -1},
    {172, 200, 400, 400, -1}, {173, 200, 400, 400, -1}, {174, 200, 400, 400, -1},
    {175, 200, 400, 400, -1}, {176, 200, 400, 400, -1}, {177, 200, 400, 400, -1},
    {178, -1, 100, 400, 80},  {179, -1, 100, 400, 80},  {180, -1, 400, 400, -1},
    {181, -1, 350, 400, -1},  {183, -1, 100, 400, -1},  {182, -1, 100, 400, -1},
    {184, -1, 150, 400, -1},  {185, -1, 150, 400, -1},
};

// TODO: the delay, rectangle, wobble and scroll.
void CInterfaceManager::ShowTooltip(int nRow) { m_nTooltipRequested = nRow; }

void CInterfaceManager::HideTooltip() {
  m_nTooltipRequested = -1;
  m_fTooltipAlpha = 0.0f;
}
