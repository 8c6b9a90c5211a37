// Ogg Vorbis decoding as the sound manager does it: the input is entry 0 of "sounds.sfp" and is
// decoded to 16-bit PCM. A decoded sound holds whole frames and no more than the limit.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "media/sound.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteSingleEntryArchive("sounds.sfp", "sound.ogg", {data, size});
  audio::Pcm pcm;
  if (DecodeOggEntry(u"sounds.sfp", 0, &pcm) == 0) {
    const size_t frame = size_t(pcm.format.channels) * 2;
    fuzz::Check(pcm.format.channels > 0 && pcm.bytes.size() % frame == 0,
                "a decoded sound holds a partial frame");
    fuzz::Check(pcm.bytes.size() <= audio::kMaxPcmBytes, "a decoded sound is over the limit");
  } else {
    fuzz::Check(pcm.bytes.empty(), "a failed decode left samples");
  }
  fuzz::ClearErrorLog();
  return 0;
}
