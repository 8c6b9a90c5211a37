// The town's rules: what comes next, purchases and their effects, the top-up, the play button,
// the visitors' walking and the draw list's order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/board_driver.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/board/level_fixtures.h"
#include "tests/support/game_folders.h"

namespace {

std::string Slot(int id) { return crt::ToUtf8(g_pStrings->GetText(id)); }

// A player "ann" with a save in a fresh user folder, the built content and strings, every
// tutorial and dialogue seen (so no guide holds the town still) and two time-outs left.
class Town : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    LoadStringTable();
    g_Users = {UserRecord{u"ann", 0}};
    g_nCurrentUser = 0;
    ResetProgress(true);
    for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
    g_Progress[PROG_LEVELS_WON] = 5;
    g_Transition = ScreenTransition{};
    crt::SeedRandom(7);
  }
  void TearDown() override {
    g_Town.Release();
    delete g_pStrings;
    g_pStrings = nullptr;
    g_Users.clear();
    g_nCurrentUser = -1;
  }
  // One town frame with the mouse at (x, y) and the left button in that state.
  void Frame(int x, int y, int button = BTN_UP, float dt = 0.02f) {
    g_nMouseX = x, g_nMouseY = y, g_nLeftButton = button;
    g_Town.FrameMove(dt);
  }
  void Frames(int n, int x = 400, int y = 200) {
    for (int i = 0; i < n; ++i) Frame(x, y);
  }
  static int SlotX(int k) { return 145 + 127 * (k - 1) + 15; }
  int32_t Saved(int index) const {
    const std::vector<uint8_t> bytes = m_Folder.Read("user/ann.sav");
    int32_t v = 0;
    if (bytes.size() >= size_t(4 * index + 4)) std::memcpy(&v, &bytes[4 * index], 4);
    return v;
  }
  void Buy(std::initializer_list<int> buildings) {
    for (int b : buildings) g_Progress[PROG_BUILDING_FIRST + b] = 1;
  }
  void Rich() {
    for (int r = 0; r < 3; ++r) g_Progress[PROG_RESOURCE_A + r] = 5000;
  }
  TempGameFolder m_Folder;
};

// The town names what the economy's NextLevel names for the player's progress (its table is in
// tests/interface/economy_test.cpp), through either out-parameter or none.
TEST_F(Town, NextLevelIsTheEconomysRuleOnThePlayersProgress) {
  g_Progress[PROG_LEVELS_WON] = 5;
  g_Progress[PROG_BOARDS_DONE] = 5;
  g_Progress[PROG_LEVELS_TO_BOARD] = 0;
  Buy({1, 5});
  int group = -9, stage = -9;
  EXPECT_EQ(g_Town.GetNextLevel(&group, &stage), 5);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(stage, 1);
  g_Progress[PROG_LEVELS_TO_BOARD] = 2;
  EXPECT_EQ(g_Town.GetNextLevel(nullptr, &stage), 5);
  EXPECT_EQ(stage, -1);
  EXPECT_EQ(g_Town.GetNextLevel(&group, nullptr), 5);
  EXPECT_EQ(g_Town.GetNextLevel(nullptr, nullptr), 5);
}

