// "Publishers/advertising.dat" read as the loading screen reads it: the two more-games targets are
// only ever web addresses, which the desktop opens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/loading.h"

namespace {

bool IsWebAddress(const std::u16string& target) {
  return target.rfind(u"http://", 0) == 0 || target.rfind(u"https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("Publishers/advertising.dat", {data, size});
  const bool available = ReadMoreGamesTargets();
  fuzz::Check(available == g_bMoreGamesAvailable, "the result and the flag disagree");
  if (available)
    fuzz::Check(IsWebAddress(g_szMoreGamesTarget1) && IsWebAddress(g_szMoreGamesTarget2),
                "a more-games target is not a web address");
  fuzz::ClearErrorLog();
  return 0;
}
