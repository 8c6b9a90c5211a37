// The device's front end: the state the game sets, handle tables, validation, the recording
// tap and the null backend. The GL half (gfx_gl.cpp) only ever sees resolved GL names.
// Index: handle tables · device · textures · states · draws · buffers · frame · test hooks
#include "platform/gfx.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/gfx_cached_start.h"
#include "platform/gfx_damage.h"
#include "platform/gfx_draw_key.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_internal.h"
#include "platform/gfx_layer.h"
#include "platform/image.h"
#include "platform/os.h"
#include "platform/record.h"

namespace gfx {
namespace {

// ---- handle tables ------------------------------------------------------------------------------

// Ids are (generation << 16) | (slot + 1): 0 is never an id, and a released slot's generation
// moves on, so an old id names nothing even after the slot is reused.
template <class T>
class Table {
 public:
  uint32_t Add(T value) {
    uint32_t slot;
    if (!m_free.empty()) {
      slot = m_free.back();
      m_free.pop_back();
    } else {
      if (m_slots.size() >= 0xFFFF) return 0;
      slot = uint32_t(m_slots.size());
      m_slots.push_back({});
    }
    Slot& s = m_slots[slot];
    s.live = true;
    s.value = std::move(value);
    return (uint32_t(s.generation) << 16) | (slot + 1);
  }
  T* Get(uint32_t id) {
    uint32_t slot = (id & 0xFFFF) - 1;
    if (id == 0 || slot >= m_slots.size()) return nullptr;
    Slot& s = m_slots[slot];
    return s.live && s.generation == (id >> 16) ? &s.value : nullptr;
  }
  bool Remove(uint32_t id, T* out) {
    T* v = Get(id);
    if (!v) return false;
    uint32_t slot = (id & 0xFFFF) - 1;
    *out = std::move(*v);
    m_slots[slot] = Slot{};
    m_slots[slot].generation = uint16_t(((id >> 16) + 1) & 0xFFFF);
    m_free.push_back(slot);
    return true;
  }
  template <class F>
  void ForEach(F f) {
    for (Slot& s : m_slots)
      if (s.live) f(s.value);
  }

 private:
  struct Slot {
    uint16_t generation = 0;
    bool live = false;
    T value{};
  };
  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_free;
};

struct Texture {
  unsigned gl = 0;
  int width = 0, height = 0;
};

struct Buffer {
  unsigned gl = 0;
  std::vector<uint8_t> cpu;
  bool locked = false;
  bool stored = false;  // the GL buffer holds cpu's bytes (not while an upload failed)
};

struct Failures {
  int textureCountdown = 0;
  bool capture = false, spriteBatch = false, bufferLock = false;
};

struct Dev {
  bool live = false;
  Backend backend = Backend::Null;
  DeviceState state{};
  Table<Texture> textures;
  Table<Buffer> vertexBuffers, indexBuffers;
  int queuedSprites = 0;
  bool textureSetSinceFlush = false;
  std::vector<unsigned> runNames;  // kept between flushes: no allocation in steady state
  std::vector<Size> runSizes;
  Failures fail;
  FrameDrawn lastDrawn;
  uint64_t drawnSaves = 0, drawnCopied = 0;  // the caches' counters at the last fenced frame
};

// Never destroyed: game objects with static storage (the texture managers) release their
// textures from their destructors at exit, in no fixed order relative to this file.
Dev& device = *new Dev;
bool rasterizerThreads = false;  // told before the device is made: kept through its resets

bool UsesGl() { return device.live && device.backend == Backend::OpenGL; }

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

// Every logged call carries whether sprites were waiting, for the missing-flush lint.
record::Call Make(record::Op op) {
  record::Call c;
  c.op = op;
  c.spritesQueued = device.queuedSprites > 0;
  return c;
}

void LogState(record::State which, int value, int value2 = 0, int stage = 0) {
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetState);
  c.state = which;
  c.value = value;
  c.value2 = value2;
  c.stage = stage;
  record::Log(std::move(c));
}

// Releasing 0 is an ordinary no-op; releasing a dead id is what the stale-id lint looks for.
void LogRelease(record::Op op, uint32_t id, bool wasLive) {
  if (!record::On()) return;
  record::Call c = Make(op);
  c.id = id;
  c.staleId = !wasLive && id != 0;
  record::Log(std::move(c));
}

bool ValidStage(int stage) { return stage == 0 || stage == 1; }

unsigned GlTexture(TextureId id) {
  Texture* t = device.textures.Get(id);
  return t ? t->gl : 0;
}

gl::Bound Resolve() {
  return {{GlTexture(device.state.texture[0]), GlTexture(device.state.texture[1])}};
}

}  // namespace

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
    cached_start::TexturesChanged();  // the name may be one a released texture had
    layer::TextureMade(t.gl, width, height, rgba);
    cache::TextureWritten(t.gl);
    damage::TextureMade(t.gl, width, height, rgba);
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
    cached_start::TexturesChanged();
  }
  if (live && UsesGl()) layer::TextureGone(t.gl);
  if (live && UsesGl()) cache::TextureWritten(t.gl);
  if (live && UsesGl()) damage::TextureChanged(t.gl);
  if (live) gl::DeleteTexture(t.gl);
  LogRelease(record::Op::ReleaseTexture, id, live);
}

