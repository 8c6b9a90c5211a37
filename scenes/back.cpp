#include "platform/remake.h"
#include "scenes/back.h"

#include "media/bank_draw.h"
#include "media/media_entries.h"
#include "board/level.h"
#include "media/pack_file.h"
#include "media/short_of_memory.h"
#include "media/sprite_draw.h"
#include "base/log.h"

CBack g_Back;

void ResetBack() { Remake(g_Back); }

namespace {

// White at alpha trunc(a x 255), a taken inside 0..1 so a timer a hair past its end stays valid.
uint32_t Faded(float a) {
  if (!(a > 0.0f)) a = 0.0f;
  if (a > 1.0f) a = 1.0f;
  return (uint32_t(TruncToInt(a * 255.0)) << 24) | 0xFFFFFFu;
}

float Toward(float v, float target, float step) {
  if (target > v) return v + step < target ? v + step : target;
  if (target < v) return v - step > target ? v - step : target;
  return v;
}

}  // namespace

int CBack::SetState(int nState, int a, int b) {
  if (nState == m_nState && a == m_nStateArgA && b == m_nStateArgB) return 0;
  m_nStateArgA = a;
  m_nStateArgB = b;
  Cleanup();
  m_fZoomTarget = m_fZoom = 1.0f;
  m_fPanX = m_fPanY = m_fOffsetX = m_fOffsetY = 0.0f;
  int hr = 0;
  switch (nState) {
    case BS_PUBLISHERS: hr = EnterPublishers(); break;
    case BS_LOADING: hr = EnterPicture(MediaEntry(MEDIA_LOADING), "LOADING", "LOADING"); break;
    case BS_SEPPIA:
      hr = EnterPicture(MediaEntry(MEDIA_LOGO), "SEPPIA", "SEPPIA INTRO");
      m_fTimer = 1.0f;
      // Without its picture the logo is over at once, so the shell still moves on to loading
      // instead of waiting on a state that never runs.
      if (hr != 0) m_nSubState = 4;
      break;
    case BS_LEVEL_BACKDROP: hr = EnterLevelBackdrop(); break;
    case BS_MENU: hr = EnterMenu(); break;
    case BS_INTRO_COMIC:
    case BS_ENDING_COMIC: return EnterComic(nState == BS_ENDING_COMIC);
    case BS_PICTUREBOARD: hr = EnterPictureBoard(a, b); break;
    default: break;
  }
  if (hr != 0) return hr;
  m_nState = nState;
  return 0;
}

// A whole picture of "media.sfp" becomes the state's texture: 0, or the failure.
int CBack::LoadPackTexture(int nEntry) {
  int nSize = 0;
  uint8_t* pBytes = g_PackFile.ReadEntry(u"media.sfp", nEntry, nSize);
  int hr =
      pBytes ? gfx::CreateTextureFromImage({pBytes, size_t(nSize)}, &m_pTexture, nullptr) : E_FAIL;
  delete[] pBytes;
  if (hr == gfx::kOutOfMemory) NoteShortOfMemory();
  if (hr < 0 || !m_pTexture) {
    m_pTexture = 0;
    return hr < 0 ? hr : E_FAIL;
  }
  return 0;
}

// The loading picture or the logo.
int CBack::EnterPicture(int nEntry, const char* szState, const char* szPicture) {
  if (!m_pDevice) {
    LogError(
        "CBack::Could not load loading texture!(Device is NULL)  Could not change state to %s\n",
        szState);
    return 1;
  }
  int hr = LoadPackTexture(nEntry);
  if (hr != 0) {
    LogError("CBack::Could not load %s texture! Could not change state to %s\n", szPicture,
             szState);
    return hr;
  }
  m_nSubState = 0;
  m_fFade = 0.0f;
  return 0;
}

