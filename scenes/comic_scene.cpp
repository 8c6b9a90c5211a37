/*
 * Plays a slide as a set of timed tracks and captions. SetTrack and AddCaption store start and end
 * values, with colours split into floats so that each channel can be mixed by itself. Render and
 * the caption methods read the clocks, turn them into a fraction with Progress and pack the result
 * back into ARGB. Nothing here advances a clock, so the owner must do it, and ResetTracks must
 * come before a new slide's tracks are set.
 */
#include "scenes/comic_scene.h"

#include "base/device_state.h"
#include "media/bank_draw.h"
#include "media/sprite_draw.h"

namespace {

float Mix(float a, float b, float f) { return a + (b - a) * f; }

void SplitColour(uint32_t argb, float* r, float* g, float* b, float* a) {
  *a = float(argb >> 24) / 255.0f;
  *r = float((argb >> 16) & 0xFF) / 255.0f;
  *g = float((argb >> 8) & 0xFF) / 255.0f;
  *b = float(argb & 0xFF) / 255.0f;
}

// Clamping keeps a channel from spilling into its neighbours when the bytes are shifted together.
// Half strength gives 127.5 + 0.5, so 128.
uint32_t ChannelByte(float c) {
  if (c >= 1.0f) return 255;
  if (c <= 0.0f) return 0;
  return uint32_t(TruncToInt(c * 255.0 + 0.5));
}

}  // namespace

void CComicScene::CTrack::Reset() {
  m_nAnimation = 0;
  m_nStep = -1;
  m_fX0 = m_fY0 = m_fX1 = m_fY1 = 0.0f;
  m_fScale0 = m_fScale1 = 1.0f;
  m_fRotation0 = m_fRotation1 = 0.0f;
  m_fR0 = m_fG0 = m_fB0 = m_fA0 = 1.0f;
  m_fR1 = m_fG1 = m_fB1 = m_fA1 = 1.0f;
}

void CComicScene::SetTrack(int nIndex, int nAnimation, int nStep, float fStart, float fEnd,
                           float x0, float y0, float x1, float y1, float fScale0, float fScale1,
                           float fRotation0, float fRotation1, uint32_t dwColour0,
                           uint32_t dwColour1) {
  if (nIndex < 0 || nIndex >= COMIC_TRACKS) return;
  CTrack& k = m_Tracks[nIndex];
  k.m_nAnimation = nAnimation;
  k.m_nStep = nStep;
  k.m_fStart = fStart, k.m_fEnd = fEnd;
  k.m_fX0 = x0, k.m_fY0 = y0, k.m_fX1 = x1, k.m_fY1 = y1;
  k.m_fScale0 = fScale0, k.m_fScale1 = fScale1;
  k.m_fRotation0 = fRotation0, k.m_fRotation1 = fRotation1;
  SplitColour(dwColour0, &k.m_fR0, &k.m_fG0, &k.m_fB0, &k.m_fA0);
  SplitColour(dwColour1, &k.m_fR1, &k.m_fG1, &k.m_fB1, &k.m_fA1);
}

int CComicScene::AddCaption(int nTextId, uint32_t dwColour, float fStart, float fEnd) {
  if (m_nCaptions >= COMIC_CAPTIONS) return -1;
  const int n = m_nCaptions++;
  float* c = m_fCaptionColour[n];
  SplitColour(dwColour, &c[0], &c[1], &c[2], &c[3]);
  m_nCaptionText[n] = nTextId;
  m_fCaptionStart[n] = fStart;
  m_fCaptionEnd[n] = fEnd;
  return n;
}

// The slide clock is left as it is, so the caller restarts it. Old caption entries stay in the
// arrays, but the zero count puts them out of reach.
void CComicScene::ResetTracks() {
  for (CTrack& k : m_Tracks) k.Reset();
  m_nCaptions = 0;
  m_fCaptionClock = 0.0f;
}

float CComicScene::Progress(float fClock, float fStart, float fEnd) {
  // Also avoids a division by zero when start and end are equal.
  if (!(fEnd > fStart)) return 1.0f;
  const float f = (fClock - fStart) / (fEnd - fStart);
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

float CComicScene::CaptionAlpha(int n) const {
  if (n < 0 || n >= m_nCaptions) return 0.0f;
  const float u = Progress(m_fCaptionClock, m_fCaptionStart[n], m_fCaptionEnd[n]);
  // A caption from 0 to 5 s is at full strength from 0.5 to 4.5 s. Outside its span the clamped
  // fraction is 0 or 1, and both give zero strength.
  if (u < 0.1f) return 10.0f * u;
  if (u > 0.9f) return 10.0f * (1.0f - u);
  return 1.0f;
}

uint32_t CComicScene::CaptionColour(int n) const {
  if (n < 0 || n >= m_nCaptions) return 0;
  const float* c = m_fCaptionColour[n];
  // The alpha given to AddCaption, kept in c[3], plays no part here.
  return ChannelByte(CaptionAlpha(n)) << 24 | ChannelByte(c[0]) << 16 | ChannelByte(c[1]) << 8 |
         ChannelByte(c[2]);
}

void CComicScene::Render(float) {
  for (const CTrack& k : m_Tracks) {
    if (k.m_nAnimation < 0 || k.m_nStep < 0) continue;
    // Both ends count as inside. Past its end a track vanishes and does not hold its last pose.
    if (!(k.m_fStart <= m_fSlideClock && m_fSlideClock <= k.m_fEnd)) continue;
    const float f = Progress(m_fSlideClock, k.m_fStart, k.m_fEnd);
    const float s = Mix(k.m_fScale0, k.m_fScale1, f);
    const uint32_t argb =
        ChannelByte(Mix(k.m_fA0, k.m_fA1, f)) << 24 | ChannelByte(Mix(k.m_fR0, k.m_fR1, f)) << 16 |
        ChannelByte(Mix(k.m_fG0, k.m_fG1, f)) << 8 | ChannelByte(Mix(k.m_fB0, k.m_fB1, f));
    // The whole pose goes into the sprite transform, so the picture itself is drawn at (0, 0).
    SetSpriteTransform(Affine2D(s, s, Mix(k.m_fRotation0, k.m_fRotation1, f),
                                Mix(k.m_fX0, k.m_fX1, f), Mix(k.m_fY0, k.m_fY1, f)));
    DrawBankStep(m_Bank, k.m_nAnimation, k.m_nStep, 0.0f, 0.0f, argb);
  }
  // Without this, sprites drawn later would inherit the last track's pose.
  SetSpriteTransform(g_mIdentity);
}
