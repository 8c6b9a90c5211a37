// The playthrough bot's bookkeeping and input: the screens it saw, the record of each level, the
// captures, and the clicks, moves and typing it queues for the coming frames.
#include "tools/harness/playthrough.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "interface/interface_manager.h"
#include "board/level.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "scenes/back.h"
#include "scenes/town.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace harness {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Resident memory now, from /proc (0 where it cannot be read).
long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * 4;
}

const char* ScreenName(int screen) {
  static const char* const kNames[] = {"publishers", "logo",  "loading", "mainmenu", "level",
                                       "town",       "board", "credits", "comics"};
  return screen >= 0 && screen <= SCREEN_COMICS ? kNames[screen] : "unknown";
}

}  // namespace

CPlaythrough::CPlaythrough(const PlaythroughOptions& options) : m_Options(options) {}

// ---- input ------------------------------------------------------------------------------------

namespace {

void Queue(int frame, app::ScriptEvent::Kind kind, int x = 0, int y = 0, int button = 1) {
  app::ScriptEvent e;
  e.kind = kind;
  e.frame = frame;
  e.x = x, e.y = y;
  e.button = button;
  app::QueueScriptEvent(e);
}

}  // namespace

void CPlaythrough::Move(int x, int y, int delay) {
  Queue(m_nFrame + delay, app::ScriptEvent::MouseMove, x, y);
}

// The pointer rests long enough for a window's controls to take the hover one per frame, the
// button is held two frames (the game sees a press a frame late), and the bot waits `settle`
// frames more before it decides again.
void CPlaythrough::Click(int x, int y, int settle) {
  Move(x, y, 1);
  Queue(m_nFrame + 3, app::ScriptEvent::ButtonDown, x, y);
  Queue(m_nFrame + 5, app::ScriptEvent::ButtonUp, x, y);
  m_nBusyUntil = m_nFrame + 5 + settle;
}

void CPlaythrough::RightClick(int x, int y) {
  Move(x, y, 1);
  Queue(m_nFrame + 2, app::ScriptEvent::ButtonDown, x, y, 3);
  Queue(m_nFrame + 4, app::ScriptEvent::ButtonUp, x, y, 3);
  m_nBusyUntil = m_nFrame + 8;
}

void CPlaythrough::Type(const std::u16string& text) {
  app::ScriptEvent e;
  e.kind = app::ScriptEvent::Text;
  e.frame = m_nFrame + 1;
  e.text = crt::ToUtf8(text);
  app::QueueScriptEvent(e);
  m_nBusyUntil = m_nFrame + 4;
}

void CPlaythrough::Key(int key) {
  app::ScriptEvent e;
  e.key = app::Key(key);
  for (auto kind : {app::ScriptEvent::KeyDown, app::ScriptEvent::KeyUp}) {
    e.kind = kind;
    e.frame = m_nFrame + (kind == app::ScriptEvent::KeyDown ? 1 : 2);
    app::QueueScriptEvent(e);
  }
  m_nBusyUntil = m_nFrame + 6;
}

// Windows that rise into place take a first hover per control per frame: the longer settle of a
// window click gives every control its turn before the press.
void CPlaythrough::ClickControl(const CInterfaceWindow& window, int controlId) {
  for (const CInterfaceControl* c : window.m_Controls)
    if (c->m_nId == controlId) {
      const int x = c->m_nX + c->m_nW / 2, y = c->m_nY + c->m_nH / 2;
      const int down = m_nFrame + 4 + int(window.m_Controls.size());
      Move(x, y, 1);
      Queue(down, app::ScriptEvent::ButtonDown, x, y);
      Queue(down + 3, app::ScriptEvent::ButtonUp, x, y);
      m_nBusyUntil = down + 13;
      return;
    }
  Fail("window " + std::to_string(window.m_nId) + " has no control " + std::to_string(controlId));
}

// ---- bookkeeping ------------------------------------------------------------------------------

void CPlaythrough::Fail(const std::string& what) {
  if (!m_Fault.empty()) return;
  m_Fault = "frame " + std::to_string(m_nFrame) + ", " + ScreenName(g_nScreen) + ": " + what;
  if (m_Options.out) *m_Options.out << "FAULT " << m_Fault << "\n";
  app::RequestQuit(1);
}

void CPlaythrough::BeginRecord() {
  m_bRecording = true;
  m_Current = PlayRecord{};
  m_Current.board = g_nScreen == SCREEN_PICTUREBOARD;
  m_nStartLevelsWon = g_Progress[PROG_LEVELS_WON];
  m_nStartBoardsDone = g_Progress[PROG_BOARDS_DONE];
  m_Current.level = m_nStartLevelsWon;
  m_Current.group = m_nStartBoardsDone / 4;
  m_Current.stage = m_nStartBoardsDone % 4;
  m_Current.frames = 0;
  m_fStartSeconds = Now();
}

