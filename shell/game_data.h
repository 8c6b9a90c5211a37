// What the game cannot run without, checked once at start, before the window opens: the media
// archive with every entry the loading screen loads, the board's sprite banks, a level archive
// holding at least one level that reads, and a string table with text in it. Without one of them
// the game would start into a black screen, a town whose levels all fail at once, or no text at
// all. Everything else keeps its own rule: a damaged picture, sound or level is logged where it is
// met and the game plays on.
#pragma once
#include <string>
#include <vector>

// One line per missing or damaged file, "<path>: <what is wrong>"; empty when the game can run.
std::vector<std::u16string> FindMissingGameData();

// The check at start: true when the game can run; otherwise each fault is logged, one error box
// names them, and the caller ends the start.
bool CheckGameData();
