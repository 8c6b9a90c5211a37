// audio front end: handles, argument checks, the record of fake calls, and dispatch to the fake or
// the mixer backend. Every entry point accepts a null device or a stale id and does nothing.
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/audio_internal.h"

namespace audio {
namespace {

using detail::Buffer;
using detail::Voice;

// Open swaps a requested Mode::Default for this value, so code that asks for the default can be
// steered to another backend. Left at Default, it takes the mixer path with loopback off.
Mode s_defaultMode = Mode::Default;
// The device opened last. Close clears it only when that same device closes, so closing an older
// one leaves the newer one current.
Device* s_current = nullptr;
// Copied into a fake device when it opens, so a later change affects only devices opened after it.
FakeFaults s_faults;
// FakeCalls returns a reference, so a null device needs an empty list that outlives the call.
const std::vector<FakeCall> s_noCalls;

bool IsFake(const Device* d) { return d->mode == Mode::Fake; }

// Hands the result back unchanged, so an entry point can record and return in one statement; for
// other modes it only passes the result through.
int Record(Device* d, FakeOp op, uint32_t id, int64_t value, int result) {
  if (IsFake(d)) d->calls.push_back({op, id, value, result});
  return result;
}

// The buffer a voice plays; it outlives the voice by construction (the voice holds it).
Buffer& BufferOf(Device* d, const Voice& v) { return *d->buffers.Get(v.buffer); }

// Frees a buffer once neither its creator nor any voice holds it.
void FreeIfUnused(Device* d, BufferId id) {
  Buffer* b = d->buffers.Get(id);
  if (!b || b->creatorHolds || b->voices > 0) return;
  // The backend's buffer goes first, because b refers to the slot that Remove gives up.
  if (!IsFake(d)) detail::MixerDeleteBuffer(*d, *b);
  d->buffers.Remove(id);
}

// The creator's view of a buffer: gone once it released it, even while voices still play it.
Buffer* OwnBuffer(Device* d, BufferId id) {
  Buffer* b = d ? d->buffers.Get(id) : nullptr;
  return b && b->creatorHolds ? b : nullptr;
}

bool ValidFormat(const PcmFormat& f) {
  return f.bitsPerSample == 16 && (f.channels == 1 || f.channels == 2) && f.samplesPerSecond > 0;
}

// A fault injected for the Nth call of a kind (1-based; 0 never).
bool Injected(int& counter, int failAt) { return ++counter == failAt; }

void ReleaseVoiceSlot(Device* d, VoiceId id, Voice& v) {
  // The id is copied out because v refers to the slot removed below, and the buffer is looked at
  // again after that.
  BufferId bufferId = v.buffer;
  if (!IsFake(d)) detail::MixerDeleteSource(*d, v);
  // The count drops before the free check. With the creator gone and one voice left, it goes from
  // 1 to 0 and FreeIfUnused then frees the buffer; with two voices it stays until the second goes.
  BufferOf(d, v).voices--;
  d->voices.Remove(id);
  FreeIfUnused(d, bufferId);
}

}  // namespace

// --- device ----------------------------------------------------------------------------------

int Open(Mode mode, Device** out) {
  if (!out) return kInvalidArg;
  *out = nullptr;
  if (mode == Mode::Default) mode = s_defaultMode;
  if (mode == Mode::FailOpen) return kFail;
  auto d = std::make_unique<Device>();
  d->mode = mode;
  if (mode == Mode::Fake) {
    d->faults = s_faults;
    Record(d.get(), FakeOp::Open, 0, 0, kOk);
  } else if (int r = detail::MixerOpen(*d, mode == Mode::Loopback); r != kOk) {
    // The unique_ptr destroys the half-made device here; the caller's pointer stays null and the
    // current device is unchanged.
    return r;
  }
  s_current = d.get();
  *out = d.release();
  return kOk;
}

void Close(Device* d) {
  if (!d) return;
  // Voices go before buffers, since a buffer with a voice on it cannot be freed. Buffers their
  // creator had already released are freed in this pass.
  d->voices.ForEach([&](uint32_t id, Voice& v) { ReleaseVoiceSlot(d, id, v); });
  d->buffers.ForEach([&](uint32_t id, Buffer& b) {
    // Dropping the creator's hold lets the free check pass, as no voice is left to hold the
    // buffer.
    b.creatorHolds = false;
    FreeIfUnused(d, id);
  });
  if (!IsFake(d)) detail::MixerClose(*d);
  if (s_current == d) s_current = nullptr;
  delete d;
}

void SetDefaultMode(Mode mode) { s_defaultMode = mode; }
Device* CurrentDevice() { return s_current; }
Mode ModeOf(const Device* d) { return d ? d->mode : Mode::FailOpen; }

// --- buffers ---------------------------------------------------------------------------------

int CreateBuffer(Device* d, const PcmFormat& format, size_t bytes, BufferId* out) {
  if (!d || !out) return kInvalidArg;
  *out = 0;
  int r = kOk;
  // Only whole frames are accepted: 16-bit stereo takes 4 bytes a frame, so 4410 bytes leave 2
  // over and are refused, while 4412 pass. The format is tested first, so the divisor is never
  // zero.
  if (!ValidFormat(format) || bytes == 0 || bytes % size_t(format.channels * 2) != 0)
    r = kInvalidArg;
  else if (bytes > kMaxPcmBytes ||
           (IsFake(d) && Injected(d->bufferCreations, d->faults.failBufferCreation)))
    r = kOutOfMemory;
  if (r == kOk) {
    Buffer b;
    b.format = format;
    b.bytes = bytes;
    *out = d->buffers.Add(std::move(b));
    // A zero id from the table means the buffer was not stored, so zero can serve callers as "no
    // buffer".
    if (*out == 0) r = kOutOfMemory;
  }
  return Record(d, FakeOp::CreateBuffer, *out, int64_t(bytes), r);
}

int Lock(Device* d, BufferId id, void** data, size_t* bytes) {
  if (!d || !data || !bytes) return kInvalidArg;
  *data = nullptr;
  *bytes = 0;
  Buffer* b = OwnBuffer(d, id);
  int r = kOk;
  if (!b)
    r = kNotFound;
  else if (b->locked || b->voices > 0 || (IsFake(d) && Injected(d->locks, d->faults.failLock)))
    r = kFail;
  if (r == kOk) {
    try {
      // The staging area starts as zeros, which is silence in 16-bit PCM, so a caller that writes
      // only part of it leaves the rest silent. Earlier contents are not brought back by a new
      // lock.
      b->staging.assign(b->bytes, 0);
    } catch (const std::bad_alloc&) {
      r = kOutOfMemory;
    }
  }
  if (r == kOk) {
    b->locked = true;
    *data = b->staging.data();
    *bytes = b->bytes;
  }
  return Record(d, FakeOp::Lock, id, int64_t(*bytes), r);
}

int Unlock(Device* d, BufferId id) {
  if (!d) return kInvalidArg;
  Buffer* b = OwnBuffer(d, id);
  int r = !b ? kNotFound : !b->locked ? kFail : kOk;
  if (r == kOk) {
    if (!IsFake(d)) r = detail::MixerUpload(*d, *b);
    // The lock ends even when the upload fails, so the caller can lock and try again.
    b->locked = false;
    b->filled = b->filled || r == kOk;
    // Swapping with an empty vector gives the memory back, where clear() would keep its capacity.
    std::vector<uint8_t>().swap(b->staging);  // the mixer keeps its own copy
  }
  return Record(d, FakeOp::Unlock, id, 0, r);
}

void ReleaseBuffer(Device* d, BufferId id) {
  Buffer* b = OwnBuffer(d, id);
  if (!b) return;
  // From here OwnBuffer no longer finds the id, so a second release does nothing and no new voice
  // can be made, but voices already made keep the buffer alive.
  b->creatorHolds = false;
  Record(d, FakeOp::ReleaseBuffer, id, 0, kOk);
  FreeIfUnused(d, id);
}

// --- voices ----------------------------------------------------------------------------------

int CreateVoice(Device* d, BufferId bufferId, VoiceId* out) {
  if (!d || !out) return kInvalidArg;
  *out = 0;
  Buffer* b = OwnBuffer(d, bufferId);
  int r = !b ? kNotFound : (!b->filled || b->locked) ? kFail : kOk;
  if (r == kOk && IsFake(d) && Injected(d->voiceCreations, d->faults.failVoiceCreation))
    r = kOutOfMemory;
  Voice v;
  v.buffer = bufferId;
  if (r == kOk && !IsFake(d)) r = detail::MixerCreateSource(*d, v, *b);
  if (r == kOk) {
    *out = d->voices.Add(v);
    if (*out != 0) {
      // This count keeps the buffer from being freed or locked while the voice exists, whether or
      // not it is playing.
      b->voices++;
    } else {
      // The source was made before the voice had a slot, so it must be undone here when no slot is
      // given.
      if (!IsFake(d)) detail::MixerDeleteSource(*d, v);
      r = kOutOfMemory;
    }
  }
  return Record(d, FakeOp::CreateVoice, *out, int64_t(bufferId), r);
}

void ReleaseVoice(Device* d, VoiceId id) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v) return;
  Record(d, FakeOp::ReleaseVoice, id, 0, kOk);
  ReleaseVoiceSlot(d, id, *v);
}