bool IsTexture(TextureId id) { return device.textures.Get(id) != nullptr; }

Size TextureSize(TextureId id) {
  Texture* t = device.textures.Get(id);
  return t ? Size{t->width, t->height} : Size{0, 0};
}

// ---- states -------------------------------------------------------------------------------------

const DeviceState& GetState() { return device.state; }

void SetCulling(Cull v) {
  device.state.cull = v;
  LogState(record::State::Culling, int(v));
}
void SetLighting(bool on) {
  device.state.lighting = on;
  LogState(record::State::Lighting, on);
}
void SetShading(Shade v) {
  device.state.shade = v;
  LogState(record::State::Shading, int(v));
}
void SetDepthTest(bool on) {
  device.state.depthTest = on;
  LogState(record::State::DepthTest, on);
}
void SetDepthWrite(bool on) {
  device.state.depthWrite = on;
  LogState(record::State::DepthWrite, on);
}
void SetAlphaTest(bool on) {
  device.state.alphaTest = on;
  LogState(record::State::AlphaTest, on);
}
void SetBlending(bool on) {
  device.state.blend = on;
  LogState(record::State::Blending, on);
}
void SetAmbient(uint32_t argb) {
  device.state.ambient = argb;
  LogState(record::State::Ambient, int(argb));
}

void SetNormalizeNormals(bool on) {
  device.state.normalizeNormals = on;
  LogState(record::State::NormalizeNormals, on);
}

void SetBlendFactors(Blend source, Blend destination) {
  device.state.source = source;
  device.state.destination = destination;
  LogState(record::State::BlendFactors, int(source), int(destination));
}

void SetFilter(int stage, Filter f) {
  if (!ValidStage(stage)) return;
  device.state.filter[stage] = f;
  LogState(record::State::Filter, int(f), 0, stage);
}

void SetAddressing(int stage, Address u, Address v) {
  if (!ValidStage(stage)) return;
  device.state.addressU[stage] = u;
  device.state.addressV[stage] = v;
  LogState(record::State::Addressing, int(u), int(v), stage);
}

void SetStage1Modulate(bool on) {
  device.state.stage1Modulate = on;
  LogState(record::State::Stage1Modulate, on);
}

void SetTexture(int stage, TextureId id) {
  if (!ValidStage(stage)) return;
  device.state.texture[stage] = id;
  if (stage == 0) device.textureSetSinceFlush = true;
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetTexture);
  c.stage = stage;
  c.id = id;
  record::Log(std::move(c));
}

void SetTransform(Matrix which, const Mat4& m) {
  switch (which) {
    case Matrix::World: device.state.world = m; break;
    case Matrix::View: device.state.view = m; break;
    case Matrix::Projection: device.state.projection = m; break;
  }
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetTransform);
  c.which = which;
  c.matrix = m;
  record::Log(std::move(c));
}

Mat4 GetTransform(Matrix which) {
  switch (which) {
    case Matrix::World: return device.state.world;
    case Matrix::View: return device.state.view;
    case Matrix::Projection: return device.state.projection;
  }
  return Identity();
}

void SetMaterial(const Material& m) {
  device.state.material = m;
  if (record::On()) record::Log(Make(record::Op::SetMaterial));
}

