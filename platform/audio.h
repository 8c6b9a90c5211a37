#pragma once
// audio: the sound device, buffers of decoded PCM, voices that play them, and Ogg Vorbis decoding.
//
// What it gives: one device opened once (Open) and closed at exit (Close). A buffer holds one whole
// decoded sound as signed 16-bit little-endian interleaved PCM, 1 or 2 channels, any rate; it is
// filled once through Lock / Unlock. Any number of voices may play one buffer, each with its own
// play state, position, loop flag, volume, pan and frequency. The creator may release the buffer
// as soon as its voices exist: the PCM lives on while a voice uses it.
//
// Call order: Open → CreateBuffer → Lock → copy → Unlock → CreateVoice (×n) → ReleaseBuffer →
// Play / Stop / SetPosition / SetVolume / SetFrequency … → ReleaseVoice → Close.
//
// Voice semantics (the same on every backend, so tests over the fake hold on the device):
//   Play starts from the current position (0 after creation, after a rewind and after a once-play
//   ran out); Play on a playing voice restarts it from 0. IsPlaying is true from the moment Play
//   returns until a once-play reaches the end or the voice is stopped. Stop halts and keeps the
//   position; SetPosition(0) rewinds a voice whether it plays or not.
//   Volume is in hundredths of a decibel: 0 full, -10000 (and below) silent, above 0 taken as 0.
//   Pan is attenuation of the far side in hundredths of a decibel (-10000 left … 10000 right),
//   applied to mono voices only. Frequency is the playback rate in Hz, held to 0.25 … 4 times the
//   buffer's own rate (the mixer accepts no more, and the game raises some pitches without bound).
//
// When the device is missing: Open returns a negative code and no device. Every other call takes
// a null device and does nothing (queries answer false / 0), so the game can turn sound off and
// carry on. Stale or unknown ids are ignored the same way (release twice is harmless).
//
// Backends: Default opens the default playback device (the mixer's null driver under
// ALSOFT_DRIVERS=null); Loopback mixes only when Advance or Render asks, so play state follows
// game time exactly; Fake has no mixer at all, a virtual clock, a record of every call and
// injected failures; FailOpen always fails to open. SetDefaultMode lets a headless run choose what
// Open(Mode::Default) gives the game, and CurrentDevice lets it advance that device each frame.
//
// Results: 0 success, negative failure (codes below). DecodeOgg answers as the game's decoder does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/result.h"
#include <vector>

