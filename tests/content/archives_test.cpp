// Invariants every built archive and the publisher files keep, read with the test's own parser.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pack_reader.h"

namespace {

// A failed ASSERT leaves only this helper, so the caller still goes on to its remaining archives.
void ExpectArchiveSound(const std::filesystem::path& file, size_t minEntries) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(std::filesystem::exists(file));
  Pack pack = ReadPack(file);
  ASSERT_EQ(pack.error, "");
  EXPECT_GE(pack.entries.size(), minEntries);
  for (size_t i = 0; i < pack.entries.size(); ++i) {
    const PackEntry& e = pack.entries[i];
    EXPECT_FALSE(e.name.empty()) << i;
    EXPECT_LE(e.name.size(), 255u) << i;
    EXPECT_GE(e.bytes.size(), 1u) << e.name;
    // the game's name lookup takes the first stored name that begins the wanted one
    for (size_t j = 0; j < pack.entries.size(); ++j)
      if (j != i) {
        // rfind with position 0 can match only at the start, which makes this a "begins with"
        // test. Both orders of each pair are visited, so "ab" beside "abc" fails whichever is
        // stored first.
        EXPECT_NE(pack.entries[j].name.rfind(e.name, 0), 0u)
            << e.name << " begins " << pack.entries[j].name;
      }
  }
}

}  // namespace

TEST(BuiltArchives, DirectoriesMatchTheirDataAndNamesAreUnambiguous) {
  ExpectArchiveSound(BinDir() / "Resources" / "media.sfp", 60);
  ExpectArchiveSound(BinDir() / "Resources" / "levels.sfp", 100);
  // The sound archive is optional; its entries are checked only when it was built.
  if (std::filesystem::exists(BinDir() / "Resources" / "sounds.sfp"))
    ExpectArchiveSound(BinDir() / "Resources" / "sounds.sfp", 38);
  EXPECT_EQ(ReadPack(BinDir() / "Resources" / "levels.sfp").entries.size(), 100u);
}

// A second run of the builder must give the same bytes: no time stamps, no unseeded randomness.
TEST(BuiltArchives, TwoBuildsAreByteIdentical) {
  // The process id gives each test process its own output directory.
  std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("orvandel-content-" + std::to_string(getpid()));
  std::string cmd = (BinDir() / "orvandel-content").string() + " --out " + out.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* f :
       {"Resources/media.sfp", "Resources/levels.sfp", "Resources/strings.sbs",
        "Resources/sounds.sfp", "Publishers/publishers.dat", "Publishers/advertising.dat",
        "Publishers/splash-1.png", "Publishers/splash-2.png"}) {
    // A file missing from the built output is skipped, so the comparison covers only what was
    // built.
    if (!std::filesystem::exists(BinDir() / f)) continue;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files' bytes.
    EXPECT_TRUE(ReadFileBytes(out / f) == ReadFileBytes(BinDir() / f)) << f;
  }
  std::filesystem::remove_all(out);
}

TEST(BuiltPublishers, SplashListNamesPicturesOfTheScreenSize) {
  std::vector<uint8_t> list = ReadFileBytes(BinDir() / "Publishers" / "publishers.dat");
  ASSERT_FALSE(list.empty());
  std::string text(list.begin(), list.end());
  // Lines are split at '\n' alone, so a '\r' would stay on the end of the picture's file name.
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // The loop below takes only lines closed by a newline; a last name without one would go
  // unchecked.
  EXPECT_EQ(text.back(), '\n');
  size_t start = 0, names = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = text.substr(start, nl - start);
    // The added 1 is the newline, so a name needs at least three characters: 3 + 1 = 4 passes, 2 +
    // 1 = 3 does not.
    ASSERT_GT(line.size() + 1, 3u) << "a short line would not count as a name";
    ASSERT_LE(line.size(), 253u);
    Image img = DecodePng(ReadFileBytes(BinDir() / "Publishers" / line));
    EXPECT_EQ(img.w, 800) << line;
    EXPECT_EQ(img.h, 600) << line;
    ++names;
  }
  EXPECT_GE(names, 1u);

  std::vector<uint8_t> ads = ReadFileBytes(BinDir() / "Publishers" / "advertising.dat");
  std::string a(ads.begin(), ads.end());
  std::vector<std::string> lines;
  for (size_t s = 0, nl; (nl = a.find('\n', s)) != std::string::npos; s = nl + 1)
    lines.push_back(a.substr(s, nl - s));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].rfind("https://", 0), 0u);
  EXPECT_EQ(lines[3].rfind("https://", 0), 0u);
}