void SetLight(const DirectionalLight& l) {
  device.state.light = l;
  if (record::On()) record::Log(Make(record::Op::SetLight));
}

void EnableLight(bool on) {
  device.state.lightEnabled = on;
  if (!record::On()) return;
  record::Call c = Make(record::Op::EnableLight);
  c.value = on;
  record::Log(std::move(c));
}

// ---- draws --------------------------------------------------------------------------------------

namespace {

bool BoundTexturesStale() {
  return (device.state.texture[0] && !IsTexture(device.state.texture[0])) ||
         (device.state.stage1Modulate && device.state.texture[1] &&
          !IsTexture(device.state.texture[1]));
}

// What every direct draw records: the textures and the whole state it drew with.
record::Call DrawRecord(record::Op op, int count) {
  record::Call c = Make(op);
  c.count = count;
  c.id = device.state.texture[0];
  c.id2 = device.state.texture[1];
  c.device = device.state;
  c.textureSetSinceFlush = device.textureSetSinceFlush;
  c.staleId = BoundTexturesStale();
  return c;
}

void LogDraw(record::Op op, int primitive, int count, const void* v, size_t vBytes, const void* idx,
             size_t iBytes) {
  if (!record::On()) return;
  record::Call c = DrawRecord(op, count);
  c.value = primitive;
  const uint8_t* vb = static_cast<const uint8_t*>(v);
  const uint8_t* ib = static_cast<const uint8_t*>(idx);
  c.data.assign(vb, vb + vBytes);
  if (ib) c.data.insert(c.data.end(), ib, ib + iBytes);
  record::Log(std::move(c));
}

bool VertexCountFits(Primitive p, int n) {
  return p == Primitive::TriangleStrip ? n >= 3 : (n > 0 && n % 3 == 0);
}

bool IndicesBelow(const uint16_t* indices, int count, int vertexCount) {
  for (int i = 0; i < count; ++i)
    if (indices[i] >= vertexCount) return false;
  return true;
}

}  // namespace

int DrawScreen(Primitive p, const ScreenVertex* v, int n) {
  if (!device.live) return kFail;
  if (!v || !VertexCountFits(p, n)) return kInvalidArg;
  LogDraw(record::Op::DrawScreen, int(p), n, v, size_t(n) * sizeof *v, nullptr, 0);
  if (UsesGl() && !BoundTexturesStale())
    damage::Screen(device.state, Resolve(), p, false, v, n, nullptr, 0);
  return kOk;
}

int DrawScreenIndexed(const ScreenVertex* v, int n, const uint16_t* indices, int triangles) {
  if (!device.live) return kFail;
  if (!v || !indices || n <= 0 || triangles <= 0 || !IndicesBelow(indices, triangles * 3, n))
    return kInvalidArg;
  LogDraw(record::Op::DrawScreenIndexed, int(Primitive::TriangleList), n, v, size_t(n) * sizeof *v,
          indices, size_t(triangles) * 6);
  if (UsesGl() && !BoundTexturesStale())
    damage::Screen(device.state, Resolve(), Primitive::TriangleList, false, v, n, indices,
                   triangles * 3);
  return kOk;
}

int DrawScreen2(const ScreenVertex2* v, int n) {
  if (!device.live) return kFail;
  if (!v || !VertexCountFits(Primitive::TriangleList, n)) return kInvalidArg;
  LogDraw(record::Op::DrawScreen2, int(Primitive::TriangleList), n, v, size_t(n) * sizeof *v,
          nullptr, 0);
  if (UsesGl() && !BoundTexturesStale())
    damage::Screen(device.state, Resolve(), Primitive::TriangleList, true, v, n, nullptr, 0);
  return kOk;
}

// ---- buffers ------------------------------------------------------------------------------------

