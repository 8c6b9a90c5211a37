// Field reader for ".spr" entries (sprite banks and font glyph banks) opened with
// CPackFile::OpenEntry. It takes every field through the shared readers while counting the
// entry's bytes: the readers quietly yield 0 past the end of a stream, so the byte budget is what
// tells a truncated entry from one whose fields happen to be 0. Once short, every read gives 0
// and Short() stays true; loaders test it and reject the entry. A read of the archive that fails
// gives 0s inside the budget too, so a failed stream counts as short. Fields of a class that
// neither mask covers take no bytes and are allowed only kMaxEmptyFields times per entry.
#pragma once
#include <cstdint>

#include "media/readers.h"
#include "platform/os.h"

class CSprReader {
 public:
  CSprReader(os::File* pFile, int nSize) : m_pFile(pFile), m_nLeft(nSize) {}

  int Byte() { return Take(1) ? ReadByte(m_pFile) : 0; }
  int Word() { return Take(2) ? ReadWord(m_pFile) : 0; }
  // A field of width class wBit, its width chosen by the header's masks (set them first).
  int Var(uint16_t wBit, bool bSigned) {
    // A class with neither mask bit reads nothing; the shared reader logs it and yields 666.
    // Such fields cost no bytes, so a forged record count made of them alone would build
    // millions of records (and log lines) out of a few bytes: past kMaxEmptyFields the entry
    // counts as short.
    const int nWidth = Width(wBit);
    if (nWidth > 0 && !Take(nWidth)) return 0;
    if (nWidth == 0 && (m_bShort || ++m_nEmptyFields > kMaxEmptyFields)) {
      m_bShort = true;
      return 0;
    }
    return ReadVariableFormat(m_pFile, m_wMaskA, m_wMaskB, wBit, bSigned);
  }
  bool Short() const { return m_bShort || (m_pFile != nullptr && m_pFile->Failed()); }
  // True once the entry has used up its allowance of fields that have no width.
  bool TooManyEmptyFields() const { return m_nEmptyFields > kMaxEmptyFields; }

  // A damaged bank with a few width-less fields still loads as it always has; a shipped bank
  // has none.
  static constexpr int kMaxEmptyFields = 256;

  uint16_t m_wMaskA = 0;
  uint16_t m_wMaskB = 0;

 private:
  int Width(uint16_t wBit) const {
    const bool a = (m_wMaskA & wBit) != 0;
    const bool b = (m_wMaskB & wBit) != 0;
    return a ? (b ? 4 : 2) : (b ? 1 : 0);
  }
  bool Take(int n) {
    if (m_bShort || m_nLeft < n) {
      m_bShort = true;
      return false;
    }
    m_nLeft -= n;
    return true;
  }

  os::File* m_pFile;
  int m_nLeft;
  int m_nEmptyFields = 0;
  bool m_bShort = false;
};

inline constexpr bool kSprSigned = true;
inline constexpr bool kSprUnsigned = false;

// Positions and sizes far beyond any texture. Loaders refuse coordinates outside this range, so
// no sum of an offset, a position and a size can overflow later.
inline constexpr int kSprMaxCoordinate = 1 << 20;

inline bool SprPlausible(int n) { return n >= -kSprMaxCoordinate && n <= kSprMaxCoordinate; }
