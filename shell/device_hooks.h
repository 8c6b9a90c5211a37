// The device callbacks (created, reset, lost, destroyed) that hand the device to every object
// owning device resources, and the frame-render callback that draws one frame.
#pragma once
#include <cstdint>

#include "platform/app.h"

inline constexpr uint16_t DEVCAPS_CAPTURE_TEXTURE = 2;  // the capture texture exists
extern uint16_t g_wDeviceCaps;

int OnCreateDevice(const app::DeviceDesc& desc);  // 0 or the first failure
int OnResetDevice(const app::DeviceDesc& desc);   // 0 or the first failure
void OnLostDevice();
void OnDestroyDevice();
void OnFrameRender(double fTime, float fElapsedTime);
