// The start-up data check over the built game folder, which runs before the window opens and so
// adds to every start: each entry of media.sfp the game loads read and looked at, one level read,
// the string table read whole.
#include <benchmark/benchmark.h>

#include <string>

#include "base/folders.h"
#include "platform/crt.h"
#include "shell/game_data.h"

namespace {

void BM_GameDataCheck(benchmark::State& state) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  size_t faults = 0;
  for (auto _ : state) faults += FindMissingGameData().size();
  state.counters["faults"] = double(faults);
}
BENCHMARK(BM_GameDataCheck)->Unit(benchmark::kMillisecond);

}  // namespace
