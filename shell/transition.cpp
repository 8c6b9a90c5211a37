#include "shell/transition.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "interface/interface_manager.h"
#include "media/media_entries.h"
#include "media/mesh_manager.h"
#include "media/texture_manager.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"
#include "shell/screens.h"

ScreenTransition g_Transition;
gfx::TextureId g_pCaptureTexture = 0;
int g_nFrameMesh = -1, g_nScreenMesh = -1, g_nFrameTexture = -1;
QuadVertex g_FullScreenQuad[4];
float g_fFlipScale = 0.0f;
Vec3 g_vFlipAngles = {0, 0, 0};
Vec3 g_vFlipPosition = {0, 0, 0};

namespace {

constexpr float kPi = 3.14159265f;
// The flip's camera: its distance from the card, and its vertical field of view (not quite pi/4:
// the card's scale of 85 is measured for it).
constexpr float kCameraDistance = 2500.0f, kFieldOfView = 0.785375f;
constexpr uint32_t kBlack = 0x000000u, kWhite = 0xFFFFFFu;

// ---- timing -------------------------------------------------------------------------------------

float PhaseSpeed(int nKind, int nPhase) {
  static const float kFlip[4] = {10.0f, 1.0f, 0.8f, -2.0f};
  switch (nKind) {
    case TRANSITION_FADE: return 3.0f;
    case TRANSITION_ZOOM: return nPhase == 0 ? 10.0f : 2.0f;
    default: return kFlip[nPhase];
  }
}

int SwitchPhase(int nKind) { return nKind == TRANSITION_FLIP ? 3 : 1; }
int LastPhase(int nKind) { return nKind == TRANSITION_FLIP ? 3 : 1; }

// Last in every step that calls it: SetScreen may start a transition of its own.
void Switch() {
  g_Transition.bSwitched = true;
  SetScreen(g_Transition.nTargetScreen, g_Transition.nArgA, g_Transition.nArgB);
}

void Stop() {
  g_Transition.fProgress = 0.0f;
  g_Transition.bRunning = false;
}

// The windows close with their fade while the card shrinks; the interface runs once with the
// transition off, so it treats the close as it would any other.
void EndFlipFreeze(float dt) {
  g_Transition.fProgress = 0.0f;
  g_Transition.nPhase = 1;
  g_Transition.bRunning = false;
  g_InterfaceManager.CloseAllWindows(false);
  g_InterfaceManager.Update(dt, 0.0f);
  g_Transition.bRunning = true;
}

void EndPhase(float dt) {
  ScreenTransition& t = g_Transition;
  const bool bLast = t.nPhase == LastPhase(t.nKind);
  if (bLast) return Stop();
  if (t.nKind == TRANSITION_FLIP && t.nPhase == 0) return EndFlipFreeze(dt);
  t.nPhase += 1;
  if (t.nKind == TRANSITION_FLIP && t.nPhase == 2) {
    t.fProgress = 0.0f;
    return;
  }
  // The flip's last phase runs its progress back down from 1.
  t.fProgress = t.nKind == TRANSITION_FLIP ? 1.0f : 0.0f;
  Switch();
}

// ---- drawing ------------------------------------------------------------------------------------

void DrawQuad(gfx::TextureId texture, uint32_t argb) {
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTexture(0, texture);
  SetQuadColour(argb);
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, g_FullScreenQuad, 4);
}

// The capture's 400x300 centred on the screen: at scale 2 it covers the screen exactly.
void DrawZoom(float fScale, float fAlpha) {
  const Rect source{0, 0, 400, 300};
  const Vec3 centre{200.0f, 150.0f, 0.0f};
  gfx::SetTransform(g_pSprite, Affine2D(fScale, fScale, 0.0f, 400.0f, 300.0f));
  gfx::Draw(g_pSprite, g_pCaptureTexture, &source, &centre, nullptr, ArgbWithAlpha(kWhite, fAlpha));
  gfx::SetTransform(g_pSprite, g_mIdentity);
}

// A mesh that failed, or whose id went with a destroyed device, draws nothing.
void DrawMeshWith(int nMesh, gfx::TextureId texture) {
  const CMeshManager::Mesh* pMesh = g_MeshManager.GetMesh(nMesh);
  if (!pMesh) return;
  gfx::SetTexture(0, texture);
  gfx::DrawMesh(pMesh->m_pVB, pMesh->m_pIB, pMesh->m_nVertexCount, pMesh->m_nFaceCount);
}

void DrawCard(float fScale, float fYaw) {
  g_vFlipPosition = {0.0f, 0.0f, 0.0f};
  g_vFlipAngles = {fYaw, 0.0f, 0.0f};
  g_fFlipScale = fScale;
  Enter3DMode();
  DrawFrameMesh();
  DrawMeshWith(g_nScreenMesh, g_pCaptureTexture);
  Leave3DMode();
}

