// Screen transitions: every animated change of screen goes through ChangeScreen, which records
// where to go, captures the last drawn frame and runs a fade through black, a zoom of the
// captured picture or a card flip in which the picture turns away in 3D inside a frame.
// SetScreen replaces the screen at the transition's switch point; the rest of the transition
// uncovers the new screen.
//
//   kind   phases (speed per second)              switch
//   fade   0 out (3), 1 in (3)                    1/3 s in, at the end of phase 0
//   zoom   0 freeze (10), 1 grow and fade (2)      0.1 s in
//   flip   0 freeze (10), 1 shrink (1),           2.35 s in, at the end of phase 2
//          2 turn (0.8), 3 from black (-2)
//
// Without a capture texture, or when the capture fails, a zoom or flip becomes a fade. A caller
// may set nPhase to 1 right after ChangeScreen to start a flip at its second phase; should that
// flip have become a fade, the screen still switches (at once, then the fade uncovers it).
#pragma once
#include <cstdint>

#include "base/screen_calls.h"  // TransitionKind, g_Transition, ChangeScreen
#include "platform/gfx.h"
#include "platform/math.h"

// The capture: a 512x512 texture whose top-left 400x300 holds the last frame. Made at every
// device reset and released at every loss by the device hooks; 0 between the two.
extern gfx::TextureId g_pCaptureTexture;
// The flip's meshes and the frame's texture, set by the loading screen. -1 until then, so a flip
// before loading (or after a failed load) draws nothing from them.
extern int g_nFrameMesh, g_nScreenMesh, g_nFrameTexture;

// The pre-transformed vertex of the full-screen quad (x, y, z, rhw; ARGB; u, v: 28 bytes).
using QuadVertex = gfx::ScreenVertex;
// (0, 0)-(800, 600) as a two-triangle strip whose texture coordinates show exactly the 400x300
// capture of a 512x512 texture. Callers write its colour before every draw (SetQuadColour); the
// transitions and the dimming control draw it.
extern QuadVertex g_FullScreenQuad[4];
void InitFullScreenQuad();
void SetQuadColour(uint32_t argb);

// The card's place in the flip: a uniform scale, yaw/pitch/roll and a position (always 0).
extern float g_fFlipScale;
extern Vec3 g_vFlipAngles;
extern Vec3 g_vFlipPosition;
void ResetFlipState();  // all 0, as at start-up
// The box of the screen the card and its frame can reach at a scale, seen from the flip's camera:
// the flip darkens only that while it turns. The whole screen while a window or a tooltip shows
// (they lie outside the card) or for a card too large to bound.
Rect FlipReach(float fScale);
// No transition, no capture, no meshes, an unset quad and the flip at rest, as at start-up.
void ResetTransitionState();

void UpdateScreenTransition(float dt);  // after the screen's update, every frame move
// Inside the frame's batch, after the screen and the windows and before the cursor; takes the
// pending capture again first.
void RenderScreenTransition(float dt, float fTime);

// Copies the last frame into the capture texture's top-left 400x300: 0, or negative (no device,
// no capture texture, a failed copy).
int saveBackBuffer();
// The flip's 3D pass: perspective camera, light, culling and depth on; then the frame mesh with
// its texture under the card's world; then everything back to the 2D frame's states.
void Enter3DMode();
void DrawFrameMesh();
void Leave3DMode();

// The loading screen's mesh step: the two meshes of "media.sfp" (58 the frame, 59 the card),
// their buffers, and the frame's texture (entry 0) in the global texture manager.
void LoadTransitionMeshes();
