#include "shell/transition.h"

#include "interface/interface_manager.h"
#include "shell/screens.h"

ScreenTransition g_Transition;
gfx::TextureId g_pCaptureTexture = 0;
int g_nFrameMesh = -1, g_nScreenMesh = -1, g_nFrameTexture = -1;

// TODO: the capture and the three transitions; until they exist the change happens at once.
void ChangeScreen(int nScreen, int a, int b, int nKind) {
  g_InterfaceManager.HideTooltip();
  SetScreen(nScreen, a, b);
}

// TODO: advance the running transition and switch screens at its switch point.
void UpdateScreenTransition(float dt) {}

// TODO: draw the fade, zoom or flip overlay.
void RenderScreenTransition(float dt, float fTime) {}
