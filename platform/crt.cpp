// crt: the random generator, UTF-8 <-> UTF-16, the locale-aware letter tests and the log lines.
// The formatters live in crt_format.cpp, text files and readers in crt_text.cpp.
#include "platform/crt.h"

#include <locale.h>
#include <langinfo.h>
#include <wctype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace crt {

// ---- random -------------------------------------------------------------------------------------
namespace {
RandomGenerator g_random;
}  // namespace

void SeedRandom(uint32_t seed) { g_random.Seed(seed); }
int Random() { return g_random.Next(); }

// ---- UTF-8 / UTF-16 -----------------------------------------------------------------------------
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Converts, replacing each fault with U+FFFD; returns whether there was none.
bool Utf16ToUtf8(std::u16string_view in, std::string& out) {
  bool clean = true;
  out.clear();
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t u = in[i];
    char32_t c = u;
    if (IsHighSurrogate(u) && i + 1 < in.size() && IsLowSurrogate(in[i + 1])) {
      c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(in[i + 1]) - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      c = kReplacement;
      clean = false;
    }
    AppendUtf8(out, c);
  }
  return clean;
}

// Length of the well-formed sequence at `in[i]` and its code point, or 0 when malformed
// (overlong forms, surrogates and values past U+10FFFF are malformed).
size_t DecodeUtf8At(std::string_view in, size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(in[i]);
  size_t len = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > in.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(in[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  bool clean = true;
  out.clear();
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    char32_t c = 0;
    size_t len = DecodeUtf8At(in, i, c);
    if (len == 0) {
      // One replacement per bad byte: the next byte may start a good sequence.
      AppendUtf16(out, kReplacement);
      clean = false;
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i += len;
  }
  return clean;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  Utf16ToUtf8(text, out);
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

bool ToUtf8Strict(std::u16string_view text, std::string& out) {
  if (Utf16ToUtf8(text, out)) return true;
  out.clear();
  return false;
}

bool FromUtf8Strict(std::string_view text, std::u16string& out) {
  if (Utf8ToUtf16(text, out)) return true;
  out.clear();
  return false;
}

std::u16string WidenBytes(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::u16string_view CutUnits(std::u16string_view text, size_t maxUnits) {
  if (text.size() <= maxUnits) return text;
  if (maxUnits > 0 && IsHighSurrogate(text[maxUnits - 1])) --maxUnits;
  return text.substr(0, maxUnits);
}

// ---- locale -------------------------------------------------------------------------------------
// A private locale object: the process locale stays "C" so numbers keep their '.' everywhere.
namespace {

locale_t g_locale = nullptr;
bool g_bLocaleChosen = false;

bool IsAsciiOnly(locale_t loc) {
  const char* codeset = nl_langinfo_l(CODESET, loc);
  return codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0;
}

locale_t TextLocale() {
  if (g_bLocaleChosen) return g_locale;
  g_bLocaleChosen = true;
  g_locale = newlocale(LC_ALL_MASK, "", nullptr);
  if (g_locale != nullptr && IsAsciiOnly(g_locale)) {
    freelocale(g_locale);
    g_locale = nullptr;
  }
  if (g_locale == nullptr) g_locale = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
  return g_locale;  // still null: ASCII rules below
}

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

char16_t LowerAscii(char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; }

char16_t Lower(char16_t u, locale_t loc) {
  if (IsSurrogate(u)) return u;
  if (loc == nullptr) return LowerAscii(u);
  return static_cast<char16_t>(towlower_l(static_cast<wint_t>(u), loc));
}

}  // namespace

bool UseLocale(const char* name) {
  locale_t loc = newlocale(LC_ALL_MASK, name, nullptr);
  if (loc == nullptr) return false;
  if (g_locale != nullptr) freelocale(g_locale);
  g_locale = loc;
  g_bLocaleChosen = true;
  return true;
}

bool IsLetterOrDigit(char16_t unit) {
  if (IsSurrogate(unit)) return false;
  locale_t loc = TextLocale();
  if (loc == nullptr) {
    return (unit >= u'0' && unit <= u'9') || (LowerAscii(unit) >= u'a' && LowerAscii(unit) <= u'z');
  }
  return iswalnum_l(static_cast<wint_t>(unit), loc) != 0;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  locale_t loc = TextLocale();
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i], loc) != Lower(b[i], loc)) return false;
  }
  return true;
}

