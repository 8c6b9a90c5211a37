#include "media/sound.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "base/log.h"
#include "media/pack_file.h"
#include "media/short_of_memory.h"
#include "platform/os.h"

CSoundManager* g_pSoundManager = nullptr;
bool g_bSoundEnabled = false;

// Switched off before the manager goes, so nothing can reach a deleted manager.
void ReleaseSound() {
  g_bSoundEnabled = false;
  delete g_pSoundManager;
  g_pSoundManager = nullptr;
}

namespace {

bool IsMusic(int nId) { return nId >= SND_MUSIC_MENU && nId <= SND_MUSIC_TOWN; }

// Ids are compared unsigned, so a negative id is out of range too.
bool ValidId(int nId) { return static_cast<unsigned>(nId) < SOUND_COUNT; }

// Hundredths of a decibel for a 0..1 volume: silence at 0, otherwise down to 35 dB.
float VolumeOf(float fVolume) { return fVolume == 0.0f ? -10000.0f : (1.0f - fVolume) * -3500.0f; }

unsigned Hr(int nResult) { return static_cast<unsigned>(nResult); }

// DecodeOgg's answer for a sound it found no memory for.
constexpr int kDecoderNoRoom = 2;

// The whole-Hz rate handed to the device, saturating rather than overflowing; the device plays
// what it can of it (the layer limits the pitch it mixes), the sound keeps what it was given.
int DeviceHz(float fFrequency) {
  return static_cast<int>(std::min(double(fFrequency), double(INT_MAX)));
}

}  // namespace

// --- CSound ------------------------------------------------------------------------------------

CSound::CSound()
    : m_fVolume(-1),
      m_fFrequency(-1),
      m_fPan(-1),
      m_nLastVoice(-1),
      m_Voices{},
      m_Format{},
      m_bFading(false),
      m_fFade(1.0f),
      m_pDevice(nullptr) {}

void CSound::Play(int nFlags) {
  m_nLastVoice = (m_nLastVoice + 1) % SOUND_VOICES;
  audio::VoiceId voice = m_Voices[m_nLastVoice];
  if (voice == 0) {
    LogError("pDSB is null!!!\n");
    return;
  }
  // A busy voice starts over: the fifth overlapping play restarts the oldest.
  if (audio::IsPlaying(m_pDevice, voice)) audio::SetPosition(m_pDevice, voice, 0);
  if (m_fFrequency != -1) audio::SetFrequency(m_pDevice, voice, DeviceHz(m_fFrequency));
  if (m_fPan != -1) audio::SetPan(m_pDevice, voice, static_cast<int>(m_fPan));
  if (m_fVolume != -1) audio::SetVolume(m_pDevice, voice, static_cast<int>(m_fVolume));
  if (audio::Play(m_pDevice, voice, (nFlags & SOUND_LOOPING) != 0) != audio::kOk)
    LogError("Could not play sound !!!\n");
}

void CSound::SetVolume(float fVolume) {
  if (!g_bSoundEnabled || !(fVolume >= 0.0f && fVolume <= 1.0f)) return;
  m_fVolume = VolumeOf(fVolume);
  for (audio::VoiceId voice : m_Voices)
    if (voice != 0) audio::SetVolume(m_pDevice, voice, static_cast<int>(m_fVolume));
}

void CSound::SetPitch(float fFactor) {
  if (!g_bSoundEnabled || !(fFactor > 0.0f) || !std::isfinite(fFactor)) return;
  // The cascades raise the factor without bound: the sound keeps it as given, and the device
  // plays as much of it as it can (see DeviceHz).
  m_fFrequency = static_cast<float>(double(fFactor) * m_Format.samplesPerSecond);
  // Before the first play there is no last voice: the rate waits for the next play.
  if (m_nLastVoice < 0 || m_Voices[m_nLastVoice] == 0) return;
  audio::SetFrequency(m_pDevice, m_Voices[m_nLastVoice], DeviceHz(m_fFrequency));
}

