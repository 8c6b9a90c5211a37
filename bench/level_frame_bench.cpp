// The level screen through the real renderer, as a player sees it, with the board bot making a
// move whenever the board is ready (cascades, particles, the HUD): the whole game runs headlessly
// on the GL device at the harness's fixed frame time, straight into the level (--level).
//
//   BM_LevelFrame/L/threads:T  CPU ms per frame of level L over 1000 frames after a warm-up (the
//                     process's CPU, the rasterizer's threads included) and wall ms per frame,
//                     with the game's own rasterizer threads (T default) and with LP_NUM_THREADS=0
//                     (Mesa's rasterizer on the game's thread alone), or the settings listed in
//                     ORVANDEL_BENCH_THREADS ("default,0"). Each run is a child process
//                     of its own. The levels are ORVANDEL_BENCH_LEVELS (see screen_run.h); the
//                     first level's run with the default threads goes on to 5000 frames and
//                     reports the resident memory after 1000 and after 5000, and fails (an error,
//                     no timing) when the memory after 5000 is more than 10% over that after 1000:
//                     the leak check CI runs.
//   BM_LevelFrameRaw  the draw list of 50 frames of the first level, recorded by the recording
//                     tap, played 20 times each through a minimal GL loop (one program per vertex
//                     layout, a buffer upload and a draw per sprite run, no batch, no device, no
//                     game), and game_over_raw: the game's CPU per frame over the raw loop's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <epoxy/gl.h>

#include "bench/screen_run.h"
#include "platform/gfx.h"
#include "platform/record.h"
#include "tests/platform/gl_context.h"
#include "tests/platform/temp_folder.h"
#include "tools/harness/harness.h"

