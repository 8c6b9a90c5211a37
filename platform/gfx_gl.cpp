// The OpenGL 3.3 core half of the device: one shader program for every draw, a vertex array per
// vertex layout, streaming buffers, sampler objects, the frame target and the blits.
// Index: shaders · checked allocations · objects · state application · draws. The frame target and
// the blits are in gfx_gl_frame.cpp.
#include "platform/gfx_gl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/gfx_gl_state.h"
#include "platform/os.h"

namespace gfx::gl {

namespace {

// Every vertex stage starts with the coordinate rule: the game's screen coordinate + 0.5 is GL's
// window coordinate, y measured down from the top and the frame stored top row first; the
// design's depth range 0..1 becomes GL's -1..1. Matrices arrive as our row-major floats
// untransposed, so U * v computes the row-vector product v · M.
const char* const kVertexCommon = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
layout(location = 4) in vec3 a_normal;
uniform mat4 u_wvp;
out vec4 v_color;
out vec2 v_uv0;
out vec2 v_uv1;
vec4 Transformed() {
    vec4 p = u_wvp * vec4(a_pos.xyz, 1.0);
    return vec4(p.x + p.w / 800.0, -p.y + p.w / 600.0, 2.0 * p.z - p.w, p.w);
}
vec4 Pretransformed() {
    float w = 1.0 / a_pos.w;
    return vec4(((a_pos.x + 0.5) / 400.0 - 1.0) * w, ((a_pos.y + 0.5) / 300.0 - 1.0) * w,
                (2.0 * a_pos.z - 1.0) * w, w);
}
)";

// The general program: pre-transformed, lit and two-stage draws.
const char* const kVertexShader = R"(
uniform int u_pretransformed;
uniform mat4 u_world;
uniform int u_lighting;
uniform int u_lightOn;
uniform vec3 u_lightDir;
uniform vec4 u_lightDiffuse;
uniform vec4 u_ambient;
uniform vec4 u_matDiffuse;
uniform vec4 u_matAmbient;
void main() {
    gl_Position = u_pretransformed != 0 ? Pretransformed() : Transformed();
    vec4 c = a_color;
    if (u_lighting != 0) {
        vec3 n = normalize(mat3(u_world) * a_normal);
        float k = u_lightOn != 0 ? max(0.0, dot(n, -normalize(u_lightDir))) : 0.0;
        c = vec4(clamp(u_matAmbient.rgb * u_ambient.rgb + u_matDiffuse.rgb * u_lightDiffuse.rgb * k,
                       0.0, 1.0), u_matDiffuse.a);
    }
    v_color = c;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform int u_stage1;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex0, v_uv0) * v_color;
    if (u_stage1 != 0) c *= texture(u_tex1, v_uv1);
    o_color = c;
}
)";

// The sprites' own program, without the branches for pre-transformed vertices, lighting and
// stage 1: sprites use none of them, and they are most of every frame.
const char* const kSpriteVertexShader = R"(
void main() {
    gl_Position = Transformed();
    v_color = a_color;
    v_uv0 = a_uv0;
    v_uv1 = a_uv0;
}
)";

// Pre-transformed draws with one stage (the screen's fades and panels): the sprites' fragment
// stage, which a software rasterizer runs on its fast path and the general one's branch keeps off.
const char* const kScreenVertexShader = R"(
void main() {
    gl_Position = Pretransformed();
    v_color = a_color;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

const char* const kSpriteFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv0;
uniform sampler2D u_tex0;
out vec4 o_color;
void main() { o_color = texture(u_tex0, v_uv0) * v_color; }
)";

// A whole picture into the viewport: two triangles over it, the texture coordinates from the
// vertices (what a software rasterizer draws on its fast path; a copy texel for pixel becomes a
// plain copy there). The cache target back into the frame keeps the rows (u_flip 0, point-sampled,
// texel for pixel); the frame into the window inverts them (u_flip 1: the frame is stored top row
// first, the window bottom row first), the sampler scaling it.
const char* const kQuadVertexShader = R"(
uniform int u_flip;
out vec2 v_quad;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1), vec2(0, 1));
    vec2 c = corners[gl_VertexID];
    v_quad = vec2(c.x, u_flip != 0 ? 1.0 - c.y : c.y);
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kQuadFragmentShader = R"(#version 330 core
in vec2 v_quad;
uniform sampler2D u_tex0;
out vec4 o_color;
void main() { o_color = texture(u_tex0, v_quad); }
)";

}  // namespace

