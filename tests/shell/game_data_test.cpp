// The game's data checked at start, through the real start-up: a damaged copy of anything a screen
// loads ends the start with one box naming the file and the entry and a non-zero exit, before any
// frame; what the game can run without keeps its own rule and the game plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

namespace fs = std::filesystem;

const char* const kArchives[] = {"media.sfp", "levels.sfp", "sounds.sfp", "strings.sbs"};

std::string Built(const std::string& name) {
  return ReadNative((fs::path(ORVANDEL_BIN_DIR) / "Resources" / name).string());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// An archive's directory: each entry's name and where its bytes lie, past the version byte, the
// count and the directory records (name length, name, size), the entries back to back.
struct Span {
  std::string name;
  size_t offset, size;
};
std::vector<Span> Directory(const std::string& archive) {
  const uint32_t count = U32(archive, 1);
  std::vector<Span> spans;
  size_t at = 5;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t length = uint8_t(archive[at]);
    spans.push_back({archive.substr(at + 1, length), 0, U32(archive, at + 1 + length)});
    at += 5 + length;
  }
  for (Span& span : spans) {
    span.offset = at;
    at += span.size;
  }
  return spans;
}

// The entry whose name starts with `prefix` ("102-board-0" for the board's first picture).
uint32_t EntryNamed(const std::string& archive, const std::string& prefix) {
  const std::vector<Span> spans = Directory(archive);
  for (uint32_t i = 0; i < spans.size(); ++i)
    if (spans[i].name.rfind(prefix, 0) == 0) return i;
  ADD_FAILURE() << "no entry " << prefix;
  return 0;
}

// Bytes that no reader takes for its own: a fixed generator, never the bank's version byte '0'.
std::string Noise(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = char((x >> 16) & 0xFF);
  }
  if (!s.empty() && s[0] == '0') s[0] = 'x';
  return s;
}

using Make = std::function<void(const std::string& path)>;

// The built media archive with one entry's bytes replaced by noise, or (flip) eight bytes in its
// middle changed, the way a bad sector or a bad copy changes a file.
Make Damaged(const std::string& media, uint32_t entry, bool flip = false) {
  return [&media, entry, flip](const std::string& path) {
    std::string bad = media;
    const Span span = Directory(media).at(entry);
    if (flip)
      for (size_t i = 0; i < 8; ++i) bad[span.offset + span.size / 2 + i] ^= 0x5A;
    else
      bad.replace(span.offset, span.size, Noise(span.size));
    WriteBytes(path, bad);
  };
}

Make CutTo(const std::string& bytes, size_t size) {
  return [&bytes, size](const std::string& path) { WriteBytes(path, bytes.substr(0, size)); };
}

// A game folder of the built files, each archive linked but the one `damage` writes itself
// (the archive's path given, "" for the whole Resources/ folder).
struct Damage {
  const char* what;
  const char* archive;  // the file damaged; null: Resources/ removed
  std::function<void(const std::string& path)> make;
};

void MakeGameFolder(const TempFolder& app, const Damage& damage) {
  const fs::path built = ORVANDEL_BIN_DIR;
  fs::create_directory_symlink(built / "Publishers", app.native() + "Publishers");
  if (!damage.archive) return;
  fs::create_directories(app.native() + "Resources");
  for (const char* name : kArchives) {
    const std::string path = app.native() + "Resources/" + name;
    if (std::string(name) == damage.archive)
      damage.make(path);
    else
      fs::create_symlink(built / "Resources" / name, path);
  }
}

struct Ran {
  int exitCode = 0, frames = 0;
  std::string log, box;
  size_t boxes = 0;
};

