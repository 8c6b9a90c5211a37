// The three folders every file access starts from, set once at start-up by WinMain.
// Each ends in '/'. They are UTF-16 like every text of the game, and never cut to a fixed length.
#pragma once
#include <string>

extern std::u16string g_szAppPath;  // the executable's folder: root of Resources/ and Publishers/
extern std::u16string g_szUserDataPath;  // player files, settings, high scores, error.log, data.tmp
extern std::u16string g_szTempFile;      // the scratch file archive entries are extracted into
void ResetFolders();  // all three empty, as before WinMain: no file is written anywhere
