// Stub bodies so the crt API links while the real service is written.
#include "platform/crt.h"

namespace crt {
namespace {
RandomGenerator g_random;
}
void SeedRandom(uint32_t seed) { g_random.Seed(seed); }
int Random() { return g_random.Next(); }
std::string ToUtf8(std::u16string_view) { return {}; }
std::u16string FromUtf8(std::string_view) { return {}; }
bool ToUtf8Strict(std::u16string_view, std::string& out) { out.clear(); return false; }
bool FromUtf8Strict(std::string_view, std::u16string& out) { out.clear(); return false; }
std::u16string WidenBytes(std::string_view bytes) {
  std::u16string out;
  for (char c : bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}
std::u16string_view CutUnits(std::u16string_view text, size_t maxUnits) { return text.substr(0, maxUnits); }
std::u16string FormatArgs(const char16_t* format, std::span<const FormatArg>) { return format ? format : u""; }
int FormatFaultCount() { return 0; }
std::string FormatNarrow(const char* format, ...) { return format; }
std::string FormatNarrowV(const char* format, va_list) { return format; }
std::u16string DecodeTextFile(std::span<const uint8_t>) { return {}; }
std::vector<uint8_t> EncodeUtf16TextFile(std::u16string_view) { return {}; }
bool ReadUtf16TextFile(std::u16string_view, std::u16string& text) { text.clear(); return false; }
bool WriteUtf16TextFile(std::u16string_view, std::u16string_view) { return false; }
bool TokenReader::ReadInt(int&) { return false; }
bool TokenReader::ReadToken(std::u16string&, size_t) { return false; }
bool TokenReader::AtEnd() { return true; }
void TokenReader::SkipWhite() {}
LineReader::LineReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
LineReader::LineReader(std::string_view bytes)
    : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}
LineReader::LineReader(os::File& file) : m_pFile(&file) {}
bool LineReader::ReadLine(std::string& line) { line.clear(); return false; }
bool LineReader::Fill() { return false; }
int LineReader::Peek() { return -1; }
bool IsLetterOrDigit(char16_t) { return false; }
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) { return a == b; }
bool UseLocale(const char*) { return false; }
void AppendLogLine(std::u16string_view, std::string_view) {}
void SetLogSink(std::vector<std::string>*) {}
}  // namespace crt
