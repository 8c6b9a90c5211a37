// The main menu: the picture the loading screen zooms to, the items' actions and the waving
// banner's mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "base/folders.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "media/media_entries.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "shell/frame_move.h"
#include "shell/screens.h"
#include "tests/scenes/scene_run.h"
#include "tests/support/game_device.h"

namespace {

// Item centres on the picture: play, options, high scores, credits, quit.
const int kItemCentre[5][2] = {{170, 230}, {170, 318}, {170, 388}, {170, 458}, {170, 528}};

bool Wood(int r, int g, int b) { return r > g && g > b && r > 120 && r - b > 50; }
bool Red(int r, int g, int b) { return r > 150 && r > g + 60 && r > b + 60; }
bool SkyBlue(int r, int g, int b) { return b > r + 30 && b > 150; }

TEST(MainMenu, LoadingZoomsToADrawnMenuWithItsPictureBannerAndFiveItems) {
  SceneRun run;
  // Frame 385: the zoom to the menu and its own opening zoom are over, and the chimney's soft
  // smoke, which drifts over the banner later, has had no time to thicken.
  ASSERT_EQ(run.Run(390, "", {}, {{385, run.Path("menu.png")}}), 0);
  EXPECT_EQ(run.Entered(SCREEN_MAINMENU), 365);
  EXPECT_EQ(run.log, "");
  image::Pixels p;
  ASSERT_TRUE(LoadCapture(run.Path("menu.png"), &p));
  EXPECT_GT(Share(p, 300, 120, 440, 180, SkyBlue), 0.8) << "the sky of the town picture";
  EXPECT_GT(Share(p, 205, 70, 245, 105, Red), 0.5) << "the waving banner";
  for (const auto& c : kItemCentre)  // the boards' left ends, clear of the labels
    EXPECT_GT(Share(p, c[0] - 90, c[1] - 6, c[0] - 60, c[1] + 6, Wood), 0.8)
        << "the item at " << c[1];
}

// Each item's press sinks it and, when it is down, starts its action once.
TEST(MainMenu, PlayGoesToTheIntroComicOrTheTownAndCreditsToTheCredits) {
  const struct {
    int nItem, nMode, nIntroSeen, nScreen;
  } cases[] = {
      {0, PLAY_MODE_TIMED, 0, SCREEN_COMICS},
      {0, PLAY_MODE_UNTIMED, 1, SCREEN_TOWN},
      {3, PLAY_MODE_NOT_CHOSEN, 0, SCREEN_CREDITS},
  };
  for (const auto& c : cases) {
    SceneRun run;
    const int f = kMenuFrame;
    ASSERT_EQ(run.Run(f + 100, ClickAt(f, kItemCentre[c.nItem][0], kItemCentre[c.nItem][1]),
                      [&](int frame) {
                        if (frame != 1) return;
                        g_Progress[PROG_PLAY_MODE] = c.nMode;
                        g_Progress[PROG_INTRO_SEEN] = c.nIntroSeen;
                      }),
              0);
    SCOPED_TRACE(c.nItem);
    const int entered = run.Entered(c.nScreen);
    EXPECT_GT(entered, f);
    EXPECT_EQ(run.screens.back().second, c.nScreen);
    EXPECT_EQ(run.log, "");
  }
}

// Options, high scores and quit open their windows over a menu that stays; so does the player
// banner, whose list cannot delete the only player.
TEST(MainMenu, ItemsAndThePlayerBannerOpenTheirWindows) {
  const struct {
    int x, y, nWindow;
  } cases[] = {
      {kItemCentre[1][0], kItemCentre[1][1], WND_OPTIONS},
      {kItemCentre[2][0], kItemCentre[2][1], WND_HIGH_SCORES},
      {kItemCentre[4][0], kItemCentre[4][1], WND_QUIT},
      {400, 30, WND_CHOOSE_PLAYER},
  };
  for (const auto& c : cases) {
    SceneRun run;
    const int f = kMenuFrame, nLast = f + 40;
    bool bOpen = false, bDeleteDisabled = false;
    size_t nWindows = 0;
    ASSERT_EQ(run.Run(nLast + 1, ClickAt(f, c.x, c.y),
                      [&](int frame) {
                        if (frame != nLast) return;
                        bOpen = g_InterfaceManager.GetWindow(c.nWindow) != nullptr;
                        nWindows = g_InterfaceManager.m_Windows.size();
                        if (CInterfaceControl* p = g_InterfaceManager.GetControl(ID_DELETE_PLAYER))
                          bDeleteDisabled = p->m_bDisabled;
                      }),
              0);
    SCOPED_TRACE(c.nWindow);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(nWindows, 1u);
    EXPECT_EQ(run.screens.back().second, SCREEN_MAINMENU);
    EXPECT_EQ(bDeleteDisabled, c.nWindow == WND_CHOOSE_PLAYER);
  }
}

// A first play with no mode chosen asks for the mode and stays on the menu; choosing one starts
// the intro comic.
TEST(MainMenu, AFirstPlayOpensTheModeChoiceThenTheIntroComic) {
  SceneRun run;
  const int f = kMenuFrame, fChoose = f + 60;
  const int x = 220 + 55 + 120, y = 80 + 280 + 15;  // the timed button of the mode choice
  bool bAsked = false, bOnButton = false;
  ASSERT_EQ(run.Run(fChoose + 120,
                    ClickAt(f, kItemCentre[0][0], kItemCentre[0][1]) + ClickAt(fChoose, x, y),
                    [&](int frame) {
                      if (frame != fChoose - 2) return;
                      bAsked = g_InterfaceManager.GetWindow(WND_MODE_CHOICE) != nullptr &&
                               g_nScreen == SCREEN_MAINMENU;
                      if (CInterfaceControl* p = g_InterfaceManager.GetControl(ID_TIMED))
                        bOnButton = x >= p->m_nX && x <= p->m_nX + p->m_nW && y >= p->m_nY &&
                                    y <= p->m_nY + p->m_nH;
                    }),
            0);
  EXPECT_TRUE(bAsked);
  ASSERT_TRUE(bOnButton) << "the click misses the timed button";
  EXPECT_GT(run.Entered(SCREEN_COMICS), fChoose);
  EXPECT_EQ(run.screens.back().second, SCREEN_COMICS);
}

class MenuOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartGameDevice());
    g_szAppPath = crt::FromUtf8(ORVANDEL_BIN_DIR "/");
  }
};

