// What every fuzz target shares: a private folder per process standing in for both the game
// folder (with Resources/) and the user-data folder, and writers for the files the readers open.
// Targets hand their input to the game's own loaders through these files, so the bytes travel
// the same path a damaged install or a hand-edited save would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

// The folder, made on first use under $TMPDIR (or /tmp) and removed at exit. g_szAppPath and
// g_szUserDataPath point at it, g_szTempFile lies inside it.
const std::filesystem::path& Root();

// Writes the bytes to Root()/relative, replacing the file.
void WriteFile(const std::string& relative, std::span<const uint8_t> bytes);

// An archive in the game's format: version 1, the entry count, one record per entry, the data.
std::vector<uint8_t> ArchiveBytes(const std::vector<std::span<const uint8_t>>& entries,
                                  const std::vector<std::string>& names);

// Resources/<archive> holding the input as entry 0, named `name`.
void WriteSingleEntryArchive(const std::string& archive, const std::string& name,
                             std::span<const uint8_t> input);

// A null device and the frame's sprite batch (g_pSprite), for targets that draw what they load.
void StartNullSpriteBatch();

// Forgets the error log written by the last run, so the folder stays small over millions of runs.
void ClearErrorLog();

// For targets that read nothing from the user-data folder: log lines are still formatted but no
// longer appended to error.log. A damaged file logs a line or more, and opening the log for each
// took more than half of a run of the media readers.
void LogOffDisk();

// A violated promise of a reader: libFuzzer reports the input as a crash.
[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

}  // namespace fuzz
