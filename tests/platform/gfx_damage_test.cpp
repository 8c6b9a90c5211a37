// The frame's damage: frames drawn in parts, only their changed squares drawn again, hold exactly
// the pixels of the same frames drawn on a fresh device without caches: a sprite moving a few
// pixels inside its square, a tall one changing over several rows of squares, a texture written
// in place, a decoded texture whose clear texels are written in place, a sprite drawn unblended
// whose clear texels still write, a sprite whose filter reaches into a square its texels barely
// touch, a frame read part way with a draw after the read, a frame that begins otherwise than the
// cached start learnt while the frames were drawn whole, a slot that held an indexed draw
// taking a plain one, a mover under a screen quad that covers its squares opaquely, or only
// nearly (a translucent corner, clear texels, an edge inside the square, an additive blend), a
// mover under an opaque sprite panel (with a clear texel, a translucent tint or an edge short of a
// square's first column of pixel centres), a steady start learnt from frames drawn in parts, and
// a fade over everything whose frames draw only what changed under it: a mover under it, the fade
// coming and going, a texture written under it, a draw over it that changes and one that covers
// the mover's square.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "tests/platform/frame_cache_fixture.h"

namespace {

// What a frame shows over its backdrop.
struct Scene {
  float moverX = 100;             // an 8-pixel dot inside the square 64..128
  uint32_t column = 0xFFFFFFFFu;  // the tint of a sprite 16 by 160 pixels, three squares tall
  uint32_t fringe = 0xFFFFFFFFu;  // the tint of a sprite whose left half is clear
  bool unblended = false;         // a sprite drawn without blending, clear on its left
  bool extra = false;             // a sprite drawn after the frame was read part way
  bool rewrite = false;           // after the frame the picture's texture is captured anew
  float pictureX = 500;           // the picture, whose texels the device does not know
  bool left = false;              // a decoded sprite with its left half clear, at the top left
  bool rewriteLeft = false;       // after the frame its texture is captured anew, opaque
  enum { None, Indexed, Plain, Picture } quad = None;  // a screen quad after the sprites
  uint32_t flash = 0;               // the tint of a sprite over the whole frame, 0: none
  uint32_t wash = 0;                // the tint of a sprite over the frame's top two thirds, 0: none
  uint32_t backTint = 0xFFFFFFFFu;  // the backdrop's: translucent, it covers no square
  // A screen quad over the four squares 0..128 (the mover's among them), after the sprites.
  // Short stops at x 120, inside the mover's square; Additive adds itself to what is under it.
  enum { NoBand, Opaque, Textured, Translucent, ClearTexels, Short, Additive } band = NoBand;
  // An opaque sprite panel over the mover, from x = panelX on to 232, 40 to 168 down: over the
  // square 64..128 whole when panelX is at most 64, where its texture has no clear texel and its
  // tint is opaque.
  enum { NoPanel, OpaquePanel, HoledPanel } panel = NoPanel;
  float panelX = 40;
  uint32_t panelTint = 0xFFFFFFFFu;
  uint32_t sweep = 0;      // the tint of a sprite 400 by 300 pixels drawn last, 0: none
  bool bandOnTop = false;  // the opaque band again after everything, over the mover's square
};

// A texture whose left eight columns of texels are clear, the rest opaque.
std::vector<uint8_t> HalfClear() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i) {
    uint8_t* p = &px[size_t(i) * 4];
    bool clear = i % 16 < 8;
    p[0] = 250, p[1] = uint8_t(i), p[2] = 60, p[3] = clear ? 0 : 255;
  }
  return px;
}

