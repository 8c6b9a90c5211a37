// strings.sbs: the alphabet (one UTF-16 unit per glyph), then every text as glyph codes
// (0xFFFF a space, 0xFFFE a line break, else an alphabet index). The texts come from a readable
// source file of "id: text" lines; any character outside the alphabet is an error, because the
// fonts have no glyph for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kGlyphSpace = 0xFFFF;
constexpr uint16_t kGlyphNewline = 0xFFFE;

// The game's alphabet: 'm' first (a third of its width is the space advance), then the other
// letters, digits, punctuation, the caret '|' at 75, four spare signs, the rest of printable
// ASCII and the letters and signs of Latin-1 and Latin Extended-A (what paths hold most).
const std::u16string& Alphabet();

struct StringSource {
  std::vector<std::string> texts;  // by id, UTF-8, "\n" already turned into line breaks
};

// Parses "id: text" lines ('#' starts a comment line; "\n" in a text is a line break); a text
// named in media/string_ids.h is given by its name in place of its id, never by its number. Every
// id from 0 to count - 1 must appear exactly once. False with the reasons in *error.
bool ParseStringSource(const std::string& source, int count, StringSource* out, std::string* error);

// Glyph codes of one UTF-8 text; false, naming the character, when one is outside the alphabet.
bool TextToCodes(const std::string& text, std::vector<uint16_t>* codes, std::string* error);

std::vector<uint8_t> StringTableBytes(const std::u16string& alphabet,
                                      const std::vector<std::vector<uint16_t>>& strings);
