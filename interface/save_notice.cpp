#include "interface/save_notice.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "interface/interface_manager.h"
#include "interface/record_files.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/folders.h"
#include "shell/log.h"

namespace {

constexpr int kNoticeSlot = 238;
constexpr int kQuitSlot = 239;
// Texts of the string table: the saves written again, an unreadable save, and what quitting or
// the end loses with it.
constexpr int kSavesWrittenText = 346;
constexpr int kUnreadableSaveText = 347;
constexpr int kQuitUnreadableText = 348;
constexpr int kEndUnreadableText = 349;
// Characters of a folder's line in the notice and in the narrower quit window.
constexpr size_t kNoticeLine = 38;
constexpr size_t kQuitLine = 26;

struct NoticeState {
  // Each makes its text when the notice opens: a notice queued before the string table is loaded
  // (at start-up) takes its sentence from it all the same.
  std::vector<std::function<std::u16string()>> queued;
  bool savesOffTold = false;
  bool failed = false;        // a save of this run has failed
  std::u16string failFolder;  // the folder of the last failure, and why it failed
  std::string failWhy;
  bool toldAtQuit = false;
  std::vector<std::u16string> unreadableTold;  // saves whose notice has been queued
};
NoticeState s_notices;

std::u16string FolderOf(const std::u16string& path) {
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(0, slash + 1);
}

// The last failure's folder and reason between two parts of a sentence; on screen the folder is
// broken over lines of `lineUnits`, in a box (0) it is left whole.
std::u16string FailureText(const char16_t* start, const char16_t* end, size_t lineUnits) {
  return crt::Format(
      u"%s\n%s\n(%s). %s", start,
      lineUnits > 0 ? NoticeFolderText(s_notices.failFolder, lineUnits) : s_notices.failFolder,
      crt::FromUtf8(s_notices.failWhy), end);
}

}  // namespace

std::u16string NoticeFolderText(std::u16string_view folder, size_t lineUnits) {
  lineUnits = std::max<size_t>(lineUnits, 4);
  const size_t shown = 3 * lineUnits;
  if (folder.size() > shown) {
    // The end names the folder best; it starts at a '/' where one is near.
    std::u16string_view tail = folder.substr(folder.size() - shown + 3);
    const size_t slash = tail.find(u'/');
    if (slash != std::u16string_view::npos && slash < lineUnits) tail.remove_prefix(slash);
    return NoticeFolderText(u"..." + std::u16string(tail), lineUnits);
  }
  std::u16string out, line;
  size_t start = 0;
  while (start < folder.size()) {
    // Up to and including the next '/', or the rest.
    size_t end = folder.find(u'/', start);
    end = end == std::u16string_view::npos ? folder.size() : end + 1;
    std::u16string_view part = folder.substr(start, end - start);
    start = end;
    // A part longer than a line is cut wherever the line ends.
    while (!part.empty()) {
      if (line.size() + part.size() > lineUnits && !line.empty()) {
        out += line + u"\n";
        line.clear();
      }
      const size_t take = std::min(part.size(), lineUnits - line.size());
      line += part.substr(0, take);
      part.remove_prefix(take);
    }
  }
  return out + line;
}

void QueueFileNotice(const std::u16string& text, bool savesOff) {
  s_notices.queued.push_back([text] { return text; });
  s_notices.savesOffTold = s_notices.savesOffTold || savesOff;
}

void NoteSaveFailed(const std::u16string& path, int error) {
  const bool first = !s_notices.failed;
  s_notices.failed = true;
  s_notices.failFolder = FolderOf(path);
  s_notices.failWhy = os::WriteFailureReason(error);
  // Each failed save has its own log line (its writer's); the player is told once.
  if (!first || s_notices.savesOffTold) return;
  QueueFileNotice(FailureText(u"Your progress could not be saved in",
                              u"The game tries again at every save, so nothing is lost once it "
                              u"can write there. Quitting before then loses what is not saved.",
                              kNoticeLine),
                  false);
}

void NoteSavesWritten(const std::u16string& path) {
  const bool told = s_notices.failed || s_notices.savesOffTold;
  s_notices.failed = s_notices.savesOffTold = false;
  if (!told) return;
  s_notices.queued.push_back([folder = NoticeFolderText(FolderOf(path), kNoticeLine)] {
    return crt::Format(g_pStrings->GetText(kSavesWrittenText), folder);
  });
}

void NoteUnreadableSave(const std::u16string& path, const std::string& why) {
  if (std::ranges::find(s_notices.unreadableTold, path) != s_notices.unreadableTold.end()) return;
  s_notices.unreadableTold.push_back(path);
  s_notices.queued.push_back(
      [file = NoticeFolderText(path, kNoticeLine), why = crt::FromUtf8(why)] {
        return crt::Format(g_pStrings->GetText(kUnreadableSaveText), file, why);
      });
}

bool ShowQueuedFileNotice() {
  if (s_notices.queued.empty() || !g_pStrings) return false;
  if (g_InterfaceManager.GetWindow(WND_FILE_NOTICE) || g_InterfaceManager.GetWindow(WND_MESSAGE))
    return false;
  g_pStrings->SetString(kNoticeSlot, s_notices.queued.front()().c_str());
  s_notices.queued.erase(s_notices.queued.begin());
  return OpenWindow(g_WndFileNoticeDesc, ANIM_FADE) != nullptr;
}

CInterfaceWindow* OpenQuitWindow() {
  RetryRecordWrites();
  if (!RecordWritesPending() || !g_pStrings) return OpenWindow(g_WndQuitDesc, ANIM_MENU);
  const std::u16string text =
      s_notices.failed ? FailureText(u"Quit now? Your progress could not be saved in",
                                     u"What is not saved is lost.", kQuitLine)
      : RecordWritesRefused()
          ? std::u16string(g_pStrings->GetText(kQuitUnreadableText))
          : std::u16string(u"Quit now? Nothing of this game is saved: it is lost when you quit.");
  g_pStrings->SetString(kQuitSlot, text.c_str());
  s_notices.toldAtQuit = true;
  return OpenWindow(g_WndQuitUnsavedDesc, ANIM_MENU);
}

void WarnUnsavedAtExit() {
  RetryRecordWrites();
  if (!RecordWritesPending() || s_notices.toldAtQuit) return;
  const std::u16string text =
      s_notices.failed ? FailureText(u"Orvandel has ended, but your progress could not be saved in",
                                     u"What was not saved is lost.", 0)
      : RecordWritesRefused() && g_pStrings
          ? std::u16string(g_pStrings->GetText(kEndUnreadableText))
          : std::u16string(u"Orvandel has ended. Nothing of this game could be saved in ") +
                g_szUserDataPath + u".";
  LogErrorW(u"The game ends with progress that could not be saved\n");
  os::ShowError(u"Orvandel", text);
}

void ResetFileNotices() {
  s_notices = {};
  ResetRecordWrites();
}
