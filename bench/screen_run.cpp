#include "bench/screen_run.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/harness/bot_turn.h"

namespace bench {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double RssMegabytes() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void PlayOn(int frame) {
  static harness::BoardBotTurns turns(true);
  turns.Take(frame);
}

std::vector<int> BenchLevels() {
  const char* text = std::getenv("ORVANDEL_BENCH_LEVELS");
  std::vector<int> levels;
  std::istringstream in(text && *text ? text : "45,96,5");
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    long n = std::strtol(item.c_str(), &end, 10);
    if (end != item.c_str() && n >= 0 && n < 1000)
      levels.push_back(int(n));
    else
      std::fprintf(stderr, "ORVANDEL_BENCH_LEVELS: '%s' is not a level index, skipped\n",
                   item.c_str());
  }
  return levels;
}

std::vector<std::string> BenchThreads() {
  const char* text = std::getenv("ORVANDEL_BENCH_THREADS");
  std::vector<std::string> settings;
  std::istringstream in(text && *text ? text : "default,0");
  for (std::string item; std::getline(in, item, ',');) {
    if (item == "default")
      settings.push_back("");
    else if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos)
      settings.push_back(item);
    else
      std::fprintf(stderr,
                   "ORVANDEL_BENCH_THREADS: '%s' is neither default nor a number, skipped\n",
                   item.c_str());
  }
  return settings;
}

// The parent has made no GL context and started no thread, so the child starts clean.
std::string InChild(const std::string& threads, const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]), close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    if (threads.empty())
      unsetenv("LP_NUM_THREADS");
    else
      setenv("LP_NUM_THREADS", threads.c_str(), 1);
    std::string out = work();
    size_t done = 0;
    while (done < out.size()) {
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    close(fds[1]);
    std::fflush(nullptr);
    _exit(done == out.size() ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

}  // namespace bench