class DamageTest : public FrameCacheTest {
 protected:
  void Open() override {
    FrameCacheTest::Open();
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(64, 64, Gradient()), &m_back, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(8, 8, Solid(8, 8, 250, 220, 20, 200)), &m_dot,
                                          nullptr),
              0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(16, 16, HalfClear()), &m_half, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(16, 16, HalfClear()), &m_left, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(64, 64, Gradient()), &m_panel, nullptr), 0);
    std::vector<uint8_t> holed = Gradient();
    holed[(size_t(31) * 64 + 21) * 4 + 3] = 0;  // the texel at 21, 31: over the mover at 100
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(64, 64, holed), &m_holed, nullptr), 0);
    m_picture = Picture();
  }
  void Scaled(gfx::TextureId t, Rect r, float x, float y, float sx, float sy, uint32_t argb) {
    gfx::SetTransform(m_batch, Scaling(sx, sy, 1) * Translation(x, y, 0));
    Sprite(t, r, 0, 0, argb);
    gfx::SetTransform(m_batch, Identity());
  }
  std::vector<uint8_t> Frame(const Scene& s) {
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    Scaled(m_back, {0, 0, 64, 64}, 0, 0, 12.5f, 9.375f, s.backTint);
    Sprite(m_picture, {0, 0, 64, 64}, s.pictureX, 300);
    Sprite(m_dot, {0, 0, 8, 8}, s.moverX, 100);
    Scaled(m_dot, {0, 0, 8, 8}, 300, 100, 2, 20, s.column);
    // Eight pixels a texel from x = 2: the square edge at x = 64 lies a quarter texel before the
    // first opaque column, and the filter of the pixels left of it reaches that column.
    Scaled(m_half, {0, 0, 16, 16}, 2, 400, 8, 8, s.fringe);
    // 256 pixels square: the squares of its left column see only texels known to be clear, until
    // the texture is written.
    if (s.left) Scaled(m_left, {0, 0, 16, 16}, 0, 0, 16, 16, 0xFFFFFFFFu);
    gfx::Flush(m_batch);
    if (s.unblended) {
      // The clear half alone covers the square 576..640, all but the filter's reach.
      gfx::SetBlending(false);
      Scaled(m_half, {0, 0, 16, 16}, 592, 120, 8, 8, 0xFFFFFFFFu);
      gfx::Flush(m_batch);
      gfx::SetBlending(true);
    }
    if (s.extra) {
      std::vector<uint8_t> midway;
      gfx::ReadFrame(midway);
      Sprite(m_dot, {0, 0, 8, 8}, 700, 500);
      gfx::Flush(m_batch);
    }
    if (s.band != Scene::NoBand) Band(s.band);
    if (s.panel != Scene::NoPanel) {
      const float w = 232 - s.panelX;
      Scaled(s.panel == Scene::HoledPanel ? m_holed : m_panel, {0, 0, 64, 64}, s.panelX, 40, w / 64,
             2, s.panelTint);
      gfx::Flush(m_batch);
    }
    if (s.quad != Scene::None) ScreenQuad(s.quad);
    if (s.flash) Scaled(m_dot, {0, 0, 8, 8}, 0, 0, 100, 75, s.flash);
    if (s.wash) Scaled(m_dot, {0, 0, 8, 8}, 0, 0, 100, 50, s.wash);
    if (s.sweep) Scaled(m_dot, {0, 0, 8, 8}, 300, 250, 50, 37.5f, s.sweep);
    if (s.bandOnTop) {
      gfx::Flush(m_batch);
      Band(Scene::Opaque);
    }
    std::vector<uint8_t> frame = EndFrame();
    if (s.rewrite) {
      EXPECT_EQ(gfx::CopyFrameToTexture(m_picture, {0, 0, 64, 64}), 0);
    }
    if (s.rewriteLeft) {
      EXPECT_EQ(gfx::CopyFrameToTexture(m_left, {0, 0, 16, 16}), 0);
    }
    return frame;
  }
  // A 60-pixel square at 660, 420, unblended: of two colours, or the picture (a strip).
  void ScreenQuad(int kind) {
    const bool indexed = kind == Scene::Indexed;
    const uint32_t c = kind == Scene::Picture ? 0xFFFFFFFFu : indexed ? 0xFF2080F0u : 0xFFF08020u;
    const gfx::ScreenVertex v[4] = {{660, 420, 0, 1, c, 0, 0},
                                    {720, 420, 0, 1, c, 1, 0},
                                    {660, 480, 0, 1, 0xFFFFFFFFu, 0, 1},
                                    {720, 480, 0, 1, 0xFFFFFFFFu, 1, 1}};
    gfx::SetTexture(0, kind == Scene::Picture ? m_picture : 0);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    gfx::SetBlending(false);
    if (indexed)
      EXPECT_EQ(gfx::DrawScreenIndexed(v, 4, indices, 2), 0);
    else
      EXPECT_EQ(gfx::DrawScreen(gfx::Primitive::TriangleStrip, v, 4), 0);
    gfx::SetBlending(true);
    gfx::SetTexture(0, 0);
  }
  // From a pixel past the frame's corner to 128, 128, blended; its texels, where it has any, from
  // inside the texture.
  void Band(int kind) {
    const uint32_t c = 0xFF406080u, corner = kind == Scene::Translucent ? 0xF0406080u : c;
    const float e = kind == Scene::Short ? 120.0f : 128.0f;
    const gfx::ScreenVertex v[4] = {{-1, -1, 0, 1, c, 0.25f, 0.25f},
                                    {e, -1, 0, 1, c, 0.75f, 0.25f},
                                    {-1, 128, 0, 1, c, 0.25f, 0.75f},
                                    {e, 128, 0, 1, corner, 0.75f, 0.75f}};
    if (kind == Scene::Additive) gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
    gfx::SetTexture(0, kind == Scene::Textured ? m_back : kind == Scene::ClearTexels ? m_half : 0);
    EXPECT_EQ(gfx::DrawScreen(gfx::Primitive::TriangleStrip, v, 4), 0);
    gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
    gfx::SetTexture(0, 0);
  }
  gfx::TextureId m_back = 0, m_dot = 0, m_half = 0, m_left = 0, m_picture = 0, m_panel = 0,
                 m_holed = 0;
};

