#include <gtest/gtest.h>

#include <utility>

#include "board/board_driver.h"
#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "platform/crt.h"
#include "base/folders.h"
#include "shell/frame_move.h"
#include "level_fixtures.h"

namespace {

class Play : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  }
  void TearDown() override { g_Level.FreeLevel(); }
  // Frames until the swap object is gone (resolved or played back).
  void FinishSwap() {
    ASSERT_TRUE(m_Driver.AdvanceUntil([] { return g_Level.FindObject(Swap) == nullptr; }, 120));
  }
  // The move every board below is built around: (3,1) with (3,2), played through.
  void SwapTheMiddle() {
    ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
    FinishSwap();
  }
  CItem* Item(int x, int y) { return g_Level.Grid().Item(x, y); }
  CBoardDriver m_Driver;
};

// Boards free of runs and of moves but the one the swap of (3,1) and (3,2) makes.
const std::vector<std::string> kStuck = {"cffggc", "gcdgef", "efdfee", "egefdc", "fgcedd"};
const std::vector<std::string> kThree = {"aabggc", "gcagef", "efdfee", "egefdc", "fgcedd"};

TEST_F(Play, LegalSwapsScoreByRunLengthAndLongRunsMakeBombs) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    float points;
    int flagX, flagY;  // the cell whose item carries the bomb flag
    int bomb;          // the bomb's size, -1 for none
  };
  const Case cases[] = {
      {"three", {"aabggc", "gcagef", "efdfee", "egefdc", "fgcedd"}, 27, 3, 1, -1},
      {"four", {"aabagc", "gcagef", "efdfee", "egefdc", "fgcedd"}, 48, 3, 1, -1},
      {"five", {"aabaac", "gcagef", "efdfee", "egefdc", "fgcedd"}, 75, 3, 1, 0},
      {"six", {"aabaaa", "gcagef", "efdfee", "egefdc", "fgcedd"}, 108, 3, 1, 1},
      {"cross of three and three at B",
       {"cfaggc", "gabaef", "efafee", "egafdc", "fgcedd"},
       75,
       3,
       2,
       0},
  };
  for (const Case& c : cases) {
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(c.rows);
    ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2)) << c.name;
    FinishSwap();
    EXPECT_FLOAT_EQ(g_Level.m_fScore, c.points) << c.name;
    // The frame that resolved the swap also ran the item pass: run items vanish, a flagged one
    // has turned into a bomb.
    CItem* flagged = Item(c.flagX, c.flagY);
    EXPECT_EQ(flagged->m_nType == ItemBomb, c.bomb >= 0) << c.name;
    EXPECT_EQ(flagged->m_nState, c.bomb >= 0 ? Idle : Vanishing) << c.name;
    if (c.bomb >= 0) {
      EXPECT_EQ(flagged->m_nVariant, c.bomb) << c.name;
    }
  }
}

TEST_F(Play, RunOfTypeOneGivesResourceAAndTheBombAppearsWhenRemoved) {
  PaintTypes({"bbcbbc", "gcbgef", "efdfee", "egefdc", "fgcedd"});
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  FinishSwap();
  EXPECT_FLOAT_EQ(g_Level.m_fResources[0], 5);  // five items of type 1
  m_Driver.Frame();
  EXPECT_EQ(Item(3, 1)->m_nType, ItemBomb);
  EXPECT_EQ(Item(3, 1)->m_nState, Idle);
  EXPECT_EQ(Item(3, 1)->m_nVariant, 0);
}

// A bomb swapped with any item goes off, with no run to make.
TEST_F(Play, ABombSwappedWithoutARunGoesOff) {
  PaintTypes(kStuck);
  Item(3, 1)->m_nType = ItemBomb;
  SwapTheMiddle();
  EXPECT_EQ(Item(3, 2)->m_nType, ItemBomb);
  EXPECT_EQ(Item(3, 2)->m_nState, Hit);
  EXPECT_GT(g_Level.m_fScore, 0);
}

