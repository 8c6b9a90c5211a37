#include "media/readers.h"

uint8_t ReadByte(os::File*) { return 0; }
uint16_t ReadWord(os::File*) { return 0; }
int32_t ReadVariableFormat(os::File*, uint16_t, uint16_t, uint16_t, bool) { return 666; }
