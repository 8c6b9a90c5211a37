/*
 * Plays and draws sprite animations whose steps, frames and parts live in a bank passed to each
 * call. Update adds time to the current step and walks the step list; the drawing calls look up
 * that step's frame and send its parts to DrawSprite, whole through Draw or trimmed through
 * DrawCut. The tiled forms build on both: they measure a tile with GetBounds and shift the
 * instance's own position from tile to tile. DrawAlongSegment adds a rotation around one tiled row
 * and puts the identity transform back afterwards.
 */
#include "media/sprite_anim.h"

#include <cmath>

#include "base/device_state.h"
#include "media/sprite_draw.h"
#include "platform/remake.h"

CSpriteAnim g_ScratchAnim;

void ResetScratchAnim() { Remake(g_ScratchAnim); }

CSpriteAnim::CSpriteAnim()
    : m_nAnimation(0),
      m_fX(0.0f),
      m_fY(0.0f),
      m_fElapsed(0.0f),
      m_nStep(0),
      m_bFinished(0),
      m_dwColour(0xFFFFFFFFu) {}

CSpriteAnim& CSpriteAnim::Init(int nAnimation, int x, int y) {
  m_nAnimation = nAnimation;
  m_fX = static_cast<float>(x);
  m_fY = static_cast<float>(y);
  m_nStep = 0;
  m_fElapsed = 0.0f;
  m_bFinished = 0;
  m_dwColour = 0xFFFFFFFFu;
  return *this;
}

int CSpriteAnim::Set(int nAnimation, int x, int y) {
  Init(nAnimation, x, y);
  return 0;
}

// Clearing m_bFinished matters: Update would otherwise keep returning 2. Passing the animation
// already playing restarts it too.
void CSpriteAnim::SetAnim(int nAnimation) {
  m_nAnimation = nAnimation;
  m_nStep = 0;
  m_fElapsed = 0.0f;
  m_bFinished = 0;
}

int CSpriteAnim::Update(const CSpriteBank& bank, float dt, bool bMove) {
  if (m_bFinished) return 2;
  // Also covers an animation of 0 steps and a step set out of range by hand.
  const CSpriteBank::Step* pStep = bank.GetStep(m_nAnimation, m_nStep);
  if (!pStep) return 0;
  m_fElapsed = m_fElapsed + dt;
  // Durations are in hundredths of a second. With a duration of 10, 0.08 s showing and a dt of
  // 0.05, the 0.13 s total passes 0.10, so the step ends and 0.03 s carries into the next one.
  const float fDuration = static_cast<float>(pStep->m_nDuration) / 100.0f;
  if (fDuration > m_fElapsed) return 0;
  // The move belongs to the step that is ending, so it is applied before m_nStep changes; the last
  // step's move counts as well.
  if (bMove && (bank.m_wFlags & SPR_STEP_MOVE)) {
    m_fX += static_cast<float>(pStep->m_nMoveX);
    m_fY += static_cast<float>(pStep->m_nMoveY);
  }
  m_fElapsed = m_fElapsed - fDuration;
  ++m_nStep;
  const int nCount = bank.GetAnimationLength(m_nAnimation);
  if (m_nStep < nCount) return 1;
  // GetAnimation cannot be null here, because GetStep found a step in the same animation above.
  if (bank.GetAnimation(m_nAnimation)->m_nFlags & ANIM_LOOP) {
    m_nStep = 0;
    return 1;
  }
  // The last frame stays on screen.
  m_bFinished = 1;
  m_nStep = nCount - 1;
  return 2;
}

void CSpriteAnim::Draw(const CSpriteBank& bank) {
  const CSpriteBank::Frame* pFrame = bank.GetFrame(m_nAnimation, m_nStep);
  if (!pFrame) return;
  for (int nPart : pFrame->m_Parts) {
    // GetPart and GetRect are dereferenced unchecked because CSpriteBank::Load refuses a bank with
    // a part or rect index out of range.
    const CSpriteBank::Part& part = *bank.GetPart(nPart);
    const CSpriteBank::Rect& rect = *bank.GetRect(part.m_nRect);
    DrawSprite(bank.GetRectTexture(rect), rect.m_rcSource,
               m_fX + static_cast<float>(part.m_nOffsetX),
               m_fY + static_cast<float>(part.m_nOffsetY), m_dwColour);
  }
}

