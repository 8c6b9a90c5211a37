// Where the builder finds its own sources (texts) and the system fonts it rasterises.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "media/string_ids.h"

constexpr int kStringCount = TEXT_COUNT;

inline std::filesystem::path ContentSourceDir() { return ORVANDEL_CONTENT_SOURCE_DIR; }
inline std::filesystem::path DejaVuFont(const char* file) {
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
}

// Every string of strings_en.txt as glyph codes, by id; false after naming what is wrong.
bool LoadStringCodes(std::vector<std::vector<uint16_t>>* codes);
