#include "platform/gfx_gl.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/gfx.h"

namespace gfx::gl {
namespace {

struct GlState {
    GLuint frameTexture = 0;
    GLuint frameDepth = 0;
    GLuint frameFbo = 0;
};

GlState g;

bool MakeFrameTarget() {
    glGenTextures(1, &g.frameTexture);
    glBindTexture(GL_TEXTURE_2D, g.frameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFrameWidth, kFrameHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &g.frameDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFrameWidth, kFrameHeight);
    glGenFramebuffers(1, &g.frameFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.frameFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.frameTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.frameDepth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool Init() {
    if (epoxy_gl_version() < 33) return false;
    g = GlState{};
    if (!MakeFrameTarget()) {
        Shutdown();
        return false;
    }
    Clear(0xFF000000u, 1.0f);
    return glGetError() == GL_NO_ERROR;
}

void Shutdown() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (g.frameFbo) glDeleteFramebuffers(1, &g.frameFbo);
    if (g.frameDepth) glDeleteRenderbuffers(1, &g.frameDepth);
    if (g.frameTexture) glDeleteTextures(1, &g.frameTexture);
    g = GlState{};
}

void BindFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, g.frameFbo);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
}

// The frame's alpha must read 255 (captures are drawn with their alpha modulating), so alpha is
// written only here and in the blits; draws keep it masked.
void Clear(uint32_t argb, float depth) {
    BindFrame();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                 (argb & 0xFF) / 255.0f, 1.0f);
    glClearDepth(depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// The frame is stored top row first and the window's framebuffer bottom row first: the blit
// inverts the rows. Scale s = min(dw / 800, dh / 600), centred, black bars.
void Present(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    float s = std::min(drawableWidth / float(kFrameWidth), drawableHeight / float(kFrameHeight));
    int w = int(kFrameWidth * s + 0.5f), h = int(kFrameHeight * s + 0.5f);
    int ox = (drawableWidth - w) / 2, oy = (drawableHeight - h) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frameFbo);
    GLenum filter = (w == kFrameWidth && h == kFrameHeight) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, ox, oy + h, ox + w, oy, GL_COLOR_BUFFER_BIT,
                      filter);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    BindFrame();
}

void ReadFrame(std::vector<uint8_t>& rgba) {
    rgba.assign(size_t(kFrameWidth) * kFrameHeight * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    BindFrame();
}

}  // namespace gfx::gl
