// The search for a clear start for a rising text: rings of candidates ever farther from where
// the text was thrown, nearer ones first, straight down before sideways (the HUD lies mostly
// along the top and the sides, so down is usually the shortest way out).
#include "board/popups.h"

#include <algorithm>
#include <optional>

#include "board/hud_layout.h"

namespace {

constexpr float kStep = 4;     // pixels between candidate rings
constexpr float kReach = 240;  // the farthest a text is moved

bool PathClear(const FrameArea& p, const FrameArea& a, std::span<const FrameArea> taken) {
  if (p.x0 < a.x0 || p.x1 > a.x1 || p.y0 < a.y0 || p.y1 > a.y1) return false;
  if (HudCovers(p.x0, p.y0, p.x1, p.y1)) return false;
  return std::none_of(taken.begin(), taken.end(),
                      [&p](const FrameArea& t) { return p.Overlaps(t); });
}

std::optional<PopupAnchor> NearestClear(float x, float y, const PopupExtent& e, const FrameArea& a,
                                        std::span<const FrameArea> taken) {
  const float offsets[][2] = {{0, 1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, -1}, {1, -1}, {-1, -1}};
  for (float d = 0; d <= kReach; d += kStep)
    for (const auto& o : offsets) {
      const PopupAnchor c{x + o[0] * d, y + o[1] * d};
      if (PathClear(PopupPath(c, e), a, taken)) return c;
      if (d == 0) break;
    }
  return std::nullopt;
}

}  // namespace

FrameArea PopupPath(PopupAnchor at, const PopupExtent& e) {
  return {at.x - e.halfWidth, at.y - e.above - e.rise, at.x + e.halfWidth, at.y + e.below};
}

PopupAnchor PlacePopup(float x, float y, const PopupExtent& extent, const FrameArea& area,
                       std::span<const FrameArea> taken) {
  if (auto at = NearestClear(x, y, extent, area, taken)) return *at;
  if (!taken.empty())
    if (auto at = NearestClear(x, y, extent, area, {})) return *at;
  const float lowX = area.x0 + extent.halfWidth, highX = area.x1 - extent.halfWidth;
  const float lowY = area.y0 + extent.above + extent.rise, highY = area.y1 - extent.below;
  return {lowX <= highX ? std::clamp(x, lowX, highX) : x,
          lowY <= highY ? std::clamp(y, lowY, highY) : y};
}

std::vector<FrameArea> RisingPopups::Paths() const {
  std::vector<FrameArea> paths;
  for (const Rising& r : m_Rising) paths.push_back(r.path);
  return paths;
}

PopupAnchor RisingPopups::Place(float x, float y, const PopupExtent& extent,
                                const FrameArea& area) {
  const PopupAnchor at = PlacePopup(x, y, extent, area, Paths());
  if (extent.life > 0)
    m_Rising.push_back({PopupPath(at, extent), extent.above + extent.below,
                        extent.rise / extent.life, extent.life});
  return at;
}

// A text gives up what lies below it as it rises: its path's foot follows its own.
void RisingPopups::Age(float dt) {
  for (Rising& r : m_Rising) {
    r.left -= dt;
    r.path.y1 = std::max(r.path.y1 - r.speed * dt, r.path.y0 + r.height);
  }
  std::erase_if(m_Rising, [](const Rising& r) { return r.left <= 0; });
}
