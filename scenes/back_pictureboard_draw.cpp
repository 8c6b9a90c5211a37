// The picture board's drawing: the picture and its items, the panel at the top of the screen,
// the pieces in flight, the hint pointers, the particles, the carried tool and the captions. The
// one value written here is the hover flag the frame renderer reads for its "use here" badge.
#include <algorithm>
#include <cmath>

#include "base/frame_input.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/hit_tests.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// White at alpha trunc(a x 255), a kept inside 0..1.
uint32_t Alpha(float a) {
  a = std::clamp(std::isnan(a) ? 0.0f : a, 0.0f, 1.0f);
  return uint32_t(TruncToInt(a * 255.0)) << 24 | 0xFFFFFFu;
}

const CSpriteBank& Ingame() { return g_InterfaceManager.m_IngameSprites; }

SpriteHitBox HitBoxOf(const CSpriteBank& bank, int animation, int step) {
  CSpriteAnim a;
  a.Init(animation, 0, 0);
  a.m_nStep = step;
  return a.GetHitBox(bank);
}

// Part j of a step's frame alone, at (x, y) plus the part's offset; nothing when the frame has
// fewer parts.
void DrawPart(const CSpriteBank& bank, int animation, int step, size_t j, float x, float y,
              uint32_t argb) {
  const CSpriteBank::Frame* frame = bank.GetFrame(animation, step);
  if (!frame || j >= frame->m_Parts.size()) return;
  const CSpriteBank::Part* part = bank.GetPart(frame->m_Parts[j]);
  const CSpriteBank::Rect* rect = part ? bank.GetRect(part->m_nRect) : nullptr;
  if (!rect) return;
  DrawSprite(bank.GetRectTexture(*rect), rect->m_rcSource, std::trunc(x) + float(part->m_nOffsetX),
             std::trunc(y) + float(part->m_nOffsetY), argb);
}

bool MouseWithin(float cx, float cy, float r) {
  const float dx = float(g_nMouseX) - cx, dy = float(g_nMouseY) - cy;
  return dx * dx + dy * dy < r * r;
}

}  // namespace

void CBack::RenderPictureBoard(float t) {
  DrawBankStep(m_Bank, m_nBackdropAnim, 0, 0, 0, kWhite);
  for (int i = 0; i < m_nItems; ++i)  // a flying piece also fades at its place
    if (m_fItemAlpha[i] > 0) DrawBankStep(m_Bank, m_nItemAnim, i, 0, 0, Alpha(m_fItemAlpha[i]));
  m_bOverTarget = false;
  if (m_nCarried >= 0)
    for (int i = 0; i < m_nItems && !m_bOverTarget; ++i) {
      const uint32_t a = m_nItemAttr[i];
      if (m_nItemState[i] == PIS_DONE || PictureKind(a) == 0 || !PictureShown(a) ||
          PictureColumn(a) >= 4)
        continue;
      const SpriteHitBox box = HitBoxOf(m_Bank, m_nItemAnim, i);
      m_bOverTarget = IsPointInRect(g_nMouseX, g_nMouseY, box.x, box.y, box.w, box.h);
    }
  if (m_nBoardBank == 21) {  // Willow Brook's wheel: it appears (group 2), then turns (group 3)
    const float r2 = m_fGroupTimer[2], r3 = m_fGroupTimer[3];
    if (m_nStage == 1 && r3 <= 0 && r2 > 0) DrawBankStep(m_Bank, 12, 0, 592, 212, Alpha(r2));
    if (m_nStage == 1 && r3 > 0) DrawBankStep(m_Bank, 12, 0, 592, 212, Alpha(1 - r3));
    if ((m_nStage == 1 && r3 > 0) || m_nStage > 1) {
      const uint32_t argb = m_nStage == 1 ? Alpha(r3) : kWhite;
      DrawBankStepAt(m_Bank, 12, 1, 1.0f, -t / 8.0f, 592, 212, argb);
      DrawBankStepAt(m_Bank, 12, 0, 1.0f, -t / 8.0f, 592, 212, argb);
    }
  }
  RenderPictureBoardHud(t);
  for (int i = 0; i < m_nItems; ++i) {  // the pieces in flight, whole, on their way to the slot
    const float a = m_fItemAlpha[i];
    if (m_nItemState[i] != PIS_VANISH || PictureKind(m_nItemAttr[i]) != 0 || !(a > 0)) continue;
    const float w = 40.0f * std::sin(6.2831f * a);
    const Vec2 c = m_vItemCentre[i];
    const float sx = PictureSlotX(PictureColumn(m_nItemAttr[i]));
    DrawBankStep(m_Bank, m_nItemAnim, i, (sx - c.x) * (1 - a) + w,
                 (PICTURE_SLOT_Y - c.y) * (1 - a) + w, kWhite);
  }
  RenderPictureHint(t);
  g_ParticleManager.Render(2, false);
  g_ParticleManager.Render(4, true);
  if (m_nCarried >= 0 && !g_InterfaceManager.m_bModal)
    DrawBankStep(m_Bank, m_nSlotAnim, m_nCarried, float(g_nMouseX), float(g_nMouseY), kWhite);
  g_Level.RenderObjects(t);
}

