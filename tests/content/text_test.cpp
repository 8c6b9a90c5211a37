// strings.sbs and the three fonts: the table's shape, the alphabet the fonts picture, and the
// layout limits of the texts, measured with the generated glyph widths the way the game's font
// code measures and wraps them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>

#include "content_paths.h"
#include "fonts.h"
#include "media/media_entries.h"
#include "pack_reader.h"
#include "string_table_writer.h"

namespace {

constexpr uint16_t kSpace = 0xFFFF, kNewline = 0xFFFE;
const int kLineHeight[3] = {40, 22, 18};
const int kSpacing[3] = {-3, -1, -1};

const StringFile& Strings() {
  static StringFile f = ParseStrings(ReadFileBytes(BinDir() / "Resources" / "strings.sbs"));
  return f;
}

struct Font {
  Bank glyphs;
  std::vector<uint8_t> raw;
  int space = 0;
};

const Font& FontOf(int i) {
  static Font fonts[3];
  static bool loaded = false;
  if (!loaded) {
    Pack media = ReadPack(BinDir() / "Resources" / "media.sfp");
    const int entry[3] = {MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT1_GLYPHS),
                          MediaEntry(MEDIA_FONT2_GLYPHS)};
    for (int f = 0; f < 3; ++f) {
      fonts[f].raw = media.entries.at(static_cast<size_t>(entry[f])).bytes;
      fonts[f].glyphs = ParseBank(fonts[f].raw);
      fonts[f].space = fonts[f].glyphs.rects.empty() ? 0 : fonts[f].glyphs.rects[0].w / 3;
    }
    loaded = true;
  }
  return fonts[i];
}

int Advance(int font, uint16_t c) {
  if (c == kSpace || c == kNewline) return FontOf(font).space;
  return FontOf(font).glyphs.rects.at(c).w + kSpacing[font];
}

int Width(int font, const std::vector<uint16_t>& s) {
  int w = 0;
  for (uint16_t c : s) w += c == kNewline ? 0 : Advance(font, c);
  return w;
}

// Greedy wrapping: a line ends once it reaches the width at a break point (a space, a line
// break or the last code); a word longer than the width is never split.
int WrappedLines(int font, const std::vector<uint16_t>& s, int maxWidth) {
  if (s.empty()) return 0;
  const size_t last = s.size() - 1;
  int lines = 0;
  for (size_t start = 0;;) {
    int w = 0;
    long brk = -1;
    for (size_t j = start; j < s.size(); ++j) {
      if (w >= maxWidth && brk >= 0) break;
      uint16_t c = s[j];
      if (c == kSpace || c == kNewline || j == last) brk = static_cast<long>(j);
      w += Advance(font, c);
      if (c == kNewline) w = maxWidth + 1;
    }
    ++lines;
    if (brk < 0 || static_cast<size_t>(brk) == last) return lines;
    start = static_cast<size_t>(brk) + 1;
  }
}

const std::vector<uint16_t>& Text(int id) { return Strings().strings.at(static_cast<size_t>(id)); }

std::vector<uint16_t> Join(int a, int b) {
  std::vector<uint16_t> s = Text(a);
  s.push_back(kSpace);
  s.insert(s.end(), Text(b).begin(), Text(b).end());
  return s;
}

std::string Utf8(const std::vector<uint16_t>& s) {
  std::string out;
  for (uint16_t c : s)
    out += c == kSpace ? ' ' : (c == kNewline ? '\n' : static_cast<char>(Strings().alphabet.at(c)));
  return out;
}

const int kUnused[] = {0,  1,  6,  7,  11, 14, 21, 22, 28, 51,  52,  53,  72,  74, 76,
                       79, 80, 82, 83, 84, 90, 94, 98, 99, 102, 105, 162, 163, 293};

bool IsSlot(int id) {
  static const int slots[] = {27, 42, 43, 44, 45, 46, 47, 48, 49, 50,  77, 78,
                              81, 85, 86, 87, 88, 89, 92, 96, 97, 238, 239};
  return std::count(std::begin(slots), std::end(slots), id) || (id >= 215 && id <= 234);
}

}  // namespace

