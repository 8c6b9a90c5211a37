/*
 * Checks the archive reader behind g_PackFile against small archives assembled in memory. Each
 * test writes its bytes to Resources/test.sfp in a temporary game folder, calls the reader by
 * archive name and compares the result. The tests share one global reader, so many of them also
 * check that m_pFile is null once a call is over. A successful OpenEntry is the exception: it
 * leaves the file open until Close. Extraction goes to a scratch file that the fixture reads back.
 */
#include "media/pack_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "platform/os.h"
#include "tests/support/game_folders.h"

namespace {

struct Entry {
  std::string name;
  std::string data;
};

// An archive written byte by byte, independent of the content builder's writer.
std::vector<uint8_t> Archive(const std::vector<Entry>& entries, uint8_t version = 1) {
  // The directory is a version byte, a four-byte count, then for each entry a length byte, the
  // name and a four-byte size.
  std::vector<uint8_t> b{version};
  PutU32(b, uint32_t(entries.size()));
  for (const Entry& e : entries) {
    b.push_back(uint8_t(e.name.size()));
    b.insert(b.end(), e.name.begin(), e.name.end());
    PutU32(b, uint32_t(e.data.size()));
  }
  // No offsets are stored, so an entry starts at the directory's length plus the sizes before it.
  // In kTwoEntries the directory takes 5 + 7 + 5 = 17 bytes, which puts entry 1 at 17 + 3 = 20.
  for (const Entry& e : entries) b.insert(b.end(), e.data.begin(), e.data.end());
  return b;
}

// Entry 0 is named "ab"; entry 1 has an empty stored name, which matches every wanted name.
const std::vector<Entry> kTwoEntries = {{"ab", "xyz"}, {"", "12345"}};

class PackFileTest : public ::testing::Test {
 protected:
  void WriteArchive(const std::vector<uint8_t>& bytes) {
    folder.Write("Resources/test.sfp", bytes);
  }
  std::string Scratch() const {
    std::vector<uint8_t> b = folder.Read("user/data.tmp");
    return std::string(b.begin(), b.end());
  }
  TempGameFolder folder;
};

// OpenEntry returns the entry's size and leaves the file at its first byte. Asking for 8 bytes
// yields 5 because the last entry ends with the file.
TEST_F(PackFileTest, OpenEntryOnLastEntryLeavesExactlyItsBytesBeforeTheEnd) {
  WriteArchive(Archive(kTwoEntries));
  ASSERT_EQ(g_PackFile.OpenEntry(u"test.sfp", 1), 5);
  ASSERT_NE(g_PackFile.m_pFile, nullptr);
  // Zero-filled and larger than the entry, so the 5 bytes read stay terminated for the string
  // comparison.
  char data[8] = {};
  EXPECT_EQ(g_PackFile.m_pFile->Read(data, sizeof data), 5u);
  EXPECT_EQ(std::string(data), "12345");
  g_PackFile.Close();
  EXPECT_EQ(g_PackFile.m_pFile, nullptr);
}

// A survey reads the directory alone: an archive cut short counts the entries before the cut.
TEST_F(PackFileTest, SurveyCountsTheEntriesThatLieWhollyInsideTheFile) {
  const std::vector<uint8_t> whole = Archive(kTwoEntries);  // 17 bytes of directory, then 3 + 5
  struct Case {
    const char* what;
    size_t size;
    bool read;
    uint32_t wholeEntries;
  } cases[] = {
      {"whole", whole.size(), true, 2},
      {"the last byte cut", whole.size() - 1, true, 1},
      {"cut inside entry 0", whole.size() - 6, true, 0},
      {"cut after the directory", whole.size() - 8, true, 0},
      {"cut inside the directory", 14, false, 0},
  };
  // Of 25 bytes, 24 leave entry 1 one short, 19 leave two of entry 0's three, 17 hold no data, and
  // 14 end inside the second record (bytes 12 to 16).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteArchive(std::vector<uint8_t>(whole.begin(), whole.begin() + long(c.size)));
    ArchiveSurvey survey;
    EXPECT_EQ(g_PackFile.Survey(u"test.sfp", survey), c.read);
    EXPECT_EQ(g_PackFile.m_pFile, nullptr);
    if (!c.read) continue;
    EXPECT_EQ(survey.count, 2u);
    EXPECT_EQ(survey.whole, c.wholeEntries);
    EXPECT_EQ(survey.fileSize, int64_t(c.size));
    // The promised size is worked out from the directory, so it stays 25 however much data is cut.
    EXPECT_EQ(survey.promisedSize, int64_t(whole.size()));
  }
  ArchiveSurvey none;
  EXPECT_FALSE(g_PackFile.Survey(u"missing.sfp", none));
}

