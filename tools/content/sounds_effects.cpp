// The short effects and the two mono loops (town ambience, ticking clock). Each id's sound fits
// what the game plays it for; lengths follow the builder's sound table.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sounds.h"
#include "sounds_synth.h"

namespace content {
namespace {

using namespace synth;

double T(size_t i) { return double(i) / kRate; }

// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds.
Mono Sweep(double seconds, double f0, double f1, double glide, double attack, double decay) {
  Mono m(Frames(seconds));
  Phase p;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = T(i);
    double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
    m[i] = p.Step(f) * Strike(t, attack, decay);
  }
  FadeOut(m, 0.01);
  return m;
}

// Noise through a fixed filter with a strike envelope.
Mono Filtered(Rng& rng, double seconds, Biquad filter, double attack, double decay) {
  Mono m(Frames(seconds));
  for (size_t i = 0; i < m.size(); ++i)
    m[i] = filter.Run(rng.Noise()) * Strike(T(i), attack, decay);
  FadeOut(m, 0.005);
  return m;
}

// Inharmonic partials struck together: glass, metal.
Mono Partials(double seconds, std::initializer_list<double> hz, double decay) {
  Mono m(Frames(seconds));
  int k = 0;
  for (double f : hz) {
    Phase p;
    double d = decay / (1 + 0.4 * k);
    float g = 1.0f / float(1 + k++);
    for (size_t i = 0; i < m.size(); ++i) m[i] += g * p.Step(f) * Strike(T(i), 0.001, d);
  }
  FadeOut(m, 0.01);
  return m;
}

// Short bursts scattered over the start of a sound, thinning out: crumble, gravel, crackle.
void Grains(Mono& m, Rng& rng, int count, double spread, double lowHz, double highHz,
            double grain) {
  for (int g = 0; g < count; ++g) {
    double at = spread * std::pow(rng.Uniform(), 1.6);
    double hz = rng.Range(lowHz, highHz);
    Mono burst =
        Filtered(rng, grain * rng.Range(0.5, 1.5), Biquad::BandPass(hz, 1.5), 0.0005, grain / 3);
    MixInto(m, burst, Frames(at), float(rng.Range(0.3, 1.0) * (1 - 0.7 * at / spread)));
  }
}

Mono Silence(double seconds) { return Mono(Frames(seconds)); }

// --- one function per id ----------------------------------------------------------------------

Mono Blaster(Rng& rng) {
  Mono m = Silence(0.6);
  MixInto(m, NoiseBurst(rng, 0.6, 300, 3000, 0.2), 0, 0.5f);
  Mono zap(Frames(0.35));
  Phase carrier, mod;
  for (size_t i = 0; i < zap.size(); ++i) {
    double t = T(i), f = 1800 * std::pow(300.0 / 1800, std::min(1.0, t / 0.25));
    carrier.cycles += 0.015 * mod.Step(f * 1.5);
    zap[i] = carrier.Step(f) * Strike(t, 0.002, 0.1);
  }
  MixInto(m, zap, Frames(0.02), 0.8f);
  return m;
}

Mono Chime3(Rng&) {
  Mono m = Silence(1.2);
  const double notes[3] = {84, 88, 91};  // C6 E6 G6
  for (int k = 0; k < 3; ++k)
    MixInto(m, Bell(MidiHz(notes[k]), 1.2 - 0.12 * k, 1.5), Frames(0.12 * k), 0.6f);
  MixInto(m, PureBell(MidiHz(96), 0.9), Frames(0.26), 0.2f);
  return m;
}

Mono SparkleSwoosh(Rng& rng) {
  Mono m = Silence(0.8);
  MixInto(m, NoiseBurst(rng, 0.8, 400, 6000, 0.35), 0, 0.45f);
  for (int k = 0; k < 12; ++k) {
    double at = 0.05 + 0.05 * k;
    MixInto(m, PureBell(rng.Range(1800, 2400) * (1 + 0.12 * k), 0.15), Frames(at), 0.25f);
  }
  return m;
}

Mono Pop(Rng& rng) {
  Mono m = Sweep(0.25, 900, 300, 0.03, 0.001, 0.04);
  MixInto(m, Filtered(rng, 0.01, Biquad::HighPass(2000, 0.7), 0.0002, 0.002), 0, 0.3f);
  return m;
}

// The town's air, 32 s: a breeze in two layers (low rustle and a higher leafy hiss) whose swells
// complete whole cycles in the loop, birds in small flocks of calls, a church bell far off, a
// cart rolling by now and then and a dog down the lane. The noise beds are blended at the seam; the
// events are folded round it.
Mono Breeze(Rng& rng, double loop, double hz, double q, float gain, double cycles) {
  Mono m(Frames(loop + 1.0));
  Biquad band = Biquad::LowPass(hz, q);
  for (size_t i = 0; i < m.size(); ++i) {
    double c = T(i) / loop;
    float swell = 0.55f + 0.25f * Sine(cycles * c) + 0.15f * Sine(3 * cycles * c + 0.25);
    m[i] = gain * band.Run(rng.Noise()) * swell;
  }
  CrossfadeLoop(m, Frames(loop), Frames(1.0));
  return m;
}

void BirdCall(Mono& events, Rng& rng, double at) {
  const double base = rng.Range(2400, 4200);
  const int kind = rng.Int(3), chirps = 2 + rng.Int(4);
  for (int c = 0; c < chirps; ++c) {
    double f0 = base * (kind == 1 ? 1.3 : 1.0), f1 = base * (kind == 1 ? 0.9 : 1.45);
    double length = kind == 2 ? 0.12 : 0.07;
    MixInto(events, Sweep(length, f0, f1, length * 0.8, 0.004, length * 0.4),
            Frames(at + (length + 0.03) * c), float(rng.Range(0.06, 0.12)));
  }
}

void Cart(Mono& events, Rng& rng, double at) {
  // Wheels on cobbles: soft knocks that come closer and go, under a low rumble.
  const double length = 4.0;
  Mono rumble = Filtered(rng, length, Biquad::LowPass(180, 0.7), 1.5, 10.0);
  for (size_t i = 0; i < rumble.size(); ++i) rumble[i] *= float(std::sin(kPi * T(i) / length));
  MixInto(events, rumble, Frames(at), 0.5f);
  for (double t = 0; t < length; t += rng.Range(0.16, 0.3)) {
    float near = float(std::sin(kPi * t / length));
    MixInto(events, Sweep(0.05, rng.Range(180, 260), 120, 0.04, 0.001, 0.015), Frames(at + t),
            0.12f * near);
  }
}

Mono TownAmbience(Rng& rng) {
  const double loop = 32.0, tail = 2.5;
  Mono air = Breeze(rng, loop, 420, 0.6, 2.6f, 2);
  Mono leaves = Breeze(rng, loop, 2600, 0.5, 0.5f, 3);
  for (size_t i = 0; i < air.size(); ++i) air[i] += leaves[i];

  Mono events = Silence(loop + tail);
  for (int b = 0; b < 22; ++b) BirdCall(events, rng, rng.Range(0, loop));
  for (double at : {2.0, 4.1, 6.2}) MixInto(events, Bell(MidiHz(64), 3.0, 0.5), Frames(at), 0.11f);
  MixInto(events, Bell(MidiHz(71), 2.0, 0.6), Frames(19.5), 0.09f);
  Cart(events, rng, 12.0);
  for (double at : {25.0, 25.35})
    MixInto(events, Filtered(rng, 0.12, Biquad::BandPass(700, 3.0), 0.004, 0.04), Frames(at),
            0.25f);
  FoldLoop(events, Frames(loop));
  for (size_t i = 0; i < air.size(); ++i) air[i] += events[i];
  return air;
}

Mono HammerChime(Rng& rng) {
  Mono m = Silence(1.2);
  for (int k = 0; k < 3; ++k) {
    size_t at = Frames(0.18 * k);
    MixInto(m, Filtered(rng, 0.1, Biquad::BandPass(1300, 2.0), 0.0005, 0.02), at, 0.7f);
    MixInto(m, Sweep(0.12, 320, 120, 0.05, 0.001, 0.035), at, 0.6f);
  }
  for (double note : {79.0, 83.0, 86.0})
    MixInto(m, Bell(MidiHz(note), 0.65, 1.2), Frames(0.55), 0.3f);
  return m;
}

Mono MagicSweep(Rng& rng) {
  Mono m = Silence(1.0);
  const double ratio[4] = {1, 1.5, 2, 3};
  for (double r : ratio) {
    Phase p, tremolo;
    for (size_t i = 0; i < m.size(); ++i) {
      double t = T(i), f = 300 * r * std::pow(4.0, t);
      m[i] +=
          float(0.4 / r) * p.Step(f) * (0.75f + 0.25f * tremolo.Step(12)) * Gate(t, 0.1, 0.35, 1.0);
    }
  }
  for (int k = 0; k < 8; ++k)
    MixInto(m, PureBell(rng.Range(2500, 5000), 0.12), Frames(0.3 + 0.07 * k), 0.1f);
  return m;
}

Mono Clink(Rng&) {
  Mono m = Silence(0.3);
  MixInto(m, Partials(0.3, {2210, 3170, 4420, 5930}, 0.07), 0, 0.8f);
  MixInto(m, Partials(0.2, {2650, 3790}, 0.04), Frames(0.05), 0.3f);
  return m;
}

Mono Fanfare(Rng& rng) {
  Mono m = Silence(2.5);
  const double run[3] = {67, 72, 76};  // G4 C5 E5, then the held G5 chord
  for (int k = 0; k < 3; ++k) MixInto(m, Brass(MidiHz(run[k]), 0.2), Frames(0.2 * k), 0.5f);
  for (double note : {79.0, 76.0, 72.0}) MixInto(m, Brass(MidiHz(note), 1.85), Frames(0.6), 0.35f);
  MixInto(m, Kick(1.0), Frames(0.6), 0.5f);
  MixInto(m, Hat(rng, 0.6), Frames(0.6), 0.15f);
  return m;
}

Mono SoftTick(Rng& rng) {
  Mono m = Sweep(0.1, 1800, 1700, 0.05, 0.001, 0.012);
  MixInto(m, Filtered(rng, 0.02, Biquad::HighPass(4000, 0.7), 0.0002, 0.003), 0, 0.2f);
  for (float& x : m) x *= 0.5f;
  return m;
}

Mono WoodTick(Rng& rng) {
  Mono m = Sweep(0.06, 1150, 1100, 0.05, 0.0005, 0.012);
  MixInto(m, Filtered(rng, 0.03, Biquad::BandPass(2500, 3.0), 0.0002, 0.006), 0, 0.8f);
  return m;
}

Mono Explosion(Rng& rng) {
  Mono m = Silence(0.9);
  Biquad low = Biquad::LowPass(1500, 0.7);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = T(i);
    if (i % 32 == 0) low.Tune(Biquad::LowPass(200 + 1300 * std::exp(-t / 0.15), 0.7));
    m[i] = 2.5f * low.Run(rng.Noise()) * Strike(t, 0.002, 0.25);
  }
  MixInto(m, Sweep(0.9, 90, 35, 0.5, 0.002, 0.2), 0, 0.9f);
  Grains(m, rng, 25, 0.4, 800, 3000, 0.01);
  FadeOut(m, 0.1);
  return m;
}

