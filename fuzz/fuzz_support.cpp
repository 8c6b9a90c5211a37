/*
 * Builds the disk and device surroundings in which the fuzz targets run the game's loaders. The
 * first call of Root makes the folder and points the game's path globals into it; the file writers
 * and the log functions go through Root, so no separate setup call is needed. Setup errors and
 * broken checks both end in Fail, which aborts the process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/folders.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

namespace fuzz {
namespace {

// An unset or empty TMPDIR falls back to /tmp. mkdtemp writes the final name into pattern itself,
// so the path is taken from it only afterwards.
std::filesystem::path MakeRoot() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvandel-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) Fail("cannot make the fuzz folder");
  std::filesystem::path root(pattern);
  std::filesystem::create_directories(root / "Resources");
  // The closing slash is needed because file names are appended to this string directly, as for
  // data.tmp below.
  const std::u16string folder = crt::FromUtf8(root.string() + "/");
  g_szAppPath = folder;
  g_szUserDataPath = folder;
  g_szTempFile = folder + u"data.tmp";
  return root;
}

// Kept apart from Root()'s static, which is destroyed before the exit handler runs.
std::string* g_pRootToRemove = nullptr;

void RemoveRoot() {
  std::error_code ignored;
  if (g_pRootToRemove) std::filesystem::remove_all(*g_pRootToRemove, ignored);
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::filesystem::path made = MakeRoot();
    g_pRootToRemove = new std::string(made.string());
    std::atexit(RemoveRoot);
    return made;
  }();
  return root;
}

void WriteFile(const std::string& relative, std::span<const uint8_t> bytes) {
  const std::filesystem::path path = Root() / relative;
  // The error can be ignored, because a missing folder makes the open fail and the check below
  // reports it.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write a fuzz input file");
}

// Needs a name for each entry, of at most 255 bytes since its length takes one byte. One entry
// "mesh" of 10 bytes gives 1 + 4 + (1 + 4 + 4) + 10 = 24 bytes.
std::vector<uint8_t> ArchiveBytes(const std::vector<std::span<const uint8_t>>& entries,
                                  const std::vector<std::string>& names) {
  std::vector<uint8_t> out{1};
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = names[i];
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, static_cast<uint32_t>(entries[i].size()));
  }
  for (std::span<const uint8_t> e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

void WriteSingleEntryArchive(const std::string& archive, const std::string& name,
                             std::span<const uint8_t> input) {
  WriteFile("Resources/" + archive, ArchiveBytes({input}, {name}));
}

void StartNullSpriteBatch() {
  Root();
  if (gfx::CreateDevice(gfx::Backend::Null) != 0 || gfx::CreateSpriteBatch(&g_pSprite) != 0)
    Fail("no null device");
}

void ClearErrorLog() {
  std::error_code ignored;
  std::filesystem::remove(Root() / "error.log", ignored);
}

void LogOffDisk() {
  // Has to come first: making the folder sets g_szUserDataPath, which would undo the clearing if
  // it happened later.
  Root();
  g_szUserDataPath.clear();  // the log's folder: without one a line goes nowhere
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  // abort skips the exit handlers, so the folder with the failing input's files stays on disk.
  std::abort();
}

}  // namespace fuzz
