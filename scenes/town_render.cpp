// The town's drawing: map, buildings and visitors in depth order, smoke, the hint bubble, and the
// town's bars, buttons and hover panels. It reads the town's state and changes nothing else.
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "base/frame_input.h"
#include "interface/economy.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/sprite_anim.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

namespace {

constexpr int kCentreTop = 0x12;  // FONT_ALIGN_CENTER | FONT_ANCHOR_TOP: the line sits on y
constexpr int kEndX = FONT_RETURN_END_X;
constexpr int kEndXLeft = 9;  // as the panels pass it: FONT_RETURN_END_X, left aligned

void Text(int nFont, int x, int y, int nId, uint32_t dwColour, int nFlags) {
  g_Fonts[nFont].DrawString(x, y, nId, dwColour, nFlags, nullptr);
}

const CSpriteBank& Ingame() { return g_InterfaceManager.m_IngameSprites; }

uint32_t Rgb(float a, uint32_t rgb) { return ArgbWithAlpha(rgb, a); }

// Maps glow -1, 0 and 1 to grey levels 153, 204 and 255. A press drives the glow down to -1, so a
// button drawn with this darkens while its press plays out. The clamp keeps the level within one
// byte.
uint32_t Grey(float glow) {
  const uint32_t v = uint32_t(std::clamp((0.8f + 0.2f * glow) * 255.0f, 0.0f, 255.0f));
  return 0xFF000000u | v << 16 | v << 8 | v;
}

constexpr int kCounterX[3] = {520, 624, 729};

}  // namespace

// The order of the calls is the depth order. The numbers given to the particle manager are the
// ones the effects were created with: 0x20 for chimney and fire smoke, which lies under the
// buildings, 2 for the smoke of building 11's vehicle, 4 for building smoke and 0x40 for flashes.
// Plain blending is set again after the additive layers so that the pictures that follow are drawn
// normally.
void CTown::Render(float fTime) {
  // 1. the entry zoom about the screen's centre, from 1.3 down to 1.0
  Mat4 world = g_mIdentity;
  if (m_nIntro == 1) {
    // Timer 1 gives sin(pi) = 0 and z = 1.3; timer 0 gives sin(pi/2) = 1 and z = 1. The
    // translation holds the point (400, 300) still: at z = 1.3, x becomes 520 - 120 = 400.
    const float z = 1 + 0.3f * (1 - std::sin(1.5707964f * m_fIntroTimer + 1.5707964f));
    world = Scaling(z, z, 0) * Translation(-(z - 1) * 400, -(z - 1) * 300, 0);
  }
  SetWorld(world);
  // 2-6. the map, smoke, the depth-ordered pictures and the foreground
  DrawBankStep(m_MapBank, 0, 0, 0, 0, 0xFFFFFFFF);
  g_ParticleManager.Render(0x20, true);
  SetAdditive(false);
  RenderDrawList(fTime);
  DrawBankStep(m_MapBank, 2, 1, 0, 0, 0xFFFFFFFF);
  g_ParticleManager.Render(2, false);
  g_ParticleManager.Render(4, true);
  SetAdditive(false);
  RenderHint();
  RenderTopBar();
  RenderBuildBar(fTime);
  RenderPlayPanel();
  for (int k = 0; k < 5; ++k) RenderSlotPanel(k);
  // 12. unzoomed: the flashes of the counters and the play button, and every text particle
  SetWorld(g_mIdentity);
  g_ParticleManager.Render(0x40, true);
  SetAdditive(false);
  g_ParticleManager.RenderTexts(0xFF, false);
}

void CTown::RenderDrawList(float fTime) {
  for (int i = 0; i < g_nTownDrawItems; ++i) {
    const CTownDrawItem& item = g_TownDrawList[i];
    if (item.kind == TD_VISITOR) {
      DrawVisitor(item.index);
      continue;
    }
    const int j = item.index;
    // The index goes into m_fStepAlpha next, so it must lie within that array.
    if (j < 0 || j >= TOWN_MAX_STEPS) continue;
    const float alpha = m_fStepAlpha[j];
    DrawBankStep(m_MapBank, 1, j, 0, 0, White(alpha));
    // Drawn straight after step 28, the turning part takes that step's place in the depth order,
    // and by sharing its alpha it fades in with it.
    if (j == 28 && IsBuildingBought(7))
      DrawBankStepAt(m_MapBank, 3, 0, 1, -fTime / 5, 452, 471, White(alpha));
    if (j == 3 && IsBuildingBought(11) && m_fBuilding11Clock < 1.2f) {
      // The clock gains 1 in 10 s, so the vehicle is drawn for the first 12 s of the cycle. At t =
      // 0.5 it stands at (646, 195), cut to whole pixels. UpdateBuilding11 moves the smoke by the
      // same 396 and 229 per unit; change both together or the smoke drifts off the vehicle.
      const float t = m_fBuilding11Clock;
      DrawBankStep(m_MapBank, 2, 0, float(int(448 + 396 * t)), float(int(81 + 229 * t)),
                   0xFFFFFFFF);
    }
  }
}

