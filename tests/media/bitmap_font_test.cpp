#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/folders.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "tests/media/media_fixture.h"

namespace {

constexpr uint16_t S = GLYPH_SPACE;
constexpr uint16_t N = GLYPH_NEWLINE;

// A glyph bank: 2-byte fields, glyph i of width widths[i] and height heights[i], and as many
// parts (with their y offsets) as offsets holds.
std::vector<uint8_t> GlyphBank(const std::vector<int>& widths, const std::vector<int>& heights,
                               const std::vector<int>& offsets) {
  Bytes b;
  b.u8('0').u16(0x000A).u16(0x3FFF).u16(0x0000).u8(0);
  b.u16(static_cast<uint32_t>(widths.size()));
  int x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    b.var(2, x).var(2, 0).var(2, widths[i]).var(2, heights[i]);
    x += widths[i];
  }
  b.u16(static_cast<uint32_t>(offsets.size()));
  for (size_t i = 0; i < offsets.size(); ++i)
    b.var(2, static_cast<int64_t>(i)).var(2, 0).var(2, offsets[i]);
  return b.v;
}

// Glyph widths set directly: measuring and layout need no texture.
void MakeFont(CBitmapFont& font, const std::vector<int>& widths, int space, int spacing,
              int lineHeight) {
  font.m_nGlyphCount = static_cast<int>(widths.size());
  font.m_Width = widths;
  font.m_X.assign(widths.size(), 0);
  font.m_Y.assign(widths.size(), 0);
  font.m_Height.assign(widths.size(), lineHeight);
  font.m_YOffset.assign(widths.size(), 0);
  font.m_rcSource.assign(widths.size(), Rect{0, 0, 1, lineHeight});
  for (size_t i = 0; i < widths.size(); ++i) font.m_rcSource[i].right = widths[i];
  font.m_nSpaceWidth = space;
  font.m_nLetterSpacing = spacing;
  font.m_nLineHeight = lineHeight;
}

}  // namespace

