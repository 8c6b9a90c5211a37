/*
 * Turns draw calls into transformed vertices on the CPU and holds them until Flush hands them to
 * internal::DrawSprites with a list of texture runs. Begin must come before Draw, and End flushes
 * what is left. The queue length is also passed to internal::SetQueuedSprites, which takes no
 * batch, whenever it changes. Calls that get past their early checks are described in a
 * record::Call for the log.
 */
#include "platform/sprite.h"

#include <utility>
#include <vector>

#include "platform/gfx_internal.h"
#include "platform/record.h"

namespace gfx {

// The runs cover the vertices in order without gaps: their quadCounts add up to vertices.size() /
// 4, so both lists are filled and cleared together.
struct SpriteBatch {
  bool begun = false;
  Mat4 transform = Identity();
  // Capacities are kept between frames, so a steady frame allocates nothing.
  std::vector<internal::SpriteVertex> vertices;
  std::vector<internal::SpriteRun> runs;
};

namespace {

int Queued(const SpriteBatch* b) { return int(b->vertices.size() / 4); }

record::Call Make(record::Op op, const SpriteBatch* b) {
  record::Call c;
  c.op = op;
  c.spritesQueued = b && Queued(b) > 0;
  return c;
}

void LogDraw(const SpriteBatch* b, TextureId t, const Rect& r, Vec3 centre, Vec3 position,
             uint32_t argb, int result) {
  record::Call c = Make(record::Op::SpriteDraw, b);
  c.id = t;
  c.rect = r;
  c.centre = centre;
  c.position = position;
  c.argb = argb;
  c.matrix = b->transform;
  c.result = result;
  // Id 0 is a null texture rather than a stale one, so it leaves the flag false.
  c.staleId = t != 0 && !IsTexture(t);
  record::Log(std::move(c));
}

// The sprite transform is applied on the CPU as the affine part of the matrix (the game only
// ever passes 2D scale, rotation and translation); the device matrices are applied at flush.
internal::SpriteVertex Corner(const Mat4& m, float x, float y, float z, uint32_t argb, float u,
                              float v) {
  // Points are row vectors, so the translation sits in row 3: with scale 2 and m[3][0] = 10, x = 5
  // lands at 20.
  return {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
          x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
          x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2],
          argb,
          u,
          v};
}

// Draw has already refused a zero-width texture, which the divisions rely on. For a rectangle from
// 10 to 42 in a texture 64 wide, centre 16 and position 100, x runs from 84 to 116 before the
// transform and u from 0.15625 to 0.65625.
void Queue(SpriteBatch* b, TextureId t, Size tex, const Rect& r, Vec3 c, Vec3 p, uint32_t argb) {
  float w = float(r.right - r.left), h = float(r.bottom - r.top);
  float x0 = p.x - c.x, y0 = p.y - c.y, z = p.z - c.z;
  float u0 = r.left / float(tex.width), u1 = r.right / float(tex.width);
  float v0 = r.top / float(tex.height), v1 = r.bottom / float(tex.height);
  const Mat4& m = b->transform;
  b->vertices.push_back(Corner(m, x0, y0, z, argb, u0, v0));
  b->vertices.push_back(Corner(m, x0 + w, y0, z, argb, u1, v0));
  b->vertices.push_back(Corner(m, x0, y0 + h, z, argb, u0, v1));
  b->vertices.push_back(Corner(m, x0 + w, y0 + h, z, argb, u1, v1));
  // Taken after the four pushes, so it is the index of the quad just added. Textures A, A, B, A
  // give the runs {A, 0, 2}, {B, 2, 1}, {A, 3, 1}.
  int quad = Queued(b) - 1;
  // Only neighbours merge: joining runs across another texture would reorder overlaps.
  if (!b->runs.empty() && b->runs.back().texture == t)
    ++b->runs.back().quadCount;
  else
    b->runs.push_back({t, quad, 1});
  internal::SetQueuedSprites(Queued(b));
}

}  // namespace

