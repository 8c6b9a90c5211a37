// image: PNG and JPEG decoding into RGBA for textures, and PNG writing for captures.
//
// Decoding takes a whole file in memory (the format is told by its signature, never by a name)
// and gives 8-bit RGBA rows, top row first; palette, grey, transparency chunks and 16-bit PNGs
// and grey JPEGs all come out as RGBA. Bad bytes (empty, truncated, garbage, CMYK JPEG) and
// images over 4096 on a side fail with no output and no crash: the bytes come from archives and
// are outside input.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace image {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

bool Decode(std::span<const uint8_t> file, Pixels* out);

// A quick look for damage, without decoding a PNG: every chunk there up to the end chunk, each
// with its checksum right, and a size Decode takes. A JPEG has no checksums, so it is decoded.
// Bytes changed or cut anywhere in a PNG fail it; what passes decodes unless it was forged.
bool LooksWhole(std::span<const uint8_t> file);

// The smallest power of two not below n (n <= 1 gives 1).
int NextPowerOfTwo(int n);

// Copies the image into the top-left of a power-of-two canvas; the padding is transparent black.
Pixels PadToPowerOfTwo(const Pixels& image);

// Writes width x height RGBA rows (top row first) as a PNG file. False on any failure.
bool WritePng(std::u16string_view path, int width, int height, const uint8_t* rgba);

}  // namespace image
