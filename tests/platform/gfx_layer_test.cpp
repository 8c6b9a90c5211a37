// The scrolling layer: frames of a board that scrolls over a fixed backdrop, made from the layer
// target, hold exactly the pixels of the same frames drawn on a fresh device: opaque tiles and
// tiles with see-through texels, corners over them, items over tiles and over holes, the board
// scrolled a few pixels, scrolled far, and changed while it scrolls. Each case also copies some
// pixels from the layer target: a layer that copies nothing would pass the comparison unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_layer.h"
#include "tests/platform/frame_cache_fixture.h"

namespace {

// Where the board is and what it holds.
struct Board {
  int x = 60, y = 50;
  bool dug = false;               // one tile changed
  int firstColumn = 0;            // the columns before it are out of the board's window
  uint32_t fading = 0xFFFFFFFFu;  // one item's colour
  bool dropped = false;           // an item comes onto an empty tile
  bool vanished = false;          // the item over an opaque tile (7, 3) is gone
  bool translucent = false;       // row 1's tiles are drawn at half alpha
  bool additive = false;          // row 7's tiles are added onto what lies under them
  bool swapped = false;           // two overlapping opaque tiles come the other way round
};

constexpr int kCols = 12, kRows = 9;

// How the frame's transform puts the board on the window. The game's own: 1:1, pixel centres on
// whole coordinates, the board placed by the world's translation.
struct Look {
  const char* name = "1:1";
  Mat4 projection = OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1);
  Mat4 view = Identity();
  float worldScale = 1;   // the world's scale before the board's translation
  float spriteScale = 1;  // the board's sprites, in the batch
};

bool Hole(int c, int r) { return (c == 3 && r > 2) || (r == 6 && c > 7); }

// A backdrop that differs from pixel to pixel once stretched: what shows through a tile copied
// from where the board lay before is not what lies under it now.
std::vector<uint8_t> Backdrop() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i) {
    uint8_t* p = &px[size_t(i) * 4];
    p[0] = uint8_t(i * 97), p[1] = uint8_t(i * 57 + 30), p[2] = uint8_t(i * 23), p[3] = 255;
  }
  return px;
}

// A texel pattern that shows any displaced copy: every texel differs from its neighbours.
std::vector<uint8_t> GroundAtlas() {
  std::vector<uint8_t> px(128 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      uint8_t* p = &px[size_t(y * 128 + x) * 4];
      p[0] = uint8_t(x * 7 + y * 3), p[1] = uint8_t(y * 5 + 40), p[2] = uint8_t((x ^ y) * 9);
      p[3] = 255;
      if (x >= 40 && x < 50 && y < 40) p[3] = 100;    // tile 1: a see-through band on its left
      if (x >= 80 && y < 40) p[3] = 0;                // unused
      if (y >= 40) p[3] = x < 8 && y < 48 ? 160 : 0;  // the corner: see-through all over
    }
  return px;
}

// An item: a disc with a soft rim in clear corners.
std::vector<uint8_t> Item() {
  std::vector<uint8_t> px(40 * 40 * 4);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      int d2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
      uint8_t* p = &px[size_t(y * 40 + x) * 4];
      p[0] = 230, p[1] = uint8_t(100 + x * 3), p[2] = uint8_t(40 + y * 4);
      p[3] = d2 < 14 * 14 ? 255 : d2 < 17 * 17 ? 128 : 0;
    }
  return px;
}

