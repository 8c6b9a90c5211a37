// The dialogue screen: the darkened game under alternating speech panels with their speakers'
// portraits and text colours, black bands that slide in and out with the window's fade, and the
// blinking prompt. New lines stack downwards; once the newest would reach the bottom band the
// stack moves up so it stays in view.
#include <algorithm>

#include "base/frame_input.h"
#include "interface/interface_internal.h"
#include "interface/interface_render.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/sprite_draw.h"

namespace {

constexpr int kTextWidth = 500;

int LineHeight(const DialogueLine& line) { return WrappedTextHeight(1, line.nTextId, kTextWidth); }

void DrawLine(const DialogueLine& line, int k, float y, int th, float da) {
  if (line.nSpeaker < 0 || line.nSpeaker >= SPEAKER_COUNT) return;  // no colour, no portrait
  const int side = k % 2;
  const float a = line.fAlpha * da;
  g_InterfaceManager.DrawPanel(IFA_MESSAGE_PANEL, side == 0 ? 75 : 145, TruncToInt(y + 105), 580,
                               th, -1, a);
  const uint32_t colour = ArgbWithAlpha(g_DialogueSpeakerColours[line.nSpeaker], a);
  DrawWrappedText(1, line.nTextId, 150, TruncToInt(y + 100), kTextWidth, colour, nullptr);
  CSpriteAnim portrait;
  portrait.Init(IFA_PORTRAITS, 0, 0);
  portrait.m_dwColour = White(a);
  DrawInterfaceStep(portrait, IFA_PORTRAITS, line.nSpeaker, 85 + 630 * side,
                    TruncToInt(y + 90 - (70 - th) / 2));
}

}  // namespace

float DialogueStackTop(const int* pHeights, int nCount) {
  if (nCount <= 0) return 0.0f;
  float y = 0.0f;
  for (int k = 0; k + 1 < nCount; ++k) y += static_cast<float>(pHeights[k] + DIALOGUE_LINE_GAP);
  // The newest panel: inner bottom at y + 105 + th, its frame 14 pixels lower.
  const float bottom = y + 105.0f + static_cast<float>(pHeights[nCount - 1]) + 14.0f;
  return std::min(0.0f, static_cast<float>(DIALOGUE_BOTTOM) - bottom);
}

void CInterfaceManager::DrawDialogue(const CInterfaceWindow& window, const CInterfaceControl&) {
  const float da = window.m_fDrawAlpha;
  DrawScreenRect(0, 0, 800, 600, White(da * 0.7f) & 0xFF000000u);
  const int n = std::clamp(g_DialogueLines.nCount, 0, MAX_DIALOGUE_LINES);
  int heights[MAX_DIALOGUE_LINES];
  for (int k = 0; k < n; ++k) heights[k] = LineHeight(g_DialogueLines.lines[k]);
  float y = DialogueStackTop(heights, n);
  for (int k = 0; k < n; ++k) {
    DrawLine(g_DialogueLines.lines[k], k, y, heights[k], da);
    y += static_cast<float>(heights[k] + DIALOGUE_LINE_GAP);
  }
  DrawScreenRect(0, 0, 800, 60 * da, 0xFF000000u);
  DrawScreenRect(0, 600 - 60 * da, 800, 600, 0xFF000000u);
  const uint32_t rgb = g_fTickAcc1s < 0.75f ? 0xFFFFFFu : 0xCCCCFFu;
  g_Fonts[1].DrawString(400, 560, 73, ArgbWithAlpha(rgb, da), FONT_ALIGN_CENTER, nullptr);
}
