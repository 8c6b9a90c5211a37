// The comics: the slide clock and its skip click, the slide script to its end, the intro-seen flag
// saved before the flip, the ending's way to the credits, and a comic that cannot load its
// pictures ending instead of leaving the player on a blank screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "base/folders.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "tests/scenes/scene_run.h"
#include "tests/support/game_device.h"
#include "tests/support/game_folders.h"

namespace {

TEST(ComicClock, ASpanOfNoLengthIsAtItsEndAndCaptionsFadeOverATenth) {
  EXPECT_EQ(CComicScene::Progress(5.0f, 5.0f, 5.0f), 1.0f);
  EXPECT_EQ(CComicScene::Progress(0.0f, 5.0f, 5.0f), 1.0f);
  EXPECT_FLOAT_EQ(CComicScene::Progress(3.0f, 0.0f, 12.0f), 0.25f);
  CComicScene comic;
  ASSERT_EQ(comic.AddCaption(266, 0xFFFFFFFFu, 0.0f, 4.0f), 0);
  ASSERT_EQ(comic.AddCaption(267, 0xFFFFFFFFu, 4.0f, 4.0f), 1);  // no length: no division by it
  const struct {
    float fClock, fAlpha0;
  } cases[] = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.4f, 1.0f}, {2.0f, 1.0f},
               {3.6f, 1.0f}, {3.8f, 0.5f}, {4.0f, 0.0f}};
  for (const auto& c : cases) {
    comic.m_fCaptionClock = c.fClock;
    EXPECT_NEAR(comic.CaptionAlpha(0), c.fAlpha0, 1e-4f) << c.fClock;
    const float a = comic.CaptionAlpha(1);
    EXPECT_TRUE(a >= 0.0f && a <= 1.0f) << a;
  }
  // Drawn in its own colour (its alpha unused) at its strength, each channel rounded to a byte.
  ASSERT_EQ(comic.AddCaption(268, 0x11804020u, 0.0f, 4.0f), 2);
  comic.m_fCaptionClock = 2.0f;
  EXPECT_EQ(comic.CaptionColour(2), 0xFF804020u);
  comic.m_fCaptionClock = 0.2f;
  EXPECT_EQ(comic.CaptionColour(2), 0x80804020u);
  for (int i = 3; i < 5; ++i) EXPECT_EQ(comic.AddCaption(270 + i, 0xFFFFFFFFu, 0, 1), i);
  EXPECT_EQ(comic.AddCaption(280, 0xFFFFFFFFu, 0, 1), -1);  // a sixth is dropped
  EXPECT_EQ(comic.m_nCaptions, 5);
}

TEST(ComicScript, TwelveIntroAndFourEndingSlidesFromTheirSetsAndNothingPastThem) {
  const struct {
    bool bEnding;
    int nSlide, nSet, nCaptions;
  } cases[] = {
      {false, 0, 3, 2},   {false, 3, 3, 3},  {false, 4, 5, 2},  {false, 7, 7, 2},
      {false, 9, 7, 1},   {false, 10, 9, 2}, {false, 11, 9, 2}, {false, 12, -1, 0},
      {false, -1, -1, 0}, {true, 0, 11, 2},  {true, 2, 13, 3},  {true, 3, 13, 2},
      {true, 4, -1, 0},
  };
  for (const auto& c : cases) {
    CComicScene comic;
    comic.ResetTracks();
    EXPECT_EQ(SetComicSlide(comic, c.bEnding, c.nSlide), c.nSet) << c.bEnding << " " << c.nSlide;
    EXPECT_EQ(comic.m_nCaptions, c.nCaptions) << c.bEnding << " " << c.nSlide;
  }
  EXPECT_EQ(ComicSlideCount(false), 12);
  EXPECT_EQ(ComicSlideCount(true), 4);
  EXPECT_EQ(ComicSlideLength(false, 11), 10.0f);
  EXPECT_EQ(ComicSlideLength(true, 3), 12.0f);
}