// --- decoding ----------------------------------------------------------------------------------

int DecodeOggFile(std::u16string_view szPath, audio::Pcm* pOut) {
  if (!pOut) return -1;
  *pOut = audio::Pcm{};
  std::vector<uint8_t> bytes;
  if (!os::ReadWholeFile(szPath, bytes, size_t(64) << 20)) return -1;
  return audio::DecodeOgg(bytes, pOut);
}

int DecodeOggEntry(std::u16string_view szArchive, int nEntry, audio::Pcm* pOut) {
  if (!pOut) return -1;
  *pOut = audio::Pcm{};
  int nSize = 0;
  std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(szArchive, nEntry, nSize));
  if (!data || nSize <= 0) return -1;
  return audio::DecodeOgg({data.get(), static_cast<size_t>(nSize)}, pOut);
}

// --- CSoundManager -----------------------------------------------------------------------------

CSoundManager::CSoundManager()
    : m_pDS(nullptr), m_nSoundCount(0), m_fSoundVolume(1.0f), m_fMusicVolume(1.0f) {}

CSoundManager::~CSoundManager() { Release(); }

bool CSoundManager::Init(int nChannels, int nSamplesPerSec, int nBitsPerSample) {
  // The device mixes in its own format; the requested one has no other use here.
  (void)nChannels, (void)nSamplesPerSec, (void)nBitsPerSample;
  int hr = audio::Open(audio::Mode::Default, &m_pDS);
  if (hr != audio::kOk) {
    LogError("Sound->Init->DirectSoundCreate8 failed (hr: %x)\n", Hr(hr));
    m_pDS = nullptr;
    return false;
  }
  return true;
}

int CSoundManager::AddDecodedSound(audio::Pcm& pcm) {
  int nSlot = m_nSoundCount++;
  if (!ValidId(nSlot)) return -1;
  CSound& sound = m_Sounds[nSlot];
  const audio::PcmFormat format = pcm.format;
  audio::BufferId buffer = 0;
  int hr = audio::CreateBuffer(m_pDS, format, pcm.bytes.size(), &buffer);
  if (hr != audio::kOk) {
    LogError("AddSound->Failed creating SoundBuffer!\nHR=%x\n", Hr(hr));
    return hr == audio::kOutOfMemory ? hr : -1;
  }
  void* data = nullptr;
  size_t nBytes = 0;
  if (hr = audio::Lock(m_pDS, buffer, &data, &nBytes); hr != audio::kOk) {
    LogError("AddSound->Failed LOCK on buffer!\n");
    audio::ReleaseBuffer(m_pDS, buffer);
    return hr == audio::kOutOfMemory ? hr : -1;
  }
  std::memcpy(data, pcm.bytes.data(), std::min(nBytes, pcm.bytes.size()));
  pcm = audio::Pcm{};
  audio::Unlock(m_pDS, buffer);

  sound.m_pDevice = m_pDS;
  for (audio::VoiceId& voice : sound.m_Voices) {
    if (hr = audio::CreateVoice(m_pDS, buffer, &voice); hr != audio::kOk) {
      LogError("addSound->failed duplicateSoundBuffer\n");
      audio::ReleaseBuffer(m_pDS, buffer);
      return hr == audio::kOutOfMemory ? hr : -1;
    }
  }
  audio::ReleaseBuffer(m_pDS, buffer);
  sound.m_Format = format;
  return 0;
}

void CSoundManager::Play(int nId, int nFlags) {
  if (!ValidId(nId) || !g_bSoundEnabled) return;
  CSound& sound = m_Sounds[nId];
  sound.m_fFade = 1.0f;
  sound.m_bFading = false;
  sound.Play(nFlags);
}

