// Reading and writing the player's own files (the player list, the saves, the settings, the high
// scores) without ever losing one. A file that is there but cannot be read (no permission, a folder
// in its place, a read that failed) is left exactly as it is for the rest of the run: the game goes
// on with what it would use for a missing file, and never writes over it, since the file may hold a
// player's progress that a mended permission brings back.
//
// Every write goes through WriteRecordFile. One that cannot reach its file (a full disk, a folder
// that cannot be written, a file that could not be read) waits in memory, and is what a read of the
// file returns from then on: a player chosen again takes up what he played, never the older file.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

// Reads the file into `bytes` (at most maxBytes); a write of it waiting in memory is read instead,
// being newer. A file that cannot be read gets one log line, "<what> <path> cannot be read
// (<reason>): <outcome>", with the reason in `why` when asked, and is kept from every later write
// until a read of it succeeds or it is deleted.
os::ReadStatus ReadRecordFile(std::u16string_view what, const std::u16string& path,
                              std::vector<uint8_t>& bytes, size_t maxBytes,
                              std::u16string_view outcome, std::string* why = nullptr);
// The same without a word and without marking anything: for a look at part of a file (a player's
// score in the list) that its own load reads in full.
os::ReadStatus PeekRecordFile(const std::u16string& path, std::vector<uint8_t>& bytes,
                              size_t maxBytes);
// The file as it is, at most maxBytes, held without a word (another player's save): a folder that
// vanishes gets it back at the next save point. Nothing when it cannot be read whole or is held.
void HoldRecordFile(const std::u16string& path, size_t maxBytes);
// False for a file that ReadRecordFile found unreadable: WriteRecordFile keeps its writes in
// memory.
bool MayWriteRecordFile(const std::u16string& path);
// What a load uses in place of a file it found missing or unreadable (a fresh game, the defaults):
// a write of exactly these bytes that cannot be made loses nothing.
void UseInPlaceOfRecordFile(const std::u16string& path, std::span<const uint8_t> bytes);
// The file is gone (a deleted player's save): a new one of that name may be written, and a write
// of it still waiting is dropped, whether or not there was a file to delete.
void ForgetRecordFile(const std::u16string& path);

// The load of `path` found it damaged (too short, too long, values it mends): the bytes the file
// holds (`loaded` if it cannot be read again) are kept beside it, as "<file>.damaged-<n>", before
// anything else is written in its place. The copy takes the first free n, never an earlier
// copy's, unless one holds these very bytes already (a start that ended before it saved). The
// copy's path.
std::u16string KeepDamagedRecordFile(const std::u16string& path, std::span<const uint8_t> loaded);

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

// Every write is a save point: before it, the waiting writes are tried, and every record file the
// game holds (what it wrote this run, or read whole) that is not there is written again, so a
// folder that vanished comes back whole. A file that is there is left to its own save. The folder
// is checked first (WatchRecordFolder).
//
// Writes a record file atomically; true when the file holds the bytes afterwards. A write of the
// bytes the file holds already is not made (nothing changed). A write that cannot
// be made waits in memory: over a file found unreadable it waits for good; one that failed (a full
// disk, a read-only folder) is tried again at every later write, the oldest first, so nothing the
// game meant to save is lost once there is room. The first failure of a run is logged once and
// told to the player (NoteSaveFailed); once every write that waited is written, that is logged
// and told too (NoteSavesWritten).
bool WriteRecordFile(const std::u16string& path, std::span<const uint8_t> bytes);
// True while a waiting write holds something no file holds (not what the file was read with, nor
// what its load uses in its place): quitting now would lose it.
bool RecordWritesPending();
// True while a waiting write is over a file found unreadable.
bool RecordWritesRefused();
// Tries the waiting writes once more, oldest first (and first asks the hold whether it lifts).
void RetryRecordWrites();
// For a run whose folder could not take writes at start-up (read-only without its lock, no
// folder): every write waits in memory untried until `lift` says the folder may be written (it
// is asked at every write and retry), then all are tried as usual. Start-up says why on screen.
void HoldRecordWrites(std::function<bool()> lift);
// Asked at every save point before anything is written: makes the folder again when it has gone
// and takes its lock anew; false while the saves may not go there (they wait, as under the hold).
void WatchRecordFolder(std::function<bool()> ready);
// Forgets every waiting write, every file held, the hold and the folder's watch (a new run).
void ResetRecordWrites();
// As at start-up: besides the writes, no file is known to be unreadable or to hold anything.
void ResetRecordFiles();