TEST(BuiltStrings, TableShapeAlphabetAndSlots) {
  const StringFile& f = Strings();
  ASSERT_TRUE(f.ok) << "no trailing or missing bytes";
  ASSERT_EQ(f.strings.size(), size_t(kStringCount));
  const std::u16string& a = f.alphabet;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a.find(a[i]), i) << "character twice";
    EXPECT_TRUE((a[i] > u' ' && a[i] < 0x7F) || (a[i] > 0xA0 && a[i] != 0xAD)) << i;
  }
  // What paths hold: every printable ASCII character and the letters of home folders.
  for (char16_t c = u'!'; c < 0x7F; ++c) EXPECT_NE(a.find(c), std::u16string::npos) << int(c);
  for (char16_t c : std::u16string(u"\u00e9\u00f8\u00df\u0142\u0131\u0160"))
    EXPECT_NE(a.find(c), std::u16string::npos) << int(c);
  EXPECT_EQ(a.at(75), u'|') << "the edit control draws code 75 as its caret";
  for (char16_t c :
       std::u16string(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.%+-/!x"))
    EXPECT_NE(a.find(c), std::u16string::npos) << static_cast<char>(c);
  for (const auto& s : f.strings)
    for (uint16_t c : s) EXPECT_TRUE(c < a.size() || c == kSpace || c == kNewline);
  for (int id : kUnused) EXPECT_TRUE(Text(id).empty()) << id;
  for (int id = 0; id < kStringCount; ++id)
    if (!IsSlot(id) && std::count(std::begin(kUnused), std::end(kUnused), id) == 0) {
      EXPECT_FALSE(Text(id).empty()) << id;
    }
  for (int id : {42, 43, 44, 45, 46, 47, 48, 49, 50, 81, 97}) EXPECT_EQ(Utf8(Text(id)), "0") << id;
  EXPECT_EQ(Utf8(Text(92)), Utf8(Text(91)) + " !");
  for (int id = 205; id <= 214; ++id) {
    std::string name = Utf8(Text(id));
    EXPECT_LE(name.size(), 10u) << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
  }
}

TEST(BuiltFonts, GlyphTablesFillTheLineBox) {
  const size_t n = Strings().alphabet.size();
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE("font " + std::to_string(f));
    const Font& font = FontOf(f);
    const Bank& g = font.glyphs;
    ASSERT_EQ(font.raw.at(0), '0');
    EXPECT_EQ(g.flags, 0x000A);
    EXPECT_EQ(font.raw.at(7), 0) << "no texture names";
    EXPECT_EQ(g.rects.size(), g.parts.size());
    EXPECT_GE(g.rects.size(), n);
    EXPECT_EQ(g.invalidWidths, 0);
    for (size_t i = 0; i < g.rects.size(); ++i) {
      EXPECT_EQ(g.rects[i].h, kLineHeight[f]) << i;
      EXPECT_EQ(g.parts[i].oy, -kLineHeight[f]) << i;
    }
    EXPECT_LE(kLineHeight[1], 24);
    // a third of glyph 0 ('m') stands in for the space: it must match the face's own space
    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    std::string file = std::string("/usr/share/fonts/truetype/dejavu/") + FontSpecOf(f).file;
    ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(FontSpecOf(f).pixelSize));
    FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
    int space = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    EXPECT_LE(std::abs(font.space - space), 1) << font.space << " vs " << space;
    // glyph 75 is the caret: a thin upright bar
    Pack media = ReadPack(BinDir() / "Resources" / "media.sfp");
    const int tex[3] = {MediaEntry(MEDIA_FONT0_PICTURE), MediaEntry(MEDIA_FONT1_PICTURE),
                        MediaEntry(MEDIA_FONT2_PICTURE)};
    Image img = DecodePng(media.entries.at(static_cast<size_t>(tex[f])).bytes);
    const PackRect& r = g.rects.at(75);
    int x0 = r.w, x1 = -1, y0 = r.h, y1 = -1;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        if (img.Alpha(r.x + x, r.y + y) > 128)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_LE(x1 - x0, 6);
    EXPECT_GE(y1 - y0, r.h / 2);
    // Every character of the alphabet is drawn: none stands blank for one the face lacks.
    for (size_t i = 0; i < n; ++i) {
      const PackRect& glyph = g.rects.at(i);
      int ink = 0;
      for (int y = 0; y < glyph.h; ++y)
        for (int x = 0; x < glyph.w; ++x) ink += img.Alpha(glyph.x + x, glyph.y + y) > 128;
      EXPECT_GT(ink, 0) << "U+" << std::hex << int(Strings().alphabet[i]);
    }
  }
}

