// The mixer backend: OpenAL Soft, on the default playback device or its loopback device (which
// mixes only when asked, into memory). Sounds are 2-D: sources sit at the listener, relative to
// it, with no distance model, so the gain set is the gain heard.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "platform/audio_internal.h"

namespace audio::detail {
namespace {

struct Loopback {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

Loopback LoopbackEntryPoints() {
  Loopback lb;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return lb;
  lb.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  lb.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  lb.render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return lb;
}

ALCdevice* DeviceOf(Device& d) { return static_cast<ALCdevice*>(d.mixerDevice); }
ALCcontext* ContextOf(Device& d) { return static_cast<ALCcontext*>(d.mixerContext); }

// Only one context is current per process; tests may hold two devices, so every call selects its
// own before touching a source or buffer.
void Select(Device& d) {
  if (alcGetCurrentContext() != ContextOf(d)) alcMakeContextCurrent(ContextOf(d));
}

int Failed() { return alGetError() == AL_NO_ERROR ? kOk : kFail; }

ALCdevice* OpenLoopback() {
  Loopback lb = LoopbackEntryPoints();
  if (!lb.open || !lb.supported || !lb.render) return nullptr;
  ALCdevice* device = lb.open(nullptr);
  if (device && !lb.supported(device, kMixRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    alcCloseDevice(device);
    return nullptr;
  }
  return device;
}

}  // namespace

int MixerOpen(Device& d, bool loopback) {
  // The loopback device renders plain, linear stereo (no limiter, no head-related filtering), so
  // tests can read the samples they mix.
  const ALCint playback[] = {ALC_FREQUENCY, kMixRate, 0};
  const ALCint offline[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            kMixRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
  ALCdevice* device = loopback ? OpenLoopback() : alcOpenDevice(nullptr);
  if (!device) return kFail;
  ALCcontext* context = alcCreateContext(device, loopback ? offline : playback);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return kFail;
  }
  alDistanceModel(AL_NONE);
  alGetError();
  d.mixerDevice = device;
  d.mixerContext = context;
  return kOk;
}

void MixerClose(Device& d) {
  if (alcGetCurrentContext() == ContextOf(d)) alcMakeContextCurrent(nullptr);
  if (ContextOf(d)) alcDestroyContext(ContextOf(d));
  if (DeviceOf(d)) alcCloseDevice(DeviceOf(d));
  d.mixerContext = nullptr;
  d.mixerDevice = nullptr;
}

int MixerUpload(Device& d, Buffer& b) {
  Select(d);
  alGetError();
  if (b.mixerBuffer == 0) {
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (Failed() != kOk) return kOutOfMemory;
    b.mixerBuffer = id;
  }
  ALenum format = b.format.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(b.mixerBuffer, format, b.staging.data(), ALsizei(b.staging.size()),
               b.format.samplesPerSecond);
  return Failed() == kOk ? kOk : kOutOfMemory;
}

void MixerDeleteBuffer(Device& d, Buffer& b) {
  if (b.mixerBuffer == 0) return;
  Select(d);
  ALuint id = b.mixerBuffer;
  alDeleteBuffers(1, &id);
  alGetError();
  b.mixerBuffer = 0;
}

int MixerCreateSource(Device& d, Voice& v, const Buffer& b) {
  Select(d);
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (Failed() != kOk) return kOutOfMemory;
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(id, AL_BUFFER, ALint(b.mixerBuffer));
  if (Failed() != kOk) {
    alDeleteSources(1, &id);
    return kFail;
  }
  v.mixerSource = id;
  return kOk;
}

void MixerDeleteSource(Device& d, Voice& v) {
  if (v.mixerSource == 0) return;
  Select(d);
  ALuint id = v.mixerSource;
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, 0);
  alDeleteSources(1, &id);
  alGetError();
  v.mixerSource = 0;
}

int MixerPlay(Device& d, Voice& v) {
  Select(d);
  alGetError();
  alSourcei(v.mixerSource, AL_LOOPING, v.state.looping ? AL_TRUE : AL_FALSE);
  alSourcePlay(v.mixerSource);
  return Failed();
}

// Our "stopped" is the mixer's paused state: its own stop forgets the position.
int MixerStop(Device& d, Voice& v) {
  Select(d);
  alGetError();
  alSourcePause(v.mixerSource);
  return Failed();
}

int MixerSetPosition(Device& d, Voice& v, uint32_t frame) {
  Select(d);
  alGetError();
  ALint state = AL_INITIAL;
  alGetSourcei(v.mixerSource, AL_SOURCE_STATE, &state);
  if (frame == 0 && state != AL_PLAYING)
    alSourceRewind(v.mixerSource);
  else
    alSourcei(v.mixerSource, AL_SAMPLE_OFFSET, ALint(frame));
  return Failed();
}

bool MixerIsPlaying(Device& d, Voice& v) {
  Select(d);
  ALint state = AL_INITIAL;
  alGetSourcei(v.mixerSource, AL_SOURCE_STATE, &state);
  alGetError();
  return state == AL_PLAYING;
}

double MixerPosition(Device& d, Voice& v) {
  Select(d);
  ALint frame = 0;
  alGetSourcei(v.mixerSource, AL_SAMPLE_OFFSET, &frame);
  alGetError();
  return double(frame);
}

void MixerApply(Device& d, Voice& v, int channels) {
  Select(d);
  alSourcef(v.mixerSource, AL_GAIN, float(GainOfVolume(v.state.volume)));
  alSourcef(v.mixerSource, AL_PITCH, float(v.state.pitch));
  // Pan moves a mono source along an arc in front of the listener: the far side's gain falls with
  // the attenuation asked for. Stereo sources keep their own channel layout.
  if (channels == 1) {
    double far = GainOfVolume(-std::abs(v.state.pan));
    double x = (v.state.pan < 0 ? -1.0 : 1.0) * (1.0 - far);
    alSource3f(v.mixerSource, AL_POSITION, float(x), 0.0f, float(-std::sqrt(1.0 - x * x)));
  }
  alGetError();
}

size_t MixerRender(Device& d, int16_t* stereo, size_t frames) {
  static const Loopback lb = LoopbackEntryPoints();
  if (!lb.render || frames == 0) return 0;
  lb.render(DeviceOf(d), stereo, ALCsizei(frames));
  return frames;
}

}  // namespace audio::detail
