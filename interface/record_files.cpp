#include "interface/record_files.h"

#include <algorithm>
#include <cerrno>

#include "base/log.h"
#include "interface/save_notice.h"

namespace {

constexpr int kNotesShown = 6;
// The most of a damaged file its copy keeps: more than any record holds.
constexpr size_t kDamagedCopyBytes = 1 << 20;

// A record write that has not reached its file yet, with the bytes it is to hold; or what a load
// uses in place of a file it found missing or unreadable.
struct FileBytes {
  std::u16string path;
  std::vector<uint8_t> bytes;
};
using WaitingWrite = FileBytes;

// A record file found damaged whose copy is not written yet: what it held, and where it goes.
struct DamagedFile {
  std::u16string path;
  std::vector<uint8_t> bytes;
  std::u16string copy;
};

// Whole paths throughout, so a file of another user-data folder (a test's, another run's) never
// matches.
struct RecordFiles {
  std::vector<std::u16string> unreadable;
  std::vector<FileBytes> inPlace;
  std::vector<WaitingWrite> waiting;  // oldest first
  std::vector<DamagedFile> damaged;
  // What each record file is to hold as far as the game knows: what this run wrote there, or
  // what a load read whole.
  std::vector<FileBytes> held;
  std::function<bool()> ready;  // the folder's watch, asked at every save point
  std::function<bool()> hold;   // set while the start-up's hold has not lifted
  bool failing = false;         // held, or a write failed, and not all is written since
  bool failureLogged = false;
};
RecordFiles s_recordFiles;

template <class T>
T* FindPath(std::vector<T>& list, const std::u16string& path) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.path == path; });
  return it == list.end() ? nullptr : &*it;
}

template <class T>
void ErasePath(std::vector<T>& list, const std::u16string& path) {
  std::erase_if(list, [&](const T& t) { return t.path == path; });
}

void DropWaiting(const std::u16string& path) { ErasePath(s_recordFiles.waiting, path); }
void DropInPlace(const std::u16string& path) { ErasePath(s_recordFiles.inPlace, path); }

void Hold(const std::u16string& path, std::span<const uint8_t> bytes) {
  FileBytes* held = FindPath(s_recordFiles.held, path);
  if (!held) held = &s_recordFiles.held.emplace_back(FileBytes{path, {}});
  held->bytes.assign(bytes.begin(), bytes.end());
}

// The file is there and holds exactly these bytes (one more is read to tell a longer file).
bool FileHolds(const std::u16string& path, std::span<const uint8_t> bytes) {
  std::vector<uint8_t> now;
  std::string why;
  return os::ReadWholeFileStatus(path, now, bytes.size() + 1, why) == os::ReadStatus::Read &&
         std::ranges::equal(now, bytes);
}

// The write holds something that the game does not use in its file's place.
bool WouldBeLost(const WaitingWrite& w) {
  const FileBytes* inPlace = FindPath(s_recordFiles.inPlace, w.path);
  return !inPlace || !std::ranges::equal(inPlace->bytes, w.bytes);
}

void Wait(const std::u16string& path, std::span<const uint8_t> bytes) {
  WaitingWrite* w = FindPath(s_recordFiles.waiting, path);
  if (!w) w = &s_recordFiles.waiting.emplace_back(WaitingWrite{path, {}});
  w->bytes.assign(bytes.begin(), bytes.end());
}

// The copy of a damaged file is free to take `name`: nothing is there, or these very bytes.
bool FreeForCopy(const std::u16string& name, std::span<const uint8_t> bytes, bool& kept) {
  std::vector<uint8_t> now;
  std::string why;
  const os::ReadStatus status = os::ReadWholeFileStatus(name, now, bytes.size() + 1, why);
  kept = status == os::ReadStatus::Read && std::ranges::equal(now, bytes);
  return kept || status == os::ReadStatus::Missing;
}