namespace {

int AddBuffer(Table<Buffer>& table, size_t bytes, uint32_t* id) {
  *id = 0;
  int result = !device.live ? kFail : bytes == 0 ? kInvalidArg : kOk;
  if (result == kOk) {
    Buffer b;
    b.cpu.assign(bytes, 0);
    if (UsesGl()) b.gl = gl::CreateBuffer();
    *id = table.Add(std::move(b));
    if (!*id) result = kOutOfMemory;
  }
  if (record::On()) {
    record::Call c = Make(record::Op::CreateBuffer);
    c.id = *id;
    c.count = int(bytes);
    c.result = result;
    record::Log(std::move(c));
  }
  return result;
}

int LockBuffer(Table<Buffer>& table, uint32_t id, void** data) {
  *data = nullptr;
  Buffer* b = table.Get(id);
  int result = !b ? kInvalidArg : device.fail.bufferLock ? kFail : kOk;
  if (result == kOk) {
    b->locked = true;
    *data = b->cpu.data();
  }
  if (record::On()) {
    record::Call c = Make(record::Op::LockBuffer);
    c.id = id;
    c.result = result;
    record::Log(std::move(c));
  }
  return result;
}

int UnlockBuffer(Table<Buffer>& table, uint32_t id, bool indices) {
  Buffer* b = table.Get(id);
  if (!b || !b->locked) return kInvalidArg;
  b->locked = false;
  b->stored = !UsesGl() || gl::UploadBuffer(b->gl, indices, b->cpu.data(), b->cpu.size());
  if (record::On()) {
    record::Call c = Make(record::Op::UnlockBuffer);
    c.id = id;
    record::Log(std::move(c));
  }
  return b->stored ? kOk : kOutOfMemory;
}

void ReleaseBuffer(Table<Buffer>& table, uint32_t id) {
  Buffer b;
  bool live = table.Remove(id, &b);
  if (live) gl::DeleteBuffer(b.gl);
  LogRelease(record::Op::ReleaseBuffer, id, live);
}

}  // namespace

int CreateVertexBuffer(size_t bytes, VertexBufferId* id) {
  return AddBuffer(device.vertexBuffers, bytes, id);
}
int CreateIndexBuffer(size_t bytes, IndexBufferId* id) {
  return AddBuffer(device.indexBuffers, bytes, id);
}
int LockVertexBuffer(VertexBufferId id, void** data) {
  return LockBuffer(device.vertexBuffers, id, data);
}
int LockIndexBuffer(IndexBufferId id, void** data) {
  return LockBuffer(device.indexBuffers, id, data);
}
int UnlockVertexBuffer(VertexBufferId id) { return UnlockBuffer(device.vertexBuffers, id, false); }
int UnlockIndexBuffer(IndexBufferId id) { return UnlockBuffer(device.indexBuffers, id, true); }
void ReleaseVertexBuffer(VertexBufferId id) { ReleaseBuffer(device.vertexBuffers, id); }
void ReleaseIndexBuffer(IndexBufferId id) { ReleaseBuffer(device.indexBuffers, id); }

// The mesh's indices come from a file: they are checked against both the stated vertex count
// and the buffer's real size before anything reaches the GPU.
int DrawMesh(VertexBufferId vbId, IndexBufferId ibId, int vertexCount, int triangleCount) {
  if (!device.live) return kFail;
  Buffer* vb = device.vertexBuffers.Get(vbId);
  Buffer* ib = device.indexBuffers.Get(ibId);
  bool stale = !vb || !ib;
  int result = kOk;
  if (stale) {
    result = kInvalidArg;
  } else {
    size_t indexCount = size_t(triangleCount) * 3;
    int available = int(std::min<size_t>(vb->cpu.size() / sizeof(MeshVertex), size_t(vertexCount)));
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(ib->cpu.data());
    if (vertexCount <= 0 || triangleCount <= 0 || indexCount * 2 > ib->cpu.size() ||
        !IndicesBelow(indices, int(indexCount), available))
      result = kInvalidArg;
  }
  if (record::On()) {
    record::Call c = DrawRecord(record::Op::DrawMesh, vertexCount);
    c.value2 = triangleCount;
    c.staleId = c.staleId || stale;
    c.result = result;
    record::Log(std::move(c));
  }
  // A buffer whose storage could not be had draws nothing rather than from memory not there.
  if (result == kOk && UsesGl() && !BoundTexturesStale() && vb->stored && ib->stored)
    damage::Mesh(device.state, Resolve(), vb->gl, ib->gl, triangleCount * 3);
  return result;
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
    cached_start::TexturesChanged();
    layer::TextureGone(t->gl);
    cache::TextureWritten(t->gl);
    damage::TextureChanged(t->gl);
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
  return {r.partial, r.draws, r.squares, r.rectangles, r.replayed};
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