Mono SparklePickup(Rng& rng) {
  Mono m = Silence(0.5);
  const double notes[4] = {91, 96, 100, 103};
  for (int k = 0; k < 4; ++k) MixInto(m, PureBell(MidiHz(notes[k]), 0.3), Frames(0.06 * k), 0.4f);
  MixInto(m, NoiseBurst(rng, 0.3, 3000, 8000, 0.1), 0, 0.15f);
  return m;
}

Mono Thud(Rng& rng) {
  Mono m = Sweep(0.5, 120, 45, 0.15, 0.001, 0.12);
  MixInto(m, Filtered(rng, 0.3, Biquad::LowPass(800, 0.8), 0.001, 0.07), 0, 0.9f);
  Grains(m, rng, 18, 0.15, 400, 1600, 0.015);
  return m;
}

Mono ActivationWhoosh(Rng& rng) {
  Mono m = NoiseBurst(rng, 0.5, 250, 2500, 10.0);
  for (size_t i = 0; i < m.size(); ++i) m[i] *= float(std::sin(kPi * T(i) / 0.5));
  return m;
}

// A soft "no": two muted wooden knocks, the second a fourth lower, rounded off by a low-pass.
Mono SoftRefusal(Rng& rng) {
  Mono m = Silence(0.3);
  const double knocks[2][2] = {{0.0, 523.25}, {0.13, 392.0}};
  for (const auto& k : knocks) {
    Mono knock = Sweep(0.14, k[1] * 1.04, k[1], 0.02, 0.001, 0.035);
    MixInto(knock, Partials(0.1, {k[1] * 2.76, k[1] * 5.4}, 0.015), 0, 0.25f);
    MixInto(knock, Filtered(rng, 0.02, Biquad::BandPass(1400, 2.0), 0.0003, 0.004), 0, 0.2f);
    Biquad soft = Biquad::LowPass(2200, 0.7);
    for (float& x : knock) x = soft.Run(x);
    MixInto(m, knock, Frames(k[0]), k[0] == 0.0 ? 1.0f : 0.85f);
  }
  return m;
}

