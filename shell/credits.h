// The credits screen: five pages of spin-in text lines over a glowing logo, repeating every 22 s,
// or, after the more-games button, the two banners that open the targets of advertising.dat.
// Sparkles and glow particles drift over both.
#pragma once

extern float g_fCreditsTimer;  // the pages' clock; wraps to 0 at 22 s
extern float g_fMoreGames;     // 0.0 the credits, anything else the banners
void ResetCreditsState();      // both 0, as at start-up

// The credits screen's part of the frame move, after the interface's second update.
void UpdateCredits(float dt);
// Inside the sprite batch, before the screen's first drawing of the windows.
void RenderCredits(float t);
