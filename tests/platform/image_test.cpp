// PNG and JPEG decoding into RGBA, padding to powers of two, PNG writing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <jpeglib.h>

#include "platform/image.h"
#include "tests/platform/png_fixture.h"

namespace {

// Builds small images in memory, PNGs through the fixture and JPEGs through EncodeJpeg, hands the
// bytes to the image functions and compares chosen pixels through ExpectPixels. The write test
// goes the other way, through a file in the test temp folder that ReadAll loads again for Decode.
// Tests share no state, so they can run in any order. Widen turns each byte into one UTF-16 unit,
// which is right for ASCII paths only.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A file that cannot be opened gives an empty vector, not an error. The stream-buffer iterator
// takes raw bytes, where a formatted read would skip whitespace.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// components 3: RGB bytes; 1: grey bytes. Quality 100 keeps flat colours exact enough.
std::vector<uint8_t> EncodeJpeg(int w, int h, int components, const std::vector<uint8_t>& px) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The standard handler ends the process on a fatal libjpeg error, so no call below needs a
  // result check. It must be in place before the compressor is created.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates and grows the memory itself, and the
  // caller must free it.
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so that comes first; they also reset the quality, so
  // that is set after.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // The library only reads the row; the cast is there because its row type is not const.
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<uint8_t*>(&px[size_t(c.next_scanline) * w * components]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // mem and size are final only after jpeg_finish_compress, and destroying the compressor does not
  // release mem.
  std::vector<uint8_t> out(mem, mem + size);
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

struct Sample {
  int x, y;
  uint8_t r, g, b, a;
};

// Samples must lie inside the image. Rows are packed with four bytes a pixel: (3,3) in an image 8
// wide starts at byte (3 * 8 + 3) * 4 = 108. The tolerance covers colour only; alpha must match
// exactly.
void ExpectPixels(const image::Pixels& px, std::initializer_list<Sample> samples, int tolerance) {
  for (const Sample& s : samples) {
    const uint8_t* p = &px.rgba[(size_t(s.y) * px.width + s.x) * 4];
    EXPECT_NEAR(p[0], s.r, tolerance) << s.x << "," << s.y;
    EXPECT_NEAR(p[1], s.g, tolerance) << s.x << "," << s.y;
    EXPECT_NEAR(p[2], s.b, tolerance) << s.x << "," << s.y;
    EXPECT_EQ(p[3], s.a) << s.x << "," << s.y;
  }
}

// Every PNG flavour the archives might hold comes out as RGBA of the image's own size.
TEST(ImageTest, PngFlavoursDecodeToRgba) {
  image::Pixels px;
  ASSERT_TRUE(image::Decode(EncodePng(2, 1, {10, 20, 30, 40, 50, 60, 70, 255}), &px));
  // Colour under alpha 40 comes back unscaled, so the output is not premultiplied.
  ExpectPixels(px, {{0, 0, 10, 20, 30, 40}, {1, 0, 50, 60, 70, 255}}, 0);

  ASSERT_TRUE(image::Decode(EncodePng(2, 1, {1, 2, 3, 4, 5, 6}, PNG_FORMAT_RGB), &px));
  ExpectPixels(px, {{0, 0, 1, 2, 3, 255}, {1, 0, 4, 5, 6, 255}}, 0);

  ASSERT_TRUE(image::Decode(EncodePng(2, 1, {0, 200}, PNG_FORMAT_GRAY), &px));
  ExpectPixels(px, {{0, 0, 0, 0, 0, 255}, {1, 0, 200, 200, 200, 255}}, 0);

  // A palette with a transparency chunk: index 0 is see-through red, index 1 opaque blue.
  const uint8_t palette[8] = {255, 0, 0, 0, 0, 0, 255, 255};
  ASSERT_TRUE(image::Decode(EncodePng(2, 1, {0, 1}, PNG_FORMAT_RGBA_COLORMAP, palette, 2), &px));
  // Only the alpha of the see-through pixel is checked, not the colour beneath it.
  EXPECT_EQ(px.rgba[3], 0);
  ExpectPixels(px, {{1, 0, 0, 0, 255, 255}}, 0);

  std::vector<uint8_t> wide(2 * 4 * 2, 0);  // 16-bit RGBA: opaque black, opaque white
  // Bytes 0 to 5 are the first pixel's black, 6 and 7 its alpha, 8 to 15 the white pixel. Samples
  // of all zeros or all ones read the same in either byte order and survive the linear to sRGB
  // conversion unchanged.
  for (size_t i = 6; i < 16; ++i) wide[i] = 0xFF;
  ASSERT_TRUE(image::Decode(EncodePng(2, 1, wide, PNG_FORMAT_LINEAR_RGB_ALPHA), &px));
  ExpectPixels(px, {{0, 0, 0, 0, 0, 255}, {1, 0, 255, 255, 255, 255}}, 0);
}

TEST(ImageTest, JpegRgbAndGreyDecodeOpaque) {
  image::Pixels px;
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 64; ++i) rgb.insert(rgb.end(), {200, 40, 90});
  ASSERT_TRUE(image::Decode(EncodeJpeg(8, 8, 3, rgb), &px));
  EXPECT_EQ(px.width, 8);
  // JPEG is lossy even at quality 100, as the colour conversion rounds, hence the tolerance.
  ExpectPixels(px, {{3, 3, 200, 40, 90, 255}}, 3);
  ASSERT_TRUE(image::Decode(EncodeJpeg(4, 2, 1, std::vector<uint8_t>(8, 128)), &px));
  EXPECT_EQ(px.height, 2);
  ExpectPixels(px, {{1, 1, 128, 128, 128, 255}}, 2);
}

TEST(ImageTest, BadBytesFailWithoutOutput) {
  std::vector<uint8_t> png = EncodePng(3, 3, Solid(3, 3, 1, 2, 3));
  std::vector<uint8_t> jpeg = EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 9));
  // Noise, so the cut lands inside the compressed rows rather than in the header.
  std::vector<uint8_t> noise(64 * 64);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 7919 >> 3);
  // libjpeg by default only warns when data ends early and fills in the rest, so Decode must
  // itself treat that as a failure.
  std::vector<uint8_t> rows = EncodeJpeg(64, 64, 1, noise);
  std::vector<std::vector<uint8_t>> bad = {
      {},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)),
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40),
      {0xFF, 0xD8, 0xFF, 0x00, 0x00},
      std::vector<uint8_t>(rows.begin(), rows.begin() + long(rows.size() * 3 / 4)),
      // Wider than any texture: refused before its pixels are allocated.
      EncodePng(4097, 1, Solid(4097, 1, 1, 2, 3)),
      EncodeJpeg(4097, 1, 1, std::vector<uint8_t>(4097, 9)),
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    // A fresh output for each case, so pixels from an earlier one cannot blur the emptiness check.
    image::Pixels px;
    EXPECT_FALSE(image::Decode(bad[i], &px)) << i;
    EXPECT_TRUE(px.rgba.empty()) << i;
  }
}

