// The player's part in a headless run, taken after every frame: a settled tutorial or dialogue is
// closed by a press where no button lies (as the playthrough bot does), else on a level the board
// bot makes a move whenever the board waits for one, so the level is played to its end. Used by
// the harness's --bot and by the benchmarks.
#pragma once

namespace harness {

class BoardBotTurns {
 public:
  // `helpAfterWin`: whether the dialogue that follows a won level is closed too (the benchmarks
  // keep playing on); without it the bot leaves the level's end to the script.
  explicit BoardBotTurns(bool helpAfterWin) : m_bHelpAfterWin(helpAfterWin) {}
  void Take(int frame);

 private:
  bool CloseHelp(int frame);
  bool m_bHelpAfterWin;
  int m_nBusyUntil = -1;  // a press is on its way: the window fades for half a second
};

}  // namespace harness
