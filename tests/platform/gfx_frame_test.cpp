// Real offscreen frames: the frame target, clear, read-back and present.
#include <gtest/gtest.h>

#include "platform/gfx.h"
#include "tests/platform/gl_context.h"

namespace {

struct Rgba { int r, g, b, a; };

Rgba PixelAt(const std::vector<uint8_t>& f, int x, int y) {
    const uint8_t* p = &f[(size_t(y) * gfx::kFrameWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_gl.Ok()) << SDL_GetError();
        ASSERT_EQ(gfx::CreateDevice(gfx::Backend::OpenGL), 0);
    }
    void TearDown() override { gfx::DestroyDevice(); }
    TestGlContext m_gl;
};

TEST_F(FrameTest, NewFrameIsOpaqueBlack) {
    std::vector<uint8_t> f;
    ASSERT_TRUE(gfx::ReadFrame(f));
    ASSERT_EQ(f.size(), 800u * 600u * 4u);
    Rgba p = PixelAt(f, 400, 300);
    EXPECT_EQ(p.r + p.g + p.b, 0);
    EXPECT_EQ(p.a, 255);
}

// Clear writes the colour with alpha 255 even when the colour's alpha byte is 0, and
// presenting leaves the frame target as it was (captures read it after present).
TEST_F(FrameTest, ClearIsOpaqueAndSurvivesPresent) {
    ASSERT_EQ(gfx::Clear(0x00FF8000u), 0);
    ASSERT_EQ(gfx::BeginScene(), 0);
    ASSERT_EQ(gfx::EndScene(), 0);
    gfx::Present(1920, 1080);
    m_gl.Swap();
    std::vector<uint8_t> f;
    ASSERT_TRUE(gfx::ReadFrame(f));
    Rgba p = PixelAt(f, 0, 599);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 128);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.a, 255);
}

TEST(DeviceTest, CallsWithoutDeviceFail) {
    std::vector<uint8_t> f;
    EXPECT_FALSE(gfx::HasDevice());
    EXPECT_LT(gfx::Clear(0), 0);
    EXPECT_LT(gfx::BeginScene(), 0);
    EXPECT_FALSE(gfx::ReadFrame(f));
    gfx::Present(800, 600);  // harmless
}

TEST(DeviceTest, NullBackendNeedsNoContext) {
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    EXPECT_TRUE(gfx::HasDevice());
    EXPECT_EQ(gfx::Clear(0xFFFFFFFFu), 0);
    std::vector<uint8_t> f;
    ASSERT_TRUE(gfx::ReadFrame(f));
    EXPECT_EQ(f[3], 255);
    gfx::DestroyDevice();
    EXPECT_FALSE(gfx::HasDevice());
}

}  // namespace
