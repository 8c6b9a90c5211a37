// The board's calls into sound, particles, trails, strings, fonts, tutorials and the backdrop.
// Services that have not landed yet are marked TODO with what is missing; until then the calls do
// nothing, which is also what they do with sound off or without a device.
#include "board/board_effects.h"

#include "platform/crt.h"

float RandomU(float a, float b) {
  float r = static_cast<float>(crt::Random());
  return a + r * (b - a) / 32767.0f;
}

// TODO(sound): g_pSoundManager->Play / IsPlaying / SetPitch once media/sound lands.
void BoardSound(int) {}
void BoardSoundUnlessPlaying(int id) {
  if (!BoardSoundPlaying(id)) BoardSound(id);
}
bool BoardSoundPlaying(int) { return false; }
void BoardSoundLoop(int) {}
// Sound 31 is pitched before it is first played; the sound manager must take the pitch for a
// sound that has no voice yet without writing to voice -1.
void BoardSoundPitch(int, float) {}

// TODO(particles): g_ParticleManager.AddParticle / AddText and the presets once media/particles
// and the effect presets land; the text particles also need CStringTable::TextToGlyphs.
void FxParticle(const BoardParticle&) {}
void FxText(const char16_t*, int, float, float, float, float, float, float, float, float, uint32_t,
            int) {}
void FxExplosion(float, float, float, int) {}
void FxFlash(float, float, float, uint32_t, int) {}
void FxRing(float, float, uint32_t, float, int) {}
void FxPuff(float, float, int) {}
void FxFirework(float, float, int) {}
void FxBurst(float, float, uint32_t, int) {}
void FxSparks(float, float, uint32_t, float, int, int) {}
void FxRisingSmoke(float, float, uint32_t, int) {}

// TODO(frame timing): the shell's one-frame tick flags (g_bTick25ms, g_bTick50ms, g_bTick250ms,
// g_bTick1s). Until they land no tick is raised, so no board draw depends on them.
bool FxTick50ms() { return false; }
bool FxTick25ms() { return false; }
bool FxTick250ms() { return false; }
bool FxTick1s() { return false; }

// TODO(trails): CParticleManager::StartTrail / UpdateTrail / UpdateTrails.
int BoardStartTrail(int, float, float) { return -1; }
void BoardUpdateTrail(int, float, float, float) {}
void BoardUpdateTrails(float) {}

// TODO(strings, fonts): g_pStrings->SetString / GetText / GetLength and
// CBitmapFont::GetTextWidth once the string table and fonts land.
void BoardSetString(int, const char16_t*) {}
const char16_t* BoardStringText(int) { return u""; }
int BoardStringLength(int) { return 0; }
int BoardTextWidth(int, int) { return 0; }

// TODO(interface): the modal-window test, QueueTutorial, ShowTutorial with the window move and
// the arrow control, the mouse state and button edges.
bool BoardModalOpen() { return false; }
void BoardQueueTutorial(float, int) {}
bool BoardShowItemTutorial(int, float, float, float) { return false; }
bool BoardLeftButtonUp() { return true; }
float BoardMouseX() { return -1000; }
float BoardMouseY() { return -1000; }

// TODO(scenes): g_Back.SetZoom and its pan.
void BoardSetBackdropZoom(float, float, float) {}
void BoardSetBackdropPan(float, float) {}
