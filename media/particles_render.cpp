// Drawing the particles of a layer mask through the frame's sprite batch. An additive pass
// flushes what was queued under normal blending before switching, and flushes its own sprites
// before switching back, so the blend applies to exactly the particles of the pass.
#include "base/device_state.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "platform/sprite.h"

namespace {

void BeginAdditive(bool& bSet) {
  if (bSet) return;
  gfx::Flush(g_pSprite);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
  bSet = true;
}

void EndPass(bool bAdditiveSet) {
  gfx::SetTransform(g_pSprite, g_mIdentity);
  if (!bAdditiveSet) return;
  gfx::Flush(g_pSprite);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
}

// The frame's parts sit around the particle's position: scale and spin about it, then move.
Mat4 ParticleTransform(const CParticleMotion& p) {
  return Affine2D(p.m_fScale, p.m_fScale, p.m_fRotation, p.m_fX, p.m_fY);
}

}  // namespace

void CParticleManager::Render(int nLayerMask, bool bAdditive) {
  if (m_Particles.empty() || !g_pSprite) return;
  bool bAdditiveSet = false;
  for (CParticle& p : m_Particles) {
    if (!(p.m_nLayer & nLayerMask)) continue;
    if (bAdditive) BeginAdditive(bAdditiveSet);
    gfx::SetTransform(g_pSprite, ParticleTransform(p));
    p.m_Anim.Draw(m_Bank);
  }
  EndPass(bAdditiveSet);
}

void CParticleManager::RenderTexts(int nLayerMask, bool bAdditive) {
  if (m_Texts.empty() || !g_pSprite) return;
  bool bAdditiveSet = false;
  for (const CTextParticle& t : m_Texts) {
    if (!(t.m_nLayer & nLayerMask) || t.m_nFont < 0 || t.m_nFont > 2) continue;
    if (bAdditive) BeginAdditive(bAdditiveSet);
    gfx::SetTransform(g_pSprite, ParticleTransform(t));
    g_Fonts[t.m_nFont].DrawGlyphs(0, 0, t.m_Glyphs, t.m_nGlyphCount, t.m_dwColour,
                                  FONT_ALIGN_CENTER | FONT_ANCHOR_MIDDLE, nullptr);
  }
  EndPass(bAdditiveSet);
}
