/*
 * Compresses an RGBA image into PNG bytes in memory. PngBytes checks the pixel count, hands libpng
 * Append as its output and writes the rows in order; Append adds each piece to the same vector
 * that PngBytes returns.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>

namespace {

void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// A real function is passed because, given null, libpng falls back to its own flush, which treats
// the io pointer as a FILE.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> PngBytes(const RgbaImage& img) {
  std::vector<uint8_t> out;
  if (img.w <= 0 || img.h <= 0 || img.px.size() != static_cast<size_t>(img.w) * img.h * 4) {
    std::fprintf(stderr, "png: bad image %dx%d\n", img.w, img.h);
    return out;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  // libpng reports errors by jumping back here, so a failure in the calls below frees both structs
  // and returns no bytes instead of half an image.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_compression_level(png, 6);
  // One cheap filter: adaptive filtering tries all five per row and dominated the build time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.h; ++y)
    png_write_row(png, const_cast<png_bytep>(img.px.data() + static_cast<size_t>(y) * img.w * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
