// The survey: every frame's CPU cost filed under the state it showed (the screen and the window
// on top, as the frame log names them), and a table of them. The playthrough's --survey fills it
// from the frame log's observer while the bot plays (and tours every window it can open), so the
// costly states are found by measurement, not guessed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/frame_log.h"

namespace harness {

// A frame over this much CPU misses the beat on a 60 Hz display with a margin to spare.
constexpr double kSurveyBudgetMs = 12.0;

class CSurvey {
 public:
  void Add(const std::string& state, double cpuMs) { m_Frames[state].push_back(cpuMs); }
  // Files every frame the game presents from now on (app::ObserveFrames), until Shutdown.
  void Observe();

  struct Row {
    std::string state;
    int frames = 0;
    double median = 0, p99 = 0, longest = 0;
    int over = 0;  // frames over kSurveyBudgetMs
    // The median over that of the same screen with no window on top (0: none seen).
    double overScreen = 0;
  };
  std::vector<Row> Rows() const;  // by state name
  // The table, one line a state, then the states over the budget and the windows costing over
  // 1.2 times their screen.
  std::string Table() const;

 private:
  std::map<std::string, std::vector<double>> m_Frames;
};

}  // namespace harness