TEST_F(Play, IllegalSwapPlaysBackAndFlagsBothItems) {
  PaintTypes(kStuck);
  int a = Item(3, 1)->m_nType, b = Item(3, 2)->m_nType;
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  FinishSwap();
  EXPECT_EQ(Item(3, 1)->m_nType, a);
  EXPECT_EQ(Item(3, 2)->m_nType, b);
  for (CItem* item : {Item(3, 1), Item(3, 2)}) {
    EXPECT_EQ(item->m_nState, Idle);
    EXPECT_TRUE(item->m_nFlags & IF_LANDED);
  }
  // The repass flag was taken by that frame's pass: the board is looked at again before it rests.
  EXPECT_EQ(g_Level.m_bSettled, 0);
  EXPECT_FLOAT_EQ(g_Level.m_fScore, 0);
  EXPECT_EQ(g_Level.m_nStreak, 0);
}

TEST_F(Play, InputRefusesEqualTypesDistantCellsAndABusyBoard) {
  PaintTypes(kStuck);
  EXPECT_FALSE(m_Driver.Swap(2, 1, 3, 1));  // same type
  EXPECT_FALSE(m_Driver.Swap(1, 1, 2, 2));  // diagonal
  Item(4, 1)->m_bLocked = 1;
  EXPECT_FALSE(m_Driver.Swap(3, 1, 4, 1));
  g_Level.m_nBusy = 1;
  EXPECT_FALSE(m_Driver.Swap(5, 1, 6, 1));
}

TEST_F(Play, DiggingSwapsRaiseTheStreakAndAPlainOneResetsIt) {
  PaintTypes(kThree);
  g_Level.m_ppCells[1][1].m_nLayers = 2;
  g_Level.m_nStreak = 2;
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  FinishSwap();
  EXPECT_EQ(g_Level.m_nStreak, 3);
  EXPECT_GT(g_Level.m_fStreakFlash, 0.9f);
  ASSERT_TRUE(m_Driver.AdvanceUntilReady());
  EXPECT_EQ(g_Level.m_ppCells[1][1].m_nLayers, 1);
  // The same move on plain ground: the streak falls back to 0.
  PaintTypes(kThree);
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  FinishSwap();
  EXPECT_EQ(g_Level.m_nStreak, 0);
}

TEST_F(Play, SixthDiggingSwapHoldsTheBoardUntilTheStrikesLand) {
  PaintTypes(kThree);
  g_Level.m_ppCells[2][1].m_nLayers = 2;
  g_Level.m_nStreak = 5;
  int busy = g_Level.m_nBusy;
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  FinishSwap();
  EXPECT_EQ(g_Level.m_nStreak, 6);
  EXPECT_EQ(g_Level.m_nBusy, busy + 1);
  ASSERT_TRUE(
      m_Driver.AdvanceUntil([] { return g_Level.FindObject(StrikeFlight) != nullptr; }, 600));
  int strikes = 0;
  for (const CLevelObject* o : g_Level.m_Objects) strikes += o->m_nType == StrikeFlight;
  EXPECT_EQ(strikes, 6);
  EXPECT_EQ(g_Level.m_nStreak, 0);
  EXPECT_TRUE(m_Driver.AdvanceUntilReady());
  EXPECT_EQ(g_Level.m_nBusy, 0);
}

