// The waiting writes of the player's files: a save that could not be made (a full disk) waits in
// memory, is what the game reads back, is written once there is room, and goes with its player.
// A file found unreadable is never written, whoever writes it.
#include "interface/record_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_folders.h"

namespace {

int32_t SavedScore(const std::vector<uint8_t>& save) {
  return save.size() < 4 ? -1 : int32_t(save[0] | save[1] << 8 | save[2] << 16 | save[3] << 24);
}

// Ann (score 10, current) and Bob (score 20) saved with room; then the disk is full (every write
// fails) and Ann's next save point, at score 11, waits in memory.
struct AnnsSaveWaits {
  AnnsSaveWaits() {
    SetLogSink(&log);
    CreateUser(u"Bob");
    g_Progress[PROG_TOTAL_SCORE] = 20;
    SaveProgress();
    CreateUser(u"Ann");
    g_Progress[PROG_TOTAL_SCORE] = 10;
    SaveProgress();
    fullDisk.emplace(2);
    g_Progress[PROG_TOTAL_SCORE] = 11;
    SaveProgress();
  }
  ~AnnsSaveWaits() {
    fullDisk.reset();
    SetLogSink(nullptr);
    ResetUsers();
    ResetFileNotices();
    ResetRecordFiles();
  }
  int32_t OnDisk(const std::string& name) const {
    return SavedScore(folder.Read("user/" + name + ".sav"));
  }

  TempGameFolder folder;
  std::vector<std::string> log;
  std::optional<FileSizeLimit> fullDisk;
};

// Whatever the Players window does with Ann's save waiting, Ann in play is at 11 (not the 10 on
// disk), the list shows her 11, and once there is room her file holds 11.
TEST(WaitingWrites, ChoosingAPlayerTakesHisWaitingSaveNotTheOlderFile) {
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"Ann chosen again", [] { ASSERT_TRUE(ChooseUser(FindUser(u"Ann"))); }},
      {"away to Bob and back",
       [] {
         ASSERT_TRUE(ChooseUser(FindUser(u"Bob")));
         EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 20);
         ASSERT_TRUE(ChooseUser(FindUser(u"Ann")));
       }},
      {"Bob deleted",
       [] {
         ASSERT_TRUE(DeleteUser(FindUser(u"Bob")));
         ASSERT_EQ(g_nCurrentUser, FindUser(u"Ann"));
         LoadProgress();  // as the menu does for whoever is current afterwards
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnnsSaveWaits run;
    ASSERT_TRUE(RecordWritesPending());
    c.act();
    EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 11);
    RefreshUserScores();
    EXPECT_EQ(g_Users[size_t(FindUser(u"Ann"))].score, 11u);
    EXPECT_EQ(run.OnDisk("Ann"), 10);
    run.fullDisk.reset();
    SaveProgress();  // the next save point, with room
    EXPECT_EQ(run.OnDisk("Ann"), 11);
    EXPECT_FALSE(RecordWritesPending());
  }
}

// A deleted player's save that waits never comes back once there is room: whether his file was
// there to delete (Ann's older save) or never reached the disk (Cy, made while it was full).
TEST(WaitingWrites, ADeletedPlayersWaitingSaveNeverComesBack) {
  AnnsSaveWaits run;
  ASSERT_TRUE(CreateUser(u"Cy"));  // his fresh save and the list wait
  EXPECT_FALSE(run.folder.Exists("user/Cy.sav"));
  ASSERT_TRUE(DeleteUser(FindUser(u"Cy")));
  ASSERT_TRUE(DeleteUser(FindUser(u"Ann")));
  run.fullDisk.reset();
  RetryRecordWrites();
  EXPECT_FALSE(run.folder.Exists("user/Cy.sav"));
  EXPECT_FALSE(run.folder.Exists("user/Ann.sav"));
  EXPECT_EQ(run.OnDisk("Bob"), 20);
  EXPECT_FALSE(RecordWritesPending());
  LoadUsers();
  ASSERT_EQ(g_Users.size(), 1u);
  EXPECT_EQ(g_Users[0].name, u"Bob");
}

// A disk with room for the settings but not for a save: a settings save that goes through while
// Ann's save still waits is not taken for the end of the trouble; the save that follows it is.
TEST(WaitingWrites, OnlyTheWriteAfterWhichNothingWaitsIsToldAsTheEnd) {
  AnnsSaveWaits run;
  run.fullDisk.reset();
  run.fullDisk.emplace(100);
  run.log.clear();
  g_fMusicVolume = 0.5f;
  SaveSettings();
  EXPECT_EQ(run.folder.Read("user/settings.dat").size(), 10u);
  EXPECT_TRUE(RecordWritesPending());
  EXPECT_TRUE(run.log.empty()) << run.log[0];
  run.fullDisk.reset();
  SaveProgress();
  ASSERT_EQ(run.log.size(), 1u);
  EXPECT_NE(run.log[0].find("nothing that waited is lost"), std::string::npos) << run.log[0];
  EXPECT_EQ(run.OnDisk("Ann"), 11);
}