// A gentle falling blip: a sine gliding down an octave, fading as it falls.
Mono DescendingBlip(Rng&) {
  Mono m(Frames(0.25));
  Phase p, q;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = T(i), f = 880 * std::pow(0.5, t / 0.22);
    m[i] =
        (p.Step(f) + 0.12f * q.Step(2 * f)) * Strike(t, 0.004, 0.07) * Gate(t, 0.001, 0.04, 0.24);
  }
  return m;
}

Mono Crumble(Rng& rng) {
  Mono m = Silence(0.35);
  Grains(m, rng, 45, 0.28, 250, 1200, 0.02);
  return m;
}

Mono ElectricZap(Rng& rng) {
  Mono m(Frames(0.4));
  Phase p;
  Biquad wander = Biquad::LowPass(60, 0.7), high = Biquad::HighPass(300, 0.7);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = T(i);
    double f = 700 + 9000 * wander.Run(rng.Noise());
    float buzz = std::tanh(3.0f * p.Step(std::max(80.0, f)));
    float flicker = rng.Uniform() < 0.02 ? 0.3f : 1.0f;
    m[i] = high.Run(buzz * flicker) * Strike(t, 0.002, 0.14);
  }
  FadeOut(m, 0.02);
  return m;
}

Mono SoftTap(Rng& rng) {
  Mono m = Sweep(0.1, 220, 150, 0.05, 0.001, 0.02);
  MixInto(m, Filtered(rng, 0.03, Biquad::LowPass(2000, 0.7), 0.0005, 0.008), 0, 0.5f);
  return m;
}

