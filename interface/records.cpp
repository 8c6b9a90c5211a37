// The current player's progress record and the settings: their files, reset and clamps. The
// player list lives in users.cpp.
#include "interface/records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/folders.h"
#include "base/log.h"
#include "interface/record_files.h"
#include "interface/records_internal.h"
#include "interface/save_notice.h"
#include "platform/os.h"

int32_t g_Progress[PROGRESS_SIZE];

float g_fSoundVolume = 1.0f;
float g_fMusicVolume = 1.0f;
uint8_t g_bCustomCursorSetting = 0;
uint8_t g_bCustomCursor = 0;
uint8_t g_bFullScreen = 0;

void ResetRecords() {
  std::fill(std::begin(g_Progress), std::end(g_Progress), 0);
  g_fSoundVolume = g_fMusicVolume = 1.0f;
  g_bCustomCursorSetting = g_bCustomCursor = g_bFullScreen = 0;
}

namespace {

constexpr size_t kSaveBytes = PROGRESS_SIZE * 4;
constexpr size_t kSettingsBytes = 10;
constexpr float kDefaultSoundVolume = 1.0f;
constexpr float kDefaultMusicVolume = 0.75f;

std::u16string SettingsPath() { return g_szUserDataPath + u"settings.dat"; }

bool HasCurrentUser() { return g_nCurrentUser >= 0 && g_nCurrentUser < int(g_Users.size()); }

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutLittleEndian32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

void Fill(int first, int last, int32_t value) {
  std::fill(g_Progress + first, g_Progress + last + 1, value);
}

float VolumeOrDefault(const std::vector<uint8_t>& bytes, size_t offset, float fallback,
                      const char16_t* what, DamageNotes& damage) {
  if (bytes.size() < offset + 4) return fallback;
  const uint32_t bits = LittleEndian32(bytes.data() + offset);
  float v;
  std::memcpy(&v, &bits, 4);
  // The comparison is false for NaN, so NaN takes the default too.
  if (v >= 0.0f && v <= 1.0f) return v;
  damage.Add(crt::Format(u"the %s is not within 0 to 1", what));
  return fallback;
}

uint8_t FlagOrDefault(const std::vector<uint8_t>& bytes, size_t offset, uint8_t fallback,
                      const char16_t* what, DamageNotes& damage) {
  if (bytes.size() <= offset) return fallback;
  if (bytes[offset] > 1)
    damage.Add(crt::Format(u"the %s byte is %d and counts as 1", what, int(bytes[offset])));
  return uint8_t(bytes[offset] != 0);
}

}  // namespace

std::u16string SavePath(const UserRecord& user) { return g_szUserDataPath + user.name + u".sav"; }

void ResetProgress(bool clearTutorials) {
  g_Progress[PROG_TOTAL_SCORE] = 0;
  g_Progress[PROG_TIMEOUTS_LEFT] = 2;
  g_Progress[PROG_INTRO_SEEN] = 0;
  g_Progress[PROG_PLAY_MODE] = PLAY_MODE_NOT_CHOSEN;
  Fill(PROG_RESOURCE_A, PROG_VISITORS, 0);
  g_Progress[PROG_BOARDS_DONE] = 0;
  g_Progress[PROG_LEVELS_TO_BOARD] = -1;
  g_Progress[PROG_LEVELS_WON] = 0;
  Fill(PROG_BUILD_PAGE, PROG_BUILDING_LAST, 0);
  if (clearTutorials) Fill(PROG_TUTORIAL_FIRST, PROG_TUTORIAL_LAST, 0);
  Fill(PROG_DIALOGUE_FIRST, PROG_UNUSED_LAST, 0);
}

std::u16string SizeDamage(size_t held, size_t size) {
  const std::u16string whole = crt::Format(u"%d", int(size));
  if (held < size)
    return NoticeText(TEXT_DAMAGE_BYTES_HELD,
                      {{u"read", crt::Format(u"%d", int(held))}, {u"size", whole}}, false);
  if (held > size) return NoticeText(TEXT_DAMAGE_TOO_LONG, {{u"size", whole}}, false);
  return NoticeText(TEXT_DAMAGE_OUT_OF_RANGE, {}, false);
}

