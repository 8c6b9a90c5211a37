// Ogg Vorbis from memory to 16-bit PCM. The bytes come from an archive, so nothing in them is
// trusted: links must agree on channels and rate, the claimed length is bounded before anything
// is allocated, and every failure leaves the outputs empty.
#include <sys/resource.h>
#include <unistd.h>
// Without this the header defines its four stock callback tables, writable and unused, in this
// file: the decoder hands vorbisfile callbacks of its own.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/audio.h"

namespace audio {
namespace {

struct Reader {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<Reader*>(source);
  if (size == 0) return 0;
  size_t items = std::min(count, (r->bytes.size() - r->position) / size);
  if (items == 0) return 0;
  std::memcpy(out, r->bytes.data() + r->position, items * size);
  r->position += items * size;
  return items;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(r->position)
                                          : ogg_int64_t(r->bytes.size());
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  ogg_int64_t target = base + offset;
  if (target < 0 || target > ogg_int64_t(r->bytes.size())) return -1;
  r->position = size_t(target);
  return 0;
}

long TellBytes(void* source) { return long(static_cast<Reader*>(source)->position); }

// libvorbis does not check its own allocations: where the address space is limited (ulimit -v) and
// nearly used up, a decode would crash inside it instead of failing. So a decode starts only with
// room for its output and for the decoder's tables (a few megabytes) to spare.
constexpr size_t kDecoderRoom = size_t(32) << 20;

bool RoomFor(size_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (statm == nullptr) return true;
  const bool known = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  if (!known) return true;
  const uint64_t used = uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
  return used < limit.rlim_cur && limit.rlim_cur - used >= bytes;
}

// Every link must have the first link's layout: the byte size is reckoned from one channel count.
bool LinksAgree(OggVorbis_File& vf) {
  const vorbis_info* first = ov_info(&vf, 0);
  if (!first || first->channels < 1) return false;
  for (long link = 1; link < ov_streams(&vf); ++link) {
    const vorbis_info* info = ov_info(&vf, int(link));
    if (!info || info->channels != first->channels || info->rate != first->rate) return false;
  }
  return true;
}

// Decodes into out->bytes, already sized; keeps the part actually decoded.
int DecodeAll(OggVorbis_File& vf, Pcm* out) {
  size_t filled = 0;
  int section = 0;
  while (filled < out->bytes.size()) {
    int request = int(std::min<size_t>(512, out->bytes.size() - filled));
    long got = ov_read(&vf, reinterpret_cast<char*>(out->bytes.data() + filled), request,
                       0 /* little-endian */, 2, 1 /* signed */, &section);
    if (got == 0) break;
    if (got < 0) return int(got);
    filled += size_t(got);
  }
  out->bytes.resize(filled);
  return 0;
}

int DecodeOpened(OggVorbis_File& vf, Pcm* out, size_t maxBytes) {
  if (!ov_seekable(&vf) || !LinksAgree(vf)) return 1;
  const vorbis_info* info = ov_info(&vf, -1);
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total < 0) return 1;
  uint64_t frameBytes = uint64_t(info->channels) * 2;
  if (uint64_t(total) > maxBytes / frameBytes) return 2;
  if (!RoomFor(size_t(uint64_t(total) * frameBytes) + kDecoderRoom)) return 2;
  try {
    out->bytes.assign(size_t(uint64_t(total) * frameBytes), 0);
  } catch (const std::bad_alloc&) {
    return 2;
  }
  out->format = {info->channels, int(info->rate), 16};
  return DecodeAll(vf, out);
}

}  // namespace

int DecodeOgg(std::span<const uint8_t> file, Pcm* out, size_t maxBytes) {
  if (!out) return 1;
  *out = Pcm{};
  if (!RoomFor(kDecoderRoom)) return 2;
  Reader reader{file, 0};
  ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) return 1;
  int result = DecodeOpened(vf, out, maxBytes);
  ov_clear(&vf);
  if (result != 0) *out = Pcm{};
  return result;
}

}  // namespace audio
