// The board's constant tables.
#include "board/board_types.h"
#include "board/hud_layout.h"

const Offset g_Directions[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

const float g_ToolChargeThresholds[4] = {10, 15, 20, 25};

namespace {

// Drops the fraction of a button's position, so the icon table follows the HUD layout instead of
// repeating its numbers.
constexpr Offset ToolCorner(int k) {
  return {static_cast<int>(kHudToolButtons[k].x), static_cast<int>(kHudToolButtons[k].y)};
}

}  // namespace

const Offset g_ToolIconPositions[4] = {ToolCorner(0), ToolCorner(1), ToolCorner(2), ToolCorner(3)};

const uint32_t g_ItemColours[14] = {
    0xFFFB5F0A, 0xFFF5E441, 0xFFF5E441, 0xFFF5E441, 0xFFF5E441, 0xFF56AC00, 0xFFC20036,
    0xFFC20036, 0xFFC20036, 0xFF00E9F5, 0xFFB63ACE, 0xFFBD5D0E, 0xFFBD5D0E, 0xFFBD5D0E,
};

// The last row is the 5x5 square without its four corners, hence 21 entries and not 25. Moving an
// entry to another row changes the shape of the smaller blasts.
const Offset g_BlastOffsets[21] = {
    {0, 0},  {1, 0},  {0, 1},  {-1, 0},  {0, -1},                               // plus
    {1, -1}, {1, 1},  {-1, 1}, {-1, -1},                                        // square
    {0, -2}, {2, 0},  {0, 2},  {-2, 0},                                         // diamond
    {1, -2}, {2, -1}, {2, 1},  {1, 2},   {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2},  // 5x5
};

const float g_DebrisGravity[2] = {0, 1000};

// These counts are the running row ends of g_BlastOffsets: 5, then 4, 4 and 8 more.
int BlastCellCount(int power) {
  switch (power) {
    case 1: return 5;
    case 2: return 9;
    case 3: return 13;
    case 4: return 21;
    default: return 1;
  }
}