// "<path>.damaged-<n>" with the first n free for the copy; `kept` when it holds it already.
std::u16string CopyName(const std::u16string& path, std::span<const uint8_t> bytes, bool& kept) {
  for (int n = 1;; ++n) {
    std::u16string name = path + crt::Format(u".damaged-%d", n);
    if (FreeForCopy(name, bytes, kept)) return name;
  }
}

void DropDamaged(const std::u16string& path) { ErasePath(s_recordFiles.damaged, path); }

// Before other bytes go into the place of a file found damaged, its copy: false when it cannot
// be written (errno says why), and the file must not be written either.
bool KeepCopyBefore(const std::u16string& path, std::span<const uint8_t> bytes) {
  DamagedFile* damaged = FindPath(s_recordFiles.damaged, path);
  if (!damaged || std::ranges::equal(damaged->bytes, bytes)) return true;
  bool kept = false;
  // Something may have taken the name told since.
  if (!FreeForCopy(damaged->copy, damaged->bytes, kept))
    damaged->copy = CopyName(path, damaged->bytes, kept);
  if (!kept && !os::WriteFileAtomic(damaged->copy, damaged->bytes)) return false;
  LogErrorW(u"The damaged file %s is kept as %s before it is saved over\n", path, damaged->copy);
  DropDamaged(path);
  return true;
}

// True while the start-up's hold, or the folder's watch, keeps every write untried; asks the hold
// to lift first.
bool Held() {
  if (s_recordFiles.hold) {
    if (!s_recordFiles.hold()) return true;
    s_recordFiles.hold = nullptr;
  }
  return s_recordFiles.ready && !s_recordFiles.ready();
}

// True when written; a failure keeps it waiting, and the first of a run is logged and told.
bool TryWrite(const std::u16string& path, std::span<const uint8_t> bytes) {
  if (KeepCopyBefore(path, bytes) && os::WriteFileAtomic(path, bytes)) {
    DropInPlace(path);
    return true;
  }
  const int error = errno;
  Wait(path, bytes);
  s_recordFiles.failing = true;
  if (!s_recordFiles.failureLogged) {
    s_recordFiles.failureLogged = true;
    LogErrorW(u"Could not save %s (%s): it waits in memory and every save tries it again\n", path,
              crt::FromUtf8(os::WriteFailureReason(error)));
  }
  NoteSaveFailed(path, error);
  return false;
}

// Each waiting write is taken out before its try: a failure puts it back at the end, and one over
// an unreadable file stays untried. The path of the last one written, empty when none was.
std::u16string TryWaiting() {
  std::vector<WaitingWrite> waiting;
  waiting.swap(s_recordFiles.waiting);
  std::u16string written;
  for (const WaitingWrite& w : waiting) {
    if (!MayWriteRecordFile(w.path))
      Wait(w.path, w.bytes);
    else if (TryWrite(w.path, w.bytes))
      written = w.path;
  }
  return written;
}

// The held file is not there (its folder removed, or made again empty). One that is there is the
// player's or the game's own to save over, never the save point's.
bool GoneFromDisk(const FileBytes& held) {
  std::vector<uint8_t> none;
  std::string why;
  return os::ReadWholeFileStatus(held.path, none, 0, why) == os::ReadStatus::Missing;
}

// Every held file gone from disk is written again, unless a write of it waits (tried on
// its own) or it was found unreadable, with one line naming them. The path of the last one
// written, empty when none was.
std::u16string WriteBackHeld(const std::u16string& except) {
  std::u16string written, names;
  // By index: a write may hold one more file (a damaged file's copy).
  for (size_t i = 0; i < s_recordFiles.held.size(); ++i) {
    const std::u16string path = s_recordFiles.held[i].path;
    if (path == except || FindPath(s_recordFiles.waiting, path) || !MayWriteRecordFile(path) ||
        !GoneFromDisk(s_recordFiles.held[i]))
      continue;
    const std::vector<uint8_t> bytes = s_recordFiles.held[i].bytes;
    if (!TryWrite(path, bytes)) continue;
    written = path;
    names += (names.empty() ? u"" : u", ") + path.substr(path.rfind(u'/') + 1);
  }
  if (!names.empty())
    LogErrorW(u"Records the game holds were gone from %s and are written back: %s\n",
              written.substr(0, written.rfind(u'/') + 1), names);
  return written;
}

