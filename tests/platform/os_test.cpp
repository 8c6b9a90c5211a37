#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

#include "platform/crt.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/failing_read.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unprivileged.h"

namespace {

using ::testing::HasSubstr;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// ---- user-data folder ---------------------------------------------------------------------------
TEST(UserDataFolder, ResolutionTable) {
  using Opt = std::optional<std::string>;
  const std::u16string exe = u"/opt/game/";
  struct Case {
    Opt xdg, home, passwd;
    std::u16string expected;
  } cases[] = {
      {"/x/data", "/home/a", "/home/p", u"/x/data/Orvandel/"},
      {"/x/data/", "/home/a", "/home/p", u"/x/data/Orvandel/"},
      {"relative/data", "/home/a", "/home/p",
       u"/home/a/.local/share/Orvandel/"},  // relative is invalid
      {"", "/home/a", "/home/p", u"/home/a/.local/share/Orvandel/"},
      {std::nullopt, "/home/a", "/home/p", u"/home/a/.local/share/Orvandel/"},
      {std::nullopt, "", "/home/p", u"/home/p/.local/share/Orvandel/"},
      {std::nullopt, "home", "/home/p", u"/home/p/.local/share/Orvandel/"},
      {std::nullopt, std::nullopt, "/home/p", u"/home/p/.local/share/Orvandel/"},
      {std::nullopt, std::nullopt, std::nullopt, u"/opt/game/UserData/"},
      {"rel", "", "", u"/opt/game/UserData/"},
      {"/bad\xFFutf8", std::nullopt, "/home/p", u"/home/p/.local/share/Orvandel/"},
      {"/d\xC3\xA9j\xC3\xA0", std::nullopt, std::nullopt, u"/d\u00e9j\u00e0/Orvandel/"},
  };
  for (const Case& c : cases) {
    os::FolderEnvironment env{c.xdg, c.home, c.passwd, exe};
    EXPECT_EQ(os::ResolveUserDataFolder(env), c.expected)
        << c.xdg.value_or("-") << " " << c.home.value_or("-");
  }
  EXPECT_EQ(os::ResolveUserDataFolder({std::nullopt, std::nullopt, std::nullopt, u""}), u"");
}

void UseFolderEnvironment(const std::string& xdg, const std::u16string& exe) {
  os::OsTestHooks hooks;
  hooks.folderEnvironment = os::FolderEnvironment{xdg, std::nullopt, std::nullopt, exe};
  os::SetTestHooks(hooks);
}

TEST(UserDataFolder, CreatesMissingParentsPrivately) {
  TempFolder temp;
  UseFolderEnvironment(temp.native() + "a/b", temp / u"exe/");
  ASSERT_EQ(os::InitFolders(), 0);
  EXPECT_EQ(os::UserDataFolder(), temp / u"a/b/Orvandel/");
  struct stat info {};
  ASSERT_EQ(stat((temp.native() + "a/b/Orvandel").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(UserDataFolder, CreationFailureFallsBackBesideTheExecutable) {
  TempFolder temp;
  ASSERT_TRUE(os::WriteFileAtomic(temp / u"file", Bytes("x")));  // a file where a folder must go
  ASSERT_TRUE(os::CreateFolder(temp / u"exe"));
  UseFolderEnvironment(temp.native() + "file/data", temp / u"exe/");
  ASSERT_EQ(os::InitFolders(), 0);
  EXPECT_EQ(os::UserDataFolder(), temp / u"exe/UserData/");
  EXPECT_TRUE(os::Exists(temp / u"exe/UserData"));
}

TEST(UserDataFolder, NothingCreatableSaysOneLineOnStderr) {
  TempFolder temp;
  ASSERT_TRUE(os::WriteFileAtomic(temp / u"file", Bytes("x")));
  UseFolderEnvironment(temp.native() + "file/data", temp / u"file/exe/");
  testing::internal::CaptureStderr();
  EXPECT_EQ(os::InitFolders(), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("no user-data folder"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_EQ(os::UserDataFolder(),
            temp / u"file/exe/UserData/");  // kept: later saves fail on their own
}

TEST(ExecutableFolder, IsAbsoluteEndsInSlashAndHoldsTheTestProgram) {
  const std::u16string& folder = os::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), u'/');
  EXPECT_EQ(folder.back(), u'/');
  EXPECT_TRUE(os::Exists(folder + u"test_platform"));
  os::OsTestHooks hooks;
  hooks.executableFolder = u"/somewhere/else/";
  os::SetTestHooks(hooks);
  EXPECT_EQ(os::ExecutableFolder(), u"/somewhere/else/");
}

// ---- folders and files --------------------------------------------------------------------------
TEST(Folders, ExistingFolderAndMissingFileCountAsSuccess) {
  TempFolder temp;
  EXPECT_TRUE(os::CreateFolder(temp / u"sub"));
  EXPECT_TRUE(os::CreateFolder(temp / u"sub"));
  EXPECT_TRUE(os::CreateFolder(temp / u"sub/"));
  EXPECT_TRUE(os::DeleteFile(temp / u"never-there.sav"));
  ASSERT_TRUE(os::WriteFileAtomic(temp / u"x.sav", Bytes("1")));
  EXPECT_FALSE(os::CreateFolder(temp / u"x.sav"));  // a file is not a folder
  EXPECT_TRUE(os::DeleteFile(temp / u"x.sav"));
  EXPECT_FALSE(os::Exists(temp / u"x.sav"));
  EXPECT_FALSE(os::CreateFolder(temp / u"missing/parent"));
}

TEST(Paths, NulOrLoneSurrogateNamesNoFileAndLongPathsAreNotCut) {
  TempFolder temp;
  const std::u16string nul = temp / u"a" + std::u16string(1, u'\0') + u"b";
  const std::u16string lone = temp / u"a" + std::u16string(1, char16_t(0xD800));
  for (const auto& bad : {nul, lone, std::u16string()}) {
    os::File file;
    EXPECT_FALSE(file.Open(bad, os::FileMode::Write));
    EXPECT_FALSE(os::WriteFileAtomic(bad, Bytes("x")));
    EXPECT_FALSE(os::CreateFolder(bad));
  }
  EXPECT_FALSE(os::Exists(temp / u"a"));
  std::u16string deep = temp / u"";
  for (int i = 0; i < 3; ++i) deep += std::u16string(120, char16_t(u'a' + i)) + u"/";
  ASSERT_TRUE(os::CreateFolders(deep));
  const std::u16string save = deep + u"Pl\u00e4yer.sav";
  ASSERT_GT(save.size(), 260u);
  ASSERT_TRUE(os::WriteFileAtomic(save, Bytes("long")));
  std::vector<uint8_t> back;
  ASSERT_TRUE(os::ReadWholeFile(save, back, 4096));
  EXPECT_EQ(back, Bytes("long"));
}

TEST(File, StreamReadsWritesSeeksAndNeverInventsBytes) {
  TempFolder temp;
  const std::u16string path = temp / u"hs.dat";
  os::File file;
  ASSERT_TRUE(file.Open(path, os::FileMode::Write));
  EXPECT_EQ(file.Write("abcdef", 6), 6u);
  EXPECT_EQ(file.Size(), 6);
  file.Close();
  ASSERT_TRUE(file.Open(path, os::FileMode::Append));
  EXPECT_EQ(file.Write("gh", 2), 2u);
  file.Close();

  ASSERT_TRUE(file.Open(path, os::FileMode::Read));
  EXPECT_FALSE(file.AtEnd());
  char buffer[16] = {};
  EXPECT_TRUE(file.Seek(2, os::SeekFrom::Start));
  EXPECT_EQ(file.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  EXPECT_EQ(file.Tell(), 5);
  EXPECT_TRUE(file.Seek(-2, os::SeekFrom::End));
  EXPECT_EQ(file.Read(buffer, 16), 2u);  // short read at the end
  EXPECT_EQ(std::string(buffer, 2), "gh");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  EXPECT_FALSE(file.Failed()) << "the end of the file is no failure";
  EXPECT_TRUE(file.Seek(-8, os::SeekFrom::Current));
  EXPECT_EQ(file.Read(buffer, 1), 1u);  // readable again after hitting the end
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_FALSE(file.Seek(-100, os::SeekFrom::Start));
  EXPECT_EQ(file.Size(), 8);

  os::File moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
}

// A read that fails part-way hands over the bytes before the failure and says so; the stream then
// gives nothing more, even sought back, until it is opened again. A save read this way is a save
// that cannot be read, never a short one the game would take up and write over.
TEST(File, AReadThatFailsStaysFailedAndIsNoShortFile) {
  FailingRead disk(8);
  os::File file;
  if (!disk.Open(file)) GTEST_SKIP() << "this system does not let a process read its own memory";
  uint8_t buffer[32] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_FALSE(file.Failed());
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);  // the four left, then the gap
  EXPECT_EQ(buffer[3], 7);
  EXPECT_TRUE(file.Failed());
  EXPECT_TRUE(file.Seek(disk.Offset(), os::SeekFrom::Start));
  EXPECT_EQ(file.Read(buffer, 1), 0u);
  EXPECT_TRUE(file.Failed());
  os::File moved = std::move(file);
  EXPECT_TRUE(moved.Failed());
  ASSERT_TRUE(disk.Open(moved));
  EXPECT_FALSE(moved.Failed());
  EXPECT_EQ(moved.Read(buffer, 8), 8u);

  // The whole-file reads meet the same failure at the start of the file.
  std::vector<uint8_t> out{1};
  std::string why;
  EXPECT_EQ(os::ReadWholeFileStatus(FailingRead::kPath, out, 800, why), os::ReadStatus::Unreadable);
  EXPECT_EQ(why, std::strerror(EIO));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(os::ReadWholeFile(FailingRead::kPath, out, 800));
}

TEST(File, MissingEmptyAndFolderInputs) {
  TempFolder temp;
  os::File file;
  EXPECT_FALSE(file.Open(temp / u"missing.dat", os::FileMode::Read));
  EXPECT_FALSE(file.Open(temp / u"", os::FileMode::Read));  // a folder is not a file
  EXPECT_EQ(file.Read(nullptr, 0), 0u);
  EXPECT_EQ(file.Tell(), -1);
  std::vector<uint8_t> out{1, 2};
  EXPECT_FALSE(os::ReadWholeFile(temp / u"missing.dat", out, 4096));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(os::WriteFileAtomic(temp / u"empty.dat", {}));
  ASSERT_TRUE(file.Open(temp / u"empty.dat", os::FileMode::Read));
  EXPECT_TRUE(file.AtEnd());  // an empty file is at its end before any read
  EXPECT_TRUE(os::ReadWholeFile(temp / u"empty.dat", out, 4096));
  EXPECT_TRUE(out.empty());
}

// A read tells "nothing there" (a first start may write the file) from "something there that
// could not be read" (which must be left alone), with the reason, and reports no refusal itself.
TEST(File, ReadStatusTellsAMissingFileFromOneThatCannotBeRead) {
  TempFolder temp;
  static int s_nRefusals = 0;
  s_nRefusals = 0;
  os::SetRefusalHandler([](std::u16string_view, const char*) { ++s_nRefusals; });
  std::ofstream(temp.native() + "good.sav") << "abc";
  std::ofstream(temp.native() + "locked.sav") << "abc";
  std::ofstream(temp.native() + "hooked.sav") << "abc";
  ASSERT_EQ(chmod((temp.native() + "locked.sav").c_str(), 0), 0);
  ASSERT_EQ(mkfifo((temp.native() + "fifo.sav").c_str(), 0600), 0);
  std::filesystem::create_directory(temp.native() + "folder.sav");
  ASSERT_EQ(symlink("nowhere", (temp.native() + "dangling.sav").c_str()), 0);
  ASSERT_EQ(symlink("good.sav", (temp.native() + "linked.sav").c_str()), 0);
  os::OsTestHooks hooks;
  hooks.unreadableFiles = {temp / u"hooked.sav"};
  os::SetTestHooks(hooks);
  // A player's file is never read through a link, which the game's data may be.
  struct Case {
    const char16_t* name;
    os::ReadStatus status;
    const char* why;
    bool plainRead = false;
  } cases[] = {
      {u"good.sav", os::ReadStatus::Read, "", true},
      {u"missing.sav", os::ReadStatus::Missing, ""},
      {u"dangling.sav", os::ReadStatus::Unreadable, "is a link, not followed"},
      {u"linked.sav", os::ReadStatus::Unreadable, "is a link, not followed", true},
      {u"locked.sav", os::ReadStatus::Unreadable, "Permission denied"},
      {u"hooked.sav", os::ReadStatus::Unreadable, "Permission denied"},
      {u"fifo.sav", os::ReadStatus::Unreadable, "is not a regular file"},
      {u"folder.sav", os::ReadStatus::Unreadable, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(crt::ToUtf8(c.name));
    // Root reads a file whatever its mode: the hooked file stands in for it then.
    if (geteuid() == 0 && std::u16string_view(c.name) == u"locked.sav") continue;
    std::vector<uint8_t> out{1};
    std::string why = "stale";
    EXPECT_EQ(os::ReadWholeFileStatus(temp / c.name, out, 800, why), c.status);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(out.size(), c.status == os::ReadStatus::Read ? 3u : 0u);
    EXPECT_EQ(os::ReadWholeFile(temp / c.name, out, 800), c.plainRead);
  }
  // Only the plain reads reported the FIFO; the status read left that to its caller.
  EXPECT_EQ(s_nRefusals, 1);
  os::ClearTestHooks();
  os::SetRefusalHandler(nullptr);
}

// Files that are not plain files, or that never end, cost nothing and hang nothing: each is refused
// at once with one report (a FIFO would block an ordinary open for ever), or read only up to what
// its format can hold.
TEST(File, SpecialAndHugeFilesAreRefusedOrBounded) {
  TempFolder temp;
  static std::vector<std::string> s_refusals;
  s_refusals.clear();
  os::SetRefusalHandler([](std::u16string_view path, const char* why) {
    s_refusals.push_back(crt::ToUtf8(path) + " " + why);
  });
  ASSERT_EQ(mkfifo((temp.native() + "fifo.sav").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (temp.native() + "zero.sav").c_str()), 0);
  { std::ofstream sparse(temp.native() + "huge.sav", std::ios::binary); }
  ASSERT_EQ(truncate((temp.native() + "huge.sav").c_str(), int64_t(8) << 30), 0);  // 8 GiB of holes

  std::vector<uint8_t> out{1};
  for (const char16_t* name : {u"fifo.sav", u"zero.sav"}) {
    SCOPED_TRACE(crt::ToUtf8(name));
    s_refusals.clear();
    EXPECT_FALSE(os::ReadWholeFile(temp / name, out, 800));
    EXPECT_TRUE(out.empty());
    os::File file;
    EXPECT_FALSE(file.Open(temp / name, os::FileMode::Read));
    EXPECT_FALSE(file.Open(temp / name, os::FileMode::Write));
    ASSERT_EQ(s_refusals.size(), 3u);
    EXPECT_THAT(s_refusals[0], HasSubstr("not a regular file"));
  }
  EXPECT_TRUE(os::ReadWholeFile(temp / u"huge.sav", out, 800));
  EXPECT_EQ(out.size(), 800u);
  os::SetRefusalHandler(nullptr);
}

// A link in the user-data folder is never written through: not by a save, not by the log, not by
// the scratch file. The log's line goes to stderr instead.
TEST(File, WritesNeverFollowALink) {
  TempFolder temp;
  std::ofstream(temp.native() + "elsewhere.txt") << "keep";
  for (const char* name : {"error.log", "data.tmp"})
    ASSERT_EQ(symlink((temp.native() + "elsewhere.txt").c_str(), (temp.native() + name).c_str()),
              0);
  crt::AppendLogLine(temp / u"error.log", "a line\n");
  os::File file;
  EXPECT_FALSE(file.Open(temp / u"data.tmp", os::FileMode::Write));
  EXPECT_FALSE(file.Open(temp / u"error.log", os::FileMode::Append));
  EXPECT_EQ(ReadNative(temp.native() + "elsewhere.txt"), "keep");
  // A save neither writes through a link nor replaces it with a file: it is refused with a word,
  // dangling or not, and both stay as they were.
  static std::vector<std::string> s_refusals;
  s_refusals.clear();
  os::SetRefusalHandler([](std::u16string_view path, const char* why) {
    s_refusals.push_back(crt::ToUtf8(path) + " " + why);
  });
  for (const char* target : {"elsewhere.txt", "gone.txt"}) {
    SCOPED_TRACE(target);
    const std::string save = temp.native() + target + ".sav";
    ASSERT_EQ(symlink((temp.native() + target).c_str(), save.c_str()), 0);
    s_refusals.clear();
    EXPECT_FALSE(os::WriteFileAtomic(crt::FromUtf8(save), Bytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(save));
    EXPECT_EQ(std::filesystem::read_symlink(save), temp.native() + target);
    ASSERT_EQ(s_refusals.size(), 1u);
    EXPECT_THAT(s_refusals[0], HasSubstr("is a link, not followed"));
  }
  EXPECT_EQ(ReadNative(temp.native() + "elsewhere.txt"), "keep");
  EXPECT_FALSE(std::filesystem::exists(temp.native() + "gone.txt"));
  os::SetRefusalHandler(nullptr);
}

// With no user-data folder every name is relative: nothing is written where the game was started.
TEST(File, RelativePathsAreNeverWritten) {
  os::File file;
  EXPECT_FALSE(os::WriteFileAtomic(u"orvandel-relative-test.sav", Bytes("x")));
  EXPECT_FALSE(file.Open(u"orvandel-relative-test.tmp", os::FileMode::Write));
  EXPECT_FALSE(os::Exists(u"orvandel-relative-test.sav"));
  EXPECT_FALSE(os::Exists(u"orvandel-relative-test.tmp"));
}

TEST(WriteFileAtomic, KeepsTheModeOfTheFileItReplaces) {
  TempFolder temp;
  const std::u16string path = temp / u"player.sav";
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("old")));
  ASSERT_EQ(chmod((temp.native() + "player.sav").c_str(), 0640), 0);
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("new")));
  struct stat info {};
  ASSERT_EQ(stat((temp.native() + "player.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// One copy of the game per user-data folder: this process may take its own lock again, another
// process may not.
TEST(LockFolder, OnlyOneProcessHoldsAFolder) {
  TempFolder mine, theirs;
  ASSERT_EQ(os::LockFolder(crt::FromUtf8(mine.native())), os::FolderLock::Taken);
  EXPECT_EQ(os::LockFolder(crt::FromUtf8(mine.native())), os::FolderLock::Taken);
  // Another copy of the game holds the second folder until it is killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    int fd = open((theirs.native() + "orvandel.lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX) == 0) (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  std::string why = "untouched";
  EXPECT_EQ(os::LockFolder(crt::FromUtf8(theirs.native()), &why), os::FolderLock::HeldElsewhere);
  EXPECT_EQ(why, "");
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Its death frees the folder.
  EXPECT_EQ(os::LockFolder(crt::FromUtf8(theirs.native())), os::FolderLock::Taken);
  close(ready[0]);
  close(ready[1]);
}

// Something other than a lock file under the lock's name is neither a lock held by another copy
// nor a reason to run unlocked: the lock cannot be taken, and the reason says what is there.
TEST(LockFolder, ALinkFolderOrFifoInItsPlaceCannotBeTakenAndSaysWhy) {
  struct Case {
    const char* what;
    void (*make)(const std::string& lock);
    const char* why;
  } cases[] = {
      {"a link to a file",
       [](const std::string& l) { ASSERT_EQ(symlink("/etc/hostname", l.c_str()), 0); },
       "it is a link"},
      {"a dangling link", [](const std::string& l) { ASSERT_EQ(symlink("nowhere", l.c_str()), 0); },
       "it is a link"},
      {"a folder", [](const std::string& l) { ASSERT_EQ(mkdir(l.c_str(), 0700), 0); },
       "it is a folder"},
      {"a FIFO", [](const std::string& l) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); },
       "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.make(folder.native() + "orvandel.lock");
    std::string why;
    EXPECT_EQ(os::LockFolder(crt::FromUtf8(folder.native()), &why), os::FolderLock::Failed);
    EXPECT_EQ(why, c.why);
  }
}

// What a crash leaves between a temporary's creation and its rename goes at the next start, once
// the lock is held; nothing else in the folder is touched: other names, links, folders, and the
// temporaries of this very process.
TEST(LockFolder, LeftoverTemporariesGoOnceTheLockIsHeldAndNothingElse) {
  TempFolder folder;
  const std::string mine = std::to_string(getpid());
  const std::vector<std::string> leftovers = {"Ann.sav.tmp.123.4", "hs.dat.tmp.99999.12",
                                              "users.dat.tmp.1.1"};
  const std::vector<std::string> kept = {
      "Ann.sav",          "data.tmp",          "notes.tmp",
      "x.tmp.12",         "a.tmp.1.2b",        "a.tmp..2",
      ".tmp.1.2",         "a.tmpx.1.2",        "settings.dat.tmp." + mine + ".3",
      "link.sav.tmp.5.6", "folder.sav.tmp.7.8"};
  auto touch = [&](const std::string& name) { std::ofstream(folder.native() + name) << "x"; };
  for (const std::string& name : leftovers) touch(name);
  for (const std::string& name : kept) {
    if (name.starts_with("link"))
      ASSERT_EQ(symlink("Ann.sav", (folder.native() + name).c_str()), 0);
    else if (name.starts_with("folder"))
      ASSERT_EQ(mkdir((folder.native() + name).c_str(), 0700), 0);
    else
      touch(name);
  }
  const std::u16string path = crt::FromUtf8(folder.native());
  EXPECT_EQ(os::RemoveLeftoverTemporaries(path), 0) << "not without the lock";
  EXPECT_TRUE(std::filesystem::exists(folder.native() + leftovers[0]));
  ASSERT_EQ(os::LockFolder(path), os::FolderLock::Taken);
  EXPECT_EQ(os::RemoveLeftoverTemporaries(path), int(leftovers.size()));
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(folder.native() + name)) << name;
  for (const std::string& name : kept)
    EXPECT_TRUE(std::filesystem::symlink_status(folder.native() + name).type() !=
                std::filesystem::file_type::not_found)
        << name;
}

TEST(WriteFileAtomic, ReplacesTheWholeFileAndLeavesNoTemporary) {
  TempFolder temp;
  const std::u16string path = temp / u"settings.dat";
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("a much longer old save")));
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("new")));
  EXPECT_EQ(ReadNative(temp.native() + "settings.dat"), "new");
  EXPECT_FALSE(os::Exists(path + u".tmp"));
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileIntact) {
  TempFolder temp;
  const std::u16string path = temp / u"player.sav";
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("old")));
  {
    FileSizeLimit fullDisk(2);  // the temporary cannot be written whole
    EXPECT_FALSE(os::WriteFileAtomic(path, Bytes("new")));
  }
  EXPECT_EQ(ReadNative(temp.native() + "player.sav"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.native()), {}),
            1);  // no temporary left
  EXPECT_FALSE(os::WriteFileAtomic(temp / u"no/such/folder.sav", Bytes("x")));
}

