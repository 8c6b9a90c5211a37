// os: folders, files, binary streams and atomic whole-file writes over POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/crt.h"
#include "platform/os.h"

namespace os {

namespace {

RefusalHandler g_pRefusalHandler = nullptr;

void ReportRefusal(std::u16string_view path, const char* why) {
  if (g_pRefusalHandler != nullptr) g_pRefusalHandler(path, why);
}

// Without a user-data folder every save would be refused the same way: one report says it all.
bool g_bNoFolderReported = false;

void ReportNoFolder(std::u16string_view path) {
  if (g_bNoFolderReported) return;
  g_bNoFolderReported = true;
  ReportRefusal(path, "has no user-data folder: nothing is saved");
}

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

// A file the test hooks say cannot be read.
bool MadeUnreadable(std::u16string_view path) {
  if (!TestHooksActive()) return false;
  const std::vector<std::u16string>& files = TestHooks().unreadableFiles;
  return std::find(files.begin(), files.end(), path) != files.end();
}

// Opens without blocking (a FIFO would otherwise wait for a writer for ever) and never through
// a link when writing (a linked log or scratch file would write wherever the link points), nor
// when reading a player's file (`noLinks`), then keeps only regular files. Returns the descriptor
// in blocking mode, or -1. A refusal goes to the refusal handler, or into `why` when the caller
// asks for it: then `why` also says why anything but a missing file failed (and stays empty for a
// missing one).
int OpenRegular(std::u16string_view path, const std::string& native, FileMode mode,
                std::string* why = nullptr, bool noLinks = false) {
  const auto refuse = [&](const char* reason) {
    if (why != nullptr)
      *why = reason;
    else
      ReportRefusal(path, reason);
  };
  if (mode == FileMode::Read && MadeUnreadable(path)) {
    if (why != nullptr) *why = std::strerror(EACCES);
    return -1;
  }
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (mode == FileMode::Read)
    flags |= O_RDONLY | (noLinks ? O_NOFOLLOW : 0);
  else
    flags |= O_WRONLY | O_CREAT | O_NOFOLLOW | (mode == FileMode::Append ? O_APPEND : 0);
  int fd = open(native.c_str(), flags, 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP)
      refuse("is a link, not followed");
    else if (error == ENXIO)
      refuse("is not a regular file");
    else if (why != nullptr && error != ENOENT)
      *why = std::strerror(error);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A folder is simply not a file to read; anything else (a FIFO, a device) is worth a line.
    if (!S_ISDIR(info.st_mode))
      refuse("is not a regular file");
    else if (why != nullptr)
      *why = "is a folder";
    close(fd);
    return -1;
  }
  // Truncated only now, once it is known to be a plain file.
  bool ok = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
            (mode != FileMode::Write || ftruncate(fd, 0) == 0);
  if (!ok) {
    if (why != nullptr) *why = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

// Reads to the end or the cap rather than trusting the file's size: it may change while we read.
// False, with the reason in `why`, when a read fails part-way; the descriptor is closed either way.
bool ReadAll(int fd, std::vector<uint8_t>& out, size_t maxBytes, std::string& why) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_size > 0)
    out.reserve(static_cast<size_t>(std::min<int64_t>(info.st_size, int64_t(maxBytes))));
  uint8_t chunk[65536];
  while (out.size() < maxBytes) {
    ssize_t got = read(fd, chunk, std::min(sizeof chunk, maxBytes - out.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      out.clear();
      close(fd);
      return false;
    }
    if (got == 0) break;
    out.insert(out.end(), chunk, chunk + got);
  }
  close(fd);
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
  for (size_t slash = native.find('/', 1); slash != std::string::npos;
       slash = native.find('/', slash + 1)) {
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

bool CanReadFolder(std::u16string_view folder) {
  std::string native;
  return ToNative(folder, native) && access(native.c_str(), R_OK | X_OK) == 0;
}

// ---- File ---------------------------------------------------------------------------------------
File::~File() { Close(); }

File::File(File&& other) noexcept : m_pFile(other.m_pFile), m_bFailed(other.m_bFailed) {
  other.m_pFile = nullptr;
  other.m_bFailed = false;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    m_pFile = other.m_pFile;
    m_bFailed = other.m_bFailed;
    other.m_pFile = nullptr;
    other.m_bFailed = false;
  }
  return *this;
}

bool File::Open(std::u16string_view path, FileMode mode) {
  Close();
  std::string native;
  if (!ToNative(path, native)) return false;
  if (mode != FileMode::Read && native.front() != '/') {
    // Without a user-data folder every file name would be relative: nothing is written into
    // whatever folder the game happened to be started from.
    ReportNoFolder(path);
    return false;
  }
  int fd = OpenRegular(path, native, mode);
  if (fd < 0) return false;
  // "e": close on exec, so a launched web browser inherits none of the game's files.
  const char* how = mode == FileMode::Read ? "rbe" : mode == FileMode::Write ? "wbe" : "abe";
  m_pFile = fdopen(fd, how);
  if (m_pFile == nullptr) close(fd);
  return m_pFile != nullptr;
}

size_t File::Read(void* buffer, size_t bytes) {
  if (m_pFile == nullptr || m_bFailed || bytes == 0) return 0;
  size_t got = std::fread(buffer, 1, bytes, m_pFile);
  // The error is kept in our own flag; the end-of-file flag is dropped, so that a file read to
  // its end and sought back reads again.
  m_bFailed = std::ferror(m_pFile) != 0;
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

int64_t File::Tell() const {
  return m_pFile == nullptr ? -1 : static_cast<int64_t>(ftello(m_pFile));
}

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
  m_bFailed = false;
  if (m_pFile == nullptr) return;
  std::fclose(m_pFile);
  m_pFile = nullptr;
}

// ---- whole files --------------------------------------------------------------------------------
void SetRefusalHandler(RefusalHandler handler) { g_pRefusalHandler = handler; }

RefusalHandler GetRefusalHandler() { return g_pRefusalHandler; }

bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  std::string native, why;
  if (!ToNative(path, native)) return false;
  int fd = OpenRegular(path, native, FileMode::Read);
  return fd >= 0 && ReadAll(fd, out, maxBytes, why);
}

ReadStatus ReadWholeFileStatus(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes,
                               std::string& why) {
  out.clear();
  why.clear();
  std::string native;
  // Such a name cannot be on disk at all.
  if (!ToNative(path, native)) return ReadStatus::Missing;
  // A link is left alone, dangling or not: were it read through, the save after it would either
  // replace the link with a file of its own or write wherever the link points (outside the
  // user-data folder, or into another player's save).
  int fd = OpenRegular(path, native, FileMode::Read, &why, true);
  if (fd < 0) return why.empty() ? ReadStatus::Missing : ReadStatus::Unreadable;
  return ReadAll(fd, out, maxBytes, why) ? ReadStatus::Read : ReadStatus::Unreadable;
}

namespace {

// A name no other writer of the same file uses at the same moment, in the target's own folder
// (the rename must not cross file systems): two copies of the game, or two saves in a row, never
// share a temporary.
int CreateTemporary(const std::string& target, std::string& temp) {
  // Never reset, not even by Reset: a name must not come back within the process.
  static unsigned s_nCounter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++s_nCounter);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes) {
  std::string target;
  if (!ToNative(path, target)) {
    errno = EINVAL;
    return false;
  }
  if (target.front() != '/') {
    ReportNoFolder(path);
    errno = ENOENT;
    return false;
  }
  // The rename would put a file of its own in the link's place, and writing through it could
  // land anywhere: a link is refused, with a word, and left as it is.
  struct stat link {};
  if (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    ReportRefusal(path, "is a link, not followed");
    errno = ELOOP;
    return false;
  }
  std::string temp;
  int fd = CreateTemporary(target, temp);
  if (fd < 0) return false;
  // The first step that fails says why; the clean-up after it must not change that.
  int error = 0;
  const auto step = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
  };
  // A replaced file keeps its mode; a new one gets the usual 0666 under the umask.
  struct stat old {};
  step(stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0);
  if (error == 0) step(WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0);
  step(close(fd) == 0);
  if (error == 0) step(rename(temp.c_str(), target.c_str()) == 0);
  if (error != 0) {
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  SyncFolderOf(target);
  // A save that went through finds room on the disk again: the log lines kept out go in now.
  crt::RetryLogLines();
  return true;
}

bool AppendWhole(std::u16string_view path, std::span<const uint8_t> bytes) {
  std::string native;
  if (!ToNative(path, native)) return false;
  if (native.front() != '/') {
    ReportNoFolder(path);
    return false;
  }
  int fd = OpenRegular(path, native, FileMode::Append);
  if (fd < 0) return false;
  struct stat before {};
  const bool sized = fstat(fd, &before) == 0;
  bool ok = sized && WriteAll(fd, bytes.data(), bytes.size());
  if (!ok && sized) (void)!ftruncate(fd, before.st_size);
  ok = close(fd) == 0 && ok;
  return ok;
}

// ---- one copy of the game per folder ------------------------------------------------------------
namespace {

// The lock this process holds until it ends, when the system drops it (a crash included). flock
// belongs to the open file, so a second lock by this same process must reuse the first.
std::string g_lockedPath;
int g_nLockFd = -1;

// The lock file for flock: created when missing, never through a link, and only a regular file. A
// folder where it cannot be created may still hold one (a read-only folder): that one is opened to
// read, which flock takes as well. -1 with the reason otherwise.
int OpenLockFile(const std::string& native, std::string& why) {
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(native.c_str(), flags | O_RDWR | O_CREAT, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int createError = errno;
    fd = open(native.c_str(), flags | O_RDONLY);
    if (fd < 0 && errno == ENOENT) errno = createError;
  }
  if (fd < 0) {
    why = errno == ELOOP    ? "it is a link"
          : errno == EISDIR ? "it is a folder"
                            : std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

// The lock this process holds is still the folder's: its file was not removed (with its folder)
// or replaced since.
bool StillLocked(const std::string& native) {
  struct stat held {
  }, there{};
  return fstat(g_nLockFd, &held) == 0 && lstat(native.c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace

FolderLock LockFolder(std::u16string_view folder, std::string* why) {
  std::string native, reason;
  FolderLock result = FolderLock::Failed;
  if (!ToNative(std::u16string(folder) + u"orvandel.lock", native)) {
    reason = "its name is not valid";
  } else if (g_nLockFd >= 0 && g_lockedPath == native && StillLocked(native)) {
    result = FolderLock::Taken;
  } else if (int fd = OpenLockFile(native, reason); fd >= 0) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (g_nLockFd >= 0) close(g_nLockFd);
      g_nLockFd = fd;
      g_lockedPath = native;
      result = FolderLock::Taken;
    } else {
      result = errno == EWOULDBLOCK ? FolderLock::HeldElsewhere : FolderLock::Failed;
      reason = std::strerror(errno);
      close(fd);
    }
  }
  if (why != nullptr) *why = result == FolderLock::Failed ? reason : "";
  return result;
}

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<name>.tmp.<pid>.<n>" as CreateTemporary names them, and the pid in it.
bool IsTemporaryName(std::string_view name, std::string_view& pid) {
  const size_t lastDot = name.rfind('.');
  if (lastDot == std::string_view::npos || lastDot == 0 || !AllDigits(name.substr(lastDot + 1)))
    return false;
  const size_t pidDot = name.rfind('.', lastDot - 1);
  if (pidDot == std::string_view::npos) return false;
  pid = name.substr(pidDot + 1, lastDot - pidDot - 1);
  const std::string_view rest = name.substr(0, pidDot);
  return AllDigits(pid) && rest.size() > 4 && rest.ends_with(".tmp");
}

}  // namespace

int RemoveLeftoverTemporaries(std::u16string_view folder) {
  std::string native;
  if (!ToNative(std::u16string(folder) + u"orvandel.lock", native) || g_nLockFd < 0 ||
      native != g_lockedPath)
    return 0;
  native.resize(native.size() - std::strlen("orvandel.lock"));
  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return 0;
  const std::string mine = std::to_string(getpid());
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string_view pid;
    if (!IsTemporaryName(entry->d_name, pid) || pid == mine) continue;
    // Only plain files: a link or a folder of that name is not something the game wrote.
    struct stat info {};
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

void ResetFiles() {
  if (g_nLockFd >= 0) close(g_nLockFd);
  g_nLockFd = -1;
  g_lockedPath.clear();
  g_bNoFolderReported = false;
}

}  // namespace os
