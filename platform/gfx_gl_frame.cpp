// The OpenGL half's frame target and blits: binding the frame with its depth or without, clears
// and the scissor, the cache and layer targets copied in and back, the fence and the read-backs.
#include <vector>

#include "platform/gfx_gl.h"
#include "platform/gfx_gl_state.h"

namespace gfx::gl {

void BindFrame() {
  if (glState.intoUnder) {
    glBindFramebuffer(GL_FRAMEBUFFER, glState.underFbo);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, glState.depthBound ? glState.frameDepthFbo : glState.frameFbo);
  glViewport(0, 0, kFrameWidth, kFrameHeight);
}

// Only a draw that tests depth draws with the depth buffer attached: a frame without one is what
// lets a software rasterizer take its fast path for the 2D draws, which are nearly all. The depth
// clear waits for the first such draw; until then nothing reads or writes depth.
void UseFrame(bool depth) {
  if (depth != glState.depthBound) {
    glState.depthBound = depth;
    BindFrame();
  }
  if (!depth || !glState.depthClearPending) return;
  glState.depthClearPending = false;
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearDepth(glState.pendingDepth);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// The frame's alpha must read 255 (captures are drawn with their alpha modulating), so alpha is
// written only here and in the blits; draws keep it masked.
void Clear(uint32_t argb, float depth) {
  ClearDepth(depth);
  ClearColour(argb);
}

void ClearDepth(float depth) {
  glState.depthClearPending = true;
  glState.pendingDepth = depth;
}

// Blits turn the scissor test off on their own; draws and clears set it again.
void Scissor(const Rect* r) {
  glState.scissored = r != nullptr;
  if (r) glState.scissor = *r;
  if (!glState.scissored) return glDisable(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(glState.scissor.left, glState.scissor.top, glState.scissor.right - glState.scissor.left,
            glState.scissor.bottom - glState.scissor.top);
}

void ClearColour(uint32_t argb) {
  BindFrame();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  Enable(GL_SCISSOR_TEST, glState.scissored);
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
               (argb & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// A picture over the whole viewport through the quad program, unblended.
void DrawQuad(unsigned texture, bool flip, Filter filter) {
  if (!glState.quadVao) glGenVertexArrays(1, &glState.quadVao);
  glUseProgram(glState.quadProgram);
  glUniform1i(glState.quadFlip, flip ? 1 : 0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, glState.samplers[int(filter)][int(Address::Clamp)][int(Address::Clamp)]);
  glBindVertexArray(glState.quadVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

namespace {

// A 1:1 copy of every channel between the frame target and the cache target.
void CopyWhole(GLuint from, GLuint to) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, 0, 0, kFrameWidth, kFrameHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  BindFrame();
}

// A frame-sized target made the first time it is needed; 0 while its texture cannot be had (the
// cache it serves then keeps nothing, and the frame is drawn whole).
GLuint Target(GLuint& texture, GLuint& fbo) {
  if (fbo) return fbo;
  texture = CreateTexture(kFrameWidth, kFrameHeight, nullptr);
  if (!texture) return 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &fbo);
    DeleteTexture(texture);
    fbo = texture = 0;
  }
  BindFrame();
  return fbo;
}

bool CopyInto(GLuint& texture, GLuint& fbo) {
  GLuint to = Target(texture, fbo);
  if (to) CopyWhole(glState.frameFbo, to);
  return to != 0;
}

}  // namespace

bool SaveFrame() { return CopyInto(glState.cacheTexture, glState.cacheFbo); }

// Blitted where the blit waits for nothing: on a GPU, and on the software rasterizer drawing on the
// game's thread, where nothing is queued and the blit is a plain copy of the texels, about a third
// of the cost of drawing them (level 45: 0.16 against 0.5 ms a frame). The software rasterizer on
// threads of its own would first have to finish every frame still queued for a blit into the
// frame, so there the quad program, point-sampled at the texels' centres, copies texel for pixel.
// Either way the frame holds the cached pixels exactly.
void RestoreFrame() {
  if (!glState.cacheFbo) return;
  UseFrame(false);
  if (glState.restoreByBlit) return CopyWhole(glState.cacheFbo, glState.frameFbo);
  DrawQuad(glState.cacheTexture, false, Filter::Point);
}

// Only on the software rasterizer drawing on the game's thread: there a blit waits for nothing and,
// its tile fast path off, every pixel is drawn one way, so a pixel copied is the pixel drawn. A GPU
// draws the board for next to nothing, and its pixels were never held to that: it draws the frame
// as it comes.
bool LayerRuns() { return glState.layerRuns; }

bool FrameCachesRun() { return glState.cachesRun; }

bool SaveLayer() { return CopyInto(glState.layerTexture, glState.layerFbo); }

// Each rectangle of the frame takes the layer's pixels from (dx, dy) back: what lay there when the
// layer was saved, before the board scrolled.
namespace {

void BlitRects(GLuint from, const Rect* rects, int count, int dx, int dy) {
  UseFrame(false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glState.intoUnder ? glState.underFbo : glState.frameFbo);
  glDisable(GL_SCISSOR_TEST);
  for (int i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    glBlitFramebuffer(r.left - dx, r.top - dy, r.right - dx, r.bottom - dy, r.left, r.top, r.right,
                      r.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  BindFrame();
}

}  // namespace

void RestoreLayer(const Rect* rects, int count, int dx, int dy) {
  if (glState.layerFbo) BlitRects(glState.layerFbo, rects, count, dx, dy);
}

bool RestoreFrameRects(const Rect* rects, int count) {
  if (!glState.cacheFbo || !glState.restoreByBlit) return false;
  BlitRects(glState.cacheFbo, rects, count, 0, 0);
  return true;
}

bool DrawIntoUnder(bool on) {
  if (on && (!glState.restoreByBlit || !Target(glState.underTexture, glState.underFbo)))
    return false;
  UseFrame(false);
  glState.intoUnder = on;
  BindFrame();
  return true;
}

bool SaveUnder() {
  return glState.restoreByBlit && CopyInto(glState.underTexture, glState.underFbo);
}

void UnderIntoFrame() {
  if (!glState.underFbo) return;
  UseFrame(false);
  CopyWhole(glState.underFbo, glState.frameFbo);
}

bool DrawIntoCache() {
  if (!glState.cacheFbo || !glState.restoreByBlit) return false;
  UseFrame(false);
  glBindFramebuffer(GL_FRAMEBUFFER, glState.cacheFbo);
  return true;
}

// The fence of two frames ago is replaced by this frame's; the one of the frame before is waited
// for (flushed first, so the wait cannot stall on commands never sent), in slices of a second so
// a lost context cannot hang the game.
void FenceFrame() {
  GLsync& slot = glState.fences[glState.older];
  if (slot) glDeleteSync(slot);
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glState.older ^= 1;
  GLsync wait = glState.fences[glState.older];
  if (!wait) return;
  for (int i = 0; i < 5; ++i) {
    GLenum r = glClientWaitSync(wait, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    if (r != GL_TIMEOUT_EXPIRED) break;
  }
}

void ReadFrame(std::vector<uint8_t>& rgba) {
  rgba.assign(size_t(kFrameWidth) * kFrameHeight * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.frameFbo);
  glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  BindFrame();
}

// Both the frame and textures are stored top row first, so the copy needs no flip; a linear 2:1
// reduction averages each 2x2 block.
void CopyFrame(unsigned texture, Rect d) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glState.scratchFbo);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.frameFbo);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, d.left, d.top, d.right, d.bottom,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glState.scratchFbo);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  BindFrame();
}

}  // namespace gfx::gl
