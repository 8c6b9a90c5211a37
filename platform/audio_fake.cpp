// The fake sound device: no mixer, a virtual clock, and the same play-state rules as the mixer
// (a paused voice resumes, a playing voice played again restarts, a once-play that runs out is
// stopped at 0), so tests of the game's sound logic over the fake hold on the real device.
#include <cmath>

#include "platform/audio_internal.h"

namespace audio::detail {

void FakePlay(Voice& v) {
  if (v.phase == Phase::Playing) v.position = 0;
  v.phase = Phase::Playing;
}

void FakeStop(Voice& v) {
  if (v.phase == Phase::Playing) v.phase = Phase::Paused;
}

void FakeSetPosition(Voice& v, uint32_t frame) {
  v.position = frame;
  if (frame == 0 && v.phase != Phase::Playing) v.phase = Phase::Initial;
}

void FakeAdvance(Device& d, double seconds) {
  d.voices.ForEach([&](uint32_t, Voice& v) {
    if (v.phase != Phase::Playing) return;
    const Buffer& b = *d.buffers.Get(v.buffer);
    double length = double(b.Frames());
    v.position += seconds * b.format.samplesPerSecond * v.state.pitch;
    if (v.position < length) return;
    if (v.state.looping) {
      v.position = std::fmod(v.position, length);
    } else {
      v.phase = Phase::Stopped;
      v.position = 0;
    }
  });
}

}  // namespace audio::detail
