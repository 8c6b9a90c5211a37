// The sound manager over the mixer's loopback device: loading, the four voices, volumes, fades,
// pitch, the disabled state and shutdown; and the built sounds.sfp, every one of which must load.
#include <gtest/gtest.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "base/folders.h"
#include "base/log.h"
#include "media/short_of_memory.h"
#include "media/sound.h"
#include "ogg_writer.h"
#include "platform/crt.h"

namespace {

std::vector<uint8_t> ToneOgg(double seconds, int rate) {
  std::vector<float> s(size_t(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * float(std::sin(double(i) * 0.07));
  return content::EncodeOggVorbis(s, {1, rate, 0.0f, 77});
}

std::filesystem::path TestRoot() {
  return std::filesystem::path(testing::TempDir()) / ("orvandel-sound-" + std::to_string(getpid()));
}

// Resources/sounds.sfp under a fresh folder, the game pointed at it.
void InstallSounds(const std::vector<std::vector<uint8_t>>& entries) {
  std::vector<ArchiveEntry> archive;
  for (size_t i = 0; i < entries.size(); ++i)
    archive.push_back({"s" + std::to_string(i) + "-", entries[i]});
  std::filesystem::remove_all(TestRoot());
  if (!entries.empty()) {
    ASSERT_TRUE(WriteArchive(TestRoot() / "Resources" / "sounds.sfp", archive));
  }
  std::filesystem::create_directories(TestRoot() / "Resources");
  g_szAppPath = crt::FromUtf8(TestRoot().string() + "/");
}

std::vector<std::vector<uint8_t>> GoodSounds() {
  return std::vector<std::vector<uint8_t>>(SOUND_COUNT, ToneOgg(0.5, 22050));
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    audio::SetDefaultMode(audio::Mode::Loopback);
    SetLogSink(&log_);
  }
  void TearDown() override {
    g_bSoundEnabled = false;
    delete g_pSoundManager;
    g_pSoundManager = nullptr;
    SetLogSink(nullptr);
    std::filesystem::remove_all(TestRoot());
  }
  void Start(const std::vector<std::vector<uint8_t>>& entries) {
    InstallSounds(entries);
    INITSOUND();
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  audio::VoiceState Voice(int nId, int k) const {
    audio::VoiceState s;
    audio::GetVoiceState(g_pSoundManager->m_pDS, g_pSoundManager->m_Sounds[nId].m_Voices[k], &s);
    return s;
  }
  void Advance(double seconds) { audio::Advance(g_pSoundManager->m_pDS, seconds); }

  std::vector<std::string> log_;
};

TEST_F(SoundTest, AllThirtyEightLoadAndEnableSound) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  EXPECT_EQ(g_pSoundManager->m_nSoundCount, SOUND_COUNT);
  for (int id = 0; id < SOUND_COUNT; ++id) {
    EXPECT_EQ(g_pSoundManager->m_Sounds[id].m_Format.samplesPerSecond, 22050) << id;
    for (audio::VoiceId v : g_pSoundManager->m_Sounds[id].m_Voices) EXPECT_NE(v, 0u) << id;
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(SoundTest, ABadArchiveOrEntryDisablesSoundWithTheLogLine) {
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> entries;
    int stoppedAfter;
  };
  std::vector<std::vector<uint8_t>> corrupt = GoodSounds(), short_ = GoodSounds();
  corrupt[5] = std::vector<uint8_t>(300, 0x4F);
  short_.resize(20);
  Case cases[] = {{"entry 5 not an Ogg Vorbis stream", corrupt, 6},
                  {"an archive of 20 entries", short_, 21},
                  {"no archive at all", {}, 1}};
  for (Case& c : cases) {
    log_.clear();
    ResetShortOfMemory();
    Start(c.entries);
    EXPECT_FALSE(g_bSoundEnabled) << c.what;
    EXPECT_EQ(g_pSoundManager->m_nSoundCount, c.stoppedAfter) << c.what;
    EXPECT_TRUE(Logged("AddSound->Failed creating SoundBuffer!\nHR=")) << c.what;
    EXPECT_EQ(ShortOfMemoryCount(), 0) << c.what << ": damaged, not short of memory";
    g_pSoundManager->Play(0, 0);
    EXPECT_FALSE(Voice(0, 0).playing) << c.what;
    EXPECT_FALSE(g_pSoundManager->IsPlaying(0)) << c.what;
  }
}

// A sound the device has no memory for turns sound off like a damaged one, and is noted as short
// of memory, so the player is told (shell/memory_notice.h).
TEST_F(SoundTest, ASoundTheDeviceHasNoMemoryForIsNotedAsShortOfMemory) {
  audio::SetDefaultMode(audio::Mode::Fake);
  for (int failAt : {1, 20, SOUND_COUNT}) {
    audio::FakeFaults faults;
    faults.failBufferCreation = failAt;
    audio::SetFakeFaults(faults);
    ResetShortOfMemory();
    Start(GoodSounds());
    EXPECT_FALSE(g_bSoundEnabled) << failAt;
    EXPECT_EQ(g_pSoundManager->m_nSoundCount, failAt) << failAt;
    EXPECT_EQ(ShortOfMemoryCount(), 1) << failAt;
  }
}

// Start-up does not wait for the decodes: until the frame move has taken them all in, sound is
// off and a play is skipped without a word; then the volumes given meanwhile apply.
TEST_F(SoundTest, SoundsLoadedOnWorkerThreadsTurnSoundOnFromTheFrameMove) {
  InstallSounds(GoodSounds());
  StartSoundLoading();
  ApplySoundVolumes(0.5f, 0.0f);
  EXPECT_FALSE(g_bSoundEnabled);
  g_pSoundManager->Play(3, 0);
  EXPECT_FALSE(g_pSoundManager->IsPlaying(3));
  for (int frame = 0; frame < 5000 && !g_bSoundEnabled; ++frame) {
    g_pSoundManager->Update(0.02f);
    if (!g_bSoundEnabled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(g_bSoundEnabled);
  EXPECT_EQ(g_pSoundManager->m_nSoundCount, SOUND_COUNT);
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[7].m_fVolume, -1750);
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[SND_MUSIC_MENU].m_fVolume, -10000);
  g_pSoundManager->Play(3, 0);
  EXPECT_TRUE(Voice(3, 0).playing);
  EXPECT_TRUE(log_.empty());

  // A bad entry still turns sound off, with the same line, once the decodes are done.
  std::vector<std::vector<uint8_t>> corrupt = GoodSounds();
  corrupt[5] = std::vector<uint8_t>(300, 0x4F);
  InstallSounds(corrupt);
  StartSoundLoading();
  for (int frame = 0; frame < 5000 && g_pSoundManager->m_pLoading; ++frame) {
    g_pSoundManager->Update(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(g_bSoundEnabled);
  EXPECT_EQ(g_pSoundManager->m_nSoundCount, 6);
  EXPECT_TRUE(Logged("AddSound->Failed creating SoundBuffer!\nHR="));

  // Quitting while the decodes run waits for none of the sounds not yet started.
  InstallSounds(GoodSounds());
  StartSoundLoading();
  delete g_pSoundManager;
  g_pSoundManager = nullptr;
  EXPECT_FALSE(g_bSoundEnabled);
}

// With the address space all but used up (ulimit -v) no decode worker can be started and libvorbis,
// which does not check its allocations, would crash rather than fail: the loading goes on without
// workers and refuses the decodes, so sound goes off with its log lines and the game lives on.
TEST_F(SoundTest, AnAddressSpaceAllButUsedUpTurnsSoundOffWithoutACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#else
  InstallSounds(GoodSounds());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The device is opened first: only the loading meets the limit.
    g_pSoundManager = new CSoundManager;
    if (!g_pSoundManager->Init(2, 44100, 16)) _exit(3);
    // Stacks of threads that earlier tests in this process ended wait in glibc's cache, and a
    // worker started on one needs no new address space. Parked threads take them up first (the
    // cache keeps about 40 MB, five default stacks); they never wake, the child ends in _exit.
    std::vector<std::thread> parked;
    for (int i = 0; i < 16; ++i) parked.emplace_back([] { pause(); });
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) _exit(4);
    std::fclose(statm);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = pages * sysconf(_SC_PAGESIZE) + (size_t(2) << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(5);
    g_pSoundManager->StartLoading();
    g_pSoundManager->FinishLoading(true);
    // Whether a worker started depends on the thread stacks the process has cached from earlier
    // tests; the sound goes off with its line either way.
    _exit(g_bSoundEnabled               ? 1
          : !Logged("AddSound->Failed") ? 2
          : ShortOfMemoryCount() != 1   ? 6
                                        : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST_F(SoundTest, NoDeviceTurnsSoundOffAndEveryCallIsANoOp) {
  audio::SetDefaultMode(audio::Mode::FailOpen);
  Start(GoodSounds());
  EXPECT_FALSE(g_bSoundEnabled);
  EXPECT_TRUE(Logged("Sound->Init->DirectSoundCreate8 failed (hr: ffffffff)"));
  EXPECT_TRUE(Logged("Failed INITSOUND->g_pSoundManager->Init()\nSOUNDS WILL BE DISABLED!!!\n"));
  ApplySoundVolumes(0.5f, 0.5f);
  for (int id = 0; id < SOUND_COUNT; ++id) {
    g_pSoundManager->Play(id, SOUND_LOOPING);
    g_pSoundManager->SetVolume(id, 0.3f);
    g_pSoundManager->FadeOut(id);
    g_pSoundManager->GetSound(id)->SetPitch(2.0f);
    EXPECT_FALSE(g_pSoundManager->IsPlaying(id));
  }
  g_pSoundManager->Update(0.5f);
  FadeOutMusic();
  EXPECT_EQ(g_pSoundManager->m_Sounds[31].m_fFrequency, -1);
}

TEST_F(SoundTest, FifthOverlappingPlayRestartsTheOldestVoice) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  for (int k = 0; k < 4; ++k) {
    g_pSoundManager->Play(3, 0);
    Advance(0.02);
  }
  double before[4];
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Voice(3, k).playing) << k;
    before[k] = Voice(3, k).position;
  }
  EXPECT_GT(before[0], before[1]);
  EXPECT_GT(before[2], before[3]);
  g_pSoundManager->Play(3, 0);
  EXPECT_EQ(g_pSoundManager->m_Sounds[3].m_nLastVoice, 0);
  EXPECT_TRUE(Voice(3, 0).playing);
  EXPECT_LT(Voice(3, 0).position, before[3]);  // started over
  EXPECT_EQ(Voice(3, 1).position, before[1]);  // the others untouched
}

TEST_F(SoundTest, VolumeConvertsToHundredthsOfADecibel) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  struct Case {
    float volume;
    float stored;
  } cases[] = {{0.5f, -1750}, {0.0f, -10000}, {1.0f, 0},   {1.2f, 0},
               {-0.1f, 0},    {NAN, 0},       {0.9f, -350}};
  for (const Case& c : cases) {
    g_pSoundManager->SetVolume(2, 1.0f);
    g_pSoundManager->SetVolume(2, c.volume);
    EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[2].m_fVolume, c.stored) << c.volume;
    for (int k = 0; k < SOUND_VOICES; ++k) EXPECT_EQ(Voice(2, k).volume, int(c.stored)) << c.volume;
  }
  ApplySoundVolumes(0.5f, 0.0f);  // music ids take the music volume
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[7].m_fVolume, -1750);
  for (int id = SND_MUSIC_MENU; id <= SND_MUSIC_TOWN; ++id)
    EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[id].m_fVolume, -10000) << id;
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[12].m_fVolume, -1750);
}

