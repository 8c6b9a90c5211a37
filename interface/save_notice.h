// What the player is told about his files on screen: a user-data folder that cannot be written
// (or is not the usual one), the first save of a run that failed, and, while a save still waits,
// what quitting would lose. Nothing about saving is ever said only in the log.
//
// A notice is queued and opened by the shell's frame move on a calm screen (the main menu, the
// town), over whatever window is there, so a save failing during a screen change is not closed
// with the old screen's windows. Its text goes into string slot 238, the quit window's into 239.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "interface/notice_text.h"

class CInterfaceWindow;

// Characters of a folder's line in the notice's window.
inline constexpr size_t kNoticeFolderLine = 38;

// Queues a notice: string `textId` with its fields, filled in when it opens (one already waiting
// is kept, this one follows it). `savesOff`: it says already that nothing is saved, so a failing
// save later needs no notice of its own.
void QueueFileNotice(int textId, NoticeFields fields, bool savesOff);
// Why a write failed (an errno) in the string table's words; the system's own words for a fault
// the table has none for, and English words while no table is read.
std::u16string WriteFaultText(int error);
// A record write failed with the errno. The first of a run gets a notice naming the folder and
// the reason.
void NoteSaveFailed(const std::u16string& path, int error);
// Every write that waited is written now, the last to `path`: a run told that its saves failed
// (or are held) hears that they are written, or all but those over a file that cannot be read
// (not `whole`), and a later failure is told again.
void NoteSavesWritten(const std::u16string& path, bool whole);
// The player's save at `path` cannot be read (`why`): he is told once that he plays a fresh game
// that is not saved.
void NoteUnreadableSave(const std::u16string& path, const std::string& why);
// Part of a notice's sentence, worded when the notice opens: the records load before the texts.
using NoticeWords = std::function<std::u16string()>;
// The load of the record file at `path` found it damaged: what it holds (`loaded`, if the file
// cannot be read again) is kept beside it before anything else is written there, and the player
// is told once what is wrong (`damage`), what becomes of it (`fresh`) and where the copy is.
void NoteDamagedRecord(const std::u16string& path, std::span<const uint8_t> loaded,
                       NoticeWords damage, NoticeWords fresh);
// Opens the waiting notice unless one (or a message) is open already; true when it opened.
bool ShowQueuedFileNotice();
// The main menu's quit window. With a save still waiting (after one more try) that holds
// something not saved, it says that quitting loses it.
CInterfaceWindow* OpenQuitWindow();
// The player pressed the quit window's Quit: if it said what quitting loses, he is told.
void NoteQuitWindowAnswered();
// The game ends: the waiting saves are tried a last time, and what is still unsaved is logged
// and said in an error box, unless the player quit from the quit window that had just said it.
void WarnUnsavedAtExit();
// A new run: nothing queued, failed or told.
void ResetFileNotices();