GlState glState;

namespace {

// ---- shaders ------------------------------------------------------------------------------------

// Vertex stages are the common part followed by their own main.
GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  const char* parts[2] = {kVertexCommon, source};
  if (kind == GL_VERTEX_SHADER)
    glShaderSource(s, 2, parts, nullptr);
  else
    glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "gfx: shader compile failed: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  GLint ok = 0;
  if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok && program) {
    glDeleteProgram(program);
    program = 0;
  }
  return program;
}

bool MakePrograms() {
  glState.program = Link(kVertexShader, kFragmentShader);
  glState.spriteProgram = Link(kSpriteVertexShader, kSpriteFragmentShader);
  glState.screenProgram = Link(kScreenVertexShader, kSpriteFragmentShader);
  glState.quadProgram = Link(kQuadVertexShader, kQuadFragmentShader);
  if (!glState.program || !glState.spriteProgram || !glState.screenProgram || !glState.quadProgram)
    return false;
  glUseProgram(glState.screenProgram);
  glUniform1i(glGetUniformLocation(glState.screenProgram, "u_tex0"), 0);
  glUseProgram(glState.quadProgram);
  glUniform1i(glGetUniformLocation(glState.quadProgram, "u_tex0"), 0);
  glState.quadFlip = glGetUniformLocation(glState.quadProgram, "u_flip");
  auto loc = [](const char* n) { return glGetUniformLocation(glState.program, n); };
  glState.u = {loc("u_pretransformed"),
               loc("u_wvp"),
               loc("u_world"),
               loc("u_lighting"),
               loc("u_lightOn"),
               loc("u_lightDir"),
               loc("u_lightDiffuse"),
               loc("u_ambient"),
               loc("u_matDiffuse"),
               loc("u_matAmbient"),
               loc("u_stage1"),
               loc("u_tex0"),
               loc("u_tex1")};
  glUseProgram(glState.program);
  glUniform1i(glState.u.tex0, 0);
  glUniform1i(glState.u.tex1, 1);
  glUseProgram(glState.spriteProgram);
  glUniform1i(glGetUniformLocation(glState.spriteProgram, "u_tex0"), 0);
  glState.spriteWvp = glGetUniformLocation(glState.spriteProgram, "u_wvp");
  return true;
}

// The error flag is sticky: one left over from anywhere (the window layer's own GL calls
// included) would otherwise be read as the failure of the next call that checks it, and a good
// texture or a good device would be refused.
void DrainErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// ---- checked allocations ------------------------------------------------------------------------

// A device short of memory refuses an allocation with GL_OUT_OF_MEMORY and goes on: the buffer or
// texture is then left with no storage at all, whatever it held before. So every allocation is
// checked as it is made, and what depends on one that failed is refused rather than drawn from
// storage of the wrong size (the quad indices, grown once, would otherwise be trusted for good).
// A site logs when it starts failing, not once a frame while memory stays short.
enum Site {
  kSpriteVertices,
  kScreenVertices,
  kScreenIndices,
  kQuadIndices,
  kStaticBuffer,
  kTexture,
  kTarget,
  kSites
};

const char* const kSiteNames[kSites] = {
    "the sprite vertices", "the screen vertices", "the screen indices",  "the quad indices",
    "a mesh buffer",       "a texture",           "a frame-sized target"};

bool g_failing[kSites] = {};

const char* ErrorName(GLenum e) {
  switch (e) {
    case GL_OUT_OF_MEMORY: return "the device is out of memory";
    case GL_INVALID_VALUE: return "a size the device refuses";
    default: return "refused";
  }
}

void Refuse(Site site, size_t bytes, const char* why) {
  if (g_failing[site]) return;
  g_failing[site] = true;
  char line[160];
  std::snprintf(line, sizeof line, "gfx: %s (%zu bytes) could not be allocated (%s): refused\n",
                kSiteNames[site], bytes, why);
  os::LogLine(line);
}

