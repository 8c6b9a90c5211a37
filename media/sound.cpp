#include "media/sound.h"

#include <initializer_list>

CSoundManager* g_pSoundManager = nullptr;
bool g_bSoundEnabled = false;

// TODO: open the sound device.
bool CSoundManager::Init(int nChannels, int nSamplesPerSec, int nBitsPerSample) { return false; }
// TODO: decode the entry of "sounds.sfp" into the next slot.
int CSoundManager::AddSound(int nEntry) { return -1; }
// TODO: the voices.
void CSoundManager::Play(int nId, int nFlags) {}
void CSoundManager::Stop(int nId) {}
void CSoundManager::FadeOut(int nId) {}
bool CSoundManager::IsPlaying(int nId) { return false; }
void CSoundManager::SetVolume(int nId, float fVolume) {}
// TODO: advance the fades.
void CSoundManager::Update(float dt) {}
void CSoundManager::Release() {}

// TODO: open the device and load the 38 sounds; until then sound stays disabled.
void INITSOUND() {
  if (!g_pSoundManager) g_pSoundManager = new CSoundManager;
}

// TODO: set every slot's volume when sound is enabled.
void ApplySoundVolumes(float fSoundVolume, float fMusicVolume) {}

void FadeOutMusic() {
  if (!g_pSoundManager) return;
  for (int nId : {SND_MUSIC_LEVEL_A, SND_MUSIC_LEVEL_B, SND_MUSIC_MENU, SND_MUSIC_TOWN})
    if (g_pSoundManager->IsPlaying(nId)) g_pSoundManager->FadeOut(nId);
}
