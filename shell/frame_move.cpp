#include "shell/frame_move.h"

#include "interface/interface_manager.h"
#include "interface/save_notice.h"
#include "media/sound.h"
#include "platform/app.h"
#include "shell/memory_notice.h"
#include "shell/screens.h"
#include "shell/transition.h"

namespace {

void FireQueuedTutorial(float dt) {
  if (g_nQueuedTutorial < 0 || g_InterfaceManager.m_bModal) return;
  if (g_fQueuedTutorialDelay <= 0) return;  // a delay already run out never fires
  g_fQueuedTutorialDelay -= dt;
  if (g_fQueuedTutorialDelay > 0) return;
  const int nId = g_nQueuedTutorial;
  g_nQueuedTutorial = -1;
  ShowTutorial(nId, g_bQueuedTutorialForce, g_bQueuedTutorialModal);
}

}  // namespace

void OnFrameMove(double fTime, float fElapsedTime) {
  if (!app::HasDevice()) return;
  float dt = ClampFrameTime(fElapsedTime);
  // Paused (the Pause key, a minimised window): frames are drawn, nothing moves.
  if (app::IsTimePaused()) return;
  AdvanceTickFlags(dt);
  if (g_pSoundManager) g_pSoundManager->Update(dt);
  if (!g_Transition.bRunning) {
    g_InterfaceManager.Update(dt, float(fTime));
    FireQueuedTutorial(dt);
    TellShortOfMemory();
    // A notice about the player's files waits for a screen where nothing is in play.
    if (g_nScreen == SCREEN_MAINMENU || g_nScreen == SCREEN_TOWN) ShowQueuedFileNotice();
  }
  UpdateScreen(dt, float(fTime));
  UpdateScreenTransition(dt);
  // Last, so windows and screens see a button message as pressed in the frame after it.
  UpdateMouseButtons();
  g_bKeyPressed = false;
  ClearTickFlags();
}
