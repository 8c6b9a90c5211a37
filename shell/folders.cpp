/*
 * Holds three shared path strings, empty until ChooseFolders sets them.
 */
#include "shell/folders.h"

std::u16string g_szAppPath;
std::u16string g_szUserDataPath;
std::u16string g_szTempFile;
