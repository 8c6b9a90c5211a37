#include "base/log.h"

#include "base/folders.h"
#include "platform/os.h"

namespace {

// Files the game refuses to open (a FIFO, a device, a link to write through) get one line each. A
// refused log cannot log its own refusal, so the line is dropped then (it goes to stderr instead).
void LogRefusal(std::u16string_view path, const char* why) {
  static bool s_bInside = false;
  if (s_bInside) return;
  s_bInside = true;
  LogErrorW(u"File %s %s\n", std::u16string(path), crt::FromUtf8(why));
  s_bInside = false;
}

// Installed before main, so every reader (the game's, the tests', the fuzzers') reports the same
// way.
const bool s_bRefusalsLogged = (os::SetRefusalHandler(&LogRefusal), true);

}  // namespace

void LogMessage(std::string_view utf8Message) {
  if (g_szUserDataPath.empty()) {
    crt::AppendLogLine(u"", utf8Message);
    return;
  }
  crt::AppendLogLine(g_szUserDataPath + u"error.log", utf8Message);
}

void LogError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = crt::FormatNarrowV(format, args);
  va_end(args);
  LogMessage(message);
}
