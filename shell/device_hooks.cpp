#include "shell/device_hooks.h"

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/particles.h"
#include "scenes/back.h"
#include "scenes/town.h"

uint16_t g_wDeviceCaps = 0;

namespace {

// The owners that keep device resources, in their fixed order; the first failure is returned.
int HandDeviceToOwners() {
  int hr = g_Back.OnResetDevice();
  if (hr < 0) return hr;
  if ((hr = g_Level.OnCreateDevice()) < 0) return hr;
  if ((hr = g_Town.OnResetDevice()) < 0) return hr;
  if ((hr = g_ParticleManager.OnCreateDevice()) < 0) return hr;
  return g_InterfaceManager.OnResetDevice();
}

}  // namespace

// TODO: the ambient light and light 0, the mesh and texture managers, the fonts and their letter
// spacing, and the 2D render-state defaults.
int OnCreateDevice(const app::DeviceDesc& desc) { return HandDeviceToOwners(); }

// TODO: the sprite batch, g_mOrtho, the mesh buffers, the 2D defaults and the capture texture
// (which sets DEVCAPS_CAPTURE_TEXTURE).
int OnResetDevice(const app::DeviceDesc& desc) {
  int hr = HandDeviceToOwners();
  if (hr < 0) return hr;
  g_bFullScreen = !desc.windowed;
  return 0;
}

// TODO: the mesh buffers, the sprite batch and the capture texture.
void OnLostDevice() {
  g_Back.OnLostDevice();
  g_Level.OnLostDevice();
  g_Town.OnLostDevice();
  g_ParticleManager.OnLostDevice();
  g_InterfaceManager.OnLostDevice();
}

// TODO: the texture and mesh managers and the fonts.
void OnDestroyDevice() {
  g_Back.OnDestroyDevice();
  g_Level.OnDestroyDevice();
  g_Town.OnDestroyDevice();
  g_ParticleManager.OnDestroyDevice();
  g_InterfaceManager.OnDestroyDevice();
}
