// The drawing state the device hooks (shell/device_hooks.h) keep for every part of the game that
// draws: the one sprite batch, the transforms set back after every change, the material and what
// the device could make.
//
// Between a device loss and the next reset g_pSprite is null and no frame is drawn.
#pragma once
#include <cstdint>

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
