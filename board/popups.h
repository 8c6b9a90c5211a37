// Where the board's rising texts (points, combos, resources) start: over the board and never
// over the HUD nor over one another. A text that would start, or rise, under the HUD's shapes or
// across a text still rising is moved to the nearest place from which its whole path stays clear
// of them and over the board's visible part.
#pragma once

#include <span>
#include <vector>

// A text's extent about its anchor at its starting scale (its largest: the board's texts shrink
// as they rise): half its width, how far it reaches above the anchor (lines stacked over it
// included) and below, how far it rises before it is gone and in how many seconds.
struct PopupExtent {
  float halfWidth, above, below, rise;
  float life = 0;
};

// A rectangle of the 800 x 600 frame.
struct FrameArea {
  float x0, y0, x1, y1;
  constexpr bool Overlaps(const FrameArea& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

struct PopupAnchor {
  float x, y;
};

// What a text anchored at `at` covers of the frame on its whole way up.
FrameArea PopupPath(PopupAnchor at, const PopupExtent& extent);

// The anchor nearest (x, y) from which the text's path lies inside `area`, clear of the HUD and
// of every path in `taken`: (x, y) itself where it already does. Where no place within reach
// keeps clear of `taken` too, the nearest clear of the HUD alone (texts may cross then, the HUD
// stays readable); where none is, (x, y) moved into the area as far as it goes.
PopupAnchor PlacePopup(float x, float y, const PopupExtent& extent, const FrameArea& area,
                       std::span<const FrameArea> taken = {});

// The texts in the air: each keeps the part of the frame it has still to rise through, until it
// is gone. A text placed here keeps off the others.
class RisingPopups {
 public:
  PopupAnchor Place(float x, float y, const PopupExtent& extent, const FrameArea& area);
  void Age(float dt);
  void Clear() { m_Rising.clear(); }
  // What the texts in the air still cover, for a look at them.
  std::vector<FrameArea> Paths() const;

 private:
  struct Rising {
    FrameArea path;
    float height, speed, left;  // the text's own height; pixels a second; seconds to go
  };
  std::vector<Rising> m_Rising;
};
