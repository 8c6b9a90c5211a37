// The four music loops, each a composed piece: an intro, a theme, a contrasting section and the
// theme again, with written melodies whose motifs return, a bass line and harmony that follow a
// chord progression, and drums only in the two level tunes. Each tune is a whole number of bars;
// notes and the room's echo ringing past the end are folded onto the start, so the loop joins
// without a seam.
//
// A melody is written as bars separated by '|', each a list of "step:beats" notes (step 0 is the
// tonic of the tune's melody octave, 7 the octave above; "r:beats" is a rest; ":beats" may be left
// out for one beat).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "sounds.h"
#include "sounds_synth.h"

namespace content {
namespace {

using namespace synth;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// What plays in a section besides the harmony's pads and the bass.
enum Part : unsigned {
  kPads = 1,
  kBass = 2,
  kArpeggio = 4,
  kDrums = 8,
  kLightDrums = 16,  // kick and hats only
  kMelody = 32,
  kCounter = 64,  // the melody's voice an octave up, softly, on a second instrument
  kFill = 128,    // a drum fill in the section's last bar
};

struct Section {
  std::vector<int> chords;  // scale degree of each bar's chord (0 = I)
  std::string melody;       // bars of notes, or empty
  unsigned parts;
};

struct MelodyNote {
  int step;  // scale step, or kRest
  double beats;
};
constexpr int kRest = 1000;

using Voice = Mono (*)(double hz, double seconds, Rng& rng);

struct Tune {
  double bpm;
  int beatsPerBar;
  int key;  // MIDI note of the melody octave's tonic
  std::array<int, 7> scale;
  std::vector<Section> sections;
  Voice lead, counter;
  std::vector<int> bass;  // chord tone per bass slot of a bar (-1 rests)
  double bassSlot;        // beats per bass slot
  const char* drums;      // 16ths of a bar: k kick, s snare, h hat, o open hat
  uint32_t seed;
};

std::vector<std::vector<MelodyNote>> ParseMelody(const std::string& text) {
  std::vector<std::vector<MelodyNote>> bars(1);
  std::string spaced;
  for (char c : text) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  std::istringstream in(spaced);
  std::string token;
  while (in >> token) {
    if (token == "|") {
      bars.emplace_back();
      continue;
    }
    size_t colon = token.find(':');
    std::string step = token.substr(0, colon);
    double beats = colon == std::string::npos ? 1.0 : std::atof(token.c_str() + colon + 1);
    bars.back().push_back({step == "r" ? kRest : std::atoi(step.c_str()), beats});
  }
  return bars;
}

// Places the notes of one tune into a stereo buffer long enough for the loop and its ringing tail.
class Composer {
 public:
  explicit Composer(const Tune& t) : tune_(t), rng_(t.seed) {
    beat_ = 60.0 / t.bpm;
    for (const Section& s : t.sections) bars_ += int(s.chords.size());
    loop_ = Frames(beat_ * t.beatsPerBar * bars_);
    out_.left.assign(loop_ + Frames(3.0), 0.0f);
    out_.right.assign(out_.left.size(), 0.0f);
  }

  // A written bar that does not fill its bar would shift everything after it: the build stops.
  void CheckBars(const std::vector<std::vector<MelodyNote>>& melody, const Section& s) const {
    if (s.melody.empty()) return;
    bool ok = melody.size() == s.chords.size();
    for (const auto& bar : melody) {
      double beats = 0;
      for (const MelodyNote& n : bar) beats += n.beats;
      ok = ok && std::fabs(beats - tune_.beatsPerBar) < 1e-9;
    }
    if (!ok) {
      std::fprintf(stderr, "orvandel-content: a melody of tune %u does not fill its bars\n",
                   tune_.seed);
      std::abort();
    }
  }

  std::vector<float> Compose() {
    int bar = 0;
    for (const Section& s : tune_.sections) {
      std::vector<std::vector<MelodyNote>> melody = ParseMelody(s.melody);
      CheckBars(melody, s);
      for (size_t b = 0; b < s.chords.size(); ++b, ++bar) {
        const bool last = b + 1 == s.chords.size();
        const int chord = s.chords[b];
        if (s.parts & kPads) Pads(bar, chord);
        if (s.parts & kBass) BassBar(bar, chord);
        if (s.parts & kArpeggio) ArpeggioBar(bar, chord);
        if (s.parts & (kDrums | kLightDrums))
          DrumBar(bar, (s.parts & kLightDrums) != 0, last && (s.parts & kFill));
        if ((s.parts & kMelody) && b < melody.size()) {
          MelodyBar(bar, melody[b], tune_.lead, 0.30f, 0.12f, 0);
          if (s.parts & kCounter) MelodyBar(bar, melody[b], tune_.counter, 0.11f, -0.35f, 7);
        }
      }
    }
    Room();
    FoldLoop(out_.left, loop_);
    FoldLoop(out_.right, loop_);
    Normalise(out_, 0.8f);
    return Interleave(out_);
  }

