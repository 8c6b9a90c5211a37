// os: what the game asks of the operating system.
//
// Gives: a millisecond tick, sleeping, the executable's folder and the user-data folder (XDG, with
// a folder beside the executable as the fallback), one-level folder creation and file deletion,
// binary file streams, whole-file reads and atomic whole-file writes, yes/no and error boxes, the
// system pointer as a state, opening an outside web address, the desktop work area and the time
// of day.
//
// Call order: InitFolders once at start-up before anything reads or writes the user-data folder.
// AttachWindow when the window exists (stored cursor states are applied then),
// AttachWindow(nullptr) before it goes. Everything else may be called at any time, before SDL_Init
// included.
//
// Paths are UTF-16 (`char16_t`), use '/' and are never cut. A path that cannot be turned into
// UTF-8 (a lone surrogate) or that holds a NUL fails the operation, like a missing file.
//
// No display, headless mode, the "noerrormsgboxes" switch: message boxes go to stderr and answer
// Yes, web addresses are logged and not opened. Nothing here ever blocks an unattended run. A box
// frees the pointer from a full-screen window's confinement while it is up, so its buttons can be
// clicked; after a SIGTERM or SIGINT no box is shown at all (see InstallSignalHandlers).
//
// Test hooks (SetTestHooks): a fixed tick and time of day, folder overrides, scripted box answers,
// and a record of boxes shown, sleeps and web addresses, so a run is reproducible and silent.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Milliseconds from an arbitrary start, wrapping at 2^32. Start-up seeds the random generator with
// it.
uint32_t TickCount();
// Blocks for at least the given time; in test or headless mode it is recorded and returns at once.
void Sleep(int milliseconds);

// ---- folders ------------------------------------------------------------------------------------
// The running executable's folder, absolute, ending in '/'. Empty when it is not valid UTF-8.
const std::u16string& ExecutableFolder();
// The user-data folder chosen and created by InitFolders, ending in '/'; empty before it runs.
const std::u16string& UserDataFolder();

// What the user-data folder is chosen from; unset members are std::nullopt.
struct FolderEnvironment {
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME, UTF-8 bytes
  std::optional<std::string> home;         // $HOME
  std::optional<std::string> passwdHome;   // the passwd entry's home of getuid()
  std::u16string executableFolder;         // ends in '/'
};
// The process's own environment, passwd entry and executable folder.
FolderEnvironment CurrentFolderEnvironment();
// The first absolute base of $XDG_DATA_HOME, $HOME/.local/share, passwd home/.local/share, plus
// "Orvandel/"; with none, the executable folder + "UserData/". Pure: no file is touched.
std::u16string ResolveUserDataFolder(const FolderEnvironment& env);
// The fallback used when nothing else can be had or created.
std::u16string FallbackUserDataFolder(const FolderEnvironment& env);
// How the user-data folder in use was had. Writable: the usual folder (or the hooks' one).
// ReadOnly: a folder that is there, holding the player's games, but cannot be written: the game
// plays from it and nothing can be saved (it is never swapped for another folder). Fallback:
// UserData/ beside the executable, because the usual folder cannot be made or there is no home.
// None: no folder at all (`why` says why the usual one cannot be made, stderr says why the
// fallback cannot either); nothing is saved.
enum class FolderState { None, Writable, ReadOnly, Fallback };
struct FolderChoice {
  std::u16string folder;  // in use, as UserDataFolder()
  FolderState state = FolderState::None;
  std::u16string wanted;    // the usual folder; for Fallback empty when nothing is wrong with it
                            // (there is no home; the games were kept in the fallback already)
  std::string why;          // UTF-8: why `wanted` cannot be used or written, empty for Writable
  std::string fallbackWhy;  // None: why UserData/ beside the executable cannot be made either
  // UserData/ beside the executable when it holds a player list and the usual folder, now in
  // use, holds none: games kept there earlier that this run does not show.
  std::u16string gamesBeside;
};
// Chooses the folder and creates it with its parents (mode 0700). A folder that is there is
// used, written or not (ReadOnly); one that cannot be made falls back to UserData/ beside the
// executable, as does a missing one while that fallback holds a player list. A path too long for
// kLongestFileNameBytes more is refused. The choice goes to the chosen folder's log, or to
// stderr when no folder is left (the path is kept, so later file operations fail on their own).
// 0, or -1 when no folder could be made.
int InitFolders();
const FolderChoice& UserDataFolderChoice();
// The folder in use made again as InitFolders makes it (its parents too, mode 0700, with the same
// checks), for one that has gone during the run. False, with the reason, when it cannot be made
// or written.
bool MakeUserDataFolderAgain(std::string& why);
// The longest name (in UTF-8 bytes) of a file the game keeps in the user-data folder: a player's
// save of 11 units of 3 bytes as a temporary, "<name>.sav.tmp.<pid>.<n>", with room to spare.
inline constexpr size_t kLongestFileNameBytes = 64;
// Why a write failed (an errno), as a reason the player can be told: the words are the string
// table's, so the platform gives the kind only. Other: one the game has no words for.
enum class WriteFault {
  DiskFull,
  FileSizeLimit,
  NoPermission,
  ReadOnlyDisk,
  NameTooLong,
  FileInTheWay,
  FolderMissing,
  LinkInTheWay,
  Other
};
WriteFault ClassifyWriteFailure(int error);
// The same in English for the log and for a start before the string table is read: "the disk is
// full", "it is read-only: ..."; strerror for Other.
std::string WriteFailureReason(int error);

