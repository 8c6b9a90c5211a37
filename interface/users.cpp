// The player list "users.dat": reading it without trusting it, writing it atomically, and the
// create / choose / delete actions of the player menus.
#include <algorithm>
#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "interface/record_files.h"
#include "interface/records.h"
#include "interface/records_internal.h"
#include "interface/save_notice.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"

std::vector<UserRecord> g_Users;
int g_nCurrentUser = -1;

namespace {

// 23 names of at most 10 units, an index line and room to spare.
constexpr size_t kUsersFileBytes = 64 << 10;
constexpr int kListTextSlot = 27;
constexpr int kGreetingSlot = 92;
constexpr int kGreetingWordId = 91;

std::u16string UsersPath() { return g_szUserDataPath + u"users.dat"; }

// The whole token is a decimal number: "12ab" is a name, not an index.
bool ParseInt(const std::u16string& token, int& value) {
  crt::TokenReader reader(token);
  int parsed = 0;
  if (!reader.ReadInt(parsed) || !reader.AtEnd()) return false;
  value = parsed;
  return true;
}

// The tokens of the file after the count: the names, then the current index. Reading stops one
// token past the count, so a huge count reads no further than the file goes.
std::vector<std::u16string> ReadListTokens(crt::TokenReader& reader, int count) {
  std::vector<std::u16string> tokens;
  std::u16string token;
  // One unit over the longest record, so a longer token is seen as too long rather than cut.
  while (int64_t(tokens.size()) <= int64_t(count) &&
         reader.ReadToken(token, MAX_RECORD_NAME_LENGTH + 1))
    tokens.push_back(token);
  return tokens;
}

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units that cannot be part of a file name the game makes: a path separator (either system's),
// or what no name holds at all.
bool IsUnsafeUnit(std::u16string_view name, size_t i) {
  return name[i] == u'/' || name[i] == u'\\' || IsForeignNameUnit(name, i);
}

// The name as a log line may show it: whatever is unsafe in it becomes '?'.
std::u16string Shown(std::u16string_view name) {
  std::u16string shown(name);
  for (size_t i = 0; i < name.size(); ++i)
    if (IsUnsafeUnit(name, i)) shown[i] = u'?';
  return shown;
}

// Keeps every name that fits its record and may become a file name, once each (as the name entry
// compares them, whatever the case) and at most MAX_USERS of them, with a log line for each one
// dropped; the file's current index follows its player onto the kept list (-1 when it was
// dropped). True when every name is kept.
bool KeepSafeUsers(const std::vector<std::u16string>& names, int fileIndex) {
  bool all = true;
  const std::u16string path = UsersPath();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u16string& name = names[i];
    if (int(g_Users.size()) >= MAX_USERS) {
      LogErrorW(
          u"Player list %s names more players than the list shows: the %d past the first %d are "
          u"dropped\n",
          path, int(names.size() - i), MAX_USERS);
      return false;
    }
    if (name.size() > size_t(MAX_RECORD_NAME_LENGTH))
      LogErrorW(u"Player list %s: the name %s... is longer than %d characters and is dropped\n",
                path, Shown(name), MAX_RECORD_NAME_LENGTH);
    else if (!IsSafeUserName(name))
      LogErrorW(u"Player list %s: the name \"%s\" is not a safe file name and is dropped\n", path,
                Shown(name));
    else if (FindUser(name) >= 0)
      LogErrorW(u"Player list %s: the name %s is there twice and is dropped the second time\n",
                path, name);
    else {
      if (int(i) == fileIndex) g_nCurrentUser = int(g_Users.size());
      g_Users.push_back(UserRecord{name, 0});
      continue;
    }
    all = false;
  }
  return all;
}

// What a list read wrong: the notice's text of it, none when nothing was.
enum class ListDamage { None, Empty, NotAList, Unusable };

// The list's text into g_Users and g_nCurrentUser, with a log line for each thing it lacks.
ListDamage ReadList(std::u16string text) {
  const std::u16string path = UsersPath();
  crt::TokenReader reader(std::move(text));
  int count = 0;
  if (reader.AtEnd()) {
    LogErrorW(u"Player list %s is empty: no player is listed\n", path);
    return ListDamage::Empty;
  }
  if (!reader.ReadInt(count) || count < 0) {
    LogErrorW(u"Player list %s is not a list of players: no player is listed\n", path);
    return ListDamage::NotAList;
  }
  if (count == 0) return ListDamage::None;
  std::vector<std::u16string> tokens = ReadListTokens(reader, count);
  // The index follows the names. A file with fewer tokens than its count promises ends in its
  // index only when the last token is a number: a list that lost its index line keeps every
  // name and has no current player.
  size_t names = std::min(size_t(count), tokens.size());
  int index = -1;
  bool hasIndex = false;
  if (names < tokens.size())
    hasIndex = ParseInt(tokens[names], index);
  else if (names > 0 && (hasIndex = ParseInt(tokens[names - 1], index)))
    --names;
  if (names < size_t(count))
    LogErrorW(u"Player list %s promises %d players and names %d: those are kept\n", path, count,
              int(names));
  tokens.resize(names);
  const bool whole = KeepSafeUsers(tokens, index) && names == size_t(count);
  if (!hasIndex)
    LogErrorW(u"Player list %s has no current player's index: none is current\n", path);
  else if (index < -1 || index >= int(names))
    LogErrorW(u"Player list %s names no player %d: none is current\n", path, index);
  else if (index >= 0 && g_nCurrentUser < 0)
    LogErrorW(u"Player list %s: the current player's name is not kept: none is current\n", path);
  else
    return whole ? ListDamage::None : ListDamage::Unusable;
  return ListDamage::Unusable;
}

// The damaged list `bytes` is kept beside itself, and the player told what is left of it.
void TellDamagedList(const std::vector<uint8_t>& bytes, ListDamage damage) {
  const int damageText = damage == ListDamage::Empty      ? TEXT_DAMAGE_EMPTY
                         : damage == ListDamage::NotAList ? TEXT_DAMAGE_NOT_A_LIST
                                                          : TEXT_DAMAGE_UNUSABLE;
  const int freshText = g_Users.empty() ? TEXT_FRESH_NO_PLAYERS : TEXT_FRESH_PLAYERS_KEPT;
  NoteDamagedRecord(
      UsersPath(), bytes, [damageText] { return NoticeText(damageText, {}, false); },
      [freshText] { return NoticeText(freshText, {}, false); });
}

// The text starts with a count, as a list does: what tells the encoding of a list without a mark.
bool StartsWithCount(const std::u16string& text) {
  crt::TokenReader reader(text);
  int count = 0;
  return reader.ReadInt(count) && count >= 0;
}

// The list's text. The game writes UTF-16 LE after the mark FF FE; a list without a mark (one
// written by hand, or saved again by an editor) is read as UTF-16 LE when it starts with a count
// that way, else as UTF-8 when it does so, with a line; one that reads as neither is left to
// ReadList to refuse.
std::u16string ListText(const std::vector<uint8_t>& bytes) {
  std::u16string text = crt::DecodeTextFile(bytes);
  const bool marked =
      (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) ||
      (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF);
  if (marked || bytes.empty()) return text;
  const char16_t* how = u"UTF-16 LE, as the game writes it";
  if (!StartsWithCount(text)) {
    std::u16string utf8 =
        crt::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!StartsWithCount(utf8)) return text;
    text = std::move(utf8);
    how = u"UTF-8";
  }
  LogErrorW(
      u"Player list %s has no byte-order mark: it is read as %s, and the mark goes back in "
      u"when the list is next saved\n",
      UsersPath(), how);
  return text;
}

}  // namespace

