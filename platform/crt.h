// crt: the C runtime the game is written against, made exact on Linux.
//
// Gives: the game's one random generator (values 0..32767, seeded once at start-up), UTF-8 <->
// UTF-16 conversion, a wide formatter in which "%s" takes a UTF-16 string, a narrow printf
// formatter, UTF-16 LE text files with a byte-order mark and CR LF, whitespace token reading,
// narrow line reading as the game's text-mode line input did (254 bytes, CR LF folded),
// letter/digit tests and case-insensitive comparison in the user's locale, and error-log lines.
//
// Text is `char16_t`, never `wchar_t` (32-bit on Linux). Nothing here changes the process locale,
// which stays "C" so every number parses and prints with a '.' decimal point.
//
// Index: random · UTF-8/16 · Format (template at the foot) · FormatNarrow · UTF-16 text files ·
// TokenReader · LineReader · locale · log lines
#pragma once
#include <cstdarg>
#include <cstdint>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

namespace crt {

// ---- random -------------------------------------------------------------------------------------
constexpr int kRandMax = 32767;

// The portable example generator of the ISO C standard: 15-bit results, repeatable from a seed.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) : m_nState(seed) {}
  void Seed(uint32_t seed) { m_nState = seed; }
  int Next() {
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
  }

 private:
  uint32_t m_nState;
};

// The game's generator: one draw per statement, so the order of draws is the order of statements.
void SeedRandom(uint32_t seed);
int Random();  // 0..32767

// ---- UTF-8 / UTF-16 -----------------------------------------------------------------------------
std::string ToUtf8(std::u16string_view text);    // a lone surrogate becomes U+FFFD
std::u16string FromUtf8(std::string_view text);  // each malformed sequence becomes U+FFFD
// Strict forms for paths: false (out cleared) on a lone surrogate / malformed UTF-8.
bool ToUtf8Strict(std::u16string_view text, std::string& out);
bool FromUtf8Strict(std::string_view text, std::u16string& out);
std::u16string WidenBytes(std::string_view bytes);  // one byte -> one unit (0..255)
// The first `maxUnits` units, one fewer when the cut would split a surrogate pair.
std::u16string_view CutUnits(std::u16string_view text, size_t maxUnits);

// ---- Format: printf-style into UTF-16 -----------------------------------------------------------
// Conversions: %s (const char16_t*, std::u16string, std::u16string_view), %d %u (integers), %x (the
// argument's 32-bit pattern, lower-case hex), %c (one unit), %f %.Nf (floating point), %%. No
// widths or flags. A narrow string has no overload, so passing one does not compile. A conversion
// without a fitting argument is written through literally and counted as a format fault.
class FormatArg {
 public:
  enum class Kind { Integer, Unsigned, Real, Text, Unit };

  template <std::integral T>
  FormatArg(T value) {  // NOLINT: implicit by design
    if constexpr (std::same_as<T, char16_t>) {
      m_kind = Kind::Unit;
      m_nInt = value;
    } else if constexpr (std::is_signed_v<T>) {
      m_kind = Kind::Integer;
      m_nInt = value;
    } else {
      m_kind = Kind::Unsigned;
      m_nUnsigned = value;
    }
  }
  FormatArg(double value) : m_kind(Kind::Real), m_fReal(value) {}
  FormatArg(const char16_t* text) : m_kind(Kind::Text), m_text(text ? text : u""), m_bNull(!text) {}
  FormatArg(const std::u16string& text) : m_kind(Kind::Text), m_text(text) {}
  FormatArg(std::u16string_view text) : m_kind(Kind::Text), m_text(text) {}
  FormatArg(const char*) = delete;  // "%s" is UTF-16 here: widen or convert first
  FormatArg(const std::string&) = delete;
  FormatArg(std::string_view) = delete;
  FormatArg(bool) = delete;
  FormatArg(const void*) = delete;

  Kind kind() const { return m_kind; }
  int64_t integer() const { return m_nInt; }
  uint64_t unsignedValue() const { return m_nUnsigned; }
  double real() const { return m_fReal; }
  std::u16string_view text() const { return m_text; }
  bool isNullText() const { return m_bNull; }

 private:
  Kind m_kind = Kind::Integer;
  int64_t m_nInt = 0;
  uint64_t m_nUnsigned = 0;
  double m_fReal = 0.0;
  std::u16string_view m_text;
  bool m_bNull = false;
};

