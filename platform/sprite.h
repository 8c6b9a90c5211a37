// The sprite batch: all of the game's 2D drawing goes through one batch begun and ended once per
// frame (g_pSprite).
//
//   CreateSpriteBatch(&batch);            // needs a device; cheap, re-made at every reset
//   Begin(batch, kSpriteAlphaBlend | kSpriteObjectSpace);
//   SetTransform(batch, m); Draw(batch, texture, &rect, &centre, &position, argb); ...
//   Flush(batch);                         // before the game changes a device state itself
//   End(batch);                           // flushes
//
// Each Draw queues one textured quad: the source rectangle (texels of the image, so rectangles
// stay valid inside a padded texture) with its corners moved by -centre + position and then by
// the sprite transform captured at that Draw. A null or stale texture, or an empty or inverted
// rectangle, queues nothing. Sprites are drawn in the order queued.
//
// At the flush the queued sprites go out under the device's state as it is then: world, view
// and projection (object space), blending and its factors, stage-0 filter and addressing. The
// batch never sets those itself (only Begin turns alpha blending on), so the game's point
// sampling, mirrored addressing, additive passes and zoom worlds stay in force inside the batch.
// Sprites are never culled, depth-tested or lit, and stage 1 is off for them.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/math.h"

namespace gfx {

struct SpriteBatch;

enum SpriteFlags : unsigned { kSpriteAlphaBlend = 1, kSpriteObjectSpace = 2 };

int CreateSpriteBatch(SpriteBatch** batch);   // negative (and null) without a device
void ReleaseSpriteBatch(SpriteBatch* batch);  // queued sprites are dropped; null is a no-op
// Fails if already begun; without kSpriteObjectSpace: kUnsupported (the game always asks for it).
// With kSpriteAlphaBlend: blending on, source alpha / inverse source alpha, left on the device.
// Resets the sprite transform to identity.
int Begin(SpriteBatch* batch, unsigned flags);
// source null: the whole texture; centre and position null: 0. Fails outside Begin and for a
// null or stale texture; an empty or inverted rectangle queues nothing and returns 0.
int Draw(SpriteBatch* batch, TextureId texture, const Rect* source, const Vec3* centre,
         const Vec3* position, uint32_t argb);
void SetTransform(SpriteBatch* batch, const Mat4& m);  // applies to later Draws
Mat4 GetTransform(const SpriteBatch* batch);
void Flush(SpriteBatch* batch);
void End(SpriteBatch* batch);
int QueuedSprites(const SpriteBatch* batch);

}  // namespace gfx
