// The device's front end: the direct draws and the vertex and index buffers, each checked and
// recorded before anything reaches the GL half (gfx_gl.cpp).
#include <cstring>
#include <new>
#include <utility>

#include "platform/gfx.h"
#include "platform/gfx_damage.h"
#include "platform/gfx_device.h"
#include "platform/gfx_gl.h"
#include "platform/record.h"

namespace gfx {

// ---- draws --------------------------------------------------------------------------------------

namespace {

// The state can still hold the id of a texture released since it was set. Id 0 means no texture
// and is not stale, and stage 1 counts only while it is modulated in.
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

// The record owns a copy of the bytes, vertices first and indices straight after: 4 vertices of 28
// bytes and 2 triangles give 112 + 12 = 124. Leaving early spares that copy when nothing records.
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

// A list needs whole triangles: 6 vertices pass, 7 and 0 do not. A strip of 7 is fine, since each
// vertex after the second adds a triangle.
bool VertexCountFits(Primitive p, int n) {
  return p == Primitive::TriangleStrip ? n >= 3 : (n > 0 && n % 3 == 0);
}

// An empty list passes, so callers must check the count themselves.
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
  // A stale texture skips only the GL draw: the call is already recorded with staleId set, and the
  // game still gets kOk.
  if (UsesGl() && !BoundTexturesStale())
    damage::Screen(device.state, Resolve(), p, false, v, n, nullptr, 0);
  return kOk;
}

int DrawScreenIndexed(const ScreenVertex* v, int n, const uint16_t* indices, int triangles) {
  if (!device.live) return kFail;
  // The counts are tested before IndicesBelow reads the array. With n = 4 the highest index
  // accepted is 3.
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
  // The true selects the 32-byte vertex layout with two texture coordinates and no colour. Whether
  // the second stage is actually applied depends on stage1Modulate, not on this flag.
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
    // This makes only a GL name. The bytes reach it at the first unlock, and until then stored is
    // false and DrawMesh draws nothing from the buffer.
    if (UsesGl()) b.gl = gl::CreateBuffer();
    *id = table.Add(std::move(b));
    // Add gives 0 when the table has no slot left.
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

// The pointer handed out is the CPU copy, not mapped GL memory. It stays valid while other buffers
// are created, because a growing table moves the vector but not its heap bytes; releasing this
// buffer ends it.
int LockBuffer(Table<Buffer>& table, uint32_t id, void** data) {
  *data = nullptr;
  Buffer* b = table.Get(id);
  // A dead id is reported as such even while lock failures are being forced.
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
  // The whole CPU copy is uploaded each time. If that fails, GL may be left without storage, so
  // stored goes false and draws skip the buffer; cpu keeps its bytes, and another lock and unlock
  // tries again. Without GL there is nothing to upload, which counts as stored.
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
  // Remove moves the buffer out and advances the slot's generation, so the id is dead before its
  // GL name is deleted. The CPU bytes go when b leaves scope. Dead ids are logged too.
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
    // The smaller of what the buffer holds and what the caller states. With 32-byte vertices, a
    // 3200-byte buffer holds 100, so a stated 120 still gets index 100 refused.
    int available = int(std::min<size_t>(vb->cpu.size() / sizeof(MeshVertex), size_t(vertexCount)));
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(ib->cpu.data());
    // The order matters: a negative count has become a huge size_t above and must fail here first,
    // and the index bytes must be known to fit (10 triangles need 60) before IndicesBelow reads
    // them.
    if (vertexCount <= 0 || triangleCount <= 0 || indexCount * 2 > ib->cpu.size() ||
        !IndicesBelow(indices, int(indexCount), available))
      result = kInvalidArg;
  }
  if (record::On()) {
    record::Call c = DrawRecord(record::Op::DrawMesh, vertexCount);
    c.value2 = triangleCount;
    // One flag covers dead buffers and dead textures; only the buffers make the call fail.
    c.staleId = c.staleId || stale;
    c.result = result;
    record::Log(std::move(c));
  }
  // A buffer whose storage could not be had draws nothing rather than from memory not there.
  if (result == kOk && UsesGl() && !BoundTexturesStale() && vb->stored && ib->stored)
    damage::Mesh(device.state, Resolve(), vb->gl, ib->gl, triangleCount * 3);
  return result;
}

}  // namespace gfx