TEST(BitmapFont, MeasuringAddsSpacingToGlyphsOnly) {
  CBitmapFont font;
  MakeFont(font, {10, 12}, 4, -1, 20);
  struct Case {
    std::vector<uint16_t> codes;
    int width;
  };
  const Case cases[] = {
      {{0, S, 1}, 9 + 4 + 11},
      {{0, N, 1}, 9 + 11},        // a newline has no width
      {{0, 999, 1}, 9 + 4 + 11},  // a code the font lacks measures as a space
      {{}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(font.GetTextWidth(c.codes.data(), static_cast<int>(c.codes.size())), c.width);
}

// The pen's end (FONT_RETURN_END_X) shows where aligned text was placed.
TEST(BitmapFont, AlignmentAnchorsOnXOrOnTheClipRectangle) {
  CBitmapFont font;
  MakeFont(font, {101, 10}, 5, 0, 20);
  const uint16_t wide[] = {0};
  const Rect clip{100, 0, 300, 50};
  struct Case {
    int x, flags;
    const Rect* clip;
    int start;
  };
  const Case cases[] = {
      {400, FONT_ALIGN_CENTER, nullptr, 350},  // half of 101 rounds toward zero
      {400, FONT_ALIGN_RIGHT, nullptr, 400 - 101},
      {0, FONT_ALIGN_RIGHT, &clip, 300 - 101},
      {0, FONT_ALIGN_CENTER, &clip, 200 - 50},
      {40, 0, &clip, 40},  // unaligned text ignores the clip's x
  };
  for (const Case& c : cases) {
    const int end =
        font.DrawGlyphs(c.x, 0, wide, 1, 0xFFFFFFFF, c.flags | FONT_RETURN_END_X, c.clip);
    EXPECT_EQ(c.x + end, c.start + 101) << c.flags;
  }
  EXPECT_EQ(font.DrawGlyphs(400, 0, wide, 1, 0xFFFFFFFF, FONT_ALIGN_CENTER, nullptr), 101);
  EXPECT_EQ(font.DrawGlyphs(400, 0, wide, 1, 0xFFFFFFFF, 0, nullptr), 0);
}

TEST(BitmapFont, GreedyWrappingBreaksAfterSpacesNewlinesAndTheLastCode) {
  CBitmapFont font;
  MakeFont(font, {10}, 5, 0, 20);
  struct Case {
    const char* what;
    std::vector<uint16_t> codes;
    int maxWidth;
    int lines;
  };
  const Case cases[] = {
      // The first line ends at the first space once the width passes 60 at the sixth letter;
      // the second holds "def ghi" (65 wide) because the last code is a break point.
      {"three words", {0, 0, 0, S, 0, 0, 0, S, 0, 0, 0}, 60, 2},
      {"a newline forces a break", {0, N, 0}, 1000, 2},
      {"a trailing newline", {0, 0, N}, 1000, 1},
      {"a word wider than the line is not split", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 1},
      {"every word on its own line", {0, S, 0, S, 0}, 1, 3},
      {"no codes", {}, 60, 0},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.codes.size());
    EXPECT_EQ(font.GetWrappedHeight(0, 0, c.maxWidth, 25, c.codes.data(), count), c.lines * 25)
        << c.what;
    EXPECT_EQ(font.DrawWrapped(0, 7, c.maxWidth, 25, c.codes.data(), count, 0xFFFFFFFF, nullptr, 0),
              c.lines * 25)
        << c.what;
  }
  // Far more codes than any fixed line buffer would hold, as one unbreakable word.
  const std::vector<uint16_t> longWord(5000, 0);
  EXPECT_EQ(font.GetWrappedHeight(0, 0, 100, 25, longWord.data(), 5000), 25);
}

TEST(BitmapFont, LoadTakesHeightsOffsetsAndSpaceWidthFromTheBank) {
  // Three glyphs but only two parts: the third glyph's offset is 0, not a read past the list.
  InstallMediaArchive({{"000-font.spr", GlyphBank({30, 8, 9}, {22, 22, 18}, {-22, -20})},
                       {"001-font2.spr", GlyphBank({12}, {10}, {-10})}});
  CBitmapFont font;
  EXPECT_EQ(font.m_nLineHeight, 15);
  ASSERT_EQ(font.Load(0, 99), 0);
  EXPECT_EQ(font.m_nGlyphCount, 3);
  EXPECT_EQ(font.m_nLineHeight, 22);
  EXPECT_EQ(font.m_nSpaceWidth, 10);
  EXPECT_EQ(font.m_YOffset[1], -20);
  EXPECT_EQ(font.m_YOffset[2], 0);
  EXPECT_EQ(font.m_rcSource[1].left, 30);
  EXPECT_EQ(font.m_rcSource[1].right, 38);
  EXPECT_EQ(font.m_rcSource[2].bottom, 18);

  // A second load keeps the first space width.
  ASSERT_EQ(font.Load(1, 99), 0);
  EXPECT_EQ(font.m_nSpaceWidth, 10);
  EXPECT_EQ(font.m_nLineHeight, 10);
}

TEST(BitmapFont, BadBanksLeaveTheFontAsItWas) {
  std::vector<uint8_t> wrongVersion = GlyphBank({30}, {22}, {-22});
  wrongVersion[0] = 'x';
  const std::vector<uint8_t> good = GlyphBank({30, 8}, {22, 22}, {-22, -22});
  const std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  // 65535 glyphs whose fields have no width: nothing in the file, so nothing to build.
  Bytes flood;
  flood.u8('0').u16(0x000A).u16(0).u16(0).u8(0).u16(0xFFFF);
  InstallMediaArchive({{"000-good.spr", good},
                       {"001-wrong.spr", wrongVersion},
                       {"002-short.spr", truncated},
                       {"003-flood.spr", flood.v}});
  CBitmapFont font;
  ASSERT_EQ(font.Load(0, 99), 0);

  CollectLog().clear();
  EXPECT_EQ(font.Load(1, 99), 1);
  EXPECT_TRUE(LogContains("wrong font .spr file version"));
  EXPECT_EQ(font.Load(2, 99), 1);
  EXPECT_TRUE(LogContains("entry 2"));
  CollectLog().clear();
  EXPECT_EQ(font.Load(3, 99), 1);
  EXPECT_TRUE(LogContains("entry 3"));
  EXPECT_LT(CollectLog().size(), 300u);
  EXPECT_EQ(font.Load(7, 99), 1);
  EXPECT_EQ(font.m_nGlyphCount, 2);
  EXPECT_EQ(font.m_nLineHeight, 22);
}

// The caller hands its texture over whether or not the bank can be read.
TEST(BitmapFont, AHandedTextureIsReleasedWhenTheBankIsRefused) {
  RecordedBatch device;
  std::vector<uint8_t> wrongVersion = GlyphBank({30}, {22}, {-22});
  wrongVersion[0] = 'x';
  InstallMediaArchive({{"000-wrong.spr", wrongVersion}});
  gfx::TextureId texture = 0;
  ASSERT_EQ(gfx::CreateTexture(4, 4, &texture), 0);
  CBitmapFont font;
  EXPECT_EQ(font.Load(0, 99, texture), 1);
  EXPECT_FALSE(gfx::IsTexture(texture));
  EXPECT_EQ(font.m_Texture, 0u);
}

// An empty font has no width[0] for its space, and every code it is asked to draw is foreign.
TEST(BitmapFont, AFontWithNoGlyphsDrawsAndMeasuresSafely) {
  InstallMediaArchive({{"000-empty.spr", GlyphBank({}, {}, {})}});
  CBitmapFont font;
  ASSERT_EQ(font.Load(0, 99), 0);
  EXPECT_EQ(font.m_nSpaceWidth, 0);
  const uint16_t codes[] = {0, 5, S, N};
  EXPECT_EQ(font.GetTextWidth(codes, 4), 0);
  EXPECT_EQ(font.DrawGlyphs(0, 0, codes, 4, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr), 0);
  EXPECT_EQ(font.GetWrappedHeight(0, 0, 10, 5, codes, 4), 5);
}

TEST(BitmapFont, ZeroScaleAndMissingStringsDrawNothing) {
  CBitmapFont font;
  MakeFont(font, {10}, 5, 0, 20);
  const uint16_t codes[] = {0, 0};
  EXPECT_EQ(font.DrawScaled(100, 100, codes, 2, 0xFFFFFFFF, FONT_RETURN_END_X, 0.0f, nullptr), 0);
  // A tiny scale puts the pen far off screen; the layout must saturate, not overflow.
  font.DrawScaled(100, 100, codes, 2, 0xFFFFFFFF, FONT_RETURN_END_X, 1e-30f, nullptr);

  g_pStrings = nullptr;
  EXPECT_EQ(font.DrawString(0, 0, 0, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr), 0);
  CStringTable table;
  table.m_nCount = 2;
  table.m_Glyphs = {{0, 0, 0}, {}};
  table.m_Texts = {u"mmm", u""};
  g_pStrings = &table;
  EXPECT_EQ(font.DrawString(0, 0, 0, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr), 30);
  EXPECT_EQ(font.DrawString(0, 0, 1, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr), 0);  // empty entry
  EXPECT_EQ(font.DrawString(0, 0, 2, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr), 0);  // the count
  EXPECT_EQ(font.DrawString(0, 0, 0x10000, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr),
            30);  // 16-bit id
  g_pStrings = nullptr;
}

// A glyph wholly above the clip is skipped but still moves the pen; one straddling the clip's
// top is drawn from the clip top with its upper rows cut away, and one past the bottom is cut.
TEST(BitmapFont, VerticalClipSkipsOrCutsGlyphs) {
  RecordedBatch batch;
  CBitmapFont font;
  MakeFont(font, {10, 10, 10}, 5, 0, 20);
  font.m_YOffset = {-20, 0, 30};
  const uint16_t codes[] = {0, 1, 2};
  // Tops with the full drop of 20 at y = 0: 0, 20 and 50.
  const Rect clip{0, 10, 800, 60};
  font.DrawGlyphs(100, 0, codes, 3, 0xFFFFFFFF, 0, &clip);
  const std::vector<record::Call> draws = record::Of(record::Op::SpriteDraw);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].position.x, 100.0f);  // top 0 straddles 10: drawn from 10, 10 rows cut
  EXPECT_EQ(draws[0].position.y, 10.0f);
  EXPECT_EQ(draws[0].rect.top, 10);
  EXPECT_EQ(draws[1].position.y, 20.0f);
  EXPECT_EQ(draws[1].rect.top, 0);
  EXPECT_EQ(draws[2].position.x, 120.0f);
  EXPECT_EQ(draws[2].rect.bottom, 10);  // top 50, clip bottom 60

  record::Start();
  const Rect below{0, 45, 800, 60};
  font.DrawGlyphs(100, 0, codes, 3, 0xFFFFFFFF, FONT_ANCHOR_TOP, &below);  // tops -20, 0, 30
  const std::vector<record::Call> cut = record::Of(record::Op::SpriteDraw);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].position.x, 120.0f);  // the skipped glyphs still advanced the pen
  EXPECT_EQ(cut[0].position.y, 45.0f);
  EXPECT_EQ(cut[0].rect.top, 15);
}