namespace audio {

using namespace platform_result;  // kOk, kFail, kInvalidArg, ...

constexpr int kSilence = -10000;    // hundredths of a decibel
constexpr int kMixRate = 44100;     // the device's output rate
constexpr double kMinPitch = 0.25;  // playback rate limits, as factors of a buffer's rate
constexpr double kMaxPitch = 4.0;
constexpr size_t kMaxPcmBytes = size_t(128) << 20;  // largest sound DecodeOgg accepts

struct PcmFormat {
  int channels = 0;
  int samplesPerSecond = 0;
  int bitsPerSample = 0;
};
struct Pcm {
  std::vector<uint8_t> bytes;
  PcmFormat format;
};

enum class Mode { Default, Loopback, Fake, FailOpen };

struct Device;
using BufferId = uint32_t;  // 0 = none
using VoiceId = uint32_t;   // 0 = none

// Opens the chosen backend; negative (and *out null) when there is no device.
int Open(Mode mode, Device** out);
// Stops and frees every voice and buffer left, then the device. Null is a no-op.
void Close(Device* device);

// A buffer of `bytes` bytes in `format` (16 bits, 1 or 2 channels, rate > 0, a whole number of
// frames). Zero bytes fails: an empty decode must not become a silent, working sound.
int CreateBuffer(Device* device, const PcmFormat& format, size_t bytes, BufferId* out);
// The whole buffer, for filling once; Unlock hands the bytes to the mixer.
int Lock(Device* device, BufferId buffer, void** data, size_t* bytes);
int Unlock(Device* device, BufferId buffer);
// Drops the creator's hold; the PCM goes when the last voice using it goes.
void ReleaseBuffer(Device* device, BufferId buffer);

// A new player of a filled buffer's PCM, stopped at position 0, volume 0, rate of the buffer.
int CreateVoice(Device* device, BufferId buffer, VoiceId* out);
void ReleaseVoice(Device* device, VoiceId voice);

int Play(Device* device, VoiceId voice, bool looping);
int Stop(Device* device, VoiceId voice);                         // keeps the position
int SetPosition(Device* device, VoiceId voice, uint32_t frame);  // 0 rewinds
bool IsPlaying(Device* device, VoiceId voice);
int SetVolume(Device* device, VoiceId voice, int hundredthsOfDb);
int SetPan(Device* device, VoiceId voice, int hundredthsOfDb);
int SetFrequency(Device* device, VoiceId voice, int hz);

// The gain a volume gives: 10^(v / 2000), 0 at -10000 and below, 1 above 0.
double GainOfVolume(int hundredthsOfDb);
// The playback rate actually used for `hz` on a buffer of rate `bufferRate` (the clamp).
double PitchOfFrequency(int hz, int bufferRate);

// Loopback: mixes `seconds` of output and drops it; Fake: moves the virtual clock. Others: nothing.
void Advance(Device* device, double seconds);
// Loopback only: mixes `frames` stereo 44.1 kHz frames into `stereo`; returns the frames written.
size_t Render(Device* device, int16_t* stereo, size_t frames);

// What Open(Mode::Default) opens for the rest of the process (headless runs pick their backend).
void SetDefaultMode(Mode mode);
// The device opened last and still open, or null (the headless driver advances it per frame).
Device* CurrentDevice();
// The backend a device runs on.
Mode ModeOf(const Device* device);

// Decodes a whole Ogg Vorbis file in memory. 0 decoded; 1 not an Ogg Vorbis stream, not seekable,
// or links that differ in channels or rate; 2 out of memory (also: too little address space left
// under a limit to start safely) or a claimed length of more than maxBytes of PCM (checked before
// allocating); a negative decoder error. On anything but 0 the outputs are left empty.
int DecodeOgg(std::span<const uint8_t> file, Pcm* out, size_t maxBytes = kMaxPcmBytes);

// --- the fake backend: a record of every call and injected failures -------------------------

enum class FakeOp {
  Open,
  CreateBuffer,
  Lock,
  Unlock,
  ReleaseBuffer,
  CreateVoice,
  ReleaseVoice,
  Play,
  Stop,
  SetPosition,
  IsPlaying,
  SetVolume,
  SetPan,
  SetFrequency,
  Advance
};
struct FakeCall {
  FakeOp op;
  uint32_t id = 0;    // buffer or voice id (the new id for a create)
  int64_t value = 0;  // size, frame, volume, pan, Hz, looping flag or microseconds advanced
  int result = 0;     // what the call returned (IsPlaying: 1 or 0)
};
// Failures the next Fake device opened will produce; counts are 1-based, 0 never fails.
struct FakeFaults {
  int failBufferCreation = 0;  // the Nth CreateBuffer fails with kOutOfMemory
  int failLock = 0;            // the Nth Lock fails
  int failVoiceCreation = 0;   // the Nth CreateVoice fails
};
void SetFakeFaults(const FakeFaults& faults);
// The default mode and no fake fault, as the process starts; an open device stays open (it is its
// owner's to close).
void Reset();
// Every call made on a Fake device so far (empty for other backends).
const std::vector<FakeCall>& FakeCalls(const Device* device);
// What a voice holds: its play state and position in frames, and its settings (volume and pan
// in hundredths of a decibel, the rate factor actually applied). Any backend.
struct VoiceState {
  bool playing = false;
  bool looping = false;
  int volume = 0;
  int pan = 0;
  double pitch = 1.0;
  double position = 0;
};
bool GetVoiceState(const Device* device, VoiceId voice, VoiceState* out);

}  // namespace audio