int CreateSpriteBatch(SpriteBatch** batch) {
  *batch = nullptr;
  int result = !HasDevice() ? kFail : test::SpriteBatchCreationFails() ? kOutOfMemory : kOk;
  if (result == kOk) *batch = new SpriteBatch;
  record::Call c = Make(record::Op::SpriteCreate, nullptr);
  c.result = result;
  record::Log(std::move(c));
  return result;
}

void ReleaseSpriteBatch(SpriteBatch* batch) {
  if (!batch) return;
  if (Queued(batch) > 0) internal::SetQueuedSprites(0);
  // Make reads the queue, so the record is built before the delete and still shows whether sprites
  // were dropped.
  record::Log(Make(record::Op::SpriteRelease, batch));
  delete batch;
}

int Begin(SpriteBatch* b, unsigned flags) {
  if (!b || b->begun) return kFail;
  if (!(flags & kSpriteObjectSpace)) return kUnsupported;
  record::Call c = Make(record::Op::SpriteBegin, b);
  c.value = int(flags);
  record::Log(std::move(c));
  b->begun = true;
  b->transform = Identity();
  if (flags & kSpriteAlphaBlend) {
    gfx::SetBlending(true);
    SetBlendFactors(Blend::SourceAlpha, Blend::InverseSourceAlpha);
  }
  return kOk;
}

int Draw(SpriteBatch* b, TextureId t, const Rect* source, const Vec3* centre, const Vec3* position,
         uint32_t argb) {
  if (!b) return kInvalidArg;
  Size tex = TextureSize(t);
  Rect r = source ? *source : Rect{0, 0, tex.width, tex.height};
  Vec3 c = centre ? *centre : Vec3{0, 0, 0};
  Vec3 p = position ? *position : Vec3{0, 0, 0};
  // A batch that is not begun outranks a bad texture; width 0 is how a null or stale id shows.
  int result = !b->begun ? kFail : tex.width == 0 ? kInvalidArg : kOk;
  // Failed draws are logged too, and before Queue, so spritesQueued tells only of earlier sprites.
  if (record::On()) LogDraw(b, t, r, c, p, argb, result);
  if (result == kOk && r.right > r.left && r.bottom > r.top) Queue(b, t, tex, r, c, p, argb);
  return result;
}

void SetTransform(SpriteBatch* b, const Mat4& m) {
  if (!b) return;
  // Queued corners are already transformed, so no flush is needed here.
  b->transform = m;
  if (!record::On()) return;
  record::Call c = Make(record::Op::SpriteSetTransform, b);
  c.matrix = m;
  record::Log(std::move(c));
}

Mat4 GetTransform(const SpriteBatch* b) { return b ? b->transform : Identity(); }

int QueuedSprites(const SpriteBatch* b) { return b ? Queued(b) : 0; }

void Flush(SpriteBatch* b) {
  if (!b) return;
  if (record::On()) {
    record::Call c = Make(record::Op::SpriteFlush, nullptr);
    c.count = Queued(b);
    c.device = GetState();
    const auto* bytes = reinterpret_cast<const uint8_t*>(b->vertices.data());
    // The bytes are copied while the queue is still full, as it is cleared below.
    c.data.assign(bytes, bytes + b->vertices.size() * sizeof(internal::SpriteVertex));
    record::Log(std::move(c));
  }
  internal::DrawSprites(b->vertices.data(), Queued(b), b->runs.data(), int(b->runs.size()));
  b->vertices.clear();
  b->runs.clear();
  internal::SetQueuedSprites(0);
}

void End(SpriteBatch* b) {
  if (!b || !b->begun) return;
  // Flush logs its own record, so it precedes the SpriteEnd one.
  Flush(b);
  b->begun = false;
  record::Log(Make(record::Op::SpriteEnd, nullptr));
}

}  // namespace gfx
