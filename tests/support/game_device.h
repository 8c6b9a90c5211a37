// The game's device on a real offscreen GL context (the headless app on Mesa's software
// renderer), made through the shell's four device hooks as at start-up, so every owner holds the
// device, the sprite batch and the capture texture exist and the 2D defaults are set.
// app::Shutdown afterwards runs the lost and destroyed hooks.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

inline bool StartGameDevice() {
  app::HeadlessConfig config;
  config.frames = 1;
  app::EnableHeadless(config);
  app::Callbacks callbacks;
  callbacks.deviceCreated = OnCreateDevice;
  callbacks.deviceReset = OnResetDevice;
  callbacks.deviceLost = OnLostDevice;
  callbacks.deviceDestroyed = OnDestroyDevice;
  app::SetCallbacks(callbacks);
  char name[] = "test";
  char* argv[] = {name, nullptr};
  return app::Init(1, argv) == 0 && app::CreateMainWindow(u"test") == 0 &&
         app::CreateDevice(true) == 0;
}

// One frame as the game draws it: cleared, the 2D transforms set, `draw` inside the sprite batch,
// then read back (800 x 600 RGBA, top row first).
template <typename Draw>
inline bool RenderGameFrame(uint32_t clear, Draw draw, std::vector<uint8_t>& frame) {
  gfx::Clear(clear, 1.0f);
  gfx::BeginScene();
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  draw();
  gfx::End(g_pSprite);
  gfx::EndScene();
  return gfx::ReadFrame(frame);
}