void CBack::Update(float dt, float t) {
  m_fZoom = Toward(m_fZoom, m_fZoomTarget, 0.25f * dt);
  m_fOffsetX = m_fPanX - (m_fZoom - 1.0f) * 400.0f;
  m_fOffsetY = m_fPanY - (m_fZoom - 1.0f) * 300.0f;
  switch (m_nState) {
    case BS_PUBLISHERS: UpdatePublishers(dt); break;
    case BS_LOADING:
      if (m_nSubState == 0) {
        m_fFade += dt;
        if (m_fFade >= 1.0f) {
          m_fFade = 1.0f;
          m_nSubState = 1;
        }
      }
      break;
    case BS_SEPPIA: UpdateSeppia(dt); break;
    case BS_MENU: UpdateMenu(dt, t); break;
    case BS_INTRO_COMIC:
    case BS_ENDING_COMIC: UpdateComic(dt); break;
    case BS_PICTUREBOARD: UpdatePictureBoard(dt, t); break;
    default: break;
  }
}

// The logo steps one sub-state per second; the shell skips to the fade-out on a click and leaves
// at sub-state 4.
void CBack::UpdateSeppia(float dt) {
  if (!(m_fTimer > 0.0f)) return;
  m_fTimer -= dt;
  if (m_fTimer > 0.0f) return;
  ++m_nSubState;
  m_fTimer = 1.0f;
  if (m_nSubState >= 4 && m_pTexture) {
    gfx::ReleaseTexture(m_pTexture);
    m_pTexture = 0;
  }
}

void CBack::Render(float t) {
  if (m_nState == BS_NONE) return;  // the town and an idle sequencer draw nothing here
  // The whole scene is zoomed about the screen centre and moved by the pan.
  SetWorld(Scaling(m_fZoom, m_fZoom, 0.0f) * Translation(m_fOffsetX, m_fOffsetY, 0.0f));
  switch (m_nState) {
    case BS_PUBLISHERS:
      DrawSprite(m_pTexture, {0, 0, 800, 600}, 0, 0,
                 m_nSplashPhase == SPLASH_HOLD ? 0xFFFFFFFFu : Faded(m_fSplashTimer));
      break;
    case BS_LOADING: DrawSprite(m_pTexture, {0, 0, 800, 600}, 0, 0, Faded(m_fFade)); break;
    case BS_SEPPIA: {
      uint32_t argb = 0xFFFFFFFFu;
      if (m_nSubState == 0) argb = Faded(1.0f - m_fTimer);
      if (m_nSubState == 3) argb = Faded(m_fTimer);
      if (m_nSubState < 4) DrawSprite(m_pTexture, {0, 0, 512, 512}, 144, 40, argb);
      break;
    }
    case BS_LEVEL_BACKDROP: RenderLevelBackdrop(t); break;
    case BS_MENU: RenderMenu(t); break;
    case BS_INTRO_COMIC:
    case BS_ENDING_COMIC: RenderComic(t); break;
    case BS_PICTUREBOARD: RenderPictureBoard(t); break;
    default: break;
  }
  FlushSprites();
}

void CBack::Cleanup() {
  g_Level.ClearObjects();
  m_nState = BS_NONE;
  if (m_pTexture) gfx::ReleaseTexture(m_pTexture);
  m_pTexture = 0;
  m_Bank.Unload();
  m_SplashNames.clear();
  ReleaseBannerMeshes();
}

// The meshes' own arrays go with them; the comic's bank is the screen machine's to unload.
CBack::~CBack() { ReleaseBannerMeshes(); }

void CBack::SetZoom(float fTarget, float fPanX, float fPanY) {
  m_fZoomTarget = fTarget;
  m_fPanX = fPanX;
  m_fPanY = fPanY;
}

int CBack::OnResetDevice() {
  m_pDevice = gfx::GetDevice();
  int hr = m_Comic.m_Bank.OnCreateDevice(m_pDevice);
  int hrScene = m_Bank.OnCreateDevice(m_pDevice);
  return hr < 0 ? hr : hrScene;
}

void CBack::OnLostDevice() {
  m_Comic.m_Bank.OnLostDevice();
  m_Bank.OnLostDevice();
}

void CBack::OnDestroyDevice() {
  Cleanup();
  m_Comic.m_Bank.OnDestroyDevice();
  m_Bank.OnDestroyDevice();
  m_pDevice = nullptr;
}