// The pole at the left never moves; the far end follows the wave by at most 0.7 of it; the
// texture coordinates run over the banner's own texels.
TEST_F(MenuOnDevice, TheLeftColumnStaysAndTheRightEndMovesAtMostSevenByThreeAndAHalf) {
  ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
  ASSERT_EQ(g_Back.m_BannerMeshes.size(), 1u);
  CBannerMesh& m = *g_Back.m_BannerMeshes[0];
  ASSERT_EQ(m.m_Vertices.size(), 12u);
  EXPECT_EQ(m.m_nTriangles, 12);
  EXPECT_EQ(m.m_Indices.size(), 36u);
  const Mat4 identity = Identity();
  const float fMinU = m.m_Vertices[0].u, fMaxU = m.m_Vertices[3].u;
  EXPECT_GT(fMaxU, fMinU);
  float fMaxDx = 0.0f, fMaxDy = 0.0f;
  for (float t = 0.0f; t < 7.0f; t += 0.05f) {
    const Vec2 wave{10.0f * std::sin(2.0f * t), 5.0f * std::cos(t)};
    m.Draw(t, &wave, &identity);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 4; ++i) {
        const gfx::ScreenVertex& v = m.m_Vertices[size_t(i + 4 * j)];
        const float gx = 123.0f + i * m.m_nWidth / 3.0f, gy = 53.0f + j * m.m_nHeight / 2.0f;
        if (i == 0) {
          EXPECT_EQ(v.x, gx);
          EXPECT_EQ(v.y, gy);
        }
        fMaxDx = std::max(fMaxDx, std::fabs(v.x - gx));
        fMaxDy = std::max(fMaxDy, std::fabs(v.y - gy));
        EXPECT_GE(v.u, fMinU);
        EXPECT_LE(v.u, fMaxU);
        EXPECT_GE(v.v, 0.0f);
        EXPECT_LE(v.v, 1.0f);
      }
  }
  EXPECT_LE(fMaxDx, 7.0f + 1e-3f);
  EXPECT_GT(fMaxDx, 6.5f);
  EXPECT_LE(fMaxDy, 3.5f + 1e-3f);
  EXPECT_GT(fMaxDy, 3.0f);
  // Centre of the first texel to centre of the last, all over the image's width.
  const CSpriteBank::Frame* pFrame = g_Back.m_Bank.GetFrame(5, 0);
  ASSERT_NE(pFrame, nullptr);
  const CSpriteBank::Rect* pRect =
      g_Back.m_Bank.GetRect(g_Back.m_Bank.GetPart(pFrame->m_Parts[0])->m_nRect);
  const float W = float(g_Back.m_Bank.m_Textures.m_Entries[pRect->m_nTexture]->m_ImageInfo.width);
  EXPECT_FLOAT_EQ(fMinU, (pRect->m_nX + 0.5f) / W);
  EXPECT_FLOAT_EQ(fMaxU, (pRect->m_nX + pRect->m_nW - 0.5f) / W);
  g_Back.Cleanup();
  EXPECT_TRUE(g_Back.m_BannerMeshes.empty());
}