// Black over the card's reach alone: the rest of the frame is the clear's black, which black at
// any alpha leaves as it is.
void DrawDarkening(const Rect& r, uint32_t argb) {
  if (r.left <= 0 && r.top <= 0 && r.right >= 800 && r.bottom >= 600) return DrawQuad(0, argb);
  const float x0 = float(r.left), y0 = float(r.top), x1 = float(r.right), y1 = float(r.bottom);
  const QuadVertex quad[4] = {{x0, y0, 0, 1, argb, 0, 0},
                              {x1, y0, 0, 1, argb, 0, 0},
                              {x0, y1, 0, 1, argb, 0, 0},
                              {x1, y1, 0, 1, argb, 0, 0}};
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTexture(0, 0);
  gfx::DrawScreen(gfx::Primitive::TriangleStrip, quad, 4);
}

void RenderFlip(const ScreenTransition& t) {
  switch (t.nPhase) {
    case 0: DrawQuad(g_pCaptureTexture, ArgbWithAlpha(kWhite, t.fProgress)); break;
    case 1: DrawCard(85.0f - 70.0f * t.fProgress, 0.0f); break;
    case 2: {
      const float fScale = 15.0f - 13.0f * t.fProgress;
      DrawCard(fScale, -2.0f * kPi * t.fProgress);
      DrawDarkening(FlipReach(fScale), ArgbWithAlpha(kBlack, t.fProgress));
      break;
    }
    default: DrawQuad(0, ArgbWithAlpha(kBlack, t.fProgress)); break;
  }
}

}  // namespace

// ---- the full-screen quad and the flip's state --------------------------------------------------

Rect FlipReach(float fScale) {
  const Rect whole{0, 0, 800, 600};
  if (!g_InterfaceManager.m_Windows.empty() || g_InterfaceManager.m_fTooltipAlpha > 0.0f)
    return whole;
  float fRadius = 0.0f;
  for (int nMesh : {g_nFrameMesh, g_nScreenMesh})
    if (const CMeshManager::Mesh* pMesh = g_MeshManager.GetMesh(nMesh))
      fRadius = std::max(fRadius, pMesh->m_fRadius);
  // The sphere round both meshes, centred where the card turns, seen from the camera: its
  // outline's angle from the view's axis is asin(r / distance).
  const float r = fRadius * std::fabs(fScale);
  if (!(r < 0.9f * kCameraDistance)) return whole;
  const float fPixelsPerTan = 300.0f / std::tan(kFieldOfView / 2.0f);
  const float fReach = r / std::sqrt(kCameraDistance * kCameraDistance - r * r) * fPixelsPerTan;
  const int n = int(std::ceil(fReach)) + 3;  // the pixel centres' half pixel, and rounding
  return {std::max(0, 400 - n), std::max(0, 300 - n), std::min(800, 400 + n),
          std::min(600, 300 + n)};
}

void InitFullScreenQuad() {
  // 400/512 and 300/512: the capture's corner of the texture.
  const float u = 0.78125f, v = 0.5859375f;
  g_FullScreenQuad[0] = {0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f};
  g_FullScreenQuad[1] = {800.0f, 0.0f, 0.0f, 1.0f, 0, u, 0.0f};
  g_FullScreenQuad[2] = {0.0f, 600.0f, 0.0f, 1.0f, 0, 0.0f, v};
  g_FullScreenQuad[3] = {800.0f, 600.0f, 0.0f, 1.0f, 0, u, v};
}

void SetQuadColour(uint32_t argb) {
  for (QuadVertex& vertex : g_FullScreenQuad) vertex.argb = argb;
}

void ResetFlipState() {
  g_fFlipScale = 0.0f;
  g_vFlipAngles = {0.0f, 0.0f, 0.0f};
  g_vFlipPosition = {0.0f, 0.0f, 0.0f};
}

void ResetTransitionState() {
  g_Transition = ScreenTransition{};
  g_pCaptureTexture = 0;
  g_nFrameMesh = g_nScreenMesh = g_nFrameTexture = -1;
  for (QuadVertex& vertex : g_FullScreenQuad) vertex = QuadVertex{};
  ResetFlipState();
}

// ---- the transition -----------------------------------------------------------------------------

void ChangeScreen(int nScreen, int a, int b, int nKind) {
  ScreenTransition& t = g_Transition;
  t.fProgress = 0.0f;
  t.nTargetScreen = nScreen;
  t.nArgA = a;
  t.nArgB = b;
  t.nPhase = 0;
  t.bRunning = true;
  t.bSwitched = false;
  // An unknown kind would never end: it is a fade.
  t.nKind = (nKind == TRANSITION_FLIP || nKind == TRANSITION_ZOOM) ? nKind : TRANSITION_FADE;
  g_InterfaceManager.HideTooltip();
  if (!(g_wDeviceCaps & DEVCAPS_CAPTURE_TEXTURE))
    t.nKind = TRANSITION_FADE;
  else if (t.nKind != TRANSITION_FADE && saveBackBuffer() < 0)
    t.nKind = TRANSITION_FADE;
  t.bRecapture = t.nKind != TRANSITION_FADE;
}