Mono WoodCrack(Rng& rng) {
  Mono m = Silence(0.4);
  for (double at : {0.0, 0.05}) {
    float g = at == 0 ? 1.0f : 0.5f;
    MixInto(m, Filtered(rng, 0.05, Biquad::HighPass(1000, 0.7), 0.0003, 0.01), Frames(at), g);
    for (double hz : {450.0, 910.0, 1420.0})
      MixInto(m, Filtered(rng, 0.3, Biquad::BandPass(hz, 12), 0.0005, 0.07), Frames(at), g * 1.8f);
  }
  return m;
}

Mono StoneCrash(Rng& rng) {
  Mono m = Silence(0.6);
  for (double at : {0.0, 0.03, 0.08, 0.15})
    MixInto(m, Filtered(rng, 0.3, Biquad::LowPass(rng.Range(900, 1500), 0.8), 0.001, 0.08),
            Frames(at), 0.9f);
  MixInto(m, Sweep(0.5, 100, 50, 0.2, 0.001, 0.12), 0, 0.7f);
  Grains(m, rng, 30, 0.45, 600, 2500, 0.015);
  return m;
}

Mono UnlockClick(Rng& rng) {
  Mono m = Silence(0.3);
  MixInto(m, Filtered(rng, 0.02, Biquad::HighPass(3000, 0.7), 0.0002, 0.004), 0, 0.8f);
  MixInto(m, Partials(0.2, {3100, 4870, 6230}, 0.05), 0, 0.4f);
  MixInto(m, Filtered(rng, 0.02, Biquad::HighPass(2500, 0.7), 0.0002, 0.005), Frames(0.09), 0.9f);
  MixInto(m, Partials(0.2, {2300, 3650}, 0.06), Frames(0.09), 0.4f);
  return m;
}