TEST(WriteFileAtomic, ReadOnlyFolderLeavesTheOldFileIntact) {
  TempFolder temp;
  const std::u16string path = temp / u"ro/player.sav";
  ASSERT_TRUE(os::CreateFolder(temp / u"ro"));
  ASSERT_TRUE(os::WriteFileAtomic(path, Bytes("old")));
  chmod((temp.native() + "ro").c_str(), 0500);
  GiveToUnprivileged(temp.native());  // root would write there all the same
  EXPECT_TRUE(RunUnprivileged([&] {
    EXPECT_FALSE(os::WriteFileAtomic(path, Bytes("new")));
    EXPECT_EQ(errno, EACCES);
  }));
  chmod((temp.native() + "ro").c_str(), 0700);
  EXPECT_EQ(ReadNative(temp.native() + "ro/player.sav"), "old");
}

// A failed write says why in errno, whichever step failed, so the player can be told: the
// temporary not written whole (a full disk), its name past the system's limit while the file's
// own still fits, no folder.
TEST(WriteFileAtomic, AFailureLeavesErrnoSayingWhy) {
  TempFolder temp;
  const std::u16string nearLimit =
      temp / (std::u16string(200, u'n') + u"/" + std::u16string(200, u'm') + u"/");
  std::u16string deep = nearLimit;
  while (deep.size() < PATH_MAX - 230) deep += std::u16string(200, u'd') + u"/";
  ASSERT_TRUE(os::CreateFolders(deep));
  // Its name fits the limit, with no room left for ".tmp.<pid>.<n>".
  const std::u16string fits = deep + std::u16string(PATH_MAX - 8 - deep.size(), u'f');
  struct Case {
    const char* what;
    std::u16string path;
    rlim_t limit;
    int error;
  } cases[] = {
      {"a full disk", temp / u"player.sav", 2, EFBIG},
      {"a temporary's name too long", fits, RLIM_INFINITY, ENAMETOOLONG},
      {"no folder", temp / u"no/such/folder.sav", RLIM_INFINITY, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSizeLimit limit(c.limit);
    errno = 0;
    EXPECT_FALSE(os::WriteFileAtomic(c.path, Bytes("new save")));
    EXPECT_EQ(errno, c.error) << std::strerror(errno);
  }
  EXPECT_EQ(os::WriteFailureReason(EFBIG), "a file-size limit stops the write");
  EXPECT_EQ(os::WriteFailureReason(ENOSPC), "the disk is full");
  EXPECT_THAT(os::WriteFailureReason(EROFS), HasSubstr("read-only"));
}

// ---- message boxes ------------------------------------------------------------------------------
TEST(MessageBoxes, ScriptedAnswersAreTakenInOrderAndEveryBoxRecorded) {
  os::OsTestHooks hooks;
  hooks.scriptedAnswers = {os::Answer::No, os::Answer::Yes};
  os::SetTestHooks(hooks);
  EXPECT_EQ(os::AskYesNo(u"Minimum Requirements", u"Continue?"), os::Answer::No);
  os::ShowError(u"FATAL ERROR", u"Failed to open mesh:\nboard.x");
  EXPECT_EQ(os::AskYesNo(u"Q2", u"?"), os::Answer::Yes);
  EXPECT_EQ(os::AskYesNo(u"Q3", u"?"), os::Answer::Yes);  // script used up
  const auto& boxes = os::TestRecord().boxes;
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_TRUE(boxes[0].question);
  EXPECT_EQ(boxes[0].title, u"Minimum Requirements");
  EXPECT_EQ(boxes[0].answer, os::Answer::No);
  EXPECT_FALSE(boxes[1].question);
  EXPECT_EQ(boxes[1].text, u"Failed to open mesh:\nboard.x");

  hooks.scriptedAnswers.clear();
  hooks.defaultAnswer = os::Answer::No;  // a harness run that declines every question
  os::SetTestHooks(hooks);
  EXPECT_EQ(os::AskYesNo(u"Q4", u"?"), os::Answer::No);
}

TEST(MessageBoxes, NoDisplayOrSwitchedOffGoesToStderrAndAnswersYes) {
  // The tests run under the offscreen video driver: no box can be seen, so none may block.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  os::ClearTestHooks();
  testing::internal::CaptureStderr();
  EXPECT_EQ(os::AskYesNo(u"Minimum Requirements", u"Continue?"), os::Answer::Yes);
  os::ShowError(u"ERROR !", u"Failed to create MESH VB");
  os::SetMessageBoxesEnabled(false);
  EXPECT_EQ(os::AskYesNo(u"Switched", u"off"), os::Answer::Yes);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("Minimum Requirements"));
  EXPECT_THAT(said, HasSubstr("Failed to create MESH VB"));
  EXPECT_THAT(said, HasSubstr("Switched"));
}

