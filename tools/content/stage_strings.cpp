// Resources/strings.sbs from strings_en.txt.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "archive_writer.h"
#include "content_paths.h"
#include "stages.h"
#include "string_table_writer.h"

// Turns the readable text source into glyph codes, indexed by string id, and writes them with the
// alphabet as one binary table, but only when every text converts.
bool LoadStringCodes(std::vector<std::vector<uint16_t>>* codes) {
  std::ifstream in(ContentSourceDir() / "strings_en.txt", std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "strings: cannot read strings_en.txt\n");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  StringSource src;
  std::string error;
  if (!ParseStringSource(ss.str(), kStringCount, &src, &error)) {
    std::fprintf(stderr, "strings_en.txt:\n%s", error.c_str());
    return false;
  }
  codes->assign(src.texts.size(), {});
  bool ok = true;
  for (size_t id = 0; id < src.texts.size(); ++id) {
    // A failure is noted and the loop goes on, so one run reports each text that cannot be
    // converted.
    if (!TextToCodes(src.texts[id], &(*codes)[id], &error)) {
      std::fprintf(stderr, "strings_en.txt id %zu: %s\n", id, error.c_str());
      ok = false;
    }
  }
  return ok;
}

bool BuildStrings(const std::filesystem::path& out) {
  std::vector<std::vector<uint16_t>> codes;
  if (!LoadStringCodes(&codes)) return false;
  // The codes are positions in Alphabet(), so this same alphabet must go out with them.
  return WriteFileBytes(out / "Resources" / "strings.sbs", StringTableBytes(Alphabet(), codes));
}
