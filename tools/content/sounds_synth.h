#pragma once
// The sound builder's synthesiser: oscillators, envelopes, filters, a few instruments and the
// finishing steps (loop folding, normalising). Everything is plain arithmetic on floats with a
// seeded generator, so a sound comes out the same to the sample on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int kRate = 44100;
using Mono = std::vector<float>;
struct Stereo {
  Mono left, right;
};

// A small seeded generator (xorshift): the builder's only source of variety.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  double Uniform();  // [0, 1)
  double Range(double lo, double hi);
  int Int(int n);  // [0, n)
  float Noise() { return float(Uniform() * 2 - 1); }

 private:
  uint32_t state_;
};

size_t Frames(double seconds);
double MidiHz(double note);
constexpr double kPi = 3.14159265358979323846;

// Sine of a phase in cycles, from a table (the builder runs unoptimised in debug builds).
float Sine(double cycles);

// Attack to 1 in `attack` seconds, then exponential decay with time constant `decay`.
float Strike(double t, double attack, double decay);
// The same shape sample by sample, without an exponential per sample (instruments run long).
class StrikeEnvelope {
 public:
  StrikeEnvelope(double attack, double decay);
  float Next() {
    if (rising_) {
      level_ += rise_;
      if (level_ >= 1) level_ = 1, rising_ = false;
      return float(level_);
    }
    level_ *= fall_;
    return float(level_);
  }

 private:
  double level_ = 0, rise_, fall_;
  bool rising_ = true;
};
// Linear attack, hold at 1, linear release ending at `length`.
float Gate(double t, double attack, double release, double length);

// Second-order filter sections (the usual audio cookbook forms).
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad LowPass(double hz, double q);
  static Biquad HighPass(double hz, double q);
  static Biquad BandPass(double hz, double q);
  float Run(float x);
  // Takes another section's coefficients and keeps this one's state (for moving filters).
  void Tune(const Biquad& c) { b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2; }
};

// A phase accumulator for tones whose frequency moves.
struct Phase {
  double cycles = 0;
  float Step(double hz) {
    float s = Sine(cycles);
    cycles += hz / kRate;
    if (cycles >= 1e6) cycles -= 1e6;
    return s;
  }
};

// Instruments: one note each, as a fresh buffer that fades to silence at its end.
Mono Bell(double hz, double seconds, double brightness);  // FM bell, inharmonic shimmer
Mono PureBell(double hz, double seconds);                 // harmonic partials only
Mono Pluck(double hz, double seconds, Rng& rng, double damping);
Mono SoftPad(double hz, double seconds);
Mono Flute(double hz, double seconds, Rng& rng);
Mono Bass(double hz, double seconds);
Mono Lead(double hz, double seconds, double brightness);  // soft square-like lead
Mono Brass(double hz, double seconds);
Mono Kick(double gain);
Mono Snare(Rng& rng);
Mono Hat(Rng& rng, double seconds);
Mono NoiseBurst(Rng& rng, double seconds, double lowHz, double highHz, double decay);

// Mixing and finishing.
void MixInto(Mono& dst, const Mono& src, size_t at, float gain);
void MixInto(Stereo& dst, const Mono& src, size_t at, float gain, float pan);  // pan -1 … 1
// Loops: the buffer holds the loop and a tail after it. Fold adds the tail onto the head (exact
// for music made of notes); Crossfade blends it into the head (for continuous noise beds).
void FoldLoop(Mono& m, size_t loopFrames);
void CrossfadeLoop(Mono& m, size_t loopFrames, size_t fadeFrames);
// The loudest 50 ms window's RMS, the loudness effects are matched by.
float WindowLoudness(const Mono& m);
// Scales to that loudness, or less where the peak would pass `peak`.
void SetLoudness(Mono& m, float loudness, float peak);
void Normalise(Stereo& s, float peak);
void FadeOut(Mono& m, double seconds);
std::vector<float> Interleave(const Stereo& s);

}  // namespace content::synth
