// The generator's own validator: every rule a level must keep, checked on the level as written.
// The builder may not use the game's loader, so these checks are written from the rules, not
// from the game's code; the game's tests load the built archive with the real loader as well.
#include <algorithm>
#include <cstdlib>

#include "level_gen.h"

namespace {

// The array index is also the bit number in voidEdges and blasterDirections, so reordering these
// entries changes the meaning of both masks in the checks below.
const GenPos kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left, as rim bits

// Returns false so that a check can report and leave in one statement. The default x of -1 marks a
// rule about the whole level and leaves the position out of the text.
bool Fail(std::string& reason, const char* rule, const char* what, int x = -1, int y = -1) {
  reason = std::string(rule) + ": " + what;
  if (x >= 0) reason += " at " + std::to_string(x) + "," + std::to_string(y);
  return false;
}

bool IsPath(const GeneratedLevel& l, int x, int y) { return l.Live(x, y) && l.At(x, y).path; }

// A cell that holds a matchable item from the start.
bool Plain(const GeneratedLevel& l, int x, int y) {
  // Raised ground and path cells count as plain too; only a special, or a support under a heavy or
  // chained item, rules a live cell out.
  return l.Live(x, y) && l.At(x, y).special == SpecialNone && !HoldsSupport(l, x, y);
}

// Slides a window of three over the cell in both directions: for x = 5 the horizontal windows are
// 3..5, 4..6 and 5..7. Only live ground matters here, whatever special stands on it.
bool OnTriple(const GeneratedLevel& l, int x, int y) {
  for (int s = -2; s <= 0; ++s) {
    if (l.Live(x + s, y) && l.Live(x + s + 1, y) && l.Live(x + s + 2, y)) return true;
    if (l.Live(x, y + s) && l.Live(x, y + s + 1) && l.Live(x, y + s + 2)) return true;
  }
  return false;
}

// Diagonal cells do not count, so the path may turn a corner without seeming to touch itself.
int PathNeighbours(const GeneratedLevel& l, int x, int y) {
  int n = 0;
  for (const GenPos& d : kSteps) n += IsPath(l, x + d.x, y + d.y);
  return n;
}

// Runs before the path and special checks, which can then rely on at most 4 layers, known special
// codes on ground and no path mark on void.
bool CheckCells(const GeneratedLevel& l, std::string& reason) {
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      const GenCell& c = l.At(x, y);
      if (c.layers > 4) return Fail(reason, "L5", "more than 4 layers", x, y);
      if (c.layers == 0) {
        if (c.path) return Fail(reason, "L4", "path on a void cell", x, y);
        if (c.voidTile > 15) return Fail(reason, "L5", "void tile above 15", x, y);
        // Cells outside the grid are not live, so no rim faces the border. Ground to the right and
        // below gives 2 | 4 = 6; an extra bit fails just like a missing one.
        uint8_t edges = 0;
        for (int k = 0; k < 4; ++k)
          if (l.Live(x + kSteps[k].x, y + kSteps[k].y)) edges |= static_cast<uint8_t>(1 << k);
        if (c.voidEdges != edges)
          return Fail(reason, "L13", "rim bits disagree with the ground", x, y);
        for (uint8_t d : c.deco)
          if (d != 0xFF && d >= 16) return Fail(reason, "L5", "decoration out of range", x, y);
        continue;
      }
      if (!OnTriple(l, x, y)) return Fail(reason, "L7", "cell on no line of three", x, y);
      if (c.special > SpecialBlaster) return Fail(reason, "L8", "unknown special", x, y);
    }
  return true;
}

