// The frame's cached start: frames drawn with it hold exactly the pixels of the same frames drawn
// on a fresh device, whether the cache is used whole, broken part way or read in the middle, and
// whether the cached picture comes back by a blit (the rasterizer on the game's thread) or drawn;
// a start that changes only in a texture written in place or in a blend is drawn anew. A sprite
// run is point-sampled only where it lands texel for pixel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx.h"
#include "tests/platform/frame_cache_fixture.h"

namespace {

// What a frame shows: a stretched backdrop, a translucent overlay, a sprite that moves.
struct Scene {
  uint32_t backdrop = 0xFFFFFFFFu;
  float moverX = 100;
  gfx::TextureId picture = 0;  // the backdrop's texture, 0 for the gradient
  bool addedOverlay = false;   // the overlay brightens what lies under it
};

class CachedStartTest : public FrameCacheTest {
 protected:
  void Open() override {
    FrameCacheTest::Open();
    // The cached start on its own: damage tracking would otherwise take its frames first.
    gfx::test::DamageTracking(false);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(64, 64, Gradient()), &m_back, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(8, 8, Solid(8, 8, 250, 20, 20, 120)), &m_dot,
                                          nullptr),
              0);
  }
  void Close() override {
    FrameCacheTest::Close();
    gfx::test::DamageTracking(true);
  }
  // One frame as the game's loop draws it; readMidway reads the frame after the overlay.
  std::vector<uint8_t> Frame(const Scene& s, std::vector<uint8_t>* readMidway = nullptr) {
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    gfx::SetTransform(m_batch, Scaling(12.5f, 9.375f, 1));
    Sprite(s.picture ? s.picture : m_back, {0, 0, 64, 64}, 0, 0, s.backdrop);
    gfx::Flush(m_batch);
    if (s.addedOverlay) gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
    gfx::SetTransform(m_batch, Scaling(100, 75, 1));
    Sprite(m_dot, {0, 0, 8, 8}, 0, 0, 0x80FFFFFFu);
    gfx::SetTransform(m_batch, Identity());
    gfx::Flush(m_batch);
    gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
    if (readMidway) gfx::ReadFrame(*readMidway);
    Sprite(m_dot, {0, 0, 8, 8}, s.moverX, 200, 0xFFFFFFFFu);
    return EndFrame();
  }
  // The same frame on a fresh device, with nothing cached. It is drawn twice and the second is
  // kept: on a software rasterizer the first frame of a new device can round some blends one
  // level apart from the frames after it (its 2D fast path and its general one round apart).
  std::vector<uint8_t> Fresh(const Scene& s) {
    Close();
    Open();
    Frame(s);
    return Frame(s);
  }
  gfx::TextureId m_back = 0, m_dot = 0;
};

// The device chooses how the cached start comes back by what it is told of the rasterizer's
// threads when it is made.
class CachedStartRestoreTest : public CachedStartTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    gfx::SetRasterizerThreads(GetParam());
    CachedStartTest::SetUp();
  }
  void TearDown() override {
    CachedStartTest::TearDown();
    gfx::SetRasterizerThreads(false);
  }
};

INSTANTIATE_TEST_SUITE_P(BlittedOrDrawn, CachedStartRestoreTest, ::testing::Values(false, true));

TEST_P(CachedStartRestoreTest, CachedFramesHoldTheSamePixelsAsFreshOnes) {
  Scene still;
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(Frame(still));
  EXPECT_GT(gfx::test::CachedFrameStart(), 0) << "a steady start is cached";
  for (int i = 2; i < 5; ++i) EXPECT_EQ(frames[size_t(i)], frames[1]) << i;

  // Then the last sprite moves every frame: the start before it is cached anew and used.
  Scene moved = still;
  for (int i = 0; i < 4; ++i) {
    moved.moverX += 10;
    Frame(moved);
  }
  EXPECT_EQ(gfx::test::CachedFrameStart(), 3) << "the clear, the backdrop and the overlay";
  moved.moverX += 10;
  std::vector<uint8_t> cached = Frame(moved);
  // The backdrop changes: the held draws are drawn after all.
  Scene tinted = moved;
  tinted.backdrop = 0xFFFF8040u;
  std::vector<uint8_t> broken = Frame(tinted);
  EXPECT_EQ(gfx::test::CachedFrameStart(), 0);
  // Read in the middle of a cached frame: the read sees the cached start.
  for (int i = 0; i < 3; ++i) Frame(tinted);
  ASSERT_GT(gfx::test::CachedFrameStart(), 0);
  std::vector<uint8_t> midway;
  std::vector<uint8_t> whole = Frame(tinted, &midway);

  EXPECT_EQ(cached, Fresh(moved));
  EXPECT_EQ(broken, Fresh(tinted));
  EXPECT_EQ(whole, Fresh(tinted));
  Scene none = tinted;
  none.moverX = -100;  // off screen: the frame is the start alone
  EXPECT_EQ(midway, Fresh(none));
}