// ---- log lines ----------------------------------------------------------------------------------
namespace {
std::vector<std::string>* g_pLogSink = nullptr;

// Lines a full disk kept out of their log, oldest first; each went to stderr when it failed.
struct KeptLine {
  std::u16string path;
  std::string line;
};
constexpr size_t kMaxKeptLines = 64;
std::vector<KeptLine> g_KeptLines;
// Lines past the kept ones, per log: they are only on stderr, and the log says how many once it
// can be written again, so a gap in it is never silent.
struct LostLines {
  std::u16string path;
  int count = 0;
};
std::vector<LostLines> g_LostLines;
// A write that meets a refused file reports it through the log: that inner line is not kept, and
// does not retry the kept ones in the middle of writing them.
bool g_bWritingLog = false;

bool WriteLine(std::u16string_view path, std::string_view line) {
  return os::AppendWhole(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

std::string StampedLine(std::string_view utf8Message) {
  char time[9];
  os::TimeOfDay(time);
  std::string line;
  line.reserve(9 + utf8Message.size());
  line.append(time, 8).push_back('\t');
  line.append(utf8Message);
  return line;
}

// After the kept lines of `path`, the count of those that did not fit with them.
bool WriteLostCount(std::u16string_view path) {
  auto lost = std::find_if(g_LostLines.begin(), g_LostLines.end(),
                           [&](const LostLines& l) { return l.path == path; });
  if (lost == g_LostLines.end()) return true;
  const std::string line = StampedLine(
      std::to_string(lost->count) +
      " more log lines could not be written while this log had no room; they went to stderr "
      "only\n");
  if (!WriteLine(path, line)) return false;
  g_LostLines.erase(lost);
  return true;
}

void CountLostLine(std::u16string_view path) {
  for (LostLines& lost : g_LostLines)
    if (lost.path == path) {
      ++lost.count;
      return;
    }
  g_LostLines.push_back({std::u16string(path), 1});
}

// The kept lines of `path`, in order, up to the first that still fails, then the count of the
// lost ones; true when nothing is left.
bool WriteKeptLines(std::u16string_view path) {
  bool blocked = false;
  std::erase_if(g_KeptLines, [&](const KeptLine& kept) {
    if (kept.path != path || blocked) return false;
    blocked = !WriteLine(path, kept.line);
    return !blocked;
  });
  return !blocked && WriteLostCount(path);
}

}  // namespace

void SetLogSink(std::vector<std::string>* messages) { g_pLogSink = messages; }

void AppendLogLine(std::u16string_view logPath, std::string_view utf8Message) {
  if (g_pLogSink != nullptr) g_pLogSink->emplace_back(utf8Message);
  if (logPath.empty()) return;
  std::string line = StampedLine(utf8Message);
  const bool inner = g_bWritingLog;
  g_bWritingLog = true;
  // Kept lines first, so the file keeps the order in which things happened.
  const bool written = (inner || WriteKeptLines(logPath)) && WriteLine(logPath, line);
  g_bWritingLog = inner;
  if (written) return;
  // A log that cannot be written (a full disk; a link, not followed) does not swallow the line.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  if (inner) return;
  if (g_KeptLines.size() < kMaxKeptLines)
    g_KeptLines.push_back({std::u16string(logPath), std::move(line)});
  else
    CountLostLine(logPath);
}

void ForgetKeptLogLines() {
  g_KeptLines.clear();
  g_LostLines.clear();
}

void Reset() {
  g_random = RandomGenerator();
  if (g_locale != nullptr) freelocale(g_locale);
  g_locale = nullptr;
  g_bLocaleChosen = false;
  g_pLogSink = nullptr;
  ForgetKeptLogLines();
  g_bWritingLog = false;
  ResetFormatFaults();
}

void RetryLogLines() {
  if (g_bWritingLog) return;
  g_bWritingLog = true;
  std::vector<std::u16string> paths;
  for (const KeptLine& kept : g_KeptLines)
    if (std::find(paths.begin(), paths.end(), kept.path) == paths.end()) paths.push_back(kept.path);
  for (const LostLines& lost : g_LostLines)
    if (std::find(paths.begin(), paths.end(), lost.path) == paths.end()) paths.push_back(lost.path);
  for (const std::u16string& path : paths) WriteKeptLines(path);
  g_bWritingLog = false;
}

}  // namespace crt