// A picture (an animation of a set other than the cover) belongs to one slide: the second slide
// of the intro once opened on the first one's town again.
TEST(ComicScript, EverySlideDrawsPicturesNoOtherSlideDraws) {
  for (bool bEnding : {false, true}) {
    std::map<std::pair<int, int>, int> owner;  // (set, animation) -> slide
    for (int nSlide = 0; nSlide < ComicSlideCount(bEnding); ++nSlide) {
      CComicScene comic;
      comic.ResetTracks();
      const int nSet = SetComicSlide(comic, bEnding, nSlide);
      int nPictures = 0;
      for (const CComicScene::CTrack& k : comic.m_Tracks) {
        if (k.m_nStep < 0 || k.m_nAnimation == 0) continue;
        ++nPictures;
        auto [it, bNew] = owner.emplace(std::pair(nSet, k.m_nAnimation), nSlide);
        EXPECT_TRUE(bNew || it->second == nSlide)
            << (bEnding ? "ending" : "intro") << " slide " << nSlide << " draws set " << nSet
            << " animation " << k.m_nAnimation << " of slide " << it->second;
      }
      EXPECT_GT(nPictures, 0) << nSlide;
    }
  }
}

class ComicOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartGameDevice());
    g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  }
  void Press(float dt) {
    g_nLeftButton = BTN_PRESSED;
    g_Back.Update(dt, 0.0f);
    g_nLeftButton = BTN_UP;
  }
};

// A click after the slide's first half second jumps to its closing half second; one in the first
// half second is kept, and jumps once the slide has opened; one in the last goes with the close.
// Slide 1 starts 0.51 s after the jump.
TEST_F(ComicOnDevice, AClickAfterHalfASecondSkipsTo1149AndAnEarlierOneWaitsForIt) {
  const struct {
    float fAt;
    float fAfter;
    int nKept;
  } cases[] = {{0.3f, 0.32f, 1}, {3.0f, 11.49f, 0}, {11.3f, 11.49f, 0}, {11.6f, 11.62f, 0}};
  for (const auto& c : cases) {
    g_Back.Cleanup();
    ASSERT_EQ(g_Back.SetState(BS_INTRO_COMIC, 0, 0), 0);
    g_Back.m_Comic.m_fSlideClock = g_Back.m_Comic.m_fCaptionClock = c.fAt;
    Press(0.02f);
    EXPECT_NEAR(g_Back.m_Comic.m_fSlideClock, c.fAfter, 1e-4f) << c.fAt;
    EXPECT_EQ(g_Back.m_Comic.m_fCaptionClock, g_Back.m_Comic.m_fSlideClock);
    EXPECT_EQ(g_Back.m_Comic.m_nKeptClicks, c.nKept) << c.fAt;
  }
  // The click kept in the first case jumps at the first update past half a second.
  g_Back.Cleanup();
  ASSERT_EQ(g_Back.SetState(BS_INTRO_COMIC, 0, 0), 0);
  g_Back.m_Comic.m_fSlideClock = 0.3f;
  Press(0.02f);
  g_Back.Update(0.1f, 0.0f);
  EXPECT_NEAR(g_Back.m_Comic.m_fSlideClock, 0.42f, 1e-4f);
  g_Back.Update(0.1f, 0.0f);
  EXPECT_NEAR(g_Back.m_Comic.m_fSlideClock, 11.49f, 1e-4f);
  EXPECT_EQ(g_Back.m_Comic.m_nKeptClicks, 0);
  g_Back.Cleanup();
  ASSERT_EQ(g_Back.SetState(BS_INTRO_COMIC, 0, 0), 0);
  g_Back.m_Comic.m_fSlideClock = 3.0f;
  Press(0.0f);
  float t = 0.0f;
  while (g_Back.m_Comic.m_nSlide == 0 && t < 1.0f) g_Back.Update(0.01f, 0.0f), t += 0.01f;
  EXPECT_NEAR(t, 0.52f, 0.015f);
  EXPECT_EQ(g_Back.m_Comic.m_nSlide, 1);
  EXPECT_EQ(g_Back.m_Comic.m_Bank.m_nEntry, 3);
  // The closing cover of slide 0 was on in its last half second and is reset with its slide.
  EXPECT_EQ(g_Back.m_Comic.m_Tracks[3].m_nAnimation, 0);
  EXPECT_EQ(g_Back.m_Comic.m_Tracks[3].m_fStart, 11.5f);
}

