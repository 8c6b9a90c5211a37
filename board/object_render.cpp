// CLevel::RenderObjects: the board animation objects that have a picture of their own, in list
// order, in screen space. Board objects add the board's origin themselves (without the shake).
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "board/board_render.h"
#include "interface/interface_manager.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "platform/crt.h"

namespace {

Vec2 CellCentre(const CLevel& l, float cx, float cy) {
  return {float(kCellSize) * std::trunc(cx) + 20 + l.m_fOriginX,
          float(kCellSize) * std::trunc(cy) + 20 + l.m_fOriginY};
}

// Each item of the pair moves from its own cell to the other's; a bomb shows its variant's body.
void RenderSwap(const CLevel& l, const CLevelObject& o) {
  const Vec2 a = CellCentre(l, o.m_fFromX, o.m_fFromY), b = CellCentre(l, o.m_fToX, o.m_fToY);
  const float t = o.m_fTime, dx = t * (b.x - a.x), dy = t * (b.y - a.y);
  const int stepA = o.m_nArgA == ItemBomb ? TruncToInt(o.m_fAX) : 0;
  const int stepB = o.m_nArgB == ItemBomb ? TruncToInt(o.m_fAY) : 0;
  DrawBankStep(l.m_Bank, 11 + o.m_nArgA, stepA, std::trunc(a.x + dx), std::trunc(a.y + dy),
               0xFFFFFFFFu);
  DrawBankStep(l.m_Bank, 11 + o.m_nArgB, stepB, std::trunc(b.x - dx), std::trunc(b.y - dy),
               0xFFFFFFFFu);
}

void RenderProjectile(const CLevel& l, const CLevelObject& o) {
  DrawBankStep(l.m_Bank, 28, o.m_nCount + 1, std::trunc(l.m_fOriginX + o.m_fX),
               std::trunc(l.m_fOriginY + o.m_fY), 0xFFFFFFFFu);
}

// Pulses with a period of 2 pi / 6 seconds; a vertical link turns a quarter about the upper cell.
void RenderHintLink(const CLevel& l, CLevelObject& o, float clock) {
  const Vec2 c = CellCentre(l, o.m_fFromX, o.m_fFromY);
  o.m_fX = c.x, o.m_fY = c.y;
  SetAdditive(true);
  o.m_Anim.m_dwColour = White((std::sin(6 * clock) + 1) * 0.5f * o.m_fDuration);
  SetSpriteTransform(Affine2D(1, 1, o.m_nSlot == 1 ? 1.57079633f : 0.0f, o.m_fX, o.m_fY));
  o.m_Anim.Draw(l.m_Bank);
  SetSpriteTransform(g_mIdentity);
  SetAdditive(false);
}

// A flickering beam from the tool's target to the struck item, full until its last quarter second.
void RenderDelayedStrike(const CLevel& l, const CLevelObject& o) {
  const Vec2 a = CellCentre(l, o.m_fFromX, o.m_fFromY), b = CellCentre(l, o.m_fToX, o.m_fToY);
  DrawBeam(a.x, a.y, b.x, b.y, std::fmin(4 * o.m_fTime, 1.0f));
}

// Spin-in letters grow from nothing while each turns once and pushes the line apart; drop-in
// letters keep their places and fall 100 k pixels into them while they fade in.
void RenderTextLine(const CLevelObject& o) {
  if (o.m_nArgA < 0 || o.m_nArgA > 2 || !o.m_pGlyphs) return;
  const CBitmapFont& f = g_Fonts[o.m_nArgA];
  const bool spin = o.m_nType == SpinText;
  const float x = o.m_fFromX, y = o.m_fFromY, k = o.m_fDuration, w = float(o.m_nArgB);
  const float s = o.m_nPhase == 0 || o.m_nPhase == 2 ? o.m_fTime : 1;
  float pen = spin ? x - s * w / 2 : x - w / 2;

  SetSpriteTransform(
      Affine2D(2.5f * k * s, 2.5f * k * s, 0, x, y - 0.2f * k * float(f.m_nLineHeight)));
  DrawBankStep(g_ParticleManager.m_Bank, 23, 0, 0, 0, White(0.6f * s));

  // The reveal array was sized for the text when the line was made; the slot may hold a shorter
  // text since.
  const uint16_t* glyphs = g_pStrings ? g_pStrings->GetGlyphs(o.m_nSlot) : nullptr;
  const int count = glyphs ? std::min(o.m_nCount, g_pStrings->GetLength(o.m_nSlot)) : 0;
  for (int i = 0; i < count; ++i) {
    const uint16_t code = glyphs[i];
    const float p = o.m_pGlyphs[i];
    if (code == GLYPH_SPACE || code == GLYPH_NEWLINE) {
      pen += float(f.m_nSpaceWidth) * p * k;
      continue;
    }
    if (!f.IsGlyph(code)) continue;
    const ::Rect& r = f.m_rcSource[code];
    const float gw = float(r.right - r.left), gh = float(r.bottom - r.top);
    const float gy = std::trunc(y + k * float(f.m_YOffset[code]));
    const float tx = pen + k * gw / 2, ty = gy + k * gh / 2;
    if (spin)
      SetSpriteTransform(Affine2D(k * p, k * p, (1 - p) * 6.28f, tx, ty));
    else
      SetSpriteTransform(Affine2D(k, k, 0, tx, ty - 100 * k * (1 - p)));
    DrawSprite(f.m_Texture, r, -gw / 2, -gh / 2, ArgbWithAlpha(o.m_Anim.m_dwColour, p));
    pen += float(f.m_Width[code] + f.m_nLetterSpacing) * k * (spin ? p : 1);
  }
  SetSpriteTransform(g_mIdentity);
}

}  // namespace

// Its flicker step is drawn anew every frame, one random number a beam.
void DrawBeam(float ax, float ay, float bx, float by, float alpha) {
  SetAdditive(true);
  CSpriteAnim beam;
  beam.Init(15, 0, 0);
  beam.m_nStep = crt::Random() % 3;
  beam.m_dwColour = White(alpha);
  beam.DrawAlongSegment(g_InterfaceManager.m_IngameSprites, ax, ay, bx, by);
  beam.SetAnim(4);
  beam.m_fX = std::trunc(bx), beam.m_fY = std::trunc(by);
  beam.Draw(g_ParticleManager.m_Bank);
  SetAdditive(false);
}

void CLevel::RenderObjects(float clock) {
  for (CLevelObject* o : m_Objects) {
    switch (o->m_nType) {
      case Swap: RenderSwap(*this, *o); break;
      case Projectile: RenderProjectile(*this, *o); break;
      case HintLink: RenderHintLink(*this, *o, clock); break;
      case DelayedStrike: RenderDelayedStrike(*this, *o); break;
      case SpinText:
      case DropText: RenderTextLine(*o); break;
      default: break;
    }
  }
}