// A start whose draws are the same but for what they draw with: the frames after the change hold
// the same pixels as on a fresh device without caches shown the same frames.
struct Change {
  const char* name;
  Scene before, after;
  bool rewrite;  // the backdrop's texture is written after the frames before
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class CachedStartChangeTest : public CachedStartTest, public ::testing::WithParamInterface<Change> {
 protected:
  std::vector<std::vector<uint8_t>> Play(const Change& c) {
    m_picture = Picture();
    Scene before = c.before, after = c.after;
    before.picture = after.picture = c.rewrite ? m_picture : 0;
    for (int i = 0; i < 5; ++i) Frame(before);
    m_cachedBefore = gfx::test::CachedFrameStart();
    if (c.rewrite) {
      EXPECT_EQ(gfx::CopyFrameToTexture(m_picture, {0, 0, 64, 64}), 0);
    }
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(Frame(after));
    return frames;
  }
  gfx::TextureId m_picture = 0;
  int m_cachedBefore = 0;
};

TEST_P(CachedStartChangeTest, FramesAfterTheChangeHoldTheSamePixelsAsFreshOnes) {
  std::vector<std::vector<uint8_t>> cached = Play(GetParam());
  EXPECT_GT(m_cachedBefore, 0) << "the start before the change is cached";
  Close();
  Open();
  gfx::test::FrameCaches(false);
  std::vector<std::vector<uint8_t>> plain = Play(GetParam());
  gfx::test::FrameCaches(true);
  for (size_t i = 0; i < cached.size(); ++i) EXPECT_EQ(cached[i], plain[i]) << "frame " << i;
}

// The capture writes the backdrop's texture between frames, the cached start left as it was:
// the draws that come next are the cached ones but for the texture's picture. In the other the
// overlay's blend alone changes.
INSTANTIATE_TEST_SUITE_P(Starts, CachedStartChangeTest,
                         ::testing::Values(Change{"TextureWrittenInPlace", {}, {}, true},
                                           Change{"BlendOnly", {.addedOverlay = true}, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sprite a fraction of a pixel off the grid is drawn filtered: each pixel inside it mixes the
// neighbouring texels of a checkerboard, where drawn point-sampled it would take one of them.
TEST_F(CachedStartTest, ASpriteJustOffTheGridIsFiltered) {
  std::vector<uint8_t> checker(8 * 8 * 4, 255);
  for (int i = 0; i < 64; ++i) checker[size_t(i) * 4] = (i % 8 + i / 8) % 2 ? 255 : 0;
  gfx::TextureId board = 0;
  ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(8, 8, checker), &board, nullptr), 0);
  for (Vec3 off : {Vec3{0.1f, 0, 0}, Vec3{0.25f, 0, 0}, Vec3{0, 0.4f, 0}, Vec3{-0.3f, 0.2f, 0}}) {
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    Sprite(board, {0, 0, 8, 8}, 100 + off.x, 200 + off.y);
    std::vector<uint8_t> frame = EndFrame();
    int point = 0;
    for (int y = 201; y < 207; ++y)
      for (int x = 101; x < 107; ++x) {
        uint8_t red = frame[size_t(y * 800 + x) * 4];
        point += red == 0 || red == 255;
      }
    EXPECT_EQ(point, 0) << "pixels of one texel at " << off.x << ", " << off.y;
  }
}

// A texture released while draws that sample it are held back is drawn before it goes.
TEST_F(CachedStartTest, ReleasingATextureDrawsWhatWasHeldFirst) {
  Scene still;
  for (int i = 0; i < 4; ++i) Frame(still);
  ASSERT_GT(gfx::test::CachedFrameStart(), 0);
  gfx::Clear(0xFF000000u);
  gfx::BeginScene();
  gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  gfx::SetTransform(m_batch, Scaling(12.5f, 9.375f, 1));
  Sprite(m_back, {0, 0, 64, 64}, 0, 0, still.backdrop);
  gfx::Flush(m_batch);
  gfx::ReleaseTexture(m_back);
  std::vector<uint8_t> frame = EndFrame();
  // The backdrop's top-left texel (black-blue) is on screen, not the cleared black.
  EXPECT_EQ(frame[2], 90);
}

// With the frame damage on, as the game runs: the overlay fades (frames drawn whole, the start
// learnt without it), then holds still while only the mover moves (frames drawn in parts). The
// steady overlay is drawn into the cached picture on a quiet frame; the frames after it, in parts
// or whole, hold the pixels of a fresh device without caches, and a frame drawn whole takes the
// grown start as its own (a flash over it, which the next frame draws over the picture under it).
class GrownStartTest : public FrameCacheTest {
 protected:
  void Open() override {
    FrameCacheTest::Open();
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(64, 64, Gradient()), &m_back, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(8, 8, Solid(8, 8, 250, 20, 20, 255)), &m_dot,
                                          nullptr),
              0);
  }
  // flash: a tint over everything after the mover, 0 for none.
  std::vector<uint8_t> Frame(uint32_t overlayAlpha, float moverX, uint32_t flash = 0) {
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    gfx::SetTransform(m_batch, Scaling(12.5f, 9.375f, 1));
    Sprite(m_back, {0, 0, 64, 64}, 0, 0);
    gfx::Flush(m_batch);
    gfx::SetTransform(m_batch, Scaling(100, 75, 1));
    Sprite(m_dot, {0, 0, 8, 8}, 0, 0, overlayAlpha << 24 | 0x40C0FFu);
    gfx::Flush(m_batch);
    gfx::SetTransform(m_batch, Identity());
    Sprite(m_dot, {0, 0, 8, 8}, moverX, 200);
    gfx::Flush(m_batch);
    if (flash) {
      gfx::SetTransform(m_batch, Scaling(100, 75, 1));
      Sprite(m_dot, {0, 0, 8, 8}, 0, 0, flash);
      gfx::SetTransform(m_batch, Identity());
    }
    return EndFrame();
  }
  struct Step {
    uint32_t overlayAlpha;
    float moverX;
    uint32_t flash;
  };
  // starts: the draws the start holds after each frame; fromStart: each frame drawn whole from it.
  std::vector<std::vector<uint8_t>> Play(const std::vector<Step>& steps, std::vector<int>* starts,
                                         std::vector<bool>* fromStart) {
    std::vector<std::vector<uint8_t>> shown;
    for (const Step& s : steps) {
      shown.push_back(Frame(s.overlayAlpha, s.moverX, s.flash));
      if (starts) starts->push_back(gfx::test::CachedFrameStart());
      if (fromStart) fromStart->push_back(gfx::LastFrameDrawn().cachedStart);
    }
    return shown;
  }
  gfx::TextureId m_back = 0, m_dot = 0;
};