void UpdateScreenTransition(float dt) {
  ScreenTransition& t = g_Transition;
  if (!t.bRunning) return;
  // A phase written past the switch (the flip started at its second phase that fell back to a
  // fade) switches first; its uncovering runs from the next frame on.
  if (!t.bSwitched && t.nPhase >= SwitchPhase(t.nKind)) return Switch();
  if (t.nPhase < 0 || t.nPhase > LastPhase(t.nKind)) return Stop();
  t.fProgress += PhaseSpeed(t.nKind, t.nPhase) * dt;
  const bool bFlipReturn = t.nKind == TRANSITION_FLIP && t.nPhase == 3;
  if (bFlipReturn ? t.fProgress <= 0.0f : t.fProgress >= 1.0f) EndPhase(dt);
}

void RenderScreenTransition(float dt, float fTime) {
  ScreenTransition& t = g_Transition;
  if (!t.bRunning || !g_pSprite) return;
  gfx::Flush(g_pSprite);
  // A copy that fails now keeps ChangeScreen's.
  if (t.bRecapture) {
    t.bRecapture = false;
    saveBackBuffer();
  }
  switch (t.nKind) {
    case TRANSITION_FADE:
      DrawQuad(0, ArgbWithAlpha(kBlack, t.nPhase == 0 ? t.fProgress : 1.0f - t.fProgress));
      break;
    case TRANSITION_ZOOM:
      if (t.nPhase == 0)
        DrawZoom(2.0f, t.fProgress);
      else
        DrawZoom(2.0f + 3.0f * t.fProgress, 1.0f - t.fProgress);
      break;
    default: RenderFlip(t); break;
  }
}

int saveBackBuffer() {
  if (!gfx::HasDevice()) {
    LogError("Failed getting d3dDevice in saveBackBuffer()\n");
    return gfx::kFail;
  }
  // The frame target still holds the last frame drawn: the capture never reads a presented
  // buffer, whose content is undefined.
  return gfx::CopyFrameToTexture(g_pCaptureTexture, Rect{0, 0, 400, 300});
}

// ---- the 3D pass --------------------------------------------------------------------------------

void Enter3DMode() {
  gfx::Flush(g_pSprite);
  gfx::SetShading(gfx::Shade::Smooth);
  gfx::SetTransform(gfx::Matrix::Projection,
                    PerspectiveFovLH(kFieldOfView, 4.0f / 3.0f, 1.0f, 10000.0f));
  gfx::SetTransform(gfx::Matrix::View, LookAtLH({0, 0, -kCameraDistance}, {0, 0, 0}, {0, 1.0f, 0}));
  gfx::SetCulling(gfx::Cull::CounterClockwise);
  gfx::SetLighting(true);
  gfx::SetDepthTest(true);
  gfx::SetDepthWrite(true);
  gfx::SetNormalizeNormals(true);
  gfx::SetFilter(0, gfx::Filter::Linear);
  gfx::EnableLight(true);
}

void DrawFrameMesh() {
  const Mat4 world = Scaling(g_fFlipScale, g_fFlipScale, g_fFlipScale) *
                     RotationYawPitchRoll(g_vFlipAngles.x, g_vFlipAngles.y, g_vFlipAngles.z) *
                     Translation(g_vFlipPosition.x, g_vFlipPosition.y, g_vFlipPosition.z);
  gfx::SetTransform(gfx::Matrix::World, world);
  DrawMeshWith(g_nFrameMesh, g_TextureManager.GetTexture(g_nFrameTexture));
}

void Leave3DMode() {
  gfx::SetShading(gfx::Shade::Flat);
  gfx::EnableLight(false);
  gfx::SetCulling(gfx::Cull::None);
  gfx::SetLighting(false);
  gfx::SetDepthTest(false);
  gfx::SetDepthWrite(false);
  gfx::SetNormalizeNormals(false);
  gfx::SetAlphaTest(false);
  gfx::SetTransform(gfx::Matrix::World, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::View, g_mIdentity);
  gfx::SetTransform(gfx::Matrix::Projection, g_mOrtho);
  gfx::SetMaterial(g_Material);
}

void LoadTransitionMeshes() {
  g_MeshManager.AddMesh(u"media.sfp", MediaEntry(MEDIA_FLIP_MESH), g_nFrameMesh);
  g_MeshManager.AddMesh(u"media.sfp", MediaEntry(MEDIA_SCREEN_MESH), g_nScreenMesh);
  g_MeshManager.CreateBuffers();
  g_TextureManager.AddTexture(u"media.sfp", MediaEntry(MEDIA_FLIP_FRAME), FORMAT_A8R8G8B8,
                              g_nFrameTexture);
}
