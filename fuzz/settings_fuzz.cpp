// The settings read from settings.dat made of the input: volumes stay in 0..1 (never NaN) and
// the two switches are 0 or 1.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "interface/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("settings.dat", {data, size});
  LoadSettings();
  fuzz::Check(g_fSoundVolume >= 0.0f && g_fSoundVolume <= 1.0f, "effects volume out of range");
  fuzz::Check(g_fMusicVolume >= 0.0f && g_fMusicVolume <= 1.0f, "music volume out of range");
  fuzz::Check(g_bCustomCursorSetting <= 1 && g_bFullScreen <= 1, "a switch is neither 0 nor 1");
  fuzz::ClearErrorLog();
  return 0;
}