void CSpriteAnim::DrawClipped(const CSpriteBank& bank, int nMaxWidth, int nMaxHeight) {
  DrawCut(bank, -1, -1, nMaxWidth, nMaxHeight);
}

void CSpriteAnim::DrawSub(const CSpriteBank& bank, int nSourceDx, int nSourceDy, int nMaxWidth,
                          int nMaxHeight) {
  DrawCut(bank, nSourceDx, nSourceDy, nMaxWidth, nMaxHeight);
}

// The clipped forms place parts on whole pixels. A part cut to nothing (or past nothing: a cut
// larger than the part would invert its rectangle) is skipped.
void CSpriteAnim::DrawCut(const CSpriteBank& bank, int nSourceDx, int nSourceDy, int nMaxWidth,
                          int nMaxHeight) {
  const CSpriteBank::Frame* pFrame = bank.GetFrame(m_nAnimation, m_nStep);
  if (!pFrame) return;
  // With m_fX 10.6 and nMaxWidth 20 the limit is 30. A 32-wide part at offset 5 starts at 15 and
  // would end at 47, so 17 columns come off its right edge and it ends at 30.
  const int nLimitX = TruncToInt(static_cast<float>(nMaxWidth) + m_fX);
  const int nLimitY = TruncToInt(static_cast<float>(nMaxHeight) + m_fY);
  const int nWholeX = TruncToInt(m_fX);
  const int nWholeY = TruncToInt(m_fY);
  for (int nPart : pFrame->m_Parts) {
    const CSpriteBank::Part& part = *bank.GetPart(nPart);
    const CSpriteBank::Rect& rect = *bank.GetRect(part.m_nRect);
    ::Rect src = rect.m_rcSource;
    // Only the source moves, not the place on screen, so the part gets narrower by nSourceDx. This
    // comes before the limit tests, which measure the width that is left.
    if (nSourceDx >= 0) src.left += nSourceDx;
    if (nSourceDy >= 0) src.top += nSourceDy;
    const int px = TruncToInt(static_cast<float>(part.m_nOffsetX) + m_fX);
    const int py = TruncToInt(static_cast<float>(part.m_nOffsetY) + m_fY);
    if (nMaxWidth != -1 && px + (src.right - src.left) > nLimitX)
      src.right -= px + (src.right - src.left) - nLimitX;
    if (nMaxHeight != -1 && py + (src.bottom - src.top) > nLimitY)
      src.bottom -= py + (src.bottom - src.top) - nLimitY;
    if (src.right <= src.left || src.bottom <= src.top) continue;
    DrawSprite(bank.GetRectTexture(rect), src, static_cast<float>(part.m_nOffsetX + nWholeX),
               static_cast<float>(part.m_nOffsetY + nWholeY), m_dwColour);
  }
}

// One row of whole tiles and the cut piece after them; x ends past the row.
static void DrawTileRow(CSpriteAnim& anim, const CSpriteBank& bank, int nWholeX, int nWidth,
                        int nTileW, int nRowHeight, bool bFullRow) {
  // For nWidth 100 and nTileW 32 this draws whole tiles at 0, 32 and 64 from nWholeX, then one cut
  // to 4. nTileW must be above 0 or the loop would not end; DrawTiled checks that.
  anim.m_fX = static_cast<float>(nWholeX);
  int nLeft = nWidth;
  for (; nLeft >= nTileW; nLeft -= nTileW) {
    if (bFullRow)
      anim.Draw(bank);
    else
      anim.DrawClipped(bank, -1, nRowHeight);
    anim.m_fX += static_cast<float>(nTileW);
  }
  if (nLeft > 0) {
    anim.DrawClipped(bank, nLeft, bFullRow ? -1 : nRowHeight);
    anim.m_fX += static_cast<float>(nLeft);
  }
}