// The strikes of a full streak seek raised ground first. They fall on the two rows under the
// board's top, short of its right edge: seven of those ten cells raised, each of the six strikes
// lands on one of them.
TEST_F(Play, TheStreaksStrikesSeekRaisedGround) {
  PaintTypes(kStuck);
  for (int x = 1; x <= 5; ++x)
    for (int y = 2; y <= 3; ++y) g_Level.m_ppCells[x][y].m_nLayers = 2;
  for (auto [x, y] : {std::pair{1, 2}, std::pair{5, 2}, std::pair{3, 3}})
    g_Level.m_ppCells[x][y].m_nLayers = 1;
  g_Level.m_nStreak = 6;
  g_Level.m_nBusy += 1;  // as the sixth digging move holds the board
  g_Level.m_bSettled = 0;
  g_Level.SettleBoard(false);
  int strikes = 0;
  for (const CLevelObject* o : g_Level.m_Objects) {
    if (o->m_nType != StrikeFlight) continue;
    ++strikes;
    EXPECT_EQ(g_Level.m_ppCells[o->m_nArgA][o->m_nArgB].m_nLayers, 2)
        << "a strike at " << o->m_nArgA << ", " << o->m_nArgB;
  }
  EXPECT_EQ(strikes, 6);
}

TEST(Cascades, ComboScoresGrowAndSettlingRunsOnlyOnceAtRest) {
  crt::SeedRandom(3);
  CBoardDriver driver;
  ASSERT_TRUE(ReadyPlainLevel(driver, 6, 5));
  CLevel& l = g_Level;
  auto landRun = [&](int row) {
    PaintTypes(kStuck);
    for (int x = 1; x <= 3; ++x) {
      l.m_ppCells[x][row].m_pItem->m_nType = 0;
      l.m_ppCells[x][row].m_pItem->m_nFlags |= IF_LANDED;
    }
  };
  float before = l.m_fScore;
  landRun(5);
  l.SettleBoard(false);  // settled already: nothing happens
  EXPECT_FLOAT_EQ(l.m_fScore, before);
  l.m_bSettled = 0;
  l.SettleBoard(false);
  EXPECT_FLOAT_EQ(l.m_fScore, before + 37);  // 3 x 9 + 10
  EXPECT_EQ(l.m_nCombo, 1);
  EXPECT_EQ(l.m_bSettled, 1);
  landRun(3);
  l.m_bSettled = 0;
  l.SettleBoard(false);
  EXPECT_FLOAT_EQ(l.m_fScore, before + 37 + 47);  // the second cascade of the move
  EXPECT_EQ(l.m_nCombo, 2);
  // At rest without a cascade the combo is booked and cleared.
  PaintTypes(kStuck);
  l.m_bSettled = 0;
  l.SettleBoard(false);
  EXPECT_EQ(l.m_nBestCombo, 2);
  EXPECT_EQ(l.m_nCombo, 0);
  // A smaller combo later leaves the best one standing.
  landRun(5);
  l.m_bSettled = 0;
  l.SettleBoard(false);
  PaintTypes(kStuck);
  l.m_bSettled = 0;
  l.SettleBoard(false);
  EXPECT_EQ(l.m_nBestCombo, 2);
  // A landed run whose first item a blast has hit already is that blast's: no cascade points.
  PaintTypes(kStuck);
  before = l.m_fScore;
  for (int x = 1; x <= 4; ++x) {
    CItem& item = *l.m_ppCells[x][5].m_pItem;
    item.m_nType = 0, item.m_nState = x == 1 ? Hit : Idle;
    item.m_nFlags |= IF_LANDED;
  }
  l.m_bSettled = 0;
  l.SettleBoard(false);
  EXPECT_FLOAT_EQ(l.m_fScore, before);
  g_Level.FreeLevel();
}

TEST_F(Play, FreeScatterNeverOverwritesARunningTool) {
  PaintTypes(kStuck);
  g_Level.m_nCharges[ToolBlast] = 2;
  ASSERT_TRUE(g_Level.UseTool(ToolBlast, 4, 3));
  g_Level.m_bSettled = 0;
  g_Level.SettleBoard(false);
  EXPECT_EQ(g_Level.m_nToolKind, ToolBlast);
  ASSERT_TRUE(m_Driver.AdvanceUntilReady(60 * 20));
  EXPECT_EQ(g_Level.m_nBusy, 0);
}

