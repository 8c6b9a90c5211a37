// A bitmap font's glyph bank loaded from a "media.sfp" whose entry 0 is the input. A font that
// loads is measured, wrapped and drawn (plain, clipped, aligned and scaled, into a sprite batch
// on the null device) over every code it holds plus codes it does not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

namespace {

void Draw(const CBitmapFont& font, const std::vector<uint16_t>& codes) {
  const int n = static_cast<int>(codes.size());
  const ::Rect clip{10, 5, 300, 40};
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  font.DrawGlyphs(3, 4, codes.data(), n, 0xFFFFFFFF, FONT_RETURN_END_X, nullptr);
  font.DrawGlyphs(3, 4, codes.data(), n, 0xFFFFFFFF, FONT_ALIGN_CENTER | FONT_ANCHOR_MIDDLE, &clip);
  font.DrawGlyphs(3, 4, codes.data(), n, 0xFFFFFFFF, FONT_ALIGN_RIGHT | FONT_ANCHOR_TOP, &clip);
  font.DrawScaled(3, 4, codes.data(), n, 0xFFFFFFFF, FONT_ALIGN_CENTER, 0.5f, &clip);
  font.DrawWrapped(0, 0, 60, 18, codes.data(), n, 0xFFFFFFFF, &clip, 0);
  gfx::End(g_pSprite);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  fuzz::StartNullSpriteBatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteSingleEntryArchive("media.sfp", "font.spr", {data, size});
  CBitmapFont& font = g_Fonts[0];
  if (font.Load(0, 1) == 0) {
    std::vector<uint16_t> codes;
    for (int i = 0; i < font.m_nGlyphCount + 2 && i < 600; ++i)
      codes.push_back(static_cast<uint16_t>(i));
    codes.push_back(GLYPH_SPACE);
    codes.push_back(GLYPH_NEWLINE);
    const int n = static_cast<int>(codes.size());
    font.GetTextWidth(codes.data(), n);
    for (int nMaxWidth : {0, 1, 40, 100000})
      font.GetWrappedHeight(0, 0, nMaxWidth, 20, codes.data(), n);
    Draw(font, codes);
  }
  font.Release();
  fuzz::ClearErrorLog();
  return 0;
}
