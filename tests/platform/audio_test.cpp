// The sound device: voice semantics over the fake (the rules the game's sound manager relies on),
// the same rules over the real mixer's loopback device, and decoding Ogg Vorbis from memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ogg_writer.h"
#include "platform/audio.h"

namespace {

using audio::Device;
using audio::PcmFormat;

// A device of the given backend, closed at the end of the test.
struct Opened {
  Device* d = nullptr;
  // EXPECT records a failed open and carries on, and d then stays null. Tests that can't go on
  // without a device check it with ASSERT_NE, and Close accepts null, so the destructor needs no
  // test of its own.
  explicit Opened(audio::Mode mode) { EXPECT_EQ(audio::Open(mode, &d), audio::kOk); }
  ~Opened() { audio::Close(d); }
};

// Samples are interleaved, and each channel of a frame gets the same value. The amplitude is a
// fraction of full scale: 0.5 peaks at lround(16383.5) = 16384. An amplitude above 1 would not fit
// into int16_t.
std::vector<int16_t> Tone(size_t frames, int channels, int rate, double hz, double amplitude) {
  std::vector<int16_t> s(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * size_t(channels) + size_t(c)] =
          int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / rate)));
  return s;
}

// Takes a buffer through the whole filling sequence: create, lock, copy, unlock. Sizes are in
// bytes, two for each 16-bit sample, so 100 mono samples ask for 200. The returned id belongs to
// the caller; most tests leave it to the closing of the device.
audio::BufferId Filled(Device* d, const std::vector<int16_t>& samples, int channels, int rate) {
  audio::BufferId b = 0;
  EXPECT_EQ(audio::CreateBuffer(d, {channels, rate, 16}, samples.size() * 2, &b), audio::kOk);
  void* data = nullptr;
  size_t bytes = 0;
  EXPECT_EQ(audio::Lock(d, b, &data, &bytes), audio::kOk);
  EXPECT_EQ(bytes, samples.size() * 2);
  if (data) std::memcpy(data, samples.data(), bytes);
  EXPECT_EQ(audio::Unlock(d, b), audio::kOk);
  return b;
}

// The position counts frames, not bytes or seconds: a quarter of a second into a 44100 Hz voice is
// 11025.
double Position(Device* d, audio::VoiceId v) {
  audio::VoiceState s;
  EXPECT_TRUE(audio::GetVoiceState(d, v, &s));
  return s.position;
}

audio::VoiceId Voice(Device* d, audio::BufferId b) {
  audio::VoiceId v = 0;
  EXPECT_EQ(audio::CreateVoice(d, b, &v), audio::kOk);
  return v;
}

// --- the pure rules -------------------------------------------------------------------------

TEST(AudioRules, VolumeInHundredthsOfDecibelMapsToGain) {
  // The gain is 10 to the power of volume / 2000, so -2000 gives 0.1 and -1750 gives 10^-0.875,
  // about 0.1334. From -10000 down the gain is zero, and a volume above 0 is held at 1.0, so no
  // voice is amplified.
  struct Case {
    int volume;
    double gain;
  } cases[] = {{0, 1.0},      {-2000, 0.1},  {-4000, 0.01}, {-1750, 0.1334},
               {-9999, 1e-5}, {-10000, 0.0}, {-20000, 0.0}, {5, 1.0}};
  for (const Case& c : cases) EXPECT_NEAR(audio::GainOfVolume(c.volume), c.gain, 1e-4) << c.volume;
}

