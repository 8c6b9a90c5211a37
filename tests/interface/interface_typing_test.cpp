// Typing the first player's name through the headless driver's text and key events: letters and
// digits of the game's alphabet, at most ten, Backspace, typing taken while the menu still zooms
// in, and Enter clicking OK only once the screen's transition is over; a message over the name
// takes the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/shell/run_game.h"

namespace {

struct Click {
  int nControlId, nWindowId;
};
std::vector<Click> g_Clicks;

int RecordClicks(int nEvent, int nControlId, int nWindowId, int) {
  if (nEvent == UIE_CLICK) g_Clicks.push_back({nControlId, nWindowId});
  return 0;
}

std::u16string EditText() {
  CInterfaceWindow* pWindow = g_InterfaceManager.GetWindow(WND_ENTER_NAME);
  if (!pWindow) return u"<no window>";
  for (CInterfaceControl* pControl : pWindow->m_Controls)
    if (pControl->m_nType == CT_EDIT)
      return std::u16string(pControl->m_pChars, size_t(pControl->m_nLength));
  return u"<no edit>";
}

TEST(Typing, TheFirstPlayersNameTakesLettersAndDigitsUpToTenAndEnterClicksOkAfterTheTransition) {
  TempFolder user;
  g_pGuiEventHandler = &RecordClicks;
  int nOpenFrame = -1, nTransitionEnd = -1;
  std::vector<std::u16string> texts(1000);
  const std::string script =
      "731 text q\n"  // the menu's transition still runs: taken, but Enter clicks nothing
      "731 key enter\n"
      "800 text ab1 -c!\n"  // space, hyphen and ! never
      "801 key backspace\n"
      "802 text xyz0123456789\n"
      "803 key backspace\n"
      "804 key enter\n";
  EXPECT_EQ(RunGame(user, 806, script,
                    [&](int frame) {
                      if (nOpenFrame < 0 && g_InterfaceManager.GetWindow(WND_ENTER_NAME))
                        nOpenFrame = frame;
                      if (nOpenFrame >= 0 && nTransitionEnd < 0 && !g_Transition.bRunning)
                        nTransitionEnd = frame;
                      texts[size_t(frame)] = EditText();
                    }),
            0);
  g_pGuiEventHandler = &OnGUIEvent;
  ASSERT_GE(nOpenFrame, 0);
  ASSERT_LT(nOpenFrame, 731);
  ASSERT_GT(nTransitionEnd, 731);
  ASSERT_LT(nTransitionEnd, 800);
  EXPECT_EQ(texts[799], u"q");
  EXPECT_EQ(texts[800], u"qab1c");
  EXPECT_EQ(texts[801], u"qab1");
  EXPECT_EQ(texts[802], u"qab1xyz012");
  EXPECT_EQ(texts[803], u"qab1xyz01");
  ASSERT_EQ(g_Clicks.size(), 1u);
  EXPECT_EQ(g_Clicks[0].nControlId, ID_ENTER_CLICK);
  EXPECT_EQ(g_Clicks[0].nWindowId, WND_ENTER_NAME);
}

// A name too short brings up its message: while it is up, typing and Backspace leave the name as
// it is, and Enter or Escape close the message as its OK does (before it has faded in they do
// nothing). Once it closes the keys reach the name again.
TEST(Typing, AMessageOverTheNameTakesTheKeysAndEnterOrEscapeClosesIt) {
  for (const std::string close : {"enter", "escape"}) {
    SCOPED_TRACE(close);
    TempFolder user;
    std::vector<std::u16string> texts(1000);
    std::vector<bool> message(1000);
    size_t players = 0;
    // The message is on its way out at 853: the name takes the letter.
    const std::string script = "800 text ab\n801 key enter\n802 key " + close +
                               "\n850 key backspace\n851 text tester1\n852 key " + close +
                               "\n853 text c\n";
    EXPECT_EQ(RunGame(user, 902, script,
                      [&](int frame) {
                        texts[size_t(frame)] = EditText();
                        message[size_t(frame)] = g_InterfaceManager.GetWindow(WND_MESSAGE);
                        players = g_Users.size();
                      }),
              0);
    EXPECT_FALSE(message[800]);
    EXPECT_TRUE(message[849]) << "closed while it faded in";
    EXPECT_EQ(texts[851], u"ab");
    EXPECT_TRUE(message[851]);
    EXPECT_EQ(texts[853], u"abc");
    EXPECT_FALSE(message[899]);
    EXPECT_EQ(players, 0u);
  }
}

}  // namespace