int Play(Device* d, VoiceId id, bool looping) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v) return d ? Record(d, FakeOp::Play, id, looping, kNotFound) : kFail;
  // Set before the backend call, which is handed only the voice and reads the loop flag from
  // there.
  v->state.looping = looping;
  int r = kOk;
  if (IsFake(d))
    detail::FakePlay(*v);
  else
    r = detail::MixerPlay(*d, *v);
  return Record(d, FakeOp::Play, id, looping, r);
}

int Stop(Device* d, VoiceId id) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v) return d ? Record(d, FakeOp::Stop, id, 0, kNotFound) : kFail;
  int r = kOk;
  if (IsFake(d))
    detail::FakeStop(*v);
  else
    r = detail::MixerStop(*d, *v);
  return Record(d, FakeOp::Stop, id, 0, r);
}

int SetPosition(Device* d, VoiceId id, uint32_t frame) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v) return d ? Record(d, FakeOp::SetPosition, id, frame, kNotFound) : kFail;
  // A buffer of 100 frames accepts positions 0 to 99; the end itself is refused.
  int r = frame >= BufferOf(d, *v).Frames() ? kInvalidArg : kOk;
  if (r == kOk) {
    if (IsFake(d))
      detail::FakeSetPosition(*v, frame);
    else
      r = detail::MixerSetPosition(*d, *v, frame);
  }
  return Record(d, FakeOp::SetPosition, id, frame, r);
}

