#include "platform/frame_log.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/os.h"

namespace app {

const char* const kFrameLogHeader =
    "# frame interval cpu awake asleep asked draw present swap screen window drawn queued (ms)\n";

std::string DescribeDrawn(const gfx::FrameDrawn& d) {
  if (!d.drawn) return "none";
  std::string text = !d.partial ? "whole"
                     : d.under  ? "under:" + std::to_string(d.squares)
                                : "parts:" + std::to_string(d.squares);
  if (d.savedStart) text += "+save";
  if (d.cachedStart) text += "+start";
  if (d.layer) text += "+layer";
  return text;
}

std::string FormatFrameLine(const FrameLine& l) {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%ld %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f ", l.frame,
                l.interval, l.cpu, l.awake, l.asleep, l.asked, l.draw, l.present, l.swap);
  char queued[32];
  std::snprintf(queued, sizeof queued, " %.2f\n", l.queued);
  return numbers + l.state + " " + DescribeDrawn(l.drawn) + queued;
}

namespace {

double Clock(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Milliseconds from `from` to the first of the later marks that was made this frame.
double Span(double from, double a, double b, double c) {
  if (from < 0) return 0;
  for (double to : {a, b, c})
    if (to >= 0) return (to - from) * 1000.0;
  return 0;
}

}  // namespace

double ThreadCpuSeconds() { return Clock(CLOCK_THREAD_CPUTIME_ID); }
double WallSeconds() { return Clock(CLOCK_MONOTONIC); }

// The second of schedstat's three counts: nanoseconds spent waiting on a run queue.
double ThreadQueuedSeconds() {
  const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[96] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  unsigned long long running = 0, waiting = 0;
  if (n <= 0 || std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
  return double(waiting) * 1e-9;
}

bool FrameLog::OpenFromEnvironment() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
  const char* path = std::getenv("ORVANDEL_FRAME_LOG");
  if (!path || !*path) return false;
  m_pFile = std::fopen(path, "w");
  if (!m_pFile) {
    os::LogLine(std::string("app: the frame log ") + path + " cannot be written (" +
                std::strerror(errno) + "); no frame log\n");
    return false;
  }
  // Lines go to the file in batches of about ten thousand frames: a write can wait tens of
  // milliseconds on a busy disk, and one every few dozen frames cost the log's own frames their
  // beat. A game killed outright loses the last batch.
  std::setvbuf(m_pFile, nullptr, _IOFBF, kFrameLogBuffer);
  std::fputs(kFrameLogHeader, m_pFile);
  return true;
}

void FrameLog::Close() {
  if (m_pFile) std::fclose(m_pFile);
  *this = FrameLog{};
}

void FrameLog::BeginFrame() {
  if (!On()) return;
  m_fStart = WallSeconds();
  m_fStartCpu = ThreadCpuSeconds();
  m_fStartQueued = ThreadQueuedSeconds();
  m_fDraw = m_fPresent = m_fSwap = -1;
}

void FrameLog::BeginDraw() {
  if (On()) m_fDraw = WallSeconds();
}
void FrameLog::BeginPresent() {
  if (On()) m_fPresent = WallSeconds();
}
void FrameLog::BeginSwap() {
  if (On()) m_fSwap = WallSeconds();
}

void FrameLog::EndFrame(const std::string& state) {
  if (!On()) return;
  // The waiting is read inside the frame's wall span, so it never exceeds `awake`.
  const double queuedEnd = ThreadQueuedSeconds();
  const double end = WallSeconds();
  FrameLine line;
  line.frame = m_nFrame++;
  line.interval = m_fLastEnd < 0 ? 0 : (end - m_fLastEnd) * 1000.0;
  line.cpu = (ThreadCpuSeconds() - m_fStartCpu) * 1000.0;
  // The pacer's sleep falls between the present and the swap: it is neither.
  line.awake = (end - m_fStart - m_fAsleep) * 1000.0;
  line.queued = std::max(0.0, queuedEnd - m_fStartQueued) * 1000.0;
  line.asleep = m_fAsleep * 1000.0, line.asked = m_fAsked * 1000.0;
  line.draw = Span(m_fDraw, m_fPresent, m_fSwap, end);
  line.present = std::max(0.0, Span(m_fPresent, m_fSwap, end, end) - m_fAsleep * 1000.0);
  line.swap = Span(m_fSwap, end, end, end);
  line.state = state;
  line.drawn = gfx::LastFrameDrawn();
  if (m_pObserver) m_pObserver(line, m_pUser);
  // A full disk loses the log's lines, never the game's frame.
  if (m_pFile && std::fputs(FormatFrameLine(line).c_str(), m_pFile) < 0) {
    os::LogLine("app: the frame log cannot be written any more; it stops here\n");
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  m_fLastEnd = end;
  m_fAsleep = m_fAsked = 0;
}

void FrameLog::Slept(double askedSeconds, double takenSeconds) {
  m_fAsked = askedSeconds, m_fAsleep = takenSeconds;
}

}  // namespace app
