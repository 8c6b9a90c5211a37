// gfx: the game's 3D device.
//
// One device per run. The app service makes the window and a current OpenGL 3.3 core context,
// then calls CreateDevice(Backend::OpenGL); the device draws every frame into its own 800x600
// offscreen frame target, and Present shows that target scaled and letterboxed in the window.
// Captures and read-backs come from the frame target, never from a presented buffer, so they
// work in every run, headless included. The device is destroyed once, at exit.
//
// Backend::Null needs no GL at all: resources still get ids and sizes, draws do nothing, the
// frame reads back black. It serves tests and runs without a GPU.
//
// Call order per frame: Clear, BeginScene, states and draws, EndScene; the app presents.
// Without a device every call returns a failure (negative) or does nothing.
//
// Coordinates follow the game's design: pixel centres on whole coordinates, y down from the
// top of the picture, the frame stored top row first (so captures and read-backs need no flip).
// Colours are 32-bit ARGB values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// Results: 0 success, negative failure.
constexpr int kOk = 0;
constexpr int kFail = -1;
constexpr int kInvalidArg = -2;
constexpr int kOutOfMemory = -3;
constexpr int kNotFound = -4;
constexpr int kBadData = -5;
constexpr int kUnsupported = -6;

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

enum class Backend { OpenGL, Null };

// OpenGL: a GL 3.3 core context must be current (the app made it). Makes the frame target,
// cleared to black. 0 ok; negative when the context is missing or too old (nothing is kept).
int  CreateDevice(Backend backend);
void DestroyDevice();            // frees every GL object; the context stays the app's
bool HasDevice();
Backend CurrentBackend();

int  Clear(uint32_t argb, float depth = 1.0f);  // colour (alpha written as 255) and depth
int  BeginScene();                              // binds the frame target and its viewport
int  EndScene();
// Blits the frame target into the window's default framebuffer, scaled to fit and centred with
// black bars (nearest at scale 1, linear otherwise). The frame target is left untouched.
void Present(int drawableWidth, int drawableHeight);
// The frame target as 800x600 RGBA bytes, top row first, alpha 255. False without a device.
bool ReadFrame(std::vector<uint8_t>& rgba);

}  // namespace gfx