bool IsForeignNameUnit(std::u16string_view name, size_t i) {
  const char16_t c = name[i];
  if (IsControl(c)) return true;
  if (IsHighSurrogate(c)) return i + 1 >= name.size() || !IsLowSurrogate(name[i + 1]);
  return IsLowSurrogate(c) && (i == 0 || !IsHighSurrogate(name[i - 1]));
}

bool IsValidUserName(std::u16string_view name) {
  if (name.empty() || name.size() > size_t(MAX_NAME_LENGTH)) return false;
  for (char16_t c : name)
    if (!crt::IsLetterOrDigit(c)) return false;
  return true;
}

bool IsSafeUserName(std::u16string_view name) {
  if (name.empty() || name.size() > size_t(MAX_RECORD_NAME_LENGTH) || name == u"." || name == u"..")
    return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (IsUnsafeUnit(name, i)) return false;
  return true;
}

int FindUser(std::u16string_view name) {
  for (size_t i = 0; i < g_Users.size(); ++i)
    if (crt::EqualsIgnoreCase(g_Users[i].name, name)) return int(i);
  return -1;
}

void LoadUsers() {
  ReleaseUsers();
  g_nCurrentUser = -1;
  std::vector<uint8_t> bytes;
  if (ReadRecordFile(u"Player list", UsersPath(), bytes, kUsersFileBytes,
                     u"no player is listed and the file is left as it is") == os::ReadStatus::Read)
    if (const ListDamage damage = ReadList(ListText(bytes)); damage != ListDamage::None)
      TellDamagedList(bytes, damage);
  // Every player's game, so that a folder that vanishes gets them all back.
  for (const UserRecord& user : g_Users)
    if (IsSafeUserName(user.name)) HoldRecordFile(SavePath(user), PROGRESS_SIZE * 4);
  RefreshUserScores();
}

