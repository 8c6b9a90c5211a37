#include "interface/interface_manager.h"
#include "platform/gfx.h"
#include "shell/device_hooks.h"
#include "shell/log.h"
#include "shell/screens.h"
#include "shell/transition.h"

// TODO: the 2D transforms and material, the frame's one sprite batch and its filters, and after
// the transition the software cursor and the carried-item indicator.
void OnFrameRender(double fTime, float fElapsedTime) {
  if (!gfx::HasDevice()) {
    LogError("OnFrameRender->pd3dDevice==NULL. QUIT FN! \n");
    return;
  }
  gfx::Clear(0, 1.0f);
  if (gfx::BeginScene() < 0) return;
  RenderScreen(float(fTime));
  g_InterfaceManager.Render(float(fTime));
  RenderScreenTransition(fElapsedTime, float(fTime));
  gfx::EndScene();
}
