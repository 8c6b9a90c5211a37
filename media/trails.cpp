#include "media/trails.h"

#include <cmath>

namespace {

// The trail strip holds 16 columns across the texture and sits in its top quarter; the v range
// stays a hair inside it so linear filtering never reaches the sprites below.
constexpr float kColumnWidth = 1.0f / 16.0f;
constexpr float kTopV = 0.001f;
constexpr float kBottomV = 0.249f;

// A zero-length segment (the head standing still) gives a zero normal: the quad collapses to a
// line and draws nothing, rather than dividing by zero.
Vec2 UnitNormal(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float fLength = std::sqrt(dx * dx + dy * dy);
  if (!(fLength > 0.0f)) return {0.0f, 0.0f};
  return {dy / fLength, -(dx / fLength)};
}

gfx::ScreenVertex Vertex(Vec2 p, float fOriginX, float fOriginY, float u, float v, float fAlpha) {
  return {p.x + fOriginX, p.y + fOriginY, 0.0f, 1.0f, ArgbWithAlpha(0xFFFFFF, fAlpha), u, v};
}

}  // namespace

void CTrail::Clear() {
  // Value-initialised: inactive, timer 0, every alpha and point 0.
  *this = CTrail{};
}

void CTrail::Start(int nColumn, float fRate, float fFade) {
  m_bActive = 1;
  m_fTimer = 0.0f;
  for (float& a : m_fAlpha) a = TRAIL_NO_POINT;
  m_fColumn = static_cast<float>(nColumn);
  m_fRate = fRate;
  m_fFade = fFade;
}

void CTrail::UpdateHead(float x, float y, float fHalfWidth) {
  m_fHalfWidth = fHalfWidth;
  m_fAlpha[0] = 1.0f;
  m_Points[0] = {x, y};
  // The second point anchors the ribbon's tail while only the head exists.
  if (m_fAlpha[1] < 0.0f) {
    m_fAlpha[1] = 0.0f;
    m_Points[1] = {x, y};
  }
  if (m_fTimer <= 0.0f) {
    for (int i = TRAIL_POINTS - 1; i > 0; --i) {
      m_Points[i] = m_Points[i - 1];
      m_fAlpha[i] = m_fAlpha[i - 1];
    }
    m_fTimer = 1.0f;
    m_fAlpha[0] = 1.0f;
    m_Points[0] = {x, y};
  }
}

void CTrail::Age(float dt) {
  m_fTimer -= m_fRate * dt;
  bool bAnyLit = false;
  for (float& a : m_fAlpha) {
    if (!(a > 0.0f)) continue;
    bAnyLit = true;
    a -= m_fFade * dt;
    if (a < 0.0f) a = 0.0f;
  }
  if (!bAnyLit) m_bActive = 0;
}

int CTrail::CountQuads() const {
  int h = 0;
  while (h < TRAIL_POINTS && m_fAlpha[h] > 0.0f) ++h;
  return h < TRAIL_MAX_QUADS ? h : TRAIL_MAX_QUADS;
}

// Each segment's far edge uses the next drawn segment's normal, so neighbouring quads share that
// edge and the ribbon bends without gaps; the last segment reaches the first faded point and
// tapers. The next-to-last segment mitres too (stopping one segment earlier left a notch at that
// joint), except where the last segment has no length (the tail anchor sits on the first recorded
// point): its zero normal would pinch the ribbon, so the segment keeps its own.
int CTrail::BuildQuads(float fOriginX, float fOriginY, gfx::ScreenVertex* pOut) const {
  const int h = CountQuads();
  const float u0 = m_fColumn / 16.0f;
  const float u1 = u0 + kColumnWidth;
  const float w = m_fHalfWidth;
  for (int i = 0; i < h; ++i) {
    const Vec2 p0 = m_Points[i];
    const Vec2 p1 = m_Points[i + 1];
    const Vec2 n = UnitNormal(p0, p1);
    Vec2 nNext = i < h - 1 ? UnitNormal(p1, m_Points[i + 2]) : n;
    if (nNext.x == 0.0f && nNext.y == 0.0f) nNext = n;
    const float a0 = m_fAlpha[i];
    const float a1 = m_fAlpha[i + 1];
    gfx::ScreenVertex* v = pOut + i * 6;
    v[0] = Vertex({p0.x - w * n.x, p0.y - w * n.y}, fOriginX, fOriginY, u0, kTopV, a0);
    v[1] = Vertex({p0.x + w * n.x, p0.y + w * n.y}, fOriginX, fOriginY, u1, kTopV, a0);
    v[2] = Vertex({p1.x - w * nNext.x, p1.y - w * nNext.y}, fOriginX, fOriginY, u0, kBottomV, a1);
    v[3] = v[1];
    v[4] = v[2];
    v[5] = Vertex({p1.x + w * nNext.x, p1.y + w * nNext.y}, fOriginX, fOriginY, u1, kBottomV, a1);
  }
  return h;
}