// What a save point writes before its own file: the waiting writes, oldest first, then the held
// files gone from disk. The path of the last one written, empty when none was.
std::u16string CatchUp(const std::u16string& except) {
  std::u16string written = TryWaiting();
  if (std::u16string back = WriteBackHeld(except); !back.empty()) written = back;
  return written;
}

// After a write went through: once nothing waits that could be written, a run whose saves failed
// or were held hears that they are written, and whether a write over a file that cannot be read
// still holds what is lost at the end.
void AfterWrite(const std::u16string& written) {
  if (!s_recordFiles.failing) return;
  for (const WaitingWrite& w : s_recordFiles.waiting)
    if (MayWriteRecordFile(w.path)) return;
  s_recordFiles.failing = s_recordFiles.failureLogged = false;
  const std::u16string folder = written.substr(0, written.rfind(u'/') + 1);
  const bool whole = !RecordWritesRefused();
  if (whole)
    LogErrorW(u"The saves are written to %s again: nothing that waited is lost\n", folder);
  else
    LogErrorW(
        u"The saves are written to %s again, but not over a file that cannot be read: what was "
        u"played in its place is lost at the end\n",
        folder);
  NoteSavesWritten(written, whole);
}

}  // namespace

os::ReadStatus ReadRecordFile(std::u16string_view what, const std::u16string& path,
                              std::vector<uint8_t>& bytes, size_t maxBytes,
                              std::u16string_view outcome, std::string* why) {
  const WaitingWrite* waiting = FindPath(s_recordFiles.waiting, path);
  const auto takeWaiting = [&] {
    bytes.assign(
        waiting->bytes.begin(),
        waiting->bytes.begin() + std::ptrdiff_t(std::min(maxBytes, waiting->bytes.size())));
    return os::ReadStatus::Read;
  };
  if (waiting && MayWriteRecordFile(path)) return takeWaiting();
  std::string reason;
  const os::ReadStatus status = os::ReadWholeFileStatus(path, bytes, maxBytes, reason);
  if (status != os::ReadStatus::Unreadable) {
    // A file that reads again (its permission mended) is the player's own: what was played in
    // its place gives way to it.
    if (!MayWriteRecordFile(path)) ForgetRecordFile(path);
    DropInPlace(path);
    if (status == os::ReadStatus::Read && bytes.size() < maxBytes) Hold(path, bytes);
    return status;
  }
  if (why) *why = reason;
  // Still unreadable, and said so already: the game played in its place goes on.
  if (waiting) return takeWaiting();
  if (MayWriteRecordFile(path)) s_recordFiles.unreadable.push_back(path);
  LogErrorW(u"%s %s cannot be read (%s): %s\n", std::u16string(what), path, crt::FromUtf8(reason),
            std::u16string(outcome));
  return status;
}

os::ReadStatus PeekRecordFile(const std::u16string& path, std::vector<uint8_t>& bytes,
                              size_t maxBytes) {
  if (const WaitingWrite* w = FindPath(s_recordFiles.waiting, path)) {
    bytes.assign(w->bytes.begin(),
                 w->bytes.begin() + std::ptrdiff_t(std::min(maxBytes, w->bytes.size())));
    return os::ReadStatus::Read;
  }
  std::string why;
  return os::ReadWholeFileStatus(path, bytes, maxBytes, why);
}

void HoldRecordFile(const std::u16string& path, size_t maxBytes) {
  if (FindPath(s_recordFiles.held, path) || FindPath(s_recordFiles.waiting, path)) return;
  std::vector<uint8_t> bytes;
  std::string why;
  if (os::ReadWholeFileStatus(path, bytes, maxBytes + 1, why) == os::ReadStatus::Read &&
      bytes.size() <= maxBytes)
    Hold(path, bytes);
}

