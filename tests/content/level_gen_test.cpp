#include <gtest/gtest.h>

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
    for (const GenCell& c : a.cells) records += c.layers == 0 ? 6 : c.special == SpecialBlaster ? 5 : 3;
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
      {"L3", [](GeneratedLevel& l) {
         // A path cell beside the second path cell that is not on the chain.
         GenPos p = l.path[2];
         for (GenPos d : {GenPos{0, -1}, {0, 1}, {1, 0}, {-1, 0}})
           if (l.Live(p.x + d.x, p.y + d.y) && !l.At(p.x + d.x, p.y + d.y).path) {
             l.At(p.x + d.x, p.y + d.y).path = 1;
             return;
           }
       }},
      {"L5", [](GeneratedLevel& l) { l.At(0, 0).layers = 5; }},
      {"L11", [](GeneratedLevel& l) {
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

// A heavy blocker breaks only by a run beside it; the cell below it holds a support, so a
// neighbour there does not count.
TEST(LevelGen, HeavyBlockerNeedsARunBesideOrAboveIt) {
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
  l.At(4, 4).special = SpecialHeavyBlocker;
  for (GenPos p : {GenPos{4, 3}, {3, 4}, {5, 4}}) l.At(p.x, p.y).special = SpecialBlocker;
  std::string reason;
  EXPECT_FALSE(ValidateLevel(l, reason));
  EXPECT_EQ(reason.substr(0, 2), "L8") << reason;
  l.At(5, 4).special = SpecialNone;
  EXPECT_TRUE(ValidateLevel(l, reason)) << reason;
}

}  // namespace
