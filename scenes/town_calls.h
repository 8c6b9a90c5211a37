// The town's calls into the interface manager: its windows, tutorials, dialogues, tooltips and
// panels. The town calls these and nothing else of the interface, so its rules run headless.
#pragma once
#include <cstdint>

int TownWindowCount();  // interface windows open now
void TownShowDialogue(int nId);
void TownShowTutorial(int nId, bool bForce);    // modal
void TownQueueTutorial(float fDelay, int nId);  // not forced, modal
void TownOpenModeRechoice();
void TownShowTooltip(int nRow);  // -1: let it fade out
void TownHideTooltip();
void TownDrawPanel(int nStyle, int x, int y, int w, int h, float fAlpha);
void TownDrawCallout(int nStyle, int x, int y, int w, int nTextId, int nFont, float fAlpha);

// Sound by id, silent without a sound device; the fade only while it plays.
void TownSound(int nId);
void TownFadeOutIfPlaying(int nId);
void TownFadeOutMusic();
// String slot nId = text; the text of a fixed string (empty without a table).
void TownSetString(int nId, const char16_t* szText);
const char16_t* TownText(int nId);
// A random value U(a, b) from one draw of the game's generator.
float TownRandom(float a, float b);
