#include "shell/device_hooks.h"

#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/mesh_manager.h"
#include "media/particles.h"
#include "media/texture_manager.h"
#include "scenes/back.h"
#include "scenes/town.h"
#include "shell/transition.h"

namespace {

// No culling, no lighting, no depth; stage 0 linear and mirrored (the card mesh's v + 1 relies on
// the mirror).
void Set2DDefaults() {
  gfx::SetCulling(gfx::Cull::None);
  gfx::SetLighting(false);
  gfx::SetDepthTest(false);
  gfx::SetDepthWrite(false);
  gfx::SetFilter(0, gfx::Filter::Linear);
  gfx::SetAddressing(0, gfx::Address::Mirror, gfx::Address::Mirror);
}

// The owners after the texture manager, in their fixed order; the first failure is returned.
int ResetOwners() {
  int hr = g_Back.OnResetDevice();
  if (hr < 0) return hr;
  if ((hr = g_Level.OnCreateDevice()) < 0) return hr;
  return g_Town.OnResetDevice();
}

int ResetLateOwners() {
  int hr = g_ParticleManager.OnCreateDevice();
  if (hr < 0) return hr;
  return g_InterfaceManager.OnResetDevice();
}

// The fonts get the device through their own setter, and their letter spacing only at creation.
void HandFontsTheDevice(bool bCreating) {
  for (CBitmapFont& font : g_Fonts) font.SetDevice(gfx::GetDevice());
  if (!bCreating) return;
  g_Fonts[0].m_nLetterSpacing = -3;
  g_Fonts[1].m_nLetterSpacing = -1;
  g_Fonts[2].m_nLetterSpacing = -1;
}

}  // namespace

int OnCreateDevice(const app::DeviceDesc& desc) {
  gfx::SetAmbient(0xFF141414u);
  // Set but not switched on: only the card flip lights its meshes.
  gfx::SetLight({{1, 1, 1, 1}, Normalize({0.1f, 0.2f, 1.0f})});
  int hr = g_MeshManager.OnCreateDevice(gfx::GetDevice());
  if (hr < 0) return hr;
  if ((hr = g_TextureManager.SetDevice(gfx::GetDevice())) < 0) return hr;
  if ((hr = ResetOwners()) < 0) return hr;
  HandFontsTheDevice(true);
  if ((hr = ResetLateOwners()) < 0) return hr;
  Set2DDefaults();
  return 0;
}

int OnResetDevice(const app::DeviceDesc& desc) {
  int hr = gfx::CreateSpriteBatch(&g_pSprite);
  if (hr < 0) return hr;
  g_mOrtho = OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0.0f, 1.0f);
  // The mesh buffers are rebuilt from their text; a mesh that fails is logged and not drawn.
  g_MeshManager.OnResetDevice(gfx::GetDevice());
  g_TextureManager.SetDevice(gfx::GetDevice());
  HandFontsTheDevice(false);
  if ((hr = ResetOwners()) < 0) return hr;
  if ((hr = ResetLateOwners()) < 0) return hr;
  g_bFullScreen = !desc.windowed;
  Set2DDefaults();
  // Without the capture texture the transitions fall back to the fade; that is no failure.
  if (gfx::CreateTexture(512, 512, &g_pCaptureTexture) == 0)
    g_wDeviceCaps |= DEVCAPS_CAPTURE_TEXTURE;
  else
    g_wDeviceCaps &= uint16_t(~DEVCAPS_CAPTURE_TEXTURE);
  return 0;
}

void OnLostDevice() {
  g_MeshManager.OnLostDevice();
  // The texture manager's and the fonts' textures survive a reset: their lost hooks do nothing.
  gfx::ReleaseSpriteBatch(g_pSprite);
  g_pSprite = nullptr;
  gfx::ReleaseTexture(g_pCaptureTexture);
  g_pCaptureTexture = 0;
  g_Back.OnLostDevice();
  g_Level.OnLostDevice();
  g_Town.OnLostDevice();
  g_ParticleManager.OnLostDevice();
  g_InterfaceManager.OnLostDevice();
}

// Runs only at exit: the device is never destroyed mid-run, because nothing but the loading
// screen would load the fonts, banks and the frame texture again.
void OnDestroyDevice() {
  g_MeshManager.OnLostDevice();
  g_TextureManager.OnDestroyDevice();
  g_MeshManager.OnDestroyDevice();
  g_Back.OnDestroyDevice();
  g_Level.OnDestroyDevice();
  g_Town.OnDestroyDevice();
  for (CBitmapFont& font : g_Fonts) font.Release();
  g_ParticleManager.OnDestroyDevice();
  g_InterfaceManager.OnDestroyDevice();
}