namespace {

using bench::CpuSeconds;
using bench::RssMegabytes;
using bench::WallSeconds;

constexpr int kWarmUp = 200;  // level frames before the timing: the intro and its captions
constexpr int kTimed = 1000;
constexpr int kLong = 5000;
constexpr int kRecorded = 50;
constexpr double kLeakLimit = 1.10;

// What a child process hands back.
struct Figures {
  bool ok = false;
  double cpuMs = 0, wallMs = 0, rss1000 = 0, rss5000 = 0;
};

struct LevelRun {
  Figures figures;
  std::vector<std::vector<record::Call>> frames;  // the recorded draw lists
  std::map<gfx::TextureId, Size> textures;        // the sizes of the textures they sample
};

void NoteTextures(LevelRun& run, const std::vector<record::Call>& calls) {
  for (const record::Call& c : calls)
    for (gfx::TextureId id : {c.id, c.id2})
      if (id && !run.textures.count(id)) run.textures[id] = gfx::TextureSize(id);
}

// Plays `level` for the warm-up and the timed frames, then records the draw lists of `recorded`
// frames and carries on to `total` level frames.
LevelRun PlayLevel(int level, int recorded, int total) {
  LevelRun run;
  Figures& f = run.figures;
  TempFolder userData;
  harness::Options options;
  options.appDir = ORVANDEL_BIN_DIR;
  options.userData = userData.native();
  options.startScreen = SCREEN_LEVEL;
  options.startLevel = level;
  options.frames = 0;  // until onFrame asks to quit
  int levelFrames = -1;
  double cpu0 = 0, wall0 = 0;
  options.onFrame = [&](int frame) {
    if (levelFrames < 0 && g_nScreen != SCREEN_LEVEL) return;
    ++levelFrames;
    if (levelFrames == kWarmUp) cpu0 = CpuSeconds(), wall0 = WallSeconds();
    if (levelFrames == kWarmUp + kTimed) {
      f.cpuMs = (CpuSeconds() - cpu0) * 1000.0 / kTimed;
      f.wallMs = (WallSeconds() - wall0) * 1000.0 / kTimed;
      f.rss1000 = RssMegabytes();
      if (recorded > 0) record::Start();
    } else if (levelFrames > kWarmUp + kTimed && levelFrames <= kWarmUp + kTimed + recorded) {
      run.frames.push_back(record::Calls());
      NoteTextures(run, run.frames.back());
      record::Start();
      if (levelFrames == kWarmUp + kTimed + recorded) record::Stop(), record::Reset();
    }
    if (levelFrames == kWarmUp + total) {
      f.rss5000 = RssMegabytes();
      f.ok = true;
      app::RequestQuit(0);
    }
    bench::PlayOn(frame);
  };
  // ORVANDEL_LEVELFRAME_CAPTURES=DIR: pictures of the run every 100 frames from 800 (the level
  // starts at about frame 720), to compare two builds' pixels.
  if (const char* dir = std::getenv("ORVANDEL_LEVELFRAME_CAPTURES"))
    for (int frame = 800; frame <= std::min(2400, 720 + kWarmUp + total - 100); frame += 100)
      options.captures.push_back({frame, std::string(dir) + "/f" + std::to_string(frame) + ".png"});
  std::ostringstream quiet;
  options.out = &quiet;
  if (harness::Run(options) != 0) f.ok = false;
  return run;
}

Figures PlayInChild(int level, const std::string& threads, int total) {
  std::string bytes = bench::InChild(threads, [&] {
    Figures f = PlayLevel(level, 0, total).figures;
    return std::string(reinterpret_cast<const char*>(&f), sizeof f);
  });
  Figures f;
  if (bytes.size() == sizeof f) std::memcpy(&f, bytes.data(), sizeof f);
  return f;
}

void LevelFrame(benchmark::State& state, int level, const std::string& threads, bool leakCheck) {
  Figures run = PlayInChild(level, threads, leakCheck ? kLong : kTimed);
  for (auto _ : state) state.SetIterationTime(run.cpuMs / 1000.0);
  if (!run.ok) return state.SkipWithError("the level did not run to its end");
  state.counters["cpu_ms"] = run.cpuMs;
  state.counters["wall_ms"] = run.wallMs;
  std::fprintf(stderr,
               "LevelFrame level %d, LP_NUM_THREADS %s: %.2f CPU ms/frame, %.2f wall ms/frame\n",
               level, threads.empty() ? "(the game's)" : threads.c_str(), run.cpuMs, run.wallMs);
  if (!leakCheck) return;
  state.counters["rss_1000_MB"] = run.rss1000;
  state.counters["rss_5000_MB"] = run.rss5000;
  state.counters["rss_growth"] = run.rss5000 / run.rss1000;
  std::fprintf(stderr, "LevelFrame level %d: RSS %.1f MB after 1000 frames, %.1f MB after 5000\n",
               level, run.rss1000, run.rss5000);
  if (run.rss5000 > run.rss1000 * kLeakLimit)
    state.SkipWithError("RSS after 5000 level frames is over 110% of RSS after 1000");
}

const bool kRegistered = [] {
  std::vector<int> levels = bench::BenchLevels();
  for (size_t i = 0; i < levels.size(); ++i)
    for (const std::string& threads : bench::BenchThreads()) {
      int level = levels[i];
      bool leakCheck = i == 0 && threads.empty();
      std::string name = "BM_LevelFrame/" + std::to_string(level) +
                         "/threads:" + (threads.empty() ? "default" : threads);
      benchmark::RegisterBenchmark(
          name.c_str(), [=](benchmark::State& s) { LevelFrame(s, level, threads, leakCheck); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseManualTime();
    }
  return true;
}();

// ---- the minimal GL loop ----------------------------------------------------------------------

// The device's coordinate rule in its shortest form: pixel centres on whole coordinates, y down.
const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 a_pos; layout(location = 1) in vec4 a_color; layout(location = 2) in vec2 a_uv;
uniform mat4 u_wvp; out vec4 v_color; out vec2 v_uv;
void main() { vec4 p = u_wvp * vec4(a_pos, 1.0);
  gl_Position = vec4(p.x + p.w / 800.0, -p.y + p.w / 600.0, 2.0 * p.z - p.w, p.w); v_color = a_color; v_uv = a_uv; })";
const char* kScreenVs = R"(#version 330 core
layout(location = 0) in vec4 a_pos; layout(location = 1) in vec4 a_color; layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv1; out vec4 v_color; out vec2 v_uv; out vec2 v_uv1;
void main() { float w = 1.0 / a_pos.w;
  gl_Position = vec4(((a_pos.x + 0.5) / 400.0 - 1.0) * w, ((a_pos.y + 0.5) / 300.0 - 1.0) * w, (2.0 * a_pos.z - 1.0) * w, w);
  v_color = a_color; v_uv = a_uv; v_uv1 = a_uv1; })";
const char* kOneStageFs = R"(#version 330 core
in vec4 v_color; in vec2 v_uv; uniform sampler2D u_tex; out vec4 o;
void main() { o = texture(u_tex, v_uv) * v_color; })";
const char* kTwoStageFs = R"(#version 330 core
in vec4 v_color; in vec2 v_uv; in vec2 v_uv1; uniform sampler2D u_tex; uniform sampler2D u_tex1; out vec4 o;
void main() { o = texture(u_tex, v_uv) * v_color * texture(u_tex1, v_uv1); })";

