// The power tools: starting one on a target (UseTool) and running it frame by frame (UpdateTool).
// Their drawing belongs to the board's rendering.
#include "board/board_effects.h"
#include "board/level.h"
#include "platform/crt.h"

namespace {

// The default case serves the same-kind tool, since UseTool has already turned away kinds outside
// 0 to 3. It is the one tool that refuses chained or locked items here.
bool Accepts(int kind, const CItem& item) {
  switch (kind) {
    case ToolDig: return item.m_nType >= 0 && item.m_nType <= 19;
    case ToolBlast:
    case ToolScatter: return item.m_nType >= 0 && item.m_nType <= 16;
    default:
      return IsMatchable(item.m_nType) && item.m_nType >= 0 && !item.m_nChains && !item.m_bLocked;
  }
}

void ShockParticle(float cx, float cy) {
  BoardParticle p;
  p.animation = 21;
  p.x = cx, p.y = cy;
  p.lifetime = 0.6f, p.scaleRate = 10, p.fadeOut = 0.3f, p.fadeIn = 0.05f, p.colour = 0x88FFFFFF;
  FxParticle(p);
  FxRing(cx, cy, 0xFFFFFFFF, 30, 32);
  FxBurst(cx, cy, 0xFFFFFFFF, 32);
}

}  // namespace

// False means the target was refused and no tool started; a kind outside 0 to 3 returns true
// without starting anything. Progress and phase are reset before these checks, so even a refused
// call clears them.
bool CLevel::UseTool(int kind, int x, int y) {
  m_fToolProgress = 0;
  m_nToolPhase = 0;
  if (kind < 0 || kind > 3) return true;
  CItem* target = Grid().Item(x, y);
  // A cell without an item is no target, whatever the tool.
  if (!target || !Accepts(kind, *target)) return false;
  m_nToolKind = kind;
  m_nToolX = x, m_nToolY = y;
  // The power is copied at the start, so a later change to the charges does not alter the running
  // tool.
  m_nToolPower = m_nCharges[kind];
  // Held for the whole run and released by FinishTool, so each path that ends a started tool has
  // to go through there.
  m_nBusy += 1;
  m_nToolsUsed += 1;
  BoardSound(kind == ToolSameKind ? 6 : 19);
  ClearSelection(true);
  float cx = 40.0f * x + 20, cy = 40.0f * y + 20;
  if (kind == ToolBlast) FxFlash(cx, cy, 1.0f, 0xFFFF8800, 32);
  if (kind == ToolScatter) {
    FxFirework(cx, cy, 32);
    FxFlash(cx, cy, 1.0f, 0xFFFF8800, 32);
  }
  if (kind == ToolSameKind) {
    m_fShake = 6;
    ShockParticle(cx, cy);
  }
  return true;
}

void CLevel::FinishTool() {
  m_nBusy -= 1;
  m_nToolKind = -1;
}

// Touches only the given bit and keeps the other column flags; without a flag array it does
// nothing.
void CLevel::SetAllColumns(uint8_t flag, bool on) {
  if (!m_pColumnFlags) return;
  for (int x = 0; x < m_nColumns; ++x)
    m_pColumnFlags[x] =
        static_cast<uint8_t>(on ? (m_pColumnFlags[x] | flag) : (m_pColumnFlags[x] & ~flag));
}

void CLevel::UpdateTool(float dt) {
  // Comes before the check for a running tool because the cursor flickers while the tool is merely
  // armed. The mask gives frames 0 to 3.
  if (m_nSelectedTool == ToolSameKind && FxTick25ms()) m_ToolCursor.m_nStep = crt::Random() & 3;
  if (m_nToolKind == -1) return;
  // UseTool never stores such a kind, so no busy count was taken for it and FinishTool is not
  // called.
  if (m_nToolKind < 0 || m_nToolKind > 3) {
    m_nToolKind = -1;
    return;
  }
  float cx = 40.0f * m_nToolX + 20, cy = 40.0f * m_nToolY + 20;
  // Looked up anew each frame, since the board can change while the tool's animation runs.
  CItem* target = Grid().Item(m_nToolX, m_nToolY);
  switch (m_nToolKind) {
    case ToolDig:
      // Half a second until the dig lands. Power 1 hits the target, power 2 adds IF_DIG_FULLY to
      // it, and power 3 also hits the idle, blastable neighbours.
      m_fToolProgress += 2 * dt;
      if (m_fToolProgress < 1) return;
      // A target that vanished in a cascade meanwhile is not hit and scored a second time.
      if (CanBeHit(target)) {
        target->m_nState = Hit;
        target->m_nFlags |= IF_THROW_COPY;
        if (m_nToolPower >= 2) target->m_nFlags |= IF_DIG_FULLY;
      }
      if (m_nToolPower >= 3)
        for (const Offset& d : g_Directions) {
          CItem* n = Grid().Item(m_nToolX + d.dx, m_nToolY + d.dy);
          if (!n || !IsBlastable(n->m_nType) || n->m_nState != Idle) continue;
          n->m_nFlags |= IF_THROW_COPY;
          n->m_fTimer = 0.001f;
          n->m_nState = Hit;
        }
      FxRing(cx, cy, 0xFF7DC0FF, 40, 32);
      FxRisingSmoke(cx, cy, 0xFF7DC0FF, 32);
      m_fShake = 6;
      BoardSound(18);
      FinishTool();
      return;
    case ToolBlast:
      m_fToolProgress += 1.5f * dt;
      if (m_fToolProgress < 1) return;
      ClearSelection(false);
      Blast(m_nToolX, m_nToolY, static_cast<uint8_t>(m_nToolPower + 1));
      m_fShake = 6;
      BoardSound(15);
      FinishTool();
      return;
    case ToolScatter: UpdateScatter(dt); return;
    default: UpdateSameKind(dt); return;
  }
}

