// The one tooltip: its 23 rows, the request with its delay and its box, and the fade, wobble and
// scroll of every update.
#include <algorithm>

#include "interface/interface_internal.h"
#include "media/bitmap_font.h"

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

namespace {

constexpr float kScrollPause = 2.0f;  // seconds at each end of a long text
constexpr int kTooltipFont = 2;
// How far the tooltip's panel reaches beyond its text box: the frame round it and the wobble it
// opens with.
constexpr int kTooltipReach = 10 + 5;

}  // namespace

void CInterfaceManager::ShowTooltip(int nRow) {
  // A row the table does not have is no request at all.
  if (nRow < -1 || nRow >= TOOLTIP_ROWS) return;
  if (nRow == m_nTooltipRequested) return;
  // A tooltip still visible switches without a new delay.
  if (m_fTooltipAlpha <= 0.0f) m_fTooltipDelay = 1.0f;
  m_nTooltipRequested = nRow;
  if (nRow == -1) return;  // it fades out
  const TooltipDesc& d = g_TooltipDescs[nRow];
  m_nTooltipShown = nRow;
  m_fTooltipScroll = 0.0f;
  m_fTooltipScrollPause = kScrollPause;
  m_nTooltipTextId = d.nTextId;
  const int x = d.x == -1 ? (800 - d.w) / 2 : d.x;
  int y = d.y;
  const int th = WrappedTextHeight(kTooltipFont, d.nTextId, d.w);
  const int h = d.h == -1 ? th + 10 : d.h;
  int nBoxHeight = h;
  m_bTooltipScrolling = th > h;
  if (th < h) {
    y += (h - th) / 2;
    nBoxHeight = th;
  } else if (th > h) {
    m_fTooltipScrollRange = float(th - h);
  }
  m_rcTooltip = {x, y, x + d.w, y + nBoxHeight + 2};
  m_fTooltipWobble = 5.0f;
  m_fTooltipWobblePhase = 0.0f;
}

void CInterfaceManager::HideTooltip() {
  m_nTooltipRequested = -1;
  m_fTooltipAlpha = 0.0f;
}

void CInterfaceManager::StepTooltip(float dt) {
  if (m_nTooltipRequested == -1) {
    if (m_fTooltipAlpha > 0.0f) {
      m_fTooltipAlpha -= 4.0f * dt;
      if (m_fTooltipAlpha < 0.0f) {
        m_fTooltipAlpha = 0.0f;
        m_nTooltipShown = -1;
      }
    }
    return;
  }
  if (m_fTooltipDelay > 0.0f) {
    m_fTooltipDelay -= dt;
    return;
  }
  if (m_fTooltipWobble > 0.0f) {
    m_fTooltipWobblePhase += 20.0f * dt;
    m_fTooltipWobble = std::max(0.0f, m_fTooltipWobble - 20.0f * dt);
  }
  m_fTooltipAlpha = std::min(1.0f, m_fTooltipAlpha + 4.0f * dt);
  if (!m_bTooltipScrolling) return;
  if (m_fTooltipScrollPause > 0.0f) {
    m_fTooltipScrollPause -= dt;
    if (m_fTooltipScrollPause <= 0.0f) m_fTooltipScroll = 0.0f;  // back to the top
    return;
  }
  m_fTooltipScroll += 6.0f * dt;
  if (m_fTooltipScroll >= m_fTooltipScrollRange) m_fTooltipScrollPause = kScrollPause;
}

// A window's title sits on a ribbon along its top, one title line tall; a tooltip over it would
// hide which window it speaks for.
void CInterfaceManager::ShowTooltipFor(const CInterfaceControl& control) {
  ShowTooltip(control.m_nTooltip);
  const CInterfaceWindow* pWindow = control.m_pWindow;
  if (!pWindow || m_nTooltipShown != control.m_nTooltip || control.m_nTooltip < 0) return;
  ::Rect& r = m_rcTooltip;
  const int bandTop = pWindow->m_nY, bandBottom = pWindow->m_nY + g_Fonts[0].m_nLineHeight;
  if (r.top - kTooltipReach >= bandBottom || r.bottom + kTooltipReach <= bandTop) return;
  const int h = r.bottom - r.top;
  const int above = bandTop - kTooltipReach - h;
  r.top = above - kTooltipReach >= 0 ? above : bandBottom + kTooltipReach;
  r.bottom = r.top + h;
}