GLuint Program(const char* vs, const char* fs) {
  GLuint p = glCreateProgram();
  for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
    glDeleteShader(s);
  }
  glLinkProgram(p);
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "u_tex"), 0);
  glUniform1i(glGetUniformLocation(p, "u_tex1"), 1);
  return p;
}

void Attribute(GLuint index, GLint size, GLenum type, bool normalised, int stride, int offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalised, stride,
                        reinterpret_cast<const void*>(uintptr_t(offset)));
}

GLenum ToGl(gfx::Blend b) {
  return b == gfx::Blend::SourceAlpha          ? GL_SRC_ALPHA
         : b == gfx::Blend::InverseSourceAlpha ? GL_ONE_MINUS_SRC_ALPHA
                                               : GL_ONE;
}

class RawLoop {
 public:
  explicit RawLoop(const LevelRun& run) : m_run(run) {
    m_sprite = Program(kSpriteVs, kOneStageFs);
    m_screen = Program(kScreenVs, kOneStageFs);
    m_screen2 = Program(kScreenVs, kTwoStageFs);
    glGenBuffers(4, m_buffers);
    glGenVertexArrays(3, m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBindVertexArray(m_vao[0]);
    Attribute(0, 3, GL_FLOAT, false, 24, 0);
    Attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, true, 24, 12);
    Attribute(2, 2, GL_FLOAT, false, 24, 16);
    std::vector<uint32_t> quads;
    for (uint32_t q = 0; q < 65536; ++q)
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) quads.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.size() * 4), quads.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(m_vao[1]);
    Attribute(0, 4, GL_FLOAT, false, 28, 0);
    Attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, true, 28, 16);
    Attribute(2, 2, GL_FLOAT, false, 28, 20);
    glBindVertexArray(m_vao[2]);
    Attribute(0, 4, GL_FLOAT, false, 32, 0);
    Attribute(2, 2, GL_FLOAT, false, 32, 16);
    Attribute(3, 2, GL_FLOAT, false, 32, 24);
    glBindVertexArray(0);
    glVertexAttrib4f(1, 1, 1, 1, 1);
    for (auto [id, size] : run.textures) {
      std::vector<uint8_t> px(size_t(std::max(1, size.width)) * std::max(1, size.height) * 4, 160);
      GLuint t = 0;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, size.width), std::max(1, size.height), 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      m_textures[id] = t;
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenTextures(1, &m_target);
    glBindTexture(GL_TEXTURE_2D, m_target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 800, 600, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target, 0);
    glViewport(0, 0, 800, 600);
  }

  void Frame(const std::vector<record::Call>& calls) {
    std::vector<std::pair<GLuint, int>> runs;  // texture, quads
    for (const record::Call& c : calls) {
      switch (c.op) {
        case record::Op::Clear:
          glColorMask(1, 1, 1, 1);
          glClearColor(0, 0, 0, 1);
          glClear(GL_COLOR_BUFFER_BIT);
          glColorMask(1, 1, 1, 0);
          break;
        case record::Op::SpriteDraw:
          if (c.result != 0 || c.rect.right <= c.rect.left || c.rect.bottom <= c.rect.top) break;
          if (!runs.empty() && runs.back().first == Texture(c.id))
            ++runs.back().second;
          else
            runs.push_back({Texture(c.id), 1});
          break;
        case record::Op::SpriteFlush:
          Sprites(c, runs);
          runs.clear();
          break;
        case record::Op::DrawScreen:
        case record::Op::DrawScreenIndexed:
        case record::Op::DrawScreen2: Screen(c); break;
        default: break;
      }
    }
    // The device's discipline: at most two frames queued.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (m_fence)
      glClientWaitSync(m_fence, GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ull), glDeleteSync(m_fence);
    m_fence = fence;
  }

  void Finish() { glFinish(); }

 private:
  GLuint Texture(gfx::TextureId id) const {
    auto it = m_textures.find(id);
    return it == m_textures.end() ? m_white : it->second;
  }

  static void Blend(const gfx::DeviceState& s) {
    s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(ToGl(s.source), ToGl(s.destination));
  }

  static void Filter(int unit, const gfx::DeviceState& s) {
    GLint f = s.filter[unit] == gfx::Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  }

  void Sprites(const record::Call& c, const std::vector<std::pair<GLuint, int>>& runs) {
    if (c.count == 0) return;
    glUseProgram(m_sprite);
    Blend(c.device);
    Mat4 wvp = c.device.world * c.device.view * c.device.projection;
    glUniformMatrix4fv(glGetUniformLocation(m_sprite, "u_wvp"), 1, GL_FALSE, &wvp.m[0][0]);
    glBindVertexArray(m_vao[0]);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(c.data.size()), c.data.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int first = 0;
    for (auto [texture, quads] : runs) {
      glBindTexture(GL_TEXTURE_2D, texture);
      Filter(0, c.device);
      glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(uintptr_t(first) * 24));
      first += quads;
    }
  }

  void Screen(const record::Call& c) {
    bool two = c.op == record::Op::DrawScreen2;
    int stride = two ? 32 : 28;
    glUseProgram(two ? m_screen2 : m_screen);
    Blend(c.device);
    glBindVertexArray(m_vao[two ? 2 : 1]);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(c.count) * stride, c.data.data(), GL_STREAM_DRAW);
    for (int unit = 0; unit < (two ? 2 : 1); ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, Texture(unit == 0 ? c.id : c.id2));
      Filter(unit, c.device);
    }
    glActiveTexture(GL_TEXTURE0);
    GLenum mode = c.value == int(gfx::Primitive::TriangleStrip) ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    size_t vertexBytes = size_t(c.count) * stride;
    if (c.op == record::Op::DrawScreenIndexed && c.data.size() > vertexBytes) {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[3]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(c.data.size() - vertexBytes),
                   c.data.data() + vertexBytes, GL_STREAM_DRAW);
      glDrawElements(mode, GLsizei((c.data.size() - vertexBytes) / 2), GL_UNSIGNED_SHORT, nullptr);
    } else {
      glDrawArrays(mode, 0, c.count);
    }
    glBindVertexArray(0);
  }

  const LevelRun& m_run;
  GLuint m_sprite = 0, m_screen = 0, m_screen2 = 0, m_buffers[4] = {}, m_vao[3] = {};
  GLuint m_white = 0, m_target = 0, m_fbo = 0;
  GLsync m_fence = nullptr;
  std::map<gfx::TextureId, GLuint> m_textures;
};