// Whether the allocation just made (errors drained before it) took.
bool Took(Site site, size_t bytes) {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) {
    g_failing[site] = false;
    return true;
  }
  DrainErrors();
  Refuse(site, bytes, ErrorName(e));
  return false;
}

// glBufferData into the buffer bound to `target`, checked.
bool BufferData(GLenum target, size_t bytes, const void* data, GLenum usage, Site site) {
  DrainErrors();
  glBufferData(target, GLsizeiptr(bytes), data, usage);
  return Took(site, bytes);
}

// ---- objects ------------------------------------------------------------------------------------

void Attribute(GLuint index, GLint size, GLenum type, bool normalised, int stride, int offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalised ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
}

// Colours are ARGB words, in memory B, G, R, A: the BGRA size reads them the right way round.
void MakeVertexArrays() {
  glGenVertexArrays(kLayouts, glState.vao);
  glBindBuffer(GL_ARRAY_BUFFER, glState.streamVertices);
  glBindVertexArray(glState.vao[kScreen]);
  Attribute(0, 4, GL_FLOAT, false, 28, 0);
  Attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, true, 28, 16);
  Attribute(2, 2, GL_FLOAT, false, 28, 20);
  Attribute(3, 2, GL_FLOAT, false, 28, 20);
  glBindVertexArray(glState.vao[kScreen2]);
  Attribute(0, 4, GL_FLOAT, false, 32, 0);
  Attribute(2, 2, GL_FLOAT, false, 32, 16);
  Attribute(3, 2, GL_FLOAT, false, 32, 24);
  glBindVertexArray(glState.vao[kSprite]);
  Attribute(0, 3, GL_FLOAT, false, 24, 0);
  Attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, true, 24, 12);
  Attribute(2, 2, GL_FLOAT, false, 24, 16);
  Attribute(3, 2, GL_FLOAT, false, 24, 16);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glState.quadIndices);
  glBindVertexArray(0);
  // Layouts without a colour draw opaque white; the normal is read only by lit meshes.
  glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib4f(4, 0.0f, 0.0f, 1.0f, 0.0f);
}

GLint ToGl(Address a) {
  switch (a) {
    case Address::Mirror: return GL_MIRRORED_REPEAT;
    case Address::Wrap: return GL_REPEAT;
    case Address::Clamp: return GL_CLAMP_TO_EDGE;
  }
  return GL_REPEAT;
}

void MakeSamplers() {
  for (int f = 0; f < 2; ++f)
    for (int u = 0; u < 3; ++u)
      for (int v = 0; v < 3; ++v) {
        GLuint s = 0;
        glGenSamplers(1, &s);
        GLint filter = f == int(Filter::Linear) ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, ToGl(Address(u)));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, ToGl(Address(v)));
        glState.samplers[f][u][v] = s;
      }
}

// A framebuffer over the frame's colour texture, with its depth buffer or without.
GLuint FrameFramebuffer(bool depth, bool& ok) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glState.frameTexture,
                         0);
  if (depth)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              glState.frameDepth);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  return fbo;
}

// Without the frame's texture or depth storage there is no device: the caller ends the start.
bool MakeFrameTarget() {
  glState.frameTexture = CreateTexture(kFrameWidth, kFrameHeight, nullptr);
  glGenRenderbuffers(1, &glState.frameDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, glState.frameDepth);
  DrainErrors();
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFrameWidth, kFrameHeight);
  bool ok = Took(kTarget, size_t(kFrameWidth) * kFrameHeight * 4) && glState.frameTexture;
  glState.frameDepthFbo = FrameFramebuffer(true, ok);
  glState.frameFbo = FrameFramebuffer(false, ok);
  glState.depthBound = false;
  glGenFramebuffers(1, &glState.scratchFbo);
  return ok;
}