// A pointer under the hinted slot, bobbing, or a ring on the hinted item; only for a slot or an
// item that exists.
void CBack::RenderPictureHint(float t) {
  const float h = m_fHintTimer;
  if (!(h > 0)) return;
  const uint32_t argb = Alpha(std::min(4.0f * std::sin(h / 3.0f * 3.1415925f), 1.0f));
  if (m_nHintSlot >= 0 && m_nHintSlot < 4)
    DrawBankStepAt(g_InterfaceManager.m_Sprites, 5, 0, 1.0f, -1.5707964f,
                   86.0f * float(m_nHintSlot) + 44.0f, 80.0f + 5.0f * std::sin(4 * t), argb);
  if (m_nHintItem >= 0 && m_nHintItem < m_nItems) {
    const Vec2 c = m_vItemCentre[m_nHintItem];
    DrawBankStepAt(Ingame(), 10, 0, 0.9f + 0.05f * std::sin(4 * h), 0, c.x, c.y, argb);
  }
}

void CBack::RenderPictureBoardHud(float t) {
  const bool bColumns = m_nMode == PBM_COLUMNS;
  const float y0 =
      std::trunc(-130.0f * m_fIntroTimer);  // the panel slides down during the first second
  const int panel = bColumns ? 7 : 8;
  DrawBankStep(Ingame(), panel, 0, 0, y0, kWhite);
  if (m_bPauseOpened) DrawBankStep(Ingame(), panel, 1, 0, y0, kWhite);
  // The hint button's charge shows from the bottom up, as far as the gauge has filled.
  const float hx = bColumns ? 345.0f : 86.0f;
  DrawBankStep(Ingame(), 9, 0, hx, y0, kWhite);
  const int h = HitBoxOf(Ingame(), 9, 1).h;
  const int cut = TruncToInt((1.0f - m_fHintGauge / PICTURE_HINT_FULL) * float(h));
  if (cut < h) {
    CSpriteAnim charge;
    charge.Init(9, 0, 0);
    charge.m_nStep = 1;
    charge.m_fX = hx;
    charge.m_fY = y0 + float(cut);
    charge.m_dwColour = kWhite;
    charge.DrawSub(Ingame(), 0, cut, -1, -1);
  }
  SetAdditive(true);
  if (!m_bPauseOpened && MouseWithin(PICTURE_MENU_X, PICTURE_MENU_Y, PICTURE_MENU_R))
    DrawBankStep(Ingame(), 7, 1, 0, y0, kWhite);
  if (m_fHintGauge >= PICTURE_HINT_FULL)
    DrawBankStep(Ingame(), 9, 1, hx, y0, Alpha(0.25f * std::sin(4 * t) + 0.25f));
  SetAdditive(false);
  const float y = std::trunc(PICTURE_SLOT_Y - 130.0f * m_fIntroTimer);
  if (bColumns) {
    RenderPictureColumns();
  } else {
    if (m_nColumnMask[0] & COLUMN_USED)
      DrawBankStep(Ingame(), 17, 0, 42, 46, kWhite);
    else
      DrawBankStep(m_Bank, m_nSlotAnim, 0, 44, y, kWhite);
    const int left = m_nPieceCount - m_nCollected;
    if (left > 0) {
      PictureSetString(89, crt::Format(u"%d", left).c_str());
      g_Fonts[2].DrawString(68, TruncToInt(y) + 17, 89, kWhite, FONT_ALIGN_CENTER, nullptr);
    }
  }
}

// Each column: its stamp once used, its tool glowing when complete (unless carried), or its
// faint tool with the fragments still to find drawn solid and their count.
void CBack::RenderPictureColumns() {
  const float y = std::trunc(PICTURE_SLOT_Y - 130.0f * m_fIntroTimer);
  for (int c = 0; c < 4; ++c) {
    const float x = PictureSlotX(c);
    const uint32_t mask = m_nColumnMask[c];
    if (mask & COLUMN_USED) {
      DrawBankStep(Ingame(), 17, 0, x - 2, 46, kWhite);
      DrawBankStep(Ingame(), 17, 1, x + 29, y + 28, kWhite);
    } else if (mask == COLUMN_COMPLETE) {
      if (c != m_nCarried) DrawBankStep(m_Bank, m_nSlotAnim, c, x, y, Alpha(m_fColumnGlow[c]));
      DrawBankStep(Ingame(), 17, 1, x + 29, y + 28, kWhite);
    } else {
      DrawBankStep(m_Bank, m_nSlotAnim, c, x, y, 0x88FFFFFFu);
      int missing = 0;
      for (int j = 0; j < 5; ++j)
        if (!(mask & (1u << j))) {
          DrawPart(m_Bank, m_nSlotAnim, c, size_t(j), x, y, kWhite);
          ++missing;
        }
      PictureSetString(89, crt::Format(u"%d", missing).c_str());
      g_Fonts[2].DrawString(TruncToInt(x) + 25, TruncToInt(y) + 16, 89, kWhite, FONT_ALIGN_CENTER,
                            nullptr);
    }
  }
}
