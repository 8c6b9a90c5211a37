// Reading the player's own files (the player list, the saves, the settings, the high scores)
// without ever losing one: a file that is there but cannot be read (no permission, a folder in
// its place, a read that failed) is left exactly as it is for the rest of the run. The game then
// goes on with what it would use for a missing file, in memory only, and never writes over it: the
// file may hold a player's progress that a mended permission brings back.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

// Reads the file into `bytes` (at most maxBytes). A file that cannot be read gets one log line,
// "<what> <path> cannot be read (<reason>): <outcome>", and is kept from every later write until
// a read of it succeeds or it is deleted.
os::ReadStatus ReadRecordFile(std::u16string_view what, const std::u16string& path,
                              std::vector<uint8_t>& bytes, size_t maxBytes,
                              std::u16string_view outcome);
// False for a file that ReadRecordFile found unreadable: its writer leaves it alone (the load said
// so).
bool MayWriteRecordFile(const std::u16string& path);
// The file is gone (a deleted player's save): a new one of that name may be written, and a write
// of it still waiting is dropped.
void ForgetUnreadableRecordFile(const std::u16string& path);

// What a load found wrong with a file and did about it, for the file's one log line: the first
// few notes joined by commas, then how many more (a file of random bytes is wrong everywhere).
class DamageNotes {
 public:
  void Add(std::u16string_view note);
  bool Empty() const { return m_nCount == 0; }
  std::u16string Text() const;

 private:
  std::u16string m_text;
  int m_nCount = 0;
};

// Writes a record file atomically. A write that fails (a full disk, a read-only folder) is kept in
// memory and tried again at every later record write, so nothing the game meant to save is lost
// once there is room; the first failure of a run is told to the player (NoteSaveFailed). Writes
// tried before it, and still waiting, go first. True when this file was written.
bool WriteRecordFile(const std::u16string& path, std::span<const uint8_t> bytes);
// True while a record write waits for another try: quitting now would lose it.
bool RecordWritesPending();
// Tries the waiting writes once more, oldest first.
void RetryRecordWrites();
// For a run whose folder cannot take writes at all (read-only without its lock, no folder): every
// write waits in memory, none is tried. Start-up says why on screen.
void HoldRecordWrites(bool held);
// Forgets every waiting write and the hold (a new run).
void ResetRecordWrites();
// As at start-up: besides the writes, no file is known to be unreadable, so each may be written.
void ResetRecordFiles();
