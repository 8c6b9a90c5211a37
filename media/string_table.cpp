/*
 * Keeps two parallel lists by string id, glyph codes and UTF-16 characters, and fills both
 * whenever a slot is written. LoadStringTable replaces g_pStrings and opens the file;
 * CStringTable::Load then takes the bytes into a WordReader and decodes alphabet, count and
 * strings in that order, because each code is looked up in the alphabet. SetString goes the other
 * way, from characters to codes through CharToGlyph.
 */
#include "media/string_table.h"

#include <algorithm>

#include "base/folders.h"
#include "base/log.h"
#include "platform/crt.h"
#include "platform/os.h"

CStringTable* g_pStrings = nullptr;

void ReleaseStrings() {
  delete g_pStrings;
  g_pStrings = nullptr;
}

namespace {

// The table's 16-bit little-endian values, read from memory: the whole file is taken in one read
// (a read for every string made loading it a few thousand system calls).
struct WordReader {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  bool failed = false;  // the read failed part-way: the bytes end where it did

  explicit WordReader(os::File* pStream) {
    const int64_t left = pStream->Size() - pStream->Tell();
    if (left <= 0) return;
    bytes.resize(size_t(left));
    // Shrinks to what arrived, so a short read looks like an early end of file to the readers
    // below.
    bytes.resize(pStream->Read(bytes.data(), bytes.size()));
    failed = pStream->Failed();
  }
  // Up to `count` values; fewer when the file ends first.
  std::vector<uint16_t> Words(size_t count) {
    // `at` never passes the end, so the subtraction cannot wrap. An odd last byte is left over: 7
    // bytes remaining and a count of 5 give 3 values.
    count = std::min(count, (bytes.size() - at) / 2);
    std::vector<uint16_t> words(count);
    for (size_t i = 0; i < count; ++i, at += 2) words[i] = uint16_t(bytes[at] | bytes[at + 1] << 8);
    return words;
  }
  bool U16(uint16_t& value) {
    if (bytes.size() - at < 2) return false;
    value = uint16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return true;
  }
};

// GetText returns this string's buffer for an unknown id, so the pointer outlives the call.
const std::u16string kEmptyText;

}  // namespace

CStringTable::CStringTable() : m_nAlphabetSize(0), m_nCount(0) {}

CStringTable::~CStringTable() { Free(); }

void CStringTable::Free() {
  m_Alphabet.clear();
  m_nAlphabetSize = 0;
  m_nCount = 0;
  m_Glyphs.clear();
  m_Texts.clear();
}

bool CStringTable::Load(os::File* pStream, std::u16string* pWhy) {
  Free();
  if (!pStream) return false;
  WordReader in(pStream);
  uint16_t n = 0;
  bool whole = in.U16(n);
  if (whole) {
    std::vector<uint16_t> alphabet = in.Words(n);
    m_Alphabet.assign(alphabet.begin(), alphabet.end());
    m_nAlphabetSize = int(m_Alphabet.size());
    // A short alphabet stops the load here: m stays 0, the table gets no slots and SetString
    // refuses every id.
    whole = m_nAlphabetSize == n;
  }
  const bool alphabet = whole;
  uint16_t m = 0;
  if (whole) whole = in.U16(m);
  // A file cut short keeps all m slots: those past its end are empty, so the run-time slots
  // still take their texts.
  m_nCount = m;
  m_Glyphs.resize(m);
  m_Texts.resize(m);
  int id = 0;
  for (; id < m_nCount; ++id) {
    uint16_t length = 0;
    if (!in.U16(length)) {
      whole = false;
      break;
    }
    std::vector<uint16_t> codes = in.Words(length);
    // A string cut off part-way still stores the codes it got; the loop breaks only after that.
    whole = codes.size() == length;
    std::u16string& text = m_Texts[id];
    text.resize(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      uint16_t& c = codes[i];
      // A code past the alphabet would index past every font's glyphs: draw a space.
      if (c != GLYPH_NEWLINE && c >= m_nAlphabetSize) c = GLYPH_SPACE;
      text[i] = c == GLYPH_SPACE ? u' ' : c == GLYPH_NEWLINE ? u'\n' : m_Alphabet[c];
    }
    m_Glyphs[id] = std::move(codes);
    if (!whole) break;
  }
  if (whole) return true;
  if (pWhy) {
    // Both breaks skip the increment, so id is still the string that failed. A count of 0 that was
    // really read has already returned true.
    const char16_t* how = in.failed ? u"a read failed" : u"the file ends";
    *pWhy = !alphabet       ? crt::Format(u"%s inside its alphabet", how)
            : m_nCount == 0 ? crt::Format(u"%s before its string count", how)
                            : crt::Format(u"%s at string %d of %d", how, id, m_nCount);
  }
  return false;
}

uint16_t CStringTable::CharToGlyph(char16_t c) const {
  if (c == u'\n') return GLYPH_NEWLINE;
  if (c == u' ') return GLYPH_SPACE;
  const size_t i = m_Alphabet.find(c);
  return i == std::u16string::npos ? GLYPH_SPACE : uint16_t(i);
}

std::vector<uint16_t> CStringTable::TextToGlyphs(const char16_t* szText) const {
  std::vector<uint16_t> glyphs;
  for (const char16_t* p = szText; p && *p; ++p) glyphs.push_back(CharToGlyph(*p));
  return glyphs;
}

bool CStringTable::SetString(int id, const char16_t* szText) {
  // The unsigned cast turns a negative id into a huge one, so one comparison rejects both ends.
  if (!szText || static_cast<unsigned>(id) > unsigned(MAX_STRING_ID) || id >= m_nCount)
    return false;
  m_Glyphs[id] = TextToGlyphs(szText);
  m_Texts[id] = szText;
  return true;
}

int CStringTable::GetLength(int id) const {
  return id >= 0 && id < m_nCount ? int(m_Glyphs[id].size()) : 0;
}

const uint16_t* CStringTable::GetGlyphs(int id) const {
  // An empty slot gives null too. The pointer lasts only until the slot is rewritten or the table
  // is freed.
  return id >= 0 && id < m_nCount && !m_Glyphs[id].empty() ? m_Glyphs[id].data() : nullptr;
}

const char16_t* CStringTable::GetText(int id) const {
  return id >= 0 && id < m_nCount ? m_Texts[id].c_str() : kEmptyText.c_str();
}

std::u16string StringTablePath() { return g_szAppPath + u"Resources/strings.sbs"; }

bool LoadStringTable() {
  delete g_pStrings;
  g_pStrings = new CStringTable;
  os::File file;
  const std::u16string path = StringTablePath();
  if (!file.Open(path, os::FileMode::Read)) {
    LogError("CRITICAL ERROR !!! Could not load strings\n");
    return false;
  }
  std::u16string why;
  if (!g_pStrings->Load(&file, &why))
    LogErrorW(u"%s is damaged (%s): the strings from there on are empty\n", path, why);
  return true;
}
