// The survey: every frame's cost filed under the state it showed (the screen and the window on
// top, as the frame log names it), and a table of them. The playthrough's --survey fills it from
// the frame log's observer while the bot plays (and tours every window it can open), in one or
// more legs whose frames are merged into one table, so the costly states are found by
// measurement, not guessed.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/frame_log.h"

namespace harness {

// A frame over this much CPU misses the beat on a 60 Hz display with a margin to spare.
constexpr double kSurveyBudgetMs = 12.0;

// One frame's figures, in milliseconds.
struct SurveyFrame {
  double cpu = 0;      // the game thread's CPU over the frame (the frame log's `cpu`)
  double awake = 0;    // the frame's wall time (`awake`)
  double process = 0;  // the whole process's CPU since the frame before ended: the game's thread
                       // and every other (the rasterizer's, if it has any, and the sound's)
};

class CSurvey {
 public:
  void Add(const std::string& state, const SurveyFrame& frame) { m_Frames[state].push_back(frame); }
  // Files every frame the game presents from now on (app::ObserveFrames), until Shutdown.
  void Observe();
  // Files a frame as the frame log gives it, with the process's CPU since the last one.
  void AddLine(const app::FrameLine& line);

  // Every frame as a line "STATE CPU AWAKE PROCESS", and back: how a leg run in a process of its
  // own hands its frames to the table. Read adds to what is held and skips a line it cannot read.
  void Write(std::FILE* file) const;
  void Read(std::FILE* file);

  struct Row {
    std::string state;
    int frames = 0;
    double median = 0, p99 = 0, longest = 0;  // the game thread's CPU
    int over = 0;                             // frames over kSurveyBudgetMs
    // The median over that of the same screen with no window on top (0: none seen).
    double overScreen = 0;
    double awakeP99 = 0;       // the frames' wall time
    double processMedian = 0;  // the whole process's CPU per frame
  };
  std::vector<Row> Rows() const;  // by state name
  // The table, one line a state, then how many states have a frame over the budget and which
  // windows cost over 1.2 times their screen.
  std::string Table() const;

 private:
  std::map<std::string, std::vector<SurveyFrame>> m_Frames;
  double m_fLastProcess = -1;  // the process's CPU seconds as the last frame observed ended
};

}  // namespace harness
