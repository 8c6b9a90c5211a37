// Resources/levels.sfp until the level generator lands: five hand-made levels, repeated to fill
// the 100 entries. Each keeps every rule of a valid level (one simple path from start to exit,
// raised ground that survives the exit's lowering, every live cell on a line of three, void rims
// only next to ground, specials close to the start the first time they appear).
#include <cstdio>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "level_writer.h"
#include "stages.h"

namespace {

// '.' ground, '2'-'4' raised ground, '~' void, 'S' start, 'E' exit, 'o' path, 'P' raised path
// (2 layers), 'R' raised path (3 layers), 'b' blocker, 'k' locked item.
const std::vector<std::vector<std::string>> kMaps = {
    {"..............", ".So...........", "..o...........", "..oPP22.......", "..2.P22.......",
     "....oPoo......", ".......o......", ".......ooooE..", "..............", ".............."},
    {"~~~...........", "~~............", "~...S.........", "....o..33.....", "..22oRRR3.....",
     "..22...o......", ".......o......", ".~~~...oooE...", ".~~~..........", ".............."},
    {"..............", ".ooooS........", ".o............", ".o..b.........", ".oPPPo..2222..",
     "....bo..2332..", ".....o..2332..", ".....oooPPoo..", "...........E..", ".............."},
    {"..............", "..............", ".S..22...33...", ".o..22...33...", ".oPPPPo..33...",
     "......o.......", ".k....oRRo....", ".........o....", ".........oooE.", ".............."},
    {"................", "................", "..S.............", "..o....222......",
     "..o...23332.....", "..oPPR34443.....", ".....o23332.....", ".....o.222......",
     ".....oPPPo......", ".........o......", ".........oooE...", "................"},
};

LevelCell CellOf(char c) {
  LevelCell cell;
  switch (c) {
    case '~': cell.layers = 0; break;
    case '2': case '3': case '4': cell.layers = static_cast<uint8_t>(c - '0'); break;
    case 'S': case 'E': case 'o': cell.path = 1; break;
    case 'P': cell.layers = 2, cell.path = 1; break;
    case 'R': cell.layers = 3, cell.path = 1; break;
    case 'b': cell.special = 1; break;
    case 'k': cell.special = 4; break;
    default: break;
  }
  return cell;
}

// Rims face live ground; tiles cycle through the map's theme (water, chasm, meadow) and about a
// third of the void cells carry a decoration.
void DressVoid(LevelData& l, int theme) {
  const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
  for (int y = 0; y < l.rows; ++y) {
    for (int x = 0; x < l.columns; ++x) {
      LevelCell& c = l.At(x, y);
      if (c.layers != 0) continue;
      c.voidTile = static_cast<uint8_t>(1 + theme * 5 + (x + 2 * y) % 5);
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx >= 0 && ny >= 0 && nx < l.columns && ny < l.rows && l.At(nx, ny).layers > 0)
          c.voidEdges = static_cast<uint8_t>(c.voidEdges | (1 << k));
      }
      if ((x * 7 + y * 3) % 3 == 0) c.deco[0] = static_cast<uint8_t>((x * 5 + y * 11) % 16);
    }
  }
}

LevelData MakeLevel(int index) {
  const std::vector<std::string>& map = kMaps[static_cast<size_t>(index) % kMaps.size()];
  LevelData l;
  l.index = static_cast<uint16_t>(index);
  l.rows = static_cast<int>(map.size());
  l.columns = static_cast<int>(map[0].size());
  for (int y = 0; y < l.rows; ++y) {
    for (int x = 0; x < l.columns; ++x) {
      char c = map[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == 'S') l.startX = x, l.startY = y;
      if (c == 'E') l.exitX = x, l.exitY = y;
      l.cells.push_back(CellOf(c));
    }
  }
  DressVoid(l, index % 3);
  return l;
}

}  // namespace

bool BuildLevels(const std::filesystem::path& out) {
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d-level", i);
    std::vector<uint8_t> bytes = LevelBytes(MakeLevel(i));
    if (bytes.empty()) return false;
    entries.push_back({name, std::move(bytes)});
  }
  return WriteArchive(out / "Resources" / "levels.sfp", entries);
}
