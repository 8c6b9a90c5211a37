// The picture board's rules: set-up from the items' attribute words, piece flights, carrying and
// using a column's tool, the hint, the win and the leave with the progress it books.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/folders.h"
#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "interface/window_catalogue.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/support/game_folders.h"

namespace {

std::vector<int> g_Sounds;

uint32_t Attr(int kind, int column, int bit, int shown, int member = 0, int trigger = 0) {
  return uint32_t(kind | column << 2 | bit << 6 | shown << 10 | member << 12 | trigger << 16);
}

// A player "ann" with a fresh user folder, the built content and its texts; every sound the
// board plays is heard.
class PictureBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    LoadStringTable();
    g_Users = {UserRecord{u"ann", 0}};
    g_nCurrentUser = 0;
    ResetProgress(true);
    for (int i = PROG_TUTORIAL_FIRST; i <= PROG_DIALOGUE_LAST; ++i) g_Progress[i] = 1;
    g_Transition = ScreenTransition{};
    g_nScreen = SCREEN_PICTUREBOARD;
    crt::SeedRandom(7);
    g_Sounds.clear();
    g_pPictureSoundHook = [](int id) { g_Sounds.push_back(id); };
  }
  void TearDown() override {
    g_pPictureSoundHook = nullptr;
    g_Back.Cleanup();
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
    delete g_pStrings;
    g_pStrings = nullptr;
    g_Users.clear();
    g_nCurrentUser = -1;
  }
  void Enter(int board) {
    ASSERT_EQ(g_Back.SetState(BS_PICTUREBOARD, 20 + board / 4, board % 4), 0);
    ASSERT_EQ(g_Back.m_nState, BS_PICTUREBOARD);
  }
  // One board frame; the 25-ms tick on every other frame, the 1-s tick when asked.
  void Frame(float dt = 0.02f, bool tick1s = false) {
    g_bTick25ms = (m_nFrame++ % 2) == 0;
    g_bTick1s = tick1s;
    g_Back.Update(dt, m_fClock += dt);
    g_bTick25ms = g_bTick1s = false;
    g_nLeftButton = g_nRightButton = BTN_UP;
  }
  // Seconds of frames, the 1-s tick on each whole second.
  void Run(float seconds) {
    for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i)
      Frame(0.02f, (m_nFrame + 1) % 50 == 0);
  }
  void Click(float x, float y) {
    g_nMouseX = int(x), g_nMouseY = int(y);
    g_nLeftButton = BTN_PRESSED;
    Frame();
  }
  void ClickItem(int i) { Click(g_Back.m_vItemCentre[i].x, g_Back.m_vItemCentre[i].y); }
  // Items of a kind (and column, -1 any) on the board, in index order.
  std::vector<int> Items(int kind, int column = -1) const {
    std::vector<int> v;
    for (int i = 0; i < g_Back.m_nItems; ++i)
      if (PictureKind(g_Back.m_nItemAttr[i]) == kind &&
          (column < 0 || PictureColumn(g_Back.m_nItemAttr[i]) == column))
        v.push_back(i);
    return v;
  }
  // Writes hand-made words over the board's items (their pictures and hit boxes stay) and sets
  // the board up again from them.
  void Words(const std::vector<uint32_t>& words) {
    ASSERT_LE(words.size(), size_t(g_Back.m_nItems));
    g_Back.m_nItems = int(words.size());
    std::copy(words.begin(), words.end(), g_Back.m_nItemAttr);
    g_Back.SetUpPictureItems();
  }
  bool Heard(int id) const { return std::count(g_Sounds.begin(), g_Sounds.end(), id) > 0; }

  TempGameFolder m_Folder;  // the user folder; the content comes from the build
  int m_nFrame = 0;
  float m_fClock = 0;
};

// Four columns of five pieces with distinct bits and a target each.
std::vector<uint32_t> GoodColumns() {
  std::vector<uint32_t> w;
  for (int c = 0; c < 4; ++c) w.push_back(Attr(1, c, 0, 1, 0, c + 1));
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 5; ++j) w.push_back(Attr(0, c, j, 1));
  return w;
}

}  // namespace

