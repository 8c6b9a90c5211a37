#include "interface/record_files.h"

#include <algorithm>

#include "shell/log.h"

namespace {

constexpr int kNotesShown = 6;

// Whole paths, so a file of another user-data folder (a test's, another run's) never matches.
std::vector<std::u16string> s_unreadable;

void Forget(const std::u16string& path) { std::erase(s_unreadable, path); }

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

void ForgetUnreadableRecordFile(const std::u16string& path) { Forget(path); }

void DamageNotes::Add(std::u16string_view note) {
  if (++m_nCount > kNotesShown) return;
  if (m_nCount > 1) m_text += u", ";
  m_text += note;
}

std::u16string DamageNotes::Text() const {
  if (m_nCount <= kNotesShown) return m_text;
  return m_text + crt::Format(u" and %d more", m_nCount - kNotesShown);
}
