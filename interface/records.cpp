#include "interface/records.h"

std::vector<UserRecord> g_Users;
int g_nCurrentUser = -1;
int32_t g_Progress[PROGRESS_SIZE];

float g_fSoundVolume = 1.0f;
float g_fMusicVolume = 1.0f;
uint8_t g_bCustomCursorSetting = 0;
uint8_t g_bCustomCursor = 0;
uint8_t g_bFullScreen = 0;

void ResetProgress(bool) {}
void LoadUsers() {}
void SaveUsers() {}
void RefreshUserScores() {}
void UpdateUserListText() {}
void LoadProgress() {}
void SaveProgress() {}
void DeleteCurrentUserSave() {}
void LoadSettings() {}
void SaveSettings() {}
bool IsValidUserName(std::u16string_view) { return false; }
int FindUser(std::u16string_view) { return -1; }
bool CreateUser(std::u16string_view) { return false; }
bool ChooseUser(int) { return false; }
bool DeleteUser(int) { return false; }
void ReleaseUsers() { g_Users.clear(); }
