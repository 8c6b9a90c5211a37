#pragma once
// One single-link Ogg Vorbis file from float samples, with libvorbisenc. The same samples, serial
// and quality give the same bytes on every run: no time stamp, no random serial.
#include <cstdint>
#include <span>
#include <vector>

namespace content {

struct OggSettings {
  int channels = 1;  // 1 or 2
  int rate = 44100;
  float quality = 0.1f;  // VBR quality, -0.1 … 1
  int serial = 1;        // the stream's serial number
};

// `interleaved` holds frames of `channels` samples in -1 … 1. Empty on an encoder failure.
std::vector<uint8_t> EncodeOggVorbis(std::span<const float> interleaved,
                                     const OggSettings& settings);

}  // namespace content
