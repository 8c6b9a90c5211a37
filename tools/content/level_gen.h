// The level generator: the 100 regular levels of "levels.sfp", grown along a difficulty curve
// (size, path length, raised ground, void share, the specials each band introduces). Every level is
// built from an integer-seeded generator, so the archive is the same bytes on every run; a level
// that fails the validator is generated again with the next attempt number.
//
// A level is a grid of inner cells (the game adds the void border). Cells are ground (1 plain, 2..4
// raised) or void (a background tile, rim bits, decorations). The walker's path is a simple chain
// of plain-or-raised ground from the start to the exit in which no two cells that are not
// consecutive touch, so the game numbers it 0..K in order and the walker can only go forward.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int kGeneratedLevelCount = 100;

// Special codes of a ground record.
enum GenSpecial : uint8_t {
  SpecialNone = 0,
  SpecialBlocker = 1,
  SpecialHeavyBlocker = 2,
  SpecialHeavyBlock = 3,
  SpecialLocked = 4,
  SpecialChain1 = 5,
  SpecialChain2 = 6,
  SpecialArmoured = 7,
  SpecialBlaster = 8,
};

struct GenCell {
  uint8_t layers = 1;  // 0 void
  uint8_t special = SpecialNone;
  uint8_t path = 0;
  uint8_t voidTile = 0;
  uint8_t voidEdges = 0;
  uint8_t deco[3] = {0xFF, 0xFF, 0xFF};
  uint8_t blasterDirections = 0;  // bits 0 up, 1 right, 2 down, 3 left
  uint8_t blasterRange = 0;
};

struct GenPos {
  int x = 0, y = 0;
  bool operator==(const GenPos&) const = default;
};

struct GeneratedLevel {
  int index = 0;
  int width = 0, height = 0;   // inner cells
  GenPos start, exit;          // over the inner cells, 0-based
  std::vector<GenCell> cells;  // row by row
  std::vector<GenPos> path;    // start first, exit last
  int attempts = 0;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  GenCell& At(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
  const GenCell& At(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
  bool Live(int x, int y) const { return Inside(x, y) && At(x, y).layers > 0; }
};

// A dealt item below a heavy or chained item, with no void between, is an invisible support at
// load: it takes part in no run until that item is gone.
bool HoldsSupport(const GeneratedLevel& level, int x, int y);

// Curve values for one level.
struct LevelParams {
  int width, height, pathLength;
  int raisedPathPercent, maxLayers, offPathRaisedPercent, voidPercent, specialPercent;
};
LevelParams ParamsForLevel(int index);

// The special kinds a level may use, and the level that first shows each one.
int IntroductionLevel(GenSpecial kind);

// One attempt; false when this seed gave no valid level.
bool GenerateLevelAttempt(int index, int attempt, GeneratedLevel& out);
// The first valid attempt (attempts recorded in the level).
GeneratedLevel GenerateLevel(int index);

// The board rests on the walker wherever he stands, and the HUD covers the same cells around him
// at every rest. The cells he needs dug must not lie under it while the player is to dig them
// from there: the raised path cells up to kPlayAhead steps ahead of each path cell, as far as
// the view is wide, and the blockers, locks and chains in the first view, where their tutorials
// point. The generator keeps the whole path that far ahead out from under the HUD.
constexpr int kPlayAhead = 20;
// A blocker, a lock or chains: a special that stays until the player's runs or tools break it.
bool BrokenByThePlayer(uint8_t special);
// Whether `cell` lies under the HUD while the board rests on the walker standing on `rest`.
bool UnderHudFrom(GenPos rest, GenPos cell);
// The first cell to play that the HUD hides, and the path cell the board rests on then; false
// when there is none.
bool FindCellUnderHud(const GeneratedLevel& level, GenPos& rest, GenPos& cell);

// Every rule a level must keep for the game to show and finish it; the broken rule's text in
// `reason` ("L3: ...").
bool ValidateLevel(const GeneratedLevel& level, std::string& reason);

// Figures of a level for the builder's report and the curve checks.
struct LevelMetrics {
  int pathLayers = 0;    // sum over path cells of (layers - 1)
  int specials = 0;      // cells with a special code
  int pathSpecials = 0;  // of those, on the path
  int raisedLeft = 0;    // layers to dig after the game lowers start, exit block and blasters
  float timeLimit = 0;   // as the game computes it
  float timeNeed = 0;    // our estimate of the time a steady player needs
};
LevelMetrics MeasureLevel(const GeneratedLevel& level);

// The level's entry bytes: the 15-byte header and one record per inner cell.
std::vector<uint8_t> LevelBytes(const GeneratedLevel& level);

// Writes Resources/levels.sfp and Resources/levels-report.txt under `out`.
bool BuildGeneratedLevels(const std::filesystem::path& out);