bool IsPlaying(Device* d, VoiceId id) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  bool playing = false;
  if (v) playing = IsFake(d) ? v->phase == detail::Phase::Playing : detail::MixerIsPlaying(*d, *v);
  if (d) Record(d, FakeOp::IsPlaying, id, 0, playing ? 1 : 0);
  return playing;
}

// Volume, pan and frequency share one shape: store the clamped value, then let the mixer apply
// the voice's whole state.
template <class Change>
int ChangeVoice(Device* d, VoiceId id, FakeOp op, int64_t value, Change change) {
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v) return d ? Record(d, op, id, value, kNotFound) : kFail;
  int r = change(*v, BufferOf(d, *v));
  // A refused change never reaches the mixer. The record below keeps the value asked for, not the
  // clamped one: a volume of 500 is stored as 0 but recorded as 500.
  if (r == kOk && !IsFake(d)) detail::MixerApply(*d, *v, BufferOf(d, *v).format.channels);
  return Record(d, op, id, value, r);
}

int SetVolume(Device* d, VoiceId id, int hundredthsOfDb) {
  return ChangeVoice(d, id, FakeOp::SetVolume, hundredthsOfDb, [&](Voice& v, const Buffer&) {
    v.state.volume = std::clamp(hundredthsOfDb, kSilence, 0);
    return kOk;
  });
}

