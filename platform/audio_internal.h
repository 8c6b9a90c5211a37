#pragma once
// Shared state of the audio service's translation units (front end, fake, mixer backend).
// Holds no mixer type: the mixer's handles are kept as plain integers and pointers.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace audio::detail {

// Slots addressed by 32-bit ids: low 16 bits index + 1, high 16 bits a generation that changes
// at every removal, so an id kept past its release finds nothing.
template <class T>
struct Pool {
  struct Slot {
    T value{};
    uint16_t generation = 1;
    bool used = false;
  };
  std::vector<Slot> slots;

  uint32_t Add(T value) {
    size_t i = 0;
    while (i < slots.size() && slots[i].used) ++i;
    if (i >= 0xFFFF) return 0;
    if (i == slots.size()) slots.emplace_back();
    slots[i].value = std::move(value);
    slots[i].used = true;
    return (uint32_t(slots[i].generation) << 16) | uint32_t(i + 1);
  }
  T* Get(uint32_t id) {
    uint32_t index = (id & 0xFFFF);
    if (index == 0 || index > slots.size()) return nullptr;
    Slot& s = slots[index - 1];
    if (!s.used || s.generation != (id >> 16)) return nullptr;
    return &s.value;
  }
  void Remove(uint32_t id) {
    if (!Get(id)) return;
    Slot& s = slots[(id & 0xFFFF) - 1];
    s.used = false;
    s.value = T{};
    s.generation = uint16_t(s.generation == 0xFFFF ? 1 : s.generation + 1);
  }
  template <class F>
  void ForEach(F f) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].used) f((uint32_t(slots[i].generation) << 16) | uint32_t(i + 1), slots[i].value);
  }
};

struct Buffer {
  PcmFormat format;
  size_t bytes = 0;
  std::vector<uint8_t> staging;  // the CPU copy between Lock and Unlock
  bool locked = false;
  bool filled = false;
  bool creatorHolds = true;
  int voices = 0;  // voices playing this PCM; it is freed when both holds are gone
  uint32_t mixerBuffer = 0;
  size_t Frames() const { return bytes / size_t(format.channels * 2); }
};

// The fake's play states, mirroring the mixer's: Initial and Stopped play from the position set,
// Paused resumes, Playing restarts from 0 when played again.
enum class Phase { Initial, Playing, Paused, Stopped };

struct Voice {
  uint32_t buffer = 0;
  uint32_t mixerSource = 0;
  VoiceState state;
  Phase phase = Phase::Initial;
  double position = 0;  // fake only, in frames (the mixer keeps its own)
};

}  // namespace audio::detail

namespace audio {

struct Device {
  Mode mode = Mode::Fake;
  detail::Pool<detail::Buffer> buffers;
  detail::Pool<detail::Voice> voices;
  // mixer backend
  void* mixerDevice = nullptr;
  void* mixerContext = nullptr;
  double pendingFrames = 0;  // loopback: the part of a frame Advance still owes
  // fake backend
  std::vector<FakeCall> calls;
  FakeFaults faults;
  int bufferCreations = 0, locks = 0, voiceCreations = 0;
};

}  // namespace audio

namespace audio::detail {

// The mixer backend (Default and Loopback), in audio_mixer.cpp.
int MixerOpen(Device& d, bool loopback);
void MixerClose(Device& d);
int MixerUpload(Device& d, Buffer& b);
void MixerDeleteBuffer(Device& d, Buffer& b);
int MixerCreateSource(Device& d, Voice& v, const Buffer& b);
void MixerDeleteSource(Device& d, Voice& v);
int MixerPlay(Device& d, Voice& v);
int MixerStop(Device& d, Voice& v);
int MixerSetPosition(Device& d, Voice& v, uint32_t frame);
bool MixerIsPlaying(Device& d, Voice& v);
double MixerPosition(Device& d, Voice& v);           // frames
void MixerApply(Device& d, Voice& v, int channels);  // gain, pan and pitch of v.state
size_t MixerRender(Device& d, int16_t* stereo, size_t frames);

// The fake's voice state machine, in audio_fake.cpp.
void FakePlay(Voice& v);
void FakeStop(Voice& v);
void FakeSetPosition(Voice& v, uint32_t frame);
void FakeAdvance(Device& d, double seconds);

}  // namespace audio::detail
