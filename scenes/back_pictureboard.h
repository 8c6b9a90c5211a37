// The picture board's vocabulary (item attribute words, item states, slot geometry) and its
// calls into the services around it: sounds, the interface (dialogue, tutorials, tooltips, the
// pause window), string slots and the random generator. The board's rules call these and
// nothing else of those services, so they run the same headless; a test may listen to the
// sounds through the hook.
#pragma once

#include <cstdint>

#include "board/hud_layout.h"

// What a board item is doing.
enum PictureItemState {
  PIS_IDLE = 0,     // untouched: the only state that reacts to clicks
  PIS_APPEAR = 1,   // fading in
  PIS_VANISH = -1,  // a piece flying to its slot, or a target or group member fading out
  PIS_DONE = -2,    // finished; never reacts again
};

// Even stages collect every piece into one slot; odd stages fill four columns of five.
enum PictureBoardMode : uint8_t { PBM_COLUMNS = 0, PBM_COLLECT_ALL = 1 };

inline constexpr int PICTURE_MAX_ITEMS = 50;
inline constexpr uint32_t COLUMN_COMPLETE = 31;  // bits 0-4: the five pieces are in
inline constexpr uint32_t COLUMN_USED = 0x20;    // the column's tool was used (collect-all: all in)

// The item's attribute word: bits 0-1 kind (0 piece, 1-3 target), 2-5 column, 6-9 bit in the
// column's mask, 10-11 shown at the start, 12-15 member group, 16-19 trigger group.
inline int PictureKind(uint32_t a) { return int(a & 3u); }
inline int PictureColumn(uint32_t a) { return int((a >> 2) & 15u); }
inline int PictureBit(uint32_t a) { return int((a >> 6) & 15u); }
inline bool PictureShown(uint32_t a) { return ((a >> 10) & 3u) != 0; }
inline int PictureMemberGroup(uint32_t a) { return int((a >> 12) & 15u); }
inline int PictureTriggerGroup(uint32_t a) { return int((a >> 16) & 15u); }
// Only columns 0-3 have a mask, and only bits 0-4 are pieces (bit 5 is the used flag): an item
// outside them never touches a mask and stays inert.
inline bool PictureFitsColumns(uint32_t a) { return PictureColumn(a) < 4 && PictureBit(a) <= 4; }

// Column c's slot centre is (44 + 86c, 44); the collect-all slot is column 0's.
inline float PictureSlotX(int column) { return 44.0f + 86.0f * float(column); }
inline constexpr float PICTURE_SLOT_Y = 44.0f;
inline constexpr float PICTURE_MENU_X = kPictureMenuButton.x, PICTURE_MENU_Y = kPictureMenuButton.y,
                       PICTURE_MENU_R = kPictureMenuButton.r;
inline float PictureHintX(uint8_t mode) { return mode == PBM_COLLECT_ALL ? 111.0f : 370.0f; }
inline constexpr float PICTURE_HINT_Y = 20.0f, PICTURE_HINT_R = 25.0f;
inline constexpr float PICTURE_HINT_FULL = 20.0f;  // seconds of charge

// ---- sound ----
void PictureSound(int id);
void PictureSoundUnlessPlaying(int id);
void PictureFadeOutIfPlaying(int id);
using PictureSoundHook = void (*)(int id);
extern PictureSoundHook g_pPictureSoundHook;  // hears every sound the board starts; null none
void ResetPictureSoundHook();

// ---- interface ----
void PictureShowDialogue(int id);
void PictureQueueTutorial(float delay, int id);  // not forced, modal
void PictureShowTooltip(int row);                // -1: let the tooltip fade out
void PictureHideTooltip();                       // at once
void PictureOpenPause();                         // WND_PAUSE with the menu set

// ---- strings and the generator ----
void PictureSetString(int id, const char16_t* text);
const char16_t* PictureText(int id);
float PictureRandom(float a, float b);  // a + r x (b - a) / 32767 for one fresh draw
