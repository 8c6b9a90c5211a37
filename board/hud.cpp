// CLevel::RenderHud: the head-up display over the board, in screen space and in this order: the
// time gauge (timed play only), the two dials with their flashes and needles, the streak display,
// the four tool buttons, the texts, the lit menu button, then the additive pass of charge
// flashes, pulsing charge icons and charge gauges. Every piece slides with the exit factor e:
// at e = 1 it is 180 pixels above its place (the gauge also 90 to the right), out of view.
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "board/board_effects.h"
#include "board/board_render.h"
#include "board/hud_layout.h"
#include "interface/economy.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/sprite_draw.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF888888u;
constexpr int kNoLimit = -1;
constexpr int kChargeGaugeHeight = 47;

const CSpriteBank& Hud() { return g_InterfaceManager.m_IngameSprites; }

// A frame drawn from `cut` pixels below its top, `shown` pixels tall, with the instance moved
// down so the part drawn stays where it lies in the whole frame: a fill standing on its bottom.
void DrawLowerPart(int animation, int step, float x, float y, int cut, int shown, uint32_t argb) {
  CSpriteAnim a;
  a.Init(animation, 0, 0);
  a.m_nStep = step;
  a.m_fX = x, a.m_fY = y;
  a.m_dwColour = argb;
  a.DrawSub(Hud(), 0, cut, kNoLimit, shown);
}

// The colour of the items that charge tool i.
uint32_t ToolColour(const CLevel& l, int i) {
  const int type = l.m_Palette[i];
  return type >= 0 && type < 14 ? g_ItemColours[type] : kWhite;
}

int Charges(const CLevel& l, int i) { return std::min<int>(l.m_nCharges[i], 3); }

void RenderTimeGauge(const CLevel& l, float e) {
  const float x = std::trunc(kHudTimeFill.x + 90 * e), y = std::trunc(kHudTimeFill.y - 180 * e);
  CSpriteAnim fill;
  fill.Init(2, 0, 0);
  fill.m_nStep = 1;
  const float h = static_cast<float>(fill.GetHitBox(Hud()).h);
  const float left =
      l.m_fTimeLimit > 0 ? std::fmax(1 - l.m_fTimeUsed / l.m_fTimeLimit, 0.0f) : 0.0f;
  const float shown = h * left, top = y + (h - shown);
  DrawLowerPart(2, 1, x, top, TruncToInt(h - shown), TruncToInt(shown), kWhite);
  DrawBankStep(Hud(), 2, 2, kHudTimeSurfaceX + 90 * e, top, kWhite);
  for (int i = 0; i < 5; ++i) {
    const GaugeBubble& b = l.m_Bubbles[i];
    if (b.vy < 0) DrawBankStep(Hud(), 2, 3 + i % 3, 90 * e + b.x, b.y - 180 * e, 0x88FFFFFFu);
  }
  DrawBankStep(Hud(), 2, 0, 90 * e, -180 * e, kWhite);
}

// The dug dial on the left and the streak dial on the right, their needles turning about their
// pivots between the faces and the frame.
void RenderDials(const CLevel& l, float e) {
  const float top = std::trunc(-180 * e);
  DrawBankStep(Hud(), 0, 2, 0, top, kWhite);
  DrawBankStep(Hud(), 0, 3, 0, top, kWhite);
  if (l.m_fStreakFlash > 0 || l.m_fDigFlash > 0) {
    SetAdditive(true);
    if (l.m_fDigFlash > 0) DrawBankStep(Hud(), 0, 2, 0, top, White(l.m_fDigFlash));
    if (l.m_fStreakFlash > 0) DrawBankStep(Hud(), 0, 3, 0, top, White(l.m_fStreakFlash));
  }
  SetAdditive(false);
  DrawBankStepAt(Hud(), 0, 5, 1, 2.9f * l.m_fShownDug - 2.0f, kHudDugDial.x,
                 kHudDugDial.y - 180 * e, kWhite);
  DrawBankStepAt(Hud(), 0, 4, 1, 2.0f - 2.9f * static_cast<float>(l.m_nStreak) / 6,
                 kHudStreakDial.x, kHudStreakDial.y - 180 * e, kWhite);
  DrawBankStep(Hud(), 0, 0, 0, -180 * e, kWhite);
  DrawBankStep(Hud(), 1, 0, 0, top, White(std::fmax(1 - l.m_fStreakGlow, 0.0f)));
  DrawBankStep(Hud(), 1, 1, 0, top, White(std::fmin(l.m_fStreakGlow, 1.0f)));
}

