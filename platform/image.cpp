#include "platform/image.h"

#include "platform/crt.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <zlib.h>

namespace image {
namespace {

// Images past this side length are refused before any allocation. The game's largest picture
// is 1024 wide and 1024 is all it asks of the device; a forged header of a few hundred bytes
// must not make us allocate the gigabyte a 16384-square image (and its padded copy) would take.
constexpr int kMaxSide = 4096;

bool IsPng(std::span<const uint8_t> f) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return f.size() >= 8 && std::memcmp(f.data(), sig, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> f) {
  return f.size() >= 3 && f[0] == 0xFF && f[1] == 0xD8 && f[2] == 0xFF;
}

bool DecodePng(std::span<const uint8_t> file, Pixels* out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, file.data(), file.size())) return false;
  if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
    png_image_free(&img);
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  out->width = static_cast<int>(img.width);
  out->height = static_cast<int>(img.height);
  out->rgba = std::move(rgba);
  return true;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void JpegSilence(j_common_ptr) {}

// libjpeg only warns when the data ends early, then pads the picture with grey and calls it
// decoded: a truncated entry must fail like any other bad bytes.
void JpegWarning(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(cinfo);
}

// The only function that longjmps: it holds no object with a destructor, the caller's vector
// is sized before the jump point can be reached from a row read.
bool DecodeJpegRows(const uint8_t* data, size_t size, uint8_t* dest, size_t destSize, int* width,
                    int* height) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.output_message = JpegSilence;
  err.mgr.emit_message = JpegWarning;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  bool ok = cinfo.num_components == 1 || cinfo.num_components == 3;
  ok = ok && cinfo.jpeg_color_space != JCS_CMYK && cinfo.jpeg_color_space != JCS_YCCK;
  ok = ok && cinfo.image_width > 0 && cinfo.image_height > 0;
  ok = ok && cinfo.image_width <= kMaxSide && cinfo.image_height <= kMaxSide;
  size_t need = static_cast<size_t>(cinfo.image_width) * cinfo.image_height * 4;
  if (!ok || dest == nullptr || need > destSize) {
    *width = ok ? static_cast<int>(cinfo.image_width) : 0;
    *height = ok ? static_cast<int>(cinfo.image_height) : 0;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = dest + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *width = static_cast<int>(cinfo.image_width);
  *height = static_cast<int>(cinfo.image_height);
  return true;
}

bool DecodeJpeg(std::span<const uint8_t> file, Pixels* out) {
  int w = 0, h = 0;
  // First pass reads the header only, to size the buffer outside the jumping function.
  DecodeJpegRows(file.data(), file.size(), nullptr, 0, &w, &h);
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  if (!DecodeJpegRows(file.data(), file.size(), rgba.data(), rgba.size(), &w, &h)) return false;
  out->width = w;
  out->height = h;
  out->rgba = std::move(rgba);
  return true;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Every chunk from the header to the end chunk present, each with its checksum right: the first
// chunk a header of a size Decode takes, at least one data chunk, nothing cut off.
bool PngChunksWhole(std::span<const uint8_t> file) {
  size_t at = 8;
  bool header = false, data = false;
  while (file.size() - at >= 12) {
    const uint32_t length = BigEndian32(&file[at]);
    if (length > file.size() - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), type, length + 4));
    if (crc != BigEndian32(type + 4 + length)) return false;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      const uint32_t w = BigEndian32(type + 4), h = BigEndian32(type + 8);
      if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
      header = true;
    }
    data = data || std::memcmp(type, "IDAT", 4) == 0;
    if (std::memcmp(type, "IEND", 4) == 0) return data;
    at += 12 + size_t(length);
  }
  return false;
}

}  // namespace

bool LooksWhole(std::span<const uint8_t> file) {
  if (IsPng(file)) return PngChunksWhole(file);
  Pixels pixels;
  return IsJpeg(file) && DecodeJpeg(file, &pixels);
}

bool Decode(std::span<const uint8_t> file, Pixels* out) {
  *out = Pixels{};
  if (IsPng(file)) return DecodePng(file, out);
  if (IsJpeg(file)) return DecodeJpeg(file, out);
  return false;
}

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

Pixels PadToPowerOfTwo(const Pixels& image) {
  Pixels out;
  out.width = NextPowerOfTwo(image.width);
  out.height = NextPowerOfTwo(image.height);
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                &image.rgba[static_cast<size_t>(y) * rowBytes], rowBytes);
  return out;
}

bool WritePng(std::u16string_view path, int width, int height, const uint8_t* rgba) {
  std::string name;
  // A NUL would end the name early and open a different file.
  if (width <= 0 || height <= 0 || rgba == nullptr || path.find(u'\0') != path.npos ||
      !crt::ToUtf8Strict(path, name))
    return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_file(&img, name.c_str(), 0, rgba, 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

}  // namespace image
