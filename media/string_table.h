// The string table: every text the game shows, loaded from Resources/strings.sbs. Texts are
// stored as glyph codes over a small alphabet, so fonts draw them with no character conversion:
// GLYPH_SPACE is a blank, GLYPH_NEWLINE a forced line break, any other code an alphabet index
// (glyph i of every font pictures alphabet character i).
//
// File: u16 alphabet size N, N UTF-16 units, u16 string count M, then M records of u16 length L
// and L u16 glyph codes. A truncated file keeps the strings read whole before its end; a code at
// or beyond N reads as a space.
//
// Life: the loading screen creates g_pStrings with LoadStringTable (a missing file logs one line
// and still leaves an empty table, so g_pStrings is never null after that step and draws nothing);
// ReleaseGlobals deletes it. Run-time slots (numbers, names, captions) are written with SetString
// and drawn by id like fixed texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/string_ids.h"

namespace os {
class File;
}

inline constexpr uint16_t GLYPH_SPACE = 0xFFFF;
inline constexpr uint16_t GLYPH_NEWLINE = 0xFFFE;
// Highest id SetString accepts: the game's table holds ids 0 to TEXT_COUNT - 1.
inline constexpr int MAX_STRING_ID = TEXT_COUNT - 1;

class CStringTable {
 public:
  CStringTable();
  ~CStringTable();

  // Reads a whole table from a stream at the file's start, replacing what was held. True when the
  // file held every string it promised; otherwise what was read is kept and `pWhy` says where
  // the file failed ("the file ends inside string 12 of 346").
  bool Load(os::File* pStream, std::u16string* pWhy = nullptr);
  void Free();

  // '\n' -> GLYPH_NEWLINE; ' ' and characters the alphabet lacks -> GLYPH_SPACE; otherwise the
  // first alphabet index holding the character.
  uint16_t CharToGlyph(char16_t c) const;
  // One glyph code per character of a zero-terminated text (null gives none).
  std::vector<uint16_t> TextToGlyphs(const char16_t* szText) const;
  // Slot id now holds the text: true. False, with nothing changed, for a null text, an id above
  // MAX_STRING_ID or an id at or above the loaded count.
  bool SetString(int id, const char16_t* szText);

  // Readers: an id outside 0..count-1 gives an empty string (length 0, glyphs null, text u"").
  int GetCount() const { return m_nCount; }
  int GetLength(int id) const;
  const uint16_t* GetGlyphs(int id) const;
  const char16_t* GetText(int id) const;

  std::u16string m_Alphabet;                    // character of each glyph index
  int m_nAlphabetSize;                          // look-ups stay below this
  int m_nCount;                                 // ids 0 to m_nCount - 1
  std::vector<std::vector<uint16_t>> m_Glyphs;  // per id, its glyph codes (no terminator)
  std::vector<std::u16string> m_Texts;          // per id, the same text as characters
};

// "<g_szAppPath>Resources/strings.sbs".
std::u16string StringTablePath();
// Creates g_pStrings (deleting an earlier table) from StringTablePath(). A missing file logs
// "CRITICAL ERROR !!! Could not load strings\n" and leaves an empty table; a damaged one logs
// its path and where it failed. Returns whether the file was read.
bool LoadStringTable();

extern CStringTable* g_pStrings;
void ReleaseStrings();  // no table, as before loading
