// The search for a clear start for a rising text: rings of candidates ever farther from where
// the text was thrown, nearer ones first, straight down before sideways (the HUD lies mostly
// along the top and the sides, so down is usually the shortest way out).
#include "board/popups.h"

#include <algorithm>

#include "board/hud_layout.h"

namespace {

constexpr float kStep = 4;     // pixels between candidate rings
constexpr float kReach = 240;  // the farthest a text is moved

bool PathClear(float x, float y, const PopupExtent& e, const FrameArea& a) {
  const float x0 = x - e.halfWidth, x1 = x + e.halfWidth;
  const float y0 = y - e.above - e.rise, y1 = y + e.below;
  return x0 >= a.x0 && x1 <= a.x1 && y0 >= a.y0 && y1 <= a.y1 && !HudCovers(x0, y0, x1, y1);
}

}  // namespace

PopupAnchor PlacePopup(float x, float y, const PopupExtent& extent, const FrameArea& area) {
  const float offsets[][2] = {{0, 1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, -1}, {1, -1}, {-1, -1}};
  for (float d = 0; d <= kReach; d += kStep)
    for (const auto& o : offsets) {
      const float cx = x + o[0] * d, cy = y + o[1] * d;
      if (PathClear(cx, cy, extent, area)) return {cx, cy};
      if (d == 0) break;
    }
  const float lowX = area.x0 + extent.halfWidth, highX = area.x1 - extent.halfWidth;
  const float lowY = area.y0 + extent.above + extent.rise, highY = area.y1 - extent.below;
  return {lowX <= highX ? std::clamp(x, lowX, highX) : x,
          lowY <= highY ? std::clamp(y, lowY, highY) : y};
}
