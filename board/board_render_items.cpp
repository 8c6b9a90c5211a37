// The items of the visible columns in their looks, the glint quads queued while they are drawn
// and sent in one two-stage draw, and the blasters' arrows over everything else on the board.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/device_state.h"
#include "board/board_render.h"
#include "media/sprite_draw.h"
#include "platform/sprite.h"

BoardQuadVertex g_BoardQuadVertices[kBoardQuadVertexLimit + 6];
int g_nBoardQuadVertices = 0;

void ResetBoardQuads() {
  std::fill(std::begin(g_BoardQuadVertices), std::end(g_BoardQuadVertices), BoardQuadVertex{});
  g_nBoardQuadVertices = 0;
}

namespace {

constexpr int kGlintAnimation = 31;
constexpr int kSelectionMarks = 37;  // step 0 the selection ring, 1 a lifted item's shadow
constexpr float kSelectedLift = 5;   // pixels a selected item stands above its cell
constexpr float kGlintPage = 512;    // the glint art and the lit items share one page of this size

// The frame's fading factors; an item's own alpha multiplies colour C.
struct ItemColours {
  float e;
  uint32_t a;
  uint32_t c(const CItem& item) const { return White((1 - e) * std::fmax(item.m_fAlpha, 0.0f)); }
};

const CSpriteBank::Part* FirstPart(const CSpriteBank& bank, int animation, int step) {
  const CSpriteBank::Frame* f = bank.GetFrame(animation, step);
  return f && !f->m_Parts.empty() ? bank.GetPart(f->m_Parts[0]) : nullptr;
}

const CSpriteBank::Rect* FirstRect(const CSpriteBank& bank, int animation, int step) {
  const CSpriteBank::Part* p = FirstPart(bank, animation, step);
  return p ? bank.GetRect(p->m_nRect) : nullptr;
}

// The mask is the item's lit frame; the glint picture is sampled shifted from +40 pixels (a
// fresh glint) to -40 (a spent one), so the shine sweeps across the item.
void QueueGlint(const CLevel& l, const CItem& item) {
  const int anim = 11 + item.m_nType;
  const CSpriteBank::Part* part = FirstPart(l.m_Bank, anim, 1);
  const CSpriteBank::Rect* mask = part ? l.m_Bank.GetRect(part->m_nRect) : nullptr;
  const CSpriteBank::Rect* glint = FirstRect(l.m_Bank, kGlintAnimation, 0);
  if (!mask || !glint) return;
  // A mask on another page than the glint would sample unrelated texels of the glint's page.
  if (l.m_Bank.GetRectTexture(*mask) != l.m_Bank.GetRectTexture(*glint)) return;
  const ::Rect src0 = mask->m_rcSource;
  ::Rect src1 = glint->m_rcSource;
  const int shift = TruncToInt(40 * (2 * item.m_fGlint - 1));
  src1.left += shift, src1.right += shift;
  ::Rect dest;
  dest.left = TruncToInt(l.m_fOriginX + item.m_fX + 20 + float(part->m_nOffsetX) + l.m_fShakeX);
  dest.top = TruncToInt(item.m_fY + l.m_fOriginY + 20 + float(part->m_nOffsetY) + item.m_fBounce +
                        l.m_fShakeY);
  dest.right = dest.left + (src0.right - src0.left);
  dest.bottom = dest.top + (src0.bottom - src0.top);
  AddBoardQuad(dest, src0, src1);
}

// Returns the colour the item was last drawn in, which its lock takes.
uint32_t RenderMatchable(CLevel& l, CItem& item, const ItemColours& k) {
  const int anim = 11 + item.m_nType;
  const float cx = item.m_fX + 20, cy = item.m_fY + 20;
  const uint32_t c = k.c(item);
  if (item.m_nState == Vanishing) {
    // Its flying copy is drawn in its place.
    if (item.m_nFlags & IF_THROW_COPY) return c;
    const float t = item.m_fTimer;
    float s = 0, r = 0;
    if (t > 0.5f) {
      s = 1 + 0.6f * (1 - t);
      item.m_fAlpha = 1;
    } else {
      s = 0.3f + 2 * t;
      r = -5 * (0.5f - t);
      item.m_fAlpha = 2 * t;
    }
    const uint32_t colour = White(item.m_fAlpha);
    DrawBankStepAt(l.m_Bank, anim, 1, s, r, cx, cy, colour);
    return colour;
  }
  if (item.m_nState == Swapping) return c;
  if (item.m_bSelected && !item.m_bLocked && !item.m_nChains) {
    // Lifted off its cell over its own shadow, a little larger, rocking: picked up in the hand.
    const float t = item.m_fSelectedTime, s = std::fmax(item.m_fAppear, 0.0f);
    const float r = 0.2f * std::sin(8 * t), lift = kSelectedLift * std::fmin(8 * t, 1.0f);
    DrawBankStepAt(l.m_Bank, kSelectionMarks, 1, s, 0, cx, cy + 14, White(0.8f));
    DrawBankStepAt(l.m_Bank, anim, 0, 1.1f * s, r, cx, cy - lift, 0xFFFFFFFFu);
    DrawBankStepAt(l.m_Bank, anim, 1, 1.1f * s, r, cx, cy - lift, White(item.m_fHighlight));
    return 0xFFFFFFFFu;
  }
  // Growing in: drawn about its centre, the bounce ignored.
  const bool growing = item.m_fAppear < 1;
  float x = cx, y = cy + item.m_fBounce;
  if (growing) {
    SetSpriteTransform(
        Affine2D(std::fmax(item.m_fAppear, 0.0f), std::fmax(item.m_fAppear, 0.0f), 0, cx, cy));
    x = y = 0;
  }
  const int chains = item.m_nChains;
  if (chains > 0) DrawBankStep(l.m_Bank, 10, 2 * chains - 2, x, y, c);
  DrawBankStep(l.m_Bank, anim, 0, x, y, c);
  uint32_t colour = c;
  if (item.m_fHighlight > 0) {
    DrawBankStep(l.m_Bank, anim, 0, x, y, White(item.m_fHighlight));
    colour = 0xFFFFFFFFu;
  }
  if (chains > 0) DrawBankStep(l.m_Bank, 10, 2 * chains - 1, x, y, colour);
  if (growing) SetSpriteTransform(g_mIdentity);
  if (item.m_fGlint > 0 && item.m_fGlint <= 1) QueueGlint(l, item);
  return colour;
}

void RenderBomb(CLevel& l, CItem& item, const ItemColours& k, float clock) {
  if (item.m_nState == Swapping) return;
  const float cx = item.m_fX + 20, cy = item.m_fY + 20;
  if (item.m_bSelected) {
    const float a = std::fmax(item.m_fAlpha, 0.0f);
    const uint32_t glow = White((1 - k.e) * 0.8f * a);
    const float s = std::fmax(item.m_fAppear, 0.0f), r = 0.2f * std::sin(8 * item.m_fSelectedTime);
    DrawBankStepAt(l.m_Bank, 25, 3, 1.3f, 0.5f * clock, cx, cy, glow);
    DrawBankStepAt(l.m_Bank, 25, 3, s, r, cx, cy, glow);
    DrawBankStepAt(l.m_Bank, 25, item.m_nVariant, s, r, cx, cy, White(a));
    return;
  }
  const bool vanishing = item.m_nState == Vanishing;
  if (vanishing) item.m_fAlpha = item.m_fTimer;
  const float a = std::fmax(item.m_fAlpha, 0.0f);
  DrawBankStepAt(l.m_Bank, 25, 3, 1.3f, 0.5f * clock, cx, cy, White((1 - k.e) * 0.8f * a));
  DrawBankStep(l.m_Bank, 25, item.m_nVariant, cx, cy, vanishing ? White(a) : k.a);
}

float BlasterAlpha(const CItem& item, float e) { return std::fmax((1 - e) * item.m_fAlpha, 0.0f); }

// Blasters seen in the item pass, for their arrows; kept between frames only for its capacity.
std::vector<CellPos>& BlasterList() {
  static std::vector<CellPos> list;
  return list;
}

void RenderOther(CLevel& l, CItem& item, const ItemColours& k, float clock, int x, int y) {
  const float cx = item.m_fX + 20, cy = item.m_fY + 20;
  const bool vanishing = item.m_nState == Vanishing;
  switch (item.m_nType) {
    case ItemBomb: RenderBomb(l, item, k, clock); break;
    case ItemBlocker:
      if (!vanishing) DrawBankStep(l.m_Bank, 4, 0, item.m_fX, item.m_fY, k.c(item));
      break;
    case ItemArmouredBlocker:
      if (!vanishing) DrawBankStep(l.m_Bank, 8, item.m_nVariant, cx, cy, k.c(item));
      break;
    case ItemHeavyBlocker:
      if (!vanishing) DrawBankStep(l.m_Bank, 4, 1, item.m_fX, item.m_fY, k.c(item));
      break;
    case ItemHeavyBlock:
      if (!vanishing) DrawBankStep(l.m_Bank, 7, 0, item.m_fX, item.m_fY, k.a);
      break;
    case ItemBlaster: {
      const float b = BlasterAlpha(item, k.e);
      DrawBankStep(l.m_Bank, 28, 0, cx, cy, White(b));
      DrawBankStep(l.m_Bank, 28, 5, cx, cy, White((std::sin(4 * clock) + 1) * 0.5f * b));
      BlasterList().push_back({x, y});
      break;
    }
    default: break;
  }
}

// A selected item is picked up off the board: drawn after all the others, over its ring.
bool IsLifted(const CItem& item) {
  return item.m_bSelected && item.m_nState == Idle && !item.m_bLocked && !item.m_nChains &&
         (IsMatchable(item.m_nType) || item.m_nType == ItemBomb);
}

// The ring, a little wider than the cell, lies over the neighbours, so none hides its rim, and
// under the lifted item, so it hides none of it. It springs in from a larger size and turns
// slowly for as long as the item stays selected.
void RenderSelection(CLevel& l, const ItemColours& k, float clock) {
  if (l.m_nSelected <= 0) return;
  SetWorld(BoardMatrix(l));  // the glint batch draws in screen space
  for (int i = 0; i < std::min(l.m_nSelected, 2); ++i) {
    CItem* item = l.m_pSelected[i];
    if (!item || !IsLifted(*item)) continue;
    const float t = item->m_fSelectedTime;
    const float s = 1 + 0.35f * std::fmax(1 - 8 * t, 0.0f) + 0.04f * std::sin(6 * t);
    DrawBankStepAt(l.m_Bank, kSelectionMarks, 0, s, 0.8f * t, item->m_fX + 20, item->m_fY + 20,
                   k.c(*item));
    if (IsMatchable(item->m_nType))
      RenderMatchable(l, *item, k);
    else
      RenderBomb(l, *item, k, clock);
  }
}

// Scanned over every row and culled by the drawn y, so a falling item shows where it is drawn
// whichever row its cell is in.
void RenderItemPass(CLevel& l, const ItemColours& k, float clock) {
  const BoardGrid g = l.Grid();
  const float top = float(kCellSize * l.m_nWindowY0 - kCellSize);
  const float bottom = float(kCellSize * (l.m_nWindowY1 + 2));
  for (int y = 0; y < l.m_nRows; ++y)
    for (int x = l.m_nWindowX0; x <= l.m_nWindowX1; ++x) {
      const CCell* cell = g.Cell(x, y);
      CItem* item = cell && cell->m_nLayers != 0 ? cell->m_pItem : nullptr;
      if (!item || item->m_fY < top || item->m_fY > bottom || IsLifted(*item)) continue;
      if (!IsMatchable(item->m_nType)) {
        RenderOther(l, *item, k, clock, x, y);
        continue;
      }
      const uint32_t last = RenderMatchable(l, *item, k);
      if (item->m_bLocked) DrawBankStep(l.m_Bank, 5, 0, item->m_fX, item->m_fY, last);
    }
}

// The item mask on stage 0 times the glint picture on stage 1, blended as the batch blends.
void DrawGlintBatch(const CLevel& l) {
  const CSpriteBank::Rect* glint = FirstRect(l.m_Bank, kGlintAnimation, 0);
  SetWorld(g_mIdentity);
  if (glint) {
    const gfx::TextureId t = l.m_Bank.GetRectTexture(*glint);
    gfx::SetTexture(0, t);
    gfx::SetTexture(1, t);
    gfx::SetStage1Modulate(true);
    gfx::DrawScreen2(g_BoardQuadVertices, g_nBoardQuadVertices);
    gfx::SetTexture(1, 0);
    gfx::SetStage1Modulate(false);
  }
  g_nBoardQuadVertices = 0;
}

void RenderBlasterArrows(CLevel& l, float clock) {
  SetWorld(BoardMatrix(l));
  const float s = std::sin(6 * clock), s2 = std::sin(6 * clock + 3.14159265f);
  const BoardGrid g = l.Grid();
  for (CellPos p : BlasterList()) {
    const CItem* item = g.Item(p.x, p.y);
    if (!item || item->m_nState == Vanishing) continue;
    const uint32_t colour = White(BlasterAlpha(*item, l.m_fExitFactor));
    const float cx = item->m_fX + 20, cy = item->m_fY + 20;
    const float at[4][2] = {{cx, cy - 13 - 3 * s2},
                            {cx + 13 + 3 * s, cy},
                            {cx, cy + 13 + 3 * s2},
                            {cx - 13 - 3 * s, cy}};
    for (int bit = 0; bit < 4; ++bit)
      if (item->m_nVariant & (1 << bit))
        DrawBankStep(l.m_Bank, 28, bit + 1, at[bit][0], at[bit][1], colour);
  }
}

void QuadCorner(BoardQuadVertex& v, int x, int y, int u0, int v0, int u1, int v1) {
  v = {float(x),
       float(y),
       0,
       1,
       (float(u0) + 0.5f) / kGlintPage,
       (float(v0) + 0.5f) / kGlintPage,
       (float(u1) + 0.5f) / kGlintPage,
       (float(v1) + 0.5f) / kGlintPage};
}

}  // namespace

bool AddBoardQuad(::Rect d, ::Rect a, ::Rect b) {
  if (g_nBoardQuadVertices >= kBoardQuadVertexLimit) return false;
  BoardQuadVertex* v = g_BoardQuadVertices + g_nBoardQuadVertices;
  QuadCorner(v[0], d.left, d.top, a.left, a.top, b.left, b.top);
  QuadCorner(v[1], d.right, d.top, a.right, a.top, b.right, b.top);
  QuadCorner(v[2], d.left, d.bottom, a.left, a.bottom, b.left, b.bottom);
  v[3] = v[2];
  v[4] = v[1];
  QuadCorner(v[5], d.right, d.bottom, a.right, a.bottom, b.right, b.bottom);
  g_nBoardQuadVertices += 6;
  return true;
}

void RenderBoardItems(CLevel& l, float clock) {
  BlasterList().clear();
  const ItemColours k{l.m_fExitFactor, White(1 - l.m_fExitFactor)};
  RenderItemPass(l, k, clock);
  if (g_nBoardQuadVertices > 0) DrawGlintBatch(l);
  RenderSelection(l, k, clock);
  if (!BlasterList().empty()) RenderBlasterArrows(l, clock);
}