// A banner whose picture is missing (an unloaded bank, a texture that failed) is left out; the
// menu still loads and draws.
TEST_F(MenuOnDevice, AMissingPictureLeavesTheBannerOut) {
  CSpriteBank empty;
  CBannerMesh mesh;
  EXPECT_FALSE(mesh.Init(123, 53, 5, 0, 0, empty, 4, 3));
  EXPECT_TRUE(mesh.m_Vertices.empty());
  mesh.Draw(0.0f, nullptr, nullptr);  // nothing to draw, and no division by a missing size
  ASSERT_EQ(g_Back.m_Bank.Load(MediaEntry(MEDIA_MENU)), 0);
  EXPECT_FALSE(mesh.Init(123, 53, 5, 0, 0, g_Back.m_Bank, 1, 3));  // a grid needs two columns
  EXPECT_FALSE(mesh.Init(123, 53, 5, 0, 7, g_Back.m_Bank, 4, 3));  // no such part
  g_Back.m_Bank.Unload();
  // Each of the bank's pages in turn fails: the one the banner is on leaves the menu without it.
  std::vector<std::string> log;
  crt::SetLogSink(&log);
  int nWithout = 0;
  for (int nth = 1; nth <= 3; ++nth) {
    g_Back.Cleanup();
    gfx::test::FailTextureCreation(nth);
    ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
    gfx::test::FailTextureCreation(0);
    if (g_Back.m_BannerMeshes.empty()) ++nWithout;
    for (CBannerMesh* p : g_Back.m_BannerMeshes) EXPECT_NE(p->m_pTexture, 0u);
  }
  crt::SetLogSink(nullptr);
  EXPECT_EQ(nWithout, 1);
}

}  // namespace

namespace {

// An item whose window does not stay (here closed at once, as when it cannot be built) keeps its
// press, but its action runs once for that press, not again every frame; a new press runs it again.
TEST_F(MenuOnDevice, AnItemsActionRunsOncePerPress) {
  ASSERT_EQ(g_Back.SetState(BS_MENU, 0, 0), 0);
  g_nScreen = SCREEN_MAINMENU;
  g_Back.m_fFade = 0.0f;
  g_nMouseX = 700, g_nMouseY = 580;
  g_Back.m_fPressed[1] = 1.0f;
  g_Back.m_fGlow[1] = -1.0f;
  int nOpened = 0;
  for (int i = 0; i < 10; ++i) {
    g_Back.Update(0.02f, 0.0f);
    if (g_InterfaceManager.GetWindow(WND_OPTIONS)) ++nOpened;
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0.0f, 0.0f);
  }
  EXPECT_EQ(nOpened, 1);
  EXPECT_EQ(g_Back.m_fPressed[1], 1.0f);
  g_Back.OnClick(kItemCentre[1][0], kItemCentre[1][1]);
  for (int i = 0; i < 20 && !g_InterfaceManager.GetWindow(WND_OPTIONS); ++i)
    g_Back.Update(0.02f, 0.0f);
  EXPECT_NE(g_InterfaceManager.GetWindow(WND_OPTIONS), nullptr);
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0.0f, 0.0f);
  g_Back.Cleanup();
}

}  // namespace
