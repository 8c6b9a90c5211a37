// The OpenGL half of the device, used only by the gfx front end (gfx.cpp, gfx_draws.cpp). No GL
// type appears here: GL objects are passed as plain unsigned names, and the front end resolves
// handles before calling (a texture name of 0 means the 1x1 opaque white texture).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace gfx::gl {

// Needs a current 3.3 core context; false leaves nothing behind. rasterizerThreads: as told by
// gfx::SetRasterizerThreads.
bool Init(bool rasterizerThreads);
void Shutdown();
int MaxTextureSize();

unsigned CreateTexture(int width, int height, const uint8_t* rgba);  // rgba may be null: zeros
void DeleteTexture(unsigned name);
unsigned CreateBuffer();
// False when the buffer could not be given its storage (it then holds none: draw nothing from it).
bool UploadBuffer(unsigned name, bool indices, const void* data, size_t bytes);
void DeleteBuffer(unsigned name);

// The textures a draw samples, resolved from the state's ids.
struct Bound {
  unsigned texture[2];
};

void DrawScreen(const DeviceState& s, Bound b, Primitive p, bool twoStage, const void* vertices,
                int vertexCount, const uint16_t* indices, int indexCount);
void DrawSprites(const DeviceState& s, const internal::SpriteVertex* vertices, int quadCount,
                 const unsigned* runTextures, const internal::SpriteRun* runs, int runCount);
void DrawMesh(const DeviceState& s, Bound b, unsigned vertexBuffer, unsigned indexBuffer,
              int indexCount);

// Draws and colour clears from now on touch only r's pixels of the frame (null: all of them): a
// pixel inside comes out exactly as without it. Blits and presents ignore it.
void Scissor(const Rect* r);
void Clear(uint32_t argb, float depth);
void ClearDepth(float depth);
void ClearColour(uint32_t argb);  // alpha written as 255
// The frame's stable start (gfx_cached_start.h): the frame target into the cache target and back.
// SaveFrame is false when the cache target cannot be had: nothing was saved, restore nothing.
bool SaveFrame();
void RestoreFrame();
// Rectangles of the cache target back into the frame, by blits: false where blits would wait for
// the rasterizer's threads, or nothing was saved.
bool RestoreFrameRects(const Rect* rects, int count);
// Draws from now on go into the cache target, over what it holds, until BindFrame: false, and the
// frame still bound, where nothing was saved or a restore by blit would wait (see
// RestoreFrameRects).
bool DrawIntoCache();
// The scrolling layer (gfx_layer.h): the frame target into the layer target, and rectangles of
// it back into the frame displaced by (dx, dy), by blits. LayerRuns says whether the layer is used
// at all.
bool LayerRuns();
// Whether the frame damage, the cached start and the scrolling layer are used at all: only on the
// rasterizer their tests prove them exact on. Elsewhere (a GPU, another software rasterizer) the
// frame is drawn whole, every draw as it comes.
bool FrameCachesRun();
// By the GL renderer's name: a software rasterizer of Mesa's (llvmpipe, softpipe), which the
// present has the processor scale for; and the one the frame caches were proven on, llvmpipe with
// the tile fast path off as the app sets it (their tests and the game run it so).
bool SoftwareRenderer(const char* renderer);
bool FrameCachesProven(const char* renderer);
// The frame under its overlay (gfx_damage.h): DrawIntoUnder(true) sends the draws, clears and
// rectangles restored from the cache target into the under target in place of the frame until
// DrawIntoUnder(false); false, and the frame still bound, where the target cannot be had or a blit
// would wait (see RestoreFrameRects). SaveUnder copies the frame into it whole (false where it
// cannot be had), UnderIntoFrame copies it back whole.
bool DrawIntoUnder(bool on);
bool SaveUnder();
void UnderIntoFrame();
bool SaveLayer();  // false, as SaveFrame
void RestoreLayer(const Rect* rects, int count, int dx, int dy);
void BindFrame();
void Present(int drawableWidth, int drawableHeight);
void FenceFrame();
void ReadFrame(std::vector<uint8_t>& rgba);
void CopyFrame(unsigned texture, Rect destination);

}  // namespace gfx::gl
