#include "string_table_writer.h"

#include <sstream>

#include "byte_writer.h"
#include "media/string_ids.h"

const std::u16string& Alphabet() {
  static const std::u16string kAlphabet = [] {
    std::u16string abc =
        u"mabcdefghijklnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?'-+/%:()\"|&;*="
        u"#$<>@[\\]^_`{}~";
    // The letters and signs of Latin-1 and Latin Extended-A, so a folder named after a player
    // (a home folder, a user name) shows as it is written; the soft hyphen draws nothing.
    for (char16_t c = 0xA1; c <= 0x17F; ++c)
      if (c != 0xAD) abc += c;
    return abc;
  }();
  return kAlphabet;
}

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// "\n" in the source is a forced line break; a space written as "\s" keeps a text's trailing
// space visible in the file.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 's')) {
      out += s[i + 1] == 'n' ? '\n' : ' ';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A line's id: its number, below the named texts, or its name from media/string_ids.h. A named
// text written by number is refused, so every new text takes its id from that one list.
int LineId(const std::string& key) {
  if (key.empty()) return -1;
  if (key.find_first_not_of("0123456789") != std::string::npos) return NamedTextId(key);
  if (key.size() > 6) return -1;
  const int id = std::stoi(key);
  return id < kFirstNamedText ? id : -1;
}

}  // namespace

bool ParseStringSource(const std::string& source, int count, StringSource* out,
                       std::string* error) {
  out->texts.assign(static_cast<size_t>(count), "");
  std::vector<bool> seen(static_cast<size_t>(count), false);
  std::istringstream in(source);
  std::string line, errors;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t colon = t.find(':');
    const int id = colon == std::string::npos ? -1 : LineId(t.substr(0, colon));
    if (id < 0 || id >= count || seen[static_cast<size_t>(id)]) {
      errors += "line " + std::to_string(n) + ": bad or repeated id: " + t + "\n";
      continue;
    }
    seen[static_cast<size_t>(id)] = true;
    out->texts[static_cast<size_t>(id)] = Unescape(Trim(t.substr(colon + 1)));
  }
  for (int id = 0; id < count; ++id)
    if (!seen[static_cast<size_t>(id)]) errors += "id " + std::to_string(id) + " missing\n";
  if (error) *error = errors;
  return errors.empty();
}

bool TextToCodes(const std::string& text, std::vector<uint16_t>* codes, std::string* error) {
  codes->clear();
  const std::u16string& abc = Alphabet();
  for (unsigned char c : text) {
    if (c == ' ') {
      codes->push_back(kGlyphSpace);
    } else if (c == '\n') {
      codes->push_back(kGlyphNewline);
    } else {
      size_t i = c < 0x80 ? abc.find(static_cast<char16_t>(c)) : std::u16string::npos;
      if (i == std::u16string::npos) {
        if (error)
          *error = "character '" + std::string(1, static_cast<char>(c)) + "' (byte " +
                   std::to_string(c) + ") is not in the alphabet, in: " + text;
        return false;
      }
      codes->push_back(static_cast<uint16_t>(i));
    }
  }
  return true;
}

std::vector<uint8_t> StringTableBytes(const std::u16string& alphabet,
                                      const std::vector<std::vector<uint16_t>>& strings) {
  ByteWriter w;
  w.U16(static_cast<uint32_t>(alphabet.size()));
  for (char16_t c : alphabet) w.U16(c);
  w.U16(static_cast<uint32_t>(strings.size()));
  for (const std::vector<uint16_t>& s : strings) {
    w.U16(static_cast<uint32_t>(s.size()));
    for (uint16_t c : s) w.U16(c);
  }
  return w.Take();
}
