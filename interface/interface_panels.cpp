// The three panel drawings the windows, the scenes, the HUD and the town share: the nine-slice
// panel around an inner rectangle, the titled panel with its frame inside the rectangle, and the
// callout bubble above an anchor with its tail.
#include <algorithm>

#include "interface/interface_internal.h"
#include "interface/interface_render.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"

namespace {

constexpr int kScreenMargin = 10, kScreenRight = 790;

CSpriteAnim PanelInstance(int nStyle, uint32_t colour) {
  CSpriteAnim a;
  a.Init(nStyle, 0, 0);
  a.m_dwColour = colour;
  return a;
}

// Corners, edges and the fill of a nine-slice style around (x, y, w, h); the pieces' own offsets
// put the frame outside. The tail (callout) is drawn between the bottom edge and the last corner.
void DrawNineSlice(CSpriteAnim& a, int nStyle, int x, int y, int w, int h, const int* pTailX) {
  DrawInterfaceStep(a, nStyle, 0, x, y);
  DrawInterfaceRow(a, nStyle, 1, x, y, w);
  DrawInterfaceColumn(a, nStyle, 3, x, y, h);
  DrawInterfaceStep(a, nStyle, 6, x, y + h);
  DrawInterfaceRow(a, nStyle, 7, x, y + h, w);
  if (pTailX) DrawInterfaceStep(a, nStyle, 9, *pTailX, y + h);
  DrawInterfaceStep(a, nStyle, 8, x + w, y + h);
  DrawInterfaceStep(a, nStyle, 2, x + w, y);
  DrawInterfaceColumn(a, nStyle, 5, x + w, y, h);
  DrawInterfaceTiled(a, nStyle, 4, x, y, w, h);  // the fill comes last
}

}  // namespace

void CInterfaceManager::DrawPanel(int nStyle, int x, int y, int w, int h, int nTextId,
                                  float fAlpha) {
  const uint32_t colour = White(fAlpha);
  if (nTextId >= 0) h = WrappedTextHeight(1, nTextId, w);
  CSpriteAnim a = PanelInstance(nStyle, colour);
  DrawNineSlice(a, nStyle, x, y, w, h, nullptr);
  DrawWrappedText(1, nTextId, x, y - 5, w, colour, nullptr);
}

// The frame lies inside the rectangle, unlike a plain panel's: the style's nine pieces, which sit
// outside their inner rectangle by the corner size (the first step's hit box), are drawn around
// the rectangle shrunk by that size. The ornament and the title sit on the top edge.
void CInterfaceManager::DrawTitledPanel(int nStyle, int x, int y, int w, int h, int nTextId,
                                        float fAlpha) {
  const uint32_t colour = White(fAlpha);
  const uint32_t title = (colour & 0xFF000000u) | 0x00FFAAAAu;
  CSpriteAnim a = PanelInstance(nStyle, colour);
  const SpriteHitBox corner = InterfaceHitBox(nStyle, 0);
  DrawNineSlice(a, nStyle, x + corner.w, y + corner.h, w - 2 * corner.w, h - 2 * corner.h, nullptr);
  DrawInterfaceStep(a, nStyle, 9, x + w / 2, y);
  if (nTextId >= 0)
    g_Fonts[1].DrawGlyphs(x + w / 2, y, TextGlyphs(nTextId), TextLength(nTextId), title,
                          FONT_ALIGN_CENTER | FONT_ANCHOR_MIDDLE, nullptr);
}

// The left and top clamps first, then the right one, could push a wide bubble off the left edge
// (790 - w is negative past 780 pixels). A bubble never gets wider than the room between the
// margins, and the right clamp comes first so the left margin always holds.
CalloutPlace PlaceCallout(int ax, int ay, int w, int ph) {
  CalloutPlace p;
  p.w = std::clamp(w, 0, kScreenRight - kScreenMargin);
  p.left = std::max(std::min(ax - 2, kScreenRight - p.w), kScreenMargin);
  p.top = std::max(ay - ph - 17, kScreenMargin);
  p.tail = p.left < ax && ax < p.left + p.w - 10;
  return p;
}

void CInterfaceManager::DrawCallout(int nStyle, int ax, int ay, int w, int nTextId, int nFont,
                                    float fAlpha) {
  if (nFont < 0 || nFont > 2) return;
  const uint32_t panel = White(fAlpha * 0.8f), text = White(fAlpha);
  const int width = PlaceCallout(ax, ay, w, 0).w;
  const int ph = WrappedTextHeight(nFont, nTextId, width) + 5;
  const CalloutPlace p = PlaceCallout(ax, ay, w, ph);
  CSpriteAnim a = PanelInstance(nStyle, panel);
  const int tailX = ax - 2;
  DrawNineSlice(a, nStyle, p.left, p.top, p.w, ph, p.tail ? &tailX : nullptr);
  DrawWrappedText(nFont, nTextId, p.left, p.top, p.w, text, nullptr);
}
