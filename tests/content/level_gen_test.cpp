#include <gtest/gtest.h>

#include "board/hud_layout.h"
#include "level_gen.h"

namespace {

TEST(LevelGen, EveryLevelIsValidRepeatableAndGrowsAlongTheCurve) {
  int previousArea = 0, shrinks = 0;
  for (int i = 0; i < kGeneratedLevelCount; ++i) {
    GeneratedLevel a = GenerateLevel(i);
    ASSERT_GT(a.attempts, 0) << "level " << i;
    std::string reason;
    EXPECT_TRUE(ValidateLevel(a, reason)) << "level " << i << ": " << reason;
    std::vector<uint8_t> bytes = LevelBytes(a);
    EXPECT_EQ(bytes, LevelBytes(GenerateLevel(i))) << "level " << i << " differs between runs";
    size_t records = 0;
    for (const GenCell& c : a.cells)
      records += c.layers == 0 ? 6 : c.special == SpecialBlaster ? 5 : 3;
    EXPECT_EQ(bytes.size(), 15 + records) << "level " << i;
    int area = a.width * a.height;
    shrinks += area < previousArea;
    previousArea = area;
  }
  EXPECT_LE(shrinks, 10);  // only the breathers step back
}

TEST(LevelGen, ValidatorCatchesBrokenRules) {
  struct Case {
    const char* rule;
    void (*spoil)(GeneratedLevel&);
  };
  const Case cases[] = {
      {"L2", [](GeneratedLevel& l) { l.At(l.start.x, l.start.y).layers = 2; }},
      {"L3",
       [](GeneratedLevel& l) {
         // A path cell beside the second path cell that is not on the chain.
         GenPos p = l.path[2];
         for (GenPos d : {GenPos{0, -1}, {0, 1}, {1, 0}, {-1, 0}})
           if (l.Live(p.x + d.x, p.y + d.y) && !l.At(p.x + d.x, p.y + d.y).path) {
             l.At(p.x + d.x, p.y + d.y).path = 1;
             return;
           }
       }},
      {"L5", [](GeneratedLevel& l) { l.At(0, 0).layers = 5; }},
      {"L11",
       [](GeneratedLevel& l) {
         GenCell& c = l.At(l.path[3].x, l.path[3].y);
         c.special = SpecialBlaster, c.layers = 1, c.blasterDirections = 1, c.blasterRange = 11;
       }},
  };
  for (const Case& c : cases) {
    GeneratedLevel l = GenerateLevel(3);
    c.spoil(l);
    std::string reason;
    EXPECT_FALSE(ValidateLevel(l, reason)) << c.rule;
    EXPECT_EQ(reason.substr(0, reason.find(':')), c.rule) << reason;
  }
}

// A hand-made 8 x 8 level, valid as it stands: the path along row 1, one raised cell.
GeneratedLevel SmallLevel() {
  GeneratedLevel l;
  l.index = 50;
  l.width = l.height = 8;
  l.cells.assign(64, GenCell{});
  for (int x = 1; x <= 6; ++x) {
    l.At(x, 1).path = 1;
    l.path.push_back({x, 1});
  }
  l.start = {1, 1}, l.exit = {6, 1};
  l.At(1, 6).layers = 2;
  return l;
}

// Runs must be able to reach a heavy blocker, a locked or a chained item through cells that hold
// matchable items: the cells below a heavy or chained item hold invisible supports instead.
TEST(LevelGen, SpecialsNeedRunsThroughCellsThatHoldItems) {
  struct Case {
    const char* name;
    std::vector<std::pair<GenPos, GenSpecial>> specials;
    bool valid;
  };
  const Case cases[] = {
      {"heavy blocker reached from the right",
       {{{4, 4}, SpecialHeavyBlocker}, {{4, 3}, SpecialBlocker}, {{3, 4}, SpecialBlocker}},
       true},
      {"heavy blocker reached only through its support",
       {{{4, 4}, SpecialHeavyBlocker},
        {{4, 3}, SpecialBlocker},
        {{3, 4}, SpecialBlocker},
        {{5, 4}, SpecialBlocker}},
       false},
      {"locked item beside two dealt items",
       {{{4, 5}, SpecialLocked}, {{4, 3}, SpecialBlocker}},
       true},
      {"locked item beside two supports",
       {{{4, 5}, SpecialLocked},
        {{3, 3}, SpecialChain1},
        {{5, 3}, SpecialChain1},
        {{4, 3}, SpecialBlocker},
        {{2, 5}, SpecialBlocker},
        {{6, 5}, SpecialBlocker}},
       false},
  };
  for (const Case& c : cases) {
    GeneratedLevel l = SmallLevel();
    for (auto [at, kind] : c.specials) l.At(at.x, at.y).special = kind;
    std::string reason;
    EXPECT_EQ(ValidateLevel(l, reason), c.valid) << c.name << ": " << reason;
    if (!c.valid) {
      EXPECT_TRUE(reason.starts_with("L8") || reason.starts_with("L12"))
          << c.name << ": " << reason;
    }
  }
}

}  // namespace