// One simple chain: ends with one path neighbour, every other cell with two, all reached from the
// start (so no second piece and no loop), the walk ending at the exit.
bool CheckPath(const GeneratedLevel& l, std::string& reason) {
  if (l.start == l.exit) return Fail(reason, "L2", "start is the exit");
  for (GenPos p : {l.start, l.exit}) {
    if (!IsPath(l, p.x, p.y)) return Fail(reason, "L2", "start or exit off the path", p.x, p.y);
    if (l.At(p.x, p.y).layers != 1 || l.At(p.x, p.y).special)
      return Fail(reason, "L2", "start or exit raised or special", p.x, p.y);
    if (PathNeighbours(l, p.x, p.y) != 1)
      return Fail(reason, "L3", "path end with a side branch", p.x, p.y);
  }
  int total = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      if (!IsPath(l, x, y)) continue;
      ++total;
      if (!(GenPos{x, y} == l.start) && !(GenPos{x, y} == l.exit) && PathNeighbours(l, x, y) != 2)
        return Fail(reason, "L3", "path cell touching more than its two neighbours", x, y);
    }
  // prev starts outside the grid, so it matches no neighbour. After the counts above, each step
  // has one path cell to go to besides the one just left. walked includes the start: a path of 12
  // cells must end with walked at 12. A separate closed ring passes the neighbour counts but
  // leaves walked below total, which is how it is caught.
  GenPos prev{-1, -1}, at = l.start;
  int walked = 1;
  while (!(at == l.exit) && walked <= total) {
    GenPos next = prev;
    for (const GenPos& d : kSteps) {
      GenPos n{at.x + d.x, at.y + d.y};
      if (IsPath(l, n.x, n.y) && !(n == prev)) next = n;
    }
    prev = at;
    at = next;
    ++walked;
  }
  if (!(at == l.exit) || walked != total)
    return Fail(reason, "L3", "path does not run from start to exit");
  return true;
}

// The cells under a heavy or chained item, down to the next void: they hold supports.
bool SupportsHold(const GeneratedLevel& l, int x, int y, bool pathCell, bool raisedCell) {
  // True means needed ground was found, which the callers treat as a broken rule. The scan ends at
  // the first void, so ground beyond it does not matter; the flags choose whether path cells,
  // raised cells or both count as needed.
  for (int row = y + 1; row < l.height && l.Live(x, row); ++row) {
    if (pathCell && l.At(x, row).path) return true;
    if (raisedCell && l.At(x, row).layers > 1) return true;
  }
  return false;
}

bool InLine(const GeneratedLevel& l, int x, int y) {
  return (Plain(l, x - 1, y) && Plain(l, x + 1, y)) || (Plain(l, x - 2, y) && Plain(l, x - 1, y)) ||
         (Plain(l, x + 1, y) && Plain(l, x + 2, y)) || (Plain(l, x, y - 2) && Plain(l, x, y - 1));
}

// A path blaster fires along (x, y)'s row or column towards it and reaches it.
bool OnBlasterLine(const GeneratedLevel& l, int x, int y) {
  // Steps back from the cell against direction k, so a blaster found there must have bit k set to
  // fire this way. The range counts the blaster's own cell: at x = 2, firing right with range 4,
  // it reaches cells 3 to 5. Void in between does not end the search.
  for (int k = 0; k < 4; ++k)
    for (int d = 1; d <= 9; ++d) {
      int bx = x - kSteps[k].x * d, by = y - kSteps[k].y * d;
      if (!l.Inside(bx, by)) break;
      const GenCell& b = l.At(bx, by);
      if (b.special == SpecialBlaster && b.path && l.Live(bx, by) &&
          (b.blasterDirections & (1 << k)) && d <= b.blasterRange - 1)
        return true;
    }
  return false;
}

// Expects a live cell. The blaster count is passed by reference because its limit holds for the
// level, not for one cell.
bool CheckSpecial(const GeneratedLevel& l, int x, int y, int& blasters, std::string& reason) {
  const GenCell& c = l.At(x, y);
  bool raisedPath = c.path && c.layers > 1;
  switch (c.special) {
    case SpecialHeavyBlock:
      if (raisedPath) return Fail(reason, "L8", "heavy block on a raised path cell", x, y);
      // Both flags are set, so raised ground below is refused even off the path, unlike for the
      // other kinds.
      if (SupportsHold(l, x, y, true, true))
        return Fail(reason, "L9", "heavy block over needed ground", x, y);
      if (!OnBlasterLine(l, x, y))
        return Fail(reason, "L9", "heavy block on no path blaster's line", x, y);
      break;
    case SpecialArmoured:
      if (raisedPath || SupportsHold(l, x, y, true, false))
        return Fail(reason, "L10", "armoured blocker above the path", x, y);
      break;
    case SpecialHeavyBlocker: {
      bool breakable = false;
      for (const GenPos& d : kSteps)
        breakable = breakable || (Plain(l, x + d.x, y + d.y) && OnTriple(l, x + d.x, y + d.y));
      if (!breakable) return Fail(reason, "L8", "heavy blocker no run can reach", x, y);
      if (SupportsHold(l, x, y, true, false))
        return Fail(reason, "L8", "heavy blocker above the path", x, y);
      break;
    }
    case SpecialLocked:
    case SpecialChain1:
    case SpecialChain2:
      if (!InLine(l, x, y))
        return Fail(reason, "L12", "locked or chained item no run can include", x, y);
      // Only chains are kept from standing above the path; a locked item may.
      if (c.special != SpecialLocked && SupportsHold(l, x, y, true, false))
        return Fail(reason, "L8", "chained item above the path", x, y);
      break;
    case SpecialBlaster:
      ++blasters;
      // The nine steps in OnBlasterLine match the upper limit of 10, so the two must change
      // together.
      if (c.blasterRange < 2 || c.blasterRange > 10 || c.blasterDirections == 0 ||
          c.blasterDirections > 15)
        return Fail(reason, "L11", "blaster range or directions", x, y);
      break;
    default: break;
  }
  return true;
}