// A tool not enabled yet shows the padlock; the armed tool shows its charges in grey.
void RenderToolButtons(const CLevel& l, float e) {
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(g_ToolIconPositions[i].dx);
    const float y = static_cast<float>(g_ToolIconPositions[i].dy) - 180 * e;
    DrawBankStep(Hud(), 3 + i, 0, 0, std::trunc(-180 * e), ToolColour(l, i));
    if (Charges(l, i) > 0)
      DrawBankStep(Hud(), 3 + i, Charges(l, i) + 2, x, y, l.m_nSelectedTool == i ? kGrey : kWhite);
    if (!IsToolEnabled(i)) DrawBankStep(Hud(), 3 + i, 6, x, y, kWhite);
  }
}

void DrawHudString(int font, float x, float y, int id) {
  g_Fonts[font].DrawString(TruncToInt(x), TruncToInt(y), id, kWhite,
                           FONT_ALIGN_CENTER | FONT_ANCHOR_TOP, nullptr);
}

// The score's caption and the score with the game's total, the level's caption, the dug
// percentage and the three resources held with this level's gains.
void RenderTexts(float e) {
  const HudPoint caption = kHudScoreCaption, dug = kHudDugPercent;
  const float captionScale = kHudScoreCaptionScale, dugScale = kHudDugPercentScale;
  SetSpriteTransform(Affine2D(captionScale, captionScale, 0, caption.x, caption.y - 180 * e));
  DrawHudString(1, 0, 0, 75);
  SetSpriteTransform(g_mIdentity);
  DrawHudString(1, kHudScore.x, std::trunc(kHudScore.y - 180 * e), 50);
  DrawHudString(2, kHudLevelName.x, std::trunc(kHudLevelName.y - 180 * e), 96);
  SetSpriteTransform(Affine2D(dugScale, dugScale, 0, dug.x, dug.y - 180 * e));
  DrawHudString(2, 0, std::trunc(-180 * e), 97);
  SetSpriteTransform(g_mIdentity);
  for (int i = 0; i < 3; ++i)
    DrawHudString(2, kHudCounterX[i], std::trunc(kHudCounterY - 180 * e), 45 + 2 * i);
}

// The charge gauge fills from the bottom of its 47-pixel picture as matched items come in; a
// tool with three charges shows the full glow instead. Drawn twice for strength.
void RenderChargeGauge(const CLevel& l, int i, float e, uint32_t argb) {
  const float x = static_cast<float>(g_ToolIconPositions[i].dx);
  const float y = static_cast<float>(g_ToolIconPositions[i].dy) - 180 * e;
  if (Charges(l, i) >= 3) {
    for (int k = 0; k < 2; ++k) DrawBankStep(Hud(), 3 + i, 1, x, y, argb);
    return;
  }
  const float empty = 1 - l.m_fChargeAcc[i] / g_ToolChargeThresholds[i];
  const int cut = std::clamp(TruncToInt(empty * kChargeGaugeHeight), 0, kChargeGaugeHeight);
  for (int k = 0; k < 2; ++k)
    DrawLowerPart(3 + i, 1, x, y + static_cast<float>(cut), cut, kChargeGaugeHeight - cut, argb);
}

// The additive pass; the armed tool gets no flash, pulse or gauge.
void RenderToolGlows(const CLevel& l, float e, float clock) {
  const float wave = std::sin(4 * clock) + 1;
  for (int i = 0; i < 4; ++i) {
    if (i == l.m_nSelectedTool) continue;
    if (l.m_fChargeFlash[i] > 0)
      DrawBankStep(Hud(), 3 + i, 0, 0, std::trunc(-180 * e),
                   ArgbWithAlpha(ToolColour(l, i) & 0xFFFFFFu, l.m_fChargeFlash[i]));
    const float x = static_cast<float>(g_ToolIconPositions[i].dx);
    const float y = static_cast<float>(g_ToolIconPositions[i].dy) - 180 * e;
    if (Charges(l, i) > 0) DrawBankStep(Hud(), 3 + i, Charges(l, i) + 2, x, y, White(wave * 0.25f));
    RenderChargeGauge(l, i, e, White(wave * 0.125f + 0.25f));
  }
}

bool MouseOnMenuButton() { return kHudMenuButton.Contains(BoardMouseX(), BoardMouseY()); }

}  // namespace

void CLevel::RenderHud(float clock) {
  if (m_nState >= Results) return;
  const float e = m_fExitFactor;
  SetSpriteTransform(g_mIdentity);
  if (IsTimedPlay(g_Progress)) RenderTimeGauge(*this, e);
  RenderDials(*this, e);
  RenderToolButtons(*this, e);
  RenderTexts(e);
  // The menu button stays lit while the pause menu or another modal window is up.
  const bool modal = BoardModalOpen();
  if (modal) DrawBankStep(Hud(), 0, 1, 0, std::trunc(-180 * e), kWhite);
  SetAdditive(true);
  RenderToolGlows(*this, e, clock);
  if (!modal && MouseOnMenuButton()) DrawBankStep(Hud(), 0, 1, 0, std::trunc(-180 * e), kWhite);
  SetAdditive(false);
}