namespace {

// The last entry of each part of a game as the player knows it (TEXT_PART_SCORE on), in the
// save's order.
constexpr int kGamePartEnds[] = {PROG_TOTAL_SCORE,  PROG_LEVELS_WON,      PROG_PLAY_MODE,
                                 PROG_VISITORS,     PROG_LEVELS_TO_BOARD, PROG_DIALOGUE_LAST,
                                 PROG_BUILDING_LAST};
static_assert(std::size(kGamePartEnds) == TEXT_PART_BUILDINGS - TEXT_PART_SCORE + 1);

// What a save cut to `entries` whole entries loses, for its notice.
std::u16string FreshAfterCut(size_t entries) {
  if (entries == 0) return NoticeText(TEXT_FRESH_WHOLE_GAME, {}, false);
  std::vector<std::u16string> parts;
  for (size_t i = 0; i < std::size(kGamePartEnds); ++i)
    if (size_t(kGamePartEnds[i]) >= entries)
      parts.push_back(NoticeText(TEXT_PART_SCORE + int(i), {}, false));
  if (parts.empty()) return NoticeText(TEXT_FRESH_NONE, {}, false);
  std::u16string joined = parts[0];
  for (size_t i = 1; i < parts.size(); ++i)
    joined += (i + 1 == parts.size() ? NoticeText(TEXT_PART_AND, {}, false) : u", ") + parts[i];
  return NoticeText(TEXT_FRESH_PARTS, {{u"parts", joined}}, false);
}

// The save at `path` loaded from `bytes` was damaged (cut, too long, or `clamped`): kept, and told.
void TellDamagedSave(const std::u16string& path, const std::vector<uint8_t>& bytes, bool clamped) {
  const size_t held = bytes.size();
  NoteDamagedRecord(
      path, bytes, [held] { return SizeDamage(held, kSaveBytes); },
      [held, clamped] {
        const std::u16string inRange = NoticeText(TEXT_FRESH_IN_RANGE, {}, false);
        if (held < kSaveBytes) return FreshAfterCut(held / 4) + (clamped ? u" " + inRange : u"");
        return held > kSaveBytes && !clamped ? NoticeText(TEXT_FRESH_NONE, {}, false) : inRange;
      });
}

// g_Progress as its save holds it.
std::vector<uint8_t> ProgressBytes() {
  std::vector<uint8_t> bytes(kSaveBytes);
  for (int i = 0; i < PROGRESS_SIZE; ++i)
    PutLittleEndian32(bytes.data() + 4 * i, uint32_t(g_Progress[i]));
  return bytes;
}

}  // namespace

void LoadProgress() {
  if (!HasCurrentUser()) return;
  const UserRecord& user = g_Users[g_nCurrentUser];
  std::vector<uint8_t> bytes;
  // A save that is there but cannot be read is not a new player's missing save: the fresh game
  // he plays then is never written over it, and he is told so.
  const std::u16string path = SavePath(user);
  std::string why;
  // One byte past the record tells a longer file from a whole one.
  const os::ReadStatus status =
      IsSafeUserName(user.name)
          ? ReadRecordFile(u"Save", path, bytes, kSaveBytes + 1,
                           u"this game starts fresh and is not saved, the file is left as it is",
                           &why)
          : os::ReadStatus::Missing;
  if (status != os::ReadStatus::Read) {
    ResetProgress(true);
    if (!IsSafeUserName(user.name)) return;
    UseInPlaceOfRecordFile(path, ProgressBytes());
    if (status == os::ReadStatus::Unreadable) NoteUnreadableSave(path, why);
    return;
  }
  // A short save must not keep the previous player's values in its missing entries: they
  // start as a fresh game's would.
  std::fill(std::begin(g_Progress), std::end(g_Progress), 0);
  if (bytes.size() < kSaveBytes) {
    ResetProgress(true);
    LogErrorW(u"Save %s holds %d of 800 bytes: the rest starts fresh\n", path, int(bytes.size()));
  } else if (bytes.size() > kSaveBytes) {
    LogErrorW(u"Save %s holds more than 800 bytes: only the first 800 are read\n", path);
  }
  const size_t count = std::min(bytes.size(), kSaveBytes) / 4;
  for (size_t i = 0; i < count; ++i) g_Progress[i] = int32_t(LittleEndian32(bytes.data() + 4 * i));
  const bool clamped = ClampLoadedProgress(path);
  if (clamped || bytes.size() != kSaveBytes) TellDamagedSave(path, bytes, clamped);
}

