// The two kinds of particle the manager runs: sprite particles (an effects-bank animation) and
// text particles (a glyph string of one of the bitmap fonts). Both move, spin, scale and fade by
// the same rules, kept in CParticleMotion; neither touches the device while it moves.
#pragma once
#include <cstdint>

#include "media/sprite_anim.h"

inline constexpr int PARTICLE_MAX_GLYPHS = 50;

// Layer bits: each screen draws the layers it owns at fixed points of its drawing order.
inline constexpr uint8_t LAYER_HUD = 0x01;          // board, over its head-up display
inline constexpr uint8_t LAYER_SCENE = 0x02;        // scene backdrops, picture board, town
inline constexpr uint8_t LAYER_SCENE_ADD = 0x04;    // the same, additive
inline constexpr uint8_t LAYER_BOARD_OVER = 0x08;   // board, after trails and board objects
inline constexpr uint8_t LAYER_BOARD_ADD = 0x20;    // board and town, additive
inline constexpr uint8_t LAYER_SCREEN_ADD = 0x40;   // board, town and credits, additive
inline constexpr uint8_t LAYER_BOARD_UNDER = 0x80;  // board, under the items

class CParticleMotion {
 public:
  // Velocity first, so the position already uses the new velocity; returns this frame's alpha
  // (before the age advances), not yet clamped.
  float Move(float dt);

  float m_fX = 0.0f, m_fY = 0.0f;
  float m_fVX = 0.0f, m_fVY = 0.0f;  // pixels per second
  float m_fRotation = 0.0f;          // radians
  float m_fSpin = 0.0f;              // radians per second
  float m_fLifetime = 2.0f;
  float m_fFadeOut = 0.0f;           // seconds of fading to 0 at the end of life
  float m_fFadeIn = 0.0f;            // seconds of rising from 0 at the start
  float m_fAX = 0.0f, m_fAY = 0.0f;  // pixels per second squared
  float m_fScale = 1.0f;
  float m_fScaleRate = 0.0f;  // per second
  float m_fAge = 0.0f;
  float m_fBaseAlpha = 1.0f;  // the emission colour's alpha, 0..1
};

class CParticle : public CParticleMotion {
 public:
  uint32_t m_dwColour = 0xFFFFFFFFu;  // emission colour; its RGB tints every frame
  uint8_t m_bAnimate = 0;             // 1: the animation advances every frame
  uint8_t m_nLayer = 1;
  CSpriteAnim m_Anim;  // at (0, 0): the sprite transform places it
};

class CTextParticle : public CParticleMotion {
 public:
  uint16_t m_Glyphs[PARTICLE_MAX_GLYPHS] = {};
  int m_nGlyphCount = 0;
  int m_nFont = 0;                    // g_Fonts index 0..2
  uint32_t m_dwColour = 0xFFFFFFFFu;  // its alpha is rewritten every frame
  uint8_t m_nLayer = 1;
};
