#include "shell/game_data.h"

#include <memory>

#include "board/level_file.h"
#include "media/pack_file.h"
#include "media/sprite_bank.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/folders.h"
#include "shell/log.h"

namespace {

constexpr char16_t kMedia[] = u"media.sfp";
constexpr char16_t kLevels[] = u"levels.sfp";

// The media entries the loading screen loads: the fonts' glyph banks and pictures, the particle,
// interface and board banks, and the card flip's two meshes.
constexpr int kLoadingEntries[] = {46, 47, 48, 49, 50, 51, 44, 42, 37, 55, 57, 58, 59};
// The board's item and walker banks: a level without them shows an empty board.
constexpr int kBoardBanks[] = {55, 57};
// As many levels as the game has: one that reads is enough to start.
constexpr int kLevelEntries = 100;

std::u16string Resource(std::u16string_view name) {
  return g_szAppPath + u"Resources/" + std::u16string(name);
}

void Missing(std::vector<std::u16string>& faults, std::u16string_view name, const char16_t* why) {
  faults.push_back(Resource(name) + u": " + why);
}

// A bank that reads whole, each of whose pictures names an entry of the archive.
bool BankLoads(int nEntry) {
  auto bank = std::make_unique<CSpriteBank>();
  if (bank->Load(nEntry) != 0) return false;
  const bool pictures = bank->m_Textures.GetCount() == int(bank->m_TextureNames.size());
  bank->Unload();
  return pictures;
}

void CheckMedia(std::vector<std::u16string>& faults) {
  for (int nEntry : kLoadingEntries) {
    const int nSize = g_PackFile.OpenEntry(kMedia, nEntry);
    g_PackFile.Close();
    if (nSize <= 0) {
      Missing(faults, kMedia,
              crt::Format(u"missing, or cut short before entry %d", nEntry).c_str());
      return;
    }
  }
  for (int nEntry : kBoardBanks)
    if (!BankLoads(nEntry))
      Missing(faults, kMedia,
              crt::Format(u"the board's sprite bank (entry %d) is damaged", nEntry).c_str());
}

bool LevelReads(int nLevel) {
  int nSize = 0;
  std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(kLevels, nLevel, nSize));
  LevelFileData level;
  return data && ParseLevelFile(data.get(), size_t(nSize), level) == LevelFileError::None;
}

void CheckLevels(std::vector<std::u16string>& faults) {
  for (int nLevel = 0; nLevel < kLevelEntries; ++nLevel)
    if (LevelReads(nLevel)) return;
  Missing(faults, kLevels, u"missing, or holds no level that can be read");
}

void CheckStrings(std::vector<std::u16string>& faults) {
  os::File file;
  CStringTable table;
  if (file.Open(Resource(u"strings.sbs"), os::FileMode::Read)) table.Load(&file);
  for (int id = 0; id < table.GetCount(); ++id)
    if (table.GetLength(id) > 0) return;
  Missing(faults, u"strings.sbs", u"missing, or holds no text");
}

}  // namespace

std::vector<std::u16string> FindMissingGameData() {
  std::vector<std::u16string> faults;
  CheckMedia(faults);
  CheckLevels(faults);
  CheckStrings(faults);
  return faults;
}

bool CheckGameData() {
  const std::vector<std::u16string> faults = FindMissingGameData();
  if (faults.empty()) return true;
  std::u16string list;
  for (const std::u16string& fault : faults) {
    LogErrorW(u"Game data: %s\n", fault);
    list += u"\n" + fault;
  }
  os::ShowError(u"Orvandel", u"Orvandel cannot start: game data it needs is missing or damaged." +
                                 list + u"\n\nInstalling the game again puts the files back.");
  return false;
}