void CSoundManager::Stop(int nId) {
  if (!ValidId(nId) || !g_bSoundEnabled) return;
  CSound& sound = m_Sounds[nId];
  for (audio::VoiceId voice : sound.m_Voices) {
    audio::Stop(m_pDS, voice);
    audio::SetPosition(m_pDS, voice, 0);
  }
  sound.m_fFade = 0.0f;
  sound.m_bFading = false;
}

void CSoundManager::FadeOut(int nId) {
  if (!ValidId(nId) || !g_bSoundEnabled) return;
  CSound& sound = m_Sounds[nId];
  if (sound.m_bFading) return;
  sound.m_fFade = 1.0f;
  sound.m_bFading = true;
}

bool CSoundManager::IsPlaying(int nId) {
  if (!ValidId(nId) || !g_bSoundEnabled) return false;
  for (audio::VoiceId voice : m_Sounds[nId].m_Voices)
    if (audio::IsPlaying(m_pDS, voice)) return true;
  return false;
}

void CSoundManager::SetVolume(int nId, float fVolume) {
  if (!ValidId(nId) || !g_bSoundEnabled) return;
  m_Sounds[nId].SetVolume(fVolume);
}

// The last step of a fade leaves the sound stopped at its last faded volume, until the next
// ApplySoundVolumes or SetVolume: a play right after a fade is quieter, as the game expects.
void CSoundManager::Update(float dt) {
  if (m_pLoading && FinishLoading(false) && g_bSoundEnabled)
    ApplySoundVolumes(m_fSoundVolume, m_fMusicVolume);
  for (int nId = 0; nId < SOUND_COUNT; ++nId) {
    CSound& sound = m_Sounds[nId];
    if (!sound.m_bFading) continue;
    sound.m_fFade -= dt;
    if (sound.m_fFade <= 0.0f)
      Stop(nId);
    else
      sound.SetVolume(sound.m_fFade * (IsMusic(nId) ? m_fMusicVolume : m_fSoundVolume));
  }
}

// --- loading on worker threads -------------------------------------------------------------------

// The entries' bytes are read on the calling thread (the archive reader is not shared); only the
// decoding, which is most of the time, runs on the workers. Each worker takes the next entry
// until none is left or loading is cancelled.
//
// Short of memory nothing here ends the game: an entry that cannot be held or decoded stays empty
// and is marked (that sound fails to load, sound goes off with its log line and the player is
// told), and a worker that cannot be started (no room for its stack) leaves its share to the
// others or, with none started, to the calling thread, one entry per frame.
struct CSoundLoading {
  std::vector<std::vector<uint8_t>> files;
  std::vector<audio::Pcm> pcm;
  std::vector<char> noRoom;  // by entry: it could not be held or decoded for want of memory
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> cancel{false};
  std::vector<std::thread> workers;

  CSoundLoading() : files(SOUND_COUNT), pcm(SOUND_COUNT), noRoom(SOUND_COUNT, 0) {
    for (int nEntry = 0; nEntry < SOUND_COUNT; ++nEntry) {
      try {
        int nSize = 0;
        std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(u"sounds.sfp", nEntry, nSize));
        if (data && nSize > 0) files[nEntry].assign(data.get(), data.get() + nSize);
      } catch (const std::bad_alloc&) {
        files[nEntry] = {};
        noRoom[nEntry] = 1;
      }
    }
    StartWorkers(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  }
  ~CSoundLoading() {
    cancel = true;
    for (std::thread& t : workers) t.join();
  }
  // Room for every worker first: a thread started into a vector that then fails to grow would be
  // destroyed running, which ends the process.
  void StartWorkers(unsigned n) {
    try {
      workers.reserve(n);
      for (unsigned i = 0; i < n; ++i) workers.emplace_back([this] { Work(); });
    } catch (const std::exception&) {
      if (workers.empty())
        LogError(
            "Sound decoding: no worker thread could be started, the sounds decode between "
            "frames\n");
    }
  }
  bool DecodeNext() {
    const int i = cancel ? SOUND_COUNT : next++;
    if (i >= SOUND_COUNT) return false;
    try {
      if (!files[i].empty() && audio::DecodeOgg(files[i], &pcm[i]) == kDecoderNoRoom) noRoom[i] = 1;
    } catch (const std::bad_alloc&) {
      pcm[i] = {};
      noRoom[i] = 1;
    } catch (const std::exception&) {
      pcm[i] = {};
    }
    files[i] = {};
    ++done;
    return true;
  }
  void Work() {
    while (DecodeNext()) {
    }
  }
  // Without workers each look decodes one more entry, so the frames go on meanwhile.
  bool Done() {
    if (workers.empty()) DecodeNext();
    return done.load() >= SOUND_COUNT;
  }
};