TEST(BuiltStrings, TextsFitWhereTheGameDrawsThem) {
  struct Line {
    int id, font;
    double scale;
    int max;
  };
  std::vector<Line> lines = {
      // buttons (caption within the button less its caps) and labels in font 1
      {20, 1, 1, 160},
      {23, 1, 1, 160},
      {31, 1, 1, 160},
      {56, 1, 1, 160},
      {57, 1, 1, 160},
      {13, 1, 1, 160},
      {12, 1, 1, 160},
      {5, 1, 1, 170},
      {25, 1, 1, 150},
      {26, 1, 1, 150},
      {35, 1, 1, 150},
      {17, 1, 1, 150},
      {16, 1, 1, 270},
      {24, 1, 1, 270},
      {18, 1, 1, 230},
      {33, 1, 1, 230},
      {161, 1, 1, 150},
      {73, 1, 1, 600},
      // titles, drawn at 70 %
      {4, 0, 0.7, 450},
      {5, 0, 0.7, 450},
      {12, 0, 0.7, 450},
      {13, 0, 0.7, 450},
      {26, 0, 0.7, 450},
      {29, 0, 0.7, 450},
      {34, 0, 0.7, 450},
      {54, 0, 0.7, 450},
      {71, 0, 0.7, 450},
      // board captions and results rows in font 0
      {10, 0, 1, 700},
      {19, 0, 1, 700},
      {63, 0, 1, 700},
      {70, 0, 1, 700},
      {71, 0, 1, 700},
      {59, 0, 0.8, 700},
      {60, 0, 0.8, 700},
      {61, 0, 0.8, 700},
      {62, 0, 0.8, 700},
      {58, 0, 1, 330},
      {65, 0, 1, 330},
      {66, 0, 1, 330},
      {67, 0, 1, 330},
      {69, 0, 1, 330},
      {68, 0, 0.6, 1100},
      {237, 0, 1.6, 440},
      // font 2 labels
      {93, 2, 1, 350},
      {104, 2, 1, 300},
  };
  for (int id : {240, 242, 246, 249, 255}) lines.push_back({id, 1, 1, 360});  // credits page heads
  for (int id = 241; id <= 260; ++id)
    if (id != 242 && id != 246 && id != 249 && id != 255) lines.push_back({id, 0, 1, 360});
  for (int id = 107; id <= 111; ++id) lines.push_back({id, 1, 1, 700});
  for (int id = 326; id <= 345; ++id) lines.push_back({id, 1, 1, 220});
  for (const Line& l : lines)
    EXPECT_LE(Width(l.font, Text(l.id)) * l.scale, l.max)
        << l.id << " \"" << Utf8(Text(l.id)) << "\"";
  // "Level 100" in font 2 fits the HUD caption
  std::vector<uint16_t> caption = Text(101);
  caption.push_back(kSpace);
  for (char c : std::string("100"))
    caption.push_back(static_cast<uint16_t>(Strings().alphabet.find(static_cast<char16_t>(c))));
  EXPECT_LE(Width(2, caption), 100);
  for (int id : {2, 3, 103, 91}) EXPECT_LE(Text(id).size(), 12u) << id;
  EXPECT_LE(Text(38).size(), 30u);
}

