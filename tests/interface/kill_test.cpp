// Saves that survive a kill at any moment: a child process saves the progress, the settings, the
// player list and the high scores in a loop, each generation writing a value of its own into every
// field, and is killed (SIGKILL) at a random point. After each kill every file must be whole: all
// of one generation, never a mix, never short, never empty, and the next start leaves none of the
// killed save's temporaries behind. ORVANDEL_KILL_ROUNDS sets the number of kills (scripts/killtest
// runs a thousand).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "shell/winmain.h"
#include "tests/support/game_folders.h"

namespace {

void SaveGeneration(int32_t n) {
  g_Users = {{u"Ann", 0}, {crt::FromUtf8("G" + std::to_string(n)), 0}};
  g_nCurrentUser = 0;
  SaveUsers();
  std::fill(std::begin(g_Progress), std::end(g_Progress), n);
  SaveProgress();
  g_fSoundVolume = g_fMusicVolume = float(n % 101) / 100.0f;
  SaveSettings();
  for (int row = 0; row < HIGH_SCORE_ROWS; ++row)
    g_HighScores[row] = {crt::FromUtf8("G" + std::to_string(n)),
                         uint32_t((n % 100000) * 10 + HIGH_SCORE_ROWS - row)};
  SaveHighScores();
}

int Rounds() {
  const char* text = std::getenv("ORVANDEL_KILL_ROUNDS");
  int rounds = text != nullptr ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 25;
}

// The temporaries in the user-data folder ("<file>.tmp.<pid>.<n>").
std::vector<std::string> Temporaries(const TempGameFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("user")))
    if (entry.path().filename().string().find(".tmp.") != std::string::npos)
      names.push_back(entry.path().filename());
  return names;
}

// Every file holds one whole generation; returns the save's, or -1 with a failure reported.
int32_t CheckFiles(const TempGameFolder& folder) {
  std::vector<uint8_t> save = folder.Read("user/Ann.sav");
  EXPECT_EQ(save.size(), 800u);
  if (save.size() != 800u) return -1;
  LoadUsers();
  EXPECT_EQ(g_Users.size(), 2u);
  if (g_Users.size() != 2u) return -1;
  EXPECT_EQ(g_Users[0].name, u"Ann");
  // The raw entries (loading clamps some of them to what a game can hold).
  auto entry = [&](int i) {
    return int32_t(save[4 * i] | save[4 * i + 1] << 8 | save[4 * i + 2] << 16 |
                   save[4 * i + 3] << 24);
  };
  for (int i = 1; i < PROGRESS_SIZE; ++i)
    if (entry(i) != entry(0)) {
      ADD_FAILURE() << "torn save: entry " << i << " holds " << entry(i) << ", entry 0 "
                    << entry(0);
      return -1;
    }
  EXPECT_EQ(folder.Read("user/settings.dat").size(), 10u);
  LoadSettings();
  EXPECT_EQ(g_fSoundVolume, g_fMusicVolume);
  EXPECT_EQ(folder.Read("user/hs.dat").size(), 280u);
  EXPECT_TRUE(LoadHighScores());
  return entry(0);
}

TEST(SaveKill, EveryFileIsWholeAfterAKillAtAnyPoint) {
  TempGameFolder folder;
  std::vector<std::string> log;
  SetLogSink(&log);
  SaveGeneration(0);
  // The children inherit the lock, as the game's own saves run under it.
  ASSERT_EQ(os::LockFolder(g_szUserDataPath), os::FolderLock::Taken);
  std::mt19937 random(12345);
  int32_t generation = 1, last = 0;
  int leftovers = 0;
  for (int round = 0; round < Rounds(); ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int32_t n = generation;; ++n) SaveGeneration(n);
    }
    usleep(std::uniform_int_distribution<int>(0, 20000)(random));
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    int32_t seen = CheckFiles(folder);
    ASSERT_GE(seen, last) << "round " << round;  // never an older save than one already seen
    last = seen;
    generation = seen + 100000;  // the next child's values differ from every value on disk
    // A restart, once it holds the lock, clears what the kill left.
    leftovers += int(Temporaries(folder).size());
    RemoveInterruptedSaves();
    const std::vector<std::string> left = Temporaries(folder);
    ASSERT_TRUE(left.empty()) << "round " << round << ": " << left.front()
                              << " left after a restart";
  }
  SetLogSink(nullptr);
  std::erase_if(log, [](const std::string& line) { return line.starts_with("Removed "); });
  EXPECT_TRUE(log.empty()) << log.front();
  std::cout << leftovers << " temporaries left by " << Rounds()
            << " kills, all removed at the restart\n";
}

// Two writers of the same save at once (the lock keeps a second copy of the game out, but nothing
// may tear even then): every read sees one writer's whole file.
TEST(SaveKill, TwoWritersAtOnceNeverTearTheSave) {
  TempGameFolder folder;
  SaveGeneration(0);
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      g_Users = {{u"Ann", 0}};
      g_nCurrentUser = 0;
      for (;;) {
        std::fill(std::begin(g_Progress), std::end(g_Progress), c + 1);
        SaveProgress();
      }
    }
  }
  int torn = 0;
  for (int read = 0; read < 3000; ++read) {
    std::vector<uint8_t> save = folder.Read("user/Ann.sav");
    bool whole = save.size() == 800u;
    for (size_t i = 4; whole && i < save.size(); ++i) whole = save[i] == save[i % 4];
    torn += whole ? 0 : 1;
  }
  for (pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_EQ(torn, 0);
}

}  // namespace
