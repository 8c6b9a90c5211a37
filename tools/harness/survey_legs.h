// The survey's legs: a whole game is some 1.4 million frames, so the survey meets every kind of
// state a player meets in a few short runs instead, each from a start of its own and each played
// by the game's own ways from the main menu on, and merges their frames into one table:
//   first   a first start: the name entry, the mode, the menu's windows, the intro comic, the
//           town's first visits and the first levels with their tutorials, dialogues and results;
//   boards  a player with every level won and the first two picture boards ahead, and a second
//           player: the menu's windows again (a player can be deleted now), the town asks for
//           the mode again (the time-outs are used up), then the first board (its host's
//           dialogue, its tutorials, the pause, the win) and the first with columns (its
//           tutorial);
//   ending  the last group's four picture boards (its host's dialogue), the last board's win
//           leading to the ending comic, the credits and the high scores.
// Each leg runs in a process of its own (the game's state is the process's), one after the other.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/harness/survey.h"

namespace harness {

struct SurveyLeg {
  const char* name;
  int boardsDone = -1;  // the save it starts from: every level won and this many boards; -1 none
  bool timeOutsUsed = false;  // the save has no time-outs left: the town asks for the mode again
  bool tourMenu = false;      // the main menu's windows are toured (once is enough)
  int boardsToPlay = 0;       // ends once the town shows after this many boards; 0: at the ending
  int frames = 0;             // ends after this many frames at the latest
};

// The legs, in the order they run; `firstFrames` is the first start's length.
std::vector<SurveyLeg> SurveyLegs(int firstFrames);

// A player "Bot" in `folder` who has won every regular level and `boardsDone` picture boards
// with every building bought, in `mode`, at the top of the high scores once he wins; with no
// time-outs left the town asks for the mode again. With a second player ("Guest", made first)
// the players window can delete one.
void PrepareBoardSave(const std::string& folder, int boardsDone, int mode, bool timeOutsLeft,
                      bool secondPlayer = false);

// Runs `leg` in a child process and adds the frames it surveyed to `into`: the child calls
// `body` with a survey observing its frames and exits with what it returns. Returns the child's
// exit code (128 + the signal for one killed).
int RunSurveyLeg(const std::function<int(CSurvey&)>& body, CSurvey& into);

}  // namespace harness
