// Tiny PNG files made in memory for texture tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include <png.h>

// Encodes pixels from the caller into an in-memory PNG through libpng's simplified API, so texture
// tests need no image files. Solid builds tightly packed RGBA bytes that suit the default format;
// a palette format also needs the colormap and its entry count.
inline std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& pixels,
                                      uint32_t format = PNG_FORMAT_RGBA,
                                      const uint8_t* colormap = nullptr, int colormapEntries = 0) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(width);
  img.height = png_uint_32(height);
  img.format = format;
  img.colormap_entries = png_uint_32(colormapEntries);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the byte count in size, which then sizes the vector.
  png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, colormap);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, colormap))
    out.clear();
  out.resize(size);
  return out;
}

// One colour repeated: RGBA bytes for a width x height image.
inline std::vector<uint8_t> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                  uint8_t a = 255) {
  std::vector<uint8_t> px;
  for (int i = 0; i < width * height; ++i) px.insert(px.end(), {r, g, b, a});
  return px;
}
