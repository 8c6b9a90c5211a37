// The window catalogue's tables: each walks record by record, with the extras its control types
// take, to exactly its length; holds the controls its window is built of, the ids the menu
// handler looks up, and only texts that the built string table has.
#include "interface/window_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "interface/interface_manager.h"
#include "interface/tutorials.h"
#include "media/string_table.h"
#include "platform/crt.h"

namespace {

struct Control {
  // The seven integers that start a record, in table order. Walk fills them by position, so
  // reordering these fields would silently mix them up.
  int type, id, x, y, w, h, text;
};

// How many integers follow the common seven. A wrong number here makes Walk start the next record
// in the middle of this one; a CT_TEXT record, for example, takes 7 + 3 = 10.
int Extras(int type) {
  switch (type) {
    case CT_TEXT: return 3;
    case CT_IMAGE_BUTTON: return 2;
    case CT_BUTTON:
    case CT_VSCROLL:
    case CT_TEXTBOX:
    case CT_TEXTBOX_2:
    case CT_CHECKBOX:
    case CT_ARROW:
    case CT_MESSAGE: return 1;
    default: return 0;
  }
}

// The records up to the count or a -1 type; a record that runs past the count fails.
std::vector<Control> Walk(const int* desc, int count) {
  std::vector<Control> controls;
  // The first three integers are the window's id, x and y, so the records start at index 3.
  int i = 3;
  // The bound is tested before the type is read, because a table that fills its array has no -1 to
  // stop at.
  while (i < count && desc[i] != -1) {
    const int* r = desc + i;
    EXPECT_LE(i + 7 + Extras(r[0]), count)
        << "record " << controls.size() << " runs past the table";
    controls.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    i += 7 + Extras(r[0]);
  }
  EXPECT_TRUE(i == count || desc[i] == -1) << "the last record ends inside the table";
  return controls;
}

template <std::size_t N>
std::vector<Control> Walk(const std::array<int, N>& desc) {
  return Walk(desc.data(), int(N));
}

// Id 0 marks a control that is not looked up. The others keep their table order, so comparing the
// result with a case's list also checks the order.
std::vector<int> Ids(const std::vector<Control>& controls) {
  std::vector<int> ids;
  for (const Control& c : controls)
    if (c.id != 0) ids.push_back(c.id);
  return ids;
}

// Only for these types do the checks below take the text field as a string table index; in other
// records it is left alone.
bool TextKind(int type) {
  return type == CT_TEXT || type == CT_BUTTON || type == CT_MESSAGE || type == CT_LIST;
}

struct Case {
  const char* name;
  const int* desc;
  int count;
  int window, x, y;
  // Counts all records, also those with id 0 that the list of ids leaves out, so a lost backdrop
  // is noticed too.
  int controls;
  std::vector<int> ids;  // looked-up ids in table order
};

template <std::size_t N>
Case Make(const char* name, const std::array<int, N>& d, int window, int x, int y, int controls,
          std::vector<int> ids) {
  return {name, d.data(), int(N), window, x, y, controls, std::move(ids)};
}

// Some windows have two or three tables under one window id. The two name entries, for instance,
// differ in their ids only by the extra 30.
std::vector<Case> Cases() {
  return {
      Make("options", g_WndOptionsDesc, WND_OPTIONS, 220, 80, 14, {2, 3, 1, 20, 30}),
      Make("first name", g_WndEnterNameDesc, WND_ENTER_NAME, 220, 80, 6, {31, 22}),
      Make("further name", g_WndEnterNameBackDesc, WND_ENTER_NAME, 220, 80, 6, {31, 22, 30}),
      Make("choose player", g_WndChoosePlayerDesc, WND_CHOOSE_PLAYER, 220, 80, 8, {6, 7, 8, 4}),
      Make("pause", g_WndPauseDesc, WND_PAUSE, 220, 80, 8, {30, 32, 33, 16}),
      Make("high scores", g_WndHighScoresDesc, WND_HIGH_SCORES, 220, 80, 6, {35, 30}),
      Make("quit", g_WndQuitDesc, WND_QUIT, 220, 80, 6, {34, 30}),
      Make("long bar", g_WndBottomBarLongDesc, WND_BOTTOM_BAR, 0, 0, 2, {41, 30}),
      Make("short bar", g_WndBottomBarDesc, WND_BOTTOM_BAR, 0, 0, 1, {30}),
      Make("delete player", g_WndDeletePlayerDesc, WND_DELETE_PLAYER, 220, 80, 5, {19, 30}),
      Make("short name", g_WndMessageShortDesc, WND_MESSAGE, 190, 160, 4, {27}),
      Make("taken name", g_WndMessageTakenDesc, WND_MESSAGE, 190, 160, 4, {27}),
      Make("no full screen", g_WndMessageNoFullScreenDesc, WND_MESSAGE, 190, 160, 4, {27}),
      Make("leave level", g_WndLeaveLevelDesc, WND_LEAVE_LEVEL, 220, 80, 6, {28, 27}),
      Make("leave level, window closed", g_WndLeaveLevelClosedDesc, WND_LEAVE_LEVEL, 220, 80, 6,
           {34, 27}),
      Make("mode choice", g_WndModeChoiceDesc, WND_MODE_CHOICE, 220, 80, 7, {37, 36, 30}),
      Make("mode re-choice", g_WndModeRechoiceDesc, WND_MODE_RECHOICE, 220, 80, 6, {39, 38}),
  };
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
    // A failure here keeps the test body from running, so the text checks do not reach for a
    // string table that failed to load.
    ASSERT_TRUE(LoadStringTable());
  }
  static void ExpectTextsExist(const std::vector<Control>& controls) {
    // A negative index means no text, and index 27 is exempt. An entry that exists but is empty
    // counts as missing, since its length must be above 0.
    for (const Control& c : controls)
      if (TextKind(c.type) && c.text >= 0 && c.text != 27) {
        EXPECT_GT(g_pStrings->GetLength(c.text), 0) << c.text;
      }
  }
};

