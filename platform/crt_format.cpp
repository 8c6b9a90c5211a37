// crt: the wide formatter (where "%s" is a UTF-16 string) and the narrow printf formatter.
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/crt.h"

namespace crt {

namespace {

// Turns a UTF-16 format and its typed arguments into text by walking the format once: plain units
// are copied, and each conversion takes the next argument in order. ParseSpec finds where a
// conversion ends, AppendConversion checks the argument's kind and writes it, and what does not
// fit is copied literally and counted here. The narrow formatter shares none of this: it hands its
// work to vsnprintf in two passes, one to measure and one to write.
int g_nFormatFaults = 0;

// A fault is a programmer's mistake in a format or its arguments; the text still comes out (the
// conversion written literally), since some formats come from the string table.
void FormatFault(const char16_t* format, const char* what) {
  // Counted in every build; only the message below depends on NDEBUG.
  ++g_nFormatFaults;
#ifndef NDEBUG
  std::fprintf(stderr, "crt::Format: %s in \"%s\"\n", what, ToUtf8(format).c_str());
#else
  (void)format;
  (void)what;
#endif
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
  for (char c : ascii) out.push_back(static_cast<unsigned char>(c));
}

template <class T>
void AppendNumber(std::u16string& out, T value, int base = 10) {
  // Room to spare: the longest 64-bit decimal has 20 characters, so the to_chars result needs no
  // error check.
  char digits[32];
  auto result = std::to_chars(digits, digits + sizeof digits, value, base);
  AppendAscii(out, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// ParseSpec limits the precision to 99, so the largest double needs 309 digits, a sign, a point
// and 99 decimals: 410 characters, within the 512.
void AppendFixed(std::u16string& out, double value, int precision) {
  // to_chars is exact and independent of the locale, as printf is in the "C" locale.
  char digits[512];
  auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) {
    std::snprintf(digits, sizeof digits, "%.*f", precision, value);
    AppendAscii(out, digits);
    return;
  }
  AppendAscii(out, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// Writes one conversion; false when the argument does not fit it.
bool AppendConversion(std::u16string& out, char16_t conversion, int precision,
                      const FormatArg& arg) {
  using Kind = FormatArg::Kind;
  const bool integral =
      arg.kind() == Kind::Integer || arg.kind() == Kind::Unsigned || arg.kind() == Kind::Unit;
  // A unit keeps its value in integer() too. A negative value wraps to 64 bits here, and the casts
  // below cut it down: -1 under %x gives ffffffff.
  const uint64_t bits =
      arg.kind() == Kind::Unsigned ? arg.unsignedValue() : static_cast<uint64_t>(arg.integer());
  switch (conversion) {
    case u's':
      if (arg.kind() != Kind::Text) return false;
      out.append(arg.text());
      return true;
    // An unsigned argument keeps its full value under %d: 4294967295 prints as that, not as -1.
    case u'd':
      if (!integral) return false;
      if (arg.kind() == Kind::Unsigned)
        AppendNumber(out, arg.unsignedValue());
      else
        AppendNumber(out, arg.integer());
      return true;
    case u'u':
      // Of the signed values only those in the 32-bit negative range are narrowed: -1 gives
      // 4294967295 instead of the 20-digit 64-bit pattern.
      if (!integral) return false;
      // A negative int prints its 32-bit pattern, as printf does.
      if (arg.kind() == Kind::Integer && arg.integer() < 0 && arg.integer() >= INT32_MIN)
        AppendNumber(out, static_cast<uint32_t>(arg.integer()));
      else
        AppendNumber(out, bits);
      return true;
    case u'x':
      if (!integral) return false;
      AppendNumber(out, static_cast<uint32_t>(bits), 16);
      return true;
    case u'c':
      if (!integral) return false;
      out.push_back(static_cast<char16_t>(bits));
      return true;
    case u'f':
      if (arg.kind() != Kind::Real) return false;
      AppendFixed(out, arg.real(), precision < 0 ? 6 : precision);
      return true;
    // Every false return comes before anything is appended, so the caller can write the conversion
    // literally without undoing output.
    default: return false;
  }
}

// Parses "%", optional ".N" and the conversion letter at format[i]; returns the length, 0 if not
// one.
size_t ParseSpec(std::u16string_view format, size_t i, int& precision, char16_t& conversion) {
  size_t k = i + 1;
  // -1 means no precision was given, which %f turns into 6 decimals; "%.f" gives 0, hence none.
  precision = -1;
  if (k < format.size() && format[k] == u'.') {
    ++k;
    int value = 0;
    size_t start = k;
    // At most two digits are taken. In "%.123f" the precision is 12 and '3' becomes the conversion
    // letter, which no case accepts.
    while (k < format.size() && format[k] >= u'0' && format[k] <= u'9' && k - start < 2)
      value = value * 10 + (format[k++] - u'0');
    precision = value;
  }
  if (k >= format.size()) return 0;
  conversion = format[k];
  return k + 1 - i;
}

}  // namespace

int FormatFaultCount() { return g_nFormatFaults; }
void ResetFormatFaults() { g_nFormatFaults = 0; }

std::u16string FormatArgs(const char16_t* format, std::span<const FormatArg> args) {
  std::u16string out;
  if (format == nullptr) {
    FormatFault(u"", "null format");
    return out;
  }
  std::u16string_view fmt(format);
  size_t next = 0;
  for (size_t i = 0; i < fmt.size();) {
    if (fmt[i] != u'%') {
      out.push_back(fmt[i++]);
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == u'%') {
      out.push_back(u'%');
      i += 2;
      continue;
    }
    int precision = -1;
    char16_t conversion = 0;
    size_t len = ParseSpec(fmt, i, precision, conversion);
    // The format ended before a conversion letter. Arguments still left over add one more fault
    // after the loop.
    if (len == 0) {
      FormatFault(format, "unfinished conversion");
      out.append(fmt.substr(i));
      break;
    }
    if (next < args.size() && AppendConversion(out, conversion, precision, args[next])) {
      // The null was stored as empty text, so nothing is printed for it, but it still counts as a
      // fault.
      if (args[next].isNullText()) FormatFault(format, "null %s argument");
      ++next;
    } else {
      FormatFault(format, next < args.size() ? "conversion does not match its argument"
                                             : "missing argument");
      // The misfit argument is used up as well, so later conversions stay in step: "%d %s" with
      // two texts writes "%d" and then the second text.
      out.append(fmt.substr(i, len));
      if (next < args.size()) ++next;
    }
    i += len;
  }
  if (next < args.size()) FormatFault(format, "unused argument");
  return out;
}

std::string FormatNarrowV(const char* format, va_list args) {
  va_list measure;
  // Measuring consumes a va_list, so it works on a copy and leaves `args` for the writing pass.
  va_copy(measure, args);
  int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  // The extra 1 is for the terminating null, which lands on the string's own terminator.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

std::string FormatNarrow(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatNarrowV(format, args);
  va_end(args);
  return out;
}

}  // namespace crt
