/*
 * Passes short entry lists to ArchiveBytes: a good list must give exact bytes, a refused one an
 * empty vector.
 */
#include "archive_writer.h"

#include <gtest/gtest.h>

// Byte layout checked against a hand-written archive, not against a reader.
TEST(ArchiveWriter, LaysOutDirectoryThenDataLittleEndian) {
  std::vector<uint8_t> got = ArchiveBytes({{"ab", {1, 2, 3}}, {"c", {9}}});
  // The count and sizes take four bytes each, low byte first: 5 + 7 + 6 + 4 = 22 bytes in all.
  std::vector<uint8_t> want = {1, 2,   0,   0, 0,        // version, count
                               2, 'a', 'b', 3, 0, 0, 0,  // record 0
                               1, 'c', 1,   0, 0, 0,     // record 1
                               1, 2,   3,   9};          // data
  EXPECT_EQ(got, want);
}

TEST(ArchiveWriter, RefusesNamesThatMisdirectLookups) {
  struct Case {
    const char* what;
    std::vector<ArchiveEntry> entries;
  };
  // A prefix is refused in either order, and a duplicate counts as one because a name begins
  // itself.
  const Case cases[] = {
      {"empty name", {{"", {1}}}},
      {"empty data", {{"a", {}}}},
      {"name over 255 bytes", {{std::string(256, 'x'), {1}}}},
      {"prefix of a later name", {{"060-a", {1}}, {"060-a.png", {1}}}},
      {"prefix of an earlier name", {{"060-a.png", {1}}, {"060-a", {1}}}},
      {"duplicate", {{"x", {1}}, {"x", {1}}}},
  };
  for (const Case& c : cases) EXPECT_TRUE(ArchiveBytes(c.entries).empty()) << c.what;
}