TEST_F(GrownStartTest, ASteadyOverlayJoinsTheStartAndFramesStayExact) {
  const std::vector<Step> steps = {
      {0x10, 100, 0},           {0x20, 100, 0},
      {0x30, 100, 0},           {0x40, 100, 0},  // fading: whole
      {0x40, 104, 0},           {0x40, 108, 0},
      {0x40, 112, 0},                                      // steady: in parts
      {0x40, 112, 0x30FFFFFFu}, {0x40, 116, 0x40FFFFFFu},  // flashing: whole, then under it
      {0x40, 120, 0},           {0x40, 124, 0}};
  std::vector<int> starts;
  std::vector<bool> fromStart;
  gfx::test::CheckFrameDamage(true);
  std::vector<std::vector<uint8_t>> shown = Play(steps, &starts, &fromStart);
  EXPECT_EQ(gfx::test::FrameDamageMismatches(), 0);
  gfx::test::CheckFrameDamage(false);
  EXPECT_EQ(starts[3], 2) << "the fading overlay is not in the start";
  EXPECT_EQ(starts[6], 3) << "the steady overlay joined it";
  EXPECT_TRUE(fromStart[7]) << "the frame drawn whole took the grown start";
  EXPECT_EQ(starts[8], 3);
  Close();
  Open();
  gfx::test::FrameCaches(false);
  std::vector<std::vector<uint8_t>> plain = Play(steps, nullptr, nullptr);
  gfx::test::FrameCaches(true);
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], plain[i]) << "frame " << i;
}

}  // namespace
