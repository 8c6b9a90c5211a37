// Drawing of the interface: every window bottom up with its controls, then the tooltip, inside
// the frame's sprite batch. The pictures are drawn pixel for pixel (point sampling) and only the
// scaled texts and the arrows switch to linear filtering for their own draws.
// Files: interface_render_controls.cpp (each kind of control), interface_panels.cpp (the panels
// and the callout), interface_dialogue_render.cpp (the dialogue screen).
#include "interface/interface_render.h"

#include <cmath>

#include "base/device_state.h"
#include "interface/interface_internal.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/sprite_draw.h"

const uint32_t g_DialogueSpeakerColours[SPEAKER_COUNT] = {
    0xFFFFD1ED, 0xFFC9EAFF, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9};

namespace {

void Place(CSpriteAnim& a, int anim, int step, int x, int y) {
  a.m_nAnimation = anim;
  a.m_nStep = step;
  a.m_fX = static_cast<float>(x);
  a.m_fY = static_cast<float>(y);
}

}  // namespace

void DrawInterfaceStep(CSpriteAnim& a, int anim, int step, int x, int y) {
  Place(a, anim, step, x, y);
  a.Draw(g_InterfaceManager.m_Sprites);
}

void DrawInterfaceTiled(CSpriteAnim& a, int anim, int step, int x, int y, int w, int h) {
  Place(a, anim, step, x, y);
  if (w > 0 && h > 0) a.DrawTiled(g_InterfaceManager.m_Sprites, w, h);
}

void DrawInterfaceRow(CSpriteAnim& a, int anim, int step, int x, int y, int w) {
  Place(a, anim, step, x, y);
  if (w > 0) a.DrawTiled(g_InterfaceManager.m_Sprites, w, -1);
}

void DrawInterfaceColumn(CSpriteAnim& a, int anim, int step, int x, int y, int h) {
  Place(a, anim, step, x, y);
  DrawInterfaceTiled(a, anim, step, x, y, a.GetWidth(g_InterfaceManager.m_Sprites), h);
}

void SetInterfaceFilter(bool bLinear) {
  FlushSprites();
  gfx::SetFilter(0, bLinear ? gfx::Filter::Linear : gfx::Filter::Point);
}

void DrawScreenRect(float x0, float y0, float x1, float y1, uint32_t argb) {
  FlushSprites();
  const gfx::ScreenVertex quad[4] = {
      {x0, y0, 0.0f, 1.0f, argb, 0.0f, 0.0f},
      {x1, y0, 0.0f, 1.0f, argb, 0.0f, 0.0f},
      {x0, y1, 0.0f, 1.0f, argb, 0.0f, 0.0f},
      {x1, y1, 0.0f, 1.0f, argb, 0.0f, 0.0f},
  };
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTexture(0, 0);
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, quad, 4);
}

void DrawWrappedText(int nFont, int nTextId, int x, int y, int w, uint32_t argb,
                     const ::Rect* pClip) {
  if (nFont < 0 || nFont > 2 || nTextId < 0) return;
  const CBitmapFont& font = g_Fonts[nFont];
  font.DrawWrapped(x, y, w, font.m_nLineHeight, TextGlyphs(nTextId), TextLength(nTextId), argb,
                   pClip, 9);
}

void CInterfaceManager::Render(float t) {
  FlushSprites();
  SetSpriteTransform(g_mIdentity);
  gfx::SetFilter(0, gfx::Filter::Point);
  for (CInterfaceWindow* pWindow : m_Windows) {
    pWindow->m_Anim.m_dwColour = pWindow->GetColour();
    pWindow->Render(t);
  }
  RenderTooltip();
  SetInterfaceFilter(true);
}

// Nothing is skipped: disabled controls, closing windows and windows under a modal one draw too.
void CInterfaceWindow::Render(float fTime) {
  for (CInterfaceControl* pControl : m_Controls) pControl->Render(*this, fTime);
}

// The panel starts 5 pixels larger on every side and settles as the wobble dies away.
void CInterfaceManager::RenderTooltip() {
  if (!(m_fTooltipAlpha > 0.0f) || m_nTooltipShown < 0 || m_nTooltipShown >= TOOLTIP_ROWS) return;
  const float v = std::cos(m_fTooltipWobblePhase) * m_fTooltipWobble;
  const ::Rect& r = m_rcTooltip;
  const int w = r.right - r.left, h = r.bottom - r.top;
  DrawPanel(IFA_MESSAGE_PANEL, TruncToInt(r.left - v), TruncToInt(r.top - v), TruncToInt(w + 2 * v),
            TruncToInt(h + 2 * v), -1, m_fTooltipAlpha * 0.9f);
  DrawWrappedText(2, m_nTooltipTextId, r.left, r.top - TruncToInt(m_fTooltipScroll) - 4, w,
                  White(m_fTooltipAlpha), &r);
}
