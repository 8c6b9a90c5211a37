// Every call the board makes into the services around it: sounds, particles and their presets,
// ribbon trails, text particles, string slots, fonts, tutorials, the backdrop and the mouse. The
// rules call these and nothing else of those services, so they run the same headless.
//
// Random draws that the board's own particle tables make happen in the board's code before these
// calls, in the tables' order; the presets' draws happen inside the particle system.
#pragma once

#include <cstdint>

#include "board/popups.h"

// U(a, b) of the board's particle tables: a + r x (b - a) / 32767 for one fresh draw, in single
// precision.
float RandomU(float a, float b);

// ---- sound ----
void BoardSound(int id);
void BoardSoundUnlessPlaying(int id);
bool BoardSoundPlaying(int id);
void BoardSoundLoop(int id);
void BoardSoundPitch(int id, float pitch);

// ---- particles ----
struct BoardParticle {
  int animation = 0, step = 0;
  float x = 0, y = 0, ax = 0, ay = 0, vx = 0, vy = 0;
  float lifetime = 1, scale = 1, scaleRate = 0, rotation = 0, spin = 0, fadeOut = 0, fadeIn = 0;
  uint32_t colour = 0xFFFFFFFF;
  int layer = 32;
};
void FxParticle(const BoardParticle& p);
void FxText(const char16_t* text, int font, float x, float y, float vx, float vy, float lifetime,
            float scale, float scaleRate, float fadeOut, uint32_t colour, int layer);
void FxExplosion(float x, float y, float scale, int layer);
void FxFlash(float x, float y, float size, uint32_t colour, int layer);
void FxRing(float x, float y, uint32_t colour, float size, int layer);
void FxPuff(float x, float y, int layer);
void FxFirework(float x, float y, int layer);
void FxBurst(float x, float y, uint32_t colour, int layer);
void FxSparks(float x, float y, uint32_t colour, float radius, int count, int layer);
void FxRisingSmoke(float x, float y, uint32_t colour, int layer);
bool FxTick50ms();
bool FxTick25ms();
bool FxTick250ms();
bool FxTick1s();

// ---- ribbon trails ----
int BoardStartTrail(int column, float pointRate, float fadeRate);
void BoardUpdateTrail(int slot, float x, float y, float halfWidth);
void BoardUpdateTrails(float dt);

// ---- strings and fonts ----
void BoardSetString(int id, const char16_t* text);
const char16_t* BoardStringText(int id);
int BoardStringLength(int id);
int BoardTextWidth(int font, int stringId);
// The extent of a text particle of FxText's (centred on its anchor) at its starting scale, and
// how far its speed vy carries it up in its lifetime, in that lifetime.
PopupExtent FxTextExtent(const char16_t* text, int font, float scale, float vy, float lifetime);

// ---- interface ----
bool BoardModalOpen();
void BoardQueueTutorial(float delay, int id);
// The player has done what tutorial `id` explains: it is seen, and leaves the queue if it waits
// there.
void BoardTutorialLearnt(int id);
// Opens item tutorial `id` and points its arrow at the item; false when it did not open.
bool BoardShowItemTutorial(int id, float itemScreenX, float itemScreenY, float itemBoardY);
bool BoardLeftButtonUp();
float BoardMouseX();
float BoardMouseY();
// This frame's edges of the mouse buttons (board_input_fx.cpp).
bool BoardLeftPressed();
bool BoardLeftHeld();
bool BoardRightReleased();
void BoardShowTooltip(int row);  // -1: let the tooltip fade out
void BoardOpenPauseMenu();

// Height of the time gauge's picture (animation 2 of the in-game interface bank); 0 unloaded.
int BoardGaugeHeight();

// ---- backdrop ----
// Defined with the backdrop (scenes/back_backdrop.cpp): the board's calls up to the screen under
// it.
void BoardSetBackdropZoom(float zoom, float panX, float panY);
void BoardSetBackdropPan(float panX, float panY);