// One click moves one slide wherever on the slide clock it lands: in the first half second it
// skips the slide once it has opened, later it jumps to the closing; from the instant the slide
// starts to close by itself the click goes with that close and is not kept for the next slide.
TEST_F(ComicOnDevice, OneClickMovesOneSlideEvenAtTheInstantItStartsToFade) {
  for (float fAt : {0.3f, 3.0f, 11.48f, 11.49f, 11.5f, 11.99f}) {
    g_Back.Cleanup();
    ASSERT_EQ(g_Back.SetState(BS_INTRO_COMIC, 0, 0), 0);
    g_Back.m_Comic.m_fSlideClock = g_Back.m_Comic.m_fCaptionClock = fAt;
    Press(0.0f);
    float t = 0.0f;
    while (g_Back.m_Comic.m_nSlide == 0 && t < 13.0f) g_Back.Update(0.02f, 0.0f), t += 0.02f;
    ASSERT_EQ(g_Back.m_Comic.m_nSlide, 1) << fAt;
    for (int i = 0; i < 500; ++i) g_Back.Update(0.02f, 0.0f);  // ten seconds of slide 1
    EXPECT_EQ(g_Back.m_Comic.m_nSlide, 1) << fAt << ": slide 1 plays on";
    EXPECT_GT(g_Back.m_Comic.m_fSlideClock, 9.9f) << fAt;
  }
}

// Without the film mask or the first set the comic has nothing to show and this screen has no
// menu: it ends as after its last slide, the intro marked seen.
TEST_F(ComicOnDevice, AComicThatCannotLoadEndsAtItsFirstUpdate) {
  TempGameFolder empty;  // no media.sfp
  ResetProgress(true);
  std::vector<std::string> log;
  crt::SetLogSink(&log);
  g_nScreen = SCREEN_COMICS;
  EXPECT_NE(g_Back.SetState(BS_INTRO_COMIC, 0, 0), 0);
  crt::SetLogSink(nullptr);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0],
            "CBack::Could not load COMICS MASK texture! Could not change state to COMICS\n");
  g_Back.Update(0.02f, 0.0f);
  EXPECT_TRUE(g_Transition.bRunning);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_TOWN);
  EXPECT_EQ(g_Progress[PROG_INTRO_SEEN], 1);
  g_Transition = ScreenTransition{};
  ASSERT_EQ(g_Back.m_nState, BS_INTRO_COMIC);
  g_Back.Cleanup();
  g_Back.m_nStateArgA = -1;
  crt::SetLogSink(&log);
  g_Back.SetState(BS_ENDING_COMIC, 0, 0);
  crt::SetLogSink(nullptr);
  g_Back.Update(0.02f, 0.0f);
  EXPECT_EQ(g_Transition.nTargetScreen, SCREEN_CREDITS);
}

// Clicking through the intro: it ends on the town with the intro seen, saved before the flip.
TEST(ComicPlay, TheIntroEndsOnTheTownWithItsSeenFlagSavedBeforeTheFlip) {
  SceneRun run;
  std::string script;
  for (int f = kMenuFrame + 20; f < kMenuFrame + 900; f += 9) script += ClickAt(f, 400, 300);
  int nSavedAtFlip = -1;
  const std::string sav = run.Path("user/Mira.sav");
  ASSERT_EQ(run.Run(kMenuFrame + 900, script,
                    [&](int frame) {
                      if (frame == kMenuFrame) SetScreen(SCREEN_COMICS, 0, 0);
                      if (nSavedAtFlip < 0 && g_Transition.bRunning &&
                          g_Transition.nTargetScreen == SCREEN_TOWN) {
                        const std::string bytes = ReadNative(sav);
                        nSavedAtFlip = bytes.size() >= 28 ? int(uint8_t(bytes[24])) : -2;
                      }
                    }),
            0);
  EXPECT_EQ(nSavedAtFlip, 1);
  EXPECT_GT(run.Entered(SCREEN_TOWN), kMenuFrame);
  EXPECT_EQ(run.screens.back().second, SCREEN_TOWN);
  EXPECT_EQ(run.log, "");
}

