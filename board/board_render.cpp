// CLevel::Render: the level screen over its backdrop, in its drawing order. Board-space pieces
// go through the board matrix set as the world transform; every device change flushes the sprite
// batch first, so the sprites queued before it are drawn under the state they were meant for.
#include <cmath>

#include "board/board_render.h"
#include "base/device_state.h"
#include "board/hud_layout.h"
#include "interface/interface_manager.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "platform/sprite.h"

namespace {

// The in-game interface's overlay, stretched four times over the screen.
void RenderOverlay(float e) {
  SetSpriteTransform(Scaling(4, 4, 1));
  DrawBankStep(g_InterfaceManager.m_IngameSprites, 16, 0, 0, 0, White(0.8f * (1 - e)));
  SetSpriteTransform(g_mIdentity);
}

// Void tiles and decorations are gone in the first half of a fade; the rest fades over all of it.
struct GridColours {
  uint32_t a, b;
};

void RenderTile(const CSpriteBank& bank, const CCell& cell, float px, float py, GridColours c) {
  if (cell.m_nLayers == 0) {
    if (cell.m_nVoidTile != 0) DrawBankStep(bank, 6, cell.m_nVoidTile, px, py, c.b);
    for (int k = 0; k < 4; ++k)
      if (cell.m_nVoidEdges & (1 << k)) DrawBankStep(bank, 6, 16 + k, px, py, c.b);
    return;
  }
  const int step = cell.m_nLayers == 1 ? cell.m_nPathLinks : cell.m_nEdges;
  DrawBankStep(bank, cell.m_nLayers - 1, step, px, py, c.a);
  for (int k = 0; k < 4; ++k)
    if (cell.m_nCorners & (1 << k)) DrawBankStep(bank, cell.m_nLayers + 31, k, px, py, c.a);
}

void RenderGrid(const CLevel& l, GridColours c) {
  const BoardGrid g = l.Grid();
  for (int y = l.m_nWindowY0; y <= l.m_nWindowY1; ++y)
    for (int x = l.m_nWindowX0; x <= l.m_nWindowX1; ++x)
      if (const CCell* cell = g.Cell(x, y))
        RenderTile(l.m_Bank, *cell, float(kCellSize * x), float(kCellSize * y), c);
  // Decorations may spill over their neighbours, so they go over the whole window's tiles.
  for (int y = l.m_nWindowY0; y <= l.m_nWindowY1; ++y)
    for (int x = l.m_nWindowX0; x <= l.m_nWindowX1; ++x) {
      const CCell* cell = g.Cell(x, y);
      if (!cell || cell->m_nLayers != 0) continue;
      for (uint8_t d : cell->m_Decorations)
        if (d != kNoDecoration)
          DrawBankStep(l.m_Bank, 30, d, float(kCellSize * x), float(kCellSize * y), c.b);
    }
  DrawBankStep(l.m_Bank, 32, 0, float(kCellSize * l.m_nExitX), float(kCellSize * l.m_nExitY), c.a);
}

void RenderWalker(CLevel& l, float e) {
  l.m_WalkerAnim.m_dwColour = White((1 - e) * l.m_fWalkerAlpha);
  l.m_WalkerAnim.m_fX = l.m_fOriginX + l.m_fShakeX + l.m_fWalkerX + 20;
  l.m_WalkerAnim.m_fY = l.m_fOriginY + l.m_fShakeY + l.m_fWalkerY + 30;
  l.m_WalkerAnim.Draw(l.m_WalkerBank);
}

}  // namespace

Mat4 BoardMatrix(const CLevel& l) {
  return Translation(std::trunc(l.m_fOriginX + l.m_fShakeX), std::trunc(l.m_fOriginY + l.m_fShakeY),
                     0);
}

void CLevel::Render(float clock) {
  const float e = m_fExitFactor;
  RenderOverlay(e);

  // The input maps the mouse through this origin in the next frame's update.
  const bool intro = m_nState == Intro;
  m_fOriginX = kBoardRestX - (intro ? m_fCameraX : m_fWalkerX);
  m_fOriginY = kBoardRestY - (intro ? m_fCameraY : m_fWalkerY);
  const Mat4 board = BoardMatrix(*this);
  SetWorld(board);

  if (m_nState < Results) {
    RenderGrid(*this, {White(1 - e), White(std::fmax(2 * (1 - e) - 1, 0.0f))});
    g_ParticleManager.Render(128, false);
    RenderBoardItems(*this, clock);
  }

  SetWorld(g_mIdentity);
  RenderWalker(*this, e);
  if (m_nState == Results) RenderResults();

  g_ParticleManager.RenderTrails(m_fOriginX, m_fOriginY);
  RenderObjects(clock);

  SetWorld(board);
  g_ParticleManager.Render(8, false);
  g_ParticleManager.Render(32, true);
  SetWorld(g_mIdentity);

  RenderHud(clock);

  g_ParticleManager.Render(1, false);
  g_ParticleManager.RenderTexts(1, false);
  if (m_nState != Results) g_ParticleManager.Render(64, true);  // the results draw them beneath

  RenderToolCursor(*this, clock);
  RenderRunningTool(*this);
}
