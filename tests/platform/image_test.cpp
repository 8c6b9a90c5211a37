// PNG and JPEG decoding into RGBA, padding to powers of two, PNG writing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/image.h"

namespace {

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageTest, WrittenPngReadsBackRowForRow) {
    const uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255,
                                     0, 0, 255, 128, 10, 20, 30, 0};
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
    std::u16string lone = Widen(dir) + u"\xD800.png";
    EXPECT_FALSE(image::WritePng(lone, 1, 1, one));
}

}  // namespace