TEST(BitmapFont, AnchorsDropTheLineByTheLineHeight) {
  RecordedBatch batch;
  CBitmapFont font;
  MakeFont(font, {10}, 5, 0, 21);
  const uint16_t codes[] = {0};
  for (const auto& [flags, y] : {std::pair{0, 121},
                                 {FONT_ANCHOR_MIDDLE, 110},
                                 {FONT_ANCHOR_TOP, 100},
                                 {FONT_ANCHOR_TOP | FONT_ANCHOR_MIDDLE, 100}}) {
    record::Start();
    font.DrawGlyphs(0, 100, codes, 1, 0xFFFFFFFF, flags, nullptr);
    EXPECT_EQ(record::Of(record::Op::SpriteDraw).at(0).position.y, static_cast<float>(y)) << flags;
  }
}

// Wrapped lines are drawn from the text itself: the first line's space stays, the newline is
// never drawn, each line one step lower.
TEST(BitmapFont, WrappedLinesDrawUpToTheirBreakPoints) {
  RecordedBatch batch;
  CBitmapFont font;
  MakeFont(font, {10, 10}, 5, 0, 20);
  const uint16_t codes[] = {0, 0, 0, S, 1, 1, 1, S, 0, N, 1};
  EXPECT_EQ(font.DrawWrapped(50, 0, 60, 30, codes, 11, 0xFFFFFFFF, nullptr, FONT_ANCHOR_TOP), 90);
  const std::vector<record::Call> draws = record::Of(record::Op::SpriteDraw);
  std::vector<std::pair<float, float>> at;
  for (const record::Call& c : draws) at.push_back({c.position.x, c.position.y});
  const std::vector<std::pair<float, float>> expected = {{50, 0},  {60, 0},  {70, 0},  {50, 30},
                                                         {60, 30}, {70, 30}, {85, 30}, {50, 60}};
  EXPECT_EQ(at, expected);
}

