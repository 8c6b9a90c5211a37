/*
 * Assembles values byte by byte, so the result does not depend on the machine's byte order; the
 * three public readers all go through one helper.
 */
#include "media/readers.h"

#include "base/log.h"
#include "platform/os.h"

namespace {

// Little-endian value of the next `bytes` bytes; bytes past the end of the stream count as 0.
uint32_t ReadLittleEndian(os::File* pStream, int bytes) {
  uint8_t b[4] = {0, 0, 0, 0};
  // A short read leaves the zeros set above in the high bytes.
  if (pStream) pStream->Read(b, size_t(bytes));
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

uint8_t ReadByte(os::File* pStream) { return uint8_t(ReadLittleEndian(pStream, 1)); }

uint16_t ReadWord(os::File* pStream) { return uint16_t(ReadLittleEndian(pStream, 2)); }

int32_t ReadVariableFormat(os::File* pStream, uint16_t wMaskA, uint16_t wMaskB, uint16_t wBit,
                           bool bSigned) {
  const bool a = (wMaskA & wBit) != 0;
  const bool b = (wMaskB & wBit) != 0;
  // All 32 bits are filled, so bSigned has no effect.
  if (a && b) return int32_t(ReadLittleEndian(pStream, 4));
  if (a) {
    const uint16_t w = ReadWord(pStream);
    // Bytes FE FF give -2 when signed and 65534 otherwise.
    return bSigned ? int32_t(int16_t(w)) : int32_t(w);
  }
  if (b) {
    const uint8_t c = ReadByte(pStream);
    return bSigned ? int32_t(int8_t(c)) : int32_t(c);
  }
  LogError("ReadVariableFormat -> invalid params\n");
  return 666;
}
