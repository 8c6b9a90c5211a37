// The built sounds as a player hears them: the music long enough not to tire of, every loop joining
// without a click, the effects of one kind as loud as each other and none of them harsh. Measured
// on the decoded samples of the built sounds.sfp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pack_reader.h"
#include "platform/audio.h"

namespace {

struct Decoded {
  int channels = 0;
  std::vector<std::vector<float>> channel;  // per channel, -1 .. 1
  double Seconds() const { return channel.empty() ? 0 : double(channel[0].size()) / 44100; }
};

const std::vector<Decoded>& Sounds() {
  static const std::vector<Decoded> sounds = [] {
    std::vector<Decoded> out;
    Pack pack = ReadPack(BinDir() / "Resources" / "sounds.sfp");
    for (const PackEntry& e : pack.entries) {
      audio::Pcm pcm;
      Decoded d;
      if (audio::DecodeOgg(e.bytes, &pcm) == 0 && pcm.format.channels > 0) {
        d.channels = pcm.format.channels;
        d.channel.resize(size_t(d.channels));
        const size_t frames = pcm.bytes.size() / 2 / size_t(d.channels);
        for (size_t i = 0; i < frames; ++i)
          for (int c = 0; c < d.channels; ++c) {
            size_t at = 2 * (i * size_t(d.channels) + size_t(c));
            d.channel[size_t(c)].push_back(float(int16_t(pcm.bytes[at] | pcm.bytes[at + 1] << 8)) /
                                           32768.0f);
          }
      }
      out.push_back(std::move(d));
    }
    return out;
  }();
  return sounds;
}

double Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
}

// The loudest 50 ms of a sound: what the ear takes as its loudness, however long it rings.
double WindowRms(const std::vector<float>& x) {
  const size_t window = 2205, hop = 441;
  double best = 0;
  for (size_t start = 0; start < x.size(); start += hop) {
    size_t end = std::min(x.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += double(x[i]) * x[i];
    best = std::max(best, sum / double(window));
    if (end == x.size()) break;
  }
  return std::sqrt(best);
}

bool IsMusic(int id) { return id >= 8 && id <= 11; }

TEST(BuiltSounds, MusicAndAmbienceAreLongEnoughAndEveryLoopJoinsCleanly) {
  const std::vector<Decoded>& sounds = Sounds();
  ASSERT_EQ(sounds.size(), 38u);
  for (int id : {8, 9, 10, 11}) {
    EXPECT_EQ(sounds[size_t(id)].channels, 2) << id;
    EXPECT_GE(sounds[size_t(id)].Seconds(), 90.0) << id;
    EXPECT_LE(sounds[size_t(id)].Seconds(), 150.0) << id;
  }
  EXPECT_GE(sounds[4].Seconds(), 30.0);
  for (int id : {4, 8, 9, 10, 11, 35}) {
    for (const std::vector<float>& x : sounds[size_t(id)].channel) {
      ASSERT_GT(x.size(), 2u);
      // The step from the last sample back to the first is no larger than the steps the
      // sound takes anyway (its 99.9th percentile): no click at the join.
      std::vector<float> steps(x.size() - 1);
      for (size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::fabs(x[i] - x[i - 1]);
      std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
      const float usual = steps[steps.size() * 999 / 1000];
      EXPECT_LE(std::fabs(x.front() - x.back()), usual) << "sound " << id;
      // Nor a jump in level: the first and last second are within a factor of two of each other.
      const size_t second = 44100;
      std::vector<float> head(x.begin(), x.begin() + long(second)),
          tail(x.end() - long(second), x.end());
      EXPECT_LT(Rms(head), 2.0 * Rms(tail) + 1e-3) << "sound " << id;
      EXPECT_LT(Rms(tail), 2.0 * Rms(head) + 1e-3) << "sound " << id;
    }
  }
}

TEST(BuiltSounds, EffectsOfOneKindAreEquallyLoudAndNoneIsHarsh) {
  const std::vector<Decoded>& sounds = Sounds();
  ASSERT_EQ(sounds.size(), 38u);
  const std::vector<std::vector<int>> classes = {
      {3, 14, 24, 27, 32},                          // clicks and taps
      {20, 21, 35},                                 // refusals and the clock
      {1, 2, 5, 6, 7, 12, 17, 30, 31, 33, 34, 36},  // rewards
      {0, 15, 18, 19, 22, 23, 25, 26, 29, 37},      // impacts and tools
  };
  for (const std::vector<int>& ids : classes) {
    double low = 1e9, high = 0;
    for (int id : ids) {
      double level = WindowRms(sounds[size_t(id)].channel[0]);
      low = std::min(low, level);
      high = std::max(high, level);
    }
    EXPECT_LE(high, 2.0 * low) << "class of sound " << ids[0];
  }
  for (int id = 0; id < 38; ++id) {
    if (IsMusic(id)) continue;
    const std::vector<float>& x = sounds[size_t(id)].channel[0];
    EXPECT_LE(WindowRms(x), 0.35) << id;
    EXPECT_LE(Rms(x), 0.35) << id;
  }
  // The refusal is heard after every wrong click: short, and no louder than a click.
  EXPECT_LE(sounds[20].Seconds(), 0.35);
  EXPECT_LE(WindowRms(sounds[20].channel[0]), WindowRms(sounds[14].channel[0]) * 1.25);
  if (std::getenv("ORVANDEL_SOUND_REPORT"))
    for (int id = 0; id < 38; ++id)
      std::printf("sound %2d: %6.2f s, rms %.3f, loudest 50 ms %.3f\n", id,
                  sounds[size_t(id)].Seconds(), Rms(sounds[size_t(id)].channel[0]),
                  WindowRms(sounds[size_t(id)].channel[0]));
}

}  // namespace
