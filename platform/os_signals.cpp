// os: the signals the game answers. SIGTERM and SIGINT (a log-out, a kill, Ctrl+C) are noted for
// the frame loop, which ends the game as a player's quit does, without a question or a box;
// SIGXFSZ is ignored, so a write past a file-size limit fails (EFBIG) as one to a full disk does.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/os.h"

namespace os {
namespace {

// Written by the handler, read by the frame loop and the boxes: plain flags a handler may set.
volatile std::sig_atomic_t g_nEndSignal = 0;
volatile std::sig_atomic_t g_bBoxUp = 0;
bool g_bEndFromOutside = false;  // an end asked from outside the window without a signal

// "/proc/self/task/<pid>/children", built in the handler without the allocator.
void ChildrenPath(char* out, size_t size) {
  const char head[] = "/proc/self/task/";
  size_t n = 0;
  for (const char* c = head; *c != 0 && n + 1 < size; ++c) out[n++] = *c;
  char digits[24];
  int nDigits = 0;
  for (long pid = long(getpid()); pid > 0 && nDigits < 24; pid /= 10)
    digits[nDigits++] = char('0' + pid % 10);
  while (nDigits > 0 && n + 1 < size) out[n++] = digits[--nDigits];
  for (const char* c = "/children"; *c != 0 && n + 1 < size; ++c) out[n++] = *c;
  out[n] = 0;
}

// The box is shown by a child process of the main thread, which waits for it: ending that child
// ends the box, and the wait with it. The game has no other child that lives on its own.
void EndBoxProcesses() {
  char path[64];
  ChildrenPath(path, sizeof path);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char list[256];
  const ssize_t got = read(fd, list, sizeof list - 1);
  close(fd);
  long pid = 0;
  for (ssize_t i = 0; i <= got; ++i) {
    if (i < got && list[i] >= '0' && list[i] <= '9') {
      pid = pid * 10 + (list[i] - '0');
    } else {
      if (pid > 0) kill(pid_t(pid), SIGKILL);
      pid = 0;
    }
  }
}

void OnEndSignal(int signal) {
  const int saved = errno;
  g_nEndSignal = signal;
  if (g_bBoxUp) EndBoxProcesses();
  errno = saved;
}

}  // namespace

void InstallSignalHandlers() {
  std::signal(SIGXFSZ, SIG_IGN);
  // SDL's own handlers would turn the signals into a quit event that nothing tells from another.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int EndSignal() { return g_nEndSignal; }

void NoteEndFromOutside() { g_bEndFromOutside = true; }

bool EndAskedFromOutside() { return g_nEndSignal != 0 || g_bEndFromOutside; }

void ResetSignals() {
  g_nEndSignal = 0;
  g_bBoxUp = 0;
  g_bEndFromOutside = false;
}

namespace detail {
void SetBoxUp(bool up) { g_bBoxUp = up ? 1 : 0; }
}  // namespace detail

}  // namespace os
