/*
 * Formats printf-style messages and appends them to the log, passing an empty path for as long as
 * the user-data folder is unset.
 */
#include "shell/log.h"

#include "shell/folders.h"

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
