// The archive reader and its field readers over an archive made of the input: every entry the
// directory claims is opened, read whole, extracted and walked field by field, and names are
// looked up. Sizes reported by OpenEntry and ReadEntry must agree.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "media/pack_file.h"
#include "media/readers.h"

namespace {

constexpr char16_t kArchive[] = u"media.sfp";

void WalkFields(os::File* pFile, int nSize) {
  const uint16_t wMaskA = ReadWord(pFile);
  const uint16_t wMaskB = ReadWord(pFile);
  // Past the entry's end the readers must keep yielding 0, never fail.
  for (int k = 0; k < 24 && k < nSize + 8; ++k)
    ReadVariableFormat(pFile, wMaskA, wMaskB, static_cast<uint16_t>(1u << (k % 16)), k & 1);
  ReadByte(pFile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("Resources/media.sfp", {data, size});
  for (int i = -1; i < 6; ++i) {
    const int nOpened = g_PackFile.OpenEntry(kArchive, i);
    fuzz::Check(nOpened < 0 || g_PackFile.m_pFile, "an opened entry has no stream");
    if (nOpened >= 0) WalkFields(g_PackFile.m_pFile, nOpened);
    g_PackFile.Close();

    int nSize = -1;
    std::unique_ptr<uint8_t[]> whole(g_PackFile.ReadEntry(kArchive, i, nSize));
    fuzz::Check(whole ? nSize == nOpened : nSize == 0, "ReadEntry disagrees with OpenEntry");
    fuzz::Check(!g_PackFile.m_pFile, "ReadEntry left the archive open");
    const int nExtracted = g_PackFile.ExtractEntry(kArchive, i);
    fuzz::Check((nExtracted == 0) == (whole != nullptr), "ExtractEntry disagrees with ReadEntry");
  }
  for (const char* szName : {"", "a", "board.spr", "font0.png", "\xff"})
    g_PackFile.FindEntry(kArchive, szName);
  fuzz::Check(!g_PackFile.m_pFile, "FindEntry left the archive open");
  fuzz::ClearErrorLog();
  return 0;
}
