// The game's device on a real offscreen GL context (the headless app on Mesa's software
// renderer), made through the shell's four device hooks as at start-up, so every owner holds the
// device, the sprite batch and the capture texture exist and the 2D defaults are set.
// app::Shutdown afterwards runs the lost and destroyed hooks.
#pragma once
#include "platform/app.h"
#include "shell/device_hooks.h"

inline bool StartGameDevice()
{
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
    return app::Init(1, argv) == 0 && app::CreateMainWindow(u"test") == 0 && app::CreateDevice(true) == 0;
}
