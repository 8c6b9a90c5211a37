// The game's data checked at start, through the real start-up: what it cannot run without ends the
// start with one box naming the file and a non-zero exit, before any frame; what it can run
// without is logged where it is met and the game plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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

// Where an archive's entry lies: past the version byte, the count and the directory records
// (name length, name, size), the entries back to back.
struct Span {
  size_t offset, size;
};
Span EntryOf(const std::string& archive, uint32_t entry) {
  const uint32_t count = U32(archive, 1);
  size_t at = 5, before = 0, size = 0;
  for (uint32_t i = 0; i < count; ++i) {
    at += 1 + uint8_t(archive[at]);
    if (i < entry) before += U32(archive, at);
    if (i == entry) size = U32(archive, at);
    at += 4;
  }
  return {at + before, size};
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

// The built media archive with one entry's bytes replaced by noise.
std::function<void(const std::string&)> NoiseOver(const std::string& media, uint32_t entry) {
  return [&media, entry](const std::string& path) {
    std::string bad = media;
    Span span = EntryOf(media, entry);
    bad.replace(span.offset, span.size, Noise(span.size));
    WriteBytes(path, bad);
  };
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

TEST(GameData, DataTheGameCannotRunWithoutEndsTheStartWithABoxNamingTheFile) {
  const std::string media = Built("media.sfp"), strings = Built("strings.sbs");
  ASSERT_GT(media.size(), 4096u);
  ASSERT_GT(strings.size(), 64u);
  struct Case {
    Damage damage;
    const char* named;  // in the box and the log
  } cases[] = {
      {{"Resources/ removed", nullptr, {}}, "Resources/media.sfp: missing"},
      {{"media.sfp empty", "media.sfp", [](const std::string& p) { WriteBytes(p, ""); }},
       "Resources/media.sfp: missing"},
      {{"media.sfp cut to 100 bytes", "media.sfp",
        [&](const std::string& p) { WriteBytes(p, media.substr(0, 100)); }},
       "Resources/media.sfp: missing"},
      {{"the board's sprite bank filled with noise", "media.sfp", NoiseOver(media, 55)},
       "the board's sprite bank (entry 55) is damaged"},
      {{"strings.sbs empty", "strings.sbs", [](const std::string& p) { WriteBytes(p, ""); }},
       "Resources/strings.sbs: missing, or holds no text"},
      {{"strings.sbs cut inside its alphabet", "strings.sbs",
        [&](const std::string& p) { WriteBytes(p, strings.substr(0, 20)); }},
       "Resources/strings.sbs: missing, or holds no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.what);
    Ran ran = RunWith(c.damage, 50);
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_EQ(ran.frames, 0) << "not a frame before the box";
    ASSERT_EQ(ran.boxes, 1u);
    EXPECT_NE(ran.box.find(c.named), std::string::npos) << ran.box;
    EXPECT_NE(ran.log.find(std::string("Game data: ")), std::string::npos) << ran.log;
    EXPECT_NE(ran.log.find(c.named), std::string::npos) << ran.log;
  }
}

TEST(GameData, DataTheGameCanRunWithoutIsLoggedAndTheGamePlaysOn) {
  const std::string strings = Built("strings.sbs");
  const std::string media = Built("media.sfp");
  struct Case {
    Damage damage;
    const char* logged;
  } cases[] = {
      {{"no sounds.sfp", "sounds.sfp", [](const std::string&) {}}, ""},
      {{"strings.sbs cut near its end", "strings.sbs",
        [&](const std::string& p) { WriteBytes(p, strings.substr(0, strings.size() - 40)); }},
       "String table is truncated"},
      {{"the particles' bank filled with noise", "media.sfp", NoiseOver(media, 44)},
       "media.sfp entry 44 rejected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.what);
    // Past the loading screen's loading, which meets the damaged entries.
    Ran ran = RunWith(c.damage, 800);
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.frames, 800);
    EXPECT_EQ(ran.boxes, 0u) << ran.box;
    EXPECT_NE(ran.log.find(c.logged), std::string::npos) << ran.log;
    EXPECT_EQ(ran.log.find("Game data: "), std::string::npos) << ran.log;
  }
}

}  // namespace
