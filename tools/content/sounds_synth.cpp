/*
 * Renders short sounds into float buffers, then mixes, loops and levels them. An instrument sizes
 * its buffer with Frames, steps Phase oscillators or filtered noise once per sample, shapes the
 * result with Strike, StrikeEnvelope or Gate, and finishes with EndFade. MixInto places notes in a
 * longer buffer, and FoldLoop or CrossfadeLoop makes that buffer repeat. The loudness steps
 * measure the whole buffer, so they belong after mixing. Noise is drawn from the caller's Rng, so
 * adding or reordering draws changes later sounds that share the generator.
 */
#include "sounds_synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

// Each shift step is invertible, so a nonzero state never becomes zero. Zero would map to itself
// for good, hence the constructor's replacement for a zero seed.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}
// Only the upper 24 bits are used, so the largest result is just under 1 and Int(n) stays below n.
double Rng::Uniform() { return double(Next() >> 8) / double(1u << 24); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
int Rng::Int(int n) { return n <= 0 ? 0 : int(Uniform() * n); }

size_t Frames(double seconds) { return seconds <= 0 ? 0 : size_t(std::lround(seconds * kRate)); }
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

constexpr int kTable = 4096;
struct SineTable {
  float at[kTable + 1];
  SineTable() {
    for (int i = 0; i <= kTable; ++i) at[i] = float(std::sin(2 * kPi * i / kTable));
  }
};
const SineTable kSine;

// The last 20 ms ramp to zero, so no note ends on a step.
void EndFade(Mono& m) {
  // A note shorter than 20 ms ramps over its whole length. Counting back from the end, i = 0 makes
  // the last sample exactly 0.
  size_t n = std::min(m.size(), Frames(0.02));
  for (size_t i = 0; i < n; ++i) m[m.size() - 1 - i] *= float(i) / float(n);
}

double Time(size_t i) { return double(i) / kRate; }

}  // namespace

float Sine(double cycles) {
  // The cast truncates toward zero, so a negative phase needs one more step down: -0.25 gives
  // whole 0, then -1, so f is 0.75 and x is 3072.
  double whole = double(int64_t(cycles));
  double f = cycles - (cycles < whole ? whole - 1 : whole);
  double x = f * kTable;
  int i = int(x);
  float frac = float(x - i);
  return kSine.at[i] + (kSine.at[i + 1] - kSine.at[i]) * frac;
}

// Turns the times into per-sample steps. The max allows at least one sample of attack, so attack 0
// reaches 1 on the first Next; decay must be above 0.
StrikeEnvelope::StrikeEnvelope(double attack, double decay)
    : rise_(1.0 / std::max(1.0, attack * kRate)), fall_(std::exp(-1.0 / (decay * kRate))) {}

float Strike(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return float(t / attack);
  return float(std::exp(-(t - attack) / decay));
}

// The lower ramp wins, so a note shorter than attack plus release never reaches 1: Brass (0.06 and
// 0.25) at 0.2 s peaks near 0.65.
float Gate(double t, double attack, double release, double length) {
  if (t < 0 || t >= length) return 0;
  return float(std::min(std::min(1.0, t / attack), (length - t) / release));
}

// --- filters ----------------------------------------------------------------------------------

namespace {
struct Coefficients {
  double c, alpha;
};
Coefficients Prepare(double hz, double q) {
  // The clamp to 10 to 19845 Hz keeps w0 between 0 and pi, so with a positive q alpha is positive
  // and a0 = 1 + alpha cannot be zero.
  double w0 = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
  return {std::cos(w0), std::sin(w0) / (2 * q)};
}
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = float(b0 / a0);
  f.b1 = float(b1 / a0);
  f.b2 = float(b2 / a0);
  f.a1 = float(a1 / a0);
  f.a2 = float(a2 / a0);
  return f;
}
}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
  auto [c, a] = Prepare(hz, q);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}
Biquad Biquad::HighPass(double hz, double q) {
  auto [c, a] = Prepare(hz, q);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}
