// The manager's 30 ribbon-trail slots: handing them out, feeding and ageing them, and drawing
// them as one additive triangle list per trail.
#include "base/device_state.h"
#include "media/particles.h"
#include "platform/sprite.h"

int CParticleManager::StartTrail(int nColumn, float fRate, float fFade) {
  for (int i = 0; i < TRAIL_SLOTS; ++i) {
    if (!m_Trails[i].m_bActive) {
      m_Trails[i].Start(nColumn, fRate, fFade);
      return i;
    }
  }
  return -1;
}

void CParticleManager::UpdateTrail(int nSlot, float x, float y, float fHalfWidth) {
  // One unsigned test turns away -1 (a flight that got no slot) and every other stray index.
  if (static_cast<unsigned>(nSlot) >= static_cast<unsigned>(TRAIL_SLOTS)) return;
  m_Trails[nSlot].UpdateHead(x, y, fHalfWidth);
}

void CParticleManager::UpdateTrails(float dt) {
  for (CTrail& trail : m_Trails) {
    if (trail.m_bActive) trail.Age(dt);
  }
}

void CParticleManager::RenderTrails(float fOriginX, float fOriginY) {
  if (g_pSprite) gfx::Flush(g_pSprite);
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
  gfx::SetTexture(0, m_Bank.m_Textures.GetTexture(0));
  gfx::ScreenVertex vertices[TRAIL_MAX_VERTICES];
  for (const CTrail& trail : m_Trails) {
    if (!trail.m_bActive) continue;
    const int nQuads = trail.BuildQuads(fOriginX, fOriginY, vertices);
    if (nQuads > 0) gfx::DrawScreen(gfx::Primitive::TriangleList, vertices, nQuads * 6);
  }
  gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
}
