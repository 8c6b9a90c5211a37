// PNG out of straight (not premultiplied) RGBA pixels. No time stamp or text chunks, fixed
// compression settings: the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // w * h * 4, rows from the top, R G B A
};

std::vector<uint8_t> PngBytes(const RgbaImage& image);