Ran RunWith(const Damage& damage, int frames) {
  TempFolder app, user;
  MakeGameFolder(app, damage);
  harness::Options options;
  options.frames = frames;
  options.appDir = app.native();
  options.userData = user.native();
  options.realGpu = false;
  Ran ran;
  options.onFrame = [&](int) { ++ran.frames; };
  ran.exitCode = harness::Run(options);
  ran.boxes = os::TestRecord().boxes.size();
  if (ran.boxes > 0) ran.box = crt::ToUtf8(os::TestRecord().boxes[0].text);
  ran.log = ReadNative(user.native() + "error.log");
  return ran;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line the box and the log give for one entry of media.sfp.
std::string EntryLine(uint32_t entry) {
  return "Resources/media.sfp: entry " + std::to_string(entry) + " (";
}

// An entry as the lines name it: its number and what the entry table says it holds, or else
// its name in the archive.
std::string Labelled(const std::vector<Span>& spans, size_t entry) {
  const char* what = MediaEntryName(int(entry));
  return std::to_string(entry) + " (" + (what ? what : spans[entry].name) + ")";
}

// media.sfp cut at `size`: the line names the first entry lost and the last, or the one.
std::string CutLine(const std::string& media, size_t size) {
  const std::vector<Span> spans = Directory(media);
  size_t first = 0;
  while (spans[first].offset + spans[first].size <= size) ++first;
  const size_t last = spans.size() - 1;
  return "Resources/media.sfp: cut short at " + std::to_string(size) + " of " +
         std::to_string(media.size()) + " bytes: " +
         (first == last ? "entry " + Labelled(spans, first) + " is missing"
                        : "entries " + Labelled(spans, first) + " to " + Labelled(spans, last) +
                              " are missing");
}

TEST(GameData, DamagedDataEndsTheStartWithABoxNamingTheFileAndTheEntry) {
  const std::string media = Built("media.sfp"), strings = Built("strings.sbs");
  ASSERT_GT(media.size(), 4096u);
  ASSERT_GT(strings.size(), 64u);
  // Past the alphabet's size, its characters and the string count.
  const size_t textsStart = 4 + 2 * size_t(uint8_t(strings[0]) | uint8_t(strings[1]) << 8);
  const uint32_t boardPicture = EntryNamed(media, "102-board-0");
  const uint32_t townPicture = EntryNamed(media, "098-town-map-0");
  // Cut where a level loses its board's pictures, where the windows and the town lose theirs,
  // and halfway, where the main menu loses its own.
  const size_t cuts[] = {media.size() * 974 / 1000, media.size() * 904 / 1000, media.size() / 2};
  struct Case {
    Damage damage;
    std::string named;  // in the box and the log
  } cases[] = {
      {{"Resources/ removed", nullptr, {}}, "Resources/media.sfp: missing"},
      {{"media.sfp empty", "media.sfp", CutTo(media, 0)}, "Resources/media.sfp: missing"},
      {{"media.sfp cut inside its directory", "media.sfp", CutTo(media, 100)},
       "Resources/media.sfp: missing, or its directory cannot be read"},
      {{"media.sfp cut at 97%", "media.sfp", CutTo(media, cuts[0])}, CutLine(media, cuts[0])},
      {{"media.sfp cut at 90%", "media.sfp", CutTo(media, cuts[1])}, CutLine(media, cuts[1])},
      {{"media.sfp cut at 50%", "media.sfp", CutTo(media, cuts[2])}, CutLine(media, cuts[2])},
      {{"media.sfp cut inside its last entry", "media.sfp", CutTo(media, media.size() - 10)},
       CutLine(media, media.size() - 10)},
      // What each screen loads, damaged: the loading screen's picture, fonts and banks ...
      {{"the loading picture", "media.sfp", Damaged(media, MediaEntry(MEDIA_LOADING), true)},
       EntryLine(MediaEntry(MEDIA_LOADING))},
      {{"a font's glyphs", "media.sfp", Damaged(media, MediaEntry(MEDIA_FONT0_GLYPHS))},
       EntryLine(MediaEntry(MEDIA_FONT0_GLYPHS))},
      {{"a font's picture", "media.sfp", Damaged(media, MediaEntry(MEDIA_FONT1_PICTURE), true)},
       EntryLine(MediaEntry(MEDIA_FONT1_PICTURE))},
      {{"the windows' bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_INTERFACE))},
       EntryLine(MediaEntry(MEDIA_INTERFACE))},
      {{"the effects' bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_EFFECTS))},
       EntryLine(MediaEntry(MEDIA_EFFECTS))},
      // ... the logo, the main menu, the town ...
      {{"the logo", "media.sfp", Damaged(media, MediaEntry(MEDIA_LOGO), true)},
       EntryLine(MediaEntry(MEDIA_LOGO))},
      {{"the menu's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_MENU), true)},
       EntryLine(MediaEntry(MEDIA_MENU))},
      {{"the town's buttons", "media.sfp", Damaged(media, MediaEntry(MEDIA_TOWN_UI))},
       EntryLine(MediaEntry(MEDIA_TOWN_UI))},
      {{"the town map's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_TOWN_MAP), true)},
       EntryLine(MediaEntry(MEDIA_TOWN_MAP))},
      {{"the town map's picture", "media.sfp", Damaged(media, townPicture, true)},
       EntryLine(townPicture)},
      // ... a level: its backdrop, the board, its picture, the walker and the HUD ...
      {{"a level backdrop's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_GROUP_BANKS, 0))},
       EntryLine(MediaEntry(MEDIA_GROUP_BANKS, 0))},
      {{"the board's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_BOARD))},
       EntryLine(MediaEntry(MEDIA_BOARD))},
      {{"the board's picture", "media.sfp", Damaged(media, boardPicture, true)},
       EntryLine(boardPicture)},
      {{"the walker's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_WALKER))},
       EntryLine(MediaEntry(MEDIA_WALKER))},
      {{"the HUD's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_HUD))},
       EntryLine(MediaEntry(MEDIA_HUD))},
      // ... a picture board, the comics and the card flip between screens.
      {{"the last group's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_GROUP_BANKS, 4))},
       EntryLine(MediaEntry(MEDIA_GROUP_BANKS, 4))},
      {{"the comics' mask", "media.sfp", Damaged(media, MediaEntry(MEDIA_COMIC_MASK), true)},
       EntryLine(MediaEntry(MEDIA_COMIC_MASK))},
      {{"an intro slide set", "media.sfp", Damaged(media, MediaEntry(MEDIA_INTRO_COMIC, 1))},
       EntryLine(MediaEntry(MEDIA_INTRO_COMIC, 1))},
      {{"the last ending slide set", "media.sfp",
        Damaged(media, MediaEntry(MEDIA_ENDING_COMIC, 1))},
       EntryLine(MediaEntry(MEDIA_ENDING_COMIC, 1))},
      {{"the card flip's frame picture", "media.sfp",
        Damaged(media, MediaEntry(MEDIA_FLIP_FRAME), true)},
       EntryLine(MediaEntry(MEDIA_FLIP_FRAME))},
      {{"the card flip's card mesh", "media.sfp", Damaged(media, MediaEntry(MEDIA_SCREEN_MESH))},
       EntryLine(MediaEntry(MEDIA_SCREEN_MESH))},
      // The string table, cut anywhere: every text past the cut would be missing.
      {{"strings.sbs empty", "strings.sbs", CutTo(strings, 0)},
       "Resources/strings.sbs: the file ends inside its alphabet"},
      {{"strings.sbs cut inside its alphabet", "strings.sbs", CutTo(strings, 20)},
       "Resources/strings.sbs: the file ends inside its alphabet"},
      {{"strings.sbs cut to 200 bytes", "strings.sbs", CutTo(strings, 200)},
       "Resources/strings.sbs: the file ends "},
      {{"strings.sbs cut past its alphabet", "strings.sbs", CutTo(strings, textsStart + 100)},
       "Resources/strings.sbs: the file ends at string "},
      {{"strings.sbs cut near its end", "strings.sbs", CutTo(strings, strings.size() - 40)},
       "Resources/strings.sbs: the file ends at string "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.what);
    Ran ran = RunWith(c.damage, 50);
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_EQ(ran.frames, 0) << "not a frame before the box";
    ASSERT_EQ(ran.boxes, 1u);
    EXPECT_NE(ran.box.find(c.named), std::string::npos) << ran.box;
    EXPECT_NE(ran.log.find("Game data: "), std::string::npos) << ran.log;
    EXPECT_NE(ran.log.find(c.named), std::string::npos) << ran.log;
    // Named once in the log, its loader's reason in that one line.
    const size_t entry = c.named.find("entry ");
    if (entry != std::string::npos) {
      const std::string label = c.named.substr(entry, c.named.find(' ', entry + 6) - entry + 1);
      EXPECT_EQ(Occurrences(ran.log, label), 1) << label << " in\n" << ran.log;
    }
  }
}

void PutU16(std::string& b, uint32_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}

// A string table of `count` texts over one alphabet, every text "x" but those given.
std::string StringTable(int count, const std::vector<std::pair<int, std::u16string>>& texts) {
  const std::u16string alphabet = u"xOKHERTX";
  std::string b;
  PutU16(b, uint32_t(alphabet.size()));
  for (char16_t c : alphabet) PutU16(b, c);
  PutU16(b, uint32_t(count));
  for (int id = 0; id < count; ++id) {
    std::u16string text = u"x";
    for (const auto& [textId, given] : texts)
      if (textId == id) text = given;
    PutU16(b, uint32_t(text.size()));
    for (char16_t c : text) PutU16(b, c == u' ' ? 0xFFFF : uint32_t(alphabet.find(c)));
  }
  return b;
}

// The box reads its sentences from a string table that is whole, and has its own words when the
// table is what is damaged (or too short to hold them).
TEST(GameData, TheBoxTakesItsSentencesFromTheStringTableWhenItIsWhole) {
  const std::string media = Built("media.sfp");
  const std::string shortTable =
      "Resources/strings.sbs: holds 300 of the game's " + std::to_string(MAX_STRING_ID + 1);
  struct Case {
    const char* what;
    std::string strings;
    const char* first;  // the box's first line
    std::string named;  // a line about the table, or none
  } cases[] = {
      {"a whole table", StringTable(MAX_STRING_ID + 1, {{361, u"TEXT HERE"}, {362, u"OK"}}),
       "TEXT HERE\n", ""},
      {"a table too short for them", StringTable(300, {}), "Orvandel cannot start: ", shortTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder app, user;
    Damage damage{"the board's bank", "media.sfp", Damaged(media, MediaEntry(MEDIA_BOARD))};
    MakeGameFolder(app, damage);
    fs::remove(app.native() + "Resources/strings.sbs");
    WriteBytes(app.native() + "Resources/strings.sbs", c.strings);
    harness::Options options;
    options.frames = 5;
    options.appDir = app.native();
    options.userData = user.native();
    options.realGpu = false;
    EXPECT_EQ(harness::Run(options), 1);
    ASSERT_EQ(os::TestRecord().boxes.size(), 1u);
    const std::string box = crt::ToUtf8(os::TestRecord().boxes[0].text);
    EXPECT_EQ(box.rfind(c.first, 0), 0u) << box;
    EXPECT_NE(box.find(EntryLine(MediaEntry(MEDIA_BOARD))), std::string::npos) << box;
    EXPECT_EQ(box.find("strings.sbs") != std::string::npos, !c.named.empty()) << box;
    EXPECT_NE(box.find(c.named), std::string::npos) << box;
  }
}

TEST(GameData, DataTheGameCanRunWithoutIsLeftToItsOwnRule) {
  const std::string media = Built("media.sfp");
  struct Case {
    Damage damage;
    const char* logged;
  } cases[] = {
      {{"no sounds.sfp", "sounds.sfp", [](const std::string&) {}}, ""},
      // An entry no screen loads: the check looks only at what the game needs.
      {{"an unused entry filled with noise", "media.sfp", Damaged(media, 2)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.what);
    // Past the loading screen's loading.
    Ran ran = RunWith(c.damage, 800);
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.frames, 800);
    EXPECT_EQ(ran.boxes, 0u) << ran.box;
    EXPECT_NE(ran.log.find(c.logged), std::string::npos) << ran.log;
    EXPECT_EQ(ran.log.find("Game data: "), std::string::npos) << ran.log;
  }
}

}  // namespace
