#include "interface/save_notice.h"

#include <algorithm>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "interface/interface_manager.h"
#include "interface/record_files.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"

namespace {

constexpr int kNoticeSlot = 238;
constexpr int kQuitSlot = 239;
// Characters of a folder's line in the narrower quit window.
constexpr size_t kQuitLine = 26;

struct QueuedNotice {
  int textId;
  NoticeFields fields;
  NoticeWords damage = {}, fresh = {};  // the fields of a damaged record's notice
};

struct NoticeState {
  std::vector<QueuedNotice> queued;
  bool savesOffTold = false;
  bool failed = false;        // a save of this run has failed
  std::u16string failFolder;  // the folder of the last failure, and why it failed
  int failError = 0;
  bool quitWindowSaid = false;                 // the quit window up says what quitting loses
  bool toldAtQuit = false;                     // the player read it there and quit
  std::vector<std::u16string> unreadableTold;  // saves whose notice has been queued
  std::vector<std::u16string> damagedTold;     // record files the same
};
NoticeState s_notices;

std::u16string FolderOf(const std::u16string& path) {
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(0, slash + 1);
}

// The last failure's folder (on lines of `lineUnits` on screen) and reason.
NoticeFields FailureFields(size_t lineUnits) {
  return {{u"folder", s_notices.failFolder, lineUnits},
          {u"why", WriteFaultText(s_notices.failError)}};
}

// What cannot be read: the save, or the whole folder (then a new player never had a save).
int UnreadableText(int saveText) {
  if (os::CanReadFolder(g_szUserDataPath)) return saveText;
  return saveText == TEXT_QUIT_SAVE_UNREADABLE ? TEXT_QUIT_FOLDER_UNREADABLE
                                               : TEXT_END_FOLDER_UNREADABLE;
}

}  // namespace

std::u16string WriteFaultText(int error) {
  // By os::WriteFault, Other last.
  static constexpr int kWords[] = {TEXT_WHY_DISK_FULL,      TEXT_WHY_FILE_SIZE_LIMIT,
                                   TEXT_WHY_NO_PERMISSION,  TEXT_WHY_READ_ONLY_DISK,
                                   TEXT_WHY_NAME_TOO_LONG,  TEXT_WHY_FILE_IN_THE_WAY,
                                   TEXT_WHY_FOLDER_MISSING, TEXT_WHY_LINK_IN_THE_WAY};
  static_assert(std::size(kWords) == size_t(os::WriteFault::Other));
  const os::WriteFault fault = os::ClassifyWriteFailure(error);
  const char16_t* words =
      fault == os::WriteFault::Other || !g_pStrings ? u"" : g_pStrings->GetText(kWords[int(fault)]);
  return *words ? words : crt::FromUtf8(os::WriteFailureReason(error));
}

void QueueFileNotice(int textId, NoticeFields fields, bool savesOff) {
  s_notices.queued.push_back({textId, std::move(fields)});
  s_notices.savesOffTold = s_notices.savesOffTold || savesOff;
}

void NoteSaveFailed(const std::u16string& path, int error) {
  const bool first = !s_notices.failed;
  s_notices.failed = true;
  s_notices.failFolder = FolderOf(path);
  s_notices.failError = error;
  // Each failed save has its own log line (its writer's); the player is told once.
  if (!first || s_notices.savesOffTold) return;
  QueueFileNotice(TEXT_SAVE_FAILED, FailureFields(kNoticeFolderLine), false);
}

void NoteSavesWritten(const std::u16string& path, bool whole) {
  const bool told = s_notices.failed || s_notices.savesOffTold;
  s_notices.failed = s_notices.savesOffTold = false;
  if (!told) return;
  s_notices.queued.push_back({whole ? TEXT_SAVES_WRITTEN : TEXT_SAVES_WRITTEN_BUT_UNREADABLE,
                              {{u"folder", FolderOf(path), kNoticeFolderLine}}});
}

