// Shared between the record files (records.cpp, users.cpp); not for other code.
#pragma once
#include <string>

#include "interface/records.h"

// "<user-data folder><name>.sav". Callers build it only for names that pass IsSafeUserName, so it
// never leaves the user-data folder.
std::u16string SavePath(const UserRecord& user);
