#include "media/pack_file.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "platform/os.h"
#include "platform/remake.h"

CPackFile g_PackFile;

void ResetPackFile() { Remake(g_PackFile); }

namespace {

// Version byte and entry count.
constexpr int64_t kHeaderSize = 5;
// The smallest directory record: an empty name and its size.
constexpr int64_t kMinRecordSize = 5;

std::u16string ArchivePath(std::u16string_view archive) {
  std::u16string path = g_szAppPath;
  path += u"Resources/";
  path += archive;
  return path;
}

bool ReadU32(os::File& file, uint32_t& value) {
  uint8_t b[4];
  if (file.Read(b, 4) != 4) return false;
  value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

// Reads the version byte and the count, and refuses a count whose smallest possible directory
// would already run past the end of the file: a corrupt count never drives billions of reads.
bool ReadHeader(os::File& file, uint8_t& version, uint32_t& count) {
  if (file.Read(&version, 1) != 1 || !ReadU32(file, count)) return false;
  const int64_t size = file.Size();
  return size >= kHeaderSize && int64_t(count) <= (size - kHeaderSize) / kMinRecordSize;
}

// One directory record; the name is read only when pName is given, else skipped.
bool ReadRecord(os::File& file, std::string* pName, uint32_t& size) {
  uint8_t length = 0;
  if (file.Read(&length, 1) != 1) return false;
  if (pName) {
    pName->resize(length);
    if (file.Read(pName->data(), length) != length) return false;
  } else if (!file.Seek(length, os::SeekFrom::Current)) {
    return false;
  }
  return ReadU32(file, size);
}

// The archive positioned at its first directory record, or null when it cannot be read.
std::unique_ptr<os::File> OpenArchive(std::u16string_view archive, uint8_t& version,
                                      uint32_t& count) {
  auto file = std::make_unique<os::File>();
  if (!file->Open(ArchivePath(archive), os::FileMode::Read) || !ReadHeader(*file, version, count))
    return nullptr;
  return file;
}

}  // namespace

CPackFile::CPackFile() : m_pFile(nullptr) {}

CPackFile::~CPackFile() { Close(); }

int CPackFile::Close() {
  delete m_pFile;
  m_pFile = nullptr;
  return 0;
}

int CPackFile::OpenEntry(std::u16string_view archive, int nIndex) {
  Close();
  uint8_t version = 0;
  uint32_t count = 0;
  std::unique_ptr<os::File> file = OpenArchive(archive, version, count);
  const uint32_t wanted = static_cast<uint32_t>(nIndex);
  if (!file || wanted >= count) return -1;

  uint64_t before = 0;
  uint32_t size = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t recordSize = 0;
    if (!ReadRecord(*file, nullptr, recordSize)) return -1;
    if (i < wanted)
      before += recordSize;
    else if (i == wanted)
      size = recordSize;
  }
  // The entry must lie wholly inside the file, or a loader would read past it into nothing.
  const uint64_t start = uint64_t(file->Tell()) + before;
  if (size > INT_MAX || start + size > uint64_t(file->Size())) return -1;
  if (!file->Seek(int64_t(start), os::SeekFrom::Start)) return -1;
  m_pFile = file.release();
  return int(size);
}

uint8_t* CPackFile::ReadEntry(std::u16string_view archive, int nIndex, int& nSize) {
  nSize = 0;
  const int size = OpenEntry(archive, nIndex);
  if (size <= 0) {
    Close();
    return nullptr;
  }
  // OpenEntry has checked the size against the file, so this never allocates more than it holds.
  uint8_t* pData = new uint8_t[size];
  const size_t got = m_pFile->Read(pData, size_t(size));
  const bool failed = m_pFile->Failed();
  Close();
  if (got != size_t(size)) {
    // The directory said the entry is all there, so only a failing disk cuts it short: the caller
    // reports the entry as damaged, this line says why.
    if (failed) LogErrorW(u"%s: a read of entry %d failed\n", ArchivePath(archive), nIndex);
    delete[] pData;
    return nullptr;
  }
  nSize = size;
  return pData;
}

int CPackFile::ExtractEntry(std::u16string_view archive, int nIndex) {
  int size = 0;
  std::unique_ptr<uint8_t[]> data(ReadEntry(archive, nIndex, size));
  bool ok = data != nullptr;
  if (ok) {
    os::File scratch;
    ok = scratch.Open(g_szTempFile, os::FileMode::Write) &&
         scratch.Write(data.get(), size_t(size)) == size_t(size) && scratch.Flush();
  }
  // The scratch file is shared by every extraction: leaving the previous entry there would let
  // a decoder take it for this one.
  if (!ok) {
    os::DeleteFile(g_szTempFile);
    return E_FAIL;
  }
  return 0;
}

bool CPackFile::Survey(std::u16string_view archive, ArchiveSurvey& out) {
  Close();
  out = {};
  uint8_t version = 0;
  std::unique_ptr<os::File> file = OpenArchive(archive, version, out.count);
  if (!file) return false;
  std::vector<uint32_t> sizes(out.count);
  for (uint32_t& size : sizes)
    if (!ReadRecord(*file, nullptr, size)) return false;
  out.fileSize = file->Size();
  // Entries lie back to back after the directory, so the first one past the end and all after it
  // are cut; the sum stays in 64 bits whatever the sizes claim.
  int64_t end = file->Tell();
  for (uint32_t size : sizes) {
    end += size;
    if (end <= out.fileSize) ++out.whole;
  }
  out.promisedSize = end;
  return true;
}

std::string CPackFile::EntryName(std::u16string_view archive, int nIndex) {
  Close();
  uint8_t version = 0;
  uint32_t count = 0;
  std::unique_ptr<os::File> file = OpenArchive(archive, version, count);
  if (!file || nIndex < 0 || uint32_t(nIndex) >= count) return {};
  std::string name;
  uint32_t size = 0;
  for (int i = 0; i <= nIndex; ++i)
    if (!ReadRecord(*file, &name, size)) return {};
  return name;
}

int CPackFile::FindEntry(std::u16string_view archive, std::string_view szName) {
  Close();
  uint8_t version = 0;
  uint32_t count = 0;
  std::unique_ptr<os::File> file = OpenArchive(archive, version, count);
  if (!file || version != 1) return -1;
  // The count is taken as signed here: a count with the top bit set finds nothing.
  const int32_t n = static_cast<int32_t>(count);
  std::string stored;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t size = 0;
    if (!ReadRecord(*file, &stored, size)) return -1;
    // A stored name matches every wanted name it is a prefix of; an empty one matches all.
    if (szName.substr(0, stored.size()) == stored) return i;
  }
  return -1;
}