TEST(AudioRules, FrequencyIsHeldWithinWhatTheMixerAccepts) {
  // The pitch is the wanted frequency over the buffer's own rate: 55125 / 44100 = 1.25. Ratios
  // outside the range are moved to its ends: 143325 / 11025 = 13 becomes 4.0, and 1000 / 44100,
  // about 0.023, becomes 0.25.
  struct Case {
    int hz;
    int rate;
    double pitch;
  } cases[] = {{44100, 44100, 1.0},  {55125, 44100, 1.25},         {88200, 44100, 2.0},
               {176400, 44100, 4.0}, {44100 * 13 / 4, 11025, 4.0}, {1000, 44100, 0.25},
               {22050, 22050, 1.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(audio::PitchOfFrequency(c.hz, c.rate), c.pitch) << c.hz << "/" << c.rate;
}

// --- buffers and handles --------------------------------------------------------------------

TEST(AudioBuffers, EmptyOrMalformedBuffersAreRefused) {
  Opened dev(audio::Mode::Fake);
  // A 16-bit stereo frame takes 4 bytes, so 6 bytes would be one and a half frames. The last four
  // rows have a byte count above zero and are refused for their format: 8 bits, three channels, no
  // channels, no rate.
  struct Case {
    PcmFormat f;
    size_t bytes;
  } cases[] = {{{1, 44100, 16}, 0},  // an empty decode must not become a working sound
               {{2, 44100, 16}, 6},  // not a whole number of stereo frames
               {{1, 44100, 8}, 4},  {{3, 44100, 16}, 12}, {{0, 44100, 16}, 4}, {{1, 0, 16}, 4}};
  for (const Case& c : cases) {
    // Starts as a non-zero id, so the check for 0 shows that a refusal clears the output and
    // leaves no stale handle behind.
    audio::BufferId b = 7;
    EXPECT_EQ(audio::CreateBuffer(dev.d, c.f, c.bytes, &b), audio::kInvalidArg) << c.bytes;
    EXPECT_EQ(b, 0u);
  }
}

TEST(AudioBuffers, VoicesKeepThePcmAliveAfterTheCreatorReleasesIt) {
  Opened dev(audio::Mode::Fake);
  audio::BufferId b = Filled(dev.d, Tone(100, 1, 44100, 440, 0.5), 1, 44100);
  // Both voices share one set of samples. v1 is released first, so v2 can play afterwards only if
  // neither that release nor the creator's took the samples away.
  audio::VoiceId v1 = Voice(dev.d, b), v2 = Voice(dev.d, b);
  audio::ReleaseBuffer(dev.d, b);
  audio::VoiceId late = 0;
  EXPECT_EQ(audio::CreateVoice(dev.d, b, &late), audio::kNotFound);  // the creator's id is dead
  EXPECT_EQ(audio::Play(dev.d, v1, false), audio::kOk);
  audio::ReleaseVoice(dev.d, v1);
  EXPECT_EQ(audio::Play(dev.d, v2, false), audio::kOk);
  EXPECT_TRUE(audio::IsPlaying(dev.d, v2));
  audio::ReleaseVoice(dev.d, v2);
  audio::ReleaseVoice(dev.d, v2);  // twice: harmless
  EXPECT_EQ(audio::Play(dev.d, v2, false), audio::kNotFound);
}

TEST(AudioBuffers, VoiceOfAnUnfilledBufferIsRefused) {
  Opened dev(audio::Mode::Fake);
  audio::BufferId b = 0;
  // The size is valid, four mono frames, so the refusal below comes from the buffer never having
  // been locked and filled. The buffer does exist, hence kFail and not kNotFound.
  ASSERT_EQ(audio::CreateBuffer(dev.d, {1, 44100, 16}, 8, &b), audio::kOk);
  audio::VoiceId v = 0;
  EXPECT_EQ(audio::CreateVoice(dev.d, b, &v), audio::kFail);
  EXPECT_EQ(v, 0u);
}

TEST(AudioDevice, NoDeviceMakesEveryCallANoOp) {
  // A pointer that is not null and points at nothing: a failed Open has to overwrite it with null,
  // or callers testing the pointer would take it for a device.
  Device* d = reinterpret_cast<Device*>(1);
  EXPECT_LT(audio::Open(audio::Mode::FailOpen, &d), 0);
  EXPECT_EQ(d, nullptr);
  audio::BufferId b = 0;
  void* data = nullptr;
  size_t bytes = 0;
  EXPECT_LT(audio::CreateBuffer(nullptr, {1, 44100, 16}, 4, &b), 0);
  EXPECT_LT(audio::Lock(nullptr, 1, &data, &bytes), 0);
  EXPECT_LT(audio::Play(nullptr, 1, true), 0);
  EXPECT_LT(audio::SetVolume(nullptr, 1, 0), 0);
  EXPECT_FALSE(audio::IsPlaying(nullptr, 1));
  // These three return nothing to check; the test passes if they come back without touching the
  // null device.
  audio::Advance(nullptr, 1.0);
  audio::ReleaseVoice(nullptr, 1);
  audio::Close(nullptr);
}

TEST(AudioDevice, DefaultModeFollowsTheHeadlessChoice) {
  // The default mode is state shared by the whole process. Mode::Default takes the mode set last
  // before the open, and ModeOf reports the mode it became, not Default.
  audio::SetDefaultMode(audio::Mode::FailOpen);
  Device* d = nullptr;
  EXPECT_LT(audio::Open(audio::Mode::Default, &d), 0);
  audio::SetDefaultMode(audio::Mode::Fake);
  ASSERT_EQ(audio::Open(audio::Mode::Default, &d), audio::kOk);
  EXPECT_EQ(audio::ModeOf(d), audio::Mode::Fake);
  EXPECT_EQ(audio::CurrentDevice(), d);
  audio::Close(d);
  EXPECT_EQ(audio::CurrentDevice(), nullptr);
}

// --- voice semantics over the fake ------------------------------------------------------------

TEST(AudioFake, PlayStopRewindFollowTheMixerRules) {
  Opened dev(audio::Mode::Fake);
  // One second of sound at 44100 Hz, so a time in seconds times 44100 is the expected position in
  // this test.
  audio::VoiceId v = Voice(dev.d, Filled(dev.d, Tone(44100, 1, 44100, 440, 0.5), 1, 44100));

  ASSERT_EQ(audio::Play(dev.d, v, false), audio::kOk);
  EXPECT_TRUE(audio::IsPlaying(dev.d, v));  // at once, before any mixing
  audio::Advance(dev.d, 0.25);
  EXPECT_NEAR(Position(dev.d, v), 11025, 1);
  audio::Stop(dev.d, v);  // stop keeps the position
  EXPECT_FALSE(audio::IsPlaying(dev.d, v));
  // Time passing while the voice is stopped must not move it; the position is still 11025 after
  // the next Play.
  audio::Advance(dev.d, 0.25);
  audio::Play(dev.d, v, false);
  EXPECT_NEAR(Position(dev.d, v), 11025, 1);  // and play resumes there
  // The same call does two things: Play on a stopped voice resumes where it stood, while Play on a
  // voice that is already playing starts it over.
  audio::Play(dev.d, v, false);
  EXPECT_EQ(Position(dev.d, v), 0);  // playing again restarts
  audio::Advance(dev.d, 0.5);
  audio::Stop(dev.d, v);
  audio::SetPosition(dev.d, v, 0);  // a stopped voice rewound plays from 0
  audio::Play(dev.d, v, false);
  EXPECT_EQ(Position(dev.d, v), 0);
  audio::Advance(dev.d, 1.01);  // a once-play runs out
  EXPECT_FALSE(audio::IsPlaying(dev.d, v));
  // Running out puts the position back to 0, unlike Stop, so the next Play starts at the
  // beginning.
  EXPECT_EQ(Position(dev.d, v), 0);
  // Valid positions run from 0 to 44099. The length itself is already one past the last frame.
  EXPECT_EQ(audio::SetPosition(dev.d, v, 44100), audio::kInvalidArg);
}

TEST(AudioFake, LoopingWrapsAndPitchScalesTime) {
  Opened dev(audio::Mode::Fake);
  audio::VoiceId v = Voice(dev.d, Filled(dev.d, Tone(44100, 1, 44100, 440, 0.5), 1, 44100));
  // Twice the buffer's rate gives pitch 2.0. In 0.75 s the voice covers 0.75 * 88200 = 66150
  // frames, and taking off one length of 44100 leaves 22050.
  audio::SetFrequency(dev.d, v, 88200);
  audio::Play(dev.d, v, true);
  audio::Advance(dev.d, 0.75);
  EXPECT_TRUE(audio::IsPlaying(dev.d, v));
  EXPECT_NEAR(Position(dev.d, v), 22050, 1);  // 1.5 lengths in, wrapped
  // A frequency of 0 is refused, not raised to the lowest pitch, and the refused call leaves the
  // earlier pitch of 2.0 in place, as the state below shows.
  EXPECT_EQ(audio::SetFrequency(dev.d, v, 0), audio::kInvalidArg);
  audio::VoiceState s;
  ASSERT_TRUE(audio::GetVoiceState(dev.d, v, &s));
  EXPECT_DOUBLE_EQ(s.pitch, 2.0);
}

TEST(AudioFake, VoicesOfOneBufferKeepTheirOwnSettings) {
  Opened dev(audio::Mode::Fake);
  audio::BufferId b = Filled(dev.d, Tone(4410, 1, 44100, 440, 0.5), 1, 44100);
  audio::VoiceId a = Voice(dev.d, b), c = Voice(dev.d, b);
  audio::SetVolume(dev.d, a, -1750);
  // Out-of-range frequency and pan are held at their limits and not refused: the pitch stops at
  // kMaxPitch and the pan at 10000. Voice c, on the same buffer, must keep its starting values.
  audio::SetFrequency(dev.d, a, 1000000);
  audio::SetPan(dev.d, a, 20000);
  audio::Play(dev.d, a, true);
  audio::VoiceState sa, sc;
  ASSERT_TRUE(audio::GetVoiceState(dev.d, a, &sa));
  ASSERT_TRUE(audio::GetVoiceState(dev.d, c, &sc));
  EXPECT_EQ(sa.volume, -1750);
  EXPECT_DOUBLE_EQ(sa.pitch, audio::kMaxPitch);
  EXPECT_EQ(sa.pan, 10000);
  EXPECT_TRUE(sa.playing && sa.looping);
  EXPECT_EQ(sc.volume, 0);
  EXPECT_DOUBLE_EQ(sc.pitch, 1.0);
  EXPECT_FALSE(sc.playing);
}

TEST(AudioFake, InjectedFailuresHitTheNthCallAndAreRecorded) {
  // Each number names the call of its kind that fails, counted from 1, and 0 injects nothing.
  // Filled makes the first buffer, so the explicit CreateBuffer below is the second and fails. Two
  // voices succeed before the third fails.
  audio::SetFakeFaults({.failBufferCreation = 2, .failLock = 0, .failVoiceCreation = 3});
  Opened dev(audio::Mode::Fake);
  audio::BufferId first = Filled(dev.d, Tone(10, 1, 44100, 440, 0.5), 1, 44100);
  audio::BufferId second = 0;
  EXPECT_EQ(audio::CreateBuffer(dev.d, {1, 44100, 16}, 20, &second), audio::kOutOfMemory);
  audio::VoiceId v = 0;
  EXPECT_EQ(audio::CreateVoice(dev.d, first, &v), audio::kOk);
  EXPECT_EQ(audio::CreateVoice(dev.d, first, &v), audio::kOk);
  EXPECT_EQ(audio::CreateVoice(dev.d, first, &v), audio::kOutOfMemory);
  // No voice has this id, yet the call is recorded with its value and its kNotFound result. It has
  // to stay the last device call before the log is read, since the checks look at calls.back().
  audio::SetVolume(dev.d, 1234, -300);

  const auto& calls = audio::FakeCalls(dev.d);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front().op, audio::FakeOp::Open);
  int failedBuffers = 0;
  for (const audio::FakeCall& c : calls)
    if (c.op == audio::FakeOp::CreateBuffer && c.result == audio::kOutOfMemory) ++failedBuffers;
  EXPECT_EQ(failedBuffers, 1);
  EXPECT_EQ(calls.back().op, audio::FakeOp::SetVolume);
  EXPECT_EQ(calls.back().value, -300);
  EXPECT_EQ(calls.back().result, audio::kNotFound);
}

// --- the real mixer, rendering into memory ----------------------------------------------------

double Rms(const std::vector<int16_t>& s) {
  // Root mean square over both channels together. The sum is a double because squares of samples
  // reach 2^30, so two of them could already overflow an int. No samples give 0 instead of a
  // division by zero.
  double sum = 0;
  for (int16_t x : s) sum += double(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

std::vector<int16_t> Mix(Device* d, size_t frames) {
  // The mixer's output is stereo, so each frame takes two samples, whatever the channel count of
  // the buffers. Rendering also moves the playing voices on, which is why the tests restart them
  // before comparing levels.
  std::vector<int16_t> out(frames * 2);
  EXPECT_EQ(audio::Render(d, out.data(), frames), frames);
  return out;
}

TEST(AudioLoopback, VoicesOfOneBufferSumAndSilenceIsSilent) {
  Opened dev(audio::Mode::Loopback);
  ASSERT_NE(dev.d, nullptr);
  // At amplitude 0.2 two voices in phase reach about 0.4 of full scale, so their sum isn't clipped
  // and the level can really double.
  audio::BufferId b = Filled(dev.d, Tone(44100, 1, 44100, 441, 0.2), 1, 44100);
  audio::VoiceId a = Voice(dev.d, b), c = Voice(dev.d, b);
  audio::Play(dev.d, a, true);
  double one = Rms(Mix(dev.d, 4410));
  EXPECT_GT(one, 1000);
  audio::Play(dev.d, a, true);
  audio::Play(dev.d, c, true);  // both restart from 0: in phase
  double two = Rms(Mix(dev.d, 4410));
  // Equal waves in phase add their amplitudes, giving twice the level. Voices a quarter cycle
  // apart would give about 1.41 times and fail.
  EXPECT_NEAR(two / one, 2.0, 0.1);
  // The mixer glides to a new gain over one update (10 ms at most); measure after it.
  audio::SetVolume(dev.d, a, audio::kSilence);
  audio::SetVolume(dev.d, c, audio::kSilence);
  audio::Advance(dev.d, 0.02);
  EXPECT_LT(Rms(Mix(dev.d, 4410)), 2.0);
  audio::SetVolume(dev.d, c, -2000);
  audio::Advance(dev.d, 0.02);
  // Voice a is still silent, so this is c alone: -2000 is a gain of 0.1, hence a tenth of the
  // level measured for one voice.
  EXPECT_NEAR(Rms(Mix(dev.d, 4410)) / one, 0.1, 0.02);
}

TEST(AudioLoopback, OncePlayEndsAfterItsLengthAndFasterRateEndsSooner) {
  Opened dev(audio::Mode::Loopback);
  ASSERT_NE(dev.d, nullptr);
  audio::BufferId b = Filled(dev.d, Tone(4410, 1, 44100, 441, 0.2), 1, 44100);  // 0.1 s
  // At its own rate the buffer lasts 0.1 s, and at twice the rate 0.05 s. The checks at 0.04, 0.06
  // and 0.12 s stay at least 10 ms away from either end, because the mixer works in updates and
  // doesn't stop a voice at the exact sample.
  audio::VoiceId once = Voice(dev.d, b), fast = Voice(dev.d, b), loop = Voice(dev.d, b);
  audio::SetFrequency(dev.d, fast, 88200);
  audio::Play(dev.d, once, false);
  audio::Play(dev.d, fast, false);
  audio::Play(dev.d, loop, true);
  audio::Advance(dev.d, 0.04);
  EXPECT_TRUE(audio::IsPlaying(dev.d, once));
  EXPECT_TRUE(audio::IsPlaying(dev.d, fast));
  audio::Advance(dev.d, 0.02);  // 0.06 s: past half the length
  EXPECT_TRUE(audio::IsPlaying(dev.d, once));
  EXPECT_FALSE(audio::IsPlaying(dev.d, fast));
  audio::Advance(dev.d, 0.06);  // 0.12 s: past the length
  EXPECT_FALSE(audio::IsPlaying(dev.d, once));
  EXPECT_TRUE(audio::IsPlaying(dev.d, loop));
  audio::Advance(dev.d, 0.5);
  EXPECT_TRUE(audio::IsPlaying(dev.d, loop));
  EXPECT_GT(Rms(Mix(dev.d, 2205)), 500);  // and still sounding
  audio::Stop(dev.d, loop);
  EXPECT_FALSE(audio::IsPlaying(dev.d, loop));
}

TEST(AudioLoopback, StopKeepsThePositionAndRewindRestarts) {
  Opened dev(audio::Mode::Loopback);
  ASSERT_NE(dev.d, nullptr);
  audio::VoiceId v = Voice(dev.d, Filled(dev.d, Tone(4410, 1, 44100, 441, 0.2), 1, 44100));
  audio::Play(dev.d, v, false);
  audio::Advance(dev.d, 0.06);
  audio::Stop(dev.d, v);
  // Longer than the whole buffer: a voice that kept running after Stop would be past its end by
  // now.
  audio::Advance(dev.d, 0.2);
  audio::Play(dev.d, v, false);  // resumes at 0.06: 0.04 s left
  audio::Advance(dev.d, 0.05);
  // Shows that Play resumed: had it started from 0, the voice would still have 0.05 s left.
  EXPECT_FALSE(audio::IsPlaying(dev.d, v));
  audio::Play(dev.d, v, false);
  audio::Advance(dev.d, 0.06);
  audio::SetPosition(dev.d, v, 0);  // rewound while playing: a full length again
  // Without the rewind the voice would have ended at 0.1 s, 0.04 s into this step.
  audio::Advance(dev.d, 0.06);
  EXPECT_TRUE(audio::IsPlaying(dev.d, v));
}

TEST(AudioLoopback, OneHundredFiftyTwoVoicesCanBeMade) {
  Opened dev(audio::Mode::Loopback);
  ASSERT_NE(dev.d, nullptr);
  audio::BufferId b = Filled(dev.d, Tone(100, 2, 44100, 441, 0.2), 2, 44100);
  // The ids are dropped and no voice is released, so all of them exist at once until the device
  // closes. ASSERT stops at the first refusal, and the message gives its index.
  for (int i = 0; i < 152; ++i) {
    audio::VoiceId v = 0;
    ASSERT_EQ(audio::CreateVoice(dev.d, b, &v), audio::kOk) << i;
  }
}

TEST(AudioDefault, NullDriverOpensAndPlays) {
  Opened dev(audio::Mode::Default);  // the tests run with ALSOFT_DRIVERS=null
  ASSERT_NE(dev.d, nullptr);
  audio::VoiceId v = Voice(dev.d, Filled(dev.d, Tone(44100, 2, 22050, 441, 0.2), 2, 22050));
  EXPECT_EQ(audio::Play(dev.d, v, true), audio::kOk);
  EXPECT_TRUE(audio::IsPlaying(dev.d, v));
}

// --- Ogg Vorbis from memory -------------------------------------------------------------------

std::vector<uint8_t> Ogg(size_t frames, int channels, int rate, int serial = 5) {
  // The integer division i / channels gives the frame number, so all channels carry the same wave.
  // The serial number marks an Ogg logical stream; streams joined into one chain need different
  // ones.
  std::vector<float> s(frames * size_t(channels));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.3f * float(std::sin(double(i / size_t(channels)) * 0.05));
  return content::EncodeOggVorbis(s, {channels, rate, 0.1f, serial});
}

TEST(AudioOgg, DecodesMonoAndStereoToTheirWholeLength) {
  // A Vorbis block covers far more than one frame, so the row with a single frame passes only if
  // the decoder trims to the length given in the stream. For 777 mono frames the result must be
  // 1554 bytes.
  struct Case {
    int channels;
    int rate;
    size_t frames;
  } cases[] = {{1, 44100, 10000}, {2, 44100, 4410}, {2, 22050, 1}, {1, 8000, 777}};
  for (const Case& c : cases) {
    audio::Pcm pcm;
    ASSERT_EQ(audio::DecodeOgg(Ogg(c.frames, c.channels, c.rate), &pcm), 0) << c.frames;
    EXPECT_EQ(pcm.format.channels, c.channels);
    EXPECT_EQ(pcm.format.samplesPerSecond, c.rate);
    EXPECT_EQ(pcm.format.bitsPerSample, 16);
    EXPECT_EQ(pcm.bytes.size(), c.frames * size_t(c.channels) * 2);
  }
}

TEST(AudioOgg, HostileOrBrokenBytesLeaveTheOutputsEmpty) {
  std::vector<uint8_t> garbage(4000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
  std::vector<uint8_t> good = Ogg(20000, 2, 44100);
  // Two complete streams end to end, mono then stereo. Ogg allows such chaining, but a Pcm has one
  // format for all its bytes, so the whole input is refused instead of keeping the first part.
  std::vector<uint8_t> chained = Ogg(2000, 1, 44100, 1);
  std::vector<uint8_t> stereo = Ogg(2000, 2, 44100, 2);
  chained.insert(chained.end(), stereo.begin(), stereo.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // 1 means the bytes can't be decoded to one sound, 2 that the decoded sound would be larger
    // than the bound passed in.
    int result;
  } cases[] = {
      {"empty", {}, 1},
      {"garbage", garbage, 1},
      {"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 60), 1},
      {"links that differ in channels", chained, 1},
      {"a length past the bound", good, 2},
  };
  for (const Case& c : cases) {
    audio::Pcm pcm;
    pcm.bytes.assign(10, 1);  // stale bytes from an earlier decode must not survive
    // The good stream decodes to 20000 stereo frames of 4 bytes, 80000 in all. A bound of 79999 is
    // one byte short, which tests the limit at its edge.
    size_t bound = c.result == 2 ? 20000 * 4 - 1 : audio::kMaxPcmBytes;
    EXPECT_EQ(audio::DecodeOgg(c.bytes, &pcm, bound), c.result) << c.what;
    EXPECT_TRUE(pcm.bytes.empty()) << c.what;
    EXPECT_EQ(pcm.format.channels, 0) << c.what;
  }
}

TEST(AudioOgg, TruncatedStreamDecodesNoMoreThanItHolds) {
  std::vector<uint8_t> good = Ogg(44100, 1, 44100);
  // One cut loses half the stream, the other just the end of its last page. Whether such a stream
  // yields a shorter sound or an error is left open; the test holds the decoder to at most 88200
  // bytes, and to no bytes at all when it reports failure.
  for (size_t cut : {good.size() / 2, good.size() - 10}) {
    std::vector<uint8_t> part(good.begin(), good.begin() + long(cut));
    audio::Pcm pcm;
    int r = audio::DecodeOgg(part, &pcm);
    EXPECT_TRUE(r == 0 || r == 1 || r < 0) << cut;
    EXPECT_LE(pcm.bytes.size(), size_t(44100) * 2) << cut;
    if (r != 0) {
      EXPECT_TRUE(pcm.bytes.empty());
    }
  }
}

}  // namespace
