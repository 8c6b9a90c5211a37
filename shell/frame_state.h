// The frame log's and the survey's name for what a frame shows: the screen (with a level's
// state, and "~transition" while a change of screen runs) and the window on top, e.g.
// "mainmenu name", "level.play tutorial-53", "pictureboard dialogue-73", "town -".
#pragma once
#include <string>

std::string FrameStateName();
std::string ScreenStateName();  // the first word
std::string TopWindowName();    // the second word: "-" when no window is open
