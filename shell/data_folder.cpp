#include "shell/data_folder.h"

#include "base/folders.h"
#include "base/log.h"
#include "interface/record_files.h"
#include "interface/save_notice.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/winmain.h"

namespace {

std::u16string Why(const os::FolderChoice& choice) { return crt::FromUtf8(choice.why); }

NoticeField Folder(const char16_t* name, const std::u16string& folder) {
  return {name, folder, kNoticeFolderLine};
}

// Queues what the player is told about the folder's state, if anything (all is well, or only
// the log needs it).
void QueueStateNotice(const os::FolderChoice& choice) {
  switch (choice.state) {
    case os::FolderState::ReadOnly:
      // Not even read: whether the player has games there at all cannot be told.
      if (!os::CanReadFolder(choice.folder))
        return QueueFileNotice(TEXT_FOLDER_UNREADABLE, {Folder(u"folder", choice.folder)}, true);
      return QueueFileNotice(TEXT_FOLDER_READ_ONLY,
                             {Folder(u"folder", choice.folder), {u"why", Why(choice)}}, true);
    case os::FolderState::Fallback:
      // With no home at all the folder beside the game is simply the place: the log says so.
      if (choice.wanted.empty()) return;
      return QueueFileNotice(TEXT_FOLDER_FALLBACK,
                             {Folder(u"wanted", choice.wanted),
                              {u"why", Why(choice)},
                              Folder(u"folder", choice.folder)},
                             false);
    case os::FolderState::None:
      return QueueFileNotice(choice.wanted.empty() ? TEXT_FOLDER_NONE_NO_HOME : TEXT_FOLDER_NONE,
                             {Folder(u"wanted", choice.wanted),
                              {u"why", Why(choice)},
                              Folder(u"folder", choice.folder),
                              {u"fallbackWhy", crt::FromUtf8(choice.fallbackWhy)}},
                             true);
    case os::FolderState::Writable: break;
  }
}

// The folder's notice, then where games kept earlier beside the game are, if they are not shown.
void QueueFolderNotice(const os::FolderChoice& choice) {
  QueueStateNotice(choice);
  if (!choice.gamesBeside.empty())
    QueueFileNotice(TEXT_GAMES_BESIDE,
                    {Folder(u"beside", choice.gamesBeside), Folder(u"folder", choice.folder)},
                    false);
}

// A folder that has gone since the start (removed with all it held) is made again as the start
// made it. One that cannot be made is said by the saves that then fail.
void MakeFolderAgainIfGone() {
  if (os::Exists(g_szUserDataPath)) return;
  std::string why;
  if (os::MakeUserDataFolderAgain(why))
    LogErrorW(
        u"The user-data folder %s was not there: it is made again, and every record the game "
        u"holds is written into it\n",
        g_szUserDataPath);
}

// Asked at every save point: the folder is there (made again if it has gone) and its lock is this
// copy's (taken anew if its file went with the folder). A lock another copy took meanwhile keeps
// the saves in memory.
bool FolderReadyForSaves() {
  MakeFolderAgainIfGone();
  if (os::LockFolder(g_szUserDataPath) != os::FolderLock::HeldElsewhere) return true;
  LogErrorW(u"Another copy of the game holds the lock of %s now: the saves wait in memory\n",
            g_szUserDataPath);
  return false;
}

// A run that cannot save for now: every write waits in memory, and the player is told why. Each
// save tries to take the folder's lock again, so a folder mended during the run (made writable,
// or made at all) takes the saves from then on, with the lock that keeps a second copy out.
void PlayUnsaved(const os::FolderChoice& choice) {
  HoldRecordWrites([] {
    MakeFolderAgainIfGone();
    return os::LockFolder(g_szUserDataPath) == os::FolderLock::Taken;
  });
  QueueFolderNotice(choice);
}

}  // namespace

void ChooseFolders() {
  g_szAppPath = GameDataFolder(os::ExecutableFolder());
  os::InitFolders();
  g_szUserDataPath = os::UserDataFolder();
  g_szTempFile = g_szUserDataPath + u"data.tmp";
}

// Only one copy of the game may use the player files. A lock that cannot be taken in a folder the
// game could write is said as it is, and the game does not run without it.
bool TakeFolderLock() {
  const os::FolderChoice& choice = os::UserDataFolderChoice();
  WatchRecordFolder(FolderReadyForSaves);
  // No folder: no lock to take, and nothing any copy could write.
  if (choice.state == os::FolderState::None) {
    PlayUnsaved(choice);
    return true;
  }
  std::string why;
  switch (os::LockFolder(g_szUserDataPath, &why)) {
    case os::FolderLock::Taken: QueueFolderNotice(choice); return true;
    case os::FolderLock::HeldElsewhere:
      os::ShowError(u"Orvandel",
                    u"Orvandel is already running for this user. Only one copy of the game can use "
                    u"the same player files.");
      return false;
    case os::FolderLock::Failed: break;
  }
  const std::u16string file = g_szUserDataPath + u"orvandel.lock";
  if (choice.state == os::FolderState::ReadOnly) {
    // A folder that cannot be written cannot take a new lock file either. Nothing is written
    // there until the lock is taken, so a second copy playing from it at the same time harms
    // nothing.
    LogErrorW(
        u"The lock file %s cannot be made (%s): the game plays without it, and saves once it "
        u"can take it\n",
        file, crt::FromUtf8(why));
    PlayUnsaved(choice);
    return true;
  }
  LogErrorW(u"The lock file %s cannot be taken: %s\n", file, crt::FromUtf8(why));
  os::ShowError(
      u"Orvandel",
      crt::Format(u"Orvandel cannot take its lock file %s (%s). Without it the game cannot "
                  u"make sure that no other copy uses the same player files, so it does not "
                  u"start.",
                  file, crt::FromUtf8(why)));
  return false;
}