// Before the last regular level every short resource ends 10 to 29 above what the remaining
// buildings cost, once: a second entry finds the amounts covering them and adds nothing.
TEST_F(Town, TopUpBeforeTheLastLevelCoversEveryRemainingBuilding) {
  g_Progress[PROG_LEVELS_WON] = 99;
  Buy({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  g_Progress[PROG_RESOURCE_A] = 100;
  g_Progress[PROG_RESOURCE_B] = 999999;
  g_Progress[PROG_RESOURCE_C] = INT_MIN;  // a save at the bottom of int: the gap is wider than int
  int need[3] = {};
  for (int b = 10; b < BUILDING_COUNT; ++b)
    need[0] += g_BuildingCosts[b].a, need[1] += g_BuildingCosts[b].b,
        need[2] += g_BuildingCosts[b].c;
  ASSERT_EQ(g_Town.Enter(31), 0);
  Frames(10);  // the zoom lasts 0.5 s; no top-up before it ends
  EXPECT_EQ(g_Progress[PROG_RESOURCE_A], 100);
  Frames(20);
  for (int r = 0; r < 3; ++r) {
    if (r == 1) {
      EXPECT_EQ(g_Progress[PROG_RESOURCE_B], 999999)
          << "a resource that covers its sum gets nothing";
      continue;
    }
    const int spare = g_Progress[PROG_RESOURCE_A + r] - need[r];
    EXPECT_GE(spare, 10) << r;
    EXPECT_LE(spare, 29) << r;
    EXPECT_EQ(Saved(PROG_RESOURCE_A + r), g_Progress[PROG_RESOURCE_A + r]) << r;
  }
  EXPECT_EQ(Slot(45), std::to_string(g_Progress[PROG_RESOURCE_A]));
  const int held[3] = {g_Progress[11], g_Progress[12], g_Progress[13]};
  g_Town.Release();
  ASSERT_EQ(g_Town.Enter(31), 0);
  Frames(40);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(g_Progress[PROG_RESOURCE_A + r], held[r]);
}

// The click charges and marks the building bought in one save: a player who hovers a slot,
// clicks it and at once clicks the menu leaves before the slot's press has played out, and still
// owns what he paid for, charged once.
TEST_F(Town, LeavingMidPressKeepsTheBuildingAndChargesOnce) {
  g_Progress[PROG_RESOURCE_A] = 130;
  ASSERT_EQ(g_Town.Enter(31), 0);
  Frames(30);
  for (int i = 0; i < 12; ++i) Frame(SlotX(1), 560);  // hovered: the glow is up
  Frame(SlotX(1), 560, BTN_PRESSED);
  EXPECT_EQ(g_Progress[PROG_RESOURCE_A], 80);
  EXPECT_EQ(Saved(PROG_RESOURCE_A), 80);
  EXPECT_EQ(Saved(PROG_BUILDING_FIRST + 0), 1);
  // The menu's press, started a frame later from no glow, plays out in the same frame as the
  // slot's, and its action comes first and ends the frame.
  Frame(25, 564, BTN_PRESSED);
  for (int i = 0; i < 20 && !g_Transition.bRunning; ++i) Frame(25, 564);
  ASSERT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_MAINMENU);
  EXPECT_TRUE(g_Town.m_bPending[1]) << "the menu must have left before the slot's press ended";
  g_Town.Release();
  EXPECT_EQ(Saved(PROG_RESOURCE_A), 80);
  EXPECT_EQ(Saved(PROG_BUILDING_FIRST + 0), 1);
  g_Transition = ScreenTransition{};
  ASSERT_EQ(g_Town.Enter(31), 0);
  Frames(30, SlotX(1), 560);
  EXPECT_EQ(g_Progress[PROG_RESOURCE_A], 80);
}

// A slot's panel (name, price, effect) shows wherever the mouse is over its tile, the picture
// as well as the button, and not in the gap between two tiles; only a press on the button buys.
TEST_F(Town, TheWholeTileShowsItsPanelAndOnlyTheButtonBuys) {
  struct Case {
    const char* name;
    int x, y;
    bool shows, buys;
  };
  const Case cases[] = {
      {"the picture", 105, 558, true, false},
      {"the tile's top left corner", 67, 522, true, false},
      {"the tile's bottom right corner", 185, 596, true, false},
      {"the button", SlotX(1), 560, true, true},
      {"the gap to the next tile", 190, 558, false, false},
      {"above the tile", 105, 515, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Progress[PROG_BUILDING_FIRST + 0] = 0;
    g_Progress[PROG_RESOURCE_A] = 130;
    ASSERT_EQ(g_Town.Enter(31), 0);
    Frames(30);
    for (int i = 0; i < 12; ++i) Frame(c.x, c.y);
    EXPECT_EQ(g_Town.m_fGlow[1] > 0, c.shows);
    Frame(c.x, c.y, BTN_PRESSED);
    Frames(20, c.x, c.y);
    EXPECT_EQ(g_Progress[PROG_BUILDING_FIRST + 0] != 0, c.buys);
    EXPECT_EQ(g_Progress[PROG_RESOURCE_A], c.buys ? 80 : 130);
    g_Town.Release();
  }
}

TEST_F(Town, RefusalsChargeNothing) {
  struct Case {
    const char* name;
    std::vector<int> bought;
    int a, slot, building;
  };
  std::vector<int> allButFifteen;
  for (int b = 0; b < 18; ++b)
    if (b != 15) allButFifteen.push_back(b);
  const Case cases[] = {
      {"too dear", {}, 49, 1, 0},
      {"already bought", {0}, 5000, 1, 0},
      {"building 18 before building 15", allButFifteen, 5000, 4, 18},
  };
  for (const Case& c : cases) {
    ResetProgress(true);
    for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
    g_Progress[PROG_LEVELS_WON] = 5;
    for (int b : c.bought) g_Progress[PROG_BUILDING_FIRST + b] = 1;
    g_Progress[PROG_RESOURCE_A] = c.a;
    g_Progress[PROG_RESOURCE_B] = g_Progress[PROG_RESOURCE_C] = 5000;
    SaveProgress();
    ASSERT_EQ(g_Town.Enter(31), 0) << c.name;
    if (c.building == 18) g_Progress[PROG_BUILD_PAGE] = 3;
    Frames(30);
    Frame(SlotX(c.slot), 560, BTN_PRESSED);
    Frames(20, SlotX(c.slot), 560);
    EXPECT_EQ(g_Progress[PROG_RESOURCE_A], c.a) << c.name;
    EXPECT_EQ(Saved(PROG_RESOURCE_A), c.a) << c.name;
    EXPECT_EQ(g_Progress[PROG_BUILDING_FIRST + c.building] != 0,
              c.name == std::string("already bought"))
        << c.name;
    EXPECT_EQ(g_Town.m_fPress[c.slot], 0.0f) << c.name;
    if (c.name != std::string("already bought")) {
      EXPECT_GT(g_Town.m_fGlow[c.slot], 0.0f) << c.name << ": glows again at once";
    }
    g_Town.Release();
  }
}

// Each unlocker bought in the town opens the next picture-board group; buildings 1 to 4 let the
// board charge tools 0 to 3, and building 0 upgrades the first item kind a level deals.
TEST_F(Town, UnlockersOpenTheBoardsAndBuildingsEnableTools) {
  Rich();
  const int unlockers[] = {1, 5, 11, 15, 18};
  for (int n = 0; n < 5; ++n) {
    const int b = unlockers[n];
    ResetProgress(true);
    for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
    Rich();
    g_Progress[PROG_LEVELS_WON] = 30;
    g_Progress[PROG_BOARDS_DONE] = 4 * n;
    for (int k = 0; k < b; ++k) g_Progress[PROG_BUILDING_FIRST + k] = 1;
    g_Progress[PROG_LEVELS_TO_BOARD] = n == 0 ? -1 : 0;
    ASSERT_EQ(g_Town.Enter(31), 0);
    EXPECT_EQ(g_Town.m_bBoardNext, 0) << b;
    Frames(30);
    Frame(SlotX(b % 5 + 1), 560, BTN_PRESSED);
    Frames(20, SlotX(b % 5 + 1), 560);
    int group = -1, stage = -1;
    g_Town.GetNextLevel(&group, &stage);
    EXPECT_EQ(group, n) << b;
    EXPECT_EQ(stage, 0) << b;
    EXPECT_EQ(g_Town.m_bBoardNext, 1) << b;
    EXPECT_EQ(Slot(78), std::to_string(n + 1) + " - 1") << b;
    EXPECT_EQ(Saved(PROG_LEVELS_TO_BOARD), 0) << b;
    g_Town.Release();
  }

  // The tools and the first item kind: the board reads what the town bought (with every tutorial
  // seen, so none holds the town still).
  ResetProgress(true);
  for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
  Rich();
  ASSERT_EQ(g_Town.Enter(31), 0);
  Frames(30);
  for (int k = 1; k <= 5; ++k) {
    Frame(SlotX(k), 560, BTN_PRESSED);
    Frames(20, SlotX(k), 560);
  }
  g_Town.Release();
  CBoardDriver driver;
  ASSERT_EQ(driver.LoadBytes(PlainLevel(5, 5)), 0);
  EXPECT_EQ(g_Level.m_Palette[0], 2) << "building 0 upgrades the first item kind";
  for (int tool = 0; tool < 4; ++tool) EXPECT_NE(g_Progress[103 + tool], 0) << tool;
  // A run of palette entry 0 (type 2 after the upgrade) now charges tool 0.
  PaintTypes({"cccde", "dedef", "ededf", "dedef", "ededf"});
  bool raised = false;
  EXPECT_EQ(g_Level.CheckMatch(2, 1, raised, false), 3);
  EXPECT_GT(g_Level.m_fChargeAcc[0], 0.0f);
  g_Level.FreeLevel();
}

// An unlocker bought while regular levels are still owed leaves a level next, named by its number
// alone; buying the last building of a page keeps that page until the next entry.
TEST_F(Town, AnUnlockerWithLevelsOwedNamesTheLevelAloneAndThePageStays) {
  Rich();
  g_Progress[PROG_LEVELS_WON] = 12;
  g_Progress[PROG_LEVELS_TO_BOARD] = 2;
  Buy({0, 1, 2, 3, 4, 6, 7, 8, 9});
  ASSERT_EQ(g_Town.Enter(31), 0);
  EXPECT_EQ(Slot(78), "13/100");
  ASSERT_EQ(g_Progress[PROG_BUILD_PAGE], 1);
  Frames(30);
  Frame(SlotX(1), 560, BTN_PRESSED);
  Frames(20, SlotX(1), 560);
  ASSERT_TRUE(IsBuildingBought(5));
  EXPECT_EQ(g_Town.m_bBoardNext, 0);
  EXPECT_EQ(Slot(78), "13");
  EXPECT_EQ(g_Progress[PROG_BUILD_PAGE], 1);
  EXPECT_EQ(g_Town.SlotBuilding(1), 5);
}

// The play button starts the level or board that the caption names, and clamps what the save
// holds: a negative level count starts level 0, shown as level 1.
TEST_F(Town, PlayStartsWhatTheCaptionNames) {
  struct Case {
    int won, boardsDone, owed;
    std::vector<int> bought;
    std::string caption;
    int screen, a, b;
  };
  const Case cases[] = {
      {7, 0, -1, {}, "8/100", SCREEN_LEVEL, 7, 0},
      {-4, 0, -1, {}, "1/100", SCREEN_LEVEL, 0, 0},
      {12, 5, 0, {1, 5}, "2 - 2", SCREEN_PICTUREBOARD, 21, 1},
      {12, -6, 0, {1}, "1 - 1", SCREEN_PICTUREBOARD, 20, 0},
  };
  for (const Case& c : cases) {
    ResetProgress(true);
    for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
    g_Progress[PROG_LEVELS_WON] = c.won;
    g_Progress[PROG_BOARDS_DONE] = c.boardsDone;
    g_Progress[PROG_LEVELS_TO_BOARD] = c.owed;
    for (int b : c.bought) g_Progress[PROG_BUILDING_FIRST + b] = 1;
    g_Transition = ScreenTransition{};
    ASSERT_EQ(g_Town.Enter(31), 0);
    EXPECT_EQ(Slot(78), c.caption);
    Frames(30);
    Frame(754, 554, BTN_PRESSED);
    for (int i = 0; i < 30 && !g_Transition.bRunning; ++i) Frame(754, 554);
    ASSERT_TRUE(g_Transition.bRunning) << c.caption;
    EXPECT_EQ(g_Transition.nTargetScreen, c.screen) << c.caption;
    EXPECT_EQ(g_Transition.nArgA, c.a) << c.caption;
    EXPECT_EQ(g_Transition.nArgB, c.b) << c.caption;
    g_Town.Release();
  }
}

// The save's visitor count is bounded by what the bought buildings grant.
// Each counter shows its own resource.
TEST_F(Town, TheCountersShowEachResourceInItsPlace) {
  g_Progress[PROG_RESOURCE_A] = 11, g_Progress[PROG_RESOURCE_B] = 22;
  g_Progress[PROG_RESOURCE_C] = 33;
  ASSERT_EQ(g_Town.Enter(31), 0);
  EXPECT_EQ(Slot(45), "11");
  EXPECT_EQ(Slot(47), "22");
  EXPECT_EQ(Slot(49), "33");
}

// Once its zoom is over the town guides the player: the last time-out used up, it asks again how
// to play; the second building's guide comes once the second building is affordable.
TEST_F(Town, GuidesComeWhenTheyApply) {
  struct Case {
    const char* name;
    int timeOutsLeft, resourceA;
    bool firstBought;
    bool guided;
  };
  const Case cases[] = {
      {"a time-out left and nothing to build", 1, 0, false, false},
      {"the last time-out used up", 0, 0, false, true},
      {"the second building not yet affordable", 1, 60, true, false},
      {"the second building affordable", 1, 100, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Progress[PROG_TIMEOUTS_LEFT] = c.timeOutsLeft;
    g_Progress[PROG_RESOURCE_A] = c.resourceA;
    g_Progress[PROG_BUILDING_FIRST] = c.firstBought;
    g_Progress[65] = 0;  // the second building's guide, not yet seen
    ASSERT_EQ(g_Town.Enter(31), 0);
    Frames(60);
    EXPECT_EQ(TownWindowCount() > 0, c.guided);
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
  }
}

TEST_F(Town, VisitorsFromTheSaveAreBoundedByTheBuildings) {
  Buy({1, 9});
  g_Progress[PROG_VISITORS] = 1000000;
  ASSERT_EQ(g_Town.Enter(31), 0);
  EXPECT_EQ(g_Town.m_Visitors.size(), 3u);
  EXPECT_EQ(Slot(81), "3");
  g_Town.Release();
  g_Progress[PROG_VISITORS] = -5;
  ASSERT_EQ(g_Town.Enter(31), 0);
  EXPECT_TRUE(g_Town.m_Visitors.empty());
}

TEST_F(Town, VisitorsAlternateGendersLookTheSameAndWalkAtFiftyPixelsASecond) {
  ASSERT_EQ(g_Town.Enter(31), 0);
  for (int i = 0; i < 6; ++i) g_Town.AddVisitor(false);
  EXPECT_EQ(g_Town.m_Visitors[0]->m_nGender, 0);
  EXPECT_EQ(g_Town.m_Visitors[1]->m_nGender, 1);
  std::vector<std::vector<uint8_t>> looks;
  for (CVisitor* v : g_Town.m_Visitors) looks.emplace_back(v->m_Looks, v->m_Looks + 4);
  g_Town.Release();
  crt::SeedRandom(99);
  ASSERT_EQ(g_Town.Enter(31), 0);
  for (int i = 0; i < 6; ++i) g_Town.AddVisitor(true);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(
        std::vector<uint8_t>(g_Town.m_Visitors[i]->m_Looks, g_Town.m_Visitors[i]->m_Looks + 4),
        looks[i]);

  // From (475, 402) to (576, 461): 117 pixels in about 2.34 s, walking down to the right.
  CVisitor& v = *g_Town.m_Visitors[0];
  v.m_nState = VS_TO_PATH;
  v.m_nZone = 7;
  v.m_fFromX = v.m_fX = 475, v.m_fFromY = v.m_fY = 402;
  v.m_fToX = 576, v.m_fToY = 461;
  v.m_fTimer = std::sqrt(101.0f * 101 + 59 * 59) / 50;
  EXPECT_NEAR(v.m_fTimer, 2.34f, 0.01f);
  g_Town.UpdateVisitors(1.17f);
  EXPECT_NEAR(v.m_fX, 525.5f, 0.1f);
  EXPECT_NEAR(v.m_fY, 431.5f, 0.1f);
}

// A leg of no length ends in the frame it starts: no 0/0, the visitor goes on along its path.
TEST_F(Town, AZeroLengthLegEndsAtOnce) {
  ASSERT_EQ(g_Town.Enter(31), 0);
  g_Town.AddVisitor(false);
  CVisitor& v = *g_Town.m_Visitors[0];
  v.m_nState = VS_TO_PATH;
  v.m_nZone = 7;
  v.m_fFromX = v.m_fToX = v.m_fX = 475;
  v.m_fFromY = v.m_fToY = v.m_fY = 402;
  v.m_fTimer = 0;
  g_Town.UpdateVisitors(0.02f);
  EXPECT_TRUE(std::isfinite(v.m_fX) && std::isfinite(v.m_fY));
  EXPECT_EQ(v.m_nState, VS_ON_PATH);
  EXPECT_FLOAT_EQ(v.m_fToX, 576);
  for (int i = 0; i < 2000; ++i) {
    g_Town.UpdateVisitors(0.02f);
    ASSERT_TRUE(std::isfinite(v.m_fX) && std::isfinite(v.m_fY)) << i;
  }
  g_Town.BuildDrawList();  // ends
}

// Keys 5, 5, 3 added as A, B, C are drawn C, B, A; a key that is not a number still lets the
// sort end; the list takes no more than its 100 entries.
TEST_F(Town, DrawListOrderAndBounds) {
  CTownDrawItem items[3] = {{TD_STEP, 5, 0}, {TD_STEP, 5, 1}, {TD_STEP, 3, 2}};
  SortDrawList(items, 0, 2);
  EXPECT_EQ(items[0].index, 2);
  EXPECT_EQ(items[1].index, 1);
  EXPECT_EQ(items[2].index, 0);

  CTownDrawItem withNan[4] = {
      {TD_STEP, 7, 0}, {TD_VISITOR, std::nanf(""), 1}, {TD_STEP, 2, 2}, {TD_STEP, 4, 3}};
  SortDrawList(withNan, 0, 3);
  int seen = 0;
  for (const CTownDrawItem& i : withNan) seen |= 1 << i.index;
  EXPECT_EQ(seen, 15);

  g_nTownDrawItems = 0;
  for (int i = 0; i < TOWN_DRAW_LIST_SIZE; ++i)
    EXPECT_TRUE(AppendDrawItem(TD_VISITOR, float(i), i));
  EXPECT_FALSE(AppendDrawItem(TD_VISITOR, 0, 100));
  EXPECT_EQ(g_nTownDrawItems, TOWN_DRAW_LIST_SIZE);
}

// Flag words: building numbers above 19 name no building, and steps past 64 are not handled.
TEST_F(Town, StepFlagWordsOutsideTheBuildingsShowNothing) {
  Buy({3});
  EXPECT_TRUE(IsStepVisible(3));
  EXPECT_FALSE(IsStepVisible(3 | STEP_PLOT));
  EXPECT_TRUE(IsStepVisible(4 | STEP_PLOT));
  EXPECT_FALSE(IsStepVisible(4));
  EXPECT_TRUE(IsStepVisible(63 | STEP_ALWAYS));
  for (int b = 20; b < 64; ++b) {
    EXPECT_FALSE(IsStepVisible(b)) << b;
    EXPECT_FALSE(IsStepVisible(b | STEP_PLOT)) << b;
  }
  EXPECT_FALSE(IsBuildingBought(20));
  EXPECT_FALSE(IsBuildingBought(-1));
}

}  // namespace

namespace {

// A map bank of 70 pictures: buildings 0 to 19, one naming building 40, then scenery. Only the
// first 64 steps are handled, and the step naming no building never shows.
TEST_F(Town, StepsPast64AndBuildingNumbersPast19AreIgnored) {
  CSpriteBank& bank = g_Town.m_MapBank;
  bank.m_Frames.resize(1);
  bank.m_Frames[0].m_nHitW = bank.m_Frames[0].m_nHitH = 10;
  bank.m_Animations.resize(2);
  for (int j = 0; j < 70; ++j) {
    CSpriteBank::Step s{};
    s.m_nValue = j < 20 ? j : j == 20 ? 40 : STEP_ALWAYS;
    s.m_nDuration = 10;
    bank.m_Steps.push_back(s);
    bank.m_Animations[1].m_Steps.push_back(j);
  }
  bank.m_bLoaded = 1;
  g_Town.UpdateStepAlphas(1.0f);
  g_Town.BuildDrawList();
  EXPECT_EQ(g_nTownDrawItems, 64 - 21);
  for (int i = 0; i < g_nTownDrawItems; ++i) {
    EXPECT_GE(g_TownDrawList[i].index, 21);
    EXPECT_LT(g_TownDrawList[i].index, 64);
  }
  bank.Unload();
}

}  // namespace