TEST_F(Play, StuckBoardGetsAFreeScatterAndPlayResumes) {
  PaintTypes(kStuck);
  g_Level.m_bSettled = 0;
  g_Level.SettleBoard(false);
  EXPECT_EQ(g_Level.m_nToolKind, ToolScatter);
  EXPECT_EQ(g_Level.m_nCharges[ToolScatter], 1);
  EXPECT_TRUE(m_Driver.AdvanceUntilReady(60 * 20));
  EXPECT_EQ(g_Level.m_nBusy, 0);
  EXPECT_EQ(g_Level.m_nToolKind, -1);
}

// Blockers lie on the path, so the walker may stand on one when the board runs out of moves.
TEST_F(Play, StuckBoardWithTheWalkerOnABlockerStillGetsItsScatter) {
  PaintTypes(kStuck);
  CItem* under = Item(g_Level.m_nWalkerX, g_Level.m_nWalkerY);
  under->m_nType = ItemBlocker;
  g_Level.m_bSettled = 0;
  g_Level.SettleBoard(false);
  ASSERT_EQ(g_Level.m_nToolKind, ToolScatter);
  // The nearest item the scatter takes: the one above comes first in row order.
  EXPECT_EQ(g_Level.m_nToolX, g_Level.m_nWalkerX);
  EXPECT_EQ(g_Level.m_nToolY, g_Level.m_nWalkerY - 1);
  EXPECT_TRUE(m_Driver.AdvanceUntilReady(60 * 20));
}

TEST_F(Play, InputReleaseAfterTheIntroHappensOnceOnly) {
  // A busy count raised later in play is not cleared by the intro's release.
  g_Level.m_nBusy = 1;
  for (int i = 0; i < 30; ++i) m_Driver.Frame();
  EXPECT_EQ(g_Level.m_nBusy, 1);
  g_Level.m_nBusy = 0;
}

TEST_F(Play, FlightsOfZeroLengthStillArriveWithFiniteProgress) {
  for (int i = 0; i < 50; ++i) g_Level.AddObject(ZapFlight, 100, 100, 100, 100, 2, 2, 0, 0);
  for (CLevelObject* o : g_Level.m_Objects) EXPECT_GT(o->m_fDuration, 0);
  m_Driver.AdvanceUntil([] { return g_Level.FindObject(ZapFlight) == nullptr; }, 600);
  EXPECT_EQ(g_Level.FindObject(ZapFlight), nullptr);
}

TEST_F(Play, ArrivalsAndStrikesDoNotHitVanishingItemsAgain) {
  CItem* item = Item(2, 2);
  item->m_nState = Vanishing;
  item->m_fTimer = 1;
  float score = g_Level.m_fScore;
  g_Level.AddObject(StrikeFlight, 0, 0, 100, 100, 2, 2, 1, 0);
  g_Level.AddObject(DelayedStrike, 1, 1, 2, 2, 2, 1, 0, 0);
  g_Level.UpdateObjects(5.0f);
  EXPECT_EQ(item->m_nState, Vanishing);
  EXPECT_FLOAT_EQ(g_Level.m_fScore, score);
}

// A cascade can take the dig's target in the half second before the strike: it vanishes once.
TEST_F(Play, DigToolDoesNotHitATargetThatVanishedMeanwhile) {
  CItem* item = Item(2, 2);
  g_Level.m_ppCells[2][2].m_nLayers = 3;
  g_Level.m_nCharges[ToolDig] = 2;
  ASSERT_TRUE(g_Level.UseTool(ToolDig, 2, 2));
  item->m_nState = Vanishing;
  item->m_fTimer = 1;
  float score = g_Level.m_fScore;
  g_Level.UpdateTool(0.5f);
  EXPECT_EQ(g_Level.m_nToolKind, -1);
  EXPECT_EQ(item->m_nState, Vanishing);
  m_Driver.Frame();
  EXPECT_EQ(g_Level.m_ppCells[2][2].m_nLayers, 3);
  EXPECT_FLOAT_EQ(g_Level.m_fScore, score);
}

