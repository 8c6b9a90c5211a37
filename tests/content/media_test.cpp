// media.sfp: every entry the game names, each bank's structure, and the animations, steps,
// loop flags, hit boxes and anchors the game's code relies on. The expectations are written out
// here from the content manifest, independent of the builder's art code.
#include <gtest/gtest.h>

#include <map>

#include "board/hud_layout.h"
#include "media/media_entries.h"
#include "pack_reader.h"

namespace {

// The pack is read once, on the first call, and all the tests here share that copy. When its
// directory does not add up, ReadPack returns no entries, so the `at()` in EntryBytes throws
// instead of reading out of range.
const Pack& Media() {
  static Pack p = ReadPack(BinDir() / "Resources" / "media.sfp");
  return p;
}
const std::vector<uint8_t>& EntryBytes(int i) {
  return Media().entries.at(static_cast<size_t>(i)).bytes;
}
Bank BankAt(int i) { return ParseBank(EntryBytes(i)); }

// Clearing the lowest set bit leaves zero only for a power of two: 512 & 511 is 0, but 800 & 799
// is 768. Zero would pass that step too, hence the `v > 0` test.
bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every sprite bank the game loads, as the entry table lists them.
const std::vector<int>& Banks() {
  // The kind test sits in the inner loop's condition, so a row that is not a bank adds nothing,
  // and a bank row adds one entry for each of its `count`.
  static const std::vector<int> banks = [] {
    std::vector<int> all;
    for (const MediaEntries& row : kMediaEntries)
      for (int i = 0; row.kind == MediaKind::Bank && i < row.count; ++i)
        all.push_back(MediaEntry(row.id, i));
    return all;
  }();
  return banks;
}

// The entry a texture name reaches with the game's rule: the first stored name that is a prefix
// of the wanted one.
int FindByPrefix(const std::string& wanted) {
  const auto& e = Media().entries;
  // Order matters here: with "a" stored before "ab", the wanted name "ab" reaches "a". A stored
  // name longer than the wanted one cannot match. No match gives -1, which EntryBytes turns into a
  // huge index that `at()` rejects with an exception.
  for (size_t i = 0; i < e.size(); ++i)
    if (wanted.compare(0, e[i].name.size(), e[i].name) == 0) return static_cast<int>(i);
  return -1;
}

Image TextureOf(const Bank& b, int tex) {
  return DecodePng(EntryBytes(FindByPrefix(b.names.at(static_cast<size_t>(tex)))));
}

// kAny leaves the loop flag unchecked; the other two demand that bit 0 of the animation's flags is
// set or clear.
enum Loop { kAny, kLoops, kStops };
// `minSteps` is a lower bound, so art with extra steps still passes. `exactSteps` pins the count,
// and its default of -1 turns that check off.
struct AnimRule {
  int bank, anim, minSteps;
  Loop loop = kAny;
  int exactSteps = -1;
};

std::vector<AnimRule> Rules() {
  std::vector<AnimRule> r = {
      // 42 interface
      {42, 0, 9},
      {42, 1, 10},
      {42, 2, 2},
      {42, 3, 9},
      {42, 4, 3},
      {42, 5, 1},
      {42, 6, 1},
      {42, 7, 1},
      {42, 8, 10},
      {42, 9, 1},
      {42, 10, 1},
      {42, 11, 1},
      {42, 12, 3},
      {42, 13, 10},
      {42, 14, 10},
      {42, 15, 2},
      {42, 16, 7},
      {42, 17, 9},
      // 37 HUD
      {37, 0, 6},
      {37, 1, 2},
      {37, 2, 6},
      {37, 3, 7},
      {37, 4, 7},
      {37, 5, 7},
      {37, 6, 7},
      {37, 7, 2},
      {37, 8, 2},
      {37, 9, 2},
      {37, 10, 4},
      {37, 11, 3},
      {37, 12, 3},
      {37, 13, 3},
      {37, 14, 4},
      {37, 15, 3},
      {37, 16, 1},
      {37, 17, 2},
      {37, 18, 2},
      // 44 effects
      {44, 1, 1},
      {44, 2, 2},
      {44, 4, 1},
      {44, 5, 3},
      {44, 6, 3},
      {44, 7, 2},
      {44, 8, 4},
      {44, 9, 1},
      {44, 10, 1},
      {44, 11, 1},
      {44, 12, 1},
      {44, 14, 3},
      {44, 16, 4},
      {44, 17, 14, kAny, 14},
      {44, 18, 3},
      {44, 19, 4},
      {44, 21, 1},
      {44, 23, 1},
      {44, 25, 3},
      {44, 26, 3},
      {44, 27, 2},
      {44, 28, 4},
      {44, 29, 12, kAny, 12},
      {44, 30, 10, kLoops},
      {44, 31, 1},
      // 55 board
      {55, 0, 16},
      {55, 1, 16},
      {55, 2, 16},
      {55, 3, 16},
      {55, 4, 2},
      {55, 5, 1},
      {55, 6, 20},
      {55, 7, 1},
      {55, 8, 3},
      {55, 10, 4},
      {55, 25, 4},
      {55, 28, 6},
      {55, 30, 1},
      {55, 31, 1},
      {55, 32, 1},
      {55, 33, 4},
      {55, 34, 4},
      {55, 35, 4},
      {55, 36, 1},
      // 57 walker: idles stop (the level's end is re-tested as each ends), walks loop
      {57, 0, 1, kStops},
      {57, 1, 1, kStops},
      {57, 2, 1, kStops},
      {57, 3, 1, kLoops},
      {57, 4, 1, kStops},
      {57, 5, 1, kStops},
      {57, 6, 1, kStops},
      {57, 7, 1, kLoops},
      {57, 8, 1, kLoops},
      {57, 9, 1, kLoops},
      // 28 menu
      {28, 0, 4},
      {28, 1, 1},
      {28, 2, 5},
      {28, 4, 2},
      {28, 5, 1},
      {28, 6, 2},
      {28, 7, 2},
      // 31 town bars
      {31, 0, 1},
      {31, 1, 3},
      {31, 2, 3},
      {31, 3, 4},
      {31, 4, 20},
      {31, 5, 3},
      {31, 6, 20},
      // 34 town map
      {34, 0, 1},
      {34, 1, 29},
      {34, 2, 2},
      {34, 3, 1},
      {34, 6, 1},
      // comics: the (animation, step) pairs the slide tables draw
      {3, 0, 2},
      {3, 1, 1},
      {3, 2, 1},
      {3, 3, 2},
      {3, 4, 1},
      {5, 0, 2},
      {5, 1, 1},
      {5, 2, 2},
      {5, 3, 2},
      {5, 4, 3},
      {7, 0, 2},
      {7, 1, 2},
      {7, 2, 2},
      {7, 3, 1},
      {9, 0, 2},
      {9, 1, 2},
      {9, 2, 2},
      {11, 0, 2},
      {11, 1, 1},
      {11, 2, 1},
      {11, 3, 2},
      {13, 0, 2},
      {13, 1, 2},
      {13, 2, 3},
      // picture-board decorations
      {21, 12, 2},
      {21, 13, 1},
      {21, 14, 1},
      {22, 12, 1},
      {23, 12, 1},
      {23, 13, 1},
      {24, 12, 1},
  };
  // Both steps are needed because BoardItemsShareTheGlintPage reads steps 0 and 1 of each of these
  // animations.
  for (int t = 11; t <= 24; ++t) r.push_back({55, t, 2});
  // Bank 34 holds the same layout twice, 27 animations apart: 4 to 30 and 31 to 57. The last
  // index, 27 + 30 = 57, is why the bank must have at least 58 animations.
  for (int o : {0, 27}) {
    r.push_back({34, o + 4, 8});
    r.push_back({34, o + 5, 16});
    for (int a : {7, 8, 19, 20}) r.push_back({34, o + a, 1});
    for (int a : {9, 10, 17, 18, 21, 22, 29, 30}) r.push_back({34, o + a, 1, kLoops});
    for (int a = 11; a <= 16; ++a)
      r.push_back({34, o + a, 1, kStops});  // head standing: its end picks a new pose
    for (int a = 23; a <= 28; ++a) r.push_back({34, o + a, 1, kStops});
  }
  // Each picture bank has four stages, and stage s uses animation s for its backdrop, 4 + s for
  // its second set and 8 + s for its items. PictureBoardsAreWinnable relies on the same numbering.
  for (int g = 20; g <= 24; ++g)
    for (int s = 0; s < 4; ++s) {
      r.push_back({g, s, 1});
      // Odd stages are column boards and need exactly four steps here, one per column. Stage 1
      // therefore checks animation 5 for 4 steps, while stage 2 only needs animation 6 to have one
      // or more.
      r.push_back({g, 4 + s, s % 2 ? 4 : 1, kAny, s % 2 ? 4 : -1});
      r.push_back({g, 8 + s, 1});
    }
  return r;
}

}  // namespace

