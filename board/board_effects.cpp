// The board's calls into sound, particles, trails, strings, fonts, tutorials and the backdrop.
// Each service is safe to call with nothing behind it: no sound device (every call is silent), no
// string table yet (texts come out empty), no effects bank (particles move but draw nothing).
#include "board/board_effects.h"

#include <cmath>
#include <vector>

#include "base/frame_input.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"

float RandomU(float a, float b) {
  float r = static_cast<float>(crt::Random());
  return a + r * (b - a) / 32767.0f;
}

// ---- sound ----

void BoardSound(int id) {
  if (g_pSoundManager) g_pSoundManager->Play(id, 0);
}

void BoardSoundUnlessPlaying(int id) {
  if (!BoardSoundPlaying(id)) BoardSound(id);
}

bool BoardSoundPlaying(int id) { return g_pSoundManager && g_pSoundManager->IsPlaying(id); }

void BoardSoundLoop(int id) {
  if (g_pSoundManager) g_pSoundManager->Play(id, SOUND_LOOPING);
}

// Sound 31 is pitched before its first play; the sound keeps the pitch for the voice it takes.
void BoardSoundPitch(int id, float pitch) {
  if (!g_pSoundManager) return;
  if (CSound* sound = g_pSoundManager->GetSound(id)) sound->SetPitch(pitch);
}

// ---- particles ----

// Every particle of the board's tables is a still frame: none of them animates.
void FxParticle(const BoardParticle& p) {
  const Vec2 pos{p.x, p.y}, accel{p.ax, p.ay}, vel{p.vx, p.vy};
  g_ParticleManager.AddParticle(p.animation, 0, p.step, &pos, &accel, &vel, p.lifetime, p.scale,
                                p.scaleRate, p.rotation, p.spin, p.fadeOut, p.fadeIn, p.colour,
                                static_cast<uint8_t>(p.layer));
}

// The text is turned into glyph codes here and copied by the manager; without a string table
// there is no alphabet, so the particle carries no glyphs and shows nothing.
void FxText(const char16_t* text, int font, float x, float y, float vx, float vy, float lifetime,
            float scale, float scaleRate, float fadeOut, uint32_t colour, int layer) {
  std::vector<uint16_t> glyphs;
  if (g_pStrings) glyphs = g_pStrings->TextToGlyphs(text);
  const Vec2 pos{x, y}, vel{vx, vy};
  g_ParticleManager.AddText(glyphs.data(), static_cast<int>(glyphs.size()), font, &pos, nullptr,
                            &vel, lifetime, scale, scaleRate, 0, 0, fadeOut, 0, colour,
                            static_cast<uint8_t>(layer));
}

void FxExplosion(float x, float y, float scale, int layer) {
  g_ParticleManager.Explosion(x, y, scale, static_cast<uint8_t>(layer));
}
void FxFlash(float x, float y, float size, uint32_t colour, int layer) {
  g_ParticleManager.Flash(x, y, size, colour, static_cast<uint8_t>(layer));
}
void FxRing(float x, float y, uint32_t colour, float size, int layer) {
  g_ParticleManager.Ring(x, y, colour, size, static_cast<uint8_t>(layer));
}
void FxPuff(float x, float y, int layer) {
  g_ParticleManager.Puff(x, y, static_cast<uint8_t>(layer));
}
void FxFirework(float x, float y, int layer) {
  g_ParticleManager.Firework(x, y, static_cast<uint8_t>(layer));
}
void FxBurst(float x, float y, uint32_t colour, int layer) {
  g_ParticleManager.Burst(x, y, colour, static_cast<uint8_t>(layer));
}
void FxSparks(float x, float y, uint32_t colour, float radius, int count, int layer) {
  g_ParticleManager.Sparks(x, y, colour, radius, count, static_cast<uint8_t>(layer));
}
void FxRisingSmoke(float x, float y, uint32_t colour, int layer) {
  g_ParticleManager.RisingSmoke(x, y, colour, static_cast<uint8_t>(layer));
}

bool FxTick50ms() { return g_bTick50ms; }
bool FxTick25ms() { return g_bTick25ms; }
bool FxTick250ms() { return g_bTick250ms; }
bool FxTick1s() { return g_bTick1s; }

// ---- ribbon trails ----

int BoardStartTrail(int column, float pointRate, float fadeRate) {
  return g_ParticleManager.StartTrail(column, pointRate, fadeRate);
}
void BoardUpdateTrail(int slot, float x, float y, float halfWidth) {
  g_ParticleManager.UpdateTrail(slot, x, y, halfWidth);
}
void BoardUpdateTrails(float dt) { g_ParticleManager.UpdateTrails(dt); }

// ---- strings and fonts ----

void BoardSetString(int id, const char16_t* text) {
  if (g_pStrings) g_pStrings->SetString(id, text);
}
const char16_t* BoardStringText(int id) { return g_pStrings ? g_pStrings->GetText(id) : u""; }
int BoardStringLength(int id) { return g_pStrings ? g_pStrings->GetLength(id) : 0; }

int BoardTextWidth(int font, int stringId) {
  if (!g_pStrings || font < 0 || font > 2) return 0;
  return g_Fonts[font].GetTextWidth(g_pStrings->GetGlyphs(stringId),
                                    g_pStrings->GetLength(stringId));
}

PopupExtent FxTextExtent(const char16_t* text, int font, float scale, float vy, float lifetime) {
  if (font < 0 || font > 2) return {0, 0, 0, 0};
  const CBitmapFont& f = g_Fonts[font];
  std::vector<uint16_t> glyphs;
  if (g_pStrings) glyphs = g_pStrings->TextToGlyphs(text);
  const float half = 0.5f * scale * static_cast<float>(f.m_nLineHeight);
  const int width = f.GetTextWidth(glyphs.data(), static_cast<int>(glyphs.size()));
  return {0.5f * scale * static_cast<float>(width), half, half, std::fmax(-vy * lifetime, 0.0f),
          lifetime};
}

// ---- interface ----

bool BoardModalOpen() { return g_InterfaceManager.m_bModal; }

void BoardQueueTutorial(float delay, int id) { QueueTutorial(delay, id, false, true); }

void BoardTutorialLearnt(int id) {
  g_Progress[id] = 1;
  if (g_nQueuedTutorial == id) ClearQueuedTutorial();
}

// An item in the upper half of the board gets its tutorial below it; the arrow points from the
// item's top edge 20 pixels up, at its centre line.
bool BoardShowItemTutorial(int id, float itemScreenX, float itemScreenY, float itemBoardY) {
  CInterfaceWindow* pWindow = ShowTutorial(id, false, true);
  if (!pWindow) return false;
  if (itemBoardY < 300) pWindow->MoveBy(0, 300);
  if (CInterfaceControl* pArrow = g_InterfaceManager.GetControl(TUTORIAL_ARROW_ID)) {
    const int x = static_cast<int>(itemScreenX), y = static_cast<int>(itemScreenY);
    pArrow->m_nX = pArrow->m_nW = x;
    pArrow->m_nY = y;
    pArrow->m_nH = y - 20;
  }
  return true;
}

bool BoardLeftButtonUp() { return g_nLeftButton == BTN_UP; }
float BoardMouseX() { return static_cast<float>(g_nMouseX); }
float BoardMouseY() { return static_cast<float>(g_nMouseY); }

int BoardGaugeHeight() {
  CSpriteAnim gauge;
  gauge.Set(2, 0, 0);
  return gauge.GetHitBox(g_InterfaceManager.m_IngameSprites).h;
}
