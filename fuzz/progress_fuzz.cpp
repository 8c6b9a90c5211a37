// One player's save read from <name>.sav made of the input: the entries other code indexes with
// must come out inside their ranges.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "interface/records.h"
#include "platform/crt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::vector<uint8_t> list = crt::EncodeUtf16TextFile(u"1\nAnna\n0\n");
  fuzz::WriteFile("users.dat", list);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("Anna.sav", {data, size});
  LoadUsers();
  fuzz::Check(g_nCurrentUser == 0, "the fixed player list did not load");
  LoadProgress();
  fuzz::Check(g_Progress[PROG_LEVELS_WON] >= 0 && g_Progress[PROG_LEVELS_WON] <= MAX_LEVELS_WON,
              "levels won outside its range");
  fuzz::Check(g_Progress[PROG_BOARDS_DONE] >= 0 && g_Progress[PROG_BOARDS_DONE] <= MAX_BOARDS_DONE,
              "boards done outside its range");
  fuzz::Check(g_Progress[PROG_BUILD_PAGE] >= 0 && g_Progress[PROG_BUILD_PAGE] <= MAX_BUILD_PAGE,
              "build page outside its range");
  fuzz::ClearErrorLog();
  return 0;
}
