// record: the recording tap. While on, every device and sprite-batch call is logged as data, over
// either graphics backend, so tests can check draw order, flush discipline and restored states
// without reading pixels. The lints below are helpers a test asserts on, never runtime errors.
//
//   record::Start();  ... run frames ...  auto flushes = record::Of(record::Op::SpriteFlush);
//   EXPECT_TRUE(record::MissingFlushes().empty());
//
// Start clears the log; Stop keeps it for reading. The log lives until Reset or the next Start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace gfx {
struct SpriteBatch;
}

namespace record {

enum class Op {
  // device
  SetState,
  SetTexture,
  SetTransform,
  SetMaterial,
  SetLight,
  EnableLight,
  DrawScreen,
  DrawScreenIndexed,
  DrawScreen2,
  DrawMesh,
  CreateTexture,
  ReleaseTexture,
  CreateBuffer,
  LockBuffer,
  UnlockBuffer,
  ReleaseBuffer,
  Clear,
  BeginScene,
  EndScene,
  Capture,
  ReadFrame,
  // sprite batch
  SpriteCreate,
  SpriteRelease,
  SpriteBegin,
  SpriteDraw,
  SpriteSetTransform,
  SpriteFlush,
  SpriteEnd,
};

// Which state a SetState call changed; value (and value2) hold the new setting as an int:
// the enum's value, 0/1 for switches, the ARGB for Ambient, source and destination for
// BlendFactors, u and v for Addressing.
enum class State {
  Culling,
  Lighting,
  Shading,
  DepthTest,
  DepthWrite,
  NormalizeNormals,
  AlphaTest,
  Blending,
  BlendFactors,
  Ambient,
  Filter,
  Addressing,
  Stage1Modulate,
};

struct Call {
  Op op{};
  State state{};
  int stage = 0;              // SetState of a stage, SetTexture
  int value = 0, value2 = 0;  // SetState; draws: the primitive; SpriteBegin: the flags
  int count = 0;              // draws: vertices; buffers: bytes; SpriteFlush: sprites
  int result = 0;             // creations, locks, captures, sprite draws
  uint32_t id = 0, id2 = 0;   // textures and buffers; draws: the textures of stages 0 and 1
  gfx::Matrix which{};        // SetTransform
  Mat4 matrix{};              // SetTransform, SpriteSetTransform, SpriteDraw (the transform)
  Rect rect{};                // SpriteDraw (source), Capture (destination)
  Vec3 centre{}, position{};  // SpriteDraw
  uint32_t argb = 0;          // SpriteDraw, Clear
  int width = 0, height = 0;  // CreateTexture: allocated size
  int imageWidth = 0, imageHeight = 0;  // CreateTexture from an image: its own size
  gfx::DeviceState device{};            // draws and SpriteFlush: the device state they used
  std::vector<uint8_t> data;            // direct draws: the vertex bytes, then the index bytes;
                              // SpriteFlush: the quads' 24-byte vertices (x, y, z, argb, u, v)
  bool spritesQueued = false;        // made while sprites waited in the batch
  bool textureSetSinceFlush = true;  // direct draws: stage 0 was set after the last flush
  bool staleId = false;              // a draw or release naming a released or unknown id
};

void Start();
void Stop();
void Reset();
bool On();
void Log(Call call);  // the device and the batch call this; a no-op while off

const std::vector<Call>& Calls();
std::vector<Call> Of(Op op);

// ---- lints ------------------------------------------------------------------------------------
// Positions in Calls() of state, device-transform or texture changes and direct draws made while
// sprites were queued: a flush was missing before them.
std::vector<size_t> MissingFlushes();
// Positions of draws or releases that named a stale id.
std::vector<size_t> StaleIds();
// Positions of direct draws whose stage-0 texture was not set since the last flush.
std::vector<size_t> DrawsWithoutTextureSet();
// The current state at the end of a frame, as the game's conventions leave it: one line per
// problem (sprite transform or world not identity, destination blend not inverse source alpha,
// stage-0 filter not linear). Empty when all is well.
std::vector<std::string> FrameEndProblems(const gfx::SpriteBatch* batch);

}  // namespace record