TEST(BuiltMedia, EveryNamedEntryHasItsKind) {
  ASSERT_EQ(Media().error, "");
  ASSERT_GE(Media().entries.size(), 60u);
  // ParseBank refuses an entry that does not start with the character '0', so a wrong kind of
  // entry shows up here before the structural tests run.
  for (int i : Banks()) EXPECT_EQ(EntryBytes(i).at(0), '0') << i;
  for (int i : {MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT1_GLYPHS),
                MediaEntry(MEDIA_FONT2_GLYPHS)})
    EXPECT_EQ(EntryBytes(i).at(0), '0') << i;
  struct Pic {
    int entry, w, h;
  };
  for (Pic p : {Pic{MediaEntry(MEDIA_COMIC_MASK), 512, 512}, Pic{MediaEntry(MEDIA_LOGO), 512, 512},
                Pic{MediaEntry(MEDIA_LOADING), 800, 1024}}) {
    Image img = DecodePng(EntryBytes(p.entry));
    EXPECT_EQ(img.w, p.w) << p.entry;
    EXPECT_EQ(img.h, p.h) << p.entry;
  }
  Image frame = DecodePng(EntryBytes(MediaEntry(MEDIA_FLIP_FRAME)));
  EXPECT_TRUE(IsPow2(frame.w) && IsPow2(frame.h));
  for (size_t i = 0; i < Media().entries.size(); ++i) {
    const std::string& n = Media().entries[i].name;
    // The length test must come first: for a shorter name, `size() - 4` would wrap round and
    // `substr` would throw.
    if (n.size() < 4 || n.substr(n.size() - 4) != ".png") continue;
    Image img = DecodePng(Media().entries[i].bytes);
    EXPECT_FALSE(img.rgba.empty()) << n;
    EXPECT_LE(img.w, 1024) << n;
    EXPECT_LE(img.h, 1024) << n;
  }
}