// A steady screen, then frames that change a little of it.
struct Case {
  const char* name;
  std::vector<Scene> frames;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamageCaseTest : public DamageTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The case's frames after a steady start; partial counts those drawn in parts.
  std::vector<std::vector<uint8_t>> Play(int* partial) {
    for (int i = 0; i < 4; ++i) Frame({});
    std::vector<std::vector<uint8_t>> shown;
    for (const Scene& s : GetParam().frames) {
      shown.push_back(Frame(s));
      *partial += gfx::test::LastFrameDamage().partial;
    }
    return shown;
  }
};

TEST_P(DamageCaseTest, FramesDrawnInPartsHoldTheSamePixelsAsFreshOnes) {
  int partial = 0;
  std::vector<std::vector<uint8_t>> shown = Play(&partial);
  EXPECT_GT(partial, 0) << "some of the frames are drawn in parts";
  Close();
  Open();
  gfx::test::FrameCaches(false);
  int none = 0;
  std::vector<std::vector<uint8_t>> plain = Play(&none);
  gfx::test::FrameCaches(true);
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], plain[i]) << "frame " << i;
}

// A change in the frame's last draw, after a long unchanged start: the whole pass could blit only
// what the cached start holds (here nothing, as the frames before were drawn in parts), so the
// changed squares alone are drawn again, not the whole frame.
TEST_F(DamageTest, ALateChangeAfterAnUncachedStartIsDrawnInParts) {
  for (int i = 0; i < 4; ++i) Frame({});
  ASSERT_EQ(gfx::test::CachedFrameStart(), 0);
  for (uint32_t tint : {0xFF00FFFFu, 0xFFFF00FFu, 0xFF00FFFFu}) {
    Frame({.fringe = tint});
    const gfx::test::FrameDamage damage = gfx::test::LastFrameDamage();
    EXPECT_TRUE(damage.partial) << std::hex << tint;
    EXPECT_LE(damage.squares, 9) << std::hex << tint;
  }
}

// What moves under a screen quad that covers its squares opaquely shows nowhere: nothing is
// drawn again. Under one that lets any of it through, its square is.
TEST_F(DamageTest, AMoverUnderAnOpaqueScreenQuadRedrawsNothing) {
  const struct {
    int band;
    bool hides;
  } bands[] = {{Scene::Opaque, true},       {Scene::Textured, true}, {Scene::Translucent, false},
               {Scene::ClearTexels, false}, {Scene::Short, false},   {Scene::Additive, false}};
  for (const auto& b : bands) {
    for (int i = 0; i < 4; ++i) Frame({.band = decltype(Scene::band)(b.band)});
    for (float x : {102.0f, 104.0f}) {
      Frame({.moverX = x, .band = decltype(Scene::band)(b.band)});
      const gfx::test::FrameDamage damage = gfx::test::LastFrameDamage();
      EXPECT_TRUE(damage.partial) << b.band;
      if (b.hides)
        EXPECT_EQ(damage.squares, 0) << b.band;
      else
        EXPECT_GE(damage.squares, 1) << b.band;
    }
  }
}

