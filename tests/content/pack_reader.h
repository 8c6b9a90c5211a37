// The content test's own readers for the built pack. They are written from the file formats,
// not from the builder's writers or the game's readers, so a misunderstanding of a format shows
// up as a disagreement instead of hiding in shared code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PackEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct Pack {
  std::vector<PackEntry> entries;
  std::string error;  // empty when the archive's directory and data agree with its length
};

Pack ReadPack(const std::filesystem::path& file);
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file);
std::filesystem::path BinDir();

// Not `Rect`: the game's own Rect (platform/math.h) is linked into the same test programs, and two
// classes of one name there would share one vector's code.
struct PackRect {
  int tex, x, y, w, h;
};
struct Part {
  int rect, ox, oy;
};
struct Frame {
  std::vector<int> parts;
  int hx, hy, hw, hh;
};
struct Step {
  int frame, duration;
  uint32_t value;
};
struct Anim {
  uint32_t flags;
  std::vector<int> steps;
};

struct Bank {
  uint16_t flags = 0, maskA = 0, maskB = 0;
  std::vector<std::string> names;
  std::vector<PackRect> rects;
  std::vector<Part> parts;
  std::vector<Frame> frames;
  std::vector<Step> steps;
  std::vector<Anim> anims;
  int invalidWidths = 0;  // fields whose class neither mask covers
  bool truncated = false;
  bool trailing = false;  // bytes left after the last section

  const Frame& FrameOf(int anim, int step) const;
  // Bounds of a frame's parts (x, y, w, h) relative to the instance.
  void Bounds(const Frame& f, int* x, int* y, int* w, int* h) const;
};

// A ".spr" entry read as a sprite bank (fonts too: their flags simply omit the sections).
Bank ParseBank(const std::vector<uint8_t>& bytes);

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // empty if it did not decode
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};
Image DecodePng(const std::vector<uint8_t>& bytes);

struct StringFile {
  std::u16string alphabet;
  std::vector<std::vector<uint16_t>> strings;
  bool ok = false;
};
StringFile ParseStrings(const std::vector<uint8_t>& bytes);