std::u16string FormatArgs(const char16_t* format, std::span<const FormatArg> args);

template <class... A>
std::u16string Format(const char16_t* format, const A&... args) {
  const FormatArg list[sizeof...(A) + 1] = {FormatArg(args)..., FormatArg(0)};
  return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// Conversions that found no fitting argument, null %s arguments and unused arguments since start.
// Debug builds also say each one on stderr.
int FormatFaultCount();
void ResetFormatFaults();  // the count back to 0, as at start

// ---- FormatNarrow -------------------------------------------------------------------------------
std::string FormatNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatNarrowV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// ---- UTF-16 LE text files -----------------------------------------------------------------------
// Decoding: EF BB BF selects UTF-8, FF FE or no signature UTF-16 LE; the signature is dropped, CR
// LF becomes LF, an odd trailing byte is dropped.
std::u16string DecodeTextFile(std::span<const uint8_t> bytes);
// FF FE, then little-endian units, each LF written as CR LF.
std::vector<uint8_t> EncodeUtf16TextFile(std::u16string_view text);
bool ReadUtf16TextFile(std::u16string_view path, std::u16string& text, size_t maxBytes);
bool WriteUtf16TextFile(std::u16string_view path, std::u16string_view text);  // atomic

// Whitespace-separated tokens as the game's formatted wide input reads them.
// White space: space, tab, LF, VT, FF, CR.
class TokenReader {
 public:
  explicit TokenReader(std::u16string text) : m_text(std::move(text)) {}
  // Skips white space, reads an optional sign and decimal digits (clamped to the int range).
  // False, value untouched, when no digit follows.
  bool ReadInt(int& value);
  // A run of non-white units cut at maxUnits (never inside a surrogate pair); the rest of the run
  // is skipped. False at the end of the text.
  bool ReadToken(std::u16string& token, size_t maxUnits);
  bool AtEnd();  // only white space left

 private:
  void SkipWhite();
  std::u16string m_text;
  size_t m_nPos = 0;
};

// ---- LineReader: narrow lines -------------------------------------------------------------------
// Each ReadLine returns at most 254 bytes, up to and including the line break when it fits. CR LF
// is folded to LF before counting; a lone CR stays. A final line without a break comes back as it
// is. False only at the end with nothing read; over a file whose read failed that is where the read
// failed (File::Failed tells it from the end).
class LineReader {
 public:
  static constexpr size_t kMaxLineBytes = 254;
  explicit LineReader(std::span<const uint8_t> bytes);  // the bytes must outlive the reader
  explicit LineReader(std::string_view bytes);
  explicit LineReader(os::File& file);  // reads from the file's current position
  bool ReadLine(std::string& line);

 private:
  bool Fill();  // true when at least one byte is buffered
  int Peek();   // next byte or -1
  std::span<const uint8_t> m_bytes;
  size_t m_nPos = 0;
  os::File* m_pFile = nullptr;
  std::vector<uint8_t> m_buffer;  // file reads only
};

// ---- locale -------------------------------------------------------------------------------------
// In the user's default locale (C.UTF-8 when that is "C" or cannot be made). Surrogates are never
// letters.
bool IsLetterOrDigit(char16_t unit);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
// Tests pin the locale ("C.UTF-8") so results do not depend on the machine. False when unknown.
bool UseLocale(const char* name);

// ---- log lines ----------------------------------------------------------------------------------
// Appends "hh:mm:ss\t" + the message (no newline added) to the file, opened and closed per message,
// whole or not at all. An empty path writes no file (the folder is not known yet). A line that
// cannot be written (a full disk) goes to stderr at once and is kept, up to 64 of them: the kept
// lines go into their file, in order, before the next line that can be written there, or at
// RetryLogLines. Lines past those 64 are counted, and after the kept ones one line says how many
// were lost.
void AppendLogLine(std::u16string_view logPath, std::string_view utf8Message);
// Writes the kept lines that can be written now (a save just succeeded, the game ends).
void RetryLogLines();
// Forgets the kept lines and the counts of lost ones (tests: each starts as a fresh process).
void ForgetKeptLogLines();
// The service as the process starts: the generator at its first seed, no log sink, no kept line,
// the text locale not chosen yet and no format fault counted.
void Reset();
// Tests collect every message passed to AppendLogLine (without its time) here; nullptr stops it.
void SetLogSink(std::vector<std::string>* messages);

}  // namespace crt
