#include "media/particles.h"

#include <algorithm>

CParticleManager g_ParticleManager;

CParticleManager::CParticleManager() : m_pDevice(nullptr)
{
    for (CTrail& trail : m_Trails)
        trail.Clear();
}

CParticleManager::~CParticleManager()
{
    Clear();
}

void CParticleManager::AddParticle(int nAnimation, uint8_t bAnimate, int nStartStep,
                                   const Vec2* pPos, const Vec2* pAccel, const Vec2* pVel,
                                   float fLifetime, float fScale, float fScaleRate,
                                   float fRotation, float fSpin, float fFadeOut, float fFadeIn,
                                   uint32_t dwColour, uint8_t nLayer)
{
    CParticle p;
    p.m_dwColour = dwColour;
    p.m_bAnimate = bAnimate;
    p.m_fBaseAlpha = static_cast<float>(dwColour >> 24) / 255.0f;
    p.m_Anim.Set(nAnimation, 0, 0);
    p.m_Anim.m_nStep = nStartStep;
    if (pPos) {
        p.m_fX = pPos->x;
        p.m_fY = pPos->y;
    }
    if (pAccel) {
        p.m_fAX = pAccel->x;
        p.m_fAY = pAccel->y;
    }
    if (pVel) {
        p.m_fVX = pVel->x;
        p.m_fVY = pVel->y;
    }
    p.m_fLifetime = fLifetime;
    p.m_nLayer = nLayer;
    p.m_fScaleRate = fScaleRate;
    p.m_fScale = fScale;
    p.m_fSpin = fSpin;
    p.m_fRotation = fRotation;
    p.m_fFadeOut = fFadeOut;
    p.m_fFadeIn = fFadeIn;
    m_Particles.push_back(p);
}

void CParticleManager::AddText(const uint16_t* pGlyphs, int nCount, int nFont, const Vec2* pPos,
                               const Vec2* pAccel, const Vec2* pVel, float fLifetime,
                               float fScale, float fScaleRate, float fRotation, float fSpin,
                               float fFadeOut, float fFadeIn, uint32_t dwColour, uint8_t nLayer)
{
    CTextParticle t;
    t.m_nGlyphCount = pGlyphs ? std::clamp(nCount, 0, PARTICLE_MAX_GLYPHS) : 0;
    std::copy(pGlyphs, pGlyphs + t.m_nGlyphCount, t.m_Glyphs);
    t.m_nFont = nFont;
    t.m_dwColour = dwColour;
    t.m_fBaseAlpha = static_cast<float>(dwColour >> 24) / 255.0f;
    if (pPos) {
        t.m_fX = pPos->x;
        t.m_fY = pPos->y;
    }
    if (pAccel) {
        t.m_fAX = pAccel->x;
        t.m_fAY = pAccel->y;
    }
    if (pVel) {
        t.m_fVX = pVel->x;
        t.m_fVY = pVel->y;
    }
    t.m_fLifetime = fLifetime;
    t.m_nLayer = nLayer;
    t.m_fScaleRate = fScaleRate;
    t.m_fScale = fScale;
    t.m_fSpin = fSpin;
    t.m_fRotation = fRotation;
    t.m_fFadeOut = fFadeOut;
    t.m_fFadeIn = fFadeIn;
    m_Texts.push_back(t);
}

// The dead are dropped in one pass afterwards, keeping emission order, rather than shifting
// the tail once per removal.
void CParticleManager::Update(float dt)
{
    for (CParticle& p : m_Particles) {
        if (p.m_bAnimate)
            p.m_Anim.Update(m_Bank, dt, false);
        p.m_Anim.m_dwColour = ArgbWithAlpha(p.m_dwColour, p.Move(dt));
        p.m_fAge += dt;
    }
    std::erase_if(m_Particles, [](const CParticle& p) {
        return p.m_fLifetime <= p.m_fAge || p.m_Anim.m_bFinished;
    });
    for (CTextParticle& t : m_Texts) {
        t.m_dwColour = ArgbWithAlpha(t.m_dwColour, t.Move(dt));
        t.m_fAge += dt;
    }
    std::erase_if(m_Texts, [](const CTextParticle& t) { return t.m_fLifetime <= t.m_fAge; });
}

void CParticleManager::Clear()
{
    m_Particles.clear();
    m_Texts.clear();
}

int CParticleManager::LoadSprites(int nEntry)
{
    return m_Bank.Load(nEntry);
}

int CParticleManager::OnCreateDevice()
{
    m_pDevice = gfx::GetDevice();
    return m_Bank.OnCreateDevice(m_pDevice);
}

void CParticleManager::OnLostDevice()
{
    m_Bank.OnLostDevice();
}

void CParticleManager::OnDestroyDevice()
{
    m_Bank.OnDestroyDevice();
    m_pDevice = nullptr;
}
