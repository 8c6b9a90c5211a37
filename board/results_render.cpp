// The results screen, drawn in place of the board once the level is over: the darkened
// backdrop, the panel with its ornaments, the rows revealed one by one and the blinking prompt.
#include <algorithm>
#include <cmath>

#include "base/device_state.h"
#include "base/frame_input.h"
#include "board/board_render.h"
#include "interface/interface_manager.h"
#include "media/bitmap_font.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

void DrawResultRow(const ResultRow& row, float x, int y, float scale, uint32_t colour) {
  const CBitmapFont& font = g_Fonts[0];
  font.DrawScaled(TruncToInt(x - 260), y, g_pStrings->GetGlyphs(row.label),
                  g_pStrings->GetLength(row.label), colour, 0, scale, nullptr);
  font.DrawScaled(TruncToInt(x + 230), y, g_pStrings->GetGlyphs(row.value),
                  g_pStrings->GetLength(row.value), colour, FONT_ALIGN_RIGHT, scale, nullptr);
}

}  // namespace

void CLevel::RenderResults() {
  const CSpriteBank& hud = g_InterfaceManager.m_IngameSprites;
  const bool opening = m_nSubState == ResultsOpen;
  SetSpriteTransform(Scaling(4, 4, 1));
  DrawBankStep(hud, 16, 0, 0, 0, opening ? White(0.8f * m_fStateTimer) : 0xCCFFFFFFu);
  SetSpriteTransform(g_mIdentity);
  const float alpha = opening ? m_fStateTimer : 1.0f;
  const uint32_t colour = White(alpha);
  g_InterfaceManager.DrawPanel(IFA_BOX_PANEL, -10, 150, 820, 330, -1, alpha);  // across the screen
  DrawBankStep(g_InterfaceManager.m_Sprites, 15, 0, 400, 135, colour);
  DrawBankStep(g_InterfaceManager.m_Sprites, 15, 1, 35, 138, colour);
  DrawBankStep(hud, 18, 0, 700, 450, colour);
  DrawBankStep(hud, 18, 1, 750, 450, colour);
  // The bursts that greet each row go under the rows, so a number stays readable while its burst
  // fades instead of sitting beneath it for a second.
  g_ParticleManager.Render(64, true);
  RenderStats(400, 185);
  if (m_nSubState == ResultsDone)
    g_Fonts[1].DrawString(400, 550, 73, g_fTickAcc500ms < 0.3f ? kWhite : 0xFF888888u,
                          FONT_ALIGN_CENTER, nullptr);
}

// Rows in full down to the reveal; the next one drops 20 pixels into place while it shrinks from
// 1.4 times its size and fades in.
void CLevel::RenderStats(float x, float y) {
  if (!g_pStrings) return;
  const int rows = std::clamp(m_nResultRows, 0, 15);
  const float line = static_cast<float>(g_Fonts[0].m_nLineHeight);
  int n = static_cast<int>(std::floor(m_fReveal));
  float fr = m_fReveal - static_cast<float>(n);
  if (m_nRevealDone == 1) n = rows, fr = 0;
  n = std::clamp(n, 0, rows);
  for (int i = 0; i < n; ++i)
    DrawResultRow(m_ResultRows[i], x, TruncToInt(y + static_cast<float>(i) * line), 1,
                  m_ResultColours[i]);
  if (fr <= 0 || n >= rows) return;
  const float rest = 1 - fr;
  DrawResultRow(m_ResultRows[n], x, TruncToInt(y + static_cast<float>(n) * line + 20 * rest),
                1 + 0.4f * rest, ArgbWithAlpha(m_ResultColours[n] & 0xFFFFFFu, fr));
}
