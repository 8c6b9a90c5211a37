// The levels against the HUD, whose layout the builder reads from the game's own header: the
// board rests with the walker's cell at one place of the frame, so what the HUD hides depends
// only on where a cell lies from him.
#include "board/hud_layout.h"
#include "level_gen.h"

namespace {

bool FindRaisedPathCell(const GeneratedLevel& l, GenPos& rest, GenPos& cell) {
  const int n = static_cast<int>(l.path.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n && j <= i + kPlayAhead; ++j) {
      const GenPos p = l.path[static_cast<size_t>(j)];
      if (l.At(p.x, p.y).layers < 2 || !UnderHudFrom(l.path[static_cast<size_t>(i)], p)) continue;
      rest = l.path[static_cast<size_t>(i)], cell = p;
      return true;
    }
  return false;
}

bool FindSpecialAtStart(const GeneratedLevel& l, GenPos& rest, GenPos& cell) {
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (l.Live(x, y) && BrokenByThePlayer(l.At(x, y).special) && UnderHudFrom(l.start, {x, y})) {
        rest = l.start, cell = {x, y};
        return true;
      }
  return false;
}

}  // namespace

bool BrokenByThePlayer(uint8_t special) {
  return special == SpecialBlocker || special == SpecialHeavyBlocker || special == SpecialLocked ||
         special == SpecialChain1 || special == SpecialChain2 || special == SpecialArmoured;
}

bool UnderHudFrom(GenPos rest, GenPos cell) {
  return RestingCellUnderHud(cell.x - rest.x, cell.y - rest.y);
}

bool FindCellUnderHud(const GeneratedLevel& l, GenPos& rest, GenPos& cell) {
  return FindRaisedPathCell(l, rest, cell) || FindSpecialAtStart(l, rest, cell);
}