// Checks each list against the one it points into, from animations down to texture pages. The
// later tests follow these indexes, many of them without a range check, so a failure here should
// be looked at first.
TEST(BuiltMedia, BankRecordsPointInsideTheirListsAndTexturesResolve) {
  for (int i : Banks()) {
    SCOPED_TRACE("bank " + std::to_string(i));
    Bank b = BankAt(i);
    EXPECT_FALSE(b.truncated);
    EXPECT_FALSE(b.trailing);
    EXPECT_EQ(b.invalidWidths, 0);
    EXPECT_EQ(b.flags & 0x0800, 0) << "moves would shift instances in Update";
    std::vector<int> seen;
    for (const std::string& n : b.names) {
      int e = FindByPrefix(n);
      // Texture pages must sit after the first 60 entries. A name that matches nothing gives -1
      // and stops here too, before the result is used as an index.
      ASSERT_GE(e, 60) << n;
      // A prefix match is not enough: if a shorter stored name came first, the bank would draw
      // from that other page.
      EXPECT_EQ(Media().entries[static_cast<size_t>(e)].name, n);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), e), 0)
          << "a repeated texture shifts the ids after it";
      seen.push_back(e);
      EXPECT_FALSE(DecodePng(EntryBytes(e)).rgba.empty()) << n;
    }
    for (const PackRect& r : b.rects) {
      EXPECT_LT(r.tex, static_cast<int>(b.names.size()));
      EXPECT_GT(r.w, 0);
      EXPECT_GT(r.h, 0);
    }
    // Casting to `size_t` makes a negative index huge, so this one comparison covers both ends of
    // the range. The frame and step checks below work the same way.
    for (const Part& p : b.parts) EXPECT_LT(static_cast<size_t>(p.rect), b.rects.size());
    for (const Frame& f : b.frames) {
      EXPECT_FALSE(f.parts.empty());
      for (int p : f.parts) EXPECT_LT(static_cast<size_t>(p), b.parts.size());
      EXPECT_GT(f.hw, 0);  // every frame carries a hit box
      EXPECT_GT(f.hh, 0);
    }
    for (const Step& s : b.steps) {
      EXPECT_LT(static_cast<size_t>(s.frame), b.frames.size());
      EXPECT_GE(s.duration, 1);
    }
    for (const Anim& a : b.anims) {
      EXPECT_FALSE(a.steps.empty());
      for (int s : a.steps) EXPECT_LT(static_cast<size_t>(s), b.steps.size());
    }
    // rects stay inside their texture pages
    std::map<int, Image> pages;
    // Each page is decoded once and kept by texture index, since many rects can share a page.
    for (size_t t = 0; t < b.names.size(); ++t)
      pages[static_cast<int>(t)] = TextureOf(b, static_cast<int>(t));
    for (const PackRect& r : b.rects) {
      const Image& img = pages[r.tex];
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= img.w && r.y + r.h <= img.h);
    }
  }
}

