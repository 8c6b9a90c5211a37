// The game's archives: "media.sfp", "levels.sfp" and "sounds.sfp" in Resources/ beside the
// executable. An archive is a version byte, a 32-bit entry count, one directory record per entry
// (8-bit name length, the name, 32-bit size) and then the entries' bytes back to back.
//
// Every archive operation goes through the one reader g_PackFile, so at most one archive file is
// open at a time. Call order for a loader that parses an entry field by field:
//     int n = g_PackFile.OpenEntry(u"media.sfp", 42);   // size, or -1: test it before reading
//     ... ReadByte / ReadWord / ReadVariableFormat (g_PackFile.m_pFile) ...
//     g_PackFile.Close();
// Operations must not nest while an entry is open. ReadEntry, ExtractEntry and FindEntry stand
// alone and leave no archive open when they succeed.
//
// No archive is trusted: the directory must fit inside the file, sizes are summed in 64 bits and
// an entry must lie wholly inside the file, so a corrupt count or size fails the operation instead
// of driving huge reads or allocations. Failures return -1, null or E_FAIL without a log line; the
// callers log and carry on.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace os {
class File;
}

// The failure code ExtractEntry returns (the loaders compare against it).
inline constexpr int E_FAIL = static_cast<int>(0x80004005u);

// What a survey of an archive found: its entry count, how many of them (from the first) lie
// wholly inside the file, and the size the directory promises beside the file's own.
struct ArchiveSurvey {
  uint32_t count = 0, whole = 0;
  int64_t fileSize = 0, promisedSize = 0;
};

class CPackFile {
 public:
  CPackFile();
  ~CPackFile();

  // Size of entry nIndex (>= 0) with the archive left open at its first byte; -1 on failure
  // (the file is then closed). A negative index fails: indices are compared unsigned.
  int OpenEntry(std::u16string_view archive, int nIndex);
  // The whole entry in a new buffer the caller delete[]s, its size in nSize; null and 0 on
  // failure. An empty entry counts as a failure.
  uint8_t* ReadEntry(std::u16string_view archive, int nIndex, int& nSize);
  // Copies the entry into the scratch file g_szTempFile: 0, or E_FAIL. On failure the scratch
  // file is removed, so no decoder can pick up the previous entry's bytes.
  int ExtractEntry(std::u16string_view archive, int nIndex);
  // Index of the first entry whose stored name is a prefix of szName (an empty stored name
  // matches anything); -1 when none matches, the version byte is not 1 or the archive is bad.
  int FindEntry(std::u16string_view archive, std::string_view szName);
  // Reads the directory only: false when the archive cannot be opened or its header or directory
  // cannot be read. An archive cut short has whole < count.
  bool Survey(std::u16string_view archive, ArchiveSurvey& out);
  // The stored name of entry nIndex, so a log can say which entry it means; empty when the
  // directory does not reach it.
  std::string EntryName(std::u16string_view archive, int nIndex);
  // Closes the open archive, if any. Returns 0.
  int Close();

  os::File* m_pFile;  // the open archive, or null when idle
};

extern CPackFile g_PackFile;
void ResetPackFile();  // no archive open, as the program made it
