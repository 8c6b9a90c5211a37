// Stub bodies so the os API links while the real service is written.
#include "platform/os.h"

namespace os {
namespace {
std::u16string g_empty;
OsTestHooks g_hooks;
OsTestRecord g_record;
}  // namespace
uint32_t TickCount() { return 0; }
void Sleep(int) {}
const std::u16string& ExecutableFolder() { return g_empty; }
const std::u16string& UserDataFolder() { return g_empty; }
FolderEnvironment CurrentFolderEnvironment() { return {}; }
std::u16string ResolveUserDataFolder(const FolderEnvironment&) { return {}; }
std::u16string FallbackUserDataFolder(const FolderEnvironment&) { return {}; }
int InitFolders() { return -1; }
bool CreateFolder(std::u16string_view) { return false; }
bool CreateFolders(std::u16string_view) { return false; }
bool DeleteFile(std::u16string_view) { return false; }
bool Exists(std::u16string_view) { return false; }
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
bool File::Open(std::u16string_view, FileMode) { return false; }
size_t File::Read(void*, size_t) { return 0; }
size_t File::Write(const void*, size_t) { return 0; }
bool File::Seek(int64_t, SeekFrom) { return false; }
int64_t File::Tell() const { return -1; }
int64_t File::Size() const { return -1; }
bool File::AtEnd() const { return true; }
bool File::Flush() { return false; }
void File::Close() {}
bool ReadWholeFile(std::u16string_view, std::vector<uint8_t>& out) { out.clear(); return false; }
bool WriteFileAtomic(std::u16string_view, std::span<const uint8_t>) { return false; }
Answer AskYesNo(std::u16string_view, std::u16string_view) { return Answer::Yes; }
void ShowError(std::u16string_view, std::u16string_view) {}
void SetMessageBoxesEnabled(bool) {}
void ShowSystemCursor(bool) {}
void ConfineCursor(bool) {}
bool SystemCursorVisible() { return true; }
bool CursorConfined() { return false; }
void AttachWindow(void*) {}
std::optional<std::string> ValidateWebAddress(std::u16string_view) { return std::nullopt; }
bool OpenWebAddress(std::u16string_view) { return false; }
Rect DesktopWorkArea() { return {0, 0, 1920, 1080}; }
void TimeOfDay(char out[9]) { for (int i = 0; i < 8; ++i) out[i] = i == 2 || i == 5 ? ':' : '0'; out[8] = 0; }
void LogLine(std::string_view) {}
void SetTestHooks(const OsTestHooks& hooks) { g_hooks = hooks; g_record = {}; }
void ClearTestHooks() { g_hooks = {}; }
bool TestHooksActive() { return false; }
const OsTestHooks& TestHooks() { return g_hooks; }
OsTestRecord& TestRecord() { return g_record; }
}  // namespace os
