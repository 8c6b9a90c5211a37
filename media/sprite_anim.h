// An animation instance: which animation of a sprite bank, where, which step and how long that
// step has been showing. A small value type embedded in particles, board objects, visitors, the
// cursor, controls and scenes; it does not hold its bank, every operation takes it.
//
// Everything draws through the frame's sprite batch, which must have been begun. An unloaded
// bank, an animation index outside the bank or a step outside the animation makes every
// operation a no-op (Update returns 0, draws draw nothing, bounds and hit box are all 0).
#pragma once
#include <cstdint>

#include "media/sprite_bank.h"
#include "platform/math.h"

// A frame's hit box, relative to the instance's position.
struct SpriteHitBox {
  int x, y, w, h;
};

class CSpriteAnim {
 public:
  CSpriteAnim();

  CSpriteAnim& Init(int nAnimation, int x, int y);
  int Set(int nAnimation, int x, int y);
  // Starts another animation from its first step; position and colour are kept.
  void SetAnim(int nAnimation);

  // Advances at most one step however large dt is (the remainder carries over):
  // 0 no change, 1 moved to another step, 2 finished (also on every later call). Steps' moves
  // apply only with bMove and when the bank's steps carry moves.
  int Update(const CSpriteBank& bank, float dt, bool bMove);

  void Draw(const CSpriteBank& bank);
  // Cut at x + nMaxWidth and y + nMaxHeight, in whole pixels; -1 = no limit on that axis.
  void DrawClipped(const CSpriteBank& bank, int nMaxWidth, int nMaxHeight);
  // As DrawClipped, with each part's source first moved inward at its left and top edges by
  // nSourceDx and nSourceDy (when 0 or more): the content shifts left and up.
  void DrawSub(const CSpriteBank& bank, int nSourceDx, int nSourceDy, int nMaxWidth,
               int nMaxHeight);
  // Repeats the frame over nWidth x nHeight (nHeight -1 = one row), cutting the last tiles.
  void DrawTiled(const CSpriteBank& bank, int nWidth, int nHeight);
  // One row of tiles along the segment, turned to its direction.
  void DrawAlongSegment(const CSpriteBank& bank, float x1, float y1, float x2, float y2);

  SpriteHitBox GetHitBox(const CSpriteBank& bank) const;
  // Encloses the current frame's parts, relative to the position.
  ::Rect GetBounds(const CSpriteBank& bank) const;
  int GetWidth(const CSpriteBank& bank) const;
  int GetHeight(const CSpriteBank& bank) const;

  int m_nAnimation;
  float m_fX, m_fY;
  float m_fElapsed;  // seconds the current step has been showing
  int m_nStep;       // position in the animation's step list
  uint8_t m_bFinished;
  uint32_t m_dwColour;  // modulates every draw; 0xFFFFFFFF leaves texels unchanged

 private:
  void DrawCut(const CSpriteBank& bank, int nSourceDx, int nSourceDy, int nMaxWidth,
               int nMaxHeight);
};

// One shared instance that a screen sets (animation, position, step, colour) and draws to show a
// single frame; it carries nothing from one use to the next.
extern CSpriteAnim g_ScratchAnim;
void ResetScratchAnim();  // as the program made it
