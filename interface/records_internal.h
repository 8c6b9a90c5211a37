// Shared between the record files (records.cpp, users.cpp, progress_ranges.cpp, high_scores.cpp);
// not for other code.
#pragma once
#include <string>
#include <string_view>

#include "interface/records.h"

// "<user-data folder><name>.sav". Callers build it only for names that pass IsSafeUserName, so it
// never leaves the user-data folder.
std::u16string SavePath(const UserRecord& user);

// Brings every named entry of g_Progress into the values a game can reach, with one log line
// naming the save at `path` and what changed (none when nothing did). True when something did.
bool ClampLoadedProgress(const std::u16string& path);

// Unit i of the name is one no player's name holds, in the list or in the high-score table: a
// control character or half of a surrogate pair.
bool IsForeignNameUnit(std::u16string_view name, size_t i);

// What is wrong with a record file that should hold `size` bytes and holds `held`, for its notice:
// too few, too many, or (the size right) values out of range.
std::u16string SizeDamage(size_t held, size_t size);