TEST(BuiltMedia, AnimationsHaveTheStepsAndLoopFlagsTheGameUses) {
  // Each minimum is one more than the highest animation that Rules() names for that bank, so 42
  // needs 18 for animations 0 to 17. A new rule with a higher index should raise it.
  const std::map<int, int> minAnims = {{42, 18}, {37, 19}, {44, 32}, {55, 37},
                                       {57, 10}, {28, 8},  {31, 7},  {34, 58}};
  std::map<int, Bank> banks;
  for (int i : Banks()) banks[i] = BankAt(i);
  // `operator[]` on the map makes an empty bank for an entry missing from Banks(), so such a bank
  // fails the count instead of crashing.
  for (auto [bank, count] : minAnims)
    EXPECT_GE(banks[bank].anims.size(), static_cast<size_t>(count)) << bank;
  for (const AnimRule& r : Rules()) {
    SCOPED_TRACE("bank " + std::to_string(r.bank) + " anim " + std::to_string(r.anim));
    const Bank& b = banks[r.bank];
    // This has to be an ASSERT because the next line indexes without a check. One missing
    // animation therefore ends the test and leaves the later rules untried.
    ASSERT_LT(static_cast<size_t>(r.anim), b.anims.size());
    const Anim& a = b.anims[static_cast<size_t>(r.anim)];
    EXPECT_GE(a.steps.size(), static_cast<size_t>(r.minSteps));
    if (r.exactSteps >= 0) {
      EXPECT_EQ(a.steps.size(), static_cast<size_t>(r.exactSteps));
    }
    if (r.loop == kLoops) {
      EXPECT_EQ(a.flags & 1, 1u);
    }
    if (r.loop == kStops) {
      EXPECT_EQ(a.flags & 1, 0u);
    }
  }
}

TEST(BuiltMedia, InterfaceAndHudSizesComeOutRight) {
  Bank hud = BankAt(37), ui = BankAt(42);
  // the board reads the time gauge's height from steps 0 and 1
  EXPECT_EQ(hud.FrameOf(2, 0).hh, int(kHudTimeFill.h));
  EXPECT_EQ(hud.FrameOf(2, 1).hh, int(kHudTimeFill.h));
  EXPECT_EQ(hud.FrameOf(3, 1).hh, 47);  // tool charge gauge
  // slider: 265 minus thumb and arrows leaves a positive travel
  EXPECT_GT(265 - ui.FrameOf(1, 4).hw - ui.FrameOf(1, 0).hw - ui.FrameOf(1, 7).hw, 0);
  // scrollbar: thumbs 4 and 5 the same size; a 120-px list leaves travel
  EXPECT_EQ(ui.FrameOf(13, 4).hw, ui.FrameOf(13, 5).hw);
  EXPECT_EQ(ui.FrameOf(13, 4).hh, ui.FrameOf(13, 5).hh);
  // The travel is what remains of 140 pixels after the thumb (step 4) and steps 0 and 7 are taken
  // off. At zero or less the thumb would have no room to move.
  EXPECT_GT(120 + 20 - ui.FrameOf(13, 4).hh - ui.FrameOf(13, 0).hh - ui.FrameOf(13, 7).hh, 0);
  EXPECT_GE(ui.FrameOf(9, 0).hw, 350);
  EXPECT_GE(ui.FrameOf(9, 0).hh, 400);
  EXPECT_GE(ui.FrameOf(4, 1).hh, 22 + 24) << "edit text sits at y + h - 20";
  // nine-slice edges and fills tile: their bounds equal their tile step on the tiled axis
  for (int style : {3, 8, 14, 17}) {
    int x, y, w, h;
    ui.Bounds(ui.FrameOf(style, 0), &x, &y, &w, &h);
    // Step 0 must end exactly at its origin, reaching left and up: a 12 x 12 piece needs x = -12
    // and y = -12. Step 4 must start at the origin, so neither offset leaves a gap or an overlap
    // where the two meet.
    EXPECT_EQ(x, -w) << style;
    EXPECT_EQ(y, -h) << style;
    ui.Bounds(ui.FrameOf(style, 4), &x, &y, &w, &h);
    EXPECT_EQ(x, 0) << style;
    EXPECT_EQ(y, 0) << style;
  }
}

