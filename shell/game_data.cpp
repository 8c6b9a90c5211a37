#include "shell/game_data.h"

#include <memory>
#include <set>
#include <span>

#include "base/folders.h"
#include "base/log.h"
#include "board/level_file.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/mesh_manager.h"
#include "media/pack_file.h"
#include "media/sprite_bank.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/image.h"
#include "platform/os.h"

namespace {

constexpr char16_t kMedia[] = u"media.sfp";
constexpr char16_t kLevels[] = u"levels.sfp";
// As many levels as the game has: one that reads is enough to start.
constexpr int kLevelEntries = 100;
// The box lists this many faults; error.log has them all.
constexpr size_t kBoxFaults = 8;

// The box's sentences, in the string table so they read as every other text does. The table may
// be the very file that is damaged, so each has its English words here too.
struct BoxText {
  int id;
  const char16_t* fallback;
};
constexpr BoxText kCannotStart = {TEXT_CANNOT_START,
                                  u"Orvandel cannot start: game data it needs is missing or "
                                  u"damaged."};
constexpr BoxText kReinstall = {TEXT_REINSTALL, u"Installing the game again puts the files back."};
constexpr BoxText kMoreFaults = {TEXT_MORE_FAULTS, u"(and more, listed in error.log)"};

std::u16string Resource(std::u16string_view name) {
  return g_szAppPath + u"Resources/" + std::u16string(name);
}

// One fault: "<path>: <what is wrong>".
void Fault(std::vector<std::u16string>& faults, std::u16string_view file, std::u16string why) {
  faults.push_back(Resource(file) + u": " + why);
}

// Every entry of media.sfp the game loads, each by the reader that loads it, and each picture a
// bank names; a picture two banks share is looked at once.
class MediaCheck {
 public:
  explicit MediaCheck(std::vector<std::u16string>& faults) : m_Faults(faults) {}

  void Row(const MediaEntries& row) {
    for (int i = 0; i < row.count; ++i) {
      const int nEntry = MediaEntry(row.id, i);
      switch (row.kind) {
        case MediaKind::Picture: Picture(nEntry, row.what); break;
        case MediaKind::Bank: Bank(nEntry, row.what); break;
        case MediaKind::Glyphs: Glyphs(nEntry, row.what); break;
        case MediaKind::Mesh: Mesh(nEntry, row.what); break;
      }
    }
  }

 private:
  void Damaged(int nEntry, const char* what, const char16_t* why) {
    Fault(m_Faults, kMedia, crt::Format(u"entry %d (%s) %s", nEntry, crt::FromUtf8(what), why));
  }

  void Picture(int nEntry, const char* what) {
    if (!m_Pictures.insert(nEntry).second) return;
    int nSize = 0;
    std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(kMedia, nEntry, nSize));
    if (!data)
      Damaged(nEntry, what, u"cannot be read");
    else if (!image::LooksWhole({data.get(), size_t(nSize)}))
      Damaged(nEntry, what, u"is a damaged picture");
  }

  // The bank reads whole, and every picture it names is there. The loader's reason goes into
  // the one line that names the fault.
  void Bank(int nEntry, const char* what) {
    auto bank = std::make_unique<CSpriteBank>();
    std::string why;
    if (bank->Load(nEntry, &why) != 0)
      return Damaged(nEntry, what,
                     crt::Format(u"is a damaged sprite bank (%s)", crt::FromUtf8(why)).c_str());
    const std::vector<std::string> names = bank->m_TextureNames;
    bank->Unload();
    const std::string picture = std::string("a picture of ") + what;
    for (const std::string& name : names) {
      const int nPicture = g_PackFile.FindEntry(kMedia, name);
      if (nPicture < 0)
        Damaged(nEntry, what,
                crt::Format(u"names a picture the archive lacks (\"%s\")", crt::FromUtf8(name))
                    .c_str());
      else
        Picture(nPicture, picture.c_str());
    }
  }

  void Glyphs(int nEntry, const char* what) {
    CBitmapFont font;  // no device: the glyphs only, the picture is a row of its own
    std::string why;
    if (font.Load(nEntry, -1, 0, &why) != 0)
      Damaged(nEntry, what,
              crt::Format(u"is a damaged glyph bank (it %s)", crt::FromUtf8(why)).c_str());
  }