// The static index buffer covers at least `quads` quads, or false: a failed allocation leaves the
// buffer with no storage at all, so it then covers none and the next draw tries again.
bool EnsureQuadIndices(int quads) {
  if (quads <= glState.quadIndexCapacity) return true;
  int capacity = std::max(quads, std::max(1024, glState.quadIndexCapacity * 2));
  std::vector<uint32_t> idx;
  try {
    idx.resize(size_t(capacity) * 6);
  } catch (const std::bad_alloc&) {
    Refuse(kQuadIndices, size_t(capacity) * 24, "out of memory");
    return false;
  }
  for (int q = 0; q < capacity; ++q) {
    uint32_t b = uint32_t(q) * 4;
    uint32_t* p = &idx[size_t(q) * 6];
    p[0] = b;
    p[1] = b + 1;
    p[2] = b + 2;
    p[3] = b + 2;
    p[4] = b + 1;
    p[5] = b + 3;
  }
  glBindVertexArray(glState.vao[kSprite]);
  bool ok =
      BufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW, kQuadIndices);
  glState.quadIndexCapacity = ok ? capacity : 0;
  return ok;
}

// ---- state application --------------------------------------------------------------------------

GLenum ToGl(Blend b) {
  switch (b) {
    case Blend::SourceAlpha: return GL_SRC_ALPHA;
    case Blend::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::One: return GL_ONE;
  }
  return GL_ONE;
}

// Sprites are never culled (a mirrored sprite transform reverses their winding) and never
// depth-tested. Depth clamp is on whenever the depth test is off: sprites sit at z = 0, exactly
// on the 2D projection's near plane, and rounding must never clip them.
void ApplyRaster(const DeviceState& s, bool sprites) {
  UseFrame(!sprites && s.depthTest);
  Enable(GL_BLEND, s.blend);
  glBlendFunc(ToGl(s.source), ToGl(s.destination));
  bool cull = !sprites && s.cull == Cull::CounterClockwise;
  bool depth = !sprites && s.depthTest;
  // With y negated on the way to GL, what the viewer sees counter-clockwise is clockwise in
  // GL's window coordinates: keep counter-clockwise as front and cull the back.
  Enable(GL_CULL_FACE, cull);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  Enable(GL_DEPTH_TEST, depth);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(depth && s.depthWrite ? GL_TRUE : GL_FALSE);
  Enable(GL_DEPTH_CLAMP, !depth);
}

void BindStage(int stage, unsigned texture, Filter f, Address u, Address v) {
  glActiveTexture(GL_TEXTURE0 + stage);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : glState.white);
  glBindSampler(stage, glState.samplers[int(f)][int(u)][int(v)]);
}

void BindStages(const DeviceState& s, Bound b, bool stage1) {
  BindStage(0, b.texture[0], s.filter[0], s.addressU[0], s.addressV[0]);
  BindStage(1, stage1 ? b.texture[1] : 0, s.filter[1], s.addressU[1], s.addressV[1]);
  glUniform1i(glState.u.stage1, stage1 ? 1 : 0);
}

void Colour(GLint loc, const float* c) { glUniform4f(loc, c[0], c[1], c[2], c[3]); }

