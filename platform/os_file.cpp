// os: folders, files, binary streams and atomic whole-file writes over POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/crt.h"
#include "platform/os.h"

namespace os {

namespace {

// Every path is converted once, whole: a NUL or a lone surrogate would name a different file than
// the game built, so such a path names none.
bool ToNative(std::u16string_view path, std::string& native) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
  return crt::ToUtf8Strict(path, native);
}

bool IsFolder(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const std::string& native) {
  if (mkdir(native.c_str(), 0700) == 0) return true;
  return errno == EEXIST && IsFolder(native);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t done = write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk as well; a failure here changes
// nothing about the result, the new file is already in place.
void SyncFolderOf(const std::string& native) {
  size_t slash = native.rfind('/');
  std::string folder = slash == std::string::npos ? "." : native.substr(0, slash + 1);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

// ---- folders ------------------------------------------------------------------------------------
bool CreateFolder(std::u16string_view path) {
  std::string native;
  return ToNative(path, native) && MakeFolder(native);
}

bool CreateFolders(std::u16string_view path) {
  std::string native;
  if (!ToNative(path, native)) return false;
  for (size_t slash = native.find('/', 1); slash != std::string::npos; slash = native.find('/', slash + 1)) {
    if (!MakeFolder(native.substr(0, slash))) return false;
  }
  return native.back() == '/' || MakeFolder(native);
}

bool DeleteFile(std::u16string_view path) {
  std::string native;
  if (!ToNative(path, native)) return false;
  return unlink(native.c_str()) == 0 || errno == ENOENT;
}

bool Exists(std::u16string_view path) {
  std::string native;
  struct stat info {};
  return ToNative(path, native) && stat(native.c_str(), &info) == 0;
}

// ---- File -----------------------------------------------------------------------------------------
File::~File() { Close(); }

File::File(File&& other) noexcept : m_pFile(other.m_pFile) { other.m_pFile = nullptr; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    m_pFile = other.m_pFile;
    other.m_pFile = nullptr;
  }
  return *this;
}

bool File::Open(std::u16string_view path, FileMode mode) {
  Close();
  std::string native;
  if (!ToNative(path, native)) return false;
  // "e": close on exec, so a launched web browser inherits none of the game's files.
  const char* how = mode == FileMode::Read ? "rbe" : mode == FileMode::Write ? "wbe" : "abe";
  m_pFile = std::fopen(native.c_str(), how);
  if (m_pFile != nullptr && mode == FileMode::Read && IsFolder(native)) Close();
  return m_pFile != nullptr;
}

size_t File::Read(void* buffer, size_t bytes) {
  if (m_pFile == nullptr || bytes == 0) return 0;
  size_t got = std::fread(buffer, 1, bytes, m_pFile);
  std::clearerr(m_pFile);
  return got;
}

size_t File::Write(const void* buffer, size_t bytes) {
  if (m_pFile == nullptr || bytes == 0) return 0;
  return std::fwrite(buffer, 1, bytes, m_pFile);
}

bool File::Seek(int64_t offset, SeekFrom from) {
  if (m_pFile == nullptr) return false;
  int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  return fseeko(m_pFile, static_cast<off_t>(offset), whence) == 0;
}

int64_t File::Tell() const { return m_pFile == nullptr ? -1 : static_cast<int64_t>(ftello(m_pFile)); }

int64_t File::Size() const {
  if (m_pFile == nullptr) return -1;
  std::fflush(m_pFile);
  struct stat info {};
  if (fstat(fileno(m_pFile), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool File::AtEnd() const {
  if (m_pFile == nullptr) return true;
  return Tell() >= Size();
}

bool File::Flush() { return m_pFile != nullptr && std::fflush(m_pFile) == 0; }

void File::Close() {
  if (m_pFile == nullptr) return;
  std::fclose(m_pFile);
  m_pFile = nullptr;
}

// ---- whole files ------------------------------------------------------------------------------------
bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& out) {
  out.clear();
  File file;
  if (!file.Open(path, FileMode::Read)) return false;
  int64_t size = file.Size();
  if (size > 0) out.reserve(static_cast<size_t>(size));
  // Read to the end rather than trusting the size: it may change while we read.
  uint8_t chunk[65536];
  for (;;) {
    size_t got = file.Read(chunk, sizeof chunk);
    if (got == 0) break;
    out.insert(out.end(), chunk, chunk + got);
  }
  return true;
}

bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes) {
  std::string target;
  if (!ToNative(path, target)) return false;
  const std::string temp = target + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

}  // namespace os