// Two quick taps at frame f: down and up between the same two frames.
std::string TapAt(int f, int x, int y) {
  std::ostringstream s;
  s << f << " move " << x << " " << y << "\n" << f << " down left\n" << f << " up left\n";
  return s.str();
}

bool CoverBrown(int r, int g, int b) {
  return std::abs(r - 0x4A) < 16 && std::abs(g - 0x36) < 16 && std::abs(b - 0x20) < 16;
}

// The intro opens on its first picture at its very first frame, where a film frame covered in
// brown once stood for three and a half seconds; and five quick taps 0.16 s apart skip five
// slides, each slide showing a moment before the next tap is spent, where the taps that came
// while a slide opened or closed were lost. Fourteen run on to the end of the twelve slides.
TEST(ComicPlay, TheFirstSlideShowsItsPictureAtOnceAndEveryQuickTapSkipsASlide) {
  const int f = kMenuFrame;
  for (int nTaps : {5, 14}) {
    SceneRun run;
    std::string script;
    for (int i = 0; i < nTaps; ++i) script += TapAt(f + 20 + 4 * i, 400, 300);
    std::vector<harness::Capture> captures;
    if (nTaps == 5) captures = {{f + 1, run.Path("first.png")}, {f + 12, run.Path("early.png")}};
    int nSlide = -1;
    float fClockOnSlide5 = 0;
    // Slide 5 opens about 140 frames in; 12 s of it are 300 frames.
    ASSERT_EQ(run.Run(
                  f + 430, script,
                  [&](int frame) {
                    if (frame == f) SetScreen(SCREEN_COMICS, 0, 0);
                    if (frame <= f || g_nScreen != SCREEN_COMICS) return;
                    nSlide = std::max(nSlide, g_Back.m_Comic.m_nSlide);
                    if (g_Back.m_Comic.m_nSlide == 5) fClockOnSlide5 = g_Back.m_Comic.m_fSlideClock;
                  },
                  captures),
              0);
    SCOPED_TRACE(nTaps);
    EXPECT_EQ(run.log, "");
    if (nTaps == 14) {
      EXPECT_GT(run.Entered(SCREEN_TOWN), f) << "the taps ran to the end of the comic";
      continue;
    }
    EXPECT_EQ(nSlide, 5);
    // Slide 5 plays on unskipped: no tap is left over for it.
    EXPECT_GT(fClockOnSlide5, 10.5f);
    for (const char* name : {"first.png", "early.png"}) {
      image::Pixels p;
      ASSERT_TRUE(LoadCapture(run.Path(name), &p));
      EXPECT_LT(Share(p, 150, 150, 650, 450, CoverBrown), 0.2) << name << ": the picture shows";
    }
  }
}

// The ending, clicked through, leads to the credits; their back button leads to the main menu,
// which opens the high scores at once.
TEST(ComicPlay, TheEndingLeadsToTheCreditsAndThenTheHighScores) {
  SceneRun run;
  std::string script;
  const int f = kMenuFrame, nLast = f + 520;
  for (int k = f + 20; k < f + 200; k += 9) script += ClickAt(k, 400, 300);
  for (int k = f + 200; k < f + 460; k += 20) script += ClickAt(k, 105, 562);  // the credits' back
  bool bHighScores = false;
  ASSERT_EQ(run.Run(nLast + 1, script,
                    [&](int frame) {
                      if (frame == f) SetScreen(SCREEN_COMICS, 1, 0);
                      if (frame == nLast)
                        bHighScores = g_InterfaceManager.GetWindow(WND_HIGH_SCORES) != nullptr;
                    }),
            0);
  const int nCredits = run.Entered(SCREEN_CREDITS);
  EXPECT_GT(nCredits, f);
  int nMenu = -1;
  for (const auto& s : run.screens)
    if (s.first > nCredits && s.second == SCREEN_MAINMENU) nMenu = s.first;
  EXPECT_GT(nMenu, nCredits);
  EXPECT_TRUE(bHighScores);
  EXPECT_EQ(run.log, "");
}

}  // namespace