// A box is shown by a child process the caller waits for; a signal while it is up ends that
// child, so the wait (and the box on the screen) is over at once. No box up: children are left be.
TEST(MessageBoxes, ASignalWhileABoxIsUpEndsTheBoxAndNothingElse) {
  os::InstallSignalHandlers();
  for (const bool boxUp : {false, true}) {
    SCOPED_TRACE(boxUp ? "a box up" : "no box");
    os::ResetSignals();
    const pid_t box = fork();
    ASSERT_GE(box, 0);
    if (box == 0) {
      pause();
      _exit(0);
    }
    os::detail::SetBoxUp(boxUp);
    raise(SIGTERM);
    os::detail::SetBoxUp(false);
    EXPECT_EQ(os::EndSignal(), SIGTERM);
    EXPECT_TRUE(os::EndAskedFromOutside());
    // Ended within a second, or left be (then ended here).
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < (boxUp ? 100 : 5) && ended == 0; ++i) {
      ended = waitpid(box, &status, WNOHANG);
      if (ended == 0) usleep(10000);
    }
    EXPECT_EQ(ended == box, boxUp);
    if (ended == box) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
      kill(box, SIGKILL);
      waitpid(box, &status, 0);
    }
  }
  // Once ending from outside, a box is said on stderr (and in the log), never shown or recorded.
  os::SetTestHooks({});
  testing::internal::CaptureStderr();
  EXPECT_EQ(os::AskYesNo(u"Minimum Requirements", u"Continue?"), os::Answer::Yes);
  os::ShowError(u"Orvandel", u"Orvandel has ended.");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(os::TestRecord().boxes.empty());
  EXPECT_THAT(said, HasSubstr("Continue?"));
  EXPECT_THAT(said, HasSubstr("Orvandel has ended."));
}