TEST_F(SoundTest, FadeLastsOneSecondThenTheSoundIsStopped) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  ApplySoundVolumes(1.0f, 1.0f);
  g_pSoundManager->Play(SND_MUSIC_MENU, SOUND_LOOPING);
  g_pSoundManager->FadeOut(SND_MUSIC_MENU);
  for (int step = 0; step < 3; ++step) {
    g_pSoundManager->Update(0.25f);
    Advance(0.25);
    g_pSoundManager->FadeOut(SND_MUSIC_MENU);  // a second fade-out does not restart it
  }
  EXPECT_TRUE(g_pSoundManager->IsPlaying(SND_MUSIC_MENU));
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[SND_MUSIC_MENU].m_fFade, 0.25f);
  EXPECT_EQ(Voice(SND_MUSIC_MENU, 0).volume, -2625);
  g_pSoundManager->Update(0.25f);
  EXPECT_FALSE(g_pSoundManager->IsPlaying(SND_MUSIC_MENU));
  EXPECT_FALSE(g_pSoundManager->m_Sounds[SND_MUSIC_MENU].m_bFading);
  // The last faded volume stays until the volumes are applied again.
  g_pSoundManager->Play(SND_MUSIC_MENU, SOUND_LOOPING);
  EXPECT_EQ(Voice(SND_MUSIC_MENU, 1).volume, -2625);
}

