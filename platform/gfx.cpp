// The device's front end: which backend runs, validation, and the calls the app makes.
#include "platform/gfx.h"

#include "platform/gfx_gl.h"

namespace gfx {
namespace {

struct DeviceState {
    bool live = false;
    Backend backend = Backend::Null;
    bool inScene = false;
};

DeviceState d;

bool UsesGl() { return d.live && d.backend == Backend::OpenGL; }

}  // namespace

int CreateDevice(Backend backend) {
    if (d.live) return kFail;
    if (backend == Backend::OpenGL && !gl::Init()) return kUnsupported;
    d = DeviceState{};
    d.live = true;
    d.backend = backend;
    return kOk;
}

void DestroyDevice() {
    if (!d.live) return;
    if (UsesGl()) gl::Shutdown();
    d = DeviceState{};
}

bool HasDevice() { return d.live; }

Backend CurrentBackend() { return d.backend; }

int Clear(uint32_t argb, float depth) {
    if (!d.live) return kFail;
    if (UsesGl()) gl::Clear(argb, depth);
    return kOk;
}

int BeginScene() {
    if (!d.live) return kFail;
    if (UsesGl()) gl::BindFrame();
    d.inScene = true;
    return kOk;
}

int EndScene() {
    if (!d.live) return kFail;
    d.inScene = false;
    return kOk;
}

void Present(int drawableWidth, int drawableHeight) {
    if (UsesGl()) gl::Present(drawableWidth, drawableHeight);
}

bool ReadFrame(std::vector<uint8_t>& rgba) {
    if (!d.live) return false;
    if (UsesGl()) {
        gl::ReadFrame(rgba);
        return true;
    }
    // The null frame is black and opaque, like a frame target just created.
    rgba.assign(size_t(kFrameWidth) * kFrameHeight * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace gfx