int SetPan(Device* d, VoiceId id, int hundredthsOfDb) {
  return ChangeVoice(d, id, FakeOp::SetPan, hundredthsOfDb, [&](Voice& v, const Buffer&) {
    v.state.pan = std::clamp(hundredthsOfDb, -10000, 10000);
    return kOk;
  });
}

int SetFrequency(Device* d, VoiceId id, int hz) {
  return ChangeVoice(d, id, FakeOp::SetFrequency, hz, [&](Voice& v, const Buffer& b) {
    if (hz <= 0) return kInvalidArg;
    // The pitch is a ratio to the buffer's own rate: 11025 Hz on a 22050 Hz buffer gives 0.5,
    // subject to the pitch limits.
    v.state.pitch = PitchOfFrequency(hz, b.format.samplesPerSecond);
    return kOk;
  });
}

double GainOfVolume(int hundredthsOfDb) {
  if (hundredthsOfDb <= kSilence) return 0.0;
  if (hundredthsOfDb >= 0) return 1.0;
  // Amplitude is 10^(dB/20), and the hundredths make that 2000: -600, or -6 dB, gives about 0.501.
  return std::pow(10.0, hundredthsOfDb / 2000.0);
}

double PitchOfFrequency(int hz, int bufferRate) {
  if (bufferRate <= 0) return 1.0;
  return std::clamp(double(hz) / bufferRate, kMinPitch, kMaxPitch);
}

// --- time ------------------------------------------------------------------------------------

void Advance(Device* d, double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!d || !(seconds > 0)) return;
  if (IsFake(d)) {
    detail::FakeAdvance(*d, seconds);
    // Time is recorded in whole microseconds, rounded: 1/60 s becomes 16667.
    Record(d, FakeOp::Advance, 0, int64_t(std::llround(seconds * 1e6)), kOk);
    return;
  }
  if (d->mode != Mode::Loopback) return;
  // Whole frames only, carrying the remainder, so a run of 1/60 s frames mixes exactly 44100 a
  // second.
  double want = d->pendingFrames + seconds * kMixRate;
  // At 44100 a second, a step of 1/64 s wants 689.0625 frames: 689 are mixed and 0.0625 is
  // carried, so every sixteenth step mixes 690.
  size_t frames = size_t(want);
  d->pendingFrames = want - double(frames);
  int16_t scratch[2 * 1024];
  while (frames > 0) {
    // Mixed in pieces that fit the scratch buffer, whose samples are then dropped: 2000 frames run
    // as 1024 and 976.
    size_t n = std::min<size_t>(frames, 1024);
    detail::MixerRender(*d, scratch, n);
    frames -= n;
  }
}

size_t Render(Device* d, int16_t* stereo, size_t frames) {
  if (!d || !stereo || d->mode != Mode::Loopback) return 0;
  return detail::MixerRender(*d, stereo, frames);
}

// --- fake inspection -------------------------------------------------------------------------

void SetFakeFaults(const FakeFaults& faults) { s_faults = faults; }

// Devices already open keep their mode and their own copy of the faults.
void Reset() {
  s_defaultMode = Mode::Default;
  s_faults = {};
}

const std::vector<FakeCall>& FakeCalls(const Device* d) { return d ? d->calls : s_noCalls; }

bool GetVoiceState(const Device* cd, VoiceId id, VoiceState* out) {
  // The lookup and mixer queries are called on a non-const device; unlike IsPlaying, this query
  // adds nothing to the record of calls.
  Device* d = const_cast<Device*>(cd);
  Voice* v = d ? d->voices.Get(id) : nullptr;
  if (!v || !out) return false;
  *out = v->state;
  // The copied state holds the settings; whether it plays, and where, is filled in from the live
  // voice.
  if (IsFake(d)) {
    out->playing = v->phase == detail::Phase::Playing;
    out->position = v->position;
  } else {
    out->playing = detail::MixerIsPlaying(*d, *v);
    out->position = detail::MixerPosition(*d, *v);
  }
  return true;
}

}  // namespace audio
