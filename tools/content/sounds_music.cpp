// The four music loops: a seeded step sequencer over a fixed chord progression per tune, with
// pads, bass, arpeggios, drums and a melody that walks the scale. Each tune is a whole number of
// bars; notes ringing past the end are folded onto the start, so the loop joins without a seam.
#include <algorithm>
#include <array>
#include <vector>

#include "sounds.h"
#include "sounds_synth.h"

namespace content {
namespace {

using namespace synth;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

struct Tune {
  double bpm;
  int beatsPerBar;
  int key;                          // MIDI note of the tonic, octave of the melody's floor
  std::array<int, 7> scale;
  std::vector<int> chords;          // scale degree of each bar's chord
  uint32_t seed;
};

// Places notes of one tune into a stereo buffer long enough for the loop and the ringing tail.
class Sequencer {
 public:
  explicit Sequencer(const Tune& t) : tune_(t), rng_(t.seed) {
    beat_ = 60.0 / t.bpm;
    loop_ = Frames(beat_ * t.beatsPerBar * double(t.chords.size()));
    out_.left.assign(loop_ + Frames(2.5), 0.0f);
    out_.right.assign(out_.left.size(), 0.0f);
  }
  double Beat() const { return beat_; }
  int Bars() const { return int(tune_.chords.size()); }
  Rng& Random() { return rng_; }

  // MIDI note of scale step n (0 the tonic, 7 the octave above, negative below).
  double Note(int n) const {
    int octave = (n >= 0 ? n / 7 : (n - 6) / 7);
    return tune_.key + 12 * octave + tune_.scale[size_t(n - 7 * octave)];
  }
  int ChordStep(int bar, int tone) const { return tune_.chords[size_t(bar)] + 2 * tone; }

  void Add(const Mono& note, double beatTime, float gain, float pan) {
    MixInto(out_, note, Frames(beatTime * beat_), gain, pan);
  }

  // Folds the tail and scales to a common loudness.
  std::vector<float> Finish() {
    FoldLoop(out_.left, loop_);
    FoldLoop(out_.right, loop_);
    Normalise(out_, 0.8f);
    return Interleave(out_);
  }

