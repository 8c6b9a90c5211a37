// The present: the frame target shown in the window, scaled to fit and letterboxed by the app's
// rule (app_rules.h). At 1:1 a blit, on a GPU the filtered quad, on a software rasterizer the
// processor's scale (gfx_scale.h) uploaded and copied in.
#include <cstdio>
#include <new>

#include "platform/app_rules.h"
#include "platform/gfx_gl.h"
#include "platform/gfx_gl_state.h"
#include "platform/os.h"

namespace gfx::gl {

namespace {

// The window-sized texture the processor's picture goes up into, made again when the size changes;
// none for a window larger than a texture may be.
bool WindowTarget(int width, int height) {
  if (glState.windowFbo && glState.windowWidth == width && glState.windowHeight == height)
    return true;
  if (width > MaxTextureSize() || height > MaxTextureSize()) return false;
  if (glState.windowFbo) glDeleteFramebuffers(1, &glState.windowFbo);
  DeleteTexture(glState.windowTexture);
  glState.windowFbo = 0, glState.windowWidth = glState.windowHeight = 0;
  glState.windowTexture = CreateTexture(width, height, nullptr);
  if (!glState.windowTexture) return false;
  glGenFramebuffers(1, &glState.windowFbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.windowFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         glState.windowTexture, 0);
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &glState.windowFbo);
    DeleteTexture(glState.windowTexture);
    glState.windowFbo = glState.windowTexture = 0;
    return false;
  }
  glState.windowWidth = width, glState.windowHeight = height;
  glState.windowBarsUp = false;
  return true;
}

// The frame read back and scaled into the window's picture; null short of memory.
const uint32_t* ScaledPicture(const scale::Placement& p) {
  try {
    if (!glState.scaler) glState.scaler = std::make_unique<scale::Scaler>();
    glState.readBack.resize(size_t(kFrameWidth) * kFrameHeight);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.frameFbo);
  glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_BGRA, GL_UNSIGNED_BYTE, glState.readBack.data());
  try {
    return glState.scaler->Scale(glState.readBack.data(), kFrameWidth, kFrameHeight, p);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The bars stay in the texture from its first upload: after it only the picture goes up (at 16:9
// the bars are a quarter of the window).
void UploadWindow(const scale::Placement& p, const uint32_t* window) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glState.windowTexture);
  if (!glState.windowBarsUp) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, GL_BGRA, GL_UNSIGNED_BYTE, window);
    glState.windowBarsUp = true;
    return;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, p.width);
  glTexSubImage2D(GL_TEXTURE_2D, 0, p.left, p.top, p.pictureWidth, p.pictureHeight, GL_BGRA,
                  GL_UNSIGNED_BYTE, window + size_t(p.top) * size_t(p.width) + size_t(p.left));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The scaled present of a software rasterizer: the frame read back, scaled into the window's
// picture on the processor, uploaded and copied in whole. Read-back, upload and copy keep the
// bytes as stored, so each is a plain copy; the copy inverts the rows as the 1:1 blit does. Where
// the texture or the memory for it cannot be had, a line says so and the filtered quad draws from
// then on.
bool PresentScaledOnProcessor(const scale::Placement& p) {
  const uint32_t* picture = WindowTarget(p.width, p.height) ? ScaledPicture(p) : nullptr;
  if (!picture) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "gfx: no texture or memory to scale the frame into the %dx%d window on the "
                  "processor: the software rasterizer filters it\n",
                  p.width, p.height);
    os::LogLine(line);
    glState.scaleOnProcessor = false;
    return false;
  }
  UploadWindow(p, picture);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.windowFbo);
  glBlitFramebuffer(0, 0, p.width, p.height, 0, p.height, p.width, 0, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  return true;
}

}  // namespace

// The frame into the window where the letterbox puts it, black bars around. At 1:1 it is copied
// by a framebuffer blit with its rows inverted (the frame is stored top row first, the window
// bottom row first): the same pixels as a point-sampled quad, for less work, and the swap that
// follows waits for the frame anyway. Scaled, a GPU draws it through the quad program and the
// sampler's filter; a software rasterizer has the processor scale it (gfx_scale.h).
void Present(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return;
  const app::Letterbox box = app::ComputeLetterbox(drawableWidth, drawableHeight);
  const int w = box.width, h = box.height, ox = int(box.offsetX);
  // GL counts the window's rows from the bottom: the picture starts above the bottom bar.
  const int oy = drawableHeight - int(box.offsetY) - h;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  const bool unscaled = w == kFrameWidth && h == kFrameHeight;
  const scale::Placement placement{drawableWidth, drawableHeight, ox, int(box.offsetY), w, h};
  if (unscaled || !glState.scaleOnProcessor || !PresentScaledOnProcessor(placement)) {
    // Bars only where the picture leaves some: a window of the frame's shape is covered whole.
    if (w != drawableWidth || h != drawableHeight) {
      glViewport(0, 0, drawableWidth, drawableHeight);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    if (unscaled) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, glState.frameFbo);
      glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, ox, oy + h, ox + w, oy,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
      glViewport(ox, oy, w, h);
      DrawQuad(glState.frameTexture, true, Filter::Linear);
    }
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  BindFrame();
  // Handed to the rasterizer now: a software one draws it here, before the pacer's hold, so the
  // swap after the hold only shows it.
  glFlush();
}

}  // namespace gfx::gl