TEST(BitmapFont, ScaledLinesLayOutInTheScaledSpaceAndRestoreTheTransform) {
  RecordedBatch batch;
  CBitmapFont font;
  MakeFont(font, {10}, 5, 0, 20);
  const uint16_t codes[] = {0, 0};
  font.DrawScaled(100, 50, codes, 2, 0xFFFFFFFF, FONT_ANCHOR_TOP, 2.0f, nullptr);
  const std::vector<record::Call> draws = record::Of(record::Op::SpriteDraw);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].position.x, 50.0f);
  EXPECT_EQ(draws[0].position.y, 25.0f);
  EXPECT_EQ(draws[1].position.x, 60.0f);
  EXPECT_EQ(draws[0].matrix.m[0][0], 2.0f);
  EXPECT_TRUE(gfx::GetTransform(g_pSprite) == Identity());

  // The scaled layout is float arithmetic: 3 / 0.1f is exactly 30 in float, a row and a column
  // short of it in double.
  record::Start();
  font.DrawScaled(3, 3, codes, 1, 0xFFFFFFFF, FONT_ANCHOR_TOP, 0.1f, nullptr);
  font.DrawScaled(3, 3, codes, 1, 0xFFFFFFFF, 0, 0.1f, nullptr);
  const std::vector<record::Call> tenth = record::Of(record::Op::SpriteDraw);
  ASSERT_EQ(tenth.size(), 2u);
  EXPECT_EQ(tenth[0].position.x, 30.0f);
  EXPECT_EQ(tenth[0].position.y, 30.0f);
  EXPECT_EQ(tenth[1].position.y, 50.0f);  // the line height's drop of 20 in the scaled space
}

// Codes 0xFFFF and 0xFFFE are a space and a newline even in a font with glyphs that far up.
TEST(BitmapFont, NewlineCodeIsNoGlyphInTheLargestFont) {
  CBitmapFont font;
  MakeFont(font, std::vector<int>(0xFFFF, 10), 4, 0, 20);
  const uint16_t codes[] = {0, N, 0, S};
  EXPECT_EQ(font.GetTextWidth(codes, 4), 10 + 10 + 4);
  EXPECT_EQ(font.DrawGlyphs(0, 0, codes, 4, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr),
            10 + 4 + 10 + 4);
}