 private:
  const Tune& tune_;
  Rng rng_;
  double beat_ = 0.5;
  size_t loop_ = 0;
  Stereo out_;
};

// --- parts shared by the tunes ----------------------------------------------------------------

void ChordPads(Sequencer& s, int beatsPerBar, float gain) {
  for (int bar = 0; bar < s.Bars(); ++bar)
    for (int tone = 0; tone < 3; ++tone) {
      Mono pad = SoftPad(MidiHz(s.Note(s.ChordStep(bar, tone)) - 12), s.Beat() * beatsPerBar + 0.6);
      s.Add(pad, bar * beatsPerBar, gain, tone == 1 ? 0.0f : (tone == 0 ? -0.45f : 0.45f));
    }
}

// A bass line: `pattern` lists, per beat slot of a bar, the chord tone to play (-1 rests).
void BassLine(Sequencer& s, int beatsPerBar, const std::vector<int>& pattern, double slot, float gain) {
  for (int bar = 0; bar < s.Bars(); ++bar)
    for (size_t k = 0; k < pattern.size(); ++k) {
      if (pattern[k] < 0) continue;
      double hz = MidiHz(s.Note(s.ChordStep(bar, pattern[k])) - 24);
      s.Add(Bass(hz, slot * s.Beat() * 0.95), bar * beatsPerBar + double(k) * slot, gain, 0.0f);
    }
}

// Broken chords on plucked strings, `perBeat` notes a beat.
void Arpeggio(Sequencer& s, int beatsPerBar, int perBeat, float gain, float pan) {
  const int order[4] = {0, 1, 2, 1};
  for (int bar = 0; bar < s.Bars(); ++bar)
    for (int k = 0; k < beatsPerBar * perBeat; ++k) {
      int tone = order[k % 4];
      double hz = MidiHz(s.Note(s.ChordStep(bar, tone)));
      s.Add(Pluck(hz, s.Beat() * 1.5, s.Random(), 0.996), bar * beatsPerBar + double(k) / perBeat,
            gain * (k % perBeat == 0 ? 1.0f : 0.7f), pan);
    }
}

// A melody: per bar a rhythm (durations in beats) picked from `rhythms`; the first note of a bar
// lands on a chord tone, the others step through the scale, and the last bar comes home.
void Melody(Sequencer& s, int beatsPerBar, const std::vector<std::vector<double>>& rhythms,
            Mono (*voice)(double hz, double seconds, Rng& rng), float gain, float pan) {
  Rng& rng = s.Random();
  int step = 7;
  for (int bar = 0; bar < s.Bars(); ++bar) {
    const std::vector<double>& rhythm = rhythms[size_t(rng.Int(int(rhythms.size())))];
    double at = bar * beatsPerBar;
    for (size_t k = 0; k < rhythm.size(); ++k) {
      bool last = bar == s.Bars() - 1 && k + 1 == rhythm.size();
      if (k == 0) {
        int best = s.ChordStep(bar, 0) + 7;
        for (int tone = 0; tone < 3; ++tone)
          for (int octave : {0, 7})
            if (std::abs(s.ChordStep(bar, tone) + octave - step) < std::abs(best - step))
              best = s.ChordStep(bar, tone) + octave;
        step = best;
      } else {
        step += rng.Int(5) - 2;
      }
      if (last) step = 7;
      step = std::clamp(step, 4, 13);
      bool rest = k > 0 && rng.Uniform() < 0.12;
      if (!rest) s.Add(voice(MidiHz(s.Note(step)), rhythm[k] * s.Beat() + 0.25, rng), at, gain, pan);
      at += rhythm[k];
    }
  }
}

// Drums from a grid of 16ths per bar: 'k' kick, 's' snare, 'h' hat, 'o' open hat, '.' nothing.
void Drums(Sequencer& s, const char* grid, int steps, float gain) {
  for (int bar = 0; bar < s.Bars(); ++bar)
    for (int k = 0; k < steps; ++k) {
      double at = bar * steps / 4.0 + k / 4.0;   // sixteenths of 4/4 bars
      switch (grid[k]) {
        case 'k': s.Add(Kick(1.0), at, gain, 0.0f); break;
        case 's': s.Add(Snare(s.Random()), at, gain * 0.55f, 0.05f); break;
        case 'h': s.Add(Hat(s.Random(), 0.06), at, gain * 0.25f, 0.3f); break;
        case 'o': s.Add(Hat(s.Random(), 0.25), at, gain * 0.22f, 0.3f); break;
        default: break;
      }
    }
}

Mono BellVoice(double hz, double seconds, Rng&) { return Bell(hz, seconds + 0.6, 0.8); }
Mono LeadVoice(double hz, double seconds, Rng&) { return Lead(hz, seconds, 0.55); }
Mono BrightBellVoice(double hz, double seconds, Rng&) { return Bell(hz, seconds + 0.4, 1.3); }
Mono FluteVoice(double hz, double seconds, Rng& rng) { return Flute(hz, seconds, rng); }

// --- the tunes --------------------------------------------------------------------------------

std::vector<float> MenuTheme() {
  Tune t{96, 4, 65, kMajor, {0, 5, 3, 4, 0, 2, 3, 4}, 808};   // F major, calm
  Sequencer s(t);
  ChordPads(s, 4, 0.22f);
  BassLine(s, 4, {0, -1, 2, -1}, 1.0, 0.35f);
  Arpeggio(s, 4, 2, 0.18f, -0.35f);
  Melody(s, 4, {{2, 2}, {1, 1, 2}, {3, 1}, {1.5, 0.5, 2}}, BellVoice, 0.3f, 0.2f);
  return s.Finish();
}

std::vector<float> LevelTuneA() {
  Tune t{126, 4, 67, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, 909};  // G major, upbeat
  Sequencer s(t);
  Drums(s, "k.h.s.h.k.hkshoh", 16, 0.7f);
  BassLine(s, 4, {0, 0, 2, 0, 0, 0, 2, 1}, 0.5, 0.4f);
  ChordPads(s, 4, 0.12f);
  Melody(s, 4, {{0.5, 0.5, 1, 0.5, 0.5, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 1, 1}},
         LeadVoice, 0.28f, 0.15f);
  return s.Finish();
}

std::vector<float> LevelTuneB() {
  Tune t{138, 4, 62, kMinor, {0, 6, 5, 6, 0, 6, 5, 3}, 1010};  // D minor, driving
  Sequencer s(t);
  Drums(s, "k.hhs.hhk.hhs.ho", 16, 0.7f);
  BassLine(s, 4, {0, -1, 0, 2, -1, 0, 1, -1}, 0.5, 0.42f);
  Arpeggio(s, 4, 4, 0.12f, -0.3f);
  Melody(s, 4, {{1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}}, BrightBellVoice, 0.3f, 0.2f);
  return s.Finish();
}

std::vector<float> TownTheme() {
  Tune t{112, 3, 72, kMajor, {0, 3, 0, 4, 0, 3, 4, 0}, 1111};  // C major, a lilting three
  Sequencer s(t);
  ChordPads(s, 3, 0.14f);
  BassLine(s, 3, {0, -1, -1}, 1.0, 0.35f);
  Arpeggio(s, 3, 2, 0.2f, -0.3f);
  Melody(s, 3, {{2, 1}, {1.5, 0.5, 1}, {1, 1, 1}, {3}}, FluteVoice, 0.3f, 0.15f);
  return s.Finish();
}

}  // namespace

std::vector<float> MusicSound(int id) {
  switch (id) {
    case 8: return MenuTheme();
    case 9: return LevelTuneA();
    case 10: return LevelTuneB();
    case 11: return TownTheme();
    default: return {};
  }
}

}  // namespace content