TEST_F(SoundTest, PlayDuringAFadeCancelsItAndKeepsTheFadedVolume) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  ApplySoundVolumes(0.8f, 1.0f);
  g_pSoundManager->Play(6, SOUND_LOOPING);
  g_pSoundManager->FadeOut(6);
  g_pSoundManager->Update(0.5f);  // fade 0.5 of the effects volume 0.8
  g_pSoundManager->Play(6, SOUND_LOOPING);
  EXPECT_FALSE(g_pSoundManager->m_Sounds[6].m_bFading);
  EXPECT_FLOAT_EQ(g_pSoundManager->m_Sounds[6].m_fFade, 1.0f);
  EXPECT_EQ(Voice(6, 1).volume, int((1 - 0.4f) * -3500));
  g_pSoundManager->Update(2.0f);
  EXPECT_TRUE(g_pSoundManager->IsPlaying(6));
}

TEST_F(SoundTest, DisabledSoundAndIdsPastTheLastAreIgnored) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  for (int id : {38, -1, 1000}) {
    g_pSoundManager->Play(id, 0);
    g_pSoundManager->Stop(id);
    g_pSoundManager->FadeOut(id);
    g_pSoundManager->SetVolume(id, 0.5f);
    EXPECT_FALSE(g_pSoundManager->IsPlaying(id));
    EXPECT_EQ(g_pSoundManager->GetSound(id), nullptr);
  }
  g_bSoundEnabled = false;
  g_pSoundManager->Play(0, SOUND_LOOPING);
  g_pSoundManager->SetVolume(0, 0.0f);
  g_pSoundManager->GetSound(0)->SetPitch(2.0f);
  EXPECT_FALSE(Voice(0, 0).playing);
  EXPECT_FALSE(g_pSoundManager->IsPlaying(0));
  EXPECT_EQ(g_pSoundManager->m_Sounds[0].m_fVolume, -1);
  EXPECT_EQ(g_pSoundManager->m_Sounds[0].m_fFrequency, -1);
}

