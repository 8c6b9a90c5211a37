// The current screen's part of each frame: its update inside the frame move, its drawing inside
// the frame's sprite batch. Either may change screens from inside a call (CBack ends its splashes,
// the logo and the board start transitions), so each reads g_nScreen once and stops when a call
// it made changed screens: what follows belongs to the screen that was left.
#include "board/level.h"
#include "interface/interface_manager.h"
#include "media/particles.h"
#include "scenes/back.h"
#include "scenes/town.h"
#include "shell/credits.h"
#include "shell/frame_move.h"
#include "shell/loading.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

bool Held() { return g_InterfaceManager.m_bModal || g_Transition.bRunning; }

// A click during the logo's middle steps skips to its fade-out; its end starts the loading screen.
void LogoRule() {
  bool bPressed = g_nLeftButton == BTN_PRESSED || g_nRightButton == BTN_PRESSED;
  if ((g_Back.m_nSubState == 1 || g_Back.m_nSubState == 2) && bPressed) {
    g_Back.m_nSubState = 3;
    g_Back.m_fTimer = 1.0f;
  } else if (g_Back.m_nSubState >= 4) {
    int nChanges = ScreenChangeCount();
    ChangeScreen(SCREEN_LOADING, 0, 0, TRANSITION_FADE);
    if (ScreenChangeCount() != nChanges) return;
    g_Back.m_fTimer = 1.0f;
    g_Back.m_nSubState = 0;
  }
}

}  // namespace

void UpdateScreen(float dt, float fTime) {
  const int nScreen = g_nScreen;
  const int nChanges = ScreenChangeCount();
  auto moved = [nChanges] { return ScreenChangeCount() != nChanges; };
  switch (nScreen) {
    case SCREEN_PUBLISHERS: g_Back.Update(dt, fTime); break;
    case SCREEN_SEPPIA:
      if (Held()) break;
      g_Back.Update(dt, fTime);
      if (!moved()) LogoRule();
      break;
    case SCREEN_LOADING:
      g_Back.Update(dt, fTime);
      if (!moved()) UpdateLoading(dt);
      break;
    case SCREEN_MAINMENU:
      g_Back.Update(dt, fTime);
      if (!moved()) g_ParticleManager.Update(dt);
      break;
    case SCREEN_LEVEL:
      if (Held()) break;
      // A level that failed to load leaves the board without a grid: nothing can be played, so
      // the player goes back to the town rather than facing an empty board. A finished level
      // has freed its board too, and shows its results without one.
      if (!g_Level.m_ppCells && g_Level.m_nState < Complete) {
        ChangeScreen(SCREEN_TOWN, 0, 0, TRANSITION_FADE);
        break;
      }
      g_Back.Update(dt, fTime);
      if (!moved()) g_Level.Update(dt, fTime);
      if (!moved()) g_ParticleManager.Update(dt);
      break;
    case SCREEN_TOWN:
      if (g_InterfaceManager.m_bModal) break;
      g_Town.FrameMove(dt);
      if (!moved()) g_ParticleManager.Update(dt);
      break;
    case SCREEN_PICTUREBOARD:
      if (Held()) break;
      g_Back.Update(dt, fTime);
      if (!moved()) g_ParticleManager.Update(dt);
      break;
    case SCREEN_CREDITS:
      // The credits' windows update a second time every frame, even during a transition.
      g_InterfaceManager.Update(dt, fTime);
      if (!moved()) UpdateCredits(dt);
      if (!moved()) g_Level.UpdateObjects(dt);
      if (!moved()) g_ParticleManager.Update(dt);
      break;
    case SCREEN_COMICS:
      if (!Held()) g_Back.Update(dt, fTime);
      break;
    default: break;
  }
}

void RenderScreen(float fTime) {
  // A card flip in its middle phases shows only its own picture.
  if (g_Transition.bRunning && g_Transition.nKind == TRANSITION_FLIP &&
      (g_Transition.nPhase == 1 || g_Transition.nPhase == 2))
    return;
  const int nScreen = g_nScreen;
  const int nChanges = ScreenChangeCount();
  switch (nScreen) {
    case SCREEN_PUBLISHERS:
    case SCREEN_SEPPIA:
    case SCREEN_MAINMENU:
    case SCREEN_PICTUREBOARD:
    case SCREEN_COMICS: g_Back.Render(fTime); break;
    case SCREEN_LOADING:
      g_Back.Render(fTime);
      if (ScreenChangeCount() == nChanges) RenderLoadingBar();
      break;
    case SCREEN_LEVEL:
      g_Back.Render(fTime);
      if (ScreenChangeCount() == nChanges) g_Level.Render(fTime);
      break;
    case SCREEN_TOWN: g_Town.Render(fTime); break;
    case SCREEN_CREDITS:
      RenderCredits(fTime);
      g_Level.RenderObjects(fTime);
      g_InterfaceManager.Render(fTime);
      break;
    default: break;
  }
}