TEST(BuiltMedia, BoardItemsShareTheGlintPage) {
  Bank b = BankAt(55);
  // Follows animation 31, step 0, through its first part to a rect, and takes that rect's page as
  // the glint page.
  int tex =
      b.rects[static_cast<size_t>(b.parts[static_cast<size_t>(b.FrameOf(31, 0).parts[0])].rect)]
          .tex;
  Image page = TextureOf(b, tex);
  EXPECT_EQ(page.w, 512);
  EXPECT_EQ(page.h, 512);
  for (int t = 11; t <= 24; ++t) {
    for (int step : {0, 1}) {
      const Frame& f = b.FrameOf(t, step);
      const Part& p = b.parts[static_cast<size_t>(f.parts[0])];
      const PackRect& r = b.rects[static_cast<size_t>(p.rect)];
      // Only step 1 has to be on the glint page. Step 0 may use another page, but it is still
      // checked for centring.
      if (step == 1) {
        EXPECT_EQ(r.tex, tex) << t;
      }
      // The division drops the fraction, so an item 65 wide needs an offset of -32, not -33.
      EXPECT_EQ(p.ox, -r.w / 2) << t;  // items are centred
      EXPECT_EQ(p.oy, -r.h / 2) << t;
    }
  }
  // the glint is sampled up to 40 texels to either side: those must be clear
  const PackRect& g =
      b.rects[static_cast<size_t>(b.parts[static_cast<size_t>(b.FrameOf(31, 0).parts[0])].rect)];
  // These two asserts also guard the loop below, because Alpha() does no range check. The furthest
  // texel it reads on the right is g.x + g.w + 39, which is still inside the page when the second
  // assert holds.
  ASSERT_GE(g.x, 40);
  ASSERT_LE(g.x + g.w + 40, page.w);
  for (int y = g.y; y < g.y + g.h; ++y)
    for (int d = 1; d <= 40; ++d) {
      ASSERT_EQ(page.Alpha(g.x - d, y), 0);
      ASSERT_EQ(page.Alpha(g.x + g.w - 1 + d, y), 0);
    }
}