// One folder level, mode 0700; an existing folder is success.
bool CreateFolder(std::u16string_view path);
// A folder and its missing parents, mode 0700.
bool CreateFolders(std::u16string_view path);
// One file; a missing file is success.
bool DeleteFile(std::u16string_view path);
// True when the path names an existing regular file or folder.
bool Exists(std::u16string_view path);
// True when the folder's list can be read and its files reached (read and search permission):
// in one that cannot, whether a file is there at all cannot be told.
bool CanReadFolder(std::u16string_view folder);

// ---- files --------------------------------------------------------------------------------------
enum class FileMode { Read, Write, Append };  // Write creates or truncates
enum class SeekFrom { Start, Current, End };

// A binary file stream. Reads past the end return fewer bytes: callers check counts, the stream
// never invents bytes. A read that fails (a bad disk sector, a file that cannot be read) returns
// what came before the failure and sets Failed(): every later read returns nothing, since bytes
// after a gap would not follow the ones before it. The end of the file is no failure. Closed on
// destruction.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool Open(std::u16string_view path, FileMode mode);  // closes any file already open
  bool IsOpen() const { return m_pFile != nullptr; }
  size_t Read(void* buffer, size_t bytes);         // bytes actually read
  bool Failed() const { return m_bFailed; }        // a read failed since Open
  size_t Write(const void* buffer, size_t bytes);  // bytes actually written
  bool Seek(int64_t offset, SeekFrom from);
  int64_t Tell() const;  // -1 when closed
  int64_t Size() const;  // -1 when closed
  bool AtEnd() const;    // position at or past the end (true when closed)
  bool Flush();
  void Close();

 private:
  std::FILE* m_pFile = nullptr;
  bool m_bFailed = false;
};

// The file into `out` (replaced), at most `maxBytes` of it: every format knows how much it can
// hold, so a huge or endless file (a link to /dev/zero, a sparse file) costs no more than that.
// False, with `out` empty, when it cannot be read.
bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes);
// What a read found. Missing: nothing of that name (a first start). Unreadable: something is there
// that could not be read (no permission, a folder, a FIFO, a read that failed part-way): it may
// hold what a player made, so the game must not write over it.
enum class ReadStatus { Read, Missing, Unreadable };
// ReadWholeFile telling those apart, for the player's own files: a link in its place, dangling or
// not, is Unreadable too ("is a link, not followed"), so the game never writes through it nor over
// it. `why` gets the reason of an Unreadable one ("Permission denied", "is a folder"). Nothing goes
// to the refusal handler: the caller says what it does.
ReadStatus ReadWholeFileStatus(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes,
                               std::string& why);
// Writes a temporary of its own beside `path` ("<path>.tmp.<pid>.<n>"), flushes and fsyncs it and
// renames it over `path`, keeping the replaced file's mode. On failure the temporary is removed and
// the old file is left as it was, and errno says why. A relative path (no user-data folder) and a
// link in the place of `path` (reported) are refused.
bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes);
// Appends the bytes whole or not at all: a write cut short (a full disk, a file-size limit) is cut
// back off, so a later try never follows half a line. Opened as File::Open opens for appending.
// False when the bytes are not in the file.
bool AppendWhole(std::u16string_view path, std::span<const uint8_t> bytes);

// Files are opened without blocking and only when they are regular files (never a FIFO, device or
// folder); files opened for writing are never reached through a link, and never by a relative path.
// Each such refusal is handed to this handler (the shell logs it); a missing file is not a refusal.
using RefusalHandler = void (*)(std::u16string_view path, const char* why);
void SetRefusalHandler(RefusalHandler handler);
RefusalHandler GetRefusalHandler();

// Takes the folder's "orvandel.lock" for this process, so that only one copy of the game uses a
// user-data folder at a time. The lock is taken, or held by another process, or cannot be taken at
// all: then `why` says what stands in the way (a link, a folder, a file that cannot be opened, a
// lock the file system refuses). Held until the process ends; taking it again is Taken, and a lock
// file removed since (with its folder) is made and taken anew.
enum class FolderLock { Taken, HeldElsewhere, Failed };
FolderLock LockFolder(std::u16string_view folder, std::string* why = nullptr);
// Removes what atomic writes cut short by a crash left in the folder: plain files named
// "<name>.tmp.<pid>.<n>" (WriteFileAtomic's temporaries), none of this process's own. Only while
// this process holds the folder's lock, so no other copy can be writing one. The number removed.
int RemoveLeftoverTemporaries(std::u16string_view folder);
// As the process starts: no lock held (a held one is let go) and no missing user-data folder
// reported yet. The refusal handler is left as it is: the shell installs its own before main.
void ResetFiles();

