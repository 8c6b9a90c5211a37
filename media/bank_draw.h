// Drawing helpers that every subsystem's drawing shares: one step of a bank's animation as a
// temporary instance, the batch's flush before a device state changes, the world transform and the
// additive blend, and the white modulate colour at an alpha.
#pragma once

#include <cstdint>

#include "media/sprite_bank.h"
#include "platform/gfx.h"
#include "platform/math.h"

// White at alpha a (clamped), the colour every board piece is modulated with.
inline uint32_t White(float a) { return ArgbWithAlpha(0xFFFFFFu, a); }

// One step of an animation drawn at (x, y) as a temporary instance.
void DrawBankStep(const CSpriteBank& bank, int animation, int step, float x, float y,
                  uint32_t argb);
// The same step at (0, 0) under the sprite transform scale s, rotation r, translation (x, y); the
// transform is identity again afterwards.
void DrawBankStepAt(const CSpriteBank& bank, int animation, int step, float s, float r, float x,
                    float y, uint32_t argb);

// Each flushes the sprite batch first, so what was queued is drawn under the state it was for.
void FlushSprites();
void SetWorld(const Mat4& m);
void SetAdditive(bool on);  // source alpha onto one, or back to inverse source alpha
