// Falling and the landing bounce of one item.
#include "board/rules.h"

bool AdvanceFall(CItem& item, float dt) {
  // A negative speed parks the item: it waits where it is.
  if (item.m_fFallSpeed < 0) return false;
  item.m_fFallSpeed += 2200 * dt;
  if (item.m_fFallSpeed > 2500) item.m_fFallSpeed = 2500;
  // The fade-in counts frames, not time, as the falling new items have always done.
  if (item.m_fAlpha < 1) {
    item.m_fAlpha += item.m_fFallSpeed * 0.001f;
    if (item.m_fAlpha > 1) item.m_fAlpha = 1;
  }
  item.m_fY += item.m_fFallSpeed * dt;
  if (item.m_fY < item.m_fHomeY) return false;
  item.m_fBounce = 0;
  item.m_nState = Idle;
  item.m_nFlags = static_cast<uint8_t>((item.m_nFlags & ~IF_THROW_COPY) | IF_LANDED);
  item.m_fBounceSpeed = -item.m_fFallSpeed / 5;
  item.m_fY = item.m_fHomeY;
  item.m_fFallSpeed = 0;
  item.m_fAlpha = 1;
  return true;
}

bool AdvanceBounce(CItem& item, float dt) {
  if (item.m_fBounceSpeed == 0 && item.m_fBounce == 0) return false;
  item.m_fBounce += item.m_fBounceSpeed * dt;
  item.m_fBounceSpeed += 1600 * dt;
  if (item.m_fBounceSpeed > 2500) item.m_fBounceSpeed = 2500;
  if (item.m_fBounce <= 0) return false;
  item.m_fBounce = 0;
  item.m_fBounceSpeed = -0.5f * item.m_fBounceSpeed;
  if (item.m_fBounceSpeed > -200 && item.m_fBounceSpeed < 200) item.m_fBounceSpeed = 0;
  return true;
}
