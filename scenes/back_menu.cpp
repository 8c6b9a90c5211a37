// The main menu: the town picture's train and smoke, the five items (hover glow, press, action)
// and the player banner. The windows it opens belong to the interface manager; this decides when.
#include <cmath>

#include "base/frame_input.h"
#include "base/screen_calls.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/progress.h"
#include "media/hit_tests.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "media/sound.h"
#include "media/sprite_anim.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "scenes/back_menu.h"

namespace {

constexpr int kBannerColumns = 4, kBannerRows = 3;
// How far each vertex of the banner follows the wave, row by row; the left edge is the pole.
constexpr float kBannerWeights[kBannerRows][kBannerColumns] = {
    {0.0f, 0.2f, 0.4f, 0.7f}, {0.0f, -0.2f, -0.2f, -0.7f}, {0.0f, 0.2f, 0.5f, 0.5f}};

const int kItemTooltips[MENU_ITEMS] = {9, 10, 12, 13, 14};
constexpr int kBannerTooltip = 11;
constexpr int SND_MENU_PRESS = 14;

float Fraction() { return float(crt::Random()) / 32767.0f; }
float Between(float a, float b) { return a + (b - a) * Fraction(); }

void SmokeFromEngine(float fClock) {
  const Vec2 pos{815.0f - 238.0f * fClock / 5.0f, 409.0f + 92.0f * fClock / 5.0f};
  const int nStep = crt::Random() % 2;
  const Vec2 vel{0.0f, -Between(10.0f, 15.0f)};
  const float fLife = Between(1.6f, 2.2f);
  const float fScale = Between(0.4f, 0.8f);
  const float fRotation = Between(-0.4f, 0.4f);
  const float fSpin = Between(-0.1f, 0.1f);
  g_ParticleManager.AddParticle(27, 1, nStep, &pos, nullptr, &vel, fLife, fScale, 0.2f, fRotation,
                                fSpin, 0.6f, 0.2f, 0xCCFFFFFFu, 2);
}

void FaintStar(const SpriteHitBox& box) {
  const Vec2 pos{Between(float(box.x + 10), float(box.x + box.w - 10)),
                 Between(float(box.y + 10), float(box.y + box.h - 10))};
  const float fScale = Between(0.6f, 0.8f);
  g_ParticleManager.AddParticle(1, 1, 0, &pos, nullptr, nullptr, 1.0f, fScale, 0.2f, 0.0f, 0.0f,
                                0.4f, 0.4f, 0x66FFFFFFu, 4);
}

float Toward(float v, float target, float step) {
  if (target > v) return v + step < target ? v + step : target;
  if (target < v) return v - step > target ? v - step : target;
  return v;
}

bool Moving() { return g_Transition.bRunning; }

}  // namespace

bool MenuWindowOpen() { return !g_InterfaceManager.m_Windows.empty(); }

SpriteHitBox MenuItemBox(const CSpriteBank& bank, int nItem) {
  CSpriteAnim a;
  a.Init(2, 0, 0);
  a.m_nStep = nItem;
  return a.GetHitBox(bank);
}

bool MouseOnPlayerBanner() { return IsMouseInRect(220, 0, 360, 55); }

// The menu's bank also serves the credits screen, which draws its logo from it.
int CBack::EnterMenu() {
  m_fTimer = 0.0f;
  m_fFade = 1.0f;
  int hr = m_Bank.Load(MediaEntry(MEDIA_MENU));
  if (hr < 0) return hr;
  for (int i = 0; i < MENU_ITEMS; ++i) {
    m_fPressed[i] = m_fGlow[i] = 0.0f;
    m_bActed[i] = false;
  }
  auto* pMesh = new CBannerMesh;
  if (pMesh->Init(123, 53, 5, 0, 0, m_Bank, kBannerColumns, kBannerRows)) {
    for (int j = 0; j < kBannerRows; ++j)
      for (int i = 0; i < kBannerColumns; ++i)
        pMesh->m_Weights[size_t(i + j * kBannerColumns)] = kBannerWeights[j][i];
    m_BannerMeshes.push_back(pMesh);
  } else {
    delete pMesh;  // no banner picture: the menu goes on without it
  }
  m_nSubState = 0;
  return 0;
}

void CBack::ReleaseBannerMeshes() {
  for (CBannerMesh* p : m_BannerMeshes) {
    p->Release();
    delete p;
  }
  m_BannerMeshes.clear();
}