void SaveUsers() {
  std::u16string text = crt::Format(u"%d\n", int(g_Users.size()));
  for (const UserRecord& user : g_Users) text += user.name + u"\n";
  text += crt::Format(u"%d\n", g_nCurrentUser);
  WriteRecordFile(UsersPath(), crt::EncodeUtf16TextFile(text));
}

void RefreshUserScores() {
  std::vector<uint8_t> b;
  for (UserRecord& user : g_Users) {
    // A save too short to hold its first entry leaves the score as it was. One that cannot be
    // read says so once, when it is loaded, not on every look at the scores; one waiting to be
    // written shows the score it holds.
    if (IsSafeUserName(user.name) && PeekRecordFile(SavePath(user), b, 4) == os::ReadStatus::Read &&
        b.size() == 4)
      user.score =
          uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
}

void UpdateUserListText() {
  if (g_pStrings) {
    std::u16string list;
    for (const UserRecord& user : g_Users) list += user.name + u"\n";
    g_pStrings->SetString(kListTextSlot, list.c_str());
    if (g_nCurrentUser >= 0 && g_nCurrentUser < int(g_Users.size())) {
      const std::u16string greeting = crt::Format(u"%s %s !", g_pStrings->GetText(kGreetingWordId),
                                                  g_Users[g_nCurrentUser].name);
      g_pStrings->SetString(kGreetingSlot, greeting.c_str());
    }
  }
  RefreshUserScores();
}

bool CreateUser(std::u16string_view name) {
  if (!IsValidUserName(name) || FindUser(name) >= 0 || int(g_Users.size()) >= MAX_USERS)
    return false;
  g_Users.push_back(UserRecord{std::u16string(name), 0});
  g_nCurrentUser = int(g_Users.size()) - 1;
  SaveUsers();
  const std::u16string save = SavePath(g_Users.back());
  std::vector<uint8_t> none;
  switch (PeekRecordFile(save, none, 0)) {
    case os::ReadStatus::Read:
      // The player list was lost, or never named him, but his save is there: the same name
      // typed again takes his game up instead of starting a new one over it.
      LogErrorW(u"New player %s: the save %s is already there and is taken up\n",
                std::u16string(name), save);
      LoadProgress();
      break;
    case os::ReadStatus::Unreadable:
      // Something that cannot be read (a link, a FIFO, a folder) is in its place: the load names
      // it and keeps every save from it, and he plays a fresh game.
      LoadProgress();
      break;
    case os::ReadStatus::Missing:
      ResetProgress(true);
      SaveProgress();
      break;
  }
  UpdateUserListText();
  return true;
}

bool ChooseUser(int nIndex) {
  if (nIndex < 0 || nIndex >= int(g_Users.size())) return false;
  g_nCurrentUser = nIndex;
  SaveUsers();
  LoadProgress();
  return true;
}

bool DeleteUser(int nIndex) {
  if (nIndex < 0 || nIndex >= int(g_Users.size())) return false;
  g_nCurrentUser = nIndex;
  DeleteCurrentUserSave();
  g_Users.erase(g_Users.begin() + nIndex);
  if (g_nCurrentUser >= int(g_Users.size())) g_nCurrentUser = g_Users.empty() ? -1 : 0;
  SaveUsers();
  UpdateUserListText();
  return true;
}

void ResetUsers() {
  ReleaseUsers();
  g_nCurrentUser = -1;
}

void ReleaseUsers() {
  g_Users.clear();
  g_Users.shrink_to_fit();
}