TEST_F(PictureBoard, SetUpMasksFromTheAttributeWords) {
  Enter(1);
  struct Case {
    const char* name;
    std::vector<uint32_t> words;
    uint32_t masks[4];
  };
  std::vector<uint32_t> dup = GoodColumns(), empty = GoodColumns(), noTarget = GoodColumns(),
                        outside = GoodColumns();
  dup[4 + 1] = Attr(0, 0, 0, 1);  // column 0: bits 0, 0, 2, 3, 4
  for (int j = 0; j < 5; ++j)
    empty[4 + 10 + j] = Attr(3, 2, 0, 0, 9);  // column 2 keeps only its target
  noTarget[3] = Attr(3, 3, 0, 0, 4);   // column 3's target is a hidden member: nothing to use it on
  outside[4 + 15] = Attr(0, 5, 0, 1);  // a piece of column 5 and one of bit 6: inert
  outside[4 + 16] = Attr(0, 3, 6, 1);
  const uint32_t kUsed = COLUMN_COMPLETE | COLUMN_USED;
  const Case cases[] = {
      {"valid: every piece missing", GoodColumns(), {0, 0, 0, 0}},
      {"duplicate bits undo each other: the column counts as used", dup, {kUsed, 0, 0, 0}},
      {"a column without pieces counts as used", empty, {0, 0, kUsed, 0}},
      {"a column without a target counts as used", noTarget, {0, 0, 0, kUsed}},
      {"items outside the columns are inert", outside, {0, 0, 0, 0b00011}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Words(c.words);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g_Back.m_nColumnMask[k], c.masks[k]) << "column " << k;
  }
  EXPECT_EQ(g_Back.m_nItemState[4 + 15], PIS_DONE);
  EXPECT_EQ(g_Back.m_nItemState[4 + 16], PIS_DONE);
  // An inert piece does not react to a click.
  ClickItem(4 + 15);
  EXPECT_EQ(g_Back.m_nItemState[4 + 15], PIS_DONE);
  EXPECT_FALSE(Heard(17));
}

TEST_F(PictureBoard, CollectAllCountsItsPiecesAtSetUpAndIsWonWithThem) {
  Enter(0);
  std::vector<uint32_t> w(size_t(g_Back.m_nItems), Attr(0, 0, 0, 1));
  w[0] = Attr(1, 0, 0, 1);  // a target and a hidden piece never arrive
  w[1] = Attr(0, 0, 0, 0);
  Words(w);
  ASSERT_EQ(g_Back.m_nPieceCount, g_Back.m_nItems - 2);
  for (int i = 2; i < g_Back.m_nItems - 1; ++i) ClickItem(i);
  Run(2.1f);
  EXPECT_FALSE(g_Back.m_nColumnMask[0] & COLUMN_USED) << "done a piece short";
  EXPECT_EQ(g_Back.m_nFinish, 0);
  ClickItem(g_Back.m_nItems - 1);
  Run(1.1f);
  EXPECT_EQ(g_Back.m_nCollected, g_Back.m_nPieceCount);
  EXPECT_TRUE(g_Back.m_nColumnMask[0] & COLUMN_USED);
  EXPECT_TRUE(Heard(33));
  Run(1.0f);
  EXPECT_EQ(g_Back.m_nFinish, 1);
}

// A piece clicked at full opacity flies for exactly one second, fading at its place, and arrives
// with a flash; the fifth piece of a column completes it with another sound.
TEST_F(PictureBoard, PieceFlightsAndTheirSounds) {
  Enter(1);
  const std::vector<int> col0 = Items(0, 0);
  ASSERT_EQ(col0.size(), 5u);
  const uint32_t before = g_Back.m_nColumnMask[0];
  g_Sounds.clear();
  ClickItem(col0[0]);
  EXPECT_EQ(g_Sounds, std::vector<int>{17});
  EXPECT_EQ(g_Back.m_nItemState[col0[0]], PIS_VANISH);
  int frames = 0;
  while (g_Back.m_nItemState[col0[0]] == PIS_VANISH && frames < 100) {
    EXPECT_EQ(g_Sounds.size(), 1u);
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 50, 1) << "one second of flight";
  EXPECT_EQ(g_Back.m_nColumnMask[0], before | 1u << PictureBit(g_Back.m_nItemAttr[col0[0]]));
  EXPECT_EQ(g_Sounds.back(), 34);
  for (size_t k = 1; k < col0.size(); ++k) ClickItem(col0[k]);
  Run(1.1f);
  EXPECT_EQ(g_Back.m_nColumnMask[0], COLUMN_COMPLETE);
  EXPECT_EQ(g_Sounds.back(), 33);
  EXPECT_EQ(std::count(g_Sounds.begin(), g_Sounds.end(), 34), 4);
}

