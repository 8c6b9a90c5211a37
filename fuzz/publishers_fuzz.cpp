// "Publishers/publishers.dat" read by the splash screen's own entry: every name it keeps must stay
// inside Publishers/, whatever the lines hold.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "scenes/back.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bDevice = (fuzz::StartNullSpriteBatch(), true);
  (void)s_bDevice;
  fuzz::WriteFile("Publishers/publishers.dat", {data, size});
  g_Back.SetState(BS_PUBLISHERS, 0, 0);
  for (const std::u16string& name : g_Back.m_SplashNames) {
    fuzz::Check(!name.empty(), "an empty splash name was kept");
    for (char16_t c : name)
      fuzz::Check(c != u'/' && c != u'\\' && c != u':' && c != u'\0',
                  "a splash name leaves Publishers/");
    fuzz::Check(name.find(u"..") == std::u16string::npos,
                "a splash name climbs out of Publishers/");
  }
  g_Back.Cleanup();
  g_Back.m_SplashNames.clear();
  fuzz::ClearErrorLog();
  return 0;
}