void CTown::RenderHint() {
  // The bubble shows for the first 4 s after a hint is chosen. The index is tested against the
  // list before it is used.
  if (m_nHintVisitor < 0 || m_nHintVisitor >= int(m_Visitors.size()) || m_fHintTimer >= 4) return;
  const float t = m_fHintTimer;
  // Fades in over the first half second and out over the last: alpha is 0.5 at t = 0.25 and again
  // at t = 3.75.
  const float alpha = t < 0.5f ? 2 * t : t > 3.5f ? 2 * (4 - t) : 1;
  const CVisitor& v = *m_Visitors[m_nHintVisitor];
  TownDrawCallout(14, int(v.m_fX), int(v.m_fY - 35), 150, 89, 2, alpha);
}

void CTown::RenderTopBar() {
  DrawBankStep(m_UiBank, 0, 0, 0, 0, 0xFFFFFFFF);
  Text(1, 520, 32, 45, 0xFFFFFFFF, kCentreTop);
  Text(1, 624, 32, 47, 0xFFFFFFFF, kCentreTop);
  Text(1, 729, 32, 49, 0xFFFFFFFF, kCentreTop);
  Text(1, 292, 32, 81, 0xFFFFFFFF, kCentreTop);
}

void CTown::RenderBuildBar(float fTime) {
  const int page = std::clamp(g_Progress[PROG_BUILD_PAGE], 0, MAX_BUILD_PAGE);
  DrawBankStep(m_UiBank, 1, 0, 0, 600, 0xFFFFFFFF);
  for (int k = 0; k < 5; ++k) {
    const int b = 5 * page + k;
    DrawBankStep(m_UiBank, 4, b, float(73 + 127 * k), 528, 0xFFFFFFFF);
    if (IsUnlocker(b)) DrawBankStep(Ingame(), 10, 2, float(128 + 127 * k), 554, 0xFFFFFFFF);
    // Bought is tested first: StartPurchase books the building at the click, so step 3 shows while
    // the press is still playing. Slots count from 1 in m_fPress, hence k + 1.
    const int step = IsBuildingBought(b) ? 3 : !CanAfford(b) ? 2 : m_fPress[k + 1] != 0 ? 1 : 0;
    DrawBankStep(m_UiBank, 3, step, float(145 + 127 * k), 536, 0xFFFFFFFF);
  }
  const bool playPressed = m_fPress[TB_PLAY] == 1;
  DrawBankStep(m_UiBank, 1, 1, 0, 600, playPressed ? Grey(m_fGlow[TB_PLAY]) : 0xFFFFFFFF);
  DrawBankStep(m_UiBank, 2, m_fPress[TB_MENU] == 1 ? 2 : 0, 0, 600, 0xFFFFFFFF);
  // the hover glows, added on top
  SetAdditive(true);
  if (m_fPress[TB_MENU] == 0) DrawBankStep(m_UiBank, 2, 1, 0, 600, White(m_fGlow[TB_MENU] * 0.5f));
  for (int k = 0; k < 5; ++k)
    if (m_fPress[k + 1] == 0)
      DrawBankStep(m_UiBank, 3, 0, float(145 + 127 * k), 536, White(m_fGlow[k + 1] * 0.5f));
  // A pressed play button's glow falls below 0; holding it at 0 makes the added light vanish
  // instead of passing a negative alpha.
  DrawBankStep(m_UiBank, 1, 1, 0, 600, White(std::max(m_fGlow[TB_PLAY] * 0.5f, 0.0f)));
  DrawBankStepAt(g_ParticleManager.m_Bank, 4, 0, 0.9f, fTime * 0.3f, 754, 554,
                 White(std::max(m_fGlow[TB_PLAY] * 0.4f, 0.0f)));
  SetAdditive(false);
  if (m_bBoardNext) {
    const uint32_t v = Grey(m_fGlow[TB_PLAY]) & 0xFF;  // the grey in all four channels
    // At glow -1 the colour is 0x99999999, so the picture turns more transparent as well as darker
    // along with the pressed button.
    DrawBankStep(Ingame(), 10, 1, 747, 538,
                 playPressed ? v << 24 | v << 16 | v << 8 | v : 0xFFFFFFFF);
  }
  DrawBankStep(m_UiBank, 1, 2, 0, 600, 0xFFFFFFFF);
  Text(2, 189, 22, m_bBoardNext ? 235 : 101, 0xFFFFFFFF, kCentreTop);
  Text(1, 189, 42, 78, 0xFFFFFFFF, kCentreTop);
  Text(2, 85, 22, 75, 0xFFFFFFFF, kCentreTop);
  Text(1, 85, 42, 77, 0xFFFFFFFF, kCentreTop);
}