void CSoundManager::StartLoading() {
  delete m_pLoading;
  m_pLoading = new CSoundLoading;
}

bool CSoundManager::FinishLoading(bool bWait) {
  if (!m_pLoading) return true;
  if (!bWait && !m_pLoading->Done()) return false;
  std::unique_ptr<CSoundLoading> loading(m_pLoading);
  m_pLoading = nullptr;
  if (loading->workers.empty()) loading->Work();
  for (std::thread& t : loading->workers) t.join();
  loading->workers.clear();
  for (int i = 0; i < SOUND_COUNT; ++i) {
    const int hr = AddDecodedSound(loading->pcm[size_t(i)]);
    if (hr == 0) continue;
    if (hr == audio::kOutOfMemory || loading->noRoom[size_t(i)]) NoteShortOfMemory();
    return true;
  }
  g_bSoundEnabled = true;
  return true;
}

// Voices first, then the device; every slot forgets its voices, so no later call can reach one.
void CSoundManager::Release() {
  delete m_pLoading;
  m_pLoading = nullptr;
  for (CSound& sound : m_Sounds) {
    for (audio::VoiceId& voice : sound.m_Voices) {
      audio::Stop(m_pDS, voice);
      audio::ReleaseVoice(m_pDS, voice);
      voice = 0;
    }
    sound.m_pDevice = nullptr;
    sound.m_bFading = false;
  }
  audio::Close(m_pDS);
  m_pDS = nullptr;
  g_bSoundEnabled = false;
}

CSound* CSoundManager::GetSound(int nId) { return ValidId(nId) ? &m_Sounds[nId] : nullptr; }

// --- set-up and volumes ------------------------------------------------------------------------

void INITSOUND() {
  StartSoundLoading();
  if (g_pSoundManager) g_pSoundManager->FinishLoading(true);
}

void StartSoundLoading() {
  g_bSoundEnabled = false;
  delete g_pSoundManager;
  g_pSoundManager = new CSoundManager;
  if (!g_pSoundManager->Init(2, 44100, 16)) {
    LogError("Failed INITSOUND->g_pSoundManager->Init()\nSOUNDS WILL BE DISABLED!!!\n");
    return;
  }
  g_pSoundManager->StartLoading();
}

void ApplySoundVolumes(float fSoundVolume, float fMusicVolume) {
  if (!g_pSoundManager) return;
  g_pSoundManager->m_fSoundVolume = fSoundVolume;
  g_pSoundManager->m_fMusicVolume = fMusicVolume;
  if (!g_bSoundEnabled) return;
  for (int nId = 0; nId < SOUND_COUNT; ++nId)
    g_pSoundManager->SetVolume(nId, IsMusic(nId) ? fMusicVolume : fSoundVolume);
}

void FadeOutMusic() {
  if (!g_pSoundManager) return;
  for (int nId : {SND_MUSIC_LEVEL_A, SND_MUSIC_LEVEL_B, SND_MUSIC_MENU, SND_MUSIC_TOWN})
    if (g_pSoundManager->IsPlaying(nId)) g_pSoundManager->FadeOut(nId);
}
