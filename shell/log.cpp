#include "shell/log.h"

// TODO: write to the error log once the os and crt services land.
void LogError(const char* format, ...) { (void)format; }
