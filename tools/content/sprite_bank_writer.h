// The ".spr" sprite bank writer (also used for the glyph tables of the bitmap fonts).
//
// A bank is five record lists that point at each other by index: rects cut pictures out of the
// bank's textures, parts place rects in a frame, steps show a frame for a time, animations list
// steps. The header's two masks choose each field class's width (1, 2 or 4 bytes); scene banks
// use flags 0x366F with masks 0x3FFF / 0x0800, which makes every field 2 bytes and the step value
// 4 bytes. SpriteBankBytes checks every index and every value against the width it is written in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SprRect {
  uint8_t texture = 0;
  int x = 0, y = 0, w = 0, h = 0;
};
struct SprPart {
  int rect = 0;
  int ox = 0, oy = 0;
  int extra = 0;
};
struct SprPoint {
  int x = 0, y = 0, z = 0;
};
struct SprFrame {
  std::vector<int> parts;
  int hx = 0, hy = 0, hw = 0, hh = 0;
  std::vector<SprPoint> points;
};
struct SprStep {
  int frame = 0;
  int duration = 1;  // hundredths of a second
  int dx = 0, dy = 0;
  uint32_t value = 0;
};
struct SprAnim {
  uint32_t flags = 0;  // bit 0: loop
  std::vector<int> steps;
};

namespace spr {
constexpr uint16_t kNames = 0x0001, kRects = 0x0002, kRectTexture = 0x0004, kParts = 0x0008,
                   kPartExtra = 0x0010, kFrames = 0x0020, kHitBoxes = 0x0040, kPoints = 0x0080,
                   kPointZ = 0x0100, kSteps = 0x0200, kDurations = 0x0400, kMoves = 0x0800,
                   kValues = 0x1000, kAnims = 0x2000;
constexpr uint16_t kSceneFlags = 0x366F, kSceneMaskA = 0x3FFF, kSceneMaskB = 0x0800;
}  // namespace spr

struct SprBank {
  uint16_t flags = spr::kSceneFlags;
  uint16_t maskA = spr::kSceneMaskA;
  uint16_t maskB = spr::kSceneMaskB;
  // Reader fixtures may use a field class that neither mask covers (the reader then reads
  // nothing for it); shipped banks never do.
  bool allowMissingWidths = false;
  std::vector<std::string> textures;
  std::vector<SprRect> rects;
  std::vector<SprPart> parts;
  std::vector<SprFrame> frames;
  std::vector<SprStep> steps;
  std::vector<SprAnim> anims;
};

// The entry's bytes; empty, with the reason on stderr, when a record breaks the format (an index
// out of range, a value too wide for its field, a list over its count byte, a zero duration).
std::vector<uint8_t> SpriteBankBytes(const SprBank& bank, const std::string& what);