void Transformed(const DeviceState& s, bool lit) {
  Mat4 wvp = s.world * s.view * s.projection;
  glUniform1i(glState.u.pretransformed, 0);
  glUniformMatrix4fv(glState.u.wvp, 1, GL_FALSE, &wvp.m[0][0]);
  glUniformMatrix4fv(glState.u.world, 1, GL_FALSE, &s.world.m[0][0]);
  glUniform1i(glState.u.lighting, lit ? 1 : 0);
  if (!lit) return;
  glUniform1i(glState.u.lightOn, s.lightEnabled ? 1 : 0);
  glUniform3f(glState.u.lightDir, s.light.direction.x, s.light.direction.y, s.light.direction.z);
  Colour(glState.u.lightDiffuse, s.light.diffuse);
  float ambient[4] = {((s.ambient >> 16) & 0xFF) / 255.0f, ((s.ambient >> 8) & 0xFF) / 255.0f,
                      (s.ambient & 0xFF) / 255.0f, (s.ambient >> 24) / 255.0f};
  Colour(glState.u.ambient, ambient);
  Colour(glState.u.matDiffuse, s.material.diffuse);
  Colour(glState.u.matAmbient, s.material.ambient);
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

namespace {

const char* RendererName() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

}  // namespace

// The renderer the context runs on says which it is: the variables the app tunes the rasterizer
// by are read by nothing but Mesa's software rasterizers, and say nothing of what the context got.
bool SoftwareRenderer(const char* renderer) {
  return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

bool FrameCachesProven(const char* renderer) {
  return renderer && std::strstr(renderer, "llvmpipe");
}

bool Init(bool rasterizerThreads) {
  if (epoxy_gl_version() < 33) return false;
  DrainErrors();
  glState = GlState{};
  std::fill(std::begin(g_failing), std::end(g_failing), false);
  glGenBuffers(1, &glState.streamVertices);
  glGenBuffers(1, &glState.streamIndices);
  glGenBuffers(1, &glState.quadIndices);
  const uint8_t white[4] = {255, 255, 255, 255};
  glState.white = CreateTexture(1, 1, white);
  bool ok = MakePrograms();
  MakeVertexArrays();
  MakeSamplers();
  ok = ok && MakeFrameTarget();
  if (!ok) {
    Shutdown();
    return false;
  }
  EnsureQuadIndices(1024);  // short of memory, the first draw tries again
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  Clear(0xFF000000u, 1.0f);
  const bool software = SoftwareRenderer(RendererName());
  glState.cachesRun = FrameCachesProven(RendererName());
  glState.restoreByBlit = !(software && rasterizerThreads);
  glState.layerRuns = glState.cachesRun && !rasterizerThreads;
  glState.scaleOnProcessor = software;
  if (glGetError() == GL_NO_ERROR) return true;
  Shutdown();
  return false;
}

void Shutdown() {
  for (GLsync& f : glState.fences)
    if (f) glDeleteSync(f);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  for (auto& a : glState.samplers)
    for (auto& b : a) glDeleteSamplers(3, b);
  if (glState.frameFbo) glDeleteFramebuffers(1, &glState.frameFbo);
  if (glState.frameDepthFbo) glDeleteFramebuffers(1, &glState.frameDepthFbo);
  if (glState.cacheFbo) glDeleteFramebuffers(1, &glState.cacheFbo);
  DeleteTexture(glState.cacheTexture);
  if (glState.layerFbo) glDeleteFramebuffers(1, &glState.layerFbo);
  DeleteTexture(glState.layerTexture);
  if (glState.underFbo) glDeleteFramebuffers(1, &glState.underFbo);
  DeleteTexture(glState.underTexture);
  if (glState.windowFbo) glDeleteFramebuffers(1, &glState.windowFbo);
  DeleteTexture(glState.windowTexture);
  if (glState.scratchFbo) glDeleteFramebuffers(1, &glState.scratchFbo);
  if (glState.frameDepth) glDeleteRenderbuffers(1, &glState.frameDepth);
  DeleteTexture(glState.frameTexture);
  DeleteTexture(glState.white);
  glDeleteVertexArrays(kLayouts, glState.vao);
  GLuint buffers[3] = {glState.streamVertices, glState.streamIndices, glState.quadIndices};
  glDeleteBuffers(3, buffers);
  if (glState.program) glDeleteProgram(glState.program);
  if (glState.spriteProgram) glDeleteProgram(glState.spriteProgram);
  if (glState.screenProgram) glDeleteProgram(glState.screenProgram);
  if (glState.quadProgram) glDeleteProgram(glState.quadProgram);
  if (glState.quadVao) glDeleteVertexArrays(1, &glState.quadVao);
  glState = GlState{};
  std::fill(std::begin(g_failing), std::end(g_failing), false);
}

int MaxTextureSize() {
  GLint n = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
  return n;
}

unsigned CreateTexture(int width, int height, const uint8_t* rgba) {
  // Stored blue first: a software rasterizer draws 2D runs from and into such textures on its
  // fast path. The unsized format lets the driver keep the bytes in the order they are given.
  // No pixels: zeros, which read the same in either order.
  const size_t bytes = size_t(width) * height * 4;
  std::vector<uint8_t> bgra;
  try {
    bgra.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    Refuse(kTexture, bytes, "out of memory");
    return 0;
  }
  if (rgba)
    for (size_t i = 0; i < bgra.size(); i += 4) {
      bgra[i] = rgba[i + 2], bgra[i + 1] = rgba[i + 1], bgra[i + 2] = rgba[i],
      bgra[i + 3] = rgba[i + 3];
    }
  GLuint t = 0;
  glGenTextures(1, &t);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  DrainErrors();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
  if (!Took(kTexture, bytes)) {
    glDeleteTextures(1, &t);
    return 0;
  }
  return t;
}

void DeleteTexture(unsigned name) {
  if (name) glDeleteTextures(1, &name);
}

unsigned CreateBuffer() {
  GLuint b = 0;
  glGenBuffers(1, &b);
  return b;
}

bool UploadBuffer(unsigned name, bool indices, const void* data, size_t bytes) {
  glBindVertexArray(0);
  GLenum target = indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  glBindBuffer(target, name);
  return BufferData(target, bytes, data, GL_STATIC_DRAW, kStaticBuffer);
}

void DeleteBuffer(unsigned name) {
  if (name) glDeleteBuffers(1, &name);
}

// ---- draws --------------------------------------------------------------------------------------

void DrawScreen(const DeviceState& s, Bound b, Primitive p, bool twoStage, const void* vertices,
                int vertexCount, const uint16_t* indices, int indexCount) {
  ApplyRaster(s, false);
  if (s.stage1Modulate) {
    glUseProgram(glState.program);
    BindStages(s, b, true);
    glUniform1i(glState.u.pretransformed, 1);
    glUniform1i(glState.u.lighting, 0);
  } else {
    glUseProgram(glState.screenProgram);
    BindStage(0, b.texture[0], s.filter[0], s.addressU[0], s.addressV[0]);
  }
  glBindVertexArray(glState.vao[twoStage ? kScreen2 : kScreen]);
  glBindBuffer(GL_ARRAY_BUFFER, glState.streamVertices);
  GLenum mode = p == Primitive::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
  // A buffer that could not be had refuses the draw.
  if (BufferData(GL_ARRAY_BUFFER, size_t(vertexCount) * (twoStage ? 32 : 28), vertices,
                 GL_STREAM_DRAW, kScreenVertices)) {
    if (!indices) {
      glDrawArrays(mode, 0, vertexCount);
    } else {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glState.streamIndices);
      if (BufferData(GL_ELEMENT_ARRAY_BUFFER, size_t(indexCount) * 2, indices, GL_STREAM_DRAW,
                     kScreenIndices))
        glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
  }
  glBindVertexArray(0);
}

void DrawSprites(const DeviceState& s, const internal::SpriteVertex* vertices, int quadCount,
                 const unsigned* runTextures, const internal::SpriteRun* runs, int runCount) {
  glUseProgram(glState.spriteProgram);
  ApplyRaster(s, true);
  Mat4 wvp = s.world * s.view * s.projection;
  glUniformMatrix4fv(glState.spriteWvp, 1, GL_FALSE, &wvp.m[0][0]);
  // Never a draw past the end of either buffer: without both, the quads are not drawn.
  if (!EnsureQuadIndices(quadCount)) return;
  glBindVertexArray(glState.vao[kSprite]);
  glBindBuffer(GL_ARRAY_BUFFER, glState.streamVertices);
  if (!BufferData(GL_ARRAY_BUFFER, size_t(quadCount) * 4 * 24, vertices, GL_STREAM_DRAW,
                  kSpriteVertices)) {
    glBindVertexArray(0);
    return;
  }
  BindStage(0, 0, s.filter[0], s.addressU[0], s.addressV[0]);
  for (int r = 0; r < runCount; ++r) {
    // A texture released after its sprites were queued leaves nothing to draw.
    if (!runTextures[r]) continue;
    glBindTexture(GL_TEXTURE_2D, runTextures[r]);
    uintptr_t offset = uintptr_t(runs[r].firstQuad) * 6 * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, runs[r].quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
  }
  glBindVertexArray(0);
}

void DrawMesh(const DeviceState& s, Bound b, unsigned vertexBuffer, unsigned indexBuffer,
              int indexCount) {
  glUseProgram(glState.program);
  ApplyRaster(s, false);
  BindStages(s, b, s.stage1Modulate);
  Transformed(s, s.lighting);
  glBindVertexArray(glState.vao[kMesh]);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  Attribute(0, 3, GL_FLOAT, false, 32, 0);
  Attribute(4, 3, GL_FLOAT, false, 32, 12);
  Attribute(2, 2, GL_FLOAT, false, 32, 24);
  Attribute(3, 2, GL_FLOAT, false, 32, 24);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
}

}  // namespace gfx::gl