// A level counts as won when it was booked: the levels won went up, or (the hundredth level) the
// progress was reset on the way to the ending.
void CPlaythrough::EndRecord() {
  if (!m_bRecording) return;
  m_bRecording = false;
  m_Current.seconds = Now() - m_fStartSeconds;
  m_Current.residentKb = ResidentKb();
  const bool ending = g_nScreen == SCREEN_COMICS;
  if (m_Current.board)
    m_Current.won = g_Progress[PROG_BOARDS_DONE] > m_nStartBoardsDone || ending;
  else
    m_Current.won = g_Progress[PROG_LEVELS_WON] > m_nStartLevelsWon || ending;
  m_Records.push_back(m_Current);
  if (m_Current.board && m_Current.won)
    m_Events.boards.push_back({m_nStartLevelsWon, m_nStartBoardsDone});
  if (!m_Current.board && m_Current.won)
    for (int r = 0; r < 3; ++r) m_HeldAfterLevel[r] = g_Progress[PROG_RESOURCE_A + r];
  if (!m_Options.out) return;
  char line[200];
  const double gameSeconds = m_Current.frames * m_Options.dt;
  if (m_Current.board)
    std::snprintf(
        line, sizeof line,
        "board %d-%d: %s, %d moves, %d tools, %d frames (%.0f s of play), %.2f s, %ld MB\n",
        m_Current.group + 1, m_Current.stage + 1, m_Current.won ? "won" : "not won",
        m_Current.moves, m_Current.tools, m_Current.frames, gameSeconds, m_Current.seconds,
        m_Current.residentKb / 1024);
  else
    std::snprintf(line, sizeof line,
                  "level %d: %s, %d moves, %d tools, %d frames (%.0f s of play), %.2f s, %ld MB\n",
                  m_Current.level + 1,
                  m_Current.won ? "won"
                  : m_bLeaving  ? "left with no move in reach"
                                : "timed out",
                  m_Current.moves, m_Current.tools, m_Current.frames, gameSeconds,
                  m_Current.seconds, m_Current.residentKb / 1024);
  *m_Options.out << line;
  if (!m_Current.board && m_Current.won) *m_Options.out << EarnedAndHeld();
  *m_Options.out << std::flush;
}

// What the level won brought and what its booking left held, before the town spends any of it,
// in the pacing report's order: the two reports' economies can be laid side by side. After the
// hundredth level the ending has begun a new game and nothing is held.
std::string CPlaythrough::EarnedAndHeld() const {
  const float* earned = g_Level.m_fResources;
  char line[120];
  std::snprintf(line, sizeof line, "  earned %d %d %d, held %d %d %d\n", SaturatingInt(earned[0]),
                SaturatingInt(earned[1]), SaturatingInt(earned[2]), m_HeldAfterLevel[0],
                m_HeldAfterLevel[1], m_HeldAfterLevel[2]);
  return line;
}

void CPlaythrough::Capture() {
  std::vector<uint8_t> rgba;
  char name[64];
  std::snprintf(name, sizeof name, "/%03d-%s.png", int(m_Screens.size()), ScreenName(g_nScreen));
  const std::string path = m_Options.capturesDir + name;
  if (!gfx::ReadFrame(rgba) ||
      !image::WritePng(crt::FromUtf8(path), gfx::kFrameWidth, gfx::kFrameHeight, rgba.data()))
    Fail("the capture " + path + " could not be written");
}

void CPlaythrough::NoteScreen(int frame) {
  if (g_nScreen == m_nScreen) return;
  if (m_nScreen == SCREEN_LEVEL || m_nScreen == SCREEN_PICTUREBOARD) EndRecord();
  if (g_nScreen == SCREEN_COMICS && m_nScreen != -1 && g_Back.m_nState == BS_ENDING_COMIC)
    m_bSawEnding = true;
  m_nScreen = g_nScreen;
  m_nScreenFrame = frame;
  m_Screens.push_back(g_nScreen);
  m_bCapturePending = !m_Options.capturesDir.empty();
  m_nSettledFrames = 0;  // a screen entered without a transition counts from here
  m_nPlanAX = -1;
  m_nToolAttempt = 0;
  m_nNoMoveSince = -1;
  m_bLeaving = false;
  if (g_nScreen == SCREEN_LEVEL || g_nScreen == SCREEN_PICTUREBOARD) BeginRecord();
}

void CPlaythrough::OnFrame(int frame) {
  m_nFrame = frame;
  if (m_bFinished || !m_Fault.empty()) return;
  NoteScreen(frame);
  if (m_bRecording) ++m_Current.frames;
  m_nSettledFrames = g_Transition.bRunning ? 0 : m_nSettledFrames + 1;
  // A screen is captured once it has shown half a second with no transition over it.
  if (m_bCapturePending && m_nSettledFrames == 25) {
    m_bCapturePending = false;
    Capture();
  }
  if (frame - m_nScreenFrame > m_Options.stuckFrames) {
    Fail("the screen did not change for " + std::to_string(m_Options.stuckFrames) + " frames" +
         (g_nScreen == SCREEN_LEVEL ? "; " + DescribeLevel() : std::string()));
    return;
  }
  // The bot waits for a pending capture, so every screen is seen before it is left.
  if (frame < m_nBusyUntil || g_Transition.bRunning || m_bCapturePending) return;
  Act();
}

void CPlaythrough::Act() {
  if (HandleWindow()) return;
  if (!g_InterfaceManager.m_Windows.empty()) return;  // one closing: wait for it to go
  if (m_Options.tourFrames > 0 && Tour()) return;
  switch (g_nScreen) {
    case SCREEN_MAINMENU: PlayMenu(); break;
    case SCREEN_COMICS: PlayComic(); break;
    case SCREEN_TOWN: PlayTown(); break;
    case SCREEN_LEVEL: PlayLevel(); break;
    case SCREEN_PICTUREBOARD: PlayPictureBoard(); break;
    default: break;  // splashes, logo, loading and the credits' scroll run by themselves
  }
}

}  // namespace harness
