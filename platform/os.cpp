// os: clocks, sleep, the executable and user-data folders, message boxes, the cursor state, outside
// web addresses, the work area, the time of day, the platform log and the test hooks.
// Files and folders themselves are in os_file.cpp.
//
// Index: state · clocks · folders · message boxes · cursor · web addresses · work area and time ·
// log · test hooks
#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/crt.h"
#include "platform/os.h"

namespace os {

// ---- state --------------------------------------------------------------------------------------
namespace {

struct OsState {
  bool testMode = false;
  OsTestHooks hooks;
  OsTestRecord record;
  size_t nextAnswer = 0;
  bool exeFolderKnown = false;
  std::u16string exeFolder;
  std::u16string userDataFolder;
  FolderChoice choice;
  bool boxesEnabled = true;
  bool cursorVisible = true;
  bool cursorConfined = false;
  SDL_Window* window = nullptr;
};

OsState g_os;

bool VideoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// No display: nothing may be shown or launched. The offscreen and dummy drivers have a display of
// their own making, so a box "shown" there would never be seen and could block.
bool HasDisplay() {
  const char* driver = VideoReady() ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

}  // namespace

// ---- clocks -------------------------------------------------------------------------------------
uint32_t TickCount() {
  if (g_os.testMode && g_os.hooks.fixedTick) return *g_os.hooks.fixedTick;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void Sleep(int milliseconds) {
  if (g_os.testMode) {
    g_os.record.sleeps.push_back(milliseconds);
    return;
  }
  if (milliseconds <= 0) return;
  timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// ---- folders ------------------------------------------------------------------------------------
namespace {

std::u16string FindExecutableFolder() {
  std::string native;
  if (char* base = SDL_GetBasePath()) {
    native = base;
    SDL_free(base);
  } else {
    char link[4096];
    ssize_t size = readlink("/proc/self/exe", link, sizeof link);
    if (size > 0 && static_cast<size_t>(size) < sizeof link)
      native.assign(link, static_cast<size_t>(size));
    native.erase(native.rfind('/') == std::string::npos ? 0 : native.rfind('/') + 1);
  }
  std::u16string folder;
  // A folder name that is not UTF-8 cannot round-trip: better no folder than the wrong one.
  if (native.empty() || !crt::FromUtf8Strict(native, folder)) {
    std::fprintf(stderr, "Orvandel: the executable's folder could not be found or is not UTF-8\n");
    return {};
  }
  if (folder.back() != u'/') folder.push_back(u'/');
  return folder;
}

// An XDG base counts only when set, non-empty, absolute and valid UTF-8.
bool UsableBase(const std::optional<std::string>& value, std::string_view suffix,
                std::u16string& out) {
  if (!value || value->empty() || (*value)[0] != '/') return false;
  if (!crt::FromUtf8Strict(*value, out)) return false;
  if (out.back() != u'/') out.push_back(u'/');
  out.append(suffix.begin(), suffix.end());
  return true;
}

// Words for a player about why the folder cannot be made: what is in the way, or the folder it
// would be made in and why that cannot be written.
std::string WhyNotFolder(const std::string& native, int createError) {
  // The first part of the path that is there but is no folder, or the last folder there.
  std::string there = "/";
  for (size_t slash = native.find('/', 1); slash != std::string::npos;
       slash = native.find('/', slash + 1)) {
    const std::string part = native.substr(0, slash);
    struct stat info {};
    if (stat(part.c_str(), &info) != 0) break;
    if (!S_ISDIR(info.st_mode))
      return part + "/" == native ? "it is a file, not a folder"
                                  : "\"" + part + "\" is a file, not a folder";
    there = part + "/";
  }
  // Nothing in the way: the last folder there cannot be written into.
  if (access(there.c_str(), W_OK | X_OK) == 0) return WriteFailureReason(createError);
  const int error = errno;
  if (there == native) return WriteFailureReason(error);
  return "it cannot be made in \"" + there + "\": " + WriteFailureReason(error);
}

// What stands in the way of keeping saves in the folder: empty when it is there (made now if
// need be) and can be written.
std::string FolderProblem(const std::u16string& folder, bool& exists) {
  std::string native;
  exists = false;
  if (!crt::ToUtf8Strict(folder, native)) return "its name is not valid UTF-8";
  // Every file the game keeps there, temporaries included, must have a name the system takes.
  if (native.size() + kLongestFileNameBytes >= PATH_MAX)
    return "its path is too long (" + std::to_string(native.size()) +
           " bytes: the names of the files in it would pass the system's limit of " +
           std::to_string(PATH_MAX) + ")";
  struct stat info {};
  exists = stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  if (!exists && !CreateFolders(folder)) return WhyNotFolder(native, errno);
  // Saves need to be written there, not just the folder to exist.
  if (access(native.c_str(), W_OK | X_OK) != 0) {
    exists = true;
    return WriteFailureReason(errno);
  }
  return {};
}

// A folder with the player list in it holds a player's games.
bool HoldsSaves(const std::u16string& folder) { return Exists(folder + u"users.dat"); }

}  // namespace

WriteFault ClassifyWriteFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return WriteFault::DiskFull;
    case EFBIG: return WriteFault::FileSizeLimit;
    case EACCES:
    case EPERM: return WriteFault::NoPermission;
    case EROFS: return WriteFault::ReadOnlyDisk;
    case ENAMETOOLONG: return WriteFault::NameTooLong;
    case ENOTDIR: return WriteFault::FileInTheWay;
    case ENOENT: return WriteFault::FolderMissing;
    case ELOOP: return WriteFault::LinkInTheWay;
    default: return WriteFault::Other;
  }
}

std::string WriteFailureReason(int error) {
  switch (ClassifyWriteFailure(error)) {
    case WriteFault::DiskFull: return "the disk is full";
    case WriteFault::FileSizeLimit: return "a file-size limit stops the write";
    case WriteFault::NoPermission: return "it is read-only: there is no permission to write in it";
    case WriteFault::ReadOnlyDisk: return "it is read-only: its disk is mounted read-only";
    case WriteFault::NameTooLong: return "a file name in it would be too long for the system";
    case WriteFault::FileInTheWay: return "a file stands where a folder must be";
    case WriteFault::FolderMissing: return "the folder is not there";
    case WriteFault::LinkInTheWay: return "a link stands in the file's place";
    case WriteFault::Other: break;
  }
  return std::strerror(error);
}

const std::u16string& ExecutableFolder() {
  if (g_os.testMode && g_os.hooks.executableFolder) return *g_os.hooks.executableFolder;
  if (!g_os.exeFolderKnown) {
    g_os.exeFolder = FindExecutableFolder();
    g_os.exeFolderKnown = true;
  }
  return g_os.exeFolder;
}

const std::u16string& UserDataFolder() { return g_os.userDataFolder; }

FolderEnvironment CurrentFolderEnvironment() {
  FolderEnvironment env;
  if (const char* value = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = value;
  if (const char* value = std::getenv("HOME")) env.home = value;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    env.passwdHome = found->pw_dir;
  env.executableFolder = ExecutableFolder();
  return env;
}

std::u16string FallbackUserDataFolder(const FolderEnvironment& env) {
  // Relative to nothing is no folder: an unknown executable folder gives no fallback at all.
  if (env.executableFolder.empty() || env.executableFolder[0] != u'/') return {};
  return env.executableFolder + u"UserData/";
}

std::u16string ResolveUserDataFolder(const FolderEnvironment& env) {
  std::u16string folder;
  if (UsableBase(env.xdgDataHome, "Orvandel/", folder)) return folder;
  if (UsableBase(env.home, ".local/share/Orvandel/", folder)) return folder;
  if (UsableBase(env.passwdHome, ".local/share/Orvandel/", folder)) return folder;
  return FallbackUserDataFolder(env);
}

namespace {

constexpr const char* kNoHome =
    "no home folder is known (neither XDG_DATA_HOME nor HOME is set to a full path, and the "
    "user's account names none)";

void UseFolder(const std::u16string& folder, FolderState state, const std::u16string& wanted,
               std::string why) {
  g_os.userDataFolder = folder;
  g_os.choice = {folder, state, wanted, std::move(why), {}, {}};
}

// Said in the log of the folder in use, once it is chosen.
void LogChoice() {
  const FolderChoice& c = g_os.choice;
  if (c.state == FolderState::ReadOnly)
    LogLine("The user-data folder " + crt::ToUtf8(c.folder) + " cannot be written (" + c.why +
            "): the game plays from it, and nothing is saved while it stays so\n");
  else if (c.state == FolderState::Fallback)
    LogLine("The games are kept in " + crt::ToUtf8(c.folder) + ": " +
            (c.wanted.empty() ? c.why
                              : "the user-data folder " + crt::ToUtf8(c.wanted) +
                                    " cannot be used (" + c.why + ")") +
            "\n");
}

// The one folder the test hooks give, checked as the usual one is, with no fallback.
int InitHookedFolder(const std::u16string& folder) {
  bool exists = false;
  const std::string why = FolderProblem(folder, exists);
  UseFolder(folder,
            why.empty() ? FolderState::Writable
            : exists    ? FolderState::ReadOnly
                        : FolderState::None,
            folder, why);
  return g_os.choice.state == FolderState::None ? -1 : 0;
}

// The folder beside the executable, for a machine where `wanted` (empty: no home) cannot be had.
int UseFallback(const std::u16string& fallback, const std::u16string& wanted,
                const std::string& whyNotWanted) {
  bool exists = false;
  const std::string why =
      fallback.empty() ? "the game's own folder is not known" : FolderProblem(fallback, exists);
  if (why.empty()) {
    UseFolder(fallback, FolderState::Fallback, wanted, whyNotWanted);
  } else if (exists) {
    UseFolder(fallback, FolderState::ReadOnly, fallback, why);
  } else {
    const std::string both =
        (wanted.empty() ? whyNotWanted : crt::ToUtf8(wanted) + ": " + whyNotWanted) + "; " +
        (fallback.empty() ? why : crt::ToUtf8(fallback) + ": " + why);
    UseFolder(fallback.empty() ? wanted : fallback, FolderState::None, wanted, whyNotWanted);
    g_os.choice.fallbackWhy = why;
    // The error log lives in such a folder, so stderr is the only place this can be said.
    std::fprintf(stderr, "Orvandel: no user-data folder can be used, nothing is saved (%s)\n",
                 both.c_str());
    return -1;
  }
  LogChoice();
  return 0;
}

}  // namespace

const FolderChoice& UserDataFolderChoice() { return g_os.choice; }

bool MakeUserDataFolderAgain(std::string& why) {
  bool exists = false;
  why = FolderProblem(g_os.userDataFolder, exists);
  return why.empty();
}

int InitFolders() {
  if (g_os.testMode && g_os.hooks.userDataFolder) {
    const int result = InitHookedFolder(*g_os.hooks.userDataFolder);
    LogChoice();
    return result;
  }
  const FolderEnvironment env = g_os.testMode && g_os.hooks.folderEnvironment
                                    ? *g_os.hooks.folderEnvironment
                                    : CurrentFolderEnvironment();
  const std::u16string fallback = FallbackUserDataFolder(env);
  const std::u16string chosen = ResolveUserDataFolder(env);
  if (chosen.empty() || chosen == fallback) return UseFallback(fallback, {}, kNoHome);
  // One folder holds a player's games: games kept beside the executable (where the usual folder
  // once could not be made) stay there until the usual folder is made by hand.
  if (!Exists(chosen) && !fallback.empty() && HoldsSaves(fallback))
    return UseFallback(fallback, {},
                       "they have been kept there since " + crt::ToUtf8(chosen) +
                           " could not be made, and it is still not there");
  bool exists = false;
  const std::string why = FolderProblem(chosen, exists);
  if (!why.empty() && !exists) return UseFallback(fallback, chosen, why);
  // A folder that is there is never swapped for another, even one that cannot be written: it
  // holds the player's games.
  UseFolder(chosen, why.empty() ? FolderState::Writable : FolderState::ReadOnly, chosen, why);
  LogChoice();
  // Games kept beside the executable while the usual folder could not be made are not moved:
  // the player is told where they are, until the usual folder has a player list of its own.
  if (!fallback.empty() && HoldsSaves(fallback) && !HoldsSaves(chosen)) {
    g_os.choice.gamesBeside = fallback;
    LogLine("Games kept earlier in " + crt::ToUtf8(fallback) + " are left there: the games are " +
            "now kept in " + crt::ToUtf8(chosen) + "\n");
  }
  return 0;
}

// ---- message boxes ------------------------------------------------------------------------------
namespace {

void BoxToStderr(const char* kind, std::u16string_view title, std::u16string_view text) {
  std::fprintf(stderr, "%s: %s\n%s\n", kind, crt::ToUtf8(title).c_str(), crt::ToUtf8(text).c_str());
}

// What a box would have said where none is shown: stderr, and once the game is ending from
// outside the error log too, as nobody may be at the terminal either.
void SayInstead(const char* kind, std::u16string_view title, std::u16string_view text) {
  BoxToStderr(kind, title, text);
  if (EndAskedFromOutside())
    LogLine(std::string(kind) + " not shown, the game is ending: " + crt::ToUtf8(title) + ": " +
            crt::ToUtf8(text) + "\n");
}

Answer RecordBox(bool question, std::u16string_view title, std::u16string_view text) {
  Answer answer = g_os.hooks.defaultAnswer;
  if (question && g_os.nextAnswer < g_os.hooks.scriptedAnswers.size())
    answer = g_os.hooks.scriptedAnswers[g_os.nextAnswer++];
  g_os.record.boxes.push_back({question, std::u16string(title), std::u16string(text), answer});
  if (g_os.hooks.headless) BoxToStderr(question ? "Question" : "Error", title, text);
  return answer;
}

bool BoxesMayShow() { return g_os.boxesEnabled && HasDisplay(); }

void ApplyCursor();

// The box is a window of its own above the game's: a full-screen window's confinement would keep
// the pointer (and its clicks) from it, and a hidden pointer could not be seen over it.
int ShowBox(const SDL_MessageBoxData& box, int* pressed) {
  const bool freed = g_os.window != nullptr && VideoReady();
  if (freed) {
    SDL_SetWindowGrab(g_os.window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  detail::SetBoxUp(true);
  const int result = SDL_ShowMessageBox(&box, pressed);
  detail::SetBoxUp(false);
  if (freed) ApplyCursor();
  return result;
}

int ShowBox(SDL_MessageBoxFlags kind, std::u16string_view title, std::u16string_view text,
            const SDL_MessageBoxButtonData* buttons, int count, int* pressed) {
  const std::string title8 = crt::ToUtf8(title);
  const std::string text8 = crt::ToUtf8(text);
  const SDL_MessageBoxData box{kind,  g_os.window, title8.c_str(), text8.c_str(),
                               count, buttons,     nullptr};
  return ShowBox(box, pressed);
}

}  // namespace

void SetMessageBoxesEnabled(bool enabled) { g_os.boxesEnabled = enabled; }

Answer AskYesNo(std::u16string_view title, std::u16string_view text) {
  if (!EndAskedFromOutside()) {
    if (g_os.testMode) return RecordBox(true, title, text);
    const SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    int pressed = -1;
    if (BoxesMayShow() && ShowBox(SDL_MESSAGEBOX_WARNING, title, text, buttons, 2, &pressed) == 0)
      return pressed == 1 ? Answer::Yes : Answer::No;
  }
  // A question no one can see must not end the program.
  SayInstead("Question", title, text);
  return Answer::Yes;
}

void ShowError(std::u16string_view title, std::u16string_view text) {
  if (!EndAskedFromOutside()) {
    if (g_os.testMode) {
      RecordBox(false, title, text);
      return;
    }
    const SDL_MessageBoxButtonData ok = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    int pressed = -1;
    if (BoxesMayShow() && ShowBox(SDL_MESSAGEBOX_ERROR, title, text, &ok, 1, &pressed) == 0) return;
  }
  SayInstead("Error", title, text);
}

// ---- cursor -------------------------------------------------------------------------------------
namespace {

void ApplyCursor() {
  if (g_os.window == nullptr) return;
  ++g_os.record.cursorChanges;
  if (!VideoReady()) return;  // a test's stand-in window
  SDL_ShowCursor(g_os.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  SDL_SetWindowGrab(g_os.window, g_os.cursorConfined ? SDL_TRUE : SDL_FALSE);
}

}  // namespace

void ShowSystemCursor(bool visible) {
  if (g_os.cursorVisible == visible) return;
  g_os.cursorVisible = visible;
  ApplyCursor();
}

void ConfineCursor(bool confined) {
  if (g_os.cursorConfined == confined) return;
  g_os.cursorConfined = confined;
  ApplyCursor();
}

bool SystemCursorVisible() { return g_os.cursorVisible; }
bool CursorConfined() { return g_os.cursorConfined; }

void AttachWindow(void* sdlWindow) {
  g_os.window = static_cast<SDL_Window*>(sdlWindow);
  ApplyCursor();
}

// ---- web addresses ------------------------------------------------------------------------------
namespace {

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? char16_t(text[i] + 32) : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// The refused address as a short printable hint for the log; it is outside data.
std::string LogSafe(std::u16string_view address) {
  std::string out;
  for (char16_t u : address.substr(0, 80))
    out.push_back(u > 0x20 && u < 0x7F ? static_cast<char>(u) : '?');
  return out;
}

}  // namespace

std::optional<std::string> ValidateWebAddress(std::u16string_view address) {
  while (!address.empty() && (address.back() == u'\r' || address.back() == u'\n'))
    address.remove_suffix(1);
  if (address.size() > 2048) return std::nullopt;
  size_t scheme = StartsWithIgnoringCase(address, u"http://")    ? 7
                  : StartsWithIgnoringCase(address, u"https://") ? 8
                                                                 : 0;
  if (scheme == 0 || address.size() == scheme) return std::nullopt;
  std::string out;
  for (char16_t u : address) {
    if (u < 0x21 || u > 0x7E) return std::nullopt;
    out.push_back(static_cast<char>(u));
  }
  return out;
}

bool OpenWebAddress(std::u16string_view address) {
  std::optional<std::string> valid = ValidateWebAddress(address);
  if (!valid) {
    LogLine("OpenWebAddress: refused \"" + LogSafe(address) +
            "\" (only plain http and https addresses open)\n");
    return false;
  }
  if (g_os.testMode) {
    g_os.record.webAddresses.push_back(*valid);
    return true;
  }
  if (!HasDisplay()) {
    LogLine("OpenWebAddress: no display to open " + *valid + "\n");
    return false;
  }
  // SDL runs the desktop's opener with the address as one argument: no shell sees it.
  if (SDL_OpenURL(valid->c_str()) != 0) {
    LogLine("OpenWebAddress: could not open " + *valid + " (" + SDL_GetError() + ")\n");
    return false;
  }
  return true;
}

// ---- work area and time -------------------------------------------------------------------------
Rect DesktopWorkArea() {
  if (g_os.testMode) return g_os.hooks.workArea;
  Rect area{0, 0, 1920, 1080};
  if (!VideoReady()) return area;
  int display = g_os.window != nullptr ? SDL_GetWindowDisplayIndex(g_os.window) : 0;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &bounds) == 0 && bounds.w > 0 &&
      bounds.h > 0)
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
  return area;
}

void TimeOfDay(char out[9]) {
  if (g_os.testMode && g_os.hooks.fixedTimeOfDay && g_os.hooks.fixedTimeOfDay->size() == 8) {
    std::memcpy(out, g_os.hooks.fixedTimeOfDay->data(), 8);
    out[8] = '\0';
    return;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr || std::strftime(out, 9, "%H:%M:%S", &local) != 8)
    std::memcpy(out, "00:00:00", 9);
}

// ---- log ----------------------------------------------------------------------------------------
void LogLine(std::string_view utf8Message) {
  if (g_os.userDataFolder.empty()) {
    std::fprintf(stderr, "%.*s", static_cast<int>(utf8Message.size()), utf8Message.data());
    crt::AppendLogLine(u"", utf8Message);
    return;
  }
  crt::AppendLogLine(g_os.userDataFolder + u"error.log", utf8Message);
}

// ---- test hooks ---------------------------------------------------------------------------------
void SetTestHooks(const OsTestHooks& hooks) {
  g_os.testMode = true;
  g_os.hooks = hooks;
  g_os.record = {};
  g_os.nextAnswer = 0;
}

void ClearTestHooks() {
  g_os.testMode = false;
  g_os.hooks = {};
  g_os.nextAnswer = 0;
}

void Reset() {
  g_os = OsState{};
  ResetSignals();
}

bool TestHooksActive() { return g_os.testMode; }
const OsTestHooks& TestHooks() { return g_os.hooks; }
OsTestRecord& TestRecord() { return g_os.record; }

}  // namespace os