// Most of the frame changing over a start that holds still but was never cached, as the frames
// before it were drawn in parts (a picture board played after its intro): the frames are drawn
// whole until the cached start has learnt the start, then in parts over it blitted back. The
// backdrop is translucent: no draw of the start covers the frame, so the start cannot be drawn
// into the cached picture without its clear.
TEST_F(DamageTest, AStartUnderAFrameMostlyChangingIsLearnt) {
  const uint32_t back = 0xF0FFFFFFu;
  for (int i = 0; i < 4; ++i) Frame({.backTint = back});
  ASSERT_EQ(gfx::test::CachedFrameStart(), 0);
  bool partial = false;
  for (uint32_t i = 0; i < 6 && !partial; ++i) {
    Frame({.wash = (0x20u + 0x10u * (i % 2)) << 24 | 0xFFFFFFu, .backTint = back});
    partial = gfx::test::LastFrameDamage().partial;
  }
  EXPECT_GT(gfx::test::CachedFrameStart(), 0);
  EXPECT_TRUE(partial) << "drawn in parts once the start is cached";
}

// A sprite over the whole frame with clear corners changes no pixel: it is neither held nor drawn.
TEST_F(DamageTest, AClearSpriteOverTheFrameIsNotDrawn) {
  Frame({});
  const int bare = gfx::test::LastFrameDamage().draws;
  ASSERT_GT(bare, 0);
  Frame({.flash = 0x00FFFFFFu});
  EXPECT_EQ(gfx::test::LastFrameDamage().draws, bare);
  Frame({.flash = 0x01FFFFFFu});
  EXPECT_EQ(gfx::test::LastFrameDamage().draws, bare + 1);
}

// The mover under an opaque sprite panel: its square's pixels are the panel's, whatever moves
// under it.
TEST_F(DamageTest, AMoverUnderAnOpaquePanelRedrawsNothing) {
  for (int i = 0; i < 4; ++i) Frame({.panel = Scene::OpaquePanel});
  for (float x : {102.0f, 104.0f, 103.0f}) {
    Frame({.moverX = x, .panel = Scene::OpaquePanel});
    const gfx::test::FrameDamage damage = gfx::test::LastFrameDamage();
    EXPECT_TRUE(damage.partial) << x;
    EXPECT_EQ(damage.squares, 0) << x;
  }
}

// A steady start the frames drawn in parts draw again over much of the frame is drawn into the
// cached start once: the frames after it blit it, all of them drawn in parts.
TEST_F(DamageTest, ASteadyStartRedrawnInPartsIsLearnt) {
  for (int i = 0; i < 4; ++i) Frame({});
  ASSERT_EQ(gfx::test::CachedFrameStart(), 0);
  int partial = 0;
  for (uint32_t tint : {0xFF00FFFFu, 0xFFFF00FFu, 0xFF00FFFFu, 0xFFFF00FFu}) {
    Frame({.sweep = tint});
    partial += gfx::test::LastFrameDamage().partial;
  }
  EXPECT_GT(gfx::test::CachedFrameStart(), 0);
  EXPECT_EQ(partial, 4);
}

Scene Mover(float x) { return {.moverX = x}; }
Scene Washed(uint32_t alpha) { return {.wash = alpha << 24 | 0xFFFFFFu}; }
Scene Covered(float x, decltype(Scene::panel) panel, float panelX = 40,
              uint32_t tint = 0xFFFFFFFFu) {
  return {.moverX = x, .panel = panel, .panelX = panelX, .panelTint = tint};
}
Scene Banded(float x, decltype(Scene::band) band) { return {.moverX = x, .band = band}; }
Scene Flash(uint32_t alpha, float moverX = 100) {
  return {.moverX = moverX, .flash = alpha << 24 | 0xFFFFFFu};
}

