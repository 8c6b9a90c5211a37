/*
 * Fills the named fields of a string-table sentence and turns their values into text the loaded
 * alphabet can draw. NoticeText copies the sentence piece by piece and looks up each "{name}"; on
 * screen a value passes through DrawableText and then, if its field has a line length, through
 * NoticeFolderText. That order matters, since a "[U+XXXX]" is longer than the character it
 * replaces and must count towards the line.
 */
#include "interface/notice_text.h"

#include <algorithm>

#include "media/string_table.h"

namespace {

bool Drawable(char16_t c) {
  return c == u'\n' || c == u' ' || g_pStrings->m_Alphabet.find(c) != std::u16string::npos;
}

// At least four upper-case digits, as code points are written.
std::u16string Hex(unsigned code) {
  std::u16string digits;
  // Goes through six hex digits from the top and drops leading zeros above the last four: 0x41
  // gives 0041, 0x1F600 gives 1F600.
  for (int shift = 20; shift >= 0; shift -= 4) {
    const unsigned digit = (code >> shift) & 0xF;
    if (digit != 0 || !digits.empty() || shift < 16) digits += u"0123456789ABCDEF"[digit];
  }
  return digits;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string DrawableText(std::u16string_view text) {
  if (!g_pStrings) return std::u16string(text);
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (Drawable(text[i])) {
      out += text[i];
      continue;
    }
    unsigned code = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // For the pair D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
      // without its partner keeps its own code.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    out += u"[U+" + Hex(code) + u"]";
  }
  return out;
}

std::u16string NoticeFolderText(std::u16string_view folder, size_t lineUnits) {
  // At 0 the tail below would start past the end of the path, and substr would throw.
  lineUnits = std::max<size_t>(lineUnits, 4);
  const size_t shown = 3 * lineUnits;
  if (folder.size() > shown) {
    // The end names the folder best; it starts at a '/' where one is near.
    std::u16string_view tail = folder.substr(folder.size() - shown + 3);
    const size_t slash = tail.find(u'/');
    if (slash != std::u16string_view::npos && slash < lineUnits) tail.remove_prefix(slash);
    // With its three dots the text is at most `shown` long, so this recurses only once.
    return NoticeFolderText(u"..." + std::u16string(tail), lineUnits);
  }
  std::u16string out, line;
  size_t start = 0;
  while (start < folder.size()) {
    // Up to and including the next '/', or the rest.
    size_t end = folder.find(u'/', start);
    end = end == std::u16string_view::npos ? folder.size() : end + 1;
    std::u16string_view part = folder.substr(start, end - start);
    start = end;
    // A part longer than a line is cut wherever the line ends.
    while (!part.empty()) {
      // With 10 units, "/home/data/saves" becomes "/home/" and "data/saves". A full line is
      // emptied here, so the take below is at least 1 and the loop ends.
      if (line.size() + part.size() > lineUnits && !line.empty()) {
        out += line + u"\n";
        line.clear();
      }
      const size_t take = std::min(part.size(), lineUnits - line.size());
      line += part.substr(0, take);
      part.remove_prefix(take);
    }
  }
  return out + line;
}

std::u16string NoticeText(int id, const NoticeFields& fields, bool onScreen) {
  const std::u16string_view text = g_pStrings ? g_pStrings->GetText(id) : u"";
  std::u16string out;
  // One pass over the text, so a "{...}" inside a value (a folder may be named so) stays.
  for (size_t i = 0;;) {
    const size_t open = text.find(u'{', i);
    const size_t close = open == std::u16string_view::npos ? open : text.find(u'}', open);
    // Without a further complete pair of braces, the rest is copied as it stands.
    if (close == std::u16string_view::npos) return out += text.substr(i);
    out += text.substr(i, open - i);
    const std::u16string_view name = text.substr(open + 1, close - open - 1);
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const NoticeField& f) { return f.name == name; });
    if (field == fields.end()) {
      out += text.substr(open, close + 1 - open);
    } else {
      const std::u16string value = onScreen ? DrawableText(field->value) : field->value;
      out += onScreen && field->lineUnits > 0 ? NoticeFolderText(value, field->lineUnits) : value;
    }
    i = close + 1;
  }
}
