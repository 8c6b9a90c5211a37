/*
 * Forwards draws and transform changes to the shared g_pSprite batch, does nothing while that is
 * null, and clamps doubles into int range.
 */
#include "media/sprite_draw.h"

#include <cmath>
#include <limits>

#include "base/device_state.h"
#include "platform/sprite.h"

void DrawSprite(gfx::TextureId texture, const ::Rect& source, float x, float y, uint32_t argb) {
  if (!g_pSprite) return;
  const Vec3 position{x, y, 0.0f};
  gfx::Draw(g_pSprite, texture, &source, nullptr, &position, argb);
}

void SetSpriteTransform(const Mat4& m) {
  if (g_pSprite) gfx::SetTransform(g_pSprite, m);
}

int TruncToInt(double f) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(f)) return 0;
  if (f >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (f <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}