TEST_F(PackFileTest, IndexAtOrPastTheCountFailsAndLeavesNoFileOpen) {
  WriteArchive(Archive(kTwoEntries));
  for (int index : {2, 3, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(g_PackFile.OpenEntry(u"test.sfp", index), -1);
    EXPECT_EQ(g_PackFile.m_pFile, nullptr);
    // Starts at a wrong value to prove that a failed read resets it to 0.
    int size = 99;
    EXPECT_EQ(g_PackFile.ReadEntry(u"test.sfp", index, size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(g_PackFile.m_pFile, nullptr);
  }
}

TEST_F(PackFileTest, ReadEntryReturnsTheEntryAndClosesTheArchive) {
  WriteArchive(Archive(kTwoEntries));
  int size = 0;
  uint8_t* data = g_PackFile.ReadEntry(u"test.sfp", 0, size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, data + size), "xyz");
  // The caller owns the buffer ReadEntry returns and must free it with delete[].
  delete[] data;
  EXPECT_EQ(g_PackFile.m_pFile, nullptr);
}

TEST_F(PackFileTest, FindEntryUsesThePrefixRuleAndTheEmptyNameMatchesAnything) {
  WriteArchive(Archive(kTwoEntries));
  struct Case {
    const char* wanted;
    int index;
  };
  // A stored name matches when the wanted name begins with it, and the first match wins. "ab.png"
  // begins with "ab" and gives 0; "a" is shorter than "ab", so the search goes on to the empty
  // name at 1.
  for (const Case& c :
       {Case{"ab", 0}, Case{"ab.png", 0}, Case{"a", 1}, Case{"zz", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(g_PackFile.FindEntry(u"test.sfp", c.wanted), c.index);
    EXPECT_EQ(g_PackFile.m_pFile, nullptr);
  }
  EXPECT_EQ(g_PackFile.FindEntry(u"missing.sfp", "ab"), -1);
}

TEST_F(PackFileTest, VersionZeroFailsFindEntryButNotOpenEntry) {
  WriteArchive(Archive(kTwoEntries, 0));
  EXPECT_EQ(g_PackFile.FindEntry(u"test.sfp", "ab"), -1);
  EXPECT_EQ(g_PackFile.OpenEntry(u"test.sfp", 0), 3);
  g_PackFile.Close();
}

// A size of 0 is reported like a failure, yet the entry still counts in the directory: "b" keeps
// index 1 and its data is found 0 bytes further on.
TEST_F(PackFileTest, EmptyEntryFailsReadAndExtractWithoutShiftingLaterEntries) {
  WriteArchive(Archive({{"a", ""}, {"b", "ok"}}));
  int size = 0;
  EXPECT_EQ(g_PackFile.ReadEntry(u"test.sfp", 0, size), nullptr);
  EXPECT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 0), E_FAIL);
  EXPECT_EQ(g_PackFile.m_pFile, nullptr);
  uint8_t* data = g_PackFile.ReadEntry(u"test.sfp", 1, size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, data + size), "ok");
  delete[] data;
}

TEST_F(PackFileTest, DirectoryOrEntryClaimingMoreThanTheFileHoldsFails) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int index;
  };
  std::vector<uint8_t> hugeCount = Archive(kTwoEntries);
  hugeCount[1] = hugeCount[2] = hugeCount[3] = 0xFF;  // a count near 2^32
  hugeCount[4] = 0x7F;
  // With a one-letter name the size field is bytes 7 to 10, after the version, count, name length
  // and name.
  std::vector<uint8_t> hugeSize = Archive({{"a", "xyz"}});
  hugeSize[9] = hugeSize[10] = 0xFF;  // entry 0's size near 2^32
  std::vector<uint8_t> cutData = Archive(kTwoEntries);
  cutData.pop_back();  // entry 1 one byte short
  // Entry 0's own record is intact here, but its data starts after the whole directory, so opening
  // it must fail too.
  std::vector<uint8_t> cutDirectory = Archive(kTwoEntries);
  cutDirectory.resize(14);  // ends inside the second record
  for (const Case& c : {Case{"count", hugeCount, 1}, Case{"size", hugeSize, 0},
                        Case{"data", cutData, 1}, Case{"directory", cutDirectory, 0}}) {
    SCOPED_TRACE(c.what);
    WriteArchive(c.bytes);
    EXPECT_EQ(g_PackFile.OpenEntry(u"test.sfp", c.index), -1);
    EXPECT_EQ(g_PackFile.m_pFile, nullptr);
    int size = 0;
    EXPECT_EQ(g_PackFile.ReadEntry(u"test.sfp", c.index, size), nullptr);
    EXPECT_EQ(g_PackFile.ExtractEntry(u"test.sfp", c.index), E_FAIL);
  }
}

// The longer entry is extracted first: if the scratch file were not truncated, "xyz" over "12345"
// would read back as "xyz45".
TEST_F(PackFileTest, FailedExtractLeavesNoStaleEntryInTheScratchFile) {
  WriteArchive(Archive(kTwoEntries));
  ASSERT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 1), 0);
  EXPECT_EQ(Scratch(), "12345");
  ASSERT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 0), 0);
  EXPECT_EQ(Scratch(), "xyz");
  EXPECT_EQ(g_PackFile.m_pFile, nullptr);

  EXPECT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 2), E_FAIL);
  EXPECT_FALSE(folder.Exists("user/data.tmp"));
  // Puts a scratch file back, so that the missing archive has something to remove.
  ASSERT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 0), 0);
  EXPECT_EQ(g_PackFile.ExtractEntry(u"missing.sfp", 0), E_FAIL);
  EXPECT_FALSE(folder.Exists("user/data.tmp"));
}

TEST_F(PackFileTest, ExtractFailsWhenTheScratchFileCannotBeWritten) {
  WriteArchive(Archive(kTwoEntries));
  // The archive and entry are good, so only the write into a folder that does not exist can cause
  // the failure.
  g_szTempFile = g_szUserDataPath + u"no-such-folder/data.tmp";
  EXPECT_EQ(g_PackFile.ExtractEntry(u"test.sfp", 0), E_FAIL);
}

}  // namespace
