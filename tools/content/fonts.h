// The three bitmap fonts, rasterised from DejaVu with FreeType. Glyph i pictures alphabet
// character i; every glyph rect is the full line box (h = the line height) with y offset
// -line height, and is the advance plus the outline/shadow that the game's negative letter
// spacing overlaps.
#pragma once

#include <cstdint>
#include <vector>

struct FontSpec {
  const char* file;  // DejaVu file name
  int pixelSize;
  int lineHeight;  // LH
  int extraWidth;  // outline/shadow columns added to each advance
  bool outline;    // font 0: a dark outline and drop shadow; fonts 1 and 2: a shadow only
};

const FontSpec& FontSpecOf(int font);  // 0, 1, 2

struct BuiltFont {
  std::vector<uint8_t> spr;  // glyph table entry (47, 48, 50)
  std::vector<uint8_t> png;  // texture entry (46, 49, 51)
  int spaceAdvance = 0;      // the face's own space advance, for the report
};

// False, with a line on stderr, when the font file cannot be read.
bool BuildFont(int font, BuiltFont* out);
