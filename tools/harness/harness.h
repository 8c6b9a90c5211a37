// The headless driver: the game's real start-up and frame loop offscreen at a constant frame
// time, fed a script of input events, writing chosen frames as PNG files. The program
// orvandel-harness is a thin front end; tests link the same code.
//
//   orvandel-harness [--frames N] [--dt SECONDS] [--app-dir DIR] [--userdata DIR]
//                    [--script FILE] [--capture FRAME=FILE.png]... [--log-screens]
//                    [--level N | --board N | --screen NAME] [--first-frame-clock]
//                    [--bot FRAME] [--present]
//
// Frames count from 0. A script line is "<frame> <event> [args]": move X Y, down left|right,
// up left|right, key NAME (escape, enter, backspace, f4, pause, a letter or a digit; alt+NAME
// with Alt), text STRING, capture FILE.png, quit. Blank lines and lines starting with '#' are
// skipped. Events reach the game before the frame they name. A capture named for a frame the run
// does not reach is taken from the last frame drawn.
//
// --level N and --screen NAME skip the menu: once the loading screen has loaded everything, the run
// goes straight to level N (as the current player, with N levels won; a player "Player" is made
// when there is none) or to the named screen (mainmenu, town, credits, pictureboard, comics,
// level), without a transition. --board N goes to picture board N (0-19: group N / 4, stage
// N % 4) with N boards done; --screen pictureboard is board 0. --first-frame-clock prints
// "first-frame-ns N", the wall clock (nanoseconds since the epoch) when the first frame had been
// drawn: scripts/bench's start-up figure subtracts the moment it started the process.
//
// --bot FRAME: from that frame on the board bot plays every level it meets (it closes the level's
// tutorials and makes a move whenever the board waits for one), leaving what follows a win to the
// script. A frame in a script line or a --capture may be "EVENT+N", N frames after the run first
// meets EVENT: "play" (a level's intro over, its board in play), "won" (a level complete) or a
// screen's name or number (entered); a capture whose
// event never comes fails the run, so a shot of a state the run missed is never taken silently.
//
// --present shows every frame in the game's window, scaled and swapped as a live run shows it but
// unpaced, on the display DISPLAY names (an X server, say Xvfb with a window manager; the
// offscreen driver where none is named). Without it a run draws into the frame alone, offscreen.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/os.h"

namespace harness {

// The anchor of a frame given as "EVENT+N": a screen's number, kPlayAnchor or kWonAnchor.
constexpr int kNoAnchor = -1;
constexpr int kWonAnchor = 1000;
constexpr int kPlayAnchor = 1001;

struct Capture {
  int frame = 0;     // with an anchor, the frames after it
  std::string path;  // UTF-8
  int anchor = kNoAnchor;
};

// A script event that waits for its anchor; its frame counts from the anchor's.
struct AnchoredEvent {
  int anchor = kNoAnchor;
  app::ScriptEvent event;
};

struct Options {
  int frames = 100;
  double dt = 0.02;
  std::string appDir;    // holds Resources/ and Publishers/; empty: the executable's folder
  std::string userData;  // replaces the user-data folder; empty: the usual one
  std::vector<app::ScriptEvent> script;
  std::vector<AnchoredEvent> anchoredScript;
  std::vector<Capture> captures;
  int quitFrame = -1;       // the first scripted quit or Alt+F4, -1 none
  bool logScreens = false;  // "screen FRAME ID" on `out` whenever g_nScreen changes
  bool realGpu = true;      // false: the null graphics backend (no pixels)
  int workAreaWidth = 1920, workAreaHeight = 1080;  // the desktop the game is told of
  std::ostream* out = nullptr;                      // null: standard output
  std::function<void(int frame)> onFrame;           // after every frame (tests)
  int startScreen = -1;  // Screen to go to after loading, -1: the game's own way (the menu)
  int startLevel = 0;    // the level for SCREEN_LEVEL
  int startBoard = 0;    // --board N: picture board N (0-19), with N boards done
  int buildings = 0;     // --buildings N: the town's first N buildings stand (1-4 bring the tools)
  int toolCharges =
      0;  // --charges N: once the level is in play, each tool that stands holds N charges
  bool timed = false;  // --timed: the player plays timed levels (the time gauge shows)
  int botFrame = -1;   // --bot FRAME: the board bot plays from this frame on, -1 never
  bool printFirstFrameClock = false;  // "first-frame-ns N": the wall clock when frame 0 was drawn
  bool present = false;  // --present: every frame presented and swapped on DISPLAY (see app.h)
  // Files of the user-data folder (by name) that cannot be read, as if the player lacked the
  // right to read them: tests meet such a file this way even when they run as root.
  std::vector<std::string> unreadableFiles;
  // With no userData: the environment the game chooses its user-data folder from (tests of that
  // choice; its executable folder is where the fallback UserData/ goes).
  std::optional<os::FolderEnvironment> folderEnvironment;
};

// Exit codes of Run besides the game's own.
constexpr int kUsageError = 2;
constexpr int kCaptureFailed = 3;

// False with a message for a malformed command line.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error);
// Adds the events and captures of a script text; false with "line N: ..." for a bad line.
bool ParseScript(std::string_view text, Options& options, std::string& error);
// The screen of a --screen name or number, -1 for none.
int ScreenFromName(const std::string& name);
// Runs the game; 0 after a clean run, non-zero when start-up or a capture failed.
int Run(const Options& options);

}  // namespace harness