bool CheckSpecials(const GeneratedLevel& l, std::string& reason) {
  int blasters = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (l.Live(x, y) && !CheckSpecial(l, x, y, blasters, reason)) return false;
  if (blasters > 6) return Fail(reason, "L11", "more than 6 blasters");
  // A kind's first level shows one near the start.
  for (int kind = SpecialBlocker; kind <= SpecialBlaster; ++kind) {
    if (IntroductionLevel(static_cast<GenSpecial>(kind)) != l.index) continue;
    // Near means a 13 x 13 square centred on the start: an offset of (6, 6) counts, (7, 0) does
    // not.
    bool near = false;
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width; ++x)
        near = near || (l.Live(x, y) && l.At(x, y).special == kind &&
                        std::max(std::abs(x - l.start.x), std::abs(y - l.start.y)) <= 6);
    if (!near) return Fail(reason, "L16", "new special not shown near the start");
  }
  return true;
}

}  // namespace

LevelMetrics MeasureLevel(const GeneratedLevel& l) {
  LevelMetrics m;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      const GenCell& c = l.At(x, y);
      if (!c.layers) continue;
      if (c.path) m.pathLayers += c.layers - 1;
      if (c.special) ++m.specials;
      if (c.special && c.path) ++m.pathSpecials;
      // Layers the game takes away itself are no digging work: those of blasters, the start and
      // the 3 x 3 block around the exit. They still count in pathLayers.
      bool lowered = c.special == SpecialBlaster || (GenPos{x, y} == l.start) ||
                     (std::abs(x - l.exit.x) <= 1 && std::abs(y - l.exit.y) <= 1);
      if (!lowered) m.raisedLeft += c.layers - 1;
    }
  // With 20 path layers, 6 specials of which 2 are on the path, and 40 path cells, the limit is
  // 180 + 100 + 60 = 340 and the need 70 + 20 + 8 = 98.
  m.timeLimit =
      180.0f + 5.0f * static_cast<float>(m.pathLayers) + 10.0f * static_cast<float>(m.specials);
  m.timeNeed = 3.5f * static_cast<float>(m.pathLayers) + 0.5f * static_cast<float>(l.path.size()) +
               4.0f * static_cast<float>(m.pathSpecials);
  return m;
}

// The order matters: At does no bounds check, so the size and cell count must hold before any cell
// is read. The first broken rule ends the validation, and reason is left untouched when the level
// passes.
bool ValidateLevel(const GeneratedLevel& l, std::string& reason) {
  if (l.width < 8 || l.height < 8 || l.width > 255 || l.height > 255)
    return Fail(reason, "L1", "inner grid below 8 x 8 or above 255");
  if (static_cast<int>(l.cells.size()) != l.width * l.height)
    return Fail(reason, "L14", "cell count");
  if (!l.Inside(l.start.x, l.start.y) || !l.Inside(l.exit.x, l.exit.y))
    return Fail(reason, "L2", "start or exit outside");
  if (!CheckCells(l, reason) || !CheckPath(l, reason) || !CheckSpecials(l, reason)) return false;
  GenPos rest, cell;
  if (FindCellUnderHud(l, rest, cell)) {
    Fail(reason, "L17", "cell to play under the HUD", cell.x, cell.y);
    reason += " while the board rests on " + std::to_string(rest.x) + "," + std::to_string(rest.y);
    return false;
  }
  LevelMetrics m = MeasureLevel(l);
  if (m.raisedLeft <= 0) return Fail(reason, "L6", "nothing left to dig");
  // Raised layers and specials add more to the limit than 1.25 times what they add to the need, so
  // only a long path can fail: with neither, one of more than 288 cells.
  if (m.timeLimit < 1.25f * m.timeNeed) return Fail(reason, "L15", "time limit too tight");
  return true;
}
