// What the interface's drawing files share: a step of an interface-bank animation drawn with an
// instance's colour, plain or tiled, the filter switch and the untextured screen quads of the
// dimming and the dialogue, and the two layouts that keep a callout and a dialogue on the screen.
#pragma once
#include <cstdint>

#include "interface/interface_manager.h"

// Step `step` of animation `anim` of the interface bank at (x, y) in the instance's colour.
void DrawInterfaceStep(CSpriteAnim& a, int anim, int step, int x, int y);
// The same step repeated over w x h, the last tiles cut (nothing for an empty area); one row of
// it across w; one column of it down over h.
void DrawInterfaceTiled(CSpriteAnim& a, int anim, int step, int x, int y, int w, int h);
void DrawInterfaceRow(CSpriteAnim& a, int anim, int step, int x, int y, int w);
void DrawInterfaceColumn(CSpriteAnim& a, int anim, int step, int x, int y, int h);
// Flushes the batch and switches stage 0's filtering.
void SetInterfaceFilter(bool bLinear);
// Flushes and draws an untextured rectangle of one colour in screen pixels.
void DrawScreenRect(float x0, float y0, float x1, float y1, uint32_t argb);
// The text glyphs of a string id drawn wrapped (nothing for no text or an unknown font).
void DrawWrappedText(int nFont, int nTextId, int x, int y, int w, uint32_t argb,
                     const ::Rect* pClip);

// Where a callout of inner width w and inner height ph above the anchor (ax, ay) goes: its inner
// rectangle's left and top and its width, kept 10 pixels inside the screen's left, top and right
// (right at 790) whatever the width (a bubble wider than that room is narrowed to it), and
// whether the tail fits under it.
struct CalloutPlace {
  int left, top, w;
  bool tail;
};
CalloutPlace PlaceCallout(int ax, int ay, int w, int ph);

// The dialogue's lines stack down from the top; once the newest would reach the bottom band the
// whole stack moves up, so the newest line stays on the screen. The first line's y for lines of
// these text heights.
inline constexpr int DIALOGUE_LINE_GAP = 35;
inline constexpr int DIALOGUE_BOTTOM = 536;  // the newest panel's frame ends above the band at 540
float DialogueStackTop(const int* pHeights, int nCount);
