#include "base/folders.h"

// Filled by WinMain from the os service before anything reads or writes a file.
std::u16string g_szAppPath;
std::u16string g_szUserDataPath;
std::u16string g_szTempFile;

void ResetFolders() {
  g_szAppPath.clear();
  g_szUserDataPath.clear();
  g_szTempFile.clear();
}
