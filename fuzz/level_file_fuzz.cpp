// A level loaded from a "levels.sfp" whose entry 0 is the input, through the board's own
// loading: the file is parsed, the grid built and the path numbered.
#include <cstddef>
#include <cstdint>

#include "board/level.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteSingleEntryArchive("levels.sfp", "level", {data, size});
  g_Level.LoadLevel(0);
  g_Level.FreeLevel();
  fuzz::ClearErrorLog();
  return 0;
}
