// Writes the generated levels: each level's entry bytes, the "levels.sfp" archive and a report of
// the figures the curve is judged by.
#include <cstdio>
#include <fstream>

#include "archive_writer.h"
#include "byte_writer.h"
#include "level_gen.h"

// A record's length follows from its layers and special, so a reader has to decode the cells in
// turn. An 8 x 8 level with 4 void cells and 1 blaster takes 15 + 24 + 5 + 59 * 3 = 221 bytes. The
// LevelBytes for LevelData writes the same layout, so a format change belongs in both.
std::vector<uint8_t> LevelBytes(const GeneratedLevel& l) {
  ByteWriter w;
  w.U8(1);  // our format tag; the game skips it
  w.U16(static_cast<uint32_t>(l.index));
  w.U8(static_cast<uint32_t>(l.width));   // column factor A
  w.U8(static_cast<uint32_t>(l.height));  // row factor A
  w.U8(1);
  w.U8(1);
  w.U16(static_cast<uint32_t>(l.start.x));
  w.U16(static_cast<uint32_t>(l.start.y));
  w.U16(static_cast<uint32_t>(l.exit.x));
  w.U16(static_cast<uint32_t>(l.exit.y));
  for (const GenCell& c : l.cells) {
    w.U8(c.layers);
    if (c.layers == 0) {
      w.U8(c.voidTile);
      w.U8(c.voidEdges);
      for (uint8_t d : c.deco) w.U8(d);
      continue;
    }
    w.U8(c.special);
    w.U8(c.path);
    if (c.special == SpecialBlaster) {
      w.U8(c.blasterDirections);
      w.U8(c.blasterRange);
    }
  }
  return w.Take();
}

bool BuildGeneratedLevels(const std::filesystem::path& out) {
  std::vector<ArchiveEntry> entries;
  std::string report = "level size path pathLayers specials limit need ratio attempts\n";
  for (int i = 0; i < kGeneratedLevelCount; ++i) {
    GeneratedLevel level = GenerateLevel(i);
    // Zero attempts is the sign that no seed gave a valid level. Since the archive is written
    // after the loop, one failed level leaves the files on disk as they were.
    if (level.attempts == 0) {
      std::fprintf(stderr, "orvandel-content: level %d: no valid level after 1000 attempts\n", i);
      return false;
    }
    LevelMetrics m = MeasureLevel(level);
    char line[160];
    std::snprintf(line, sizeof line, "%3d %2dx%-2d %3zu %4d %3d %6.0f %6.1f %5.2f %d\n", i,
                  level.width, level.height, level.path.size(), m.pathLayers, m.specials,
                  m.timeLimit, m.timeNeed, m.timeLimit / m.timeNeed, level.attempts);
    report += line;
    char name[16];
    std::snprintf(name, sizeof name, "%03d-level", i);
    entries.push_back({name, LevelBytes(level)});
  }
  // The archive goes first; if it fails, no report is written.
  if (!WriteArchive(out / "Resources" / "levels.sfp", entries)) return false;
  std::vector<uint8_t> text(report.begin(), report.end());
  return WriteFileBytes(out / "levels-report.txt", text);
}