TEST_F(PictureBoard, CarryAndUseAColumnsTool) {
  Enter(1);
  for (int i : Items(0)) ClickItem(i);
  Run(1.2f);
  for (int c = 0; c < 4; ++c) ASSERT_EQ(g_Back.m_nColumnMask[c], COLUMN_COMPLETE);
  const std::vector<int> t0 = Items(1, 0), t1 = Items(1, 1);
  ASSERT_EQ(t0.size(), 1u);
  g_Sounds.clear();
  ClickItem(t0[0]);  // nothing carried: nothing happens
  EXPECT_EQ(g_Back.m_nItemState[t0[0]], PIS_IDLE);
  Click(PictureSlotX(0), PICTURE_SLOT_Y);
  EXPECT_EQ(g_Back.m_nCarried, 0);
  EXPECT_EQ(g_Sounds, std::vector<int>{14});
  g_nRightButton = BTN_RELEASED;  // a right release drops it back into its slot
  Frame();
  EXPECT_EQ(g_Back.m_nCarried, -1);
  Click(PictureSlotX(0), PICTURE_SLOT_Y);
  ClickItem(t1[0]);  // another column's target refuses the tool
  EXPECT_EQ(g_Sounds.back(), 20);
  EXPECT_EQ(g_Back.m_nCarried, 0);
  EXPECT_EQ(g_Back.m_nItemState[t1[0]], PIS_IDLE);
  ClickItem(t0[0]);
  EXPECT_EQ(g_Sounds.back(), 1);
  EXPECT_EQ(g_Back.m_nCarried, -1);
  EXPECT_EQ(g_Back.m_nColumnMask[0], COLUMN_COMPLETE | COLUMN_USED);
  EXPECT_EQ(g_Back.m_nItemState[t0[0]], PIS_VANISH);
  const int g = PictureTriggerGroup(g_Back.m_nItemAttr[t0[0]]);
  EXPECT_FLOAT_EQ(g_Back.m_fGroupTimer[g], 0.01f);
  for (int i = 0; i < g_Back.m_nItems; ++i)
    if (PictureMemberGroup(g_Back.m_nItemAttr[i]) == g) {
      EXPECT_EQ(g_Back.m_nItemState[i], PIS_APPEAR) << i;
    }
  Run(1.1f);
  EXPECT_EQ(g_Back.m_nItemState[t0[0]], PIS_DONE);
  EXPECT_FLOAT_EQ(g_Back.m_fGroupTimer[g], 1.0f);
}

// A hand that carries a tool picks up no piece: the click on one is the tool's, and misses.
TEST_F(PictureBoard, APieceStaysWhileAToolIsCarried) {
  Enter(1);
  for (int i : Items(0, 0)) ClickItem(i);
  Run(1.2f);
  ASSERT_EQ(g_Back.m_nColumnMask[0], COLUMN_COMPLETE);
  Click(PictureSlotX(0), PICTURE_SLOT_Y);
  ASSERT_EQ(g_Back.m_nCarried, 0);
  const int piece = Items(0, 1).front();
  ClickItem(piece);
  EXPECT_EQ(g_Back.m_nItemState[piece], PIS_IDLE);
  EXPECT_EQ(g_Back.m_nCarried, 0);
}

// A column board wants every one of its four tools used: three, whichever three, win nothing.
TEST_F(PictureBoard, AColumnBoardIsNotWonWithAToolLeftUnused) {
  Enter(1);
  ASSERT_EQ(g_Back.m_nMode, PBM_COLUMNS);
  for (int unused = 0; unused < 4; ++unused) {
    for (int c = 0; c < 4; ++c)
      g_Back.m_nColumnMask[c] = COLUMN_COMPLETE | (c == unused ? 0 : COLUMN_USED);
    Run(2.0f);
    EXPECT_EQ(g_Back.m_nFinish, 0) << "won with column " << unused << "'s tool unused";
  }
}

