// The playthrough bot: plays the real game from its first start to the high-score table by mouse
// and keyboard alone. After every frame it reads the game's state (the screen, the open windows,
// the board, the town) to decide, and acts only by queueing moves, clicks and typing for the next
// frames (app::QueueScriptEvent). It creates a player in the first start's name entry, chooses the
// play mode, skips the comics, buys every building it can afford in the town and presses play,
// plays each level (swaps and charged tools) and each picture board, clicks through the results,
// the credits' bar and every tutorial and dialogue on the way.
//
// Hand OnFrame to harness::Options::onFrame. The run ends (app::RequestQuit) once the high scores
// show after the ending, or with a fault (Fault()) when a screen stays unchanged too long.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "interface/progress.h"
#include "tools/harness/pacing.h"

class CInterfaceWindow;

namespace harness {

struct PlaythroughOptions {
  int mode = PLAY_MODE_TIMED;    // the play mode the bot chooses (and re-chooses)
  std::u16string name = u"Bot";  // typed into the first name entry
  std::string capturesDir;       // non-empty: a PNG of every screen, once it has settled
  std::ostream* out = nullptr;   // one line per level and board played; null: none
  double dt = 0.02;              // the run's frame time, for the game-time figures
  bool quitAtEnd = true;         // quit once the high scores show after the ending
  int stuckFrames = 60000;       // frames one screen may stay current before the run is a fault
  bool resourceRuns = true;      // prefer runs that bring resources (false: a weaker player)
  // Above 0, the survey's tour (tools/harness/playthrough_tour.cpp): every window and a level's
  // results stay this many frames before the bot answers, and the bot opens, once each, the
  // main menu's players, options, high scores, credits and quit question and a level's and a
  // picture board's pause.
  int tourFrames = 0;
  bool tourMenu = true;  // the tour opens the main menu's windows (false: a later leg's run)
};

// One level or picture board as the bot played it.
struct PlayRecord {
  bool board = false;  // a picture board (group, stage), else regular level `level`
  int level = 0, group = 0, stage = 0;
  bool won = false;     // booked as won (a time-out or a board left unwon is not)
  int moves = 0;        // swaps, or pieces and tools used on a board
  int tools = 0;        // power tools fired
  int frames = 0;       // from entering the screen to leaving it
  double seconds = 0;   // wall-clock time of those frames
  long residentKb = 0;  // the process's resident memory as it ended
};

// The run's summary of purchases and boards: DescribePacing for a run that won every level; for
// one that stopped before (a frame limit, a fault), where it stopped and its stretches without a
// purchase over the levels it won alone, then the boards' line.
std::string DescribeRunPacing(const PacingEvents& events, int levelsWon);

class CPlaythrough {
 public:
  explicit CPlaythrough(const PlaythroughOptions& options);

  void OnFrame(int frame);

  bool Finished() const { return m_bFinished; }  // the high scores show after the ending
  const std::string& Fault() const { return m_Fault; }
  // Every screen the run entered, in order (repeats only when another came between).
  const std::vector<int>& Screens() const { return m_Screens; }
  const std::vector<PlayRecord>& Records() const { return m_Records; }
  int Purchases() const { return int(m_Events.purchases.size()); }
  // The buildings bought and the boards played, with the levels won when each came.
  const PacingEvents& Events() const { return m_Events; }
  bool SawEnding() const { return m_bSawEnding; }

 private:
  // Input for the coming frames; each returns with the bot busy until the input has been seen.
  void Move(int x, int y, int delay);
  void Click(int x, int y, int settle = 8);
  void RightClick(int x, int y);
  void Type(const std::u16string& text);
  void Key(int key);  // app::Key
  void ClickControl(const CInterfaceWindow& window, int controlId);

  void NoteScreen(int frame);
  void BeginRecord();
  void EndRecord();
  void Capture();
  void Fail(const std::string& what);
  std::string DescribeLevel() const;  // the board's state, for a fault on a level
  std::string EarnedAndHeld() const;  // a won level's resources, as a line

  void Act();
  bool Tour();  // the tour's own step: true when it acted or waits
  bool TourMenu();
  bool TourWindow(const CInterfaceWindow& w);  // presses a button of `w` the tour opens once
  // True for the tour's frames (or `frames`) after `what` was first seen.
  bool Held(uintptr_t what, int frames = 0);
  bool HandleWindow();
  void PlayMenu();
  void PlayComic();
  void PlayTown();
  void PlayLevel();
  bool UseTool();
  void PlayPictureBoard();

  PlaythroughOptions m_Options;
  int m_nFrame = 0;
  int m_nBusyUntil = 0;    // no new decision before this frame
  int m_nScreen = -1;      // the screen at the last frame
  int m_nScreenFrame = 0;  // the frame it became current
  bool m_bCapturePending = false;
  int m_nSettledFrames = 0;  // frames since the last transition ended
  std::vector<int> m_Screens;
  std::vector<PlayRecord> m_Records;
  bool m_bRecording = false;
  PlayRecord m_Current;
  double m_fStartSeconds = 0;
  int m_nStartLevelsWon = 0, m_nStartBoardsDone = 0;
  PacingEvents m_Events;
  int m_HeldAfterLevel[3] = {};  // the resources held as the last level won was booked
  bool m_bTopUpSeen = false;
  bool m_bSawEnding = false;
  bool m_bFinished = false;
  std::string m_Fault;

  // The swap being made: its first cell is selected, its second comes next.
  int m_nPlanAX = -1, m_nPlanAY = -1, m_nPlanBX = -1, m_nPlanBY = -1;
  int m_nToolAttempt = 0;    // targets tried for the armed tool
  int m_nLastProgress = -1;  // layers left and the walker's cell at the last move
  int m_nIdleMoves = 0;      // moves since either changed
  int m_nLastDialogueClick = 0;
  int m_nNoMoveSince = -1;  // the frame since which no move has been in reach, -1 none
  bool m_bLeaving = false;  // leaving the level through the pause menu, to play it again

  // The tour: what it holds and since when, and the places it has opened (kTour* bits).
  uintptr_t m_nHeld = 0;
  int m_nHeldSince = 0;
  uint32_t m_nToured = 0;
  uint32_t m_nWindowStops = 0;  // the window buttons pressed (bits of the tour's table)
};

}  // namespace harness