// Walks each level's records by hand, because their lengths vary and a cell's position is known
// only after the ones before it. The numbers of steps in animations 6 and 30 of bank 55 are the
// limits for tile and decoration indexes.
TEST(BuiltMedia, LevelsOnlyUseVoidTilesAndDecorationsTheBoardBankHas) {
  Bank b = BankAt(55);
  size_t tiles = b.anims[6].steps.size(), decos = b.anims[30].steps.size();
  Pack levels = ReadPack(BinDir() / "Resources" / "levels.sfp");
  for (const PackEntry& e : levels.entries) {
    const std::vector<uint8_t>& d = e.bytes;
    ASSERT_GE(d.size(), 15u);
    // The cell count is the product of four header bytes, and the records start right after the
    // 15-byte header.
    size_t cells = static_cast<size_t>(d[3]) * d[5] * d[4] * d[6], p = 15;
    for (size_t c = 0; c < cells; ++c) {
      ASSERT_LT(p, d.size()) << e.name;
      // A record starting with 0 takes 6 bytes: byte 1 is the tile and bytes 3 to 5 are
      // decorations, where 0xFF means none.
      if (d[p] == 0) {
        ASSERT_LE(p + 6, d.size());
        EXPECT_LT(d[p + 1], tiles) << e.name;
        for (int k = 3; k < 6; ++k)
          if (d[p + static_cast<size_t>(k)] != 0xFF) {
            EXPECT_LT(d[p + static_cast<size_t>(k)], decos) << e.name;
          }
        p += 6;
      } else {
        // Other records take 3 bytes, or 5 when their second byte is 8. With one void cell and one
        // plain cell, the walk must end at 15 + 6 + 3 = 24. A record cut short pushes `p` past the
        // end, so it fails one of the size checks.
        p += (p + 1 < d.size() && d[p + 1] == 8) ? 5 : 3;
      }
    }
    EXPECT_EQ(p, d.size()) << e.name << ": the entry size must match its records exactly";
  }
}

TEST(BuiltMedia, EffectsKeepTheTrailStripClear) {
  Bank b = BankAt(44);
  Image page = TextureOf(b, 0);
  EXPECT_TRUE(IsPow2(page.w) && IsPow2(page.h));
  for (const PackRect& r : b.rects)
    if (r.tex == 0) {
      // The strip is the top quarter of page 0, so on a page 512 high no sprite may start above
      // row 128. Rects on other pages are free to.
      EXPECT_GE(r.y, page.h / 4) << "sprite rect in the trail strip";
    }
  for (const Frame& f : b.frames) {
    int x, y, w, h;
    b.Bounds(f, &x, &y, &w, &h);
    EXPECT_EQ(x, -w / 2);  // particles spin and scale about their centre
    EXPECT_EQ(y, -h / 2);
  }
}

TEST(BuiltMedia, MenuBannerAndMoreGamesBanners) {
  Bank b = BankAt(28);
  const Part& p = b.parts[static_cast<size_t>(b.FrameOf(5, 0).parts[0])];
  const PackRect& r = b.rects[static_cast<size_t>(p.rect)];
  Image img = TextureOf(b, r.tex);
  EXPECT_TRUE(IsPow2(img.w) && IsPow2(img.h));
  // The banner's rect has to cover its whole texture, starting at the corner, so nothing else can
  // share that page.
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, img.w);
  EXPECT_EQ(r.h, img.h);
  for (int s : {0, 1}) {
    int x, y, w, h;
    b.Bounds(b.FrameOf(7, s), &x, &y, &w, &h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 225);
  }
}

TEST(BuiltMedia, TownMapPicturesCarryValidFlagWords) {
  Bank b = BankAt(34);
  const Anim& a = b.anims[1];
  ASSERT_LE(a.steps.size(), 64u);
  // Steps are reached through the animation's own list, so `s` is a position in animation 1 and
  // not an index into the bank's steps. Only the low 16 bits of the value are kept.
  auto value = [&](size_t s) { return b.steps[static_cast<size_t>(a.steps[s])].value & 0xFFFF; };
  EXPECT_EQ(value(3), 11u) << "the tram is drawn right after step 3";
  EXPECT_EQ(value(28), 7u) << "the sails are drawn right after step 28";
  std::vector<bool> built(20, false);
  for (size_t s = 0; s < a.steps.size(); ++s) {
    uint32_t v = value(s);
    // The low six bits number the picture from 0 to 19, and bits 6 and 7 must not both be set.
    // Only a word with both clear marks its number as built: 7 counts for number 7, while 0x47 has
    // the same number but does not.
    EXPECT_LE(v & 0x3F, 19u);
    EXPECT_NE(v & 0xC0, 0xC0u);
    if ((v & 0xC0) == 0) built[v & 0x3F] = true;
    EXPECT_GT(b.frames[static_cast<size_t>(b.steps[static_cast<size_t>(a.steps[s])].frame)].hh, 0);
  }
  for (int k = 0; k < 20; ++k) EXPECT_TRUE(built[static_cast<size_t>(k)]) << "building " << k;
}

