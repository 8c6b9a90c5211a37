// The power tools on screen: the armed tool's cursor following the mouse, and the running tool's
// animation on its target, all in screen space.
#include <cmath>

#include "base/device_state.h"
#include "base/frame_input.h"
#include "board/board_render.h"
#include "interface/interface_manager.h"
#include "media/particles.h"
#include "media/sprite_draw.h"

void RenderToolCursor(CLevel& l, float clock) {
  const int tool = l.m_nSelectedTool;
  if (tool < 0 || tool > 3) return;
  const float mx = float(g_nMouseX), my = float(g_nMouseY);
  SetAdditive(true);
  DrawBankStepAt(g_ParticleManager.m_Bank, 11, 0, 1.0f, 0.5f * clock, mx, my, 0x44FFFFFFu);
  DrawBankStepAt(g_ParticleManager.m_Bank, 11, 0, 0.8f, -0.25f * clock, mx, my, 0x44FFFFFFu);
  SetAdditive(false);
  const float s = 1.2f + 0.2f * std::sin(2 * clock);
  SetSpriteTransform(Affine2D(s, s, 0.3f * std::cos(3 * clock), mx, my));
  // The same-kind cursor keeps the random frame its flicker chose.
  if (tool != ToolSameKind) l.m_ToolCursor.m_nStep = l.m_nCharges[tool] - 1;
  l.m_ToolCursor.m_fX = l.m_ToolCursor.m_fY = 0;
  l.m_ToolCursor.Draw(g_InterfaceManager.m_IngameSprites);
  SetSpriteTransform(g_mIdentity);
}

// The first three tools' icons shrink onto the target from three times their size while they fade
// in within the first third; the same-kind tool sends a beam from the top of the screen.
void RenderRunningTool(const CLevel& l) {
  const int kind = l.m_nToolKind;
  if (kind < 0 || kind > 3) return;
  const float x = float(kCellSize * l.m_nToolX + 20) + l.m_fOriginX;
  const float y = float(kCellSize * l.m_nToolY + 20) + l.m_fOriginY;
  const float p = l.m_fToolProgress;
  if (kind == ToolSameKind) {
    if (p < 1) DrawBeam(x, 0, x, y, std::fmin(2 * (1 - p), 1.0f));
    return;
  }
  if (kind == ToolScatter && l.m_nToolPhase != 0) return;
  const float s = 3 - 2 * p, r = kind == ToolDig ? 0.6f - p : 0.0f;
  DrawBankStepAt(g_InterfaceManager.m_IngameSprites, 11 + kind, l.m_nToolPower - 1, s, r, x, y,
                 White(std::fmin(3 * p, 1.0f)));
}