void CSpriteAnim::DrawTiled(const CSpriteBank& bank, int nWidth, int nHeight) {
  const ::Rect bounds = GetBounds(bank);
  const int w = bounds.right - bounds.left;
  const int h = bounds.bottom - bounds.top;
  // A frame of no size would never use up the area.
  if (w <= 0 || h <= 0) return;
  const int nWholeX = TruncToInt(m_fX);
  const int nWholeY = TruncToInt(m_fY);
  // A height of 70 with 32-high tiles gives two full rows and a last row cut to 6.
  int nLeft = nHeight == -1 ? h : nHeight;
  for (; nLeft >= h; nLeft -= h) {
    DrawTileRow(*this, bank, nWholeX, nWidth, w, h, true);
    m_fY += static_cast<float>(h);
  }
  if (nLeft > 0) {
    DrawTileRow(*this, bank, nWholeX, nWidth, w, nLeft, false);
    m_fY += static_cast<float>(h);
  }
  // The rows moved the position, so it is put back, but in whole pixels: an x of 10.6 comes back
  // as 10.
  m_fX = static_cast<float>(nWholeX);
  m_fY = static_cast<float>(nWholeY);
}

void CSpriteAnim::DrawAlongSegment(const CSpriteBank& bank, float x1, float y1, float x2,
                                   float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float fLength = std::sqrt(dx * dx + dy * dy);
  // Written as a negated test so that a NaN length is refused along with 0.
  if (!(fLength > 0.0f)) return;
  // atan2(dx, dy) measures from the y axis, and subtracting it from a quarter turn gives the angle
  // from the x axis. A segment along +x gives 0, one along +y gives pi/2.
  const float fRotation = static_cast<float>(M_PI / 2.0) - std::atan2(dx, dy);
  SetSpriteTransform(Affine2D(1.0f, 1.0f, fRotation, x1, y1));
  DrawTiled(bank, TruncToInt(fLength), -1);
  // The transform outlasts this call, so later sprites would be turned as well without this reset.
  SetSpriteTransform(g_mIdentity);
}

SpriteHitBox CSpriteAnim::GetHitBox(const CSpriteBank& bank) const {
  const CSpriteBank::Frame* pFrame = bank.GetFrame(m_nAnimation, m_nStep);
  if (!pFrame) return {0, 0, 0, 0};
  return {pFrame->m_nHitX, pFrame->m_nHitY, pFrame->m_nHitW, pFrame->m_nHitH};
}

::Rect CSpriteAnim::GetBounds(const CSpriteBank& bank) const {
  ::Rect bounds{0, 0, 0, 0};
  const CSpriteBank::Frame* pFrame = bank.GetFrame(m_nAnimation, m_nStep);
  if (!pFrame) return bounds;
  bool bFirst = true;
  for (int nPart : pFrame->m_Parts) {
    const CSpriteBank::Part& part = *bank.GetPart(nPart);
    const CSpriteBank::Rect& rect = *bank.GetRect(part.m_nRect);
    const ::Rect r{part.m_nOffsetX, part.m_nOffsetY, part.m_nOffsetX + rect.m_nW,
                   part.m_nOffsetY + rect.m_nH};
    // The first part sets the bounds instead of being merged with the zeros. Parts spanning 10 to
    // 30 and 25 to 40 give 10 to 40, not 0 to 40.
    if (bFirst) {
      bounds = r;
      bFirst = false;
      continue;
    }
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

int CSpriteAnim::GetWidth(const CSpriteBank& bank) const {
  const ::Rect bounds = GetBounds(bank);
  return bounds.right - bounds.left;
}

int CSpriteAnim::GetHeight(const CSpriteBank& bank) const {
  const ::Rect bounds = GetBounds(bank);
  return bounds.bottom - bounds.top;
}
