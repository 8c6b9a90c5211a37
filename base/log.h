// The error log: "error.log" in the user-data folder. Every message is appended as
// "hh:mm:ss<TAB>message" in UTF-8 (no newline added: callers end their messages with "\n"); the
// file is opened per message. A line the disk has no room for goes to stderr and into the file
// later, once there is room (crt::AppendLogLine). Before the user-data folder is known
// (g_szUserDataPath empty) no file is written.
//
// LogError takes a narrow printf format (checked by the compiler); LogErrorW a UTF-16 format of
// crt::Format, where "%s" takes a UTF-16 string. Tests collect messages with SetLogSink.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/crt.h"

void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends one already formatted UTF-8 message.
void LogMessage(std::string_view utf8Message);

template <class... A>
void LogErrorW(const char16_t* format, const A&... args) {
  LogMessage(crt::ToUtf8(crt::Format(format, args...)));
}

// Every logged message (without its time) is also appended here while set; nullptr stops it.
inline void SetLogSink(std::vector<std::string>* messages) { crt::SetLogSink(messages); }