// Every column used, the win comes on a 1-s tick with its caption and jingle; the leave on the
// first tick after the caption has gone, booking one board and saving.
TEST_F(PictureBoard, WinAndLeaveOnTheOneSecondTicks) {
  Enter(1);
  g_Progress[PROG_LEVELS_WON] = 4;
  for (uint32_t& m : g_Back.m_nColumnMask) m = COLUMN_COMPLETE | COLUMN_USED;
  Run(0.5f);
  EXPECT_EQ(g_Back.m_nFinish, 0) << "only on a tick";
  Run(0.5f);
  ASSERT_EQ(g_Back.m_nFinish, 1);
  EXPECT_TRUE(Heard(12));
  EXPECT_TRUE(Heard(1));
  EXPECT_NE(g_Level.FindObject(SpinText), nullptr);
  int seconds = 1;
  while (!g_Transition.bRunning && seconds < 10) {
    const bool captionGone = g_Level.FindObject(SpinText) == nullptr;
    Run(1.0f);
    ++seconds;
    if (!g_Transition.bRunning) {
      EXPECT_FALSE(captionGone) << "left on the first tick without the caption";
    }
  }
  ASSERT_TRUE(g_Transition.bRunning);
  EXPECT_GE(seconds, 3) << "the caption is held 2 s";
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_TOWN);
  EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], 1);
  EXPECT_EQ(g_Back.m_nFinish, 2);
  Run(2.0f);
  EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], 1) << "booked once";
}

TEST_F(PictureBoard, ProgressAfterTheBoard) {
  struct Case {
    const char* name;
    int boardsDone, levelsWon;
    std::vector<int> bought;
    int done, owed;
  };
  const Case cases[] = {
      {"the next board of the group: four levels first", 0, 4, {1}, 1, 4},
      {"a group's last board, the next group not open", 3, 16, {1}, 4, -1},
      {"a group's last board, the next group open", 3, 16, {1, 5}, 4, 4},
      {"after the hundredth level the next board comes at once", 7, 100, {1, 5}, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgress(true);
    g_Progress[PROG_BOARDS_DONE] = c.boardsDone;
    g_Progress[PROG_LEVELS_WON] = c.levelsWon;
    for (int b : c.bought) g_Progress[PROG_BUILDING_FIRST + b] = 1;
    g_Transition = ScreenTransition{};
    Enter(c.boardsDone);
    for (uint32_t& m : g_Back.m_nColumnMask) m = COLUMN_COMPLETE | COLUMN_USED;
    Run(6.0f);
    EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], c.done);
    EXPECT_EQ(g_Progress[PROG_LEVELS_TO_BOARD], c.owed);
    EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_TOWN);
    g_Back.Cleanup();
  }
}

// The twentieth board with a hundred levels won ends the game: the ending comic, the high score,
// a fresh game that keeps the tutorials seen.
TEST_F(PictureBoard, TheLastBoardLeadsToTheEndingComic) {
  SetDefaultHighScores();
  g_Progress[PROG_BOARDS_DONE] = 19;
  g_Progress[PROG_LEVELS_WON] = 100;
  g_Progress[PROG_TOTAL_SCORE] = 2500000;
  Enter(19);
  for (uint32_t& m : g_Back.m_nColumnMask) m = COLUMN_COMPLETE | COLUMN_USED;
  Run(6.0f);
  ASSERT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_COMICS);
  EXPECT_EQ(g_Transition.nArgA, 1);
  EXPECT_EQ(g_HighScores[0].score, 2500000u);
  EXPECT_EQ(g_HighScores[0].name, u"ann");
  EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], 0);
  EXPECT_EQ(g_Progress[PROG_TOTAL_SCORE], 0);
  EXPECT_EQ(g_Progress[59], 1) << "tutorials kept";
}

