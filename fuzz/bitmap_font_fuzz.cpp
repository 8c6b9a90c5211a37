// A bitmap font's glyph bank loaded from a "media.sfp" whose entry 0 is the input. A font that
// loads is measured and wrapped over every code it holds plus codes it does not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
    }
    font.Release();
    fuzz::ClearErrorLog();
    return 0;
}