// ---- cursor -------------------------------------------------------------------------------------
TEST(Cursor, IsAStateAppliedOnceAndStoredUntilAWindowExists) {
  os::SetTestHooks({});
  os::ShowSystemCursor(false);
  os::ShowSystemCursor(false);
  os::ConfineCursor(true);
  EXPECT_EQ(os::TestRecord().cursorChanges, 0);  // no window yet
  int standIn = 0;
  os::AttachWindow(&standIn);
  EXPECT_EQ(os::TestRecord().cursorChanges, 1);
  EXPECT_FALSE(os::SystemCursorVisible());
  EXPECT_TRUE(os::CursorConfined());
  for (int i = 0; i < 5; ++i) os::ShowSystemCursor(false);  // no counter to run away
  EXPECT_EQ(os::TestRecord().cursorChanges, 1);
  os::ShowSystemCursor(true);
  EXPECT_TRUE(os::SystemCursorVisible());
  EXPECT_EQ(os::TestRecord().cursorChanges, 2);
  os::AttachWindow(nullptr);
}

// ---- web addresses ------------------------------------------------------------------------------
TEST(WebAddress, ValidationTable) {
  using Opt = std::optional<std::string>;
  struct Case {
    std::u16string address;
    Opt expected;
  } cases[] = {
      {u"http://example.org/games", "http://example.org/games"},
      {u"HTTPS://example.org/?a=1&b=2", "HTTPS://example.org/?a=1&b=2"},
      {u"https://example.org/\r\n", "https://example.org/"},
      {u"http://example.org/\n\r\n", "http://example.org/"},
      {u"http://", std::nullopt},
      {u"file:///etc/passwd", std::nullopt},
      {u"javascript:alert(1)", std::nullopt},
      {u"-http://example.org", std::nullopt},
      {u"--help", std::nullopt},
      {u"/usr/bin/xterm", std::nullopt},
      {u"http://exa mple.org", std::nullopt},
      {u"http://example.org/\tx", std::nullopt},
      {u"http://example.org/\r\nx", std::nullopt},
      {u"http://ex\u00e4mple.org", std::nullopt},
      {u"", std::nullopt},
      {u"http://" + std::u16string(2041, u'a'), "http://" + std::string(2041, 'a')},
      {u"http://" + std::u16string(2042, u'a'), std::nullopt},
      {u"http://" + std::u16string(3000, u'a'), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(os::ValidateWebAddress(c.address), c.expected)
        << crt::ToUtf8(c.address.substr(0, 40));
}

TEST(WebAddress, TestModeRecordsInsteadOfLaunchingAndRefusalLogsOneLine) {
  os::SetTestHooks({});
  std::vector<std::string> log;
  crt::SetLogSink(&log);
  testing::internal::CaptureStderr();  // no user-data folder yet: the log line also goes to stderr
  EXPECT_TRUE(os::OpenWebAddress(u"https://example.org/more\r\n"));
  EXPECT_FALSE(os::OpenWebAddress(u"file:///bin/sh"));
  testing::internal::GetCapturedStderr();
  crt::SetLogSink(nullptr);
  EXPECT_EQ(os::TestRecord().webAddresses, std::vector<std::string>{"https://example.org/more"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], HasSubstr("refused"));
}

// ---- clocks, time, work area --------------------------------------------------------------------
TEST(Clocks, TestHooksPinTickTimeAndRecordSleeps) {
  os::OsTestHooks hooks;
  hooks.fixedTick = 4242;
  hooks.fixedTimeOfDay = "23:59:58";
  hooks.workArea = {0, 0, 800, 600};
  os::SetTestHooks(hooks);
  EXPECT_EQ(os::TickCount(), 4242u);
  char time[9];
  os::TimeOfDay(time);
  EXPECT_STREQ(time, "23:59:58");
  os::Sleep(1000);
  os::Sleep(500);
  EXPECT_EQ(os::TestRecord().sleeps, (std::vector<int>{1000, 500}));
  EXPECT_EQ(os::DesktopWorkArea().width, 800);
  EXPECT_EQ(os::DesktopWorkArea().height, 600);
  os::SetTestHooks({});
  EXPECT_EQ(os::DesktopWorkArea().width, 1920);  // the headless default
  EXPECT_EQ(os::DesktopWorkArea().height, 1080);
}

TEST(Clocks, RealTimeOfDayIsTwoDigitsEach) {
  os::ClearTestHooks();
  char time[9];
  os::TimeOfDay(time);
  EXPECT_THAT(std::string(time), ::testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"));
  uint32_t first = os::TickCount();
  os::Sleep(2);
  EXPECT_GE(os::TickCount() - first, 2u);
}

}  // namespace
