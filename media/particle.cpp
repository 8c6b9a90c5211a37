/*
 * Advances one particle by a time step and derives its alpha.
 */
#include "media/particle.h"

float CParticleMotion::Move(float dt) {
  m_fVX += m_fAX * dt;
  m_fVY += m_fAY * dt;
  m_fX += m_fVX * dt;
  m_fY += m_fVY * dt;
  m_fRotation += m_fSpin * dt;
  m_fScale += m_fScaleRate * dt;
  float fAlpha = m_fBaseAlpha;
  // With a non-negative age this needs a positive fade-in, so the division is defined.
  if (m_fFadeIn > m_fAge) fAlpha *= m_fAge / m_fFadeIn;
  const float fLeft = m_fLifetime - m_fAge;
  if (m_fFadeOut > 0.0f && m_fFadeOut > fLeft) fAlpha *= fLeft / m_fFadeOut;
  return fAlpha;
}
