// gfx: the game's 3D device.
//
// One device per run. The app service makes the window and a current OpenGL 3.3 core context,
// then calls CreateDevice(Backend::OpenGL); the device draws every frame into its own 800x600
// offscreen frame target, and Present shows that target scaled and letterboxed in the window.
// Captures and read-backs come from the frame target, never from a presented buffer, so they
// work in every run, headless included. The device is destroyed once, at exit.
//
// Backend::Null needs no GL at all: resources still get ids and sizes, draws do nothing, the
// frame reads back black. It serves tests and runs without a GPU. Either backend can be watched
// by the recording tap (platform/record.h).
//
// Call order per frame: Clear, BeginScene, states and draws, EndScene; the app presents.
// Without a device every call returns a failure (negative) or does nothing.
//
// Between this front end (gfx.cpp) and GL lie the frame caches, which leave every frame exactly
// as it is drawn without them. A draw passes them in this order, each keeping what it can and
// passing the rest on:
//
//   gfx.cpp -> damage --------------> cached start -------> layer -----------> GL, frame target
//              gfx_damage.h           gfx_cached_start.h    gfx_layer.h        gfx_gl.cpp
//              holds the frame, then  holds the stable      copies the board   |
//              draws only the parts   start and blits its   scrolled by whole  Present:
//              that changed (to GL,   picture back          pixels from the    gfx_present.cpp
//              scissored) or passes                         frame before
//              it all on
//
// Both holders key a draw by one draw key (gfx_draw_key.h) and hold it as a cache::HeldDraw
// (gfx_held.h). They run only on the software rasterizer their tests prove them exact on
// (gl::FrameCachesRun); elsewhere each draw goes straight to GL.
//
// Handles (TextureId, VertexBufferId, IndexBufferId) hold an index and a generation; 0 is none.
// A released or stale handle is detected and the call does nothing (a draw draws nothing, a
// release is a no-op), so double releases and draws of released textures are harmless.
//
// Coordinates follow the game's design: pixel centres on whole coordinates, y down from the
// top of the picture, the frame stored top row first (captures and read-backs need no flip).
// Transformed vertices go through world · view · projection in the row-vector convention of
// platform/math.h; pre-transformed vertices are screen pixels. Colours are 32-bit ARGB values.
// Index:
//   results and sizes · vertex layouts · states · device · textures · states and transforms ·
//   draws · buffers · frame · test hooks
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/result.h"

namespace gfx {

using namespace platform_result;  // kOk, kFail, kInvalidArg, ...

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

using TextureId = uint32_t;
using VertexBufferId = uint32_t;
using IndexBufferId = uint32_t;

struct ImageInfo {
  int width, height;
};  // the source image's own size
struct Caps {
  int maxTextureWidth, maxTextureHeight;
};

// Pre-transformed vertices: x, y in screen pixels (pixel centres), z in 0..1, rhw.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t argb;
  float u, v;
};
struct ScreenVertex2 {
  float x, y, z, rhw;
  float u0, v0, u1, v1;
};  // no colour: opaque white
// Lit mesh vertices, under world · view · projection.
struct MeshVertex {
  float x, y, z, nx, ny, nz, u, v;
};
static_assert(sizeof(ScreenVertex) == 28);
static_assert(sizeof(ScreenVertex2) == 32);
static_assert(sizeof(MeshVertex) == 32);

enum class Backend { OpenGL, Null };
enum class Cull { None, CounterClockwise };  // as the viewer sees the triangle
enum class Shade { Flat, Smooth };           // recorded; colours are always interpolated
enum class Blend { SourceAlpha, InverseSourceAlpha, One };
enum class Filter { Point, Linear };  // minification and magnification together
enum class Address { Mirror, Wrap, Clamp };
enum class Primitive { TriangleList, TriangleStrip };
enum class Matrix { World, View, Projection };

struct Material {
  float diffuse[4];
  float ambient[4];
};  // r, g, b, a in 0..1
struct DirectionalLight {
  float diffuse[4];
  Vec3 direction;
};

