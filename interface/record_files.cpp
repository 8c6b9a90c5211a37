#include "interface/record_files.h"

#include <algorithm>
#include <cerrno>

#include "interface/save_notice.h"
#include "shell/log.h"

namespace {

constexpr int kNotesShown = 6;

// Whole paths, so a file of another user-data folder (a test's, another run's) never matches.
std::vector<std::u16string> s_unreadable;

void Forget(const std::u16string& path) { std::erase(s_unreadable, path); }

// A record write that has not reached its file yet, with the bytes it is to hold.
struct WaitingWrite {
  std::u16string path;
  std::vector<uint8_t> bytes;
};
std::vector<WaitingWrite> s_waiting;
bool s_bHeld = false;

void Wait(const std::u16string& path, std::span<const uint8_t> bytes) {
  auto it = std::find_if(s_waiting.begin(), s_waiting.end(),
                         [&](const WaitingWrite& w) { return w.path == path; });
  if (it == s_waiting.end()) it = s_waiting.insert(s_waiting.end(), {path, {}});
  it->bytes.assign(bytes.begin(), bytes.end());
}

// True when written; a failure keeps it waiting and is told.
bool TryWrite(const std::u16string& path, std::span<const uint8_t> bytes) {
  if (os::WriteFileAtomic(path, bytes)) return true;
  const int error = errno;
  Wait(path, bytes);
  NoteSaveFailed(path, error);
  return false;
}

}  // namespace

os::ReadStatus ReadRecordFile(std::u16string_view what, const std::u16string& path,
                              std::vector<uint8_t>& bytes, size_t maxBytes,
                              std::u16string_view outcome) {
  std::string why;
  const os::ReadStatus status = os::ReadWholeFileStatus(path, bytes, maxBytes, why);
  if (status != os::ReadStatus::Unreadable) {
    Forget(path);
    return status;
  }
  if (MayWriteRecordFile(path)) s_unreadable.push_back(path);
  LogErrorW(u"%s %s cannot be read (%s): %s\n", std::u16string(what), path, crt::FromUtf8(why),
            std::u16string(outcome));
  return status;
}

bool MayWriteRecordFile(const std::u16string& path) {
  return std::find(s_unreadable.begin(), s_unreadable.end(), path) == s_unreadable.end();
}

void ForgetUnreadableRecordFile(const std::u16string& path) {
  Forget(path);
  std::erase_if(s_waiting, [&](const WaitingWrite& w) { return w.path == path; });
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
  if (s_bHeld) return;
  // Each is taken out before its try: a failure puts it back at the end.
  std::vector<WaitingWrite> waiting;
  waiting.swap(s_waiting);
  for (const WaitingWrite& w : waiting)
    if (MayWriteRecordFile(w.path)) TryWrite(w.path, w.bytes);
}

bool WriteRecordFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  if (s_bHeld) {
    Wait(path, bytes);
    return false;
  }
  // This file's own older write is replaced by this one, not tried first.
  std::erase_if(s_waiting, [&](const WaitingWrite& w) { return w.path == path; });
  RetryRecordWrites();
  return TryWrite(path, bytes);
}

bool RecordWritesPending() { return !s_waiting.empty(); }

void HoldRecordWrites(bool held) { s_bHeld = held; }

void ResetRecordWrites() {
  s_waiting.clear();
  s_bHeld = false;
}

void ResetRecordFiles() {
  ResetRecordWrites();
  s_unreadable.clear();
}
