// The string table loaded from Resources/strings.sbs made of the input. Every glyph code it keeps
// must be a space, a line break or an index inside its alphabet: fonts index their glyphs with it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "media/string_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("Resources/strings.sbs", {data, size});
  fuzz::Check(LoadStringTable(), "the table file was not read");
  const CStringTable& table = *g_pStrings;
  for (int id = -1; id <= table.GetCount(); ++id) {
    const int n = table.GetLength(id);
    const uint16_t* pGlyphs = table.GetGlyphs(id);
    fuzz::Check(n == 0 || pGlyphs, "a string has a length but no glyphs");
    for (int i = 0; i < n; ++i)
      fuzz::Check(pGlyphs[i] == GLYPH_SPACE || pGlyphs[i] == GLYPH_NEWLINE ||
                      pGlyphs[i] < table.m_nAlphabetSize,
                  "a glyph code lies outside the alphabet");
    fuzz::Check(table.GetText(id) != nullptr, "a text is null");
  }
  g_pStrings->SetString(27, u"Anna\n");
  fuzz::ClearErrorLog();
  return 0;
}