TEST(BuiltStrings, WrappedTextsStayWithinTheirLineBudgets) {
  struct Wrap {
    int first, last, font, width, maxLines;
  };
  const Wrap wraps[] = {
      {8, 8, 1, 290, 8},
      {9, 9, 1, 290, 8},
      {15, 15, 1, 290, 5},
      {32, 32, 1, 290, 8},
      {39, 39, 1, 290, 4},
      {40, 41, 1, 340, 5},
      {55, 55, 1, 290, 5},
      {95, 95, 1, 290, 9},
      {36, 37, 1, 400, 4},
      {141, 160, 2, 230, 5},
      {164, 177, 2, 400, 6},
      {178, 179, 2, 300, 4},
      {180, 185, 2, 400, 6},
      {186, 204, 2, 400, 7},
      {261, 292, 1, 600, 3},
      // the full player list's message, the further name entry's narrower text
      {30, 30, 1, 340, 5},
      {15, 15, 1, 280, 5},
      // dialogue lines: two text lines each keeps a five-line dialogue inside 440 px
      {294, 325, 1, 500, 2},
  };
  for (const Wrap& w : wraps)
    for (int id = w.first; id <= w.last; ++id)
      EXPECT_LE(WrappedLines(w.font, Text(id), w.width), w.maxLines)
          << id << " \"" << Utf8(Text(id)) << "\"";
  // every hint phrase reads with every building's hint name inside the 150-px bubble
  for (int phrase = 112; phrase <= 120; ++phrase)
    for (int name = 121; name <= 140; ++name)
      EXPECT_LE(WrappedLines(2, Join(phrase, name), 150), 4) << phrase << " + " << name;
}

TEST(FontMeasure, WrapsLikeTheGameDoes) {
  // guards the test's own wrapping against the font code's worked example: three three-letter
  // words, letters 10 wide, spaces 5, spacing 0, max 60 -> two lines
  Font& f = const_cast<Font&>(FontOf(1));
  Bank saved = f.glyphs;
  int savedSpace = f.space;
  for (PackRect& r : f.glyphs.rects) r.w = 10 - kSpacing[1];
  f.space = 5;
  std::vector<uint16_t> s = {1, 1, 1, kSpace, 1, 1, 1, kSpace, 1, 1, 1};
  EXPECT_EQ(WrappedLines(1, s, 60), 2);
  std::vector<uint16_t> forced = {1, kNewline, 1};
  EXPECT_EQ(WrappedLines(1, forced, 600), 2);
  f.glyphs = saved;
  f.space = savedSpace;
}

// Texts past the first table are written by name: the builder places each by the one list the
// game reads, and refuses what would let two texts share an id.
TEST(StringSource, NamedTextsTakeTheirIdsFromTheOneList) {
  const int count = kFirstNamedText + 2;
  std::string base;
  for (int id = 0; id < kFirstNamedText; ++id) base += std::to_string(id) + ": t\n";
  StringSource src;
  std::string error;
  ASSERT_TRUE(ParseStringSource(
      base + std::string(kNamedTexts[1]) + ": second\n" + kNamedTexts[0] + ": first\n", count, &src,
      &error))
      << error;
  EXPECT_EQ(src.texts[size_t(kFirstNamedText)], "first");
  EXPECT_EQ(src.texts[size_t(kFirstNamedText) + 1], "second");
  const struct {
    const char* what;
    std::string lines;
  } refused[] = {
      {"a named text by its number",
       std::to_string(kFirstNamedText) + ": a\n" + kNamedTexts[1] + ": b\n"},
      {"a name twice", std::string(kNamedTexts[0]) + ": a\n" + kNamedTexts[0] + ": b\n"},
      {"a name the list lacks", std::string(kNamedTexts[0]) + ": a\nTEXT_NOT_LISTED: b\n"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(ParseStringSource(base + c.lines, count, &src, &error)) << c.what;
    EXPECT_NE(error.find("bad or repeated id"), std::string::npos) << c.what << ": " << error;
  }
}
