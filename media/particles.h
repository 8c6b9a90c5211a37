// CParticleManager: every short-lived visual effect of the game. Sprite particles (an animation
// of the effects bank, "media.sfp" entry 44) and text particles (floating numbers and captions)
// move, spin, scale and fade, grouped by a layer byte; each screen draws the layers it owns at
// fixed points of its drawing order, some additively. The manager also keeps the 30 ribbon-trail
// slots and offers ten preset effects built from sprite particles.
//
// Emission and Update never touch the device, so the board runs headless; the presets take
// their random draws from crt::Random one per statement, in a fixed order. Drawing needs the
// frame's sprite batch begun and the effects bank loaded (LoadSprites, by the loading screen).
//
// Device protocol: OnCreateDevice from the created and reset hooks, OnLostDevice from the lost
// hook, OnDestroyDevice from the destroyed hook (the bank unloads with the device).
#pragma once
#include <cstdint>
#include <vector>

#include "media/particle.h"
#include "media/sprite_bank.h"
#include "media/trails.h"
#include "platform/gfx.h"
#include "platform/math.h"

class CParticleManager {
 public:
  CParticleManager();
  ~CParticleManager();
  CParticleManager(const CParticleManager&) = delete;
  CParticleManager& operator=(const CParticleManager&) = delete;

  // Null pointers stand for (0, 0).
  void AddParticle(int nAnimation, uint8_t bAnimate, int nStartStep, const Vec2* pPos,
                   const Vec2* pAccel, const Vec2* pVel, float fLifetime, float fScale,
                   float fScaleRate, float fRotation, float fSpin, float fFadeOut, float fFadeIn,
                   uint32_t dwColour, uint8_t nLayer);
  // More than PARTICLE_MAX_GLYPHS codes are cut; a font index outside 0..2 draws nothing.
  void AddText(const uint16_t* pGlyphs, int nCount, int nFont, const Vec2* pPos, const Vec2* pAccel,
               const Vec2* pVel, float fLifetime, float fScale, float fScaleRate, float fRotation,
               float fSpin, float fFadeOut, float fFadeIn, uint32_t dwColour, uint8_t nLayer);
  // Moves, fades and removes particles; trails age in UpdateTrails.
  void Update(float dt);
  // Particles whose layer byte shares a bit with the mask, in emission order.
  void Render(int nLayerMask, bool bAdditive);
  void RenderTexts(int nLayerMask, bool bAdditive);
  // Every sprite and text particle goes; trails stay.
  void Clear();
  int LoadSprites(int nEntry);

  int OnCreateDevice();
  void OnLostDevice();
  void OnDestroyDevice();

  // ---- presets (effect_presets.cpp) ----
  void Burst(float x, float y, uint32_t dwColour, uint8_t nLayer);
  void Flash(float x, float y, float fSize, uint32_t dwColour, uint8_t nLayer);
  void Smoke(float x, float y, int nCount, float fRadius, uint32_t dwColour, uint8_t nLayer);
  void Sparks(float x, float y, uint32_t dwColour, float fRadius, int nCount, uint8_t nLayer);
  void Ring(float x, float y, uint32_t dwColour, float fSize, uint8_t nLayer);
  void RingOfSparks(float x, float y, uint32_t dwColour, float fRadius, int nCount, uint8_t nLayer);
  void Explosion(float x, float y, float s, uint8_t nLayer);
  void Puff(float x, float y, uint8_t nLayer);
  void Firework(float x, float y, uint8_t nLayer);
  void RisingSmoke(float x, float y, uint32_t dwColour, uint8_t nLayer);

  // ---- ribbon trails (particle_trails.cpp) ----
  // The first idle slot (0..29) with no points yet, or -1 when all 30 are in use.
  int StartTrail(int nColumn, float fRate, float fFade);
  // Board coordinates; any index outside 0..29 (-1 from a failed start) is ignored.
  void UpdateTrail(int nSlot, float x, float y, float fHalfWidth);
  void UpdateTrails(float dt);
  // Additive, with texture 0 of the effects bank; the board passes its screen origin, since
  // the trails hold board coordinates.
  void RenderTrails(float fOriginX, float fOriginY);

  gfx::Device* m_pDevice;
  std::vector<CParticle> m_Particles;  // in emission order
  std::vector<CTextParticle> m_Texts;
  CSpriteBank m_Bank;  // the effects bank
  CTrail m_Trails[TRAIL_SLOTS];
};

extern CParticleManager g_ParticleManager;
void ResetParticleManager();  // no system, no bank, as the program made it