// Everything a draw or a sprite flush reads. The game changes it only through the setters.
struct DeviceState {
  Cull cull;
  bool lighting, depthTest, depthWrite, normalizeNormals, alphaTest;
  Shade shade;
  bool blend;
  Blend source, destination;
  uint32_t ambient;
  Filter filter[2];
  Address addressU[2], addressV[2];
  TextureId texture[2];
  bool stage1Modulate;
  Mat4 world, view, projection;
  Material material;
  DirectionalLight light;
  bool lightEnabled;
};

// An opaque token for the game's "device" fields: non-null while a device exists.
struct Device;

// ---- device ------------------------------------------------------------------------------------
// OpenGL: a GL 3.3 core context must be current (the app made it). Makes the frame target,
// cleared to black, and sets the initial state. 0 ok; negative when the context is missing or
// too old (nothing is kept).
int CreateDevice(Backend backend);
void DestroyDevice();  // frees every resource; the context stays the app's
bool HasDevice();
Device* GetDevice();  // null without a device
Backend CurrentBackend();
Caps GetCaps();  // largest texture; {0, 0} without a device
// How the app tuned Mesa's software rasterizer before it made the context (app.cpp): true when it
// draws on threads of its own, where a copy within the frame first waits for every frame still
// queued, so the frame's caches draw their pictures back rather than copy them and the scrolling
// layer stays off. Read when the device is made, and kept: untold, the device takes the game's
// own tuning (the rasterizer draws on the game's thread). Nothing on a GPU reads it.
void SetRasterizerThreads(bool own);

// ---- textures ----------------------------------------------------------------------------------
// A whole PNG or JPEG file in memory becomes an ARGB texture padded to powers of two, the image
// at the top-left unscaled, the padding transparent black. info gets the image's own size.
// Bad bytes or an image past the largest texture: negative, no texture, *id = 0.
int CreateTextureFromImage(std::span<const uint8_t> file, TextureId* id, ImageInfo* info);
int CreateTextureFromFile(std::u16string_view path, TextureId* id, ImageInfo* info);
int CreateTexture(int width, int height, TextureId* id);  // empty, transparent black
void ReleaseTexture(TextureId id);
bool IsTexture(TextureId id);    // false for 0, released and stale ids
Size TextureSize(TextureId id);  // the allocated (power-of-two) size; {0, 0} when stale

// ---- states and transforms ---------------------------------------------------------------------
const DeviceState& GetState();
void SetCulling(Cull cull);
void SetLighting(bool on);
void SetShading(Shade shade);
void SetDepthTest(bool on);
void SetDepthWrite(bool on);
void SetNormalizeNormals(bool on);
void SetAlphaTest(bool on);
void SetBlending(bool on);
void SetBlendFactors(Blend source, Blend destination);
void SetAmbient(uint32_t argb);
void SetFilter(int stage, Filter filter);
void SetAddressing(int stage, Address u, Address v);
void SetTexture(int stage, TextureId id);  // 0: none (samples opaque white on stage 0)
void SetStage1Modulate(bool on);           // colour and alpha x= stage-1 texel, or disabled
void SetTransform(Matrix which, const Mat4& m);
Mat4 GetTransform(Matrix which);
void SetMaterial(const Material& material);
void SetLight(const DirectionalLight& light);
void EnableLight(bool on);

// ---- draws -------------------------------------------------------------------------------------
// Pre-transformed draws use the current blend, stage samplers and stage operations, culling and
// depth as set, never lighting. A strip needs at least 3 vertices, a list a multiple of 3,
// indices below the vertex count; a bad call draws nothing and returns kInvalidArg.
int DrawScreen(Primitive primitive, const ScreenVertex* vertices, int vertexCount);
int DrawScreenIndexed(const ScreenVertex* vertices, int vertexCount, const uint16_t* indices,
                      int triangleCount);
int DrawScreen2(const ScreenVertex2* vertices, int vertexCount);  // triangle list, two stages

