// CTrail: one ribbon-trail slot of the particle manager. A flying board object takes a slot,
// feeds it its position every frame, and the slot records a point every 1/rate seconds while
// every recorded point fades; once nothing is left above 0 the slot frees itself.
//
// The slot is pure data: it knows nothing of the device. BuildQuads turns it into the vertex
// list the manager hands to the device, so the ribbon's shape is testable without drawing.
// Points are board coordinates; the screen origin is added only when the quads are built.
#pragma once
#include <cstdint>

#include "platform/gfx.h"
#include "platform/math.h"

inline constexpr int TRAIL_SLOTS = 30;
inline constexpr int TRAIL_POINTS = 15;
// Two of the fifteen points are kept back so a segment always has a successor to bend towards.
inline constexpr int TRAIL_MAX_QUADS = 13;
inline constexpr int TRAIL_MAX_VERTICES = TRAIL_MAX_QUADS * 6;
// An alpha below 0 marks a point that was never recorded.
inline constexpr float TRAIL_NO_POINT = -0.01f;

class CTrail {
 public:
  // Inactive, timer 0, every alpha 0: the state of a slot the manager has never handed out.
  void Clear();
  // Active with no points yet; timer 0, so the first head update already records a point.
  void Start(int nColumn, float fRate, float fFade);
  void UpdateHead(float x, float y, float fHalfWidth);
  // Counts the timer down and fades every point; a slot with nothing left to fade goes idle.
  void Age(float dt);
  // The leading points with alpha above 0, at most TRAIL_MAX_QUADS: the quads BuildQuads makes.
  int CountQuads() const;
  // Writes 6 vertices per quad (two triangles) offset by the origin; returns the quad count.
  int BuildQuads(float fOriginX, float fOriginY, gfx::ScreenVertex* pOut) const;

  int m_bActive;
  Vec2 m_Points[TRAIL_POINTS];  // 0 is the head, higher indices are older
  float m_fAlpha[TRAIL_POINTS];
  float m_fHalfWidth;
  float m_fTimer;   // a point is recorded when it reaches 0 or less
  float m_fRate;    // timer units lost per second
  float m_fFade;    // alpha lost per second by every recorded point
  float m_fColumn;  // texture column 0..15
};