TEST(ImageTest, PowerOfTwoSizes) {
  // Exact powers stay as they are, 513 goes up to 1024, and 0 gives 1 rather than 0.
  const std::pair<int, int> cases[] = {{1, 1},      {3, 4},      {512, 512}, {513, 1024},
                                       {600, 1024}, {800, 1024}, {0, 1}};
  for (auto [n, p] : cases) EXPECT_EQ(image::NextPowerOfTwo(n), p) << n;
}

TEST(ImageTest, PaddingIsTransparentBlackAroundTheImage) {
  image::Pixels src{3, 3, Solid(3, 3, 9, 8, 7)};
  image::Pixels out = image::PadToPowerOfTwo(src);
  ASSERT_EQ(out.width, 4);
  ASSERT_EQ(out.height, 4);
  // The 3x3 image stays at the top left of the 4x4 result: (2,2) is its last pixel, (3,0) lies in
  // the added column and (0,3) in the added row.
  ExpectPixels(out, {{2, 2, 9, 8, 7, 255}, {3, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0}}, 0);
}

// The start-up check's look for damage: any byte of a PNG changed past its signature, or the file
// cut anywhere, is seen without decoding; a JPEG, which has no checksums, is decoded.
TEST(ImageTest, LooksWholeSeesEveryChangedByteAndEveryCut) {
  std::vector<uint8_t> noise(16 * 16 * 4);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 7919 >> 3);
  const std::vector<uint8_t> png = EncodePng(16, 16, noise);
  const std::vector<uint8_t> jpeg = EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 9));
  ASSERT_TRUE(image::LooksWhole(png));
  ASSERT_TRUE(image::LooksWhole(jpeg));
  // The PNG signature takes the first 8 bytes, so the changes start at offset 8.
  for (size_t at = 8; at < png.size(); ++at) {
    std::vector<uint8_t> bad = png;
    // Flipping one bit guarantees a different byte, whatever its value was.
    bad[at] ^= 0x10;
    EXPECT_FALSE(image::LooksWhole(bad)) << "byte " << at << " of " << png.size();
  }
  for (size_t size = 0; size < png.size(); ++size)
    EXPECT_FALSE(image::LooksWhole({png.data(), size})) << "cut at " << size;
  EXPECT_FALSE(image::LooksWhole({jpeg.data(), jpeg.size() / 2}));
  // This file is undamaged but too wide, so the size limit applies here as it does in Decode.
  EXPECT_FALSE(image::LooksWhole(EncodePng(4097, 1, Solid(4097, 1, 1, 2, 3))));
}

TEST(ImageTest, WrittenPngReadsBackRowForRow) {
  // The four pixels differ, so swapped rows or channels would show. The last has colour under zero
  // alpha, which must survive the round trip.
  const uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 0};
  std::string path = ::testing::TempDir() + "write_test.png";
  ASSERT_TRUE(image::WritePng(Widen(path), 2, 2, rgba));
  image::Pixels px;
  ASSERT_TRUE(image::Decode(ReadAll(path), &px));
  EXPECT_EQ(px.width, 2);
  EXPECT_EQ(px.height, 2);
  EXPECT_EQ(px.rgba, std::vector<uint8_t>(std::begin(rgba), std::end(rgba)));
}

TEST(ImageTest, WritePngRefusesBadArguments) {
  const uint8_t one[4] = {};
  std::string dir = ::testing::TempDir();
  EXPECT_FALSE(image::WritePng(Widen(dir + "no/such/folder/x.png"), 1, 1, one));
  EXPECT_FALSE(image::WritePng(Widen(dir + "zero.png"), 0, 1, one));
  // A lone surrogate has no valid UTF-8 form, so it cannot name a file.
  EXPECT_FALSE(image::WritePng(Widen(dir) + u"\xD800.png", 1, 1, one));
  // The explicit length 7 keeps the NUL inside the string; without it the name would stop at "a".
  EXPECT_FALSE(image::WritePng(Widen(dir) + std::u16string(u"a\0b.png", 7), 1, 1, one));
}

}  // namespace