void NoteUnreadableSave(const std::u16string& path, const std::string& why) {
  // In a folder that cannot be read, a player may never have had a save: the folder's own notice
  // is what is true for him.
  if (!os::CanReadFolder(FolderOf(path))) return;
  if (std::ranges::find(s_notices.unreadableTold, path) != s_notices.unreadableTold.end()) return;
  s_notices.unreadableTold.push_back(path);
  s_notices.queued.push_back(
      {TEXT_SAVE_UNREADABLE, {{u"file", path, kNoticeFolderLine}, {u"why", crt::FromUtf8(why)}}});
}

void NoteDamagedRecord(const std::u16string& path, std::span<const uint8_t> loaded,
                       NoticeWords damage, NoticeWords fresh) {
  const std::u16string copy = KeepDamagedRecordFile(path, loaded);
  if (std::ranges::find(s_notices.damagedTold, path) != s_notices.damagedTold.end()) return;
  s_notices.damagedTold.push_back(path);
  s_notices.queued.push_back(
      {TEXT_RECORD_DAMAGED,
       {{u"file", path, kNoticeFolderLine}, {u"copy", copy, kNoticeFolderLine}},
       std::move(damage),
       std::move(fresh)});
}

bool ShowQueuedFileNotice() {
  if (s_notices.queued.empty() || !g_pStrings) return false;
  if (g_InterfaceManager.GetWindow(WND_FILE_NOTICE) || g_InterfaceManager.GetWindow(WND_MESSAGE))
    return false;
  QueuedNotice& notice = s_notices.queued.front();
  if (notice.damage) notice.fields.push_back({u"damage", notice.damage()});
  if (notice.fresh) notice.fields.push_back({u"fresh", notice.fresh()});
  g_pStrings->SetString(kNoticeSlot, NoticeText(notice.textId, notice.fields, true).c_str());
  s_notices.queued.erase(s_notices.queued.begin());
  return OpenWindow(g_WndFileNoticeDesc, ANIM_FADE) != nullptr;
}

CInterfaceWindow* OpenQuitWindow() {
  RetryRecordWrites();
  s_notices.quitWindowSaid = RecordWritesPending() && g_pStrings;
  if (!s_notices.quitWindowSaid) return OpenWindow(g_WndQuitDesc, ANIM_MENU);
  const std::u16string text =
      s_notices.failed        ? NoticeText(TEXT_QUIT_SAVE_FAILED, FailureFields(kQuitLine), true)
      : RecordWritesRefused() ? NoticeText(UnreadableText(TEXT_QUIT_SAVE_UNREADABLE), {}, true)
                              : NoticeText(TEXT_QUIT_NOTHING_SAVED, {}, true);
  g_pStrings->SetString(kQuitSlot, text.c_str());
  return OpenWindow(g_WndQuitUnsavedDesc, ANIM_MENU);
}

void NoteQuitWindowAnswered() { s_notices.toldAtQuit = s_notices.quitWindowSaid; }

void WarnUnsavedAtExit() {
  RetryRecordWrites();
  if (!RecordWritesPending()) return;
  LogErrorW(u"The game ends with progress that could not be saved\n");
  // Quit in the quit window that had just said what is lost. A signal or a window close with it
  // up is an end of another kind, said as every other end is.
  if (s_notices.toldAtQuit) return;
  // The system draws the box: the folder stays whole, as it is.
  const std::u16string text =
      s_notices.failed ? NoticeText(TEXT_END_SAVE_FAILED, FailureFields(0), false)
      : RecordWritesRefused()
          ? NoticeText(UnreadableText(TEXT_END_SAVE_UNREADABLE), {}, false)
          : NoticeText(TEXT_END_NOTHING_SAVED, {{u"folder", g_szUserDataPath}}, false);
  os::ShowError(u"Orvandel", text);
}

void ResetFileNotices() {
  s_notices = {};
  ResetRecordWrites();
}
