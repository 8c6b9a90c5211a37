// The device's front end: the device, its textures and its frame, the null backend and the
// sprite batch's door in; the state the game sets is in gfx_states.cpp, the direct draws and the
// buffers in gfx_draws.cpp. The GL half (gfx_gl.cpp) only ever sees resolved GL names.
// Index: device · textures · frame · sprite batch · test hooks
#include "platform/gfx.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/gfx_cached_start.h"
#include "platform/gfx_damage.h"
#include "platform/gfx_device.h"
#include "platform/gfx_draw_key.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_internal.h"
#include "platform/gfx_layer.h"
#include "platform/image.h"
#include "platform/os.h"
#include "platform/record.h"

namespace gfx {

// Never destroyed: game objects with static storage (the texture managers) release their
// textures from their destructors at exit, in no fixed order relative to this file.
Dev& device = *new Dev;

namespace {

bool rasterizerThreads = false;  // told before the device is made: kept through its resets

DeviceState InitialState() {
  DeviceState s{};
  s.cull = Cull::None;
  s.shade = Shade::Flat;
  s.source = Blend::SourceAlpha;
  s.destination = Blend::InverseSourceAlpha;
  s.filter[0] = Filter::Linear;
  s.addressU[0] = s.addressV[0] = Address::Mirror;
  s.filter[1] = Filter::Point;
  s.addressU[1] = s.addressV[1] = Address::Wrap;
  s.world = s.view = s.projection = Identity();
  return s;
}

unsigned GlTexture(TextureId id) {
  Texture* t = device.textures.Get(id);
  return t ? t->gl : 0;
}

}  // namespace

bool UsesGl() { return device.live && device.backend == Backend::OpenGL; }

record::Call Make(record::Op op) {
  record::Call c;
  c.op = op;
  c.spritesQueued = device.queuedSprites > 0;
  return c;
}

void LogRelease(record::Op op, uint32_t id, bool wasLive) {
  if (!record::On()) return;
  record::Call c = Make(op);
  c.id = id;
  c.staleId = !wasLive && id != 0;
  record::Log(std::move(c));
}

gl::Bound Resolve() {
  return {{GlTexture(device.state.texture[0]), GlTexture(device.state.texture[1])}};
}

// ---- device -------------------------------------------------------------------------------------

int CreateDevice(Backend backend) {
  if (device.live) return kFail;
  if (backend == Backend::OpenGL && !gl::Init(rasterizerThreads)) return kUnsupported;
  device = Dev{};
  damage::Reset();
  cache::ResetTextureVersions();
  cached_start::Reset();
  device.live = true;
  device.backend = backend;
  device.state = InitialState();
  device.drawnSaves = cached_start::Saves(), device.drawnCopied = layer::CopiedPixels();
  return kOk;
}

void DestroyDevice() {
  if (!device.live) return;
  if (UsesGl()) {
    device.textures.ForEach([](Texture& t) { gl::DeleteTexture(t.gl); });
    device.vertexBuffers.ForEach([](Buffer& b) { gl::DeleteBuffer(b.gl); });
    device.indexBuffers.ForEach([](Buffer& b) { gl::DeleteBuffer(b.gl); });
    gl::Shutdown();
  }
  damage::Reset();
  cache::ResetTextureVersions();
  cached_start::Reset();
  device = Dev{};
}

bool HasDevice() { return device.live; }

void SetRasterizerThreads(bool own) { rasterizerThreads = own; }

// The token only has to be non-null and stable while the device lives.
Device* GetDevice() { return device.live ? reinterpret_cast<Device*>(&device) : nullptr; }

Backend CurrentBackend() { return device.backend; }

Caps GetCaps() {
  if (!device.live) return {0, 0};
  int n = UsesGl() ? gl::MaxTextureSize() : 4096;
  return {n, n};
}

// ---- textures -----------------------------------------------------------------------------------

namespace {

// A texture made, released or written in place by a capture. Every frame cache keeps something
// of each texture (the draw keys its version, the cached start and the scrolling layer pictures
// drawn from it, the layer and the damage where its texels are clear or opaque), so every change
// is told to all of them here and nowhere else: a cache that hears of textures hears it here.
struct TextureChange {
  unsigned name = 0;  // its GL name; a made texture's may be one a released texture had
  bool made = false;  // made from rgba (null: zeros); else its texels are unknown or gone
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;
};

void TellCaches(const TextureChange& c) {
  cache::TextureWritten(c.name);
  cached_start::TexturesChanged();
  if (c.made) {
    layer::TextureMade(c.name, c.width, c.height, c.rgba);
    damage::TextureMade(c.name, c.width, c.height, c.rgba);
  } else {
    layer::TextureGone(c.name);
    damage::TextureChanged(c.name);
  }
}

int AddTexture(int width, int height, const uint8_t* rgba, TextureId* id, int imageW, int imageH) {
  *id = 0;
  int result = kOk;
  int limit = GetCaps().maxTextureWidth;
  if (!device.live)
    result = kFail;
  else if (width <= 0 || height <= 0 || width > limit || height > limit)
    result = kInvalidArg;
  else if (device.fail.textureCountdown > 0 && --device.fail.textureCountdown == 0)
    result = kOutOfMemory;
  Texture t{0, width, height};
  if (result == kOk && UsesGl()) {
    t.gl = gl::CreateTexture(width, height, rgba);
    if (!t.gl) result = kOutOfMemory;
    TellCaches({t.gl, true, width, height, rgba});
  }
  if (result == kOk) {
    *id = device.textures.Add(t);
    if (!*id) {
      gl::DeleteTexture(t.gl);
      result = kOutOfMemory;
    }
  }
  if (record::On()) {
    record::Call c = Make(record::Op::CreateTexture);
    c.id = *id;
    c.result = result;
    c.width = width;
    c.height = height;
    c.imageWidth = imageW;
    c.imageHeight = imageH;
    record::Log(std::move(c));
  }
  return result;
}

}  // namespace

int CreateTextureFromImage(std::span<const uint8_t> file, TextureId* id, ImageInfo* info) {
  *id = 0;
  if (info) *info = {0, 0};
  if (!device.live) return kFail;
  // Short of memory a picture is a texture that failed, which every caller logs and carries on
  // from, never the end of the game.
  try {
    image::Pixels px;
    if (!image::Decode(file, &px)) return kBadData;
    image::Pixels padded = image::PadToPowerOfTwo(px);
    int r = AddTexture(padded.width, padded.height, padded.rgba.data(), id, px.width, px.height);
    if (r == kOk && info) *info = {px.width, px.height};
    return r;
  } catch (const std::bad_alloc&) {
    *id = 0;
    return kOutOfMemory;
  }
}

int CreateTextureFromFile(std::u16string_view path, TextureId* id, ImageInfo* info) {
  *id = 0;
  if (info) *info = {0, 0};
  std::vector<uint8_t> bytes;
  if (!device.live) return kFail;
  // Far more than any picture of 4096 x 4096 texels takes, far less than a runaway file.
  if (!os::ReadWholeFile(path, bytes, size_t(64) << 20)) return kNotFound;
  return CreateTextureFromImage(bytes, id, info);
}

int CreateTexture(int width, int height, TextureId* id) {
  return AddTexture(width, height, nullptr, id, width, height);
}

void ReleaseTexture(TextureId id) {
  Texture t;
  bool live = device.textures.Remove(id, &t);
  if (live && UsesGl()) {
    damage::Resolve();  // held-back draws may still sample it
    TellCaches({t.gl});
  }
  if (live) gl::DeleteTexture(t.gl);
  LogRelease(record::Op::ReleaseTexture, id, live);
}

bool IsTexture(TextureId id) { return device.textures.Get(id) != nullptr; }

Size TextureSize(TextureId id) {
  Texture* t = device.textures.Get(id);
  return t ? Size{t->width, t->height} : Size{0, 0};
}

// ---- frame --------------------------------------------------------------------------------------

namespace {

void LogPlain(record::Op op, uint32_t argb = 0) {
  if (!record::On()) return;
  record::Call c = Make(op);
  c.argb = argb;
  record::Log(std::move(c));
}

}  // namespace

int Clear(uint32_t argb, float depth) {
  if (!device.live) return kFail;
  LogPlain(record::Op::Clear, argb);
  if (UsesGl()) damage::Clear(argb, depth);
  return kOk;
}

int BeginScene() {
  if (!device.live) return kFail;
  LogPlain(record::Op::BeginScene);
  if (UsesGl()) gl::BindFrame();
  return kOk;
}

int EndScene() {
  if (!device.live) return kFail;
  LogPlain(record::Op::EndScene);
  return kOk;
}

void Present(int drawableWidth, int drawableHeight) {
  if (!UsesGl()) return;
  damage::Resolve();
  gl::Present(drawableWidth, drawableHeight);
}

void ResolveFrame() {
  if (UsesGl()) damage::Resolve();
}

// What the caches did this frame, from their counters: the cached start holds a picture after a
// whole frame either because the frame's start matched it (and it was copied in) or because it was
// saved in this frame.
void NoteFrameDrawn() {
  const damage::Report r = damage::LastFrame();
  const uint64_t saves = cached_start::Saves(), copied = layer::CopiedPixels();
  FrameDrawn& f = device.lastDrawn;
  f.drawn = true;
  f.partial = r.partial;
  f.squares = r.squares;
  f.under = r.under;
  f.savedStart = !r.partial && saves != device.drawnSaves;
  f.cachedStart = !r.partial && !f.savedStart && cached_start::CachedDraws() > 0;
  f.layer = copied != device.drawnCopied;
  device.drawnSaves = saves, device.drawnCopied = copied;
}

void FenceFrame() {
  if (!UsesGl()) return;
  damage::EndFrame();
  NoteFrameDrawn();
  gl::FenceFrame();
}

FrameDrawn LastFrameDrawn() { return device.lastDrawn; }

bool ReadFrame(std::vector<uint8_t>& rgba) {
  if (!device.live) return false;
  LogPlain(record::Op::ReadFrame);
  if (UsesGl()) {
    damage::Resolve();
    gl::ReadFrame(rgba);
    return true;
  }
  // The null frame is black and opaque, like a frame target just created.
  rgba.assign(size_t(kFrameWidth) * kFrameHeight * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

int CopyFrameToTexture(TextureId id, Rect r) {
  Texture* t = device.textures.Get(id);
  int result = kOk;
  if (!device.live)
    result = kFail;
  else if (!t)
    result = kInvalidArg;
  else if (r.left < 0 || r.top < 0 || r.right > t->width || r.bottom > t->height ||
           r.left >= r.right || r.top >= r.bottom)
    result = kInvalidArg;
  else if (device.fail.capture)
    result = kFail;
  if (record::On()) {
    record::Call c = Make(record::Op::Capture);
    c.id = id;
    c.rect = r;
    c.result = result;
    c.staleId = !t && id != 0;
    record::Log(std::move(c));
  }
  if (result == kOk && UsesGl()) {
    damage::Resolve();
    gl::CopyFrame(t->gl, r);
    TellCaches({t->gl});
  }
  return result;
}

// ---- internal: the sprite batch's door into the device ----------------------------------------

namespace internal {

namespace {

// Under alpha blending a fragment of alpha 0 leaves its pixel exactly as it was (source x 0,
// destination x 1), and a sprite's alpha is its texel's times its corners': a run whose every
// corner is clear changes no pixel (sprites neither test nor write depth) and is not drawn: a fade
// at its start or its end, a panel not yet shown, each over much of the screen.
bool ChangesNoPixel(const DeviceState& s, const SpriteVertex* quads, int quadCount) {
  if (!s.blend || s.source != Blend::SourceAlpha ||
      (s.destination != Blend::InverseSourceAlpha && s.destination != Blend::One))
    return false;
  for (int i = 0; i < quadCount * 4; ++i)
    if (quads[i].argb >> 24) return false;
  return true;
}

}  // namespace

void DrawSprites(const SpriteVertex* vertices, int quadCount, const SpriteRun* runs, int runCount) {
  device.textureSetSinceFlush = false;
  if (!UsesGl() || quadCount <= 0) return;
  device.runNames.resize(size_t(runCount));
  device.runSizes.resize(size_t(runCount));
  for (int i = 0; i < runCount; ++i) {
    // A run without a texture name is skipped by the frame caches and GL alike.
    const bool clear =
        ChangesNoPixel(device.state, vertices + size_t(runs[i].firstQuad) * 4, runs[i].quadCount);
    device.runNames[size_t(i)] = clear ? 0 : GlTexture(runs[i].texture);
    device.runSizes[size_t(i)] = TextureSize(runs[i].texture);
  }
  damage::Sprites(device.state, vertices, device.runNames.data(), device.runSizes.data(), runs,
                  runCount);
}

void SetQueuedSprites(int count) { device.queuedSprites = count; }

}  // namespace internal

// ---- test hooks ---------------------------------------------------------------------------------

namespace test {
void FailTextureCreation(int nth) { device.fail.textureCountdown = nth; }
void FailCapture(bool on) { device.fail.capture = on; }
void FailSpriteBatchCreation(bool on) { device.fail.spriteBatch = on; }
void FailBufferLock(bool on) { device.fail.bufferLock = on; }
bool SpriteBatchCreationFails() { return device.fail.spriteBatch; }
int CachedFrameStart() { return cached_start::CachedDraws(); }
int ScrollingLayerDraws() { return layer::SavedDraws(); }
void DamageTracking(bool on) { damage::Enable(on); }
void FrameCaches(bool on) {
  damage::Enable(on);
  cached_start::Enable(on);
}
void CheckFrameDamage(bool on) { damage::Check(on); }
int FrameDamageMismatches() { return damage::Mismatches(); }
FrameDamage LastFrameDamage() {
  damage::Report r = damage::LastFrame();
  return {r.partial, r.draws, r.squares, r.rectangles, r.replayed, r.under};
}
void ResetAll() {
  DestroyDevice();
  device = Dev{};
  rasterizerThreads = false;
  damage::ResetAll();
  cache::ResetTextureVersions();
  cached_start::ResetAll();
}
}  // namespace test

}  // namespace gfx