// Phase 0 plays the approach and waits for a settled board, phase 1 pauses a tenth of a second,
// then hits the target and launches the zaps, and phase 2 waits for the last zap to land. The
// columns stay frozen from the end of phase 0 until the tool finishes.
void CLevel::UpdateScatter(float dt) {
  float cx = 40.0f * m_nToolX + 20, cy = 40.0f * m_nToolY + 20;
  BoardGrid g = Grid();
  if (m_nToolPhase == 0) {
    m_fToolProgress += 1.5f * dt;
    if (m_fToolProgress < 1 || !m_bSettled) return;
    FxFirework(cx, cy, 32);
    FxBurst(cx, cy, g_ItemColours[m_Palette[crt::Random() % 5] % 14], 32);
    m_fShake = 6;
    SetAllColumns(COL_FROZEN, true);
    // Progress may have run past 1 while waiting for the board, and phase 1 counts down from
    // exactly 1.
    m_fToolProgress = 1;
    m_nToolPhase = 1;
    BoardSound(23);
    BoardSound(37);
    return;
  }
  if (m_nToolPhase == 1) {
    m_fToolProgress -= 10 * dt;
    if (m_fToolProgress > 0) return;
    if (CItem* t = g.Item(m_nToolX, m_nToolY); CanBeHit(t)) {
      t->m_nFlags |= IF_TARGETED | IF_DIG_FULLY | IF_THROW_COPY;
      t->m_nState = Hit;
    }
    // The draw stays inside the window's edge: columns 0 to 9 give a span of 7 and x from 1 to 7.
    int spanX = m_nWindowX1 - m_nWindowX0 - 2, spanY = m_nWindowY1 - m_nWindowY0 - 2;
    // Power 1 fires up to 10 zaps, power 3 up to 20. A zap that finds no fitting item in 20 draws
    // is dropped.
    for (int zap = 0; zap < 5 * m_nToolPower + 5; ++zap)
      for (int tries = 0; tries < 20; ++tries) {
        // A window too narrow for the draw offers no cell: the zap is not fired.
        if (spanX <= 0 || spanY <= 0) break;
        int x =
            m_nWindowX0 + 1 +
            static_cast<int>(static_cast<unsigned>(crt::Random()) % static_cast<unsigned>(spanX));
        int y =
            m_nWindowY0 + 1 +
            static_cast<int>(static_cast<unsigned>(crt::Random()) % static_cast<unsigned>(spanY));
        CItem* item = g.Item(x, y);
        if (!item || item->m_nType < 0 || item->m_nType > 16 || item->m_nState != Idle ||
            item->m_bSelected || (item->m_nFlags & IF_TARGETED))
          continue;
        if (!BoardSoundPlaying(32)) BoardSound(32);
        // Marks the item as taken, so that no later zap of this loop picks it again.
        item->m_nFlags |= IF_TARGETED;
        AddObject(ZapFlight, cx, cy, 40.0f * x + 20, 40.0f * y + 20, x, y, 0, 0);
        break;
      }
    m_fToolProgress = 1;
    m_nToolPhase = 2;
    return;
  }
  m_fToolProgress -= dt;
  // If no zap was launched, the tool ends on the first frame of this phase.
  if (FindObject(ZapFlight)) return;
  m_fToolProgress = 0;
  StartGlintWave();
  SetAllColumns(COL_FROZEN, false);
  FinishTool();
}

// Progress counts plain seconds here. Phase 0 lasts at least half a second and until the board
// settles, renewing the shake each frame meanwhile; phase 1 lasts while delayed strikes remain,
// and the target itself is hit last.
void CLevel::UpdateSameKind(float dt) {
  float cx = 40.0f * m_nToolX + 20, cy = 40.0f * m_nToolY + 20;
  m_fToolProgress += dt;
  CItem* target = Grid().Item(m_nToolX, m_nToolY);
  if (m_nToolPhase == 0) {
    if (m_fToolProgress < 0.5f) return;
    m_fShake = 6;
    if (!m_bSettled) return;
    ShockParticle(cx, cy);
    SetAllColumns(COL_FROZEN, true);
    if (target) target->m_nFlags |= IF_TARGETED;
    m_nToolPhase = 1;
    int type = target ? target->m_nType : -1;
    // Power 1 allows 10 strikes. With the target gone none are sent, yet the tool still runs to
    // its end and unfreezes the columns.
    for (int i = 0; i < 5 * m_nToolPower + 5 && target; ++i) {
      CellPos p = FindNearest(m_nToolX, m_nToolY, type);
      if (p.x < 0) continue;
      // These positions are cells, whereas the scatter's ZapFlight is given pixels.
      AddObject(DelayedStrike, static_cast<float>(m_nToolX), static_cast<float>(m_nToolY),
                static_cast<float>(p.x), static_cast<float>(p.y), 2, 1, type, 0);
    }
    return;
  }
  if (FindObject(DelayedStrike)) return;
  FxSparks(cx, cy, 0xFFFFFFFF, 80, 40, 32);
  if (CanBeHit(target)) {
    target->m_nState = Hit;
    target->m_nFlags |= IF_THROW_COPY;
  }
  StartGlintWave();
  SetAllColumns(COL_FROZEN, false);
  FinishTool();
}
