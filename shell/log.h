// The error log: "error.log" in the user-data folder. Every message is appended as
// "hh:mm:ss<TAB>message" (no newline added: callers end their messages with "\n"); the file is
// opened per message and the log never reports its own failure.
#pragma once

void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
