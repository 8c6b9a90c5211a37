// Runs a check as a user without privileges, so that a folder's mode really stops writes: root
// writes into any folder whatever its mode. As root the check runs in a child process that has
// become the user "nobody" (the folders it uses must be handed to it first, GiveToUnprivileged);
// as anyone else it runs in this process. Call it with no other thread running (a reader of
// stderr included): a lock such a thread held at the fork would stay held in the child for ever.
#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

inline constexpr uid_t kUnprivilegedId = 65534;

// Hands the folder and everything in it to that user (as root; otherwise they are ours already).
inline void GiveToUnprivileged(const std::string& path) {
  if (geteuid() != 0) return;
  namespace fs = std::filesystem;
  (void)!lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
    (void)!lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
}

// True when the check ran without a failure.
inline bool RunUnprivileged(const std::function<void()>& check) {
  if (geteuid() != 0) {
    check();
    return !::testing::Test::HasFailure();
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)
      _exit(2);
    check();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
