// CSoundManager: the game's 38 sounds (entries 0 to 37 of "sounds.sfp"), addressed by id. Ids 8 to
// 11 are music and take the music volume, the rest the effects volume. While g_bSoundEnabled is
// false every play, stop, fade, status and volume call does nothing.
#pragma once

enum SoundId {
  SND_TOWN_AMBIENCE = 4,
  SND_MUSIC_MENU = 8,
  SND_MUSIC_LEVEL_A = 9,
  SND_MUSIC_LEVEL_B = 10,
  SND_MUSIC_TOWN = 11,
  SND_LEVEL_END = 12,  // a level or picture board ends; faded out when it is left
  SND_TIME_WARNING = 35,
};

constexpr int SOUND_LOOPING = 1;  // play flag

// TODO: the sound device, the decoded buffers, four voices per sound and the fades are missing;
// the entry points the shell calls exist and do nothing yet.
class CSoundManager {
 public:
  bool Init(int nChannels, int nSamplesPerSec, int nBitsPerSample);
  int AddSound(int nEntry);
  void Play(int nId, int nFlags);
  void Stop(int nId);
  void FadeOut(int nId);
  bool IsPlaying(int nId);
  void SetVolume(int nId, float fVolume);
  void Update(float dt);
  void Release();
};

extern CSoundManager* g_pSoundManager;
extern bool g_bSoundEnabled;

void INITSOUND();  // creates g_pSoundManager and sets up sound; g_bSoundEnabled only when all loaded
void ApplySoundVolumes(float fSoundVolume, float fMusicVolume);
void FadeOutMusic();  // fades out whichever of 9, 10, 8 and 11 plays