// ---- message boxes ------------------------------------------------------------------------------
enum class Answer { Yes, No };
Answer AskYesNo(std::u16string_view title, std::u16string_view text);
void ShowError(std::u16string_view title, std::u16string_view text);
// The framework's "noerrormsgboxes" switch: boxes go to stderr (questions answer Yes).
void SetMessageBoxesEnabled(bool enabled);

// ---- signals ------------------------------------------------------------------------------------
// SIGTERM and SIGINT are noted (EndSignal) for the frame loop to end the game as a quit does, and
// a box up when one comes is ended (it answers as one that cannot be shown). SIGXFSZ is ignored,
// so a write past a file-size limit fails like one to a full disk. SDL installs no handlers of
// its own. Before anything is written.
void InstallSignalHandlers();
// The SIGTERM or SIGINT that came, 0 while none has.
int EndSignal();
// An end asked from outside the window by other means (the event loop's quit).
void NoteEndFromOutside();
// A signal or NoteEndFromOutside: from then on no box is shown, since nobody may be there to
// answer it and whoever asked for the end waits for the game to go. What a box would say goes to
// the error log and stderr.
bool EndAskedFromOutside();
// As the process starts: no signal seen, no box up (part of Reset). The handlers stay installed.
void ResetSignals();
namespace detail {
void SetBoxUp(bool up);  // the message boxes' own: a signal then ends the box
}

// ---- cursor -------------------------------------------------------------------------------------
// States, not counters: a second call with the same value changes nothing. Calls before a window
// exists are stored and applied by AttachWindow.
void ShowSystemCursor(bool visible);
void ConfineCursor(bool confined);
bool SystemCursorVisible();
bool CursorConfined();
// The app service hands over its SDL_Window* (opaque here) when created, nullptr when destroyed.
void AttachWindow(void* sdlWindow);

// ---- outside web addresses ----------------------------------------------------------------------
// Trailing CR and LF stripped; http:// or https:// (any case) followed by something; printable
// ASCII only (U+0021..U+007E); at most 2048 characters. The UTF-8 address, or nullopt when refused.
std::optional<std::string> ValidateWebAddress(std::u16string_view address);
// Opens a validated address with the desktop's handler (no shell, no waiting). Refused: one log
// line, false. Test and headless mode record it instead; with no display it is logged, not opened.
bool OpenWebAddress(std::u16string_view address);

// ---- display and time ---------------------------------------------------------------------------
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// The usable area of the window's display (display 0 before a window exists); the test hooks'
// work area in test or headless mode, 1920x1080 when nothing can be asked.
Rect DesktopWorkArea();
// Local time "hh:mm:ss", 24-hour, NUL-terminated.
void TimeOfDay(char out[9]);

// ---- platform log -------------------------------------------------------------------------------
// A message (ending in "\n") from the platform layer itself, appended to the error log in the
// user-data folder; to stderr before InitFolders has chosen it.
void LogLine(std::string_view utf8Message);

// ---- test hooks ---------------------------------------------------------------------------------
struct OsTestHooks {
  bool headless = false;  // no box, no launch, no real sleep
  std::optional<uint32_t> fixedTick;
  std::optional<std::string> fixedTimeOfDay;       // "hh:mm:ss"
  std::optional<std::u16string> executableFolder;  // ends in '/'
  std::optional<FolderEnvironment> folderEnvironment;
  std::optional<std::u16string> userDataFolder;  // ends in '/'; used as it is (and created)
  std::vector<Answer> scriptedAnswers;           // taken in order, then defaultAnswer
  Answer defaultAnswer = Answer::Yes;
  Rect workArea{0, 0, 1920, 1080};
  // Files (whole paths) that cannot be opened for reading, as a file without read permission
  // cannot: root reads every file whatever its mode, so tests run as root need this to meet one.
  std::vector<std::u16string> unreadableFiles;
};
struct ShownBox {
  bool question = false;  // AskYesNo, else ShowError
  std::u16string title;
  std::u16string text;
  Answer answer = Answer::Yes;
};
struct OsTestRecord {
  std::vector<ShownBox> boxes;
  std::vector<int> sleeps;
  std::vector<std::string> webAddresses;  // validated addresses that would have been opened
  int cursorChanges = 0;                  // cursor states actually applied to a window
};
// Installs the hooks (test mode: nothing is shown, launched or slept) and clears the record.
void SetTestHooks(const OsTestHooks& hooks);
void ClearTestHooks();
// The service as the process starts: no hooks, no folders chosen, boxes shown, the system cursor
// shown and free, no window attached, no end signalled. The files' state has its own (ResetFiles).
void Reset();
bool TestHooksActive();
const OsTestHooks& TestHooks();
OsTestRecord& TestRecord();

}  // namespace os
