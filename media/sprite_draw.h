// The few sprite-batch calls of the banks and fonts, in one place: a textured rectangle at a
// position with a modulate colour (zero centre), the batch's transform, and the float-to-int
// truncation every clipped or scaled draw uses.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/math.h"

// Queues one sprite on the frame's batch; nothing without a batch, texture or area.
void DrawSprite(gfx::TextureId texture, const ::Rect& source, float x, float y, uint32_t argb);
void SetSpriteTransform(const Mat4& m);

// Truncation toward zero that saturates instead of overflowing (NaN gives 0): hostile sizes or
// tiny scales must not turn into undefined conversions.
int TruncToInt(double f);