void CBack::UpdateMenu(float dt, float t) {
  m_fFade = Toward(m_fFade, 0.0f, 2.0f * dt);
  m_fTimer += 0.5f * dt;
  if (m_fTimer > 12.0f) m_fTimer = 0.0f;  // one crossing every 24 s
  if (m_fTimer > 0.0f && m_fTimer < 5.7f && g_bTick250ms) SmokeFromEngine(m_fTimer);
  if (MenuWindowOpen()) return;  // a window freezes the menu; the train runs on
  SpawnAmbientSmoke(dt, t);
  if (!UpdateMenuItems(dt)) return;
  if (g_nLeftButton == BTN_PRESSED) OnClick(g_nMouseX, g_nMouseY);
}

// Glow and tooltips of the items and the banner, then the first finished press acts.
bool CBack::UpdateMenuItems(float dt) {
  int nHovered = -1;
  for (int i = 0; i < MENU_ITEMS; ++i) {
    const SpriteHitBox box = MenuItemBox(m_Bank, i);
    const bool bPressed = m_fPressed[i] != 0.0f;
    if (IsMouseInRect(box.x, box.y, box.w, box.h)) {
      g_InterfaceManager.ShowTooltip(kItemTooltips[i]);
      nHovered = i;
      if (!bPressed && m_fGlow[i] < 1.0f) m_fGlow[i] = Toward(m_fGlow[i], 1.0f, 10.0f * dt);
    } else if (m_fGlow[i] > 0.0f) {
      m_fGlow[i] = Toward(m_fGlow[i], 0.0f, 10.0f * dt);
    }
    if (m_fGlow[i] == 1.0f && g_bTick100ms) FaintStar(box);
    if (!bPressed) {
      if (m_fGlow[i] < 0.0f) m_fGlow[i] = Toward(m_fGlow[i], 0.0f, 10.0f * dt);
    } else {
      g_InterfaceManager.ShowTooltip(-1);
      if (m_fGlow[i] > -1.0f) m_fGlow[i] = Toward(m_fGlow[i], -1.0f, 10.0f * dt);
    }
  }
  if (MouseOnPlayerBanner())
    g_InterfaceManager.ShowTooltip(kBannerTooltip);
  else if (nHovered < 0)
    g_InterfaceManager.ShowTooltip(-1);
  if (Moving()) return true;
  for (int i = 0; i < MENU_ITEMS; ++i) {
    if (m_fPressed[i] == 0.0f || m_fGlow[i] > -1.0f) continue;
    // Once per press: an item whose window could not open stays pressed, and must not try
    // again every frame.
    if (m_bActed[i]) continue;
    m_bActed[i] = true;
    return RunMenuAction(i);
  }
  return true;
}

bool CBack::OnClick(int x, int y) {
  switch (m_nState) {
    case BS_MENU: return OnMenuClick(x, y);
    case BS_PICTUREBOARD: return OnPictureBoardClick(x, y);
    default: return false;
  }
}

bool CBack::OnMenuClick(int x, int y) {
  if (!Moving() && !MenuWindowOpen() && IsPointInRect(x, y, 220, 0, 360, 55)) {
    g_InterfaceManager.ShowTooltip(-1);
    OpenPlayerList();  // with the list's text brought up to date
  }
  for (int i = 0; i < MENU_ITEMS; ++i) {
    const SpriteHitBox box = MenuItemBox(m_Bank, i);
    if (!IsPointInRect(x, y, box.x, box.y, box.w, box.h)) {
      m_fPressed[i] = 0.0f;
      continue;
    }
    m_fPressed[i] = 1.0f;
    m_bActed[i] = false;
    if (g_pSoundManager) g_pSoundManager->Play(SND_MENU_PRESS, 0);
    if (i == 0 || i == 3) g_InterfaceManager.HideTooltip();
  }
  return false;
}

void CBack::SpawnAmbientSmoke(float, float) {
  if (g_nScreen == SCREEN_TOWN || m_nState != BS_MENU || !g_bTick1s) return;
  if (crt::Random() % 1000 >= 500) return;
  const Vec2 pos{172.0f, 65.0f};
  const float fLife = Between(2.5f, 3.5f);
  const float fScale = Between(4.0f, 5.0f);
  const float fRotation = Between(1.7f, 1.9f);
  const float fSpin = Between(-0.04f, 0.04f);
  g_ParticleManager.AddParticle(14, 0, 2, &pos, nullptr, nullptr, fLife, fScale, 1.0f, fRotation,
                                fSpin, 1.4f, 0.8f, 0xAAFFFFFFu, 4);
}
