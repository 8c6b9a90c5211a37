#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content_paths.h"
#include "png_writer.h"
#include "sprite_bank_writer.h"
#include "string_table_writer.h"

namespace {

// Font 0 (titles, captions, credits) is big and outlined; 1 (buttons, texts, lists) and
// 2 (tooltips, tutorials, HUD labels) are small with a soft shadow.
const FontSpec kFonts[3] = {
    {"DejaVuSans-Bold.ttf", 29, 40, 3, true},
    {"DejaVuSans-Bold.ttf", 15, 22, 1, false},
    {"DejaVuSans.ttf", 13, 18, 1, false},
};

constexpr int kAtlasWidth = 512;

// One glyph as coverage (0..255) in its w x LH cell.
struct GlyphCell {
  int w = 0;
  std::vector<uint8_t> cover;
};

struct FtFont {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~FtFont() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

int AdvanceOf(FT_Face face, char16_t c) {
  if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
  return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

GlyphCell RenderGlyph(FT_Face face, const FontSpec& style, char16_t c, int baseline) {
  GlyphCell g;
  g.w = AdvanceOf(face, c) + style.extraWidth;
  g.cover.assign(static_cast<size_t>(g.w) * style.lineHeight, 0);
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return g;
  const FT_Bitmap& bm = face->glyph->bitmap;
  int x0 = face->glyph->bitmap_left + (style.outline ? 1 : 0);
  int y0 = baseline - face->glyph->bitmap_top;
  for (unsigned r = 0; r < bm.rows; ++r) {
    for (unsigned col = 0; col < bm.width; ++col) {
      int x = x0 + static_cast<int>(col), y = y0 + static_cast<int>(r);
      if (x < 0 || y < 0 || x >= g.w || y >= style.lineHeight) continue;
      g.cover[static_cast<size_t>(y) * g.w + x] =
          bm.buffer[r * static_cast<unsigned>(bm.pitch) + col];
    }
  }
  return g;
}

uint8_t At(const GlyphCell& g, int lh, int x, int y) {
  if (x < 0 || y < 0 || x >= g.w || y >= lh) return 0;
  return g.cover[static_cast<size_t>(y) * g.w + x];
}

// Straight-alpha "over" of colour (r, g, b) at coverage a onto dst.
void Over(uint8_t* dst, uint8_t r, uint8_t gg, uint8_t b, double a) {
  double da = dst[3] / 255.0, oa = a + da * (1 - a);
  if (oa <= 0) return;
  auto mix = [&](int i, uint8_t c) {
    dst[i] = static_cast<uint8_t>(std::lround((c * a + dst[i] * da * (1 - a)) / oa));
  };
  mix(0, r);
  mix(1, gg);
  mix(2, b);
  dst[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// White fill over a dark outline (font 0) and a drop shadow one pixel down and right.
void PaintGlyph(const GlyphCell& g, const FontSpec& style, RgbaImage* img, int ox, int oy) {
  const int lh = style.lineHeight;
  for (int y = 0; y < lh; ++y) {
    for (int x = 0; x < g.w; ++x) {
      uint8_t* px = img->px.data() + (static_cast<size_t>(oy + y) * img->w + ox + x) * 4;
      int ring = 0, shadow = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          ring = std::max<int>(ring, At(g, lh, x + dx, y + dy));
          if (style.outline) shadow = std::max<int>(shadow, At(g, lh, x - 1 + dx, y - 1 + dy));
        }
      if (!style.outline) shadow = At(g, lh, x - 1, y - 1);
      Over(px, 0, 0, 0, shadow / 255.0 * (style.outline ? 0.55 : 0.6));
      if (style.outline) Over(px, 0x2B, 0x1C, 0x10, ring / 255.0);
      Over(px, 0xFF, 0xFF, 0xFF, At(g, lh, x, y) / 255.0);
    }
  }
}

}  // namespace

const FontSpec& FontSpecOf(int font) { return kFonts[font]; }

bool BuildFont(int font, BuiltFont* out) {
  const FontSpec& style = kFonts[font];
  FtFont ft;
  if (FT_Init_FreeType(&ft.lib) != 0 ||
      FT_New_Face(ft.lib, DejaVuFont(style.file).c_str(), 0, &ft.face) != 0 ||
      FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(style.pixelSize)) != 0) {
    std::fprintf(stderr, "fonts: cannot load %s\n", style.file);
    return false;
  }
  // The line box holds ascent and descent, centred, with the outline/shadow rows below.
  int asc = static_cast<int>(ft.face->size->metrics.ascender >> 6);
  int desc = static_cast<int>(-(ft.face->size->metrics.descender >> 6));
  int baseline = (style.lineHeight - (asc + desc) - (style.outline ? 2 : 1)) / 2 + asc +
                 (style.outline ? 1 : 0);
  out->spaceAdvance = AdvanceOf(ft.face, u' ');

  const std::u16string& abc = Alphabet();
  std::vector<GlyphCell> cells;
  for (char16_t c : abc) {
    // A character the face lacks would draw as its box: the alphabet must not list it.
    if (FT_Get_Char_Index(ft.face, c) == 0) {
      std::fprintf(stderr, "fonts: %s has no glyph for U+%04X\n", style.file, unsigned(c));
      return false;
    }
    cells.push_back(RenderGlyph(ft.face, style, c, baseline));
  }

  SprBank bank;
  bank.flags = spr::kRects | spr::kParts;  // 0x000A: no names, no texture ids, no extras
  int x = 0, y = 0;
  for (const GlyphCell& g : cells) {
    if (x + g.w > kAtlasWidth) x = 0, y += style.lineHeight + 1;
    bank.rects.push_back({0, x, y, g.w, style.lineHeight});
    x += g.w + 1;
  }
  int h = 16;
  while (h < y + style.lineHeight) h *= 2;
  RgbaImage img;
  img.w = kAtlasWidth;
  img.h = h;
  img.px.assign(static_cast<size_t>(img.w) * img.h * 4, 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    PaintGlyph(cells[i], style, &img, bank.rects[i].x, bank.rects[i].y);
    bank.parts.push_back({static_cast<int>(i), 0, -style.lineHeight, 0});
  }
  out->spr = SpriteBankBytes(bank, "font " + std::to_string(font));
  out->png = PngBytes(img);
  return !out->spr.empty() && !out->png.empty();
}