// Visitors stand in seven areas; no building, plot or scenery picture may cover one.
TEST(BuiltMedia, TownPicturesStayOffTheVisitorAreas) {
  Bank b = BankAt(34);
  // Each row is left, top, right, bottom, not a position with a size. The town frames' hit boxes
  // do use a size, so the test below adds `hw` and `hh` first.
  const int areas[7][4] = {{397, 312, 531, 406}, {558, 457, 616, 497}, {195, 404, 272, 465},
                           {684, 257, 720, 287}, {651, 508, 722, 533}, {92, 504, 157, 531},
                           {122, 366, 161, 401}};
  for (size_t s = 0; s < b.anims[1].steps.size(); ++s) {
    const Frame& f = b.FrameOf(1, static_cast<int>(s));
    for (const auto& a : areas)
      EXPECT_FALSE(f.hx < a[2] && a[0] < f.hx + f.hw && f.hy < a[3] && a[1] < f.hy + f.hh)
          << "step " << s << " covers the area at " << a[0] << "," << a[1];
  }
}

namespace {

struct Box {
  int x, y, w, h;
};
// Boxes that only share an edge do not overlap: x 0 with width 10 and x 10 stay apart.
bool Overlap(Box a, Box b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Unpacks the value word of each item on a column board and checks that the board can be finished.
// Kind 0 is a piece, kind 1 a target that triggers a group, and kind 3 a hidden member of a group.
void CheckColumnBoard(const Bank& b, int anim) {
  std::vector<Box> pieces, targets;
  std::map<int, int> triggers, members;
  std::vector<int> bitsOf[4];
  for (size_t s = 0; s < b.anims[static_cast<size_t>(anim)].steps.size(); ++s) {
    uint32_t v = b.steps[static_cast<size_t>(b.anims[static_cast<size_t>(anim)].steps[s])].value;
    // The fields are packed from the low end. A visible piece for column 2 with bit 3 is 8 + 192 +
    // 1024 = 1224, or 0x4C8.
    int kind = v & 3, column = (v >> 2) & 15, bit = (v >> 6) & 15, visible = (v >> 10) & 3;
    int member = (v >> 12) & 15, trigger = (v >> 16) & 15;
    const Frame& f = b.FrameOf(anim, static_cast<int>(s));
    Box hit{f.hx, f.hy, f.hw, f.hh};
    EXPECT_NE(kind, 2);
    EXPECT_LT(column, 4);
    EXPECT_LE(bit, 4);
    if (kind == 0) {
      EXPECT_EQ(visible, 1);
      bitsOf[column].push_back(bit);
      pieces.push_back(hit);
    } else if (kind == 1) {
      EXPECT_EQ(visible, 1);
      ++triggers[trigger];
      targets.push_back(hit);
    } else {
      EXPECT_EQ(visible, 0);
      EXPECT_GT(member, 0);
      ++members[member];
    }
  }
  for (int c = 0; c < 4; ++c) {
    // Sorting lets one comparison catch both a missing bit and a repeated one, whatever order the
    // pieces come in.
    std::sort(bitsOf[c].begin(), bitsOf[c].end());
    EXPECT_EQ(bitsOf[c], (std::vector<int>{0, 1, 2, 3, 4})) << "column " << c;
  }
  EXPECT_EQ(targets.size(), 4u);
  // Each target must trigger a group of its own, and that group must have a hidden member to
  // reveal. Two targets on one group would fail the count.
  for (auto [group, n] : triggers) {
    EXPECT_EQ(n, 1) << "group " << group << " triggered once";
    EXPECT_GE(members[group], 1);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Overlapping boxes would make a click ambiguous. Pieces are compared with each other and with
    // the targets, but targets are not compared among themselves.
    for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(Overlap(pieces[i], pieces[j]));
    for (Box t : targets) EXPECT_FALSE(Overlap(pieces[i], t));
  }
}

}  // namespace

TEST(BuiltMedia, PictureBoardsAreWinnable) {
  for (int entry = 20; entry <= 24; ++entry) {
    SCOPED_TRACE("bank " + std::to_string(entry));
    Bank b = BankAt(entry);
    for (int s = 0; s < 4; ++s) {
      int x, y, w, h;
      b.Bounds(b.FrameOf(s, 0), &x, &y, &w, &h);
      EXPECT_TRUE(x == 0 && y == 0 && w == 800 && h == 600);
      const PackRect& r =
          b.rects[static_cast<size_t>(b.parts[static_cast<size_t>(b.FrameOf(s, 0).parts[0])].rect)];
      Image page = TextureOf(b, r.tex);
      // Sampling every seventh texel both ways keeps this quick: an 800 x 600 rect takes 115 x 86
      // = 9,890 reads instead of 480,000.
      for (int yy = r.y; yy < r.y + r.h; yy += 7)
        for (int xx = r.x; xx < r.x + r.w; xx += 7)
          ASSERT_EQ(page.Alpha(xx, yy), 255) << "backdrops are opaque";
      // Odd stages are column boards, where each of the four steps must show five parts to match
      // the five pieces per column. Even stages are collect-all boards.
      if (s % 2) {
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(b.FrameOf(4 + s, c).parts.size(), 5u) << "one part per fragment";
        CheckColumnBoard(b, 8 + s);
      }
      const Anim& items = b.anims[static_cast<size_t>(8 + s)];
      EXPECT_LE(items.steps.size(), 50u);
      for (size_t k = 0; k < items.steps.size(); ++k) {
        uint32_t v = b.steps[static_cast<size_t>(items.steps[k])].value;
        const Frame& f = b.FrameOf(8 + s, static_cast<int>(k));
        if (s % 2 == 0) {
          // 0x400 is just the visible field set to 1, with kind, column, bit and group all zero.
          EXPECT_EQ(v, 0x400u) << "collect-all boards hold visible pieces only";
        }
        // A piece or a target the panel hides could be neither seen nor clicked.
        if ((v & 3) <= 1) {
          // The panel test takes edges rather than a size, and its first argument tells column
          // boards from collect-all ones. Hidden members, kind 3, are left out of it.
          EXPECT_FALSE(PicturePanelCovers(s % 2 == 1, float(f.hx), float(f.hy), float(f.hx + f.hw),
                                          float(f.hy + f.hh)))
              << "stage " << s << " item " << k << " under the panel";
        }
        if ((v & 3) == 0) {
          // Pieces stay 10 pixels inside the 800 x 600 backdrop and measure at least 24 each way.
          // Targets are not held to this.
          EXPECT_TRUE(f.hx >= 10 && f.hy >= 10 && f.hx + f.hw <= 790 && f.hy + f.hh <= 590);
          EXPECT_GE(f.hw, 24);
          EXPECT_GE(f.hh, 24);
        }
      }
    }
  }
}

TEST(BuiltMedia, ComicBackgroundsFillTheFilmWindow) {
  // (entry, anim, step) of every background the slide tables show
  const int backgrounds[][3] = {{3, 1, 0},  {3, 2, 0},  {3, 3, 0},  {3, 4, 0}, {5, 1, 0},
                                {5, 2, 0},  {5, 2, 1},  {5, 3, 0},  {5, 4, 0}, {7, 1, 0},
                                {7, 2, 0},  {7, 3, 0},  {9, 1, 0},  {9, 2, 0}, {11, 1, 0},
                                {11, 2, 0}, {11, 3, 0}, {13, 1, 0}, {13, 2, 0}};
  for (auto& bg : backgrounds) {
    Bank b = BankAt(bg[0]);
    int x, y, w, h;
    b.Bounds(b.FrameOf(bg[1], bg[2]), &x, &y, &w, &h);
    EXPECT_GE(w, 620) << bg[0] << "/" << bg[1];
    EXPECT_GE(h, 360) << bg[0] << "/" << bg[1];
    // Backgrounds are centred on their origin, unlike the pictures of animation 0 below, whose top
    // left corner is the origin.
    EXPECT_EQ(x, -w / 2);
    EXPECT_EQ(y, -h / 2);
  }
  for (int entry : {3, 5, 7, 9, 11, 13}) {
    Bank b = BankAt(entry);
    for (int s : {0, 1}) {
      int x, y, w, h;
      b.Bounds(b.FrameOf(0, s), &x, &y, &w, &h);
      EXPECT_TRUE(x == 0 && y == 0 && w >= 80 && h >= 56) << entry;
    }
  }
}