void SaveProgress() {
  if (!HasCurrentUser() || !IsSafeUserName(g_Users[g_nCurrentUser].name)) return;
  WriteRecordFile(SavePath(g_Users[g_nCurrentUser]), ProgressBytes());
}

void DeleteCurrentUserSave() {
  if (!HasCurrentUser() || !IsSafeUserName(g_Users[g_nCurrentUser].name)) return;
  // A write of it still waiting goes too, whether or not the file was there to delete.
  const std::u16string path = SavePath(g_Users[g_nCurrentUser]);
  os::DeleteFile(path);
  ForgetRecordFile(path);
}

namespace {

// The settings as their file holds them.
std::vector<uint8_t> SettingsBytes() {
  std::vector<uint8_t> bytes(kSettingsBytes);
  uint32_t bits;
  std::memcpy(&bits, &g_fSoundVolume, 4);
  PutLittleEndian32(bytes.data(), bits);
  std::memcpy(&bits, &g_fMusicVolume, 4);
  PutLittleEndian32(bytes.data() + 4, bits);
  bytes[8] = g_bCustomCursorSetting;
  bytes[9] = g_bFullScreen;
  return bytes;
}

}  // namespace

void LoadSettings() {
  std::vector<uint8_t> bytes;
  // One byte past the record tells a longer file from a whole one.
  const os::ReadStatus status =
      ReadRecordFile(u"Settings", SettingsPath(), bytes, kSettingsBytes + 1,
                     u"the defaults are used and the file is left as it is");
  if (status != os::ReadStatus::Read) {
    // First start: full screen with the game's cursor, full effects, music at three quarters.
    // They are written where no file was; a write of them that cannot be made loses nothing.
    g_bCustomCursorSetting = 1;
    g_fSoundVolume = kDefaultSoundVolume;
    g_bFullScreen = 1;
    g_fMusicVolume = kDefaultMusicVolume;
    UseInPlaceOfRecordFile(SettingsPath(), SettingsBytes());
    if (status == os::ReadStatus::Missing) SaveSettings();
    return;
  }
  // A short or damaged file: each field it lacks or holds out of range takes its default.
  DamageNotes damage;
  if (bytes.size() != kSettingsBytes)
    damage.Add(bytes.size() < kSettingsBytes
                   ? crt::Format(u"it holds %d of 10 bytes", int(bytes.size()))
                   : std::u16string(u"it holds more than 10 bytes"));
  g_fSoundVolume = VolumeOrDefault(bytes, 0, kDefaultSoundVolume, u"effects volume", damage);
  g_fMusicVolume = VolumeOrDefault(bytes, 4, kDefaultMusicVolume, u"music volume", damage);
  g_bCustomCursorSetting = FlagOrDefault(bytes, 8, 1, u"custom cursor", damage);
  g_bFullScreen = FlagOrDefault(bytes, 9, 1, u"full screen", damage);
  if (damage.Empty()) return;
  LogErrorW(u"Settings %s are damaged (%s): each field without a good value takes its default\n",
            SettingsPath(), damage.Text());
  NoteDamagedRecord(
      SettingsPath(), bytes, [held = bytes.size()] { return SizeDamage(held, kSettingsBytes); },
      [] { return NoticeText(TEXT_FRESH_SETTINGS, {}, false); });
}

void SaveSettings() { WriteRecordFile(SettingsPath(), SettingsBytes()); }