// A chain takes one hit a link: a double chain is still held after the first run through it and
// free after the second.
TEST_F(Play, ADoubleChainLosesOneLinkARun) {
  Item(1, 1)->m_nChains = 2;
  for (int left : {1, 0}) {
    SCOPED_TRACE(left);
    PaintTypes(kThree);
    ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
    ASSERT_TRUE(m_Driver.AdvanceUntilReady());
    EXPECT_EQ(Item(1, 1)->m_nChains, left);
    EXPECT_EQ(Item(1, 1)->m_nType, 0) << "a chained item stays where it was hit";
  }
}

// A run through a locked or chained item frees it, for five points, and leaves it in place.
TEST_F(Play, ARunThroughALockOrAChainFreesTheItemForFivePoints) {
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "lock" : "chain");
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(kThree);
    (lock ? Item(1, 1)->m_bLocked : Item(1, 1)->m_nChains) = 1;
    SwapTheMiddle();
    EXPECT_FLOAT_EQ(g_Level.m_fScore, 27 + 5);
    EXPECT_EQ(Item(1, 1)->m_nState, Idle);
    EXPECT_EQ(Item(1, 1)->m_bLocked + Item(1, 1)->m_nChains, 0);
  }
}

// A run hits the blockers beside it.
TEST_F(Play, ARunBreaksTheBlockerBesideIt) {
  PaintTypes(kThree);
  Item(1, 2)->m_nType = ItemBlocker;
  SwapTheMiddle();
  EXPECT_NE(Item(1, 2)->m_nState, Idle);
}

// A bomb of each size blasts its area (the square, the diamond, the five by five but its corners)
// and digs a layer of the raised cell it stands on.
TEST_F(Play, ABombBlastsTheAreaOfItsSizeAndDigsItsCell) {
  for (int size = 0; size < 3; ++size) {
    SCOPED_TRACE(size);
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(kStuck);
    CItem* bomb = Item(3, 3);
    bomb->m_nType = ItemBomb, bomb->m_nVariant = size;
    bomb->m_nState = Hit, bomb->m_fTimer = 0.01f;
    g_Level.m_ppCells[3][3].m_nLayers = 2;
    g_Level.UpdateCells(CBoardDriver::kFrameTime);
    int hit = 0;
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 5; ++y) hit += Item(x, y) != bomb && Item(x, y)->m_nState != Idle;
    EXPECT_EQ(hit, BlastCellCount(size + 2) - 1);
    EXPECT_EQ(g_Level.m_ppCells[3][3].m_nLayers, 1);
  }
}

// A blaster fires along every arrow it carries.
TEST_F(Play, ABlasterFiresAlongEachOfItsArrows) {
  CItem* blaster = Item(3, 3);
  blaster->m_nType = ItemBlaster;
  blaster->m_nVariant = 0xF | 2 << 8;  // four arrows, a range of two
  blaster->m_nState = Hit;
  g_Level.UpdateCells(CBoardDriver::kFrameTime);
  int directions = 0;
  for (const CLevelObject* o : g_Level.m_Objects)
    if (o->m_nType == Projectile) directions |= 1 << o->m_nCount;
  EXPECT_EQ(directions, 0xF);
}