 private:
  double Pitch(int step) const {
    int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    return tune_.key + 12 * octave + tune_.scale[size_t(step - 7 * octave)];
  }
  int ChordStep(int chord, int tone) const { return chord + 2 * tone; }
  double BarStart(int bar) const { return double(bar) * tune_.beatsPerBar; }
  void Add(const Mono& note, double beat, float gain, float pan) {
    MixInto(out_, note, Frames(beat * beat_), gain, pan);
  }

  void Pads(int bar, int chord) {
    const double seconds = beat_ * tune_.beatsPerBar + 0.5;
    for (int tone = 0; tone < 3; ++tone) {
      Mono pad = SoftPad(MidiHz(Pitch(ChordStep(chord, tone)) - 12), seconds);
      Add(pad, BarStart(bar), 0.13f, tone == 0 ? -0.5f : (tone == 1 ? 0.0f : 0.5f));
    }
  }

  void BassBar(int bar, int chord) {
    for (size_t k = 0; k < tune_.bass.size(); ++k) {
      if (tune_.bass[k] < 0) continue;
      int step = ChordStep(chord, tune_.bass[k]);
      if (step > chord + 4) step -= 7;  // stay near the root rather than leap up an octave
      double hz = MidiHz(Pitch(step) - 24);
      Add(Bass(hz, tune_.bassSlot * beat_ * 0.92), BarStart(bar) + double(k) * tune_.bassSlot,
          0.36f, 0.0f);
    }
  }

  void ArpeggioBar(int bar, int chord) {
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // 3 = the root an octave up
    const int notes = tune_.beatsPerBar * 2;
    for (int k = 0; k < notes; ++k) {
      int tone = order[k % 8];
      int step = tone == 3 ? chord + 7 : ChordStep(chord, tone);
      double hz = MidiHz(Pitch(step) - 12);
      Add(Pluck(hz, beat_ * 1.6, rng_, 0.996), BarStart(bar) + k * 0.5, k % 2 == 0 ? 0.15f : 0.1f,
          -0.4f);
    }
  }

  void DrumBar(int bar, bool light, bool fill) {
    const int steps = tune_.beatsPerBar * 4;
    for (int k = 0; k < steps; ++k) {
      double at = BarStart(bar) + k / 4.0;
      char hit = tune_.drums[k % 16];
      if (fill && k >= steps - 4) hit = k % 2 == 0 ? 's' : 'k';
      if (light && hit == 's') hit = 'h';
      switch (hit) {
        case 'k': Add(Kick(1.0), at, 0.5f, 0.0f); break;
        case 's': Add(Snare(rng_), at, 0.28f, 0.05f); break;
        case 'h': Add(Hat(rng_, 0.05), at, 0.12f, 0.3f); break;
        case 'o': Add(Hat(rng_, 0.22), at, 0.1f, 0.3f); break;
        default: break;
      }
    }
  }

  void MelodyBar(int bar, const std::vector<MelodyNote>& notes, Voice voice, float gain, float pan,
                 int shift) {
    double at = BarStart(bar);
    for (const MelodyNote& n : notes) {
      if (n.step != kRest) {
        // A little breath in the loudness keeps a written line from sounding mechanical.
        float accent = std::fmod(at, 1.0) < 0.01 ? 1.0f : 0.82f;
        Add(voice(MidiHz(Pitch(n.step + shift)), n.beats * beat_ + 0.08, rng_), at, gain * accent,
            pan);
      }
      at += n.beats;
    }
  }

  // A small room: a few damped echoes per side, different left and right for width.
  void Room() {
    const double delays[2][3] = {{0.089, 0.137, 0.211}, {0.097, 0.151, 0.229}};
    for (int side = 0; side < 2; ++side) {
      Mono& m = side == 0 ? out_.left : out_.right;
      Mono wet(m.size(), 0.0f);
      for (double d : delays[side]) {
        size_t lag = Frames(d);
        Biquad damp = Biquad::LowPass(3500, 0.6);
        float feedback = 0.42f;
        for (size_t i = lag; i < m.size(); ++i)
          wet[i] += damp.Run(m[i - lag] + feedback * wet[i - lag]) * 0.33f;
      }
      for (size_t i = 0; i < m.size(); ++i) m[i] += 0.28f * wet[i];
    }
  }