// A fade over a screen changes every square, frame after frame: what lies under it is drawn in its
// changed parts into a picture of its own, copied into the frame, and the fade laid over that.
// The fade's first frames are drawn whole, until the cached start holds the screen's start (the
// frames before it were drawn in parts). A mover moves under it all along.
TEST_F(DamageTest, AFadeDrawsOnlyWhatChangesUnderIt) {
  for (int i = 0; i < 4; ++i) Frame({});
  bool under = false;
  for (uint32_t alpha = 0x10; alpha < 0x80 && !under; alpha += 0x10) {
    Frame(Flash(alpha, 100.0f + float(alpha / 0x10)));
    under = gfx::test::LastFrameDamage().under;
  }
  ASSERT_TRUE(under);
  for (uint32_t alpha : {0xA0u, 0xB0u, 0xC0u}) {
    Frame(Flash(alpha, 100.0f + float(alpha / 0x10)));
    const gfx::test::FrameDamage damage = gfx::test::LastFrameDamage();
    EXPECT_TRUE(damage.partial && damage.under) << alpha;
    EXPECT_LE(damage.squares, 2) << alpha;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageCaseTest,
    ::testing::Values(
        Case{"MoverInsideItsSquare", {Mover(102), Mover(104), Mover(103)}},
        Case{"TallSpriteTinted", {{.column = 0xFF40FF40u}, {.column = 0xFF4040FFu}, {}}},
        Case{"TextureWrittenInPlace", {{.rewrite = true}, {}, {}}},
        Case{"TextureWrittenInPlaceUnderAScreenDraw",
             {{.rewrite = true, .quad = Scene::Picture, .flash = 0x20FFFFFFu},
              {.quad = Scene::Picture, .flash = 0x20FFFFFFu},
              {.quad = Scene::Picture, .flash = 0x20FFFFFFu}}},
        // Under a steady flash, drawn last, the frames in which the unblended sprite comes and
        // goes cost less in parts than whole.
        Case{"ClearTexelsUnblended",
             {Flash(0x20),
              {.unblended = true, .flash = 0x20FFFFFFu},
              {.unblended = true, .flash = 0x20FFFFFFu},
              Flash(0x20)}},
        Case{"FilterReachingAcrossASquare", {{.fringe = 0xFF00FFFFu}, {.fringe = 0xFFFF00FFu}, {}}},
        Case{"DrawAfterAReadPartWay", {{.extra = true}, {}, {}}},
        // Under a steady flash the frame after the capture is drawn in parts: what was known of
        // the decoded texels no longer holds.
        Case{"DecodedClearTexelsWrittenInPlace",
             {{.left = true, .rewriteLeft = true, .flash = 0x20FFFFFFu},
              {.left = true, .flash = 0x20FFFFFFu},
              {.left = true, .flash = 0x20FFFFFFu}}},
        // The main menu's banner is drawn indexed; a screen after it draws a plain one in the
        // same slot, under a steady flash in parts.
        Case{"PlainDrawInASlotThatHeldAnIndexedOne",
             {{.quad = Scene::Indexed, .flash = 0x20FFFFFFu},
              {.quad = Scene::Plain, .flash = 0x20FFFFFFu},
              {.quad = Scene::Plain, .flash = 0x20FFFFFFu},
              {.quad = Scene::Indexed, .flash = 0x20FFFFFFu}}},
        Case{"MoverUnderAnOpaqueBand",
             {Banded(102, Scene::Opaque), Banded(104, Scene::Textured), Mover(103)}},
        Case{"MoverUnderANearlyOpaqueBand",
             {Banded(102, Scene::Translucent), Banded(104, Scene::Translucent),
              Banded(103, Scene::ClearTexels), Banded(101, Scene::ClearTexels)}},
        // The panel tinted anew over the mover: its squares are drawn again, the panel in them.
        Case{"MoverUnderAnOpaquePanel",
             {Covered(102, Scene::OpaquePanel), Covered(104, Scene::OpaquePanel),
              Covered(100, Scene::OpaquePanel, 40, 0xFFFFD0D0u), Covered(100, Scene::OpaquePanel)}},
        Case{"MoverUnderAClearTexel",
             {Covered(102, Scene::HoledPanel), Covered(104, Scene::HoledPanel),
              Covered(100, Scene::HoledPanel)}},
        Case{"MoverUnderATranslucentPanel",
             {Covered(102, Scene::OpaquePanel, 40, 0xF0FFFFFFu),
              Covered(104, Scene::OpaquePanel, 40, 0xF0FFFFFFu),
              Covered(100, Scene::OpaquePanel, 40, 0xF0FFFFFFu)}},
        // The panel's edge a little past the square's first pixel centre, the mover coming into
        // and leaving that column of pixels.
        Case{"MoverAtAPanelsEdge",
             {Covered(57, Scene::OpaquePanel, 64.6f), Covered(50, Scene::OpaquePanel, 64.6f),
              Covered(57, Scene::OpaquePanel, 64.6f)}},
        Case{"SteadyStartLearntInParts",
             {{.sweep = 0xFF00FFFFu},
              {.sweep = 0xFFFF00FFu},
              {.sweep = 0xFF00FFFFu},
              {.moverX = 104, .sweep = 0xFF00FFFFu},
              {.moverX = 106, .sweep = 0xFFFF00FFu}}},
        Case{"UnknownTexelsMovedInsideTheirSquares", {{.pictureX = 502}, {.pictureX = 503}, {}}},
        // A flash over everything has the frames drawn whole, and the cached start learnt,
        // until it holds still and the mover, in that start, moves.
        Case{"StartChangedAfterWholeFrames",
             {Flash(0x20), Flash(0x30), Flash(0x40), Flash(0x40, 104), Flash(0x40, 106)}},
        Case{"MoverUnderAFade",
             {Flash(0x20, 102), Flash(0x30, 104), Flash(0x40, 103), Flash(0x50, 105),
              Flash(0x60, 103), Flash(0x70, 105), Flash(0x80, 101), Flash(0x90, 102),
              Flash(0xA0, 104), Flash(0xB0, 103), Mover(104)}},
        // The band over the fade hides the mover's square while it moves; then it goes.
        Case{"MoverUnderAFadeAndACover",
             {{.moverX = 102, .flash = 0x20FFFFFFu, .bandOnTop = true},
              {.moverX = 104, .flash = 0x30FFFFFFu, .bandOnTop = true},
              {.moverX = 103, .flash = 0x40FFFFFFu, .bandOnTop = true},
              {.moverX = 105, .flash = 0x50FFFFFFu, .bandOnTop = true},
              {.moverX = 106, .flash = 0x60FFFFFFu, .bandOnTop = true},
              Flash(0x70, 106),
              Flash(0x80, 106)}},
        Case{"FadeComingAndGoing",
             {Flash(0x20, 102), Flash(0x30, 102), Mover(104), Flash(0x40, 103), Flash(0x50, 105),
              Flash(0x50, 106), Flash(0x60, 106)}},
        Case{"TextureWrittenUnderAFade",
             {{.rewrite = true, .flash = 0x20FFFFFFu},
              {.flash = 0x30FFFFFFu},
              {.flash = 0x40FFFFFFu},
              {.flash = 0x50FFFFFFu},
              {.rewrite = true, .flash = 0x60FFFFFFu},
              {.flash = 0x70FFFFFFu},
              {.flash = 0x80FFFFFFu}}},
        Case{"ChangingDrawOverAFade",
             {{.moverX = 102, .flash = 0x20FFFFFFu, .sweep = 0xFF00FFFFu},
              {.moverX = 104, .flash = 0x30FFFFFFu, .sweep = 0xFFFF00FFu},
              {.moverX = 104, .flash = 0x40FFFFFFu, .sweep = 0xFF00FFFFu},
              {.moverX = 103, .flash = 0x50FFFFFFu, .sweep = 0xFF00FFFFu}}},
        Case{"StartLearntUnderAWashOverMostOfTheFrame",
             {Washed(0x20), Washed(0x30), Washed(0x20), Washed(0x30), Washed(0x20), Mover(104)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
