#include "board/board_driver.h"

#include "base/frame_input.h"
#include "media/media_entries.h"
#include "media/particles.h"

int CBoardDriver::Load(int level) {
  m_fClock = 0;
  return g_Level.LoadLevel(level);
}

int CBoardDriver::LoadBytes(const std::vector<uint8_t>& bytes, int level) {
  m_fClock = 0;
  return g_Level.LoadLevelFromBytes(level, bytes.data(), bytes.size());
}

int CBoardDriver::LoadSprites() {
  return g_Level.LoadSprites(MediaEntry(MEDIA_BOARD), MediaEntry(MEDIA_WALKER));
}

// As the level screen's frame: the tick flags rise before the board runs and fall after it, and
// the particles move after the board has emitted this frame's.
void CBoardDriver::Frame() {
  m_fClock += kFrameTime;
  AdvanceTickFlags(kFrameTime);
  g_Level.Update(kFrameTime, m_fClock);
  g_ParticleManager.Update(kFrameTime);
  ClearTickFlags();
}

// The settled flag is also raised in the frame a cascade is found, with its items just hit: a
// board is only at rest when every item is idle as well.
bool CBoardDriver::Ready() const {
  CLevel& l = g_Level;
  if (l.m_nState != Play || l.m_nBusy >= 1 || !l.m_bSettled || !l.m_bAllIdle ||
      l.m_nToolKind != -1 || l.FindObject(::Swap))
    return false;
  BoardGrid g = l.Grid();
  for (int x = 0; x < l.m_nColumns; ++x)
    for (int y = 0; y < l.m_nRows; ++y)
      if (const CItem* item = g.Item(x, y); item && item->m_nState != Idle) return false;
  return true;
}

bool CBoardDriver::AdvanceUntilReady(int maxFrames) {
  return AdvanceUntil([this] { return Ready() || Ended(); }, maxFrames);
}

bool CBoardDriver::Swappable(const CItem* item, const CCell* cell) {
  return item && cell && cell->m_bLive && item->m_nState == Idle &&
         IsSwappableType(item->m_nType) && !item->m_nChains && !item->m_bLocked;
}

bool CBoardDriver::Swap(int x1, int y1, int x2, int y2) {
  CLevel& l = g_Level;
  BoardGrid g = l.Grid();
  CItem* a = g.Item(x1, y1);
  CItem* b = g.Item(x2, y2);
  if (l.m_nBusy >= 1 || !Swappable(a, g.Cell(x1, y1)) || !Swappable(b, g.Cell(x2, y2)))
    return false;
  if (!l.IsAdjacent(x1, y1, x2, y2) || a->m_nType == b->m_nType) return false;
  l.m_nSelected = 0;
  l.m_bSelecting = 0;
  l.AddObject(::Swap, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
              static_cast<float>(y2), a->m_nType, b->m_nType, a->m_nVariant, b->m_nVariant);
  for (CItem* item : {a, b}) {
    item->m_bSelected = 0;
    item->m_fHighlight = 0;
    item->m_nState = Swapping;
  }
  return true;
}