class LayerTest : public FrameCacheTest {
 protected:
  void TearDown() override {
    FrameCacheTest::TearDown();
    gfx::SetRasterizerThreads(false);
  }
  void Open() override {
    FrameCacheTest::Open();
    gfx::SetTransform(gfx::Matrix::Projection, m_look.projection);
    gfx::SetTransform(gfx::Matrix::View, m_look.view);
    // The layer on its own: the board covers too little of the frame for damage tracking to draw
    // the frames whole, and then only the parts that changed would be drawn, without the layer.
    gfx::test::DamageTracking(false);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(16, 16, Backdrop()), &m_back, nullptr), 0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(128, 64, GroundAtlas()), &m_ground, nullptr),
              0);
    ASSERT_EQ(gfx::CreateTextureFromImage(EncodePng(40, 40, Item()), &m_item, nullptr), 0);
  }
  void Close() override {
    FrameCacheTest::Close();
    gfx::test::DamageTracking(true);
  }
  // The board's ground, its tiles and the corners over them, in one run.
  void Ground(const Board& b) {
    for (int r = 0; r < kRows; ++r)
      for (int c = b.firstColumn; c < kCols; ++c) {
        if (Hole(c, r) || (b.additive && r == 7)) continue;
        bool band = (c + r) % 4 == 0 || (b.dug && c == 5 && r == 4);
        uint32_t argb = b.translucent && r == 1 ? 0x80FFFFFFu : 0xFFFFFFFFu;
        Sprite(m_ground, {band ? 40 : 0, 0, band ? 80 : 40, 40}, float(c * 40), float(r * 40),
               argb);
        if ((c * 3 + r) % 5 == 0) Sprite(m_ground, {0, 40, 8, 48}, float(c * 40), float(r * 40));
      }
    // Two opaque tiles over the hole's foot (3, 8), the second over part of the first.
    struct {
      Rect source;
      float x, y;
    } pair[2] = {{{0, 0, 40, 40}, 120, 320}, {{50, 0, 80, 30}, 130, 330}};
    if (b.swapped) std::swap(pair[0], pair[1]);
    for (const auto& q : pair) Sprite(m_ground, q.source, q.x, q.y);
  }
  // A frame as the level draws one: the backdrop, the board's ground and items under the board's
  // translation, then a panel over it all.
  std::vector<uint8_t> Frame(const Board& b) {
    gfx::Clear(0xFF000000u);
    gfx::BeginScene();
    gfx::Begin(m_batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    gfx::SetTransform(m_batch, Scaling(50, 37.5f, 1));
    Sprite(m_back, {0, 0, 16, 16}, 0, 0);
    gfx::SetTransform(m_batch, Scaling(m_look.spriteScale, m_look.spriteScale, 1));
    gfx::Flush(m_batch);
    gfx::SetTransform(gfx::Matrix::World, Scaling(m_look.worldScale, m_look.worldScale, 1) *
                                              Translation(float(b.x), float(b.y), 0));
    Ground(b);
    if (b.additive) {
      gfx::Flush(m_batch);
      gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::One);
      for (int c = b.firstColumn; c < kCols; ++c)
        Sprite(m_ground, {0, 0, 40, 40}, float(c * 40), 7 * 40, 0xFF505050u);
      gfx::Flush(m_batch);
      gfx::SetBlendFactors(gfx::Blend::SourceAlpha, gfx::Blend::InverseSourceAlpha);
    }
    for (int r = 0; r < kRows; ++r)
      for (int c = b.firstColumn; c < kCols; ++c)
        if ((c + 2 * r) % 3 != 0 && !(b.vanished && c == 7 && r == 3))
          Sprite(m_item, {0, 0, 40, 40}, float(c * 40), float(r * 40),
                 c == 5 && r == 2 ? b.fading : 0xFFFFFFFFu);
    if (b.dropped) Sprite(m_item, {0, 0, 40, 40}, 8 * 40, 2 * 40);
    gfx::Flush(m_batch);
    gfx::SetTransform(m_batch, Identity());
    gfx::SetTransform(gfx::Matrix::World, Identity());
    Sprite(m_item, {0, 0, 40, 40}, 300, 100, 0xC0FFFFFFu);
    return EndFrame();
  }
  // The same frame on a fresh device, with nothing cached, saved or copied (its second frame: see
  // gfx_cached_start_test.cpp). Without the caches the second frame cannot be copied from the
  // first.
  std::vector<uint8_t> Fresh(const Board& b) {
    Close();
    Open();
    gfx::test::FrameCaches(false);
    Frame(b);
    std::vector<uint8_t> frame = Frame(b);
    gfx::test::FrameCaches(true);
    gfx::test::DamageTracking(false);
    return frame;
  }
  Look m_look;
  gfx::TextureId m_back = 0, m_ground = 0, m_item = 0;
};

TEST_F(LayerTest, ScrolledFramesHoldTheSamePixelsAsFreshOnes) {
  Board b;
  for (int i = 0; i < 3; ++i) Frame(b);
  // The walker sets out: the board moves a few pixels a frame, up and down a little.
  std::vector<std::pair<Board, std::vector<uint8_t>>> shown;
  bool used = false;
  for (int i = 0; i < 8; ++i) {
    b.x -= 3;
    b.y += i % 2 ? -1 : 2;
    shown.push_back({b, Frame(b)});
    used = used || gfx::test::ScrollingLayerDraws() > 0;
  }
  EXPECT_TRUE(used) << "the board's draws are kept in the layer while it scrolls";
  EXPECT_GT(gfx::layer::CopiedPixels(), 0u) << "and copied from it";
  // A far jump, back the other way.
  b.x += 150, b.y -= 70;
  shown.push_back({b, Frame(b)});
  // A tile changes while the board scrolls, an item fades, the first column leaves the window, an
  // item comes onto an empty tile.
  b.dug = true;
  for (int i = 0; i < 6; ++i) {
    b.x += 2;
    b.fading -= 0x20000000u;
    if (i == 3) b.firstColumn = 1;
    if (i == 4) b.dropped = true;
    shown.push_back({b, Frame(b)});
  }
  for (size_t i : {3, 6, 7, 8, 9, 11, 12, 13, 14})
    EXPECT_EQ(shown[i].second, Fresh(shown[i].first)) << "frame " << i;
}