Biquad Biquad::BandPass(double hz, double q) {
  auto [c, a] = Prepare(hz, q);
  return Normalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}
// The history holds plain inputs and outputs, not sums scaled by coefficients, so Tune can change
// the coefficients in mid-sound.
float Biquad::Run(float x) {
  float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  if (std::fabs(y) < 1e-20f) y = 0;  // keep denormals out of long tails
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

// --- instruments ------------------------------------------------------------------------------

Mono Bell(double hz, double seconds, double brightness) {
  Mono m(Frames(seconds));
  Phase carrier, modulator;
  StrikeEnvelope index(0.001, seconds * 0.15), level(0.002, seconds * 0.3);
  for (size_t i = 0; i < m.size(); ++i) {
    float mod = modulator.Step(hz * 3.5);
    // The offset stays in the accumulator, so it bends the frequency: at brightness 1 the swing
    // can reach 0.02 * 44100 = 882 Hz, whatever hz is. The 3.5 ratio puts sidebands at 2.5 and 4.5
    // times the note, off the harmonic series.
    carrier.cycles += brightness * index.Next() * mod * 0.02;
    m[i] = carrier.Step(hz) * level.Next();
  }
  EndFade(m);
  return m;
}

Mono PureBell(double hz, double seconds) {
  Mono m(Frames(seconds));
  Phase p1, p2, p3;
  StrikeEnvelope e1(0.003, seconds * 0.3), e2(0.003, seconds * 0.12), e3(0.003, seconds * 0.06);
  for (size_t i = 0; i < m.size(); ++i)
    m[i] = p1.Step(hz) * e1.Next() + 0.3f * p2.Step(hz * 2) * e2.Next() +
           0.1f * p3.Step(hz * 3) * e3.Next();
  EndFade(m);
  return m;
}

// A plucked string: a burst of noise circulating in a delay line the length of one period, each
// pass averaged with its neighbour so the high partials die first.
Mono Pluck(double hz, double seconds, Rng& rng, double damping) {
  Mono m(Frames(seconds));
  // The delay is a whole number of samples: 440 Hz gives 100.2, rounded to 100.
  size_t period = std::max<size_t>(2, size_t(std::lround(kRate / hz)));
  std::vector<float> line(period);
  Biquad soften = Biquad::LowPass(hz * 6, 0.7);
  for (float& x : line) x = soften.Run(rng.Noise());
  const size_t attack = Frames(0.002);  // a pick, not a click
  for (size_t i = 0; i < m.size(); ++i) {
    size_t k = i % period;
    float out = line[k];
    // At the last slot the neighbour is line[0], already rewritten in this pass. That value is the
    // next output sample, so the averaging runs on unbroken across the wrap.
    line[k] = float(damping) * 0.5f * (line[k] + line[(k + 1) % period]);
    m[i] = i < attack ? out * float(i) / float(attack) : out;
  }
  EndFade(m);
  return m;
}

Mono SoftPad(double hz, double seconds) {
  Mono m(Frames(seconds));
  Phase a1, a2, b1, b2;
  for (size_t i = 0; i < m.size(); ++i) {
    float s = a1.Step(hz * 1.0015) + b1.Step(hz * 0.9985) +
              0.3f * (a2.Step(hz * 2.003) + b2.Step(hz * 1.997));
    m[i] = 0.5f * s * Gate(Time(i), 0.35, 0.6, seconds);
  }
  EndFade(m);
  return m;
}

Mono Flute(double hz, double seconds, Rng& rng) {
  Mono m(Frames(seconds));
  Phase tone, overtone, vibrato;
  Biquad breath = Biquad::BandPass(hz * 2, 2.0);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    double depth = t < 0.15 ? 0 : std::min(1.0, (t - 0.15) * 4) * 0.004;
    double f = hz * (1 + depth * vibrato.Step(5.2));
    float s = tone.Step(f) + 0.18f * overtone.Step(2 * f) + 0.12f * breath.Run(rng.Noise());
    m[i] = s * Gate(t, 0.05, 0.09, seconds);
  }
  EndFade(m);
  return m;
}