TEST_F(SoundTest, PitchBeforeTheFirstPlayWaitsForItAndSaturates) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  CSound* bell = g_pSoundManager->GetSound(SND_CASCADE);
  bell->SetPitch(1.25f);  // the cascades pitch 31 before it ever played
  EXPECT_FLOAT_EQ(bell->m_fFrequency, 1.25f * 22050);
  for (int k = 0; k < SOUND_VOICES; ++k) EXPECT_DOUBLE_EQ(Voice(SND_CASCADE, k).pitch, 1.0) << k;
  g_pSoundManager->Play(SND_CASCADE, 0);
  EXPECT_NEAR(Voice(SND_CASCADE, 0).pitch, 1.25, 1e-4);
  for (float ignored : {0.0f, -1.0f, NAN}) {
    bell->SetPitch(ignored);
    EXPECT_FLOAT_EQ(bell->m_fFrequency, 1.25f * 22050) << ignored;
  }
  bell->SetPitch(4.25f);  // the 13th cascade pass: kept as given
  EXPECT_FLOAT_EQ(bell->m_fFrequency, 4.25f * 22050);
  bell->SetPitch(1e9f);  // a cascade count without bound
  EXPECT_FLOAT_EQ(bell->m_fFrequency, float(1e9 * 22050));
  EXPECT_DOUBLE_EQ(Voice(SND_CASCADE, 0).pitch, audio::kMaxPitch);  // the device plays what it can
}

TEST_F(SoundTest, ReleaseFreesVoicesThenTheDeviceAndLeavesNothingToReach) {
  Start(GoodSounds());
  ASSERT_TRUE(g_bSoundEnabled);
  g_pSoundManager->Play(SND_MUSIC_MENU, SOUND_LOOPING);
  g_pSoundManager->FadeOut(SND_MUSIC_MENU);
  g_pSoundManager->Release();
  EXPECT_EQ(g_pSoundManager->m_pDS, nullptr);
  EXPECT_EQ(audio::CurrentDevice(), nullptr);
  EXPECT_FALSE(g_bSoundEnabled);
  g_pSoundManager->Update(0.5f);
  g_pSoundManager->Play(SND_MUSIC_MENU, 0);
  g_pSoundManager->GetSound(SND_MUSIC_MENU)->SetPitch(2.0f);
  EXPECT_FALSE(g_pSoundManager->IsPlaying(SND_MUSIC_MENU));
  g_pSoundManager->Release();  // and again, as the destructor will
}