TEST_F(PictureBoard, HintRules) {
  Enter(1);
  const float hx = PictureHintX(PBM_COLUMNS);
  g_Back.m_fHintGauge = 19.0f;
  Click(hx, PICTURE_HINT_Y);  // not charged: nothing
  EXPECT_EQ(g_Back.m_fHintTimer, 0.0f);
  EXPECT_FALSE(Heard(14));
  g_Back.m_fHintGauge = PICTURE_HINT_FULL;
  Click(hx, PICTURE_HINT_Y);
  const std::vector<int> pieces = Items(0);
  EXPECT_EQ(g_Back.m_nHintItem, pieces.back()) << "the topmost piece in play";
  EXPECT_EQ(g_Back.m_nHintSlot, -1);
  EXPECT_NEAR(g_Back.m_fHintTimer, 3.0f, 0.021f);
  EXPECT_LT(g_Back.m_fHintGauge, 0.1f);
  Click(700, 300);  // any click cuts the hint short
  EXPECT_LE(g_Back.m_fHintTimer, 0.1f);
  Run(0.2f);
  EXPECT_EQ(g_Back.m_nHintItem, -1);
  // Every piece found: the hint points at a ready tool and one of its targets.
  for (int i : pieces) ClickItem(i);
  Run(1.2f);
  for (int c = 0; c < 4; ++c) ASSERT_EQ(g_Back.m_nColumnMask[c], COLUMN_COMPLETE);
  g_Back.m_fHintGauge = PICTURE_HINT_FULL;
  Click(hx, PICTURE_HINT_Y);
  EXPECT_EQ(g_Back.m_nHintSlot, 0);
  EXPECT_EQ(g_Back.m_nHintItem, Items(1, 0).front());
  // Nothing left to point at: the gauge stays full.
  Run(3.5f);
  for (uint32_t& m : g_Back.m_nColumnMask) m = COLUMN_COMPLETE | COLUMN_USED;
  g_Back.m_fHintGauge = PICTURE_HINT_FULL;
  Click(hx, PICTURE_HINT_Y);
  EXPECT_EQ(g_Back.m_fHintTimer, 0.0f);
  EXPECT_EQ(g_Back.m_fHintGauge, PICTURE_HINT_FULL);
  EXPECT_EQ(g_Back.m_nHintItem, -1);
  EXPECT_EQ(g_Back.m_nHintSlot, -1);
}

// The menu button opens the pause window and the click ends there.
TEST_F(PictureBoard, TheMenuButtonOpensThePauseAndTheClickEndsThere) {
  Enter(1);
  Run(1.1f);
  g_Back.m_fHintGauge = PICTURE_HINT_FULL;
  EXPECT_TRUE(g_Back.OnClick(int(PICTURE_MENU_X), int(PICTURE_MENU_Y)));
  EXPECT_EQ(g_Back.m_bPauseOpened, 1);
  EXPECT_NE(g_InterfaceManager.GetWindow(WND_PAUSE), nullptr);
  EXPECT_EQ(g_Sounds.back(), 14);
}

// A group's first board opens with its host's dialogue after the intro second; a stage-1 board
// shows none.
TEST_F(PictureBoard, TheGroupsFirstBoardOpensItsDialogue) {
  g_Progress[74] = 0;
  g_Progress[PROG_BOARDS_DONE] = 4;
  Enter(4);
  Run(0.9f);
  EXPECT_EQ(g_InterfaceManager.GetWindow(WND_DIALOGUE), nullptr);
  Run(0.2f);
  EXPECT_NE(g_InterfaceManager.GetWindow(WND_DIALOGUE), nullptr);
}

// The first board opens dialogue 73 after its intro second and queues tutorial 62 for two seconds
// later; on the group's stage-1 board the first complete column queues tutorial 59.
TEST_F(PictureBoard, TheFirstBoardsTutorials) {
  g_Progress[73] = g_Progress[62] = 0;
  Enter(0);
  Run(1.1f);
  EXPECT_NE(g_InterfaceManager.GetWindow(WND_DIALOGUE), nullptr);
  EXPECT_EQ(g_nQueuedTutorial, 62);
  EXPECT_FLOAT_EQ(g_fQueuedTutorialDelay, 2.0f);
  g_Back.Cleanup();
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0, 0);
  ClearQueuedTutorial();
  g_Progress[59] = 0;
  Enter(1);
  Run(1.1f);
  for (int i : Items(0, 2)) ClickItem(i);
  Run(1.2f);
  EXPECT_EQ(g_nQueuedTutorial, -1) << "not before the column's glow is full";
  Run(0.5f);
  EXPECT_EQ(g_nQueuedTutorial, 59);
}

