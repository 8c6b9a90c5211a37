// The loading screen: once the loading picture has faded in, a timed sequence loads everything
// the rest of the game draws from (texts, fonts, the particle, interface and board banks, the
// high scores, the card flip's meshes, the more-games targets, the cursor) at two points of a
// three-second bar, then zooms to the main menu.
//
// g_nScreenStep on this screen: 0 wait for the picture, 1 timed loading, 2 leave, 3 done.
#pragma once
#include <string>

extern float g_fLoadingTimer;       // runs at twice the frame time up to 6.0; sizes the bar
extern bool g_bMoreGamesAvailable;  // both targets of "Publishers/advertising.dat" were read
extern std::u16string g_szMoreGamesTarget1, g_szMoreGamesTarget2;  // left and right banner
void ResetLoadingState();  // as at start-up: no bar, no targets

// The loading screen's part of the frame move, after the loading picture's update.
void UpdateLoading(float dt);
// The bar, from the rows under the loading picture, while the timed loading has begun.
void RenderLoadingBar();

// The two loading points (1.25 s and 2.25 s into the bar), each run once by UpdateLoading.
void LoadFirstPoint();
void LoadSecondPoint();

// Lines 2 and 4 of "Publishers/advertising.dat" become the two targets. Only web addresses are
// taken (http or https): a target is handed to the system's "open" action, which must never run
// a program or open a local file named by a file anyone can edit. Sets and returns
// g_bMoreGamesAvailable.
bool ReadMoreGamesTargets();
