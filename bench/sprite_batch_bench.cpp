// 5,000 sprites from one texture: through the sprite batch, and the same quads through a minimal
// direct GL path on the same device and context. BM_SpriteBatchOverDirect reports the ratio
// (the batch should stay within 1.3x of the direct path).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <epoxy/gl.h>

#include "platform/gfx.h"
#include "platform/sprite.h"
#include "tests/platform/gl_context.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kSide = 16;

struct Quad {
  float x, y;
};

// A fixed seed gives the same positions on every run. The shift drops the generator's low bits,
// which repeat after short periods. x ends at 779 and y at 579, so a 16-pixel sprite stays inside
// 800 by 600.
std::vector<Quad> Positions() {
  std::vector<Quad> q;
  uint32_t s = 12345;
  for (int i = 0; i < kSprites; ++i) {
    s = s * 1103515245u + 12345u;
    float x = float((s >> 8) % 780);
    s = s * 1103515245u + 12345u;
    q.push_back({x, float((s >> 8) % 580)});
  }
  return q;
}

// Maps pixels to clip space without a matrix: x 0 becomes -1, 400 becomes 0 and 800 becomes 1.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 a_pos; layout(location = 1) in vec4 a_color; layout(location = 2) in vec2 a_uv;
out vec4 v_color; out vec2 v_uv;
void main() { gl_Position = vec4(a_pos.x / 400.0 - 1.0, a_pos.y / 300.0 - 1.0, 0.0, 1.0); v_color = a_color; v_uv = a_uv; })";
const char* kFs = R"(#version 330 core
in vec4 v_color; in vec2 v_uv; uniform sampler2D u_tex; out vec4 o;
void main() { o = texture(u_tex, v_uv) * v_color; })";

// The least a hand-written renderer would do for the same picture: one program, one buffer,
// CPU-built corners, one indexed draw.
class DirectPath {
 public:
  DirectPath() {
    m_program = glCreateProgram();
    for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, kVs}, {GL_FRAGMENT_SHADER, kFs}}) {
      GLuint s = glCreateShader(kind);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      glAttachShader(m_program, s);
      // An attached shader is only marked for deletion here and lives on until the program lets go
      // of it.
      glDeleteShader(s);
    }
    glLinkProgram(m_program);
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(2, m_buffers);
    // The vertex array records the attribute layout and the index buffer bound below, so Draw only
    // has to bind it again.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glEnableVertexAttribArray(0);
    // The stride and offsets mirror V: 8 bytes of position, 4 of colour at offset 8 and 8 of
    // texture coordinates at offset 12, 20 in all. Change them together with V.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, nullptr);
    glEnableVertexAttribArray(1);
    // On a little-endian machine an ARGB word lies in memory as blue, green, red, alpha, which
    // GL_BGRA puts back in order. GL_TRUE scales 0 to 255 down to 0 to 1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 20, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
    std::vector<uint32_t> idx;
    // Two triangles per quad share corners 1 and 2. Quad 3 gets the indices 12, 13, 14, 14, 13,
    // 15.
    for (uint32_t q = 0; q < kSprites; ++q)
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) idx.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    std::vector<uint8_t> px(size_t(kSide) * kSide * 4, 200);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  void Draw(const std::vector<Quad>& quads) {
    // Keeps the capacity, so later draws fill the same memory without allocating.
    m_vertices.clear();
    for (const Quad& q : quads)
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the right edge and bit 1 the far edge in y: k = 2 gives dx 0 and dy 16.
        // The index order relies on this numbering.
        float dx = float((k & 1) * kSide), dy = float((k >> 1) * kSide);
        m_vertices.push_back(
            {q.x + dx + 0.5f, q.y + dy + 0.5f, 0xFFFFFFFFu, dx / kSide, dy / kSide});
      }
    // All the state is set again on each draw, because the sprite batch works in the same context
    // and may have changed it.
    glUseProgram(m_program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // With no sampler object on the unit, the texture's own filters apply.
    glBindSampler(0, 0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    // Fresh storage for each draw spares the driver from waiting until the GPU has finished with
    // the previous contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(V)), m_vertices.data(),
                 GL_STREAM_DRAW);
    // The count is fixed at 30000 indices, so quads must hold at least kSprites entries.
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }

 private:
  struct V {
    float x, y;
    uint32_t argb;
    float u, v;
  };
  GLuint m_program = 0, m_vao = 0, m_buffers[2] = {}, m_texture = 0;
  std::vector<V> m_vertices;
};

// Everything both paths share: the context, the device with its 2D projection, the texture.
struct Scene {
  // Declared first, so the context exists before the other members and outlives them.
  TestGlContext gl;
  gfx::SpriteBatch* batch = nullptr;
  gfx::TextureId texture = 0;
  std::vector<Quad> quads = Positions();
  DirectPath* direct = nullptr;

  bool Ok() const { return batch && texture && direct; }
  // An early return leaves the pointers null, which Ok reports. DirectPath calls GL in its
  // constructor, so it can only be made once the context is there.
  Scene() {
    if (!gl.Ok() || gfx::CreateDevice(gfx::Backend::OpenGL) != 0) return;
    gfx::CreateSpriteBatch(&batch);
    gfx::CreateTexture(kSide, kSide, &texture);
    gfx::SetTransform(gfx::Matrix::Projection, OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1));
    direct = new DirectPath;
    gfx::BeginScene();
  }
  ~Scene() {
    delete direct;
    gfx::ReleaseSpriteBatch(batch);
    gfx::DestroyDevice();
  }
  void Batch() {
    Rect r{0, 0, kSide, kSide};
    gfx::Begin(batch, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    for (const Quad& q : quads) {
      Vec3 p{q.x, q.y, 0};
      gfx::Draw(batch, texture, &r, nullptr, &p, 0xFFFFFFFFu);
    }
    gfx::End(batch);
    // Waits until the drawing is done, so the time covers the rendering and not just the queueing
    // of commands. Direct does the same, which keeps the two comparable.
    glFinish();
  }
  void Direct() {
    direct->Draw(quads);
    glFinish();
  }
};

// Built on the first call and shared by the three benchmarks, which fetch it ahead of their loops,
// so the setup is not timed.
Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

void BM_SpriteBatch(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.Ok()) return state.SkipWithError("no GL context");
  for (auto _ : state) s.Batch();
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_DirectGl(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.Ok()) return state.SkipWithError("no GL context");
  for (auto _ : state) s.Direct();
  state.SetItemsProcessed(state.iterations() * kSprites);
}

// Alternating rounds so both paths see the same machine load.
void BM_SpriteBatchOverDirect(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.Ok()) return state.SkipWithError("no GL context");
  using Clock = std::chrono::steady_clock;
  Clock::duration batch{}, direct{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    s.Batch();
    auto t1 = Clock::now();
    s.Direct();
    batch += t1 - t0;
    direct += Clock::now() - t1;
  }
  // A ratio of summed times, not a mean of ratios: 12 ms of batch over 10 ms of direct gives 1.2.
  state.counters["batch_over_direct"] = double(batch.count()) / double(direct.count());
}

BENCHMARK(BM_SpriteBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteBatchOverDirect)->Unit(benchmark::kMillisecond);

}  // namespace
