// Hand-written media for the media tests: a byte builder for ".spr" entries and an installer
// that writes them as Resources/media.sfp under a fresh folder and points the game at it.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/record.h"

struct Bytes {
  std::vector<uint8_t> v;

  Bytes& u8(uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  Bytes& u16(uint32_t x) { return u8(x).u8(x >> 8); }
  Bytes& u32(uint32_t x) { return u16(x).u16(x >> 16); }
  // A field of the given width in bytes (1, 2 or 4), low bytes first.
  Bytes& var(int width, int64_t x) {
    for (int i = 0; i < width; ++i) u8(static_cast<uint32_t>(static_cast<uint64_t>(x) >> (8 * i)));
    return *this;
  }
  Bytes& str(const std::string& s) {
    u8(static_cast<uint32_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
};

using ArchiveEntry = std::pair<std::string, std::vector<uint8_t>>;

// Writes the archive (version 1, directory, data) and sets g_szAppPath to its root.
void InstallMediaArchive(const std::vector<ArchiveEntry>& entries);

// Starts collecting error-log lines; returns the collected lines so far.
std::vector<std::string>& CollectLog();
bool LogContains(const std::string& part);

// The animation bank of known sizes the animation tests use (all fields 2 bytes wide):
//   rect 0 40x20, rect 1 10x10; part 0 = rect 0 at (0,0), part 1 = rect 1 at (0,0),
//   part 2 = rect 1 at (5,20); frame 0 = part 0 with hit box (1,2,38,18), frame 1 = parts 1, 2,
//   frame 2 = no parts; steps 0, 1 show frames 0, 1 for 10/100 s, step 2 frame 2, step 3 frame 0
//   with a move of (3, 4).
//   animation 0 = steps 0, 1 (stops), 1 = steps 0, 1 (loops), 2 = no steps, 3 = step 3 (loops),
//   4 = step 2 (the empty frame).
std::vector<uint8_t> AnimationBankBytes();

// A begun sprite batch on the null device, set as the frame's batch, with the recording tap on:
// record::Of(record::Op::SpriteDraw) lists what was drawn.
class RecordedBatch {
 public:
  RecordedBatch();
  ~RecordedBatch();
};