// A board that scrolls by one step a frame, with one thing about it that the layer must not copy
// over, or must copy in its own place.
struct Case {
  const char* name;
  Board start;
  void (*step)(Board& b, int frame);
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LayerCaseTest : public LayerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LayerCaseTest, ScrolledFramesHoldTheSamePixelsAsFreshOnes) {
  const Case& c = GetParam();
  Board b = c.start;
  for (int i = 0; i < 3; ++i) Frame(b);
  std::vector<std::pair<Board, std::vector<uint8_t>>> shown;
  for (int i = 0; i < 8; ++i) {
    c.step(b, i);
    shown.push_back({b, Frame(b)});
  }
  EXPECT_GT(gfx::layer::CopiedPixels(), 0u) << "the board is copied from the layer target";
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i].second, Fresh(shown[i].first)) << "frame " << i;
}

// The opaque tile under a vanished item is copied with the item still on it, unless the place
// the item left counts as changed. A translucent or added tile shows the backdrop under it,
// which has moved. A row scrolled in from below the frame was not in the saved picture. Two
// overlapping tiles drawn the other way round would be copied in their old order.
INSTANTIATE_TEST_SUITE_P(
    Boards, LayerCaseTest,
    ::testing::Values(Case{"VanishingItem",
                           {},
                           [](Board& b, int i) {
                             b.x -= 3;
                             b.vanished = i >= 3;
                           }},
                      Case{"TranslucentTiles",
                           {.translucent = true},
                           [](Board& b, int i) {
                             b.x -= 3;
                             b.y += i % 2 ? -1 : 2;
                           }},
                      Case{"AdditiveTiles",
                           {.additive = true},
                           [](Board& b, int i) {
                             b.x += 2;
                             b.y -= i % 2 ? -1 : 2;
                           }},
                      Case{"RowsFromBelowTheFrame", {.y = 380}, [](Board& b, int) { b.y -= 3; }},
                      Case{"OverlappingTilesReordered",
                           {},
                           [](Board& b, int i) {
                             b.x -= 3;
                             b.swapped = i >= 3;
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The layer copies window pixels, so the scroll is the change of the board's place in the window
// through world, view and projection together. Where that place is not a whole-pixel shift at 1:1
// the frame is drawn as it comes; where the world's units are not pixels the scroll is still
// followed, in pixels.
TEST_F(LayerTest, TheScrollIsFollowedInWindowPixelsAndOnlyAtOneToOne) {
  struct Case {
    Look look;
    int step;  // the board's move a frame, in world units
    bool used;
  };
  Look zoomed;  // half the size: two world units a pixel, and double-size sprites texel for pixel
  zoomed.name = "zoomed out";
  zoomed.projection = OrthoOffCenterLH(1, 1601, 1201, 1, 0, 1);
  zoomed.spriteScale = 2;
  Look scaledBack;  // the world twice the size and the view half: the board moves half its world
  scaledBack.name = "world scaled, view scaled back";
  scaledBack.view = Scaling(0.5f, 0.5f, 1);
  scaledBack.worldScale = 2;
  const Case cases[] = {{zoomed, 4, false}, {scaledBack, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look.name);
    m_look = c.look;
    Close();
    Open();
    Board b;
    for (int i = 0; i < 3; ++i) Frame(b);
    std::vector<std::pair<Board, std::vector<uint8_t>>> shown;
    bool used = false;
    for (int i = 0; i < 5; ++i) {
      b.x -= c.step;
      b.y += i % 2 ? -c.step : c.step;
      shown.push_back({b, Frame(b)});
      used = used || gfx::test::ScrollingLayerDraws() > 0;
    }
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(gfx::layer::CopiedPixels() > 0, c.used);
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i].second, Fresh(shown[i].first)) << "frame " << i;
  }
}

// Told that the rasterizer draws on threads of its own, where a blit waits for every frame queued,
// the device keeps no layer: the board is drawn as it comes.
TEST_F(LayerTest, WithTheRasterizersOwnThreadsTheBoardIsDrawnAsItComes) {
  Close();
  gfx::SetRasterizerThreads(true);
  Open();
  Board b;
  bool used = false;
  std::vector<uint8_t> last;
  for (int i = 0; i < 6; ++i) {
    b.x -= 3;
    last = Frame(b);
    used = used || gfx::test::ScrollingLayerDraws() > 0;
  }
  gfx::SetRasterizerThreads(false);
  EXPECT_FALSE(used);
  EXPECT_EQ(last, Fresh(b));
}

}  // namespace