// Only a projectile breaks a heavy block: a path blaster must fire along its line and reach it
// (a projectile samples the cells up to its range less one).
TEST(LevelGen, HeavyBlocksLieOnAPathBlastersLine) {
  struct Case {
    const char* name;
    uint8_t directions, range;
    bool valid;
  };
  const Case cases[] = {
      {"no blaster", 0, 0, false},
      {"firing down, reaching it", 4, 4, true},
      {"firing down, one cell short", 4, 3, false},
      {"firing up and sideways", 1 | 2 | 8, 10, false},
  };
  for (const Case& c : cases) {
    GeneratedLevel l = SmallLevel();
    l.At(4, 4).special = SpecialHeavyBlock;
    if (c.directions) {
      GenCell& b = l.At(4, 1);
      b.special = SpecialBlaster, b.blasterDirections = c.directions, b.blasterRange = c.range;
    }
    std::string reason;
    EXPECT_EQ(ValidateLevel(l, reason), c.valid) << c.name << ": " << reason;
    if (!c.valid) {
      EXPECT_TRUE(reason.starts_with("L9")) << c.name << ": " << reason;
    }
  }
  // and the generator keeps its heavy blocks, aiming blasters at them
  int blocks = 0;
  for (int i = 30; i < kGeneratedLevelCount; ++i)
    for (const GenCell& cell : GenerateLevel(i).cells) blocks += cell.special == SpecialHeavyBlock;
  EXPECT_GE(blocks, 20);
}

namespace {

// Where the HUD hides a cell while the board rests on the walker, worked out from the frame: the
// cell's place on screen from the walker's (at kBoardRestX, kBoardRestY) and the HUD's shapes.
bool HiddenAtRest(GenPos walker, GenPos cell) {
  const float x = kBoardRestX + 40.0f * float(cell.x - walker.x) + 20;
  const float y = kBoardRestY + 40.0f * float(cell.y - walker.y) + 20;
  return HudCovers(x - 10, y - 10, x + 10, y + 10);
}

}  // namespace

// Wherever the walker stands, the raised path cells of the stretch ahead are seen and can be
// pressed, and so can the blockers, locks and chains of the first view.
TEST(LevelGen, NoCellToPlayLiesUnderTheHudWhereverTheBoardRests) {
  for (int i = 0; i < kGeneratedLevelCount; ++i) {
    const GeneratedLevel l = GenerateLevel(i);
    for (size_t rest = 0; rest < l.path.size(); ++rest)
      for (size_t j = rest + 1; j < l.path.size() && j <= rest + kPlayAhead; ++j) {
        const GenPos p = l.path[j];
        EXPECT_FALSE(l.At(p.x, p.y).layers > 1 && HiddenAtRest(l.path[rest], p))
            << "level " << i << ": path cell " << j << " under the HUD from path cell " << rest;
      }
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width; ++x) {
        const int s = l.Live(x, y) ? l.At(x, y).special : int(SpecialNone);
        EXPECT_FALSE(s != SpecialNone && s != SpecialBlaster && s != SpecialHeavyBlock &&
                     HiddenAtRest(l.start, {x, y}))
            << "level " << i << ": special " << s << " at " << x << "," << y
            << " under the HUD at the start";
      }
  }
}

namespace {

// A 14 x 10 level with the path along row 8 from (1, 8) to (12, 8), one raised cell beside the
// start: the walker's view reaches the HUD's top strip seven rows up and the time gauge nine
// cells to the right.
GeneratedLevel LowLevel() {
  GeneratedLevel l;
  l.index = 50;
  l.width = 14, l.height = 10;
  l.cells.assign(140, GenCell{});
  for (int x = 1; x <= 12; ++x) {
    l.At(x, 8).path = 1;
    l.path.push_back({x, 8});
  }
  l.start = {1, 8}, l.exit = {12, 8};
  l.At(3, 8).layers = 2;
  return l;
}

// The path turned up the sixth column to row 1 and on to (8, 1).
void ClimbToTheTop(GeneratedLevel& l) {
  for (int x = 7; x <= 12; ++x) l.At(x, 8).path = 0;
  l.path.resize(6);
  for (int y = 7; y >= 1; --y) l.path.push_back({6, y});
  l.path.push_back({7, 1});
  l.path.push_back({8, 1});
  for (const GenPos& p : l.path) l.At(p.x, p.y).path = 1;
  l.exit = {8, 1};
}

}  // namespace

TEST(LevelGen, ValidatorFindsCellsToPlayUnderTheHud) {
  struct Case {
    const char* name;
    void (*change)(GeneratedLevel&);
    bool valid;
  };
  const Case cases[] = {
      {"as made", [](GeneratedLevel&) {}, true},
      {"raised path cell under the time gauge, nine cells on",
       [](GeneratedLevel& l) { l.At(10, 8).layers = 2; }, false},
      {"raised path cell eight cells on, left of the gauge",
       [](GeneratedLevel& l) { l.At(9, 8).layers = 2; }, true},
      {"raised path cell seven rows up, under the top strip",
       [](GeneratedLevel& l) {
         ClimbToTheTop(l);
         l.At(6, 1).layers = 2;
       },
       false},
      {"raised path cell six rows up, the strip's edge over its rim",
       [](GeneratedLevel& l) {
         ClimbToTheTop(l);
         l.At(6, 2).layers = 2;
       },
       true},
      {"lock under the streak dial in the first view",
       [](GeneratedLevel& l) { l.At(9, 3).special = SpecialLocked; }, false},
      {"lock in the open in the first view",
       [](GeneratedLevel& l) { l.At(5, 3).special = SpecialLocked; }, true},
      {"blaster under the streak dial: the walker fires it",
       [](GeneratedLevel& l) {
         GenCell& c = l.At(9, 3);
         c.special = SpecialBlaster, c.blasterDirections = 4, c.blasterRange = 2;
       },
       true},
  };
  for (const Case& c : cases) {
    GeneratedLevel l = LowLevel();
    c.change(l);
    std::string reason;
    EXPECT_EQ(ValidateLevel(l, reason), c.valid) << c.name << ": " << reason;
    if (!c.valid) {
      EXPECT_TRUE(reason.starts_with("L17")) << c.name << ": " << reason;
    }
  }
}