Mono LaserWhoosh(Rng& rng) {
  Mono m(Frames(0.4));
  Phase p, wobble;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = T(i), f = 2400 * std::pow(300.0 / 2400, std::min(1.0, t / 0.35));
    m[i] = p.Step(f * (1 + 0.03 * wobble.Step(60))) * Strike(t, 0.003, 0.15);
  }
  MixInto(m, NoiseBurst(rng, 0.4, 3000, 500, 0.12), 0, 0.3f);
  return m;
}

Mono RisingArpeggio(Rng& rng) {
  Mono m = Silence(1.0);
  const double notes[6] = {72, 76, 79, 84, 88, 91};
  for (int k = 0; k < 6; ++k)
    MixInto(m, Pluck(MidiHz(notes[k]), 1.0 - 0.1 * k, rng, 0.998), Frames(0.1 * k), 0.5f);
  MixInto(m, PureBell(MidiHz(96), 0.45), Frames(0.55), 0.25f);
  return m;
}

Mono CascadeBell(Rng&) { return PureBell(MidiHz(76), 0.5); }

Mono SoftWhooshPop(Rng& rng) {
  Mono m = NoiseBurst(rng, 0.15, 600, 2500, 10.0);
  for (size_t i = 0; i < m.size(); ++i) m[i] *= 0.6f * float(std::sin(kPi * T(i) / 0.15));
  MixInto(m, Sweep(0.06, 500, 250, 0.05, 0.001, 0.015), Frames(0.08), 0.5f);
  return m;
}

Mono UpwardChime(Rng&) {
  Mono m = Silence(0.7);
  const double notes[3] = {79, 86, 91};
  for (int k = 0; k < 3; ++k)
    MixInto(m, Bell(MidiHz(notes[k]), 0.7 - 0.08 * k, 1.3), Frames(0.08 * k), 0.5f);
  return m;
}

Mono SoftChime(Rng&) {
  Mono m = PureBell(MidiHz(88), 0.4);
  MixInto(m, Bell(MidiHz(88), 0.4, 0.5), 0, 0.4f);
  return m;
}

// Tick and tock a quarter in from either end, so the seam falls in the quiet between them (a
// transient right at the seam would smear across it once encoded).
Mono TickingClock(Rng& rng) {
  Mono m = Silence(1.1);
  MixInto(m, WoodTick(rng), Frames(0.25), 0.8f);
  Mono tock = Sweep(0.06, 820, 800, 0.05, 0.0005, 0.014);
  MixInto(tock, Filtered(rng, 0.03, Biquad::BandPass(1800, 3.0), 0.0002, 0.006), 0, 0.6f);
  MixInto(m, tock, Frames(0.75), 0.7f);
  FoldLoop(m, Frames(1.0));
  return m;
}