// A write that changes nothing is not made, so nothing waits for it: the settings saved again as
// they are (as every start in full screen does), or put back as they were before the next save.
// A file that was not there waits with its defaults, which lose nothing, and is written once there
// is room.
TEST(WaitingWrites, OnlyAWriteThatChangesSomethingWaitsOrCountsAsLost) {
  TempGameFolder folder;
  std::vector<std::string> log;
  SetLogSink(&log);
  LoadSettings();  // none there: the defaults are written
  const std::vector<uint8_t> settings = folder.Read("user/settings.dat");
  ASSERT_EQ(settings.size(), 10u);
  std::optional<FileSizeLimit> fullDisk(std::in_place, 2);
  LoadSettings();
  SaveSettings();
  EXPECT_FALSE(RecordWritesPending());
  EXPECT_TRUE(log.empty());
  g_fMusicVolume = 0.5f;
  SaveSettings();
  EXPECT_TRUE(RecordWritesPending());
  EXPECT_EQ(log.size(), 1u) << "the first failure is logged";
  g_fMusicVolume = 0.6f;
  SaveSettings();
  EXPECT_EQ(log.size(), 1u) << "one line until a save goes through";
  g_fMusicVolume = 0.75f;
  SaveSettings();
  EXPECT_FALSE(RecordWritesPending());
  EXPECT_EQ(folder.Read("user/settings.dat"), settings);

  std::filesystem::remove(folder.Path("user/settings.dat"));
  LoadSettings();
  EXPECT_FALSE(RecordWritesPending()) << "the defaults lose nothing";
  fullDisk.reset();
  RetryRecordWrites();
  EXPECT_EQ(folder.Read("user/settings.dat"), settings);
  SetLogSink(nullptr);
}

// A file found unreadable (a FIFO in its place: a rename would replace it) is kept from every
// write, the one save writer's own and the retries'; what was written for it waits for good and is
// what a read returns while the file stays unreadable, and is lost at the end even once the others
// are written. Once a real file is back, the read takes it.
TEST(RecordFiles, AFileFoundUnreadableIsNeverWrittenWhoeverWritesIt) {
  TempGameFolder folder;
  std::vector<std::string> log;
  SetLogSink(&log);
  const std::string native = folder.Path("user/Ann.sav").string();
  ASSERT_EQ(mkfifo(native.c_str(), 0600), 0);
  const std::u16string path = g_szUserDataPath + u"Ann.sav";
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadRecordFile(u"Save", path, bytes, 801, u"fresh"), os::ReadStatus::Unreadable);
  const std::vector<uint8_t> fresh(800, 0), played(800, 7);
  UseInPlaceOfRecordFile(path, fresh);
  EXPECT_FALSE(WriteRecordFile(path, fresh));
  EXPECT_FALSE(RecordWritesPending()) << "what the game uses in its place is not lost";
  EXPECT_FALSE(WriteRecordFile(path, played));
  RetryRecordWrites();
  EXPECT_TRUE(std::filesystem::is_fifo(native));
  EXPECT_TRUE(RecordWritesPending());
  EXPECT_TRUE(RecordWritesRefused());
  EXPECT_EQ(ReadRecordFile(u"Save", path, bytes, 801, u"fresh"), os::ReadStatus::Read);
  EXPECT_EQ(bytes, played);
  EXPECT_EQ(log.size(), 1u) << "the file is named once";
  // Once the others that waited are written, that is not told as nothing lost.
  std::optional<FileSizeLimit> fullDisk(std::in_place, 2);
  g_fMusicVolume = 0.5f;
  SaveSettings();
  fullDisk.reset();
  log.clear();
  SaveSettings();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("again, but not over a file that cannot be read"), std::string::npos)
      << log[0];

  std::filesystem::remove(native);
  folder.Write("user/Ann.sav", std::vector<uint8_t>(800, 3));
  EXPECT_EQ(ReadRecordFile(u"Save", path, bytes, 801, u"fresh"), os::ReadStatus::Read);
  EXPECT_EQ(bytes, std::vector<uint8_t>(800, 3));
  EXPECT_FALSE(RecordWritesPending());
  EXPECT_TRUE(WriteRecordFile(path, played));
  EXPECT_EQ(folder.Read("user/Ann.sav"), played);
  SetLogSink(nullptr);
}

}  // namespace
