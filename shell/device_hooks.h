// The device callbacks (created, reset, lost, destroyed) that hand the device to every object
// owning device resources, in a fixed owner order, and set the 2D game's default states; and the
// frame-render callback that draws one frame through the one sprite batch.
//
// Created -> reset when the device is made; lost -> reset around a full-screen switch (textures
// survive it); lost -> destroyed only at exit. Between a loss and the next reset g_pSprite and
// g_pCaptureTexture are null and no frame is drawn.
#pragma once
#include "base/device_state.h"  // the sprite batch, the transforms, the material, the caps
#include "platform/app.h"

int OnCreateDevice(const app::DeviceDesc& desc);  // 0 or the first failure
int OnResetDevice(const app::DeviceDesc& desc);   // 0 or the first failure
void OnLostDevice();
void OnDestroyDevice();
void OnFrameRender(double fTime, float fElapsedTime);

// The frame's software cursor and the picture board's carried-item indicator: whether each is
// drawn this frame.
bool CustomCursorVisible();
bool CarriedItemVisible();
