// CSoundManager: the game's 38 sounds (entries 0 to 37 of "sounds.sfp"), addressed by id. Ids 8 to
// 11 are music and take the music volume, the rest the effects volume. Every sound is decoded
// whole at start-up and plays through four voices taken in turn, so one effect can overlap itself
// four times; a fifth play restarts the oldest. A fade-out lowers a sound over one second and then
// stops it. While g_bSoundEnabled is false (no device, or any sound failed to load) every play,
// stop, fade, status and volume call does nothing.
//
// Call order: INITSOUND (or StartSoundLoading) once at start-up (it creates g_pSoundManager),
// ApplySoundVolumes, then Play / Stop / FadeOut / IsPlaying from the screens and Update every
// frame; deleting the manager stops and releases every voice, then the device.
#pragma once
#include <string_view>

#include "platform/audio.h"

enum SoundId {
  SND_TOWN_AMBIENCE = 4,
  SND_MUSIC_MENU = 8,
  SND_MUSIC_LEVEL_A = 9,
  SND_MUSIC_LEVEL_B = 10,
  SND_MUSIC_TOWN = 11,
  SND_LEVEL_END = 12,  // a level or picture board ends; faded out when it is left
  SND_CASCADE = 31,    // pitched up with every further cascade pass
  SND_TIME_WARNING = 35,
};

constexpr int SOUND_LOOPING = 1;  // play flag
constexpr int SOUND_COUNT = 38;
constexpr int SOUND_VOICES = 4;

// One sound: its decoded PCM played by four voices.
class CSound {
 public:
  CSound();
  void Play(int nFlags);
  // 0..1; 0 is silence, otherwise (1 - x) x 35 dB down. Outside 0..1 nothing changes.
  void SetVolume(float fVolume);
  // Playback rate as a factor of the sound's own rate, kept for later plays and applied to the
  // voice that played last (none before the first play). Not above 0: nothing changes.
  void SetPitch(float fFactor);

  float m_fVolume;                        // hundredths of a decibel, -1 = not set
  float m_fFrequency;                     // Hz, -1 = not set
  float m_fPan;                           // -1 = not set
  int m_nLastVoice;                       // -1 before the first play
  audio::VoiceId m_Voices[SOUND_VOICES];  // 0 = missing
  audio::PcmFormat m_Format;
  bool m_bFading;
  float m_fFade;             // 1 → 0 over a fade
  audio::Device* m_pDevice;  // the device the voices live on
};

struct CSoundLoading;  // the decodes still running on worker threads (media/sound.cpp)

class CSoundManager {
 public:
  CSoundManager();
  ~CSoundManager();  // Release
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // Opens the sound device (the format is the device's own: 2 channels, 44100 Hz, 16 bits).
  bool Init(int nChannels, int nSamplesPerSec, int nBitsPerSample);
  // Puts a decoded entry of "sounds.sfp" into the next slot: 0, or after a log line
  // audio::kOutOfMemory when the device had no memory for it and -1 for any other refusal (an
  // empty one, which could not be read or decoded, is refused).
  int AddDecodedSound(audio::Pcm& pcm);
  // Starts decoding every entry on worker threads; FinishLoading takes them in, in entry order,
  // through AddDecodedSound, and turns sound on when all 38 loaded. Without bWait it does nothing
  // until every decode is done. True once loading is over.
  void StartLoading();
  bool FinishLoading(bool bWait);
  void Play(int nId, int nFlags);
  void Stop(int nId);     // every voice stopped and rewound
  void FadeOut(int nId);  // one second; ignored while already fading
  bool IsPlaying(int nId);
  void SetVolume(int nId, float fVolume);
  void Update(float dt);  // advances the fades
  void Release();         // every voice, then the device
  // The slot of a sound id, or null above 37 (the board pitches sound 31 through it).
  CSound* GetSound(int nId);

  audio::Device* m_pDS;  // null until Init succeeds
  int m_nSoundCount;     // slots used by AddDecodedSound so far, failed ones included
  float m_fSoundVolume;  // effects volume 0..1
  float m_fMusicVolume;  // music volume 0..1
  CSound m_Sounds[SOUND_COUNT];
  CSoundLoading* m_pLoading = nullptr;  // non-null while decodes run
};

extern CSoundManager* g_pSoundManager;
extern bool g_bSoundEnabled;
void ReleaseSound();  // no manager and sound off, as before INITSOUND

void INITSOUND();  // creates g_pSoundManager and sets up sound; g_bSoundEnabled only when all
                   // loaded
// INITSOUND without waiting: the first frame need not wait for 38 decodes. Sound stays off (every
// play skipped, silently) until the manager's Update finds every decode done and takes them in;
// then the volumes last given to ApplySoundVolumes are applied.
void StartSoundLoading();
void ApplySoundVolumes(float fSoundVolume, float fMusicVolume);
void FadeOutMusic();  // fades out whichever of 9, 10, 8 and 11 plays

// Decodes an Ogg Vorbis file: 0 decoded; -1 the file cannot be read; 1 not an Ogg Vorbis stream
// or not seekable; 2 out of memory; a negative decoder error. On anything but 0, *pOut is empty.
int DecodeOggFile(std::u16string_view szPath, audio::Pcm* pOut);
// The same from entry nEntry of an archive, straight from its bytes: a failed read leaves
// nothing behind for a later decode to pick up. -1 when the entry cannot be read.
int DecodeOggEntry(std::u16string_view szArchive, int nEntry, audio::Pcm* pOut);
