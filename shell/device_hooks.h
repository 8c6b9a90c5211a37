// The device callbacks (created, reset, lost, destroyed) that hand the device to every object
// owning device resources, in a fixed owner order, and set the 2D game's default states; and the
// frame-render callback that draws one frame through the one sprite batch.
//
// Created -> reset when the device is made; lost -> reset around a full-screen switch (textures
// survive it); lost -> destroyed only at exit. Between a loss and the next reset g_pSprite and
// g_pCaptureTexture are null and no frame is drawn.
#pragma once
#include <cstdint>

#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/math.h"
#include "platform/sprite.h"

inline constexpr uint16_t DEVCAPS_CAPTURE_TEXTURE = 2;  // the capture texture exists
extern uint16_t g_wDeviceCaps;

extern gfx::SpriteBatch* g_pSprite;  // all 2D drawing; made at reset, released at loss
extern Mat4 g_mIdentity;             // every transform change is set back to this when done
extern Mat4 g_mOrtho;             // the 2D projection: pixel centres on whole coordinates, y down
extern gfx::Material g_Material;  // diffuse and ambient white
// The values above as the program starts; the sprite batch is only forgotten (the device's
// shutdown released it).
void ResetDeviceHookState();

int OnCreateDevice(const app::DeviceDesc& desc);  // 0 or the first failure
int OnResetDevice(const app::DeviceDesc& desc);   // 0 or the first failure
void OnLostDevice();
void OnDestroyDevice();
void OnFrameRender(double fTime, float fElapsedTime);

// The frame's software cursor and the picture board's carried-item indicator: whether each is
// drawn this frame.
bool CustomCursorVisible();
bool CarriedItemVisible();
