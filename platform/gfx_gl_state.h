// What the GL half's files share (gfx_gl.cpp, which draws, gfx_gl_frame.cpp, which binds, clears
// and copies the frame, and gfx_present.cpp, which shows it in the window): the one set of GL
// objects a device has and the helpers they call. Only those three files include it.
#pragma once
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "platform/gfx.h"
#include "platform/gfx_scale.h"

namespace gfx::gl {

struct Uniforms {
  GLint pretransformed, wvp, world, lighting, lightOn, lightDir, lightDiffuse, ambient, matDiffuse,
      matAmbient, stage1, tex0, tex1;
};

enum Layout { kScreen, kScreen2, kSprite, kMesh, kLayouts };

// The GL half's objects and what it knows of them: one set for the device's life, made by Init
// and freed by Shutdown.
struct GlState {
  GLuint program = 0, spriteProgram = 0, screenProgram = 0, quadProgram = 0, quadVao = 0;
  GLint quadFlip = -1;
  Uniforms u{};
  GLint spriteWvp = -1;
  GLuint vao[kLayouts] = {};
  GLuint streamVertices = 0, streamIndices = 0, quadIndices = 0;
  int quadIndexCapacity = 0;  // quads the static index buffer covers
  GLuint white = 0;
  GLuint samplers[2][3][3] = {};  // filter, address u, address v
  // The frame as two framebuffers over one colour texture: without depth for the 2D draws and
  // with it for the draws that test depth (see UseFrame).
  GLuint frameTexture = 0, frameDepth = 0, frameFbo = 0, frameDepthFbo = 0, scratchFbo = 0;
  bool depthBound = false;         // frameDepthFbo is the frame's framebuffer now
  bool depthClearPending = false;  // a depth clear not made yet, of pendingDepth
  float pendingDepth = 1.0f;
  GLuint cacheTexture = 0,
         cacheFbo = 0;         // the frame's stable start (gfx_cached_start.h), made on first use
  bool restoreByBlit = false;  // see RestoreFrame
  GLuint layerTexture = 0, layerFbo = 0;
  // The frame under its overlay (gfx_damage.h), made on first use, and whether the draws go into
  // it now in place of the frame (see DrawIntoUnder).
  GLuint underTexture = 0, underFbo = 0;
  bool intoUnder = false;
  bool layerRuns = false;  // see LayerRuns
  bool cachesRun = false;  // see FrameCachesRun
  bool scissored = false;  // see Scissor
  Rect scissor{};
  GLsync fences[2] = {};  // the last two frames' ends, the older at fences[older]
  int older = 0;
  // A software rasterizer's scaled present (gfx_scale.h): the frame read back, the window's
  // picture made on the processor, and the texture it goes up into, the window's size.
  bool scaleOnProcessor = false;
  std::unique_ptr<scale::Scaler> scaler;
  std::vector<uint32_t> readBack;
  GLuint windowTexture = 0, windowFbo = 0;
  int windowWidth = 0, windowHeight = 0;
  bool windowBarsUp = false;  // the texture holds the bars
};

extern GlState glState;

inline void Enable(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }
// Binds the frame for the draws that follow, with its depth buffer or without (gfx_gl_frame.cpp).
void UseFrame(bool depth);
// A picture over the whole viewport through the quad program, unblended; flipped: rows inverted.
void DrawQuad(unsigned texture, bool flip, Filter filter);

}  // namespace gfx::gl