TEST_F(Catalogue, EveryMenuTableWalksToItsEndWithItsControls) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.desc[0], c.window);
    EXPECT_EQ(c.desc[1], c.x);
    EXPECT_EQ(c.desc[2], c.y);
    const std::vector<Control> controls = Walk(c.desc, c.count);
    EXPECT_EQ(int(controls.size()), c.controls);
    EXPECT_EQ(Ids(controls), c.ids);
    ExpectTextsExist(controls);
  }
}

// The sizes the handler and the drawing rely on: the full-screen darkening, the backdrops' widths
// (the pause menu's is the tall one), the buttons' widths and the 265-pixel sliders.
TEST_F(Catalogue, DimmingBackdropsButtonsAndSlidersHaveTheirSizes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const Control& k : Walk(c.desc, c.count)) {
      if (k.type == CT_DIM) {
        EXPECT_TRUE(k.x == 0 && k.y == 0 && k.w == 800 && k.h == 600);
      }
      if (k.type == CT_BACKDROP) {
        EXPECT_EQ(k.w, c.window == WND_PAUSE ? 550 : 385);
      }
      if (k.type == CT_BUTTON) {
        EXPECT_EQ(k.h, -1) << "a button's height comes from its sprite";
        // The conditions are tried in order: 220 in the pause menu, 200 in the bars and messages,
        // and 240 elsewhere. In the player choice only the ID_CHOOSE button is 240 wide; its other
        // buttons are 200.
        const int expected = c.window == WND_PAUSE ? 220
                             : c.window == WND_BOTTOM_BAR || c.window == WND_MESSAGE ||
                                     (c.window == WND_CHOOSE_PLAYER && k.id != ID_CHOOSE)
                                 ? 200
                                 : 240;
        EXPECT_EQ(k.w, expected) << k.id;
      }
      if (k.type == CT_HSLIDER) {
        EXPECT_EQ(k.w, 265);
      }
    }
  }
  // Only the first name entry darkens the screen; the second lies over the darkened player list.
  EXPECT_EQ(Walk(g_WndEnterNameDesc)[0].type, CT_DIM);
  EXPECT_NE(Walk(g_WndEnterNameBackDesc)[0].type, CT_DIM);
  EXPECT_NE(Walk(g_WndDeletePlayerDesc)[0].type, CT_DIM);
  // Both messages have the same window, place, control count and ids, so only the text of the
  // third record shows that the two tables were not swapped.
  EXPECT_EQ(Walk(g_WndMessageShortDesc)[2].text, 41);
  EXPECT_EQ(Walk(g_WndMessageTakenDesc)[2].text, 40);
}

TEST_F(Catalogue, TutorialTablesHoldAMessageAndAnArrowExceptSixtyTwo) {
  for (int i = 0; i < TUTORIAL_COUNT; ++i) {
    const int id = 50 + i;
    SCOPED_TRACE(id);
    const int* desc = g_TutorialDescs[i].data();
    EXPECT_EQ(desc[0], id);
    // The tutorial tables share one fixed size. Two records need 3 + 8 + 8 = 19 integers but the
    // single one of 62 only 11, so its walk has to end at a -1.
    const std::vector<Control> controls = Walk(desc, TUTORIAL_DESC_SIZE);
    // This must stop the test, since the lines below index the records directly.
    ASSERT_EQ(controls.size(), id == 62 ? 1u : 2u);
    EXPECT_EQ(controls[0].type, CT_MESSAGE);
    EXPECT_EQ(controls[0].w, 400);
    EXPECT_EQ(controls[0].h, -1) << "fitted to the text";
    // The texts run parallel to the window ids: window 50 shows text 186 and window 62 text 198.
    EXPECT_EQ(controls[0].text, 186 + i);
    ExpectTextsExist(controls);
    if (id != 62) {
      EXPECT_EQ(controls[1].type, CT_ARROW);
    }
    // True for 52 to 59, 67 and 68. Their arrows carry an id by which they can be found; the other
    // arrows have id 0.
    const bool aimed = id == 52 || id == 59 || (id >= 53 && id <= 58) || id == 67 || id == 68;
    if (id != 62) {
      EXPECT_EQ(controls[1].id, aimed ? TUTORIAL_ARROW_ID : 0);
    }
  }
  // The loop checks no positions, so the first tutorial's are pinned here. Its second record
  // surely exists, as the loop would have ended the test otherwise.
  const std::vector<Control> first = Walk(g_TutorialDescs[0].data(), TUTORIAL_DESC_SIZE);
  EXPECT_EQ(first[0].x, 180);
  EXPECT_EQ(first[0].y, 400);
  EXPECT_TRUE(first[1].x == 461 && first[1].y == 298 && first[1].w == 471 && first[1].h == 298);
}

}  // namespace