  void Mesh(int nEntry, const char* what) {
    int nSize = 0;
    std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(kMedia, nEntry, nSize));
    TextMesh mesh;
    std::string why;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    if (!data)
      Damaged(nEntry, what, u"cannot be read");
    else if (!ParseTextMesh({data.get(), size_t(nSize)}, mesh, why) ||
             !WeldTextMesh(mesh, vertices, indices))
      Damaged(nEntry, what, u"is a damaged mesh");
  }

  std::vector<std::u16string>& m_Faults;
  std::set<int> m_Pictures;
};

// "105 (105-walker-0.png)": an entry's number with what it holds, as the entry table says or else
// as the archive names it.
std::u16string EntryLabel(std::u16string_view archive, int nEntry) {
  const char* what = archive == kMedia ? MediaEntryName(nEntry) : nullptr;
  const std::string name = what ? what : g_PackFile.EntryName(archive, nEntry);
  return name.empty() ? crt::Format(u"%d", nEntry)
                      : crt::Format(u"%d (%s)", nEntry, crt::FromUtf8(name));
}

// The archive's directory against its file: an archive cut short loses every entry past the cut,
// and the game needs nearly all of them, so the cut is the one fault worth naming.
bool ArchiveWhole(std::vector<std::u16string>& faults, std::u16string_view archive) {
  ArchiveSurvey survey;
  if (!g_PackFile.Survey(archive, survey) || survey.count == 0) {
    Fault(faults, archive, u"missing, or its directory cannot be read");
    return false;
  }
  if (survey.whole == survey.count) return true;
  const int first = int(survey.whole), last = int(survey.count - 1);
  const std::u16string lost =
      first == last ? crt::Format(u"entry %s is missing", EntryLabel(archive, first))
                    : crt::Format(u"entries %s to %s are missing", EntryLabel(archive, first),
                                  EntryLabel(archive, last));
  Fault(faults, archive,
        crt::Format(u"cut short at %d of %d bytes: %s", int64_t(survey.fileSize),
                    int64_t(survey.promisedSize), lost));
  return false;
}

void CheckMedia(std::vector<std::u16string>& faults) {
  if (!ArchiveWhole(faults, kMedia)) return;
  MediaCheck check(faults);
  for (const MediaEntries& row : kMediaEntries) check.Row(row);
}

bool LevelReads(int nLevel) {
  int nSize = 0;
  std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(kLevels, nLevel, nSize));
  LevelFileData level;
  return data && ParseLevelFile(data.get(), size_t(nSize), level) == LevelFileError::None;
}

// A damaged level is met, logged and told about on the level screen; only an archive with no
// level at all is a town whose every level fails at once.
void CheckLevels(std::vector<std::u16string>& faults) {
  for (int nLevel = 0; nLevel < kLevelEntries; ++nLevel)
    if (LevelReads(nLevel)) return;
  Fault(faults, kLevels, u"missing, or holds no level that can be read");
}

// Whole, with every text the game shows: a table cut anywhere leaves the texts past the cut empty.
bool CheckStrings(std::vector<std::u16string>& faults, CStringTable& table) {
  os::File file;
  std::u16string why = u"missing, or cannot be read";
  if (file.Open(StringTablePath(), os::FileMode::Read) && table.Load(&file, &why)) {
    if (table.GetCount() > MAX_STRING_ID) return true;
    why = crt::Format(u"holds %d of the game's %d texts", table.GetCount(), MAX_STRING_ID + 1);
  }
  table.Free();
  Fault(faults, u"strings.sbs", why);
  return false;
}

struct Check {
  std::vector<std::u16string> faults;
  CStringTable strings;  // read whole, or empty
};

void RunCheck(Check& check) {
  CheckMedia(check.faults);
  CheckLevels(check.faults);
  CheckStrings(check.faults, check.strings);
}

std::u16string Text(const CStringTable& strings, const BoxText& text) {
  const char16_t* s = strings.GetText(text.id);
  return *s ? s : text.fallback;
}

}  // namespace

std::vector<std::u16string> FindMissingGameData() {
  Check check;
  RunCheck(check);
  return check.faults;
}

bool CheckGameData() {
  Check check;
  RunCheck(check);
  if (check.faults.empty()) return true;
  std::u16string list;
  for (size_t i = 0; i < check.faults.size(); ++i) {
    LogErrorW(u"Game data: %s\n", check.faults[i]);
    if (i < kBoxFaults) list += u"\n" + check.faults[i];
  }
  if (check.faults.size() > kBoxFaults) list += u"\n" + Text(check.strings, kMoreFaults);
  os::ShowError(u"Orvandel", Text(check.strings, kCannotStart) + list + u"\n\n" +
                                 Text(check.strings, kReinstall));
  return false;
}
