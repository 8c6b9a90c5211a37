// The OpenGL half of the device, used only by the gfx front end (gfx.cpp). No GL type appears
// here: objects are passed as plain unsigned names.
#pragma once
#include <cstdint>
#include <vector>

namespace gfx::gl {

bool Init();       // needs a current 3.3 core context; false leaves nothing behind
void Shutdown();

void Clear(uint32_t argb, float depth);
void BindFrame();
void Present(int drawableWidth, int drawableHeight);
void ReadFrame(std::vector<uint8_t>& rgba);

}  // namespace gfx::gl
