// The player list read from users.dat made of the input. What it keeps becomes file names, so
// every kept name must be valid, the list must fit the menus and the current index must be real.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "interface/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("users.dat", {data, size});
  LoadUsers();
  fuzz::Check(g_Users.size() <= size_t(MAX_USERS),
              "the list holds more players than the menu shows");
  for (const UserRecord& user : g_Users)
    fuzz::Check(IsSafeUserName(user.name), "a kept name could leave the user-data folder");
  fuzz::Check(g_nCurrentUser >= -1 && g_nCurrentUser < int(g_Users.size()),
              "the current player is outside the list");
  LoadProgress();
  UpdateUserListText();
  fuzz::ClearErrorLog();
  return 0;
}