Mono Bass(double hz, double seconds) {
  Mono m(Frames(seconds));
  Phase p1, p2, p3;
  StrikeEnvelope level(0.006, 0.45);
  for (size_t i = 0; i < m.size(); ++i) {
    float s = p1.Step(hz) + 0.35f * p2.Step(hz * 2) + 0.1f * p3.Step(hz * 3);
    m[i] = s * level.Next() * Gate(Time(i), 0.001, 0.04, seconds);
  }
  EndFade(m);
  return m;
}

Mono Lead(double hz, double seconds, double brightness) {
  Mono m(Frames(seconds));
  Phase p[4], vibrato;
  float weight[4];
  // Weights for harmonics 1, 3, 5 and 7: brightness 1 gives 1, 1/3, 1/5 and 1/7, as in a square
  // wave; 0 leaves only the fundamental.
  for (int k = 0; k < 4; ++k) weight[k] = float(std::pow(brightness, k) / (2 * k + 1));
  StrikeEnvelope accent(0.008, 0.25);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    double f = hz * (1 + 0.003 * vibrato.Step(5.5) * std::min(1.0, t * 3));
    float s = 0;
    for (int k = 0; k < 4; ++k) s += weight[k] * p[k].Step(f * (2 * k + 1));
    m[i] = s * Gate(t, 0.008, 0.06, seconds) * (0.6f + 0.4f * accent.Next());
  }
  EndFade(m);
  return m;
}

Mono Brass(double hz, double seconds) {
  Mono m(Frames(seconds));
  Phase p[6];
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    float env = Gate(t, 0.06, 0.25, seconds);
    // Loudness also sets the tone: at full envelope the sixth partial weighs 0.7^5, about 0.17,
    // but near silence only 0.25^5, about 0.001.
    float s = 0, weight = 1, brighten = 0.25f + 0.45f * env;
    for (int k = 0; k < 6; ++k, weight *= brighten) s += weight * p[k].Step(hz * (k + 1));
    m[i] = 0.5f * s * env;
  }
  EndFade(m);
  return m;
}

Mono Kick(double gain) {
  Mono m(Frames(0.4));
  Phase p;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    double f = 48 + 110 * std::exp(-t / 0.03);
    m[i] = float(gain) * p.Step(f) * Strike(t, 0.001, 0.14);
  }
  EndFade(m);
  return m;
}

Mono Snare(Rng& rng) {
  Mono m(Frames(0.25));
  Biquad band = Biquad::BandPass(2200, 0.6);
  Phase body;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    m[i] = 1.6f * band.Run(rng.Noise()) * Strike(t, 0.001, 0.07) +
           0.5f * body.Step(190) * Strike(t, 0.001, 0.05);
  }
  EndFade(m);
  return m;
}

Mono Hat(Rng& rng, double seconds) {
  Mono m(Frames(seconds));
  Biquad high = Biquad::HighPass(7500, 0.7);
  for (size_t i = 0; i < m.size(); ++i)
    m[i] = high.Run(rng.Noise()) * Strike(Time(i), 0.0005, seconds / 4);
  EndFade(m);
  return m;
}

// The centre moves by equal ratios: 400 to 1600 Hz passes 800 at half time, so both frequencies
// must be above 0. Tune keeps the filter history, so the noise runs on through each change.
Mono NoiseBurst(Rng& rng, double seconds, double lowHz, double highHz, double decay) {
  Mono m(Frames(seconds));
  Biquad band = Biquad::BandPass(lowHz, 1.2);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = Time(i);
    // Retuning the band every 32 samples is smooth enough and keeps the cost down.
    if (i % 32 == 0)
      band.Tune(Biquad::BandPass(lowHz * std::pow(highHz / lowHz, t / seconds), 1.2));
    m[i] = 2.0f * band.Run(rng.Noise()) * Strike(t, 0.01, decay);
  }
  EndFade(m);
  return m;
}