TEST_F(SoundTest, DecodersLeaveEmptyOutputsOnEveryFailure) {
  InstallSounds({ToneOgg(0.1, 44100), std::vector<uint8_t>(64, 7)});
  std::u16string folder = g_szAppPath + u"Resources/";
  std::ofstream(TestRoot() / "Resources" / "junk.ogg") << std::string(500, 'x');
  struct Case {
    const char* what;
    int result;
    int (*decode)(const std::u16string&, audio::Pcm*);
  } cases[] = {
      {"entry 0", 0,
       [](const std::u16string&, audio::Pcm* p) { return DecodeOggEntry(u"sounds.sfp", 0, p); }},
      {"garbage entry", 1,
       [](const std::u16string&, audio::Pcm* p) { return DecodeOggEntry(u"sounds.sfp", 1, p); }},
      {"entry past the end", -1,
       [](const std::u16string&, audio::Pcm* p) { return DecodeOggEntry(u"sounds.sfp", 2, p); }},
      {"negative entry", -1,
       [](const std::u16string&, audio::Pcm* p) { return DecodeOggEntry(u"sounds.sfp", -1, p); }},
      {"missing file", -1,
       [](const std::u16string& f, audio::Pcm* p) { return DecodeOggFile(f + u"none.ogg", p); }},
      {"garbage file", 1,
       [](const std::u16string& f, audio::Pcm* p) { return DecodeOggFile(f + u"junk.ogg", p); }},
  };
  for (const Case& c : cases) {
    audio::Pcm pcm;
    pcm.bytes.assign(100, 1);  // the previous sound's bytes
    pcm.format = {2, 44100, 16};
    EXPECT_EQ(c.decode(folder, &pcm), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(pcm.bytes.size(), 4410u * 2) << c.what;
    } else {
      EXPECT_TRUE(pcm.bytes.empty()) << c.what;
      EXPECT_EQ(pcm.format.channels, 0) << c.what;
    }
  }
}

// --- the built content ---------------------------------------------------------------------------

// A click is a kink: the seam's second difference (how far the first sample lands from the line
// through the last two) against the sound's own average second difference.
struct Seam {
  double kink = 0, typical = 0;
};
Seam LoopSeam(const audio::Pcm& pcm) {
  const int16_t* s = reinterpret_cast<const int16_t*>(pcm.bytes.data());
  const size_t ch = size_t(pcm.format.channels), frames = pcm.bytes.size() / (2 * ch);
  auto at = [&](size_t i, size_t c) { return double(s[(i % frames) * ch + c]); };
  Seam seam;
  for (size_t c = 0; c < ch; ++c) {
    double sum = 0;
    for (size_t i = 2; i < frames; ++i)
      sum += std::fabs(at(i, c) - 2 * at(i - 1, c) + at(i - 2, c));
    seam.typical = std::max(seam.typical, sum / double(frames - 2));
    seam.kink =
        std::max(seam.kink, std::fabs(at(frames, c) - 2 * at(frames - 1, c) + at(frames - 2, c)));
  }
  return seam;
}

TEST_F(SoundTest, EveryBuiltSoundLoadsAndTheLoopsJoinWithoutAStep) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  size_t total = 0;
  for (int id = 0; id < SOUND_COUNT; ++id) {
    audio::Pcm pcm;
    ASSERT_EQ(DecodeOggEntry(u"sounds.sfp", id, &pcm), 0) << id;
    ASSERT_FALSE(pcm.bytes.empty()) << id;
    EXPECT_EQ(pcm.format.samplesPerSecond, 44100) << id;
    total += pcm.bytes.size();
    double seconds = double(pcm.bytes.size()) / (2.0 * pcm.format.channels * 44100);
    EXPECT_LE(seconds, id == 24   ? 0.12
                       : id == 32 ? 0.2
                                  : 150.0)
        << id;  // 24 and 32 replay constantly
    if (id == 4 || (id >= 8 && id <= 11) || id == 35) {
      Seam seam = LoopSeam(pcm);
      EXPECT_LE(seam.kink, 8 * seam.typical + 64) << "loop " << id;
    }
  }
  // Four tunes of about a minute and a half each in 44.1 kHz stereo, and the rest: well under 80
  // MB.
  EXPECT_LE(total, size_t(80) << 20);
  INITSOUND();
  EXPECT_TRUE(g_bSoundEnabled);
  EXPECT_TRUE(log_.empty());
}

TEST_F(SoundTest, NullDriverPlaysTheMenuMusicAndClicks) {
  audio::SetDefaultMode(audio::Mode::Default);  // the tests run with ALSOFT_DRIVERS=null
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  INITSOUND();
  ASSERT_TRUE(g_bSoundEnabled);
  ApplySoundVolumes(0.8f, 0.6f);
  g_pSoundManager->Play(SND_MUSIC_MENU, SOUND_LOOPING);
  for (int k = 0; k < 6; ++k) g_pSoundManager->Play(14, 0);
  EXPECT_TRUE(g_pSoundManager->IsPlaying(SND_MUSIC_MENU));
  EXPECT_TRUE(g_pSoundManager->IsPlaying(14));
  FadeOutMusic();
  for (int frame = 0; frame < 60; ++frame) g_pSoundManager->Update(0.02f);
  EXPECT_FALSE(g_pSoundManager->IsPlaying(SND_MUSIC_MENU));
  EXPECT_TRUE(log_.empty());
}

}  // namespace