Mono WhistleBell(Rng& rng) {
  Mono m = Silence(1.5);
  Mono whistle(Frames(1.1));
  Phase p[3];
  Biquad breath = Biquad::BandPass(1400, 1.5);
  const double chord[3] = {523.25, 659.25, 783.99};
  for (size_t i = 0; i < whistle.size(); ++i) {
    double t = T(i), rise = 0.97 + 0.03 * std::min(1.0, t / 0.12);
    float s = 0;
    for (int k = 0; k < 3; ++k) s += p[k].Step(chord[k] * rise);
    whistle[i] = (0.3f * s + 0.25f * breath.Run(rng.Noise())) * Gate(t, 0.08, 0.3, 1.1);
  }
  MixInto(m, whistle, 0, 0.8f);
  MixInto(m, Bell(MidiHz(84), 0.45, 1.0), Frames(1.05), 0.4f);
  return m;
}

Mono CracklingBurst(Rng& rng) {
  Mono m = Silence(0.8);
  MixInto(m, NoiseBurst(rng, 0.8, 800, 2000, 0.2), 0, 0.3f);
  Grains(m, rng, 80, 0.7, 2000, 7000, 0.004);
  return m;
}

using Maker = Mono (*)(Rng&);
struct EffectRow {
  int id;
  Maker make;
};

// Every effect is set to the loudness of its class, measured as the loudest 50 ms of it, so a
// click, a reward, an impact or an alarm sounds as loud as the others of its kind however long
// it rings; no sample goes past kPeak.
constexpr float kPeak = 0.95f;
float ClassLoudness(int id) {
  switch (id) {
    case 3:
    case 13:
    case 14:
    case 16:
    case 24:
    case 27:
    case 28:
    case 32: return 0.13f;  // clicks and taps
    case 20:
    case 21:
    case 35: return 0.11f;  // refusals and the clock: heard often, kept soft
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 12:
    case 17:
    case 30:
    case 31:
    case 33:
    case 34:
    case 36: return 0.16f;  // rewards
    case 4: return 0.09f;   // the town's air under its music
    default: return 0.19f;  // impacts, blasts and tools
  }
}
const EffectRow kEffects[] = {
    {0, Blaster},        {1, Chime3},          {2, SparkleSwoosh},   {3, Pop},
    {4, TownAmbience},   {5, HammerChime},     {6, MagicSweep},      {7, Clink},
    {12, Fanfare},       {13, SoftTick},       {14, WoodTick},       {15, Explosion},
    {16, SoftTick},      {17, SparklePickup},  {18, Thud},           {19, ActivationWhoosh},
    {20, SoftRefusal},   {21, DescendingBlip}, {22, Crumble},        {23, ElectricZap},
    {24, SoftTap},       {25, WoodCrack},      {26, StoneCrash},     {27, UnlockClick},
    {28, SoftTick},      {29, LaserWhoosh},    {30, RisingArpeggio}, {31, CascadeBell},
    {32, SoftWhooshPop}, {33, UpwardChime},    {34, SoftChime},      {35, TickingClock},
    {36, WhistleBell},   {37, CracklingBurst},
};

}  // namespace

std::vector<float> EffectSound(int id) {
  for (const EffectRow& row : kEffects) {
    if (row.id != id) continue;
    Rng rng(uint32_t(0x5EED0000u + uint32_t(id) * 7919u));
    Mono m = row.make(rng);
    SetLoudness(m, ClassLoudness(id), kPeak);
    if (!Loops(id)) {
      // No step at either end: a noise-born sound may start off zero and a tail may end short.
      for (size_t i = 0, n = std::min(m.size(), Frames(0.001)); i < n; ++i)
        m[i] *= float(i) / float(n);
      FadeOut(m, 0.005);
    }
    return m;
  }
  return {};
}

}  // namespace content