// The dig tool knocks out its target, which digs one layer; with two charges or more it digs the
// cell down to the ground, through a lock. With one charge a lock only breaks.
TEST_F(Play, DigToolDigsOneLayerOrWithTwoChargesDownToTheGround) {
  struct Case {
    int charges;
    bool locked;
    int layersAfter;
    bool knockedOut;
  };
  const Case cases[] = {
      {1, false, 3, true}, {2, false, 1, true}, {3, false, 1, true},
      {1, true, 4, false}, {2, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.charges << (c.locked ? " locked" : ""));
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(kStuck);
    g_Level.m_ppCells[3][2].m_nLayers = 4;
    g_Level.m_nLayersLeft += 3;
    const int layersLeft = g_Level.m_nLayersLeft;
    CItem* target = Item(3, 2);
    target->m_bLocked = c.locked;
    g_Level.m_nCharges[ToolDig] = c.charges;
    ASSERT_TRUE(g_Level.UseTool(ToolDig, 3, 2));
    g_Level.UpdateTool(0.5f);
    g_Level.UpdateCells(CBoardDriver::kFrameTime);
    EXPECT_EQ(g_Level.m_ppCells[3][2].m_nLayers, c.layersAfter);
    EXPECT_EQ(g_Level.m_nLayersLeft, layersLeft - (4 - c.layersAfter)) << "the dug share";
    EXPECT_EQ(target->m_nState, c.knockedOut ? Vanishing : Idle);
    EXPECT_FALSE(target->m_bLocked);
    // With three charges it knocks out the four items around too.
    for (auto [x, y] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{3, 3}, std::pair{2, 2}})
      EXPECT_EQ(Item(x, y)->m_nState != Idle, c.charges == 3) << x << ", " << y;
  }
}

// The blast tool blows up a patch one ring wider with every charge, and counts as a tool used.
TEST_F(Play, TheBlastToolWidensWithItsCharges) {
  for (int charges = 1; charges <= 3; ++charges) {
    SCOPED_TRACE(charges);
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(kStuck);
    g_Level.m_nCharges[ToolBlast] = charges;
    ASSERT_TRUE(g_Level.UseTool(ToolBlast, 3, 3));
    EXPECT_EQ(g_Level.m_nToolsUsed, 1);
    g_Level.UpdateTool(0.7f);
    int hit = 0;
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 5; ++y) hit += Item(x, y)->m_nState != Idle;
    EXPECT_EQ(hit, BlastCellCount(charges + 1));
  }
}

// The scatter sends ten sparks and the same-kind tool ten strikes, five more with every further
// charge.
TEST_F(Play, ScatterAndSameKindSendFiveMoreWithEveryCharge) {
  struct Case {
    int tool, charges, flights;
  };
  const Case cases[] = {{ToolScatter, 1, 10},
                        {ToolScatter, 2, 15},
                        {ToolSameKind, 1, 10},
                        {ToolSameKind, 2, 15},
                        {ToolSameKind, 3, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", " << c.charges << " charges");
    crt::SeedRandom(2);
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
    PaintTypes(std::vector<std::string>(5, "aaaaaa"));  // every item of the clicked one's kind
    g_Level.m_nCharges[c.tool] = c.charges;
    ASSERT_TRUE(g_Level.UseTool(c.tool, 3, 3));
    g_Level.UpdateTool(0.7f);  // the scatter's wind-up, the same kind's search
    g_Level.UpdateTool(0.1f);  // the scatter's sparks
    const int type = c.tool == ToolScatter ? ZapFlight : DelayedStrike;
    int flights = 0;
    for (const CLevelObject* o : g_Level.m_Objects) flights += o->m_nType == type;
    EXPECT_EQ(flights, c.flights);
  }
}

// The same-kind tool strikes the clicked item last, once the others' strikes have landed; it
// takes no chained or locked item, which the dig tool does.
TEST_F(Play, TheSameKindToolTakesAFreeItemAndStrikesItLast) {
  PaintTypes(kStuck);
  Item(2, 2)->m_nChains = 1;
  Item(4, 2)->m_bLocked = 1;
  g_Level.m_nCharges[ToolSameKind] = 1;
  EXPECT_FALSE(g_Level.UseTool(ToolSameKind, 2, 2));
  EXPECT_FALSE(g_Level.UseTool(ToolSameKind, 4, 2));
  ASSERT_TRUE(g_Level.UseTool(ToolSameKind, 3, 3));
  CItem* target = Item(3, 3);
  g_Level.UpdateTool(0.7f);
  g_Level.UpdateObjects(5.0f);
  EXPECT_EQ(target->m_nState, Idle);
  g_Level.UpdateTool(CBoardDriver::kFrameTime);
  EXPECT_EQ(target->m_nState, Hit);
  EXPECT_EQ(g_Level.m_nToolKind, -1);
  g_Level.m_nCharges[ToolDig] = 1;
  EXPECT_TRUE(g_Level.UseTool(ToolDig, 4, 2));
}