// In this process, after the children: the raw loop needs the recorded frames themselves.
void BM_LevelFrameRaw(benchmark::State& state) {
  std::vector<int> levels = bench::BenchLevels();
  if (levels.empty()) return state.SkipWithError("no level to play");
  LevelRun run = PlayLevel(levels[0], kRecorded, kTimed + kRecorded);
  if (run.frames.empty() || run.figures.cpuMs <= 0)
    return state.SkipWithError("no level frames were recorded");
  TestGlContext gl;
  if (!gl.Ok()) return state.SkipWithError("no GL context");
  RawLoop loop(run);
  for (const auto& frame : run.frames) loop.Frame(frame);  // warm-up: the shaders' first compile
  loop.Finish();
  double cpuMs = 0;
  for (auto _ : state) {
    double cpu0 = CpuSeconds();
    for (int i = 0; i < kTimed; ++i) loop.Frame(run.frames[size_t(i) % run.frames.size()]);
    loop.Finish();
    cpuMs = (CpuSeconds() - cpu0) * 1000.0 / kTimed;
    state.SetIterationTime(cpuMs / 1000.0);
  }
  state.counters["cpu_ms"] = cpuMs;
  double game = run.figures.cpuMs;
  state.counters["game_over_raw"] = game / cpuMs;
  std::fprintf(stderr, "LevelFrameRaw level %d: %.2f CPU ms/frame; the game's %.2f is %.2fx\n",
               levels[0], cpuMs, game, game / cpuMs);
}

BENCHMARK(BM_LevelFrameRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