  const Tune& tune_;
  Rng rng_;
  double beat_ = 0.5;
  int bars_ = 0;
  size_t loop_ = 0;
  Stereo out_;
};

Mono BellVoice(double hz, double seconds, Rng&) { return Bell(hz, seconds + 0.7, 0.7); }
Mono SoftBellVoice(double hz, double seconds, Rng&) { return PureBell(hz, seconds + 0.5); }
Mono LeadVoice(double hz, double seconds, Rng&) { return Lead(hz, seconds, 0.5); }
Mono BrightBellVoice(double hz, double seconds, Rng&) { return Bell(hz, seconds + 0.4, 1.2); }
Mono FluteVoice(double hz, double seconds, Rng& rng) { return Flute(hz, seconds, rng); }
Mono PluckVoice(double hz, double seconds, Rng& rng) {
  return Pluck(hz, seconds + 0.5, rng, 0.997);
}

// --- the tunes --------------------------------------------------------------------------------

// The menu: F major, 96 beats a minute, calm; bells sing the theme, the flute answers in its
// return. 40 bars, 100 s.
std::vector<float> MenuTheme() {
  const std::string theme =
      "4:1.5 2:.5 4 7 | 6:1.5 4:.5 8:2 | 5:1.5 7:.5 9 7 | 5:2 3:2 |"
      "4:1.5 2:.5 4 7 | 8:1.5 6:.5 4:2 | 5 7 10 9 | 8:3 r";
  const std::string contrast =
      "9 8:.5 7:.5 5:2 | 7 5:.5 3:.5 5:2 | 4 7 9 7 | 8:2 6 4 |"
      "9 8:.5 7:.5 5:2 | 10 9:.5 7:.5 5:2 | 8 5 3 1 | 4 6 8:2";
  Tune t{96,
         4,
         65,
         kMajor,
         {
             {{0, 5, 3, 4}, "", kPads | kArpeggio},
             {{0, 4, 5, 3, 0, 4, 3, 4}, theme, kPads | kBass | kMelody},
             {{0, 4, 5, 3, 0, 4, 3, 4}, theme, kPads | kBass | kArpeggio | kMelody | kCounter},
             {{5, 3, 0, 4, 5, 3, 1, 4}, contrast, kPads | kBass | kArpeggio | kMelody},
             {{0, 4, 5, 3, 0, 4, 3, 4}, theme, kPads | kBass | kArpeggio | kMelody | kCounter},
             {{0, 3, 0, 4}, "7:4 | 5:2 3:2 | 4:4 | 1:2 r:2", kPads | kBass | kMelody},
         },
         BellVoice,
         FluteVoice,
         {0, -1, 2, -1},
         1.0,
         "",
         808};
  return Composer(t).Compose();
}

// Level tune A: G major, 126 beats a minute, bright and bouncing. 48 bars, 91 s.
std::vector<float> LevelTuneA() {
  const std::string theme =
      "4:.5 4:.5 5:.5 4:.5 2 0 | 1:.5 2:.5 4 1:2 | 2:.5 2:.5 4:.5 5:.5 7 5 | 4:3 r |"
      "4:.5 4:.5 5:.5 4:.5 2 0 | 1:.5 2:.5 4 8:2 | 7:.5 5:.5 4:.5 2:.5 1 4 | 0:3 r";
  const std::string contrast =
      "7:1.5 5:.5 3 5 | 4:1.5 2:.5 4:2 | 5:1.5 3:.5 1 3 | 4:2 r:2 |"
      "7:1.5 5:.5 3 5 | 9:1.5 7:.5 5:2 | 8:.5 7:.5 5:.5 4:.5 3 1 | 4:4";
  Tune t{
      126,
      4,
      67,
      kMajor,
      {
          {{0, 4, 5, 3}, "", kBass | kLightDrums},
          {{0, 4, 0, 4, 0, 4, 3, 0}, theme, kPads | kBass | kDrums | kMelody},
          {{0, 4, 0, 4, 0, 4, 3, 0},
           theme,
           kPads | kBass | kDrums | kMelody | kCounter | kArpeggio | kFill},
          {{3, 0, 3, 4, 3, 5, 1, 4}, contrast, kPads | kBass | kLightDrums | kMelody | kArpeggio},
          {{3, 0, 3, 4, 3, 5, 1, 4}, contrast, kPads | kBass | kDrums | kMelody | kCounter | kFill},
          {{0, 4, 0, 4, 0, 4, 3, 0}, theme, kPads | kBass | kDrums | kMelody | kArpeggio},
          {{5, 3, 1, 4}, "", kPads | kBass | kLightDrums | kArpeggio | kFill},
      },
      LeadVoice,
      SoftBellVoice,
      {0, 0, 2, 0, 0, 0, 2, 1},
      0.5,
      "k.h.s.h.k.hkshoh",
      909};
  return Composer(t).Compose();
}

// Level tune B: D minor, 138 beats a minute, driving, with a bridge in the relative major.
// 56 bars, 97 s.
std::vector<float> LevelTuneB() {
  const std::string theme =
      "7:.5 7:.5 6:.5 7:.5 4 2 | 3:.5 4:.5 3:.5 1:.5 0:2 | 7:.5 7:.5 6:.5 7:.5 9 7 | 6:3 r |"
      "7:.5 7:.5 6:.5 7:.5 4 2 | 3:.5 4:.5 5:.5 6:.5 7 9 | 8:.5 7:.5 6:.5 5:.5 4 6 | 8:3 r";
  const std::string contrast =
      "2:1.5 4:.5 6 4 | 3:1.5 1:.5 6:2 | 4:1.5 6:.5 9 6 | 6:2 4:2 |"
      "2:1.5 4:.5 6 4 | 6:1.5 8:.5 10:2 | 7 5 3 5 | 4:4";
  const std::string bridge =
      "9:2 6:2 | 7:2 5:2 | 5:2 3:2 | 6:4 | 9:2 11:2 | 12:2 9:2 | 10 9 7 5 | 6:4";
  Tune t{
      138,
      4,
      62,
      kMinor,
      {
          {{0, 5, 6, 4}, "", kBass | kArpeggio | kLightDrums},
          {{0, 6, 0, 4, 0, 6, 5, 4}, theme, kPads | kBass | kDrums | kMelody},
          {{0, 6, 0, 4, 0, 6, 5, 4}, theme, kPads | kBass | kDrums | kMelody | kArpeggio | kFill},
          {{2, 6, 2, 4, 2, 6, 3, 4}, contrast, kPads | kBass | kDrums | kMelody | kCounter},
          {{0, 6, 0, 4, 0, 6, 5, 4},
           theme,
           kPads | kBass | kDrums | kMelody | kArpeggio | kCounter | kFill},
          {{2, 5, 3, 6, 2, 5, 3, 4}, bridge, kPads | kBass | kLightDrums | kMelody | kArpeggio},
          {{0, 6, 0, 4, 0, 6, 5, 4}, theme, kPads | kBass | kDrums | kMelody | kArpeggio},
          {{0, 5, 3, 4}, "", kPads | kBass | kArpeggio | kDrums | kFill},
      },
      BrightBellVoice,
      PluckVoice,
      {0, -1, 0, 2, -1, 0, 1, -1},
      0.5,
      "k.hhs.hhk.hhs.ho",
      1010};
  return Composer(t).Compose();
}

// The town: C major, a lilting three at 112 beats a minute; the flute carries the tune over
// plucked strings. 60 bars, 96 s.
std::vector<float> TownTheme() {
  const std::string theme =
      "4:2 2 | 3 4 5 | 4:2 2 | 0:3 | 1:2 2 | 3 4 5 | 4 3 1 | 1:3 |"
      "4:2 2 | 3 4 5 | 7:2 5 | 4:3 | 5 4 3 | 2 1 2 | 1 0 -1 | 0:3";
  const std::string contrast =
      "5:2 7 | 6 5 3 | 4:2 2 | 3:3 | 5:2 7 | 8 7 5 | 4 3 1 | 4:3 |"
      "5:2 7 | 6 5 3 | 4:2 9 | 8:3 | 7 5 3 | 4 2 1 | 3 2 1 | 4:3";
  Tune t{112,
         3,
         72,
         kMajor,
         {
             {{0, 3, 4, 0}, "", kPads | kBass | kArpeggio},
             {{0, 3, 0, 0, 1, 3, 4, 4, 0, 3, 5, 4, 3, 0, 4, 0},
              theme,
              kPads | kBass | kArpeggio | kMelody},
             {{3, 4, 0, 3, 3, 4, 4, 0, 3, 4, 0, 4, 3, 0, 1, 4},
              contrast,
              kPads | kBass | kArpeggio | kMelody},
             {{0, 3, 0, 0, 1, 3, 4, 4, 0, 3, 5, 4, 3, 0, 4, 0},
              theme,
              kPads | kBass | kArpeggio | kMelody | kCounter},
             {{0, 3, 1, 4, 0, 3, 4, 4},
              "4:3 | 3:3 | 1:3 | 1:3 | 4:3 | 5:3 | 4:3 | 1:3",
              kPads | kBass | kMelody},
         },
         FluteVoice,
         SoftBellVoice,
         {0, -1, -1},
         1.0,
         "",
         1111};
  return Composer(t).Compose();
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
