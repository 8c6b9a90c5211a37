// Decoding the 38 built sounds at start-up: the game's decoder (512-byte requests, the bounds
// and link checks) against plain libvorbisfile reading the same bytes in 4 KiB requests.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/folders.h"
#include "media/pack_file.h"
#include "platform/audio.h"
#include "platform/crt.h"

namespace {

// Loads the sounds on the first call and keeps them. Both benchmarks call it ahead of their loops,
// so reading the pack is not timed.
const std::vector<std::vector<uint8_t>>& BuiltSounds() {
  static const std::vector<std::vector<uint8_t>> sounds = [] {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    std::vector<std::vector<uint8_t>> all;
    for (int id = 0; id < 38; ++id) {
      int size = 0;
      std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(u"sounds.sfp", id, size));
      // An entry that gives no data is left out, so the list can be shorter than 38. The sounds
      // counter reports its real length.
      if (data) all.emplace_back(data.get(), data.get() + size);
    }
    return all;
  }();
  return sounds;
}

// A read position over bytes it does not own, which the three callbacks below present to
// vorbisfile as a file.
struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};
// Follows fread: the result counts whole items, and 0 means the end. With size 1, count 4096 and
// 1000 bytes left it copies and returns 1000.
size_t Read(void* out, size_t size, size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  size_t n = std::min(size * count, m->bytes->size() - m->at);
  if (n) std::memcpy(out, m->bytes->data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}
// Returning 0 tells vorbisfile the source is seekable, which ov_pcm_total needs to give a length.
int Seek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_CUR   ? ogg_int64_t(m->at)
                     : whence == SEEK_END ? ogg_int64_t(m->bytes->size())
                                          : 0;
  m->at = size_t(base + offset);
  return 0;
}
long Tell(void* src) { return long(static_cast<Memory*>(src)->at); }

size_t PlainDecode(const std::vector<uint8_t>& bytes, std::vector<char>& pcm) {
  Memory m{&bytes};
  OggVorbis_File vf;
  // The close callback is null because the bytes belong to the caller.
  if (ov_open_callbacks(&m, &vf, nullptr, 0, {Read, Seek, nullptr, Tell}) != 0) return 0;
  // Samples per channel, times channels, times 2 bytes: 22050 stereo samples need 88200.
  pcm.resize(size_t(ov_pcm_total(&vf, -1)) * size_t(ov_info(&vf, -1)->channels) * 2);
  size_t filled = 0;
  int section = 0;
  while (filled < pcm.size()) {
    // Asks for little-endian, 16-bit, signed samples. One call may return less than requested, so
    // the loop advances by what came; 0 is the end and a negative value an error.
    long got = ov_read(&vf, pcm.data() + filled, int(std::min<size_t>(4096, pcm.size() - filled)),
                       0, 2, 1, &section);
    if (got <= 0) break;
    filled += size_t(got);
  }
  ov_clear(&vf);
  return filled;
}

void BM_DecodeOggAllSounds(benchmark::State& state) {
  const auto& sounds = BuiltSounds();
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& s : sounds) {
      audio::Pcm pcm;
      audio::DecodeOgg(s, &pcm);
      // Counts decoded bytes, so the reported rate is PCM output, not compressed input.
      bytes += pcm.bytes.size();
      benchmark::DoNotOptimize(pcm.bytes.data());
    }
  }
  state.SetBytesProcessed(int64_t(bytes));
  state.counters["sounds"] = double(sounds.size());
}
BENCHMARK(BM_DecodeOggAllSounds)->Unit(benchmark::kMillisecond);

void BM_PlainVorbisfileAllSounds(benchmark::State& state) {
  const auto& sounds = BuiltSounds();
  size_t bytes = 0;
  // Kept across sounds and iterations, so once it has grown to the longest sound, resizing
  // allocates nothing more.
  std::vector<char> pcm;
  for (auto _ : state) {
    for (const auto& s : sounds) {
      bytes += PlainDecode(s, pcm);
      benchmark::DoNotOptimize(pcm.data());
    }
  }
  state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_PlainVorbisfileAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
