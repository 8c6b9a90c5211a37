// The calls the level end makes beyond board_effects.h: stopping and fading sounds, the
// 0.1-second tick, a font's line height, the tooltip, windows and dialogues. Like the board's
// other services each is safe with nothing behind it (no sound device, no fonts loaded).
#pragma once

void EndSoundStop(int id);     // stopped and rewound when it plays
void EndSoundFadeOut(int id);  // faded out when it plays
bool EndTick100ms();
int EndLineHeight(int font);
void EndHideTooltip();
void EndShowDialogue(int id);
// Every window closed at once and removed by an interface update of no time.
void EndCloseAllWindows();
