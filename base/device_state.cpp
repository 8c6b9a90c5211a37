/*
 * Defines the shared drawing globals and a reset that repeats their initialisers by hand, so
 * change both together.
 */
#include "base/device_state.h"

uint16_t g_wDeviceCaps = 0;
gfx::SpriteBatch* g_pSprite = nullptr;
// Constant-initialised, so they hold before any code runs.
Mat4 g_mIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
Mat4 g_mOrtho = g_mIdentity;
gfx::Material g_Material = {{1, 1, 1, 1}, {1, 1, 1, 1}};

void ResetDeviceHookState() {
  g_wDeviceCaps = 0;
  g_pSprite = nullptr;
  g_mIdentity = Mat4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // Needs the identity restored first, or it would copy an altered matrix.
  g_mOrtho = g_mIdentity;
  g_Material = {{1, 1, 1, 1}, {1, 1, 1, 1}};
}
