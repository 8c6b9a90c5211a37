/*
 * Emission copies its arguments into a value appended to one of two lists, and Update later walks
 * both lists to move, age and drop the entries. Sprites and texts share InitMotion and Move; a
 * sprite also carries an animation, which can end it early. The device calls pass through to the
 * bank and leave both lists alone.
 */
#include "media/particles.h"
#include "platform/remake.h"

#include <algorithm>

CParticleManager g_ParticleManager;

void ResetParticleManager() { Remake(g_ParticleManager); }

CParticleManager::CParticleManager() : m_pDevice(nullptr) {
  for (CTrail& trail : m_Trails) trail.Clear();
}

CParticleManager::~CParticleManager() { Clear(); }

namespace {

// What sprite and text particles share at emission: the base alpha from the colour, the
// motion from the pointers (null is (0, 0)) and the timing, scale and spin arguments.
void InitMotion(CParticleMotion& m, const Vec2* pPos, const Vec2* pAccel, const Vec2* pVel,
                float fLifetime, float fScale, float fScaleRate, float fRotation, float fSpin,
                float fFadeOut, float fFadeIn, uint32_t dwColour) {
  // The top byte holds alpha, so 0x80FFFFFF gives 128 / 255, about 0.5; Move scales this base anew
  // each frame.
  m.m_fBaseAlpha = static_cast<float>(dwColour >> 24) / 255.0f;
  const Vec2 zero{0.0f, 0.0f};
  const Vec2 pos = pPos ? *pPos : zero;
  const Vec2 accel = pAccel ? *pAccel : zero;
  const Vec2 vel = pVel ? *pVel : zero;
  m.m_fX = pos.x;
  m.m_fY = pos.y;
  m.m_fAX = accel.x;
  m.m_fAY = accel.y;
  m.m_fVX = vel.x;
  m.m_fVY = vel.y;
  m.m_fLifetime = fLifetime;
  m.m_fScaleRate = fScaleRate;
  m.m_fScale = fScale;
  m.m_fSpin = fSpin;
  m.m_fRotation = fRotation;
  m.m_fFadeOut = fFadeOut;
  m.m_fFadeIn = fFadeIn;
}

}  // namespace

void CParticleManager::AddParticle(int nAnimation, uint8_t bAnimate, int nStartStep,
                                   const Vec2* pPos, const Vec2* pAccel, const Vec2* pVel,
                                   float fLifetime, float fScale, float fScaleRate, float fRotation,
                                   float fSpin, float fFadeOut, float fFadeIn, uint32_t dwColour,
                                   uint8_t nLayer) {
  CParticle p;
  p.m_dwColour = dwColour;
  p.m_bAnimate = bAnimate;
  p.m_Anim.Set(nAnimation, 0, 0);
  p.m_Anim.m_nStep = nStartStep;
  InitMotion(p, pPos, pAccel, pVel, fLifetime, fScale, fScaleRate, fRotation, fSpin, fFadeOut,
             fFadeIn, dwColour);
  p.m_nLayer = nLayer;
  m_Particles.push_back(p);
}

void CParticleManager::AddText(const uint16_t* pGlyphs, int nCount, int nFont, const Vec2* pPos,
                               const Vec2* pAccel, const Vec2* pVel, float fLifetime, float fScale,
                               float fScaleRate, float fRotation, float fSpin, float fFadeOut,
                               float fFadeIn, uint32_t dwColour, uint8_t nLayer) {
  CTextParticle t;
  // A null pointer forces the count to 0, which makes the copy below an empty range; a negative
  // count ends up the same way.
  t.m_nGlyphCount = pGlyphs ? std::clamp(nCount, 0, PARTICLE_MAX_GLYPHS) : 0;
  std::copy(pGlyphs, pGlyphs + t.m_nGlyphCount, t.m_Glyphs);
  t.m_nFont = nFont;
  t.m_dwColour = dwColour;
  InitMotion(t, pPos, pAccel, pVel, fLifetime, fScale, fScaleRate, fRotation, fSpin, fFadeOut,
             fFadeIn, dwColour);
  t.m_nLayer = nLayer;
  m_Texts.push_back(t);
}

// The dead are dropped in one pass afterwards, keeping emission order, rather than shifting
// the tail once per removal.
void CParticleManager::Update(float dt) {
  for (CParticle& p : m_Particles) {
    if (p.m_bAnimate) p.m_Anim.Update(m_Bank, dt, false);
    // The tint is rebuilt from the untouched emission colour. Move runs before the age grows, so a
    // particle with a fade-in has alpha 0 on its first frame.
    p.m_Anim.m_dwColour = ArgbWithAlpha(p.m_dwColour, p.Move(dt));
    p.m_fAge += dt;
  }
  // Age has already grown here: with a lifetime of 1 and steps of 0.25, the fourth Update removes
  // the particle. A finished animation removes a sprite even with lifetime left.
  std::erase_if(m_Particles, [](const CParticle& p) {
    return p.m_fLifetime <= p.m_fAge || p.m_Anim.m_bFinished;
  });
  for (CTextParticle& t : m_Texts) {
    // Writing back into the same field does not compound the fade, because Move starts from
    // m_fBaseAlpha and not from this colour's alpha.
    t.m_dwColour = ArgbWithAlpha(t.m_dwColour, t.Move(dt));
    t.m_fAge += dt;
  }
  std::erase_if(m_Texts, [](const CTextParticle& t) { return t.m_fLifetime <= t.m_fAge; });
}

void CParticleManager::Clear() {
  m_Particles.clear();
  m_Texts.clear();
}

int CParticleManager::LoadSprites(int nEntry) { return m_Bank.Load(nEntry); }

int CParticleManager::OnCreateDevice() {
  m_pDevice = gfx::GetDevice();
  return m_Bank.OnCreateDevice(m_pDevice);
}

// Keeps m_pDevice; OnDestroyDevice clears it.
void CParticleManager::OnLostDevice() { m_Bank.OnLostDevice(); }

void CParticleManager::OnDestroyDevice() {
  m_Bank.OnDestroyDevice();
  m_pDevice = nullptr;
}