// The hint waits five quiet seconds before it shows the move.
TEST_F(Play, TheHintShowsAfterFiveQuietSeconds) {
  g_Level.HideHint();
  for (int i = 0; i < 270; ++i) m_Driver.Frame();
  EXPECT_EQ(g_Level.m_nHintShown, 0) << "shown within 4.5 s";
  for (int i = 0; i < 60; ++i) m_Driver.Frame();
  EXPECT_EQ(g_Level.m_nHintShown, 1);
}

TEST(DugFraction, LevelWithoutRaisedCellsCountsAsFullyDug) {
  crt::SeedRandom(4);
  CBoardDriver driver;
  ASSERT_EQ(driver.LoadBytes(PlainLevel(6, 5, false)), 0);
  ASSERT_EQ(g_Level.m_nLayersTotal, 0);
  for (int i = 0; i < 600; ++i) driver.Frame();
  EXPECT_FLOAT_EQ(g_Level.m_fShownDug, 1);
  g_Level.FreeLevel();
}

// Completion is re-tested only when an idle pose ends; without the walker's bank a pose must
// still end, or a walker that reached the exit before the board came to rest would wait for ever.
TEST(Walker, LevelCompletesWithoutTheWalkersPictures) {
  crt::SeedRandom(6);
  CBoardDriver driver;
  ASSERT_EQ(driver.LoadBytes(PlainLevel(4, 3, false)), 0);
  CLevel& l = g_Level;
  ASSERT_FALSE(l.m_WalkerBank.m_bLoaded);
  ASSERT_TRUE(driver.AdvanceUntil(
      [&] { return l.m_nWalkerX == l.m_nExitX && l.m_nWalkerMove == 0 && l.m_bWalkerArrived; },
      60 * 30));
  // The board looks unsettled in the frame the walker stands at the exit, so the arrival's test
  // fails.
  l.m_bSettled = 0;
  driver.Frame();
  ASSERT_EQ(l.m_nState, LevelState::Play);
  EXPECT_TRUE(driver.AdvanceUntil([&] { return l.m_nState == Complete; }, 120));
  g_Level.FreeLevel();
}

// The idle pose may end in the very frame the next path cell opens; the walker must still walk
// that step, and the level completes only once it stands on the exit.
TEST(Walker, PoseEndingAsTheLastStepBeginsDoesNotCompleteMidStep) {
  crt::SeedRandom(6);
  CBoardDriver driver;
  ASSERT_TRUE(ReadyPlainLevel(driver, 6, 4));
  CLevel& l = g_Level;
  ASSERT_EQ(l.m_nExitX, 6);
  // The walker stands one cell before the exit, the path behind it walked.
  for (int x = 2; x <= 5; ++x) l.m_ppCells[x][4].m_nPathFlags |= PATH_VISITED;
  l.m_nWalkerX = 5, l.m_fWalkerX = 200;
  l.m_nWalkerMove = 0, l.m_bWalkerArrived = 0;
  l.m_WalkerAnim.Set(4, 0, 0);
  l.m_WalkerAnim.m_fElapsed = 1.49f;  // the pose ends in the next frame
  l.m_ppCells[6][4].m_nPathFlags &= static_cast<uint8_t>(~PATH_VISITED);
  driver.Frame();
  EXPECT_EQ(l.m_nState, LevelState::Play);
  EXPECT_EQ(l.m_nWalkerMove, 2);
  EXPECT_EQ(l.m_WalkerAnim.m_nAnimation, 7);
  ASSERT_TRUE(driver.AdvanceUntil([&] { return l.m_nState == Complete; }, 120));
  EXPECT_FLOAT_EQ(l.m_fWalkerX, 240);
  g_Level.FreeLevel();
}