bool MayWriteRecordFile(const std::u16string& path) {
  return std::ranges::find(s_recordFiles.unreadable, path) == s_recordFiles.unreadable.end();
}

void UseInPlaceOfRecordFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  FileBytes* inPlace = FindPath(s_recordFiles.inPlace, path);
  if (!inPlace) inPlace = &s_recordFiles.inPlace.emplace_back(FileBytes{path, {}});
  inPlace->bytes.assign(bytes.begin(), bytes.end());
}

std::u16string KeepDamagedRecordFile(const std::u16string& path, std::span<const uint8_t> loaded) {
  if (const DamagedFile* damaged = FindPath(s_recordFiles.damaged, path)) return damaged->copy;
  DamagedFile& damaged = s_recordFiles.damaged.emplace_back(DamagedFile{path, {}, {}});
  std::string why;
  if (os::ReadWholeFileStatus(path, damaged.bytes, kDamagedCopyBytes, why) != os::ReadStatus::Read)
    damaged.bytes.assign(loaded.begin(), loaded.end());
  bool kept = false;
  damaged.copy = CopyName(path, damaged.bytes, kept);
  return damaged.copy;
}

void ForgetRecordFile(const std::u16string& path) {
  std::erase(s_recordFiles.unreadable, path);
  DropDamaged(path);
  ErasePath(s_recordFiles.held, path);
  DropInPlace(path);
  DropWaiting(path);
}

void DamageNotes::Add(std::u16string_view note) {
  if (++m_nCount > kNotesShown) return;
  if (m_nCount > 1) m_text += u", ";
  m_text += note;
}

std::u16string DamageNotes::Text() const {
  if (m_nCount <= kNotesShown) return m_text;
  return m_text + crt::Format(u" and %d more", m_nCount - kNotesShown);
}

void RetryRecordWrites() {
  if (Held()) return;
  if (const std::u16string written = CatchUp({}); !written.empty()) AfterWrite(written);
}

bool WriteRecordFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  Hold(path, bytes);
  // The file holds these bytes already: this write, and any older one of it, has nothing to do;
  // the save point's other files may.
  if (FileHolds(path, bytes)) {
    DropWaiting(path);
    RetryRecordWrites();
    return true;
  }
  if (!MayWriteRecordFile(path) || Held()) {
    Wait(path, bytes);
    return false;
  }
  // This file's own older write is replaced by this one, not tried first.
  DropWaiting(path);
  CatchUp(path);
  const bool written = TryWrite(path, bytes);
  if (written) AfterWrite(path);
  return written;
}

bool RecordWritesPending() { return std::ranges::any_of(s_recordFiles.waiting, WouldBeLost); }

bool RecordWritesRefused() {
  return std::ranges::any_of(s_recordFiles.waiting, [](const WaitingWrite& w) {
    return !MayWriteRecordFile(w.path) && WouldBeLost(w);
  });
}

void HoldRecordWrites(std::function<bool()> lift) {
  s_recordFiles.hold = std::move(lift);
  if (s_recordFiles.hold) s_recordFiles.failing = true;
}

void WatchRecordFolder(std::function<bool()> ready) { s_recordFiles.ready = std::move(ready); }

void ResetRecordWrites() {
  s_recordFiles.waiting.clear();
  // What an earlier run held lies in another folder.
  s_recordFiles.held.clear();
  s_recordFiles.hold = nullptr;
  s_recordFiles.ready = nullptr;
  s_recordFiles.failing = s_recordFiles.failureLogged = false;
}

void ResetRecordFiles() {
  ResetRecordWrites();
  s_recordFiles.unreadable.clear();
  s_recordFiles.inPlace.clear();
  s_recordFiles.damaged.clear();
}
