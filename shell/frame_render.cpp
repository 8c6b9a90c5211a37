// One frame of the 2D game, in its fixed order: clear, 2D transforms, the frame's one sprite
// batch, the screen, the windows, the transition's overlay, the software cursor, the carried
// item, end. So the cursor and the carried item lie above the overlay, and the windows above the
// screen but below the overlay.
#include "base/log.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "scenes/back.h"
#include "shell/cursor.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

// During the flip's middle phases only the windows, the card and the cursor show, over black.
bool FlipHidesScreen() {
  return g_Transition.bRunning && g_Transition.nKind == TRANSITION_FLIP &&
         (g_Transition.nPhase == 1 || g_Transition.nPhase == 2);
}

// Sprites still queued were drawn for the world in force: flush them before it changes. A world
// already at identity is left alone, so a well-behaved frame adds no flush.
void WorldToIdentity() {
  if (gfx::GetTransform(gfx::Matrix::World) == g_mIdentity) return;
  gfx::Flush(g_pSprite);
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
}

// Placed at the mouse plus an offset, white, advanced by the frame time (its steps' moves are not
// applied: the mouse alone places it) and drawn from the interface bank.
void DrawAtMouse(CSpriteAnim& anim, int nDx, int nDy, float fElapsedTime) {
  const CSpriteBank& bank = g_InterfaceManager.m_Sprites;
  anim.m_fX = float(g_nMouseX + nDx);
  anim.m_fY = float(g_nMouseY + nDy);
  anim.m_dwColour = 0xFFFFFFFFu;
  anim.Update(bank, fElapsedTime, false);
  anim.Draw(bank);
}

}  // namespace

bool CustomCursorVisible() {
  return g_bCustomCursor && !g_bMouseOutside && g_nScreen != SCREEN_PUBLISHERS &&
         g_nScreen != SCREEN_SEPPIA;
}

bool CarriedItemVisible() {
  return g_Back.m_nCarried >= 0 && g_Back.m_bOverTarget && !g_bMouseOutside &&
         g_nScreen == SCREEN_PICTUREBOARD && !g_InterfaceManager.m_bModal;
}

void OnFrameRender(double fTime, float fElapsedTime) {
  if (!gfx::HasDevice()) {
    LogError("OnFrameRender->pd3dDevice==NULL. QUIT FN! \n");
    return;
  }
  gfx::Clear(0, 1.0f);
  if (gfx::BeginScene() < 0) return;
  // Between a loss and the next reset there is no batch, and no frame to draw.
  if (!g_pSprite) {
    gfx::EndScene();
    return;
  }
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
  gfx::SetMaterial(g_Material);
  gfx::SetShading(gfx::Shade::Flat);
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  gfx::SetFilter(0, gfx::Filter::Linear);
  // A frame that takes the capture again draws the screen for it even where the flip hides it:
  // the card, still as large as the screen, covers it.
  if (!FlipHidesScreen() || g_Transition.bRecapture) RenderScreen(float(fTime));
  WorldToIdentity();
  g_InterfaceManager.Render(float(fTime));
  RenderScreenTransition(fElapsedTime, float(fTime));
  gfx::SetTransform(g_pSprite, g_mIdentity);
  WorldToIdentity();
  if (CustomCursorVisible()) DrawAtMouse(g_CursorAnim, 0, 0, fElapsedTime);
  if (CarriedItemVisible()) DrawAtMouse(g_CarriedItemAnim, 40, 30, fElapsedTime);
  gfx::End(g_pSprite);
  gfx::EndScene();
}