// A plain level in timed play, ready for the first move.
class TimedPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::SeedRandom(8);
    g_Progress[PROG_PLAY_MODE] = PLAY_MODE_TIMED;
    ASSERT_TRUE(ReadyPlainLevel(m_Driver, 6, 5));
  }
  void TearDown() override { g_Level.FreeLevel(); }
  CBoardDriver m_Driver;
};

// Timed play's clock runs with the frames' time: a second of play uses a second of the limit, so
// the gauge drains over the level's whole time.
TEST_F(TimedPlay, ASecondOfPlayUsesASecondOfTheLimit) {
  ASSERT_GT(g_Level.m_fTimeLimit, 10);
  const float before = g_Level.m_fTimeUsed;
  for (int i = 0; i < 120; ++i) m_Driver.Frame();
  EXPECT_NEAR(g_Level.m_fTimeUsed - before, 120 * CBoardDriver::kFrameTime, 1e-3);
}

// Time that runs out while the board still moves waits for it to come to rest: the cascade a move
// set going is played out first.
TEST_F(TimedPlay, TimeRunsOutOnlyOnceTheBoardRests) {
  CLevel& l = g_Level;
  PaintTypes(kThree);
  ASSERT_TRUE(m_Driver.Swap(3, 1, 3, 2));
  ASSERT_TRUE(m_Driver.AdvanceUntil([] { return g_Level.FindObject(Swap) == nullptr; }, 120));
  l.m_fTimeUsed = l.m_fTimeLimit;
  m_Driver.Frame();
  EXPECT_EQ(l.m_nState, LevelState::Play) << "timed out with the run still vanishing";
  EXPECT_TRUE(m_Driver.AdvanceUntil([&] { return l.m_nState == TimeOut; }, 600));
}

// The last minute is announced as it begins, not before.
TEST_F(TimedPlay, TheLastMinuteIsAnnouncedAsItBegins) {
  auto announced = [] {
    for (const CLevelObject* o : g_Level.m_Objects)
      if (o->m_nType == SpinText && o->m_nSlot == 70) return true;
    return false;
  };
  g_Level.m_fTimeUsed = g_Level.m_fTimeLimit - 60.25f;
  for (int i = 0; i < 12; ++i) m_Driver.Frame();
  EXPECT_FALSE(announced()) << "a quarter of a second early";
  for (int i = 0; i < 6; ++i) m_Driver.Frame();
  EXPECT_TRUE(announced());
}

// The gauge's fill line sinks from its full height to its foot as the time runs out; a
// bubble that rises past it starts again at the foot.
TEST(TimeGauge, BubblesReturnToTheFootAboveTheFillLine) {
  g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  ASSERT_EQ(g_InterfaceManager.LoadIngameSprites(37), 0);
  ASSERT_GT(BoardGaugeHeight(), 20);
  crt::SeedRandom(8);
  g_Progress[10] = 1;
  CBoardDriver driver;
  ASSERT_TRUE(ReadyPlainLevel(driver, 6, 5));
  CLevel& l = g_Level;
  for (float used : {0.0f, 1.0f}) {
    l.m_fTimeUsed = used * l.m_fTimeLimit;
    for (GaugeBubble& b : l.m_Bubbles) b = {780, kHudTimeFoot, 0};
    l.m_Bubbles[4].vy = -25;
    g_fTickAcc250ms = 0;  // no new bubble in this frame
    driver.Frame();
    const GaugeBubble& b = l.m_Bubbles[4];
    if (used == 0) {
      EXPECT_LT(b.y, kHudTimeFoot);
      EXPECT_LT(b.vy, -25);
    } else {
      EXPECT_EQ(b.y, kHudTimeFoot);
      EXPECT_EQ(b.vy, 0);
    }
  }
  g_Level.FreeLevel();
}

}  // namespace
