// Field readers for entries opened with CPackFile::OpenEntry: the sprite-bank, font and level
// loaders take every field through these. All values are little-endian. A stream that ends inside
// a field yields 0 for the missing bytes (the loaders check counts against what they need, not the
// end of the stream), and a null stream reads as an empty one.
#pragma once
#include <cstdint>

namespace os {
class File;
}

uint8_t ReadByte(os::File* pStream);
uint16_t ReadWord(os::File* pStream);

// A numeric field whose width the file chooses: the field's class bit is looked up in the two mask
// words of the file's header. (A, B) = (0, 1): 1 byte; (1, 0): 2 bytes; (1, 1): 4 bytes, each
// sign- or zero-extended by bSigned. (0, 0) reads nothing, logs
// "ReadVariableFormat -> invalid params" and gives 666.
int32_t ReadVariableFormat(os::File* pStream, uint16_t wMaskA, uint16_t wMaskB, uint16_t wBit,
                           bool bSigned);