TEST_F(PictureBoard, ABoardThatDoesNotExistIsRefused) {
  std::vector<std::string> log;
  crt::SetLogSink(&log);
  EXPECT_NE(g_Back.SetState(BS_PICTUREBOARD, 19, 0), 0);
  EXPECT_NE(g_Back.SetState(BS_PICTUREBOARD, 25, 0), 0);
  EXPECT_NE(g_Back.SetState(BS_PICTUREBOARD, 20, 4), 0);
  EXPECT_NE(g_Back.SetState(BS_PICTUREBOARD, 20, -1), 0);
  g_szAppPath = g_szUserDataPath;  // no archive there
  EXPECT_NE(g_Back.SetState(BS_PICTUREBOARD, 20, 0), 0);
  crt::SetLogSink(nullptr);
  EXPECT_EQ(g_Back.m_nState, BS_NONE);
  // No caption is left behind to keep the pause menu (the way back to the town) shut.
  EXPECT_TRUE(g_Level.m_Objects.empty());
  EXPECT_GE(log.size(), 5u);
}

// More than fifty items in the bank: the board takes the first fifty.
TEST_F(PictureBoard, TheItemCountIsClampedToFifty) {
  // A bank of one 30 x 30 picture, ten animations: 0-8 one step, 9 (the items of stage 1) sixty.
  std::vector<uint8_t> spr;
  auto u8 = [&](uint32_t v) { spr.push_back(uint8_t(v)); };
  auto u16 = [&](uint32_t v) { u8(v), u8(v >> 8); };
  auto u32 = [&](uint32_t v) { u16(v), u16(v >> 16); };
  u8('0'), u16(0x326A), u16(0x3FFF), u16(0x0800), u8(0);
  u16(1), u16(0), u16(0), u16(30), u16(30);
  u16(1), u16(0), u16(0), u16(0);
  u16(60);
  for (int i = 0; i < 60; ++i)
    u8(1), u16(0), u16(430 + 30 * (i % 10)), u16(150 + 40 * (i / 10)), u16(24), u16(24);
  u16(60);
  for (int i = 0; i < 60; ++i) u16(i), u32(Attr(0, i % 4, (i / 4) % 5, 1));
  u16(10);
  for (int a = 0; a < 9; ++a) u16(0), u8(1), u16(0);
  u16(0), u8(60);
  for (int i = 0; i < 60; ++i) u16(i);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  for (int e = 0; e < 20; ++e) entries.push_back({crt::FormatNarrow("%03d-x", e), {'x'}});
  entries.push_back({"020-board.spr", spr});
  std::vector<uint8_t> pack{1};
  auto put32 = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b) pack.push_back(uint8_t(v >> (8 * b)));
  };
  put32(uint32_t(entries.size()));
  for (auto& [name, bytes] : entries) {
    pack.push_back(uint8_t(name.size()));
    pack.insert(pack.end(), name.begin(), name.end());
    put32(uint32_t(bytes.size()));
  }
  for (auto& [name, bytes] : entries) pack.insert(pack.end(), bytes.begin(), bytes.end());
  m_Folder.Write("Resources/media.sfp", pack);
  g_szAppPath = crt::FromUtf8(m_Folder.Path("").string());
  Enter(1);
  EXPECT_EQ(g_Back.m_nItems, PICTURE_MAX_ITEMS);
  EXPECT_EQ(g_Back.m_nItemAttr[49], Attr(0, 1, 2, 1));
}

// Each of the twenty boards played with the mouse as a player would: every piece clicked where
// it shows, each completed column's tool picked up and clicked on its column's target; the board
// is won and leaves for the town with one more board booked.
TEST_F(PictureBoard, EveryBoardIsWonWithTheMouse) {
  for (int board = 0; board < 20; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    g_Progress[PROG_BOARDS_DONE] = board;
    g_Progress[PROG_LEVELS_WON] = 4 * board + 4;
    g_Transition = ScreenTransition{};
    Enter(board);
    Run(1.0f);
    for (int i : Items(0)) ClickItem(i);
    Run(1.2f);
    if (g_Back.m_nMode == PBM_COLUMNS)
      for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(g_Back.m_nColumnMask[c], COLUMN_COMPLETE) << "column " << c;
        Click(PictureSlotX(c), PICTURE_SLOT_Y);
        ASSERT_EQ(g_Back.m_nCarried, c);
        const std::vector<int> targets = Items(1, c);
        ASSERT_FALSE(targets.empty());
        ClickItem(targets.front());
        ASSERT_EQ(g_Back.m_nColumnMask[c], COLUMN_COMPLETE | COLUMN_USED);
      }
    Run(8.0f);
    ASSERT_TRUE(g_Transition.bRunning);
    EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_TOWN);
    EXPECT_EQ(g_Progress[PROG_BOARDS_DONE], board + 1);
    g_Back.Cleanup();
  }
}