// How many regular levels are owed before the next picture board, while play is hovered.
void CTown::RenderPlayPanel() {
  const float glow = m_fGlow[TB_PLAY];
  // The string table is used directly below, so the panel is left out without one.
  if (glow <= 0 || g_Progress[PROG_LEVELS_TO_BOARD] <= 0 || !g_pStrings) return;
  TownSetString(85, crt::Format(u"%d", g_Progress[PROG_LEVELS_TO_BOARD]).c_str());
  const int w = g_Fonts[2].GetTextWidth(g_pStrings->GetGlyphs(104), g_pStrings->GetLength(104));
  // The right edge stays at x = 700 and the panel grows to the left with its text: a width of 100
  // gives a panel from 575 to 700.
  TownDrawPanel(14, 675 - w, 498, w + 25, 20, 0.6f * glow);
  const uint32_t c = White(glow);
  Text(2, 680 - w, 495, 104, c, kEndXLeft);
  DrawBankStep(Ingame(), 10, 3, 715, 510, c);
  Text(1, 710, 493, 85, c, kEndXLeft);
}

// A hovered slot's panel: the building, its description, its price and its effect.
void CTown::RenderSlotPanel(int k) {
  const float a = m_fGlow[k + 1];
  if (a <= 0 || !g_pStrings) return;
  const int b = SlotBuilding(k + 1);
  if (b < 0 || b >= BUILDING_COUNT) return;
  // Panels stand 90 apart while the slots stand 127 apart, which keeps the outer ones on the
  // screen: the first spans 100 to 340, the last 460 to 700.
  const int X = 200 + 90 * k;
  const CBitmapFont& font2 = g_Fonts[2];
  const uint16_t* desc = g_pStrings->GetGlyphs(141 + b);
  const int descLength = g_pStrings->GetLength(141 + b);
  const int h = font2.GetWrappedHeight(0, 0, 230, font2.m_nLineHeight, desc, descLength);
  // The bottom edge stays at y = 500 whatever the description's height. With h = 40 the panel
  // starts at 310 and is 190 high, and the description runs from 425 to 465.
  const int T = 350 - h;
  TownDrawPanel(8, X - 100, T, 240, h + 150, a);
  TownDrawPanel(3, X - 85, T + 35, 60, 60, a);
  TownDrawPanel(3, X, T + 35, 120, 60, a);
  font2.DrawWrapped(X - 95, 465 - h, 230, font2.m_nLineHeight, desc, descLength, White(a), nullptr,
                    kEndXLeft);
  DrawBankStep(m_UiBank, 4, b, float(X - 95), float(T + 30), White(a));
  Text(1, X + 20, T - 5, 326 + b, Rgb(a, 0xFFFFE5), FONT_ALIGN_CENTER);
  const ResourceCounts price = BuildingPrice(b);
  // The slot panels share string slots 86 to 88, and two panels can show at once while one fades
  // out, so the prices are written again just before they are drawn.
  for (int r = 0; r < 3; ++r) TownSetString(86 + r, crt::Format(u"%d", price[size_t(r)]).c_str());
  const uint32_t normal = Rgb(a, 0xE5FFE5);
  const uint32_t shortColour = g_fTickAcc250ms >= 0.1f ? Rgb(a, 0xFF9999) : normal;
  for (int r = 0; r < 3; ++r)
    DrawBankStep(m_UiBank, 5, r, float(X + 30), float(T + 45 + 22 * r), White(a));
  for (int r = 0; r < 3; ++r) {
    // A + r relies on the three resource entries being consecutive, and 45 + 2 * r picks the
    // counter strings 45, 47 and 49. A short resource is redrawn over its counter in the top bar
    // too, in the same colour as its price.
    const bool dear = price[size_t(r)] > g_Progress[PROG_RESOURCE_A + r];
    if (dear) Text(1, kCounterX[r], 32, 45 + 2 * r, shortColour, kCentreTop);
    Text(1, X + 50, T + 30 + 22 * r, 86 + r, dear ? shortColour : normal, kEndX);
  }
  const int end = g_Fonts[1].DrawString(X - 95, 472, 161, Rgb(a, 0xFFFFE5), kEndX, nullptr);
  // The returned end is used as an offset from the text's start at X - 95, which puts the effect
  // picture 5 pixels after the text.
  DrawBankStep(m_UiBank, 6, b, float(X - 90 + end), 476, White(a));
}