// --- mixing and finishing ---------------------------------------------------------------------

void MixInto(Mono& dst, const Mono& src, size_t at, float gain) {
  // dst is never lengthened: whatever would run past its end is dropped, so size it with room for
  // tails.
  for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += gain * src[i];
}

void MixInto(Stereo& dst, const Mono& src, size_t at, float gain, float pan) {
  // Equal-power pan: the squared gains add up to 1. Centre gives about 0.707 on each side, -1
  // gives left only.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
  MixInto(dst.left, src, at, gain * float(std::cos(angle)));
  MixInto(dst.right, src, at, gain * float(std::sin(angle)));
}

void FoldLoop(Mono& m, size_t loopFrames) {
  if (loopFrames == 0 || m.size() <= loopFrames) return;
  // The modulo handles tails longer than the loop: with loopFrames 100, sample 230 lands on 30.
  // Writes stay below loopFrames, so tail samples are read unaltered.
  for (size_t i = loopFrames; i < m.size(); ++i) m[i % loopFrames] += m[i];
  m.resize(loopFrames);
}

void CrossfadeLoop(Mono& m, size_t loopFrames, size_t fadeFrames) {
  // The fade is cut to the length of the tail it reads. At i = 0 the head becomes m[loopFrames],
  // the sample that followed the last one kept, which makes the wrap continuous.
  fadeFrames = std::min(fadeFrames, m.size() > loopFrames ? m.size() - loopFrames : 0);
  for (size_t i = 0; i < fadeFrames; ++i) {
    float w = float(i) / float(fadeFrames);
    m[i] = m[i] * w + m[loopFrames + i] * (1 - w);
  }
  m.resize(std::min(m.size(), loopFrames));
}

namespace {
float Peak(const Mono& m) {
  float p = 0;
  for (float x : m) p = std::max(p, std::fabs(x));
  return p;
}
void Scale(Mono& m, float k) {
  for (float& x : m) x *= k;
}
}  // namespace

float WindowLoudness(const Mono& m) {
  const size_t window = Frames(0.05), hop = Frames(0.01);
  double best = 0;
  for (size_t start = 0; start < m.size(); start += hop) {
    size_t end = std::min(m.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += double(m[i]) * m[i];
    // Divides by the full window even when the sound is shorter, so a 10 ms burst at 1.0 rates
    // sqrt(441 / 2205), about 0.45, rather than 1.
    best = std::max(best, sum / double(window));
    if (end == m.size()) break;
  }
  return float(std::sqrt(best));
}

void SetLoudness(Mono& m, float loudness, float peak) {
  float level = WindowLoudness(m), p = Peak(m);
  if (level <= 0 || p <= 0) return;
  // The smaller gain wins: level 0.1 and peak 0.6 with targets 0.2 and 0.9 allow 2 and 1.5, so the
  // loudness ends at 0.15.
  Scale(m, std::min(loudness / level, peak / p));
}

void Normalise(Stereo& s, float peak) {
  float p = std::max(Peak(s.left), Peak(s.right));
  if (p > 0) {
    Scale(s.left, peak / p);
    Scale(s.right, peak / p);
  }
}

void FadeOut(Mono& m, double seconds) {
  size_t n = std::min(m.size(), Frames(seconds));
  for (size_t i = 0; i < n; ++i) m[m.size() - 1 - i] *= float(i) / float(n);
}

std::vector<float> Interleave(const Stereo& s) {
  // The left channel sets the length: a shorter right one is padded with zeros, a longer one is
  // cut.
  std::vector<float> out(s.left.size() * 2);
  for (size_t i = 0; i < s.left.size(); ++i) {
    out[2 * i] = s.left[i];
    out[2 * i + 1] = i < s.right.size() ? s.right[i] : 0.0f;
  }
  return out;
}

}  // namespace content::synth