namespace {

// The game's device on a real offscreen GL context, with the shell's device hooks, so the fonts
// get the device and the letter spacing exactly as at start-up.
class BuiltFontFrame {
 public:
  BuiltFontFrame() {
    app::Callbacks callbacks;
    callbacks.deviceCreated = OnCreateDevice;
    callbacks.deviceReset = OnResetDevice;
    callbacks.deviceLost = OnLostDevice;
    callbacks.deviceDestroyed = OnDestroyDevice;
    app::SetCallbacks(callbacks);
    m_bOk = app::Init(0, nullptr) == 0 && app::CreateMainWindow(u"fonts") == 0 &&
            app::CreateDevice(true) == 0;
  }
  ~BuiltFontFrame() { app::Shutdown(); }
  bool Ok() const { return m_bOk; }

 private:
  bool m_bOk = false;
};

int InkIn(const std::vector<uint8_t>& frame, int left, int top, int right, int bottom) {
  int ink = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, gfx::kFrameHeight); ++y)
    for (int x = std::max(left, 0); x < std::min(right, gfx::kFrameWidth); ++x) {
      const uint8_t* p = &frame[(static_cast<size_t>(y) * gfx::kFrameWidth + x) * 4];
      if (p[0] > 128 && p[1] > 128 && p[2] > 128) ++ink;
    }
  return ink;
}

}  // namespace

// One real frame: a line of text in each built font, loaded as the loading screen loads them.
// Each line must leave light ink inside its measured box and none far outside it. Set
// ORVANDEL_FONT_CAPTURE to a .png path to keep the frame.
TEST(BitmapFont, BuiltFontsDrawReadableInkWhereTheTextIs) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  BuiltFontFrame device;
  ASSERT_TRUE(device.Ok());
  ASSERT_TRUE(LoadStringTable());
  ASSERT_EQ(g_Fonts[2].Load(MediaEntry(MEDIA_FONT2_GLYPHS), MediaEntry(MEDIA_FONT2_PICTURE)), 0);
  ASSERT_EQ(g_Fonts[1].Load(MediaEntry(MEDIA_FONT1_GLYPHS), MediaEntry(MEDIA_FONT1_PICTURE)), 0);
  ASSERT_EQ(g_Fonts[0].Load(MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT0_PICTURE)), 0);
  EXPECT_EQ(g_Fonts[0].m_nLetterSpacing, -3);

  const std::vector<uint16_t> text =
      g_pStrings->TextToGlyphs(u"Orvandel: 123 Apples, Bricks & Stones!");
  const int count = static_cast<int>(text.size());
  gfx::Clear(0xFF000000u);
  gfx::BeginScene();
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  const int tops[3] = {40, 160, 260};
  for (int f = 0; f < 3; ++f)
    g_Fonts[f].DrawGlyphs(50, tops[f], text.data(), count, 0xFFFFFFFFu, FONT_ANCHOR_TOP, nullptr);
  gfx::End(g_pSprite);
  gfx::EndScene();
  std::vector<uint8_t> frame;
  ASSERT_TRUE(gfx::ReadFrame(frame));
  if (const char* path = std::getenv("ORVANDEL_FONT_CAPTURE"))
    image::WritePng(crt::FromUtf8(path), gfx::kFrameWidth, gfx::kFrameHeight, frame.data());

  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    const CBitmapFont& font = g_Fonts[f];
    const int width = font.GetTextWidth(text.data(), count);
    // FONT_ANCHOR_TOP puts the line's bottom on y (glyph offsets are minus the line height).
    const int top = tops[f] + font.m_YOffset[0];
    EXPECT_GT(width, 200);
    EXPECT_LT(width, 760);
    EXPECT_GT(InkIn(frame, 50, top, 50 + width, tops[f]), width);
    EXPECT_EQ(InkIn(frame, 50 + width + 10, top, 800, tops[f]), 0);
  }
  EXPECT_EQ(InkIn(frame, 0, 300, 800, 600), 0);
  delete g_pStrings;
  g_pStrings = nullptr;
}
