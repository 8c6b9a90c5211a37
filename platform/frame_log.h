// The frame log: with ORVANDEL_FRAME_LOG=FILE in the environment the game writes one line a frame
// into FILE, saying where the frame's time went, so "it stutters here" becomes a file that says
// why. Off by default; a file that cannot be opened is a line in the error log and no frame log.
//
// A frame runs from the end of the sleep before it (or, headless, the start of its loop step) to
// the end of its present, swap and fence. Its line holds, in milliseconds:
//   interval  from the end of the last frame's present to the end of this one's (the beat the
//             player sees; 0 for the first);
//   cpu       the game thread's CPU time over the frame (the rasterizer draws on that thread
//             unless LP_NUM_THREADS says otherwise);
//   awake     the wall time of the same: awake well over cpu is time spent waiting (on the X
//             server, on another process holding the processor);
//   asleep    the pacer's sleep before the frame as it was taken, and `asked` as it was asked:
//             asleep well over asked is the system waking the game late;
//   draw      bringing the frame target up to date (the held-back draws drawn);
//   present   the frame into the window (a blit, or the processor's scaling);
//   swap      the buffer swap, which on X11 includes handing the picture to the X server;
// then the screen and the window on top (`-` for none) as the game names them, and how the frame
// was drawn: `whole`, `parts:N` (N squares drawn again), `under:N` (N squares drawn again under an
// overlay that changed them all, the overlay whole over them), with `+start` where the cached start
// was copied in (`+save` where it was saved), `+layer` where the scrolling layer copied the board;
// `none` on the null backend; last `queued`: of `awake`, the time the thread was ready to run but
// waited for a processor (the kernel's count; 0 where it keeps none). What awake leaves over cpu
// and queued is time blocked: on the X server, on a disk.
#pragma once
#include <cstdio>
#include <string>

#include "platform/gfx.h"

namespace app {

struct FrameLine {
  long frame = 0;
  double interval = 0, cpu = 0, awake = 0, asleep = 0, asked = 0;
  double draw = 0, present = 0, swap = 0;
  double queued = 0;
  std::string state = "-";  // the game's screen and window on top, one word each
  gfx::FrameDrawn drawn;
};

extern const char* const kFrameLogHeader;            // the file's first line, naming the columns
constexpr size_t kFrameLogBuffer = size_t(1) << 20;  // the lines held before a write
std::string FormatFrameLine(const FrameLine& line);
std::string DescribeDrawn(const gfx::FrameDrawn& drawn);

// Hands every frame's line to `observer` as well (null: none), whether or not a file is written:
// how the playthrough's survey files each frame's cost under its state. Kept until Shutdown.
using FrameObserver = void (*)(const FrameLine& line, void* user);
void ObserveFrames(FrameObserver observer, void* user);

// The game thread's CPU time, the wall clock and the time the thread waited for a processor (0
// where the kernel does not say), in seconds.
double ThreadCpuSeconds();
double WallSeconds();
double ThreadQueuedSeconds();

// The log's file and the clocks of the frame under way.
class FrameLog {
 public:
  // Opens the file ORVANDEL_FRAME_LOG names, if any; false when none is asked or it cannot be
  // written (logged). Opening again closes the file first.
  bool OpenFromEnvironment();
  bool On() const { return m_pFile != nullptr || m_pObserver != nullptr; }
  void Observe(FrameObserver observer, void* user) { m_pObserver = observer, m_pUser = user; }
  void Close();

  void BeginFrame();                        // the frame starts (after its sleep)
  void BeginDraw();                         // the held-back draws are about to be resolved
  void BeginPresent();                      // the frame goes into the window
  void BeginSwap();                         // the swap starts
  void EndFrame(const std::string& state);  // swapped and fenced: the line is written
  void Slept(double askedSeconds, double takenSeconds);  // the pacer's sleep after the frame

 private:
  std::FILE* m_pFile = nullptr;
  FrameObserver m_pObserver = nullptr;
  void* m_pUser = nullptr;
  long m_nFrame = 0;
  double m_fLastEnd = -1;
  double m_fStart = 0, m_fStartCpu = 0, m_fStartQueued = 0, m_fDraw = 0, m_fPresent = 0,
         m_fSwap = 0;
  double m_fAsleep = 0, m_fAsked = 0;
};

}  // namespace app