// ---- buffers and the lit mesh ------------------------------------------------------------------
int CreateVertexBuffer(size_t bytes, VertexBufferId* id);  // MeshVertex layout; 0 bytes fail
int CreateIndexBuffer(size_t bytes, IndexBufferId* id);    // 16-bit indices
int LockVertexBuffer(VertexBufferId id, void** data);      // the whole buffer, a CPU copy
// Uploads; kOutOfMemory when the device could not store it, and the mesh then draws nothing.
int UnlockVertexBuffer(VertexBufferId id);
int LockIndexBuffer(IndexBufferId id, void** data);
int UnlockIndexBuffer(IndexBufferId id);
void ReleaseVertexBuffer(VertexBufferId id);
void ReleaseIndexBuffer(IndexBufferId id);
// One indexed triangle list from index 0 under world · view · projection, lit when lighting is
// on, with the current culling and depth. Indices past vertexCount: nothing drawn, kInvalidArg.
int DrawMesh(VertexBufferId vb, IndexBufferId ib, int vertexCount, int triangleCount);

// ---- frame -------------------------------------------------------------------------------------
int Clear(uint32_t argb, float depth = 1.0f);  // colour (alpha written as 255) and depth
int BeginScene();                              // binds the frame target and its viewport
int EndScene();
// Blits the frame target into the window's default framebuffer, scaled to fit and centred with
// black bars (nearest at scale 1, linear otherwise). The frame target is left untouched.
void Present(int drawableWidth, int drawableHeight);
// Brings the frame target up to date (the draws the frame caches held back are drawn), as Present
// and ReadFrame do first: lets the frame log tell the frame's drawing from its present.
void ResolveFrame();
// Keeps the driver's queue short: ends the frame with a fence and waits for the fence of the
// frame before, so at most two frames are ever pending. A software rasterizer that is never
// waited on queues frames (and their buffers) without bound. The app's present step calls it
// once per frame, headless runs included; nothing on the null backend.
void FenceFrame();
// The frame target as 800x600 RGBA bytes, top row first, alpha 255. False without a device.
bool ReadFrame(std::vector<uint8_t>& rgba);
// The screen capture: the whole frame target, scaled with linear filtering, into rectangle
// destination of texture id. Negative without a device, for a stale texture or a rectangle
// outside the texture.
int CopyFrameToTexture(TextureId id, Rect destination);
// How the last fenced frame was drawn, for the frame log (platform/frame_log.h).
struct FrameDrawn {
  bool drawn = false;        // through GL (the null backend draws nothing)
  bool partial = false;      // only its changed squares; else whole
  int squares = 0;           // squares drawn again
  bool under = false;        // only the changed squares under its overlay, the overlay whole
  bool cachedStart = false;  // drawn whole with its steady start copied from the cached start
  bool savedStart = false;   // its steady start saved into the cache this frame
  bool layer = false;        // the scrolling layer copied part of the board
};
FrameDrawn LastFrameDrawn();

// ---- test hooks --------------------------------------------------------------------------------
// Failure injection for the game's error paths. Each is reset by CreateDevice.
namespace test {
void FailTextureCreation(int nth);  // the nth creation from now fails (1 = the next); 0 = off
void FailCapture(bool on);
void FailSpriteBatchCreation(bool on);
void FailBufferLock(bool on);
bool SpriteBatchCreationFails();  // read by the sprite batch
int CachedFrameStart();           // draws whose picture the frame's start cache holds, 0: none
int ScrollingLayerDraws();        // draws whose picture the scrolling layer holds, 0: none
void DamageTracking(bool on);     // off: every frame is drawn whole (on at start)
void FrameCaches(bool on);        // off: no frame cache at all, every draw drawn as it comes
// What the last resolved frame drew again (platform/gfx_damage.h).
struct FrameDamage {
  bool partial;                              // only the changed parts; else the whole frame
  int draws, squares, rectangles, replayed;  // held draws, 64-pixel squares redrawn, ...
  bool under;  // the parts under the frame's overlay alone, the overlay over them whole
};
FrameDamage LastFrameDamage();
// Every frame drawn in parts is drawn whole over it too, and compared: the frames that differed.
void CheckFrameDamage(bool on);
int FrameDamageMismatches();
// The device destroyed, what it was told of the rasterizer forgotten, and every hook and switch
// above as the process starts.
void ResetAll();
}  // namespace test

}  // namespace gfx
