/*
 * Draws single animation steps through a short-lived CSpriteAnim, and empties the sprite batch
 * ahead of world-matrix and blend changes.
 */
#include "media/bank_draw.h"

#include "base/device_state.h"
#include "media/sprite_anim.h"
#include "media/sprite_draw.h"
#include "platform/sprite.h"

void FlushSprites() {
  // Without a sprite object there is no batch to empty, and the callers still change their state.
  if (g_pSprite) gfx::Flush(g_pSprite);
}

void SetWorld(const Mat4& m) {
  FlushSprites();
  gfx::SetTransform(gfx::Matrix::World, m);
}

void SetAdditive(bool on) {
  FlushSprites();
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha,
                       on ? gfx::Blend::One : gfx::Blend::InverseSourceAlpha);
}

void DrawBankStep(const CSpriteBank& bank, int animation, int step, float x, float y,
                  uint32_t argb) {
  CSpriteAnim a;
  a.Init(animation, 0, 0);
  a.m_nStep = step;
  a.m_fX = x, a.m_fY = y;
  a.m_dwColour = argb;
  a.Draw(bank);
}

void DrawBankStepAt(const CSpriteBank& bank, int animation, int step, float s, float r, float x,
                    float y, uint32_t argb) {
  SetSpriteTransform(Affine2D(s, s, r, x, y));
  // The translation already carries x and y; passing them here again would offset the step twice.
  DrawBankStep(bank, animation, step, 0, 0, argb);
  SetSpriteTransform(g_mIdentity);
}
