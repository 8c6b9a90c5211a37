/*
 * Runs two screens over one shared background of particles, with g_fMoreGames choosing between
 * text pages over a logo and two clickable banners. UpdateCredits hands text lines to g_Level and
 * particles to g_ParticleManager; RenderCredits draws the particles, then the logo or the banners,
 * and leaves the text lines to the level. The page clock stands still while the banners are up.
 */
#include "shell/credits.h"

#include <cmath>

#include "media/bank_draw.h"
#include "board/level.h"
#include "media/bitmap_font.h"
#include "media/hit_tests.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "scenes/back.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/loading.h"

float g_fCreditsTimer = 0.0f;
float g_fMoreGames = 0.0f;

void ResetCreditsState() { g_fCreditsTimer = g_fMoreGames = 0.0f; }

namespace {

// Must stay above the last page's start, 16.5, or that page would never be added.
constexpr float kCreditsLoop = 22.0f;
constexpr float kPi = 3.14159265f;

// A page's lines take consecutive string ids from nFirstId. The second page shows 242 to 245 at
// heights 340, 390, 440 and 490.
struct CreditsPage {
  float fStart;
  float x;
  int nFirstId, nLines;
  float fFirstY, fLineStep;
};

// Each page's first line is its heading (font 1); the others are names (font 0).
const CreditsPage kPages[] = {
    {0.5f, 200.0f, 240, 2, 340.0f, 50.0f},  {4.5f, 600.0f, 242, 4, 340.0f, 50.0f},
    {8.5f, 200.0f, 246, 3, 340.0f, 50.0f},  {12.5f, 600.0f, 249, 6, 280.0f, 50.0f},
    {16.5f, 200.0f, 255, 6, 280.0f, 50.0f},
};

// The target is held by pointer, so its text is read at the click and may be filled in after this
// table is built.
struct Banner {
  int left, top, step, textId;
  const std::u16string* pTarget;
};
const Banner kBanners[] = {{100, 100, 0, 36, &g_szMoreGamesTarget1},
                           {450, 100, 1, 37, &g_szMoreGamesTarget2}};
constexpr int kBannerW = 256, kBannerH = 225;

float Fraction() { return float(crt::Random()) / 32767.0f; }

void AddPage(const CreditsPage& page) {
  for (int i = 0; i < page.nLines; ++i)
    g_Level.AddTextLine(10, page.x, page.fFirstY + i * page.fLineStep, page.nFirstId + i,
                        i == 0 ? 1 : 0, 1.0f, 4.0f, 0xFFFFFFFFu);
}

// A page is added in the frame whose step crosses its start: going from 4.49 to 4.51 adds the page
// at 4.5, once per loop. The wrap drops the remainder and adds nothing, since no page starts at 0.
void UpdatePages(float dt) {
  const float prev = g_fCreditsTimer;
  g_fCreditsTimer += dt;
  if (g_fCreditsTimer >= kCreditsLoop) g_fCreditsTimer = 0.0f;
  for (const CreditsPage& page : kPages)
    if (prev < page.fStart && page.fStart <= g_fCreditsTimer) AddPage(page);
}

void UpdateBanners() {
  if (g_nLeftButton != BTN_PRESSED) return;
  for (const Banner& b : kBanners)
    if (IsPointInRect(g_nMouseX, g_nMouseY, b.left, b.top, kBannerW, kBannerH))
      os::OpenWebAddress(*b.pTarget);
}

// One angle serves both position and velocity, so a particle starts 30 pixels from (400, 160) and
// flies straight outwards. `u` ties the rest together: at 1 it has speed 150, life 3 and scale 8,
// at 0 speed 100, life 4 and scale 5.
void AddGlow() {
  const float theta = float(crt::Random()) / (32767.0f / (2.0f * kPi));
  const float u = Fraction();
  const float speed = 100.0f + 50.0f * u;
  const Vec2 pos{400.0f + 30.0f * std::cos(theta), 160.0f + 30.0f * std::sin(theta)};
  const Vec2 vel{speed * std::cos(theta), speed * std::sin(theta)};
  const float rotation = Fraction() * kPi;
  const float spin = Fraction() * 2.0f - 1.0f;
  // Gives 127 to 255, so the colours stay bright.
  auto channel = [] { return uint32_t(TruncToInt((crt::Random() / 65534.0 + 0.5) * 255.0)); };
  const uint32_t r = channel(), g = channel(), b = channel();
  g_ParticleManager.AddParticle(9, 0, 0, &pos, nullptr, &vel, 4.0f - u, 5.0f + 3.0f * u, 0.4f,
                                rotation, spin, 1.0f, 1.0f, 0x33000000u | r << 16 | g << 8 | b,
                                0x40);
}

void AddSparkle() {
  const int nStep = crt::Random() % 10;
  const Vec2 pos{Fraction() * 800.0f, Fraction() * 600.0f};
  const Vec2 vel{Fraction() * 20.0f - 10.0f, Fraction() * 20.0f - 10.0f};
  const float life = 10.0f + Fraction() * 4.0f;
  const float scale = 0.4f + Fraction() * 0.4f;
  // Runs from 0 to 102, at most two fifths opaque.
  const uint32_t alpha = uint32_t(TruncToInt(crt::Random() / 81917.5 * 255.0 + 0.6));
  g_ParticleManager.AddParticle(30, 1, nStep, &pos, nullptr, &vel, life, scale, -0.1f, 0.0f, 0.0f,
                                0.3f, 0.02f, alpha << 24 | 0xFFFFFFu, 0x40);
}

// Two faint additive copies turn in opposite directions behind the logo, all bobbing 5 pixels
// about height 200. Additive drawing must end before the logo, which is blended normally.
void RenderLogo(float t) {
  const float y = 200.0f + 5.0f * std::sin(t);
  SetAdditive(true);
  DrawBankStepAt(g_ParticleManager.m_Bank, 4, 0, 5.2f, t / 6.0f, 400.0f, y, 0x33FFFFFFu);
  DrawBankStepAt(g_ParticleManager.m_Bank, 4, 0, 5.6f, -t / 8.0f, 400.0f, y, 0x33FFFFFFu);
  SetAdditive(false);
  DrawBankStep(g_Back.m_Bank, 4, 0, 400.0f, y, 0xFFFFFFFFu);
}

void RenderBanners(float t) {
  // The heading swells between 0.58 and 0.62 and tilts slightly. It is drawn at (0, 0) because the
  // transform places it; the identity must return before the banners, which use screen
  // coordinates.
  SetSpriteTransform(Affine2D(0.6f + 0.02f * std::cos(t), 0.6f + 0.02f * std::cos(t),
                              0.01f * std::sin(t), 400.0f, 40.0f));
  g_Fonts[0].DrawString(0, 0, 38, 0xFFFFFFFFu, FONT_ALIGN_CENTER, nullptr);
  SetSpriteTransform(g_mIdentity);
  for (const Banner& b : kBanners) {
    if (!IsMouseInRect(b.left, b.top, kBannerW, kBannerH)) {
      DrawBankStep(g_Back.m_Bank, 7, b.step, float(b.left), float(b.top), 0xFFFFFFFFu);
      continue;
    }
    // Without a string table the caption is skipped but the banner is still drawn.
    if (g_pStrings)
      g_Fonts[1].DrawWrapped(400, 360, 400, g_Fonts[1].m_nLineHeight,
                             g_pStrings->GetGlyphs(b.textId), g_pStrings->GetLength(b.textId),
                             0xFFFFFFFFu, nullptr, FONT_ALIGN_CENTER);
    // Under the mouse a banner lifts by 2 pixels; with the button down it drops back and darkens.
    if (g_nLeftButton != BTN_UP)
      DrawBankStep(g_Back.m_Bank, 7, b.step, float(b.left), float(b.top), 0xFFAAAAAAu);
    else
      DrawBankStep(g_Back.m_Bank, 7, b.step, float(b.left - 2), float(b.top - 2), 0xFFFFFFFFu);
  }
}

}  // namespace

void UpdateCredits(float dt) {
  if (g_fMoreGames == 0.0f)
    UpdatePages(dt);
  else
    UpdateBanners();
  // The ticks are yes-or-no for a frame, so a long frame adds no more particles than a short one.
  if (g_bTick250ms) AddGlow();
  if (g_bTick50ms) AddSparkle(), AddSparkle();
}

void RenderCredits(float t) {
  // 0x40 is the value AddGlow and AddSparkle give their particles, and it must match for them to
  // show. Drawn first, they lie behind the logo and banners.
  g_ParticleManager.Render(0x40, true);
  if (g_fMoreGames == 0.0f)
    RenderLogo(t);
  else
    RenderBanners(t);
}
