/*
 * Encodes float samples to Vorbis and collects the Ogg pages in memory. EncodeOggVorbis sets up
 * the encoder, writes the headers, then alternates between handing over a chunk and calling Drain,
 * which moves packets from encoder to stream and full pages from stream to output. Encoder holds
 * the libvorbis and libogg state these steps share.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace content {
namespace {

// libogg owns the memory a page points to and reuses it, so both parts are copied before the next
// call on the stream.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, freed in reverse order of set-up whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set once dsp, block and stream are initialised, so after a failed encoder set-up the
  // destructor clears only info and comment.
  bool dspReady = false;
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (dspReady) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

void WriteHeaders(Encoder& e, std::vector<uint8_t>& out) {
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // Flush, unlike pageout, also emits pages that are not full, so the first audio packet starts on
  // a fresh page as Vorbis in Ogg demands.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(page, out);
}

// Pulls every finished packet out of the encoder and every full page out of the stream.
void Drain(Encoder& e, std::vector<uint8_t>& out) {
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
      ogg_stream_packetin(&e.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&e.stream, &page) != 0) AppendPage(page, out);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(std::span<const float> interleaved, const OggSettings& s) {
  std::vector<uint8_t> out;
  if (s.channels < 1 || s.channels > 2 || s.rate <= 0) return out;
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, s.channels, s.rate, s.quality) != 0) return out;
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, s.serial);
  e.dspReady = true;
  WriteHeaders(e, out);

  // Whole frames only: with 2 channels, 7 samples give 3 frames and the last sample is left out.
  const size_t frames = interleaved.size() / size_t(s.channels);
  constexpr size_t kChunk = 4096;
  for (size_t done = 0; done < frames;) {
    size_t n = std::min(kChunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < s.channels; ++c)
        buffer[c][i] = interleaved[(done + i) * size_t(s.channels) + size_t(c)];
    vorbis_analysis_wrote(&e.dsp, int(n));
    done += n;
    Drain(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  Drain(e, out);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(page, out);
  return out;
}

}  // namespace content
