// crt: UTF-16 LE text files, the whitespace token reader and the narrow line reader.
#include <climits>

#include "platform/crt.h"

namespace crt {

// ---- UTF-16 LE text files -----------------------------------------------------------------------
namespace {

// Converts between stored bytes and UTF-16 text, and reads tokens and lines from text or bytes
// already loaded or from an open file. Whole files are decoded first and then have their CR LF
// pairs folded, while LineReader folds them byte by byte as it goes. Both readers keep a position
// that moves forward only, so calls continue where the last one stopped.
std::u16string FoldCrLf(std::u16string text) {
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the CR directly before an LF goes: CR CR LF becomes CR LF. Writing in place works
    // because `out` never passes `i`.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
  return text;
}

}  // namespace

std::u16string DecodeTextFile(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    std::string_view utf8(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
    return FoldCrLf(FromUtf8(utf8));
  }
  size_t start = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;
  std::u16string text;
  text.reserve((bytes.size() - start) / 2);
  // Needs two bytes per unit: 41 00 42 gives "A" and leaves the 42 out.
  for (size_t i = start; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return FoldCrLf(std::move(text));
}

std::vector<uint8_t> EncodeUtf16TextFile(std::u16string_view text) {
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + text.size() * 2);
  auto put = [&bytes](char16_t u) {
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  };
  for (char16_t u : text) {
    // A CR already before the LF is kept, giving CR CR LF, which decoding folds back to the same
    // CR LF.
    if (u == u'\n') put(u'\r');
    put(u);
  }
  return bytes;
}

bool ReadUtf16TextFile(std::u16string_view path, std::u16string& text, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  // Cleared first, so a failed read leaves the text empty.
  text.clear();
  if (!os::ReadWholeFile(path, bytes, maxBytes)) return false;
  text = DecodeTextFile(bytes);
  return true;
}

bool WriteUtf16TextFile(std::u16string_view path, std::u16string_view text) {
  return os::WriteFileAtomic(path, EncodeUtf16TextFile(text));
}

// ---- TokenReader --------------------------------------------------------------------------------
namespace {
bool IsWhite(char16_t u) { return u == u' ' || (u >= u'\t' && u <= u'\r'); }
bool IsDigit(char16_t u) { return u >= u'0' && u <= u'9'; }
}  // namespace

void TokenReader::SkipWhite() {
  while (m_nPos < m_text.size() && IsWhite(m_text[m_nPos])) ++m_nPos;
}

bool TokenReader::AtEnd() {
  SkipWhite();
  return m_nPos >= m_text.size();
}

bool TokenReader::ReadInt(int& value) {
  SkipWhite();
  // A local position, so on failure a sign is not consumed: after "-x" fails here, ReadToken still
  // returns "-x".
  size_t k = m_nPos;
  bool negative = false;
  if (k < m_text.size() && (m_text[k] == u'-' || m_text[k] == u'+')) negative = m_text[k++] == u'-';
  if (k >= m_text.size() || !IsDigit(m_text[k])) return false;
  long long magnitude = 0;
  for (; k < m_text.size() && IsDigit(m_text[k]); ++k) {
    // Saturate: a hand-edited count of a thousand digits must not wrap into a small number.
    if (magnitude <= static_cast<long long>(INT_MAX) + 1)
      magnitude = magnitude * 10 + (m_text[k] - u'0');
  }
  // For 12345678901 the magnitude stops growing once past the limit and is clamped to 2147483647;
  // further digits are still skipped. -2147483648 comes through exactly.
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) signedValue = INT_MAX;
  if (signedValue < INT_MIN) signedValue = INT_MIN;
  value = static_cast<int>(signedValue);
  // Stops right after the last digit, so "12ab" gives 12 and leaves "ab" as the next token.
  m_nPos = k;
  return true;
}

bool TokenReader::ReadToken(std::u16string& token, size_t maxUnits) {
  SkipWhite();
  if (m_nPos >= m_text.size()) return false;
  size_t end = m_nPos;
  while (end < m_text.size() && !IsWhite(m_text[end])) ++end;
  std::u16string_view run(m_text.data() + m_nPos, end - m_nPos);
  token.assign(CutUnits(run, maxUnits));
  // Moves past the whole run, not just the part returned: with maxUnits 4, "abcdef gh" gives
  // "abcd" and then "gh".
  m_nPos = end;
  return true;
}

// ---- LineReader ---------------------------------------------------------------------------------
LineReader::LineReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

LineReader::LineReader(std::string_view bytes)
    : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

// Keeps only a pointer, so the file must outlive the reader.
LineReader::LineReader(os::File& file) : m_pFile(&file) {}

bool LineReader::Fill() {
  if (m_nPos < m_bytes.size()) return true;
  if (m_pFile == nullptr) return false;
  // Reached only when every buffered byte is used, because resizing can invalidate the view in
  // m_bytes. The file is read ahead in blocks, so its own position may be past the last line
  // returned.
  m_buffer.resize(4096);
  size_t got = m_pFile->Read(m_buffer.data(), m_buffer.size());
  m_buffer.resize(got);
  m_bytes = m_buffer;
  m_nPos = 0;
  return got > 0;
}

// Bytes come back as 0..255, so 0xFF is not mistaken for the end.
int LineReader::Peek() { return Fill() ? m_bytes[m_nPos] : -1; }

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  while (line.size() < kMaxLineBytes) {
    int c = Peek();
    if (c < 0) break;
    // Advance before peeking for the LF: when the CR ends a block, Peek then loads the next one
    // and the pair is still folded.
    ++m_nPos;
    // Text-mode input: CR LF is one LF before anything is counted, so "ab\r\n" is 3 bytes.
    if (c == '\r' && Peek() == '\n') {
      ++m_nPos;
      c = '\n';
    }
    line.push_back(static_cast<char>(c));
    // With 254 bytes before the break, the first call returns those and the next returns "\n"
    // alone.
    if (c == '\n') break;
  }
  // A blank line holds its "\n", so it still returns true.
  return !line.empty();
}

}  // namespace crt
