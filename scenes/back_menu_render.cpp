// The main menu's drawing, back to front: the picture, the player banner, the waving banner, the
// train, the drifting layer, the wheel, the logo, the items with their glow, the foreground and
// the breathing labels, then the smoke and sparkles.
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "base/screen_calls.h"
#include "interface/interface_manager.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "scenes/back.h"
#include "scenes/back_menu.h"

namespace {

const int kItemLabels[MENU_ITEMS] = {2, 5, 3, 103, 13};

void DrawWhole(const CSpriteBank& bank, int nAnimation, int nStep, float x, float y) {
  DrawBankStep(bank, nAnimation, nStep, x, y, 0xFFFFFFFFu);
}

// The picture zooms from 1.3 to 1.0 about the screen centre while the menu fades in.
Mat4 OpeningZoom(float fFade) {
  if (!(fFade > 0.0f)) return Identity();
  const float z = 1.0f + 0.3f * (1.0f - std::sin(fFade * 1.5707964f + 1.5707964f));
  return Scaling(z, z, 1.0f) *
         Translation((z - 1.0f) * 800.0f * -0.5f, (z - 1.0f) * 600.0f * -0.5f, 0.0f);
}

void DrawPlayerBanner() {
  g_InterfaceManager.DrawPanel(3, 220, 10, 360, 40, -1, 0.7f);
  const bool bLit = !g_Transition.bRunning && !MenuWindowOpen() && MouseOnPlayerBanner();
  g_Fonts[1].DrawString(400, 5, 92, 0xFFFFFFFFu, FONT_ALIGN_CENTER, nullptr);
  g_Fonts[2].DrawString(400, 30, 93, bLit ? 0xFFCCCCFFu : 0xFFFFFFFFu, FONT_ALIGN_CENTER, nullptr);
}

uint32_t WhiteAt(float a) { return uint32_t(TruncToInt(a * 255.0f)) << 24 | 0xFFFFFFu; }

uint32_t Grey(float fGlow) {
  const uint32_t v = uint32_t(TruncToInt((1.0f + 0.4f * fGlow) * 255.0f));
  return 0xFF000000u | v << 16 | v << 8 | v;
}

// Labels breathe slightly, shrink to fit three quarters of their item, grow with its glow and
// ride up with it.
void DrawLabel(const CSpriteBank& bank, int i, float fGlow, float t) {
  if (!g_pStrings) return;
  const SpriteHitBox box = MenuItemBox(bank, i);
  const CBitmapFont& font = g_Fonts[i == 0 ? 0 : 1];
  const float fBase = i == 0 ? 0.8f : 1.0f;
  const int nWidth = font.GetTextWidth(g_pStrings->GetGlyphs(kItemLabels[i]),
                                       g_pStrings->GetLength(kItemLabels[i]));
  const float fBreath = 0.01f * std::sin(2.0f * t);
  float s = fBase + fBreath;
  if (nWidth > 0) s = std::min(s, 0.75f * float(box.w) / float(nWidth) + fBreath);
  s += 0.03f * fGlow;
  const float ax = float(box.x) + float(box.w) / 2.0f;
  const float ay = float(box.y) + float(box.h) / 2.0f + 2.0f + (i == 0 ? 5.0f : 0.0f);
  const float H = float(g_Fonts[1].m_nLineHeight);
  SetSpriteTransform(Affine2D(s, s, 0.0f, ax, ay + 0.2f * H * s - fGlow));
  font.DrawString(0, 0, kItemLabels[i], 0xFFFFFFFFu, FONT_ALIGN_CENTER | FONT_ANCHOR_TOP, nullptr);
}

}  // namespace

void CBack::RenderMenu(float t) {
  const Mat4 world = OpeningZoom(m_fFade);
  SetWorld(world);
  DrawWhole(m_Bank, 0, 0, 0.0f, 0.0f);
  DrawPlayerBanner();
  FlushSprites();
  const Vec2 wave{10.0f * std::sin(2.0f * t), 5.0f * std::cos(t)};
  for (CBannerMesh* p : m_BannerMeshes) p->Draw(t, &wave, &world);
  DrawWhole(m_Bank, 0, 3, 0.0f, 0.0f);
  DrawWhole(m_Bank, 6, 0, 800.0f - 238.0f * m_fTimer / 5.0f, 444.0f + 92.0f * m_fTimer / 5.0f);
  DrawWhole(m_Bank, 6, 1, 0.0f, 0.0f);
  // The clouds drift a few pixels at most, on whole pixels: drawn texel for pixel, the sky under
  // a window changes only on the frames they step, not on every frame.
  DrawWhole(m_Bank, 0, 1, std::round(4.0f + 4.0f * std::sin(t)),
            std::round(4.0f * std::cos(1.4f * t) - 4.0f));
  DrawBankStepAt(m_Bank, 0, 2, 1.0f, -t / 2.0f, 620.0f, 326.0f, 0xFFFFFFFFu);
  DrawWhole(m_Bank, 4, 0, 610.0f, 150.0f);
  RenderMenuItems(t);
  DrawWhole(m_Bank, 1, 0, 0.0f, 0.0f);
  for (int i = 0; i < MENU_ITEMS; ++i) DrawLabel(m_Bank, i, m_fGlow[i], t);
  SetSpriteTransform(g_mIdentity);
  g_ParticleManager.Render(2, false);
  g_ParticleManager.Render(4, true);
}

// The items rise by their glow (at most a pixel) and darken while pressed; the lit ones and the
// logo's glow are laid on again additively.
void CBack::RenderMenuItems(float t) {
  for (int i = 0; i < MENU_ITEMS; ++i) {
    SetSpriteTransform(Translation(0.0f, -m_fGlow[i], 0.0f));
    DrawBankStep(m_Bank, 2, i, 0.0f, 0.0f, m_fGlow[i] < 0.0f ? Grey(m_fGlow[i]) : 0xFFFFFFFFu);
  }
  SetSpriteTransform(g_mIdentity);
  SetAdditive(true);
  DrawBankStep(m_Bank, 4, 1, 610.0f, 150.0f, WhiteAt((std::sin(t) + 1.0f) * 0.5f));
  for (int i = 0; i < MENU_ITEMS; ++i) {
    if (!(m_fGlow[i] > 0.0f)) continue;
    SetSpriteTransform(Translation(0.0f, -m_fGlow[i], 0.0f));
    DrawBankStep(m_Bank, 2, i, 0.0f, 0.0f, WhiteAt(m_fGlow[i] * 0.5f));
  }
  SetAdditive(false);
  SetSpriteTransform(g_mIdentity);
}
