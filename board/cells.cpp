// The per-cell pass: every item advanced through its states once per frame (idle glow and bounce,
// hit effects, falling, vanishing), and each column refilled right after its cells were done.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "board/board_effects.h"
#include "board/level.h"
#include "board/rules.h"
#include "interface/records.h"
#include "platform/crt.h"

namespace {

// Picks one of four fragments for the layer being removed: 2 layers give steps 0..3, 3 layers give
// 4..7. Callers must therefore pass the count from before the dig, and it must be at least 2.
BoardParticle Debris(const CItem& item, int j, int layersBefore) {
  BoardParticle p;
  p.animation = 29;
  p.step = j + 4 * layersBefore - 8;
  p.x = item.m_fX, p.y = item.m_fY;
  p.ax = g_DebrisGravity[0], p.ay = g_DebrisGravity[1];
  p.vx = RandomU(-200, 200);
  p.vy = RandomU(-200, -150);
  p.lifetime = 0.7f;
  p.spin = RandomU(-2, 2);
  p.fadeOut = 0.2f;
  p.layer = 128;
  return p;
}

// Shards, chain pieces and blocker pieces: a random start step, somewhere on the item, thrown up.
void Pieces(const CItem& item, int animation, int count, int stepModulo, float speed, float lift) {
  for (int i = 0; i < count; ++i) {
    BoardParticle p;
    p.animation = animation;
    p.step = crt::Random() % stepModulo;
    p.x = item.m_fX + RandomU(0, 40);
    p.y = item.m_fY + RandomU(0, 40);
    p.ax = g_DebrisGravity[0], p.ay = g_DebrisGravity[1];
    p.vx = RandomU(-speed, speed);
    // Down is positive, so the piece starts upwards and gravity brings it back; a lift of 150
    // gives a speed between -250 and -150.
    p.vy = RandomU(-lift - 100, -lift);
    p.lifetime = 3;
    p.rotation = RandomU(0, 6.28f);
    p.spin = RandomU(-2, 2);
    p.fadeOut = 0.4f;
    p.layer = 8;
    FxParticle(p);
  }
}

void LockShards(const CItem& item, int count) { Pieces(item, 16, count, 4, 200, 150); }
void ChainPieces(const CItem& item) { Pieces(item, 8, 6, 4, 200, 150); }

// Stands in for a vanishing item flagged IF_THROW_COPY, which the renderer then leaves undrawn in
// its cell.
void ThrownCopy(const CItem& item) {
  BoardParticle p;
  p.animation = 17;
  p.step = item.m_nType;
  p.x = item.m_fX + 20, p.y = item.m_fY + 20;
  p.ay = 1000;
  float v = RandomU(-300, 300);
  p.vx = v;
  p.vy = RandomU(-350, -250);
  p.lifetime = 2;
  // The spin is tied to the sideways speed, so a copy thrown harder to one side also turns faster
  // that way.
  p.spin = v / 10;
  p.fadeOut = 0.4f;
  p.layer = 8;
  FxParticle(p);
}

// Starts on a circle of 35 pixels around the item's centre and heads inwards at 40 per second, so
// it covers 28 of those pixels in its 0.7 of life.
void Sparkle(const CItem& item) {
  float a = RandomU(0, 6.2832f);
  BoardParticle p;
  p.animation = 14;
  p.x = item.m_fX + 20 + 35 * std::cos(a), p.y = item.m_fY + 20 + 35 * std::sin(a);
  p.vx = -40 * std::cos(a), p.vy = -40 * std::sin(a);
  p.lifetime = 0.7f, p.scale = 0.75f, p.scaleRate = -0.6f, p.rotation = a;
  p.fadeOut = 0.4f, p.fadeIn = 0.2f, p.colour = 0xAAFDB727;
  FxParticle(p);
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// An item at rest: nothing to grow, glow, bounce, fall, sparkle or teach, so the pass would change
// nothing in it but the glint's fade, which the caller does. Most items of a board rest, so the
// test is made cheap: each field read once, joined without branching (a branch per field on the
// mixed items in between costs more than the reads), the four flag bytes read as one word.
inline bool ItemAtRest(const CItem& item) {
  // The four bytes are copied as one word starting at m_bSelected, so they must stay adjacent and
  // in this order.
  static_assert(offsetof(CItem, m_nFlags) == offsetof(CItem, m_bSelected) + 1 &&
                offsetof(CItem, m_nChains) == offsetof(CItem, m_bSelected) + 2 &&
                offsetof(CItem, m_bLocked) == offsetof(CItem, m_bSelected) + 3);
  uint32_t bytes;  // selected, flags, chains, locked: any but the flags' lower bits wakes the item
  std::memcpy(&bytes, &item.m_bSelected, sizeof bytes);
  // The flags are the second byte in memory, bits 8..15 or 16..23 depending on byte order. Of them
  // only 0x80, IF_REPASS, is kept; an item that is merely IF_TARGETED still counts as resting.
  const uint32_t wake = std::endian::native == std::endian::little ? 0xFFFF80FFu : 0xFF80FFFFu;
  const int type = item.m_nType;
  // One unsigned comparison covers types 17 to 21: a smaller type goes negative and wraps to a
  // huge value, which fails the test.
  const bool special =
      (type == ItemBomb) | (static_cast<unsigned>(type - ItemBlocker) <= ItemBlaster - ItemBlocker);
  // Shifting out the sign bit makes -0.0 count as zero, as the float comparisons in UpdateCell do.
  const bool moving = (item.m_nState != Idle) | (item.m_fHomeY > item.m_fY) |
                      (((Bits(item.m_fBounce) | Bits(item.m_fBounceSpeed)) << 1) != 0);
  const bool lit = (item.m_fHighlight > 0) | ((Bits(item.m_fSelectedTime) << 1) != 0) |
                   ((type <= 16) & (item.m_fAppear < 1));
  // This has to wake an item for everything UpdateCell can do to it. A new behaviour added there
  // for idle items needs its condition here too, or resting items will skip it.
  return !((bytes & wake) | special | moving | lit);
}

// Tells whether supports under the item must go with it. It reads type and chains, so it has to be
// asked while the item still exists.
bool HoldsSupports(const CItem& item) {
  return item.m_nType == ItemHeavyBlocker || item.m_nType == ItemHeavyBlock || item.m_nChains > 0;
}

}  // namespace

// With a fixed text the points are not read; otherwise the popup shows them rounded down. This
// only displays: the callers add the score themselves.
void CLevel::ThrowScore(const CItem& item, float points, const char16_t* fixedText) {
  std::u16string text = fixedText ? std::u16string(fixedText)
                                  : crt::Format(u"%d", static_cast<int>(std::floor(points)));
  // Only a fixed "10" rises at the faster speed. A computed 10, such as a blocker's, keeps the
  // slower rise and a lifetime of 0.6.
  bool dug = fixedText && text == u"10";
  const float vy = dug ? -20.0f : -10.0f, lifetime = fixedText ? (dug ? 0.7f : 0.5f) : 0.6f;
  // The extent is measured with the same speed and lifetime the text is thrown with, so the
  // placement allows for its whole rise.
  const PopupAnchor at = PlaceRisingText(item.m_fX + 20 + m_fOriginX, item.m_fY + 20 + m_fOriginY,
                                         FxTextExtent(text.c_str(), 1, 1, vy, lifetime));
  FxText(text.c_str(), 1, at.x, at.y, 0, vy, lifetime, 1, -0.2f, 0.2f, 0xFFFFFFFF, 1);
}

// The visible cells are the board's scrolling window, cut to the frame.
PopupAnchor CLevel::PlaceRisingText(float x, float y, const PopupExtent& extent) {
  const float cell = static_cast<float>(kCellSize);
  // The window is inclusive, so its far edge is the start of the cell after the last one, hence
  // the + 1.
  const FrameArea board{std::fmax(m_fOriginX + cell * static_cast<float>(m_nWindowX0), 0.0f),
                        std::fmax(m_fOriginY + cell * static_cast<float>(m_nWindowY0), 0.0f),
                        std::fmin(m_fOriginX + cell * static_cast<float>(m_nWindowX1 + 1), 800.0f),
                        std::fmin(m_fOriginY + cell * static_cast<float>(m_nWindowY1 + 1), 600.0f)};
  return m_RisingPopups.Place(x, y, extent, board);
}

// The pass runs over every cell of the board each frame; the resting ones are passed over.
bool CLevel::UpdateCells(float dt) {
  // Counted down before the grid test, so the delay also runs while no level is loaded.
  g_fTutorialHintDelay -= dt;
  bool refillNeeded = false;
  if (!m_ppCells) return false;
  for (int x = 0; x < m_nColumns; ++x) {
    bool columnGap = false;
    CCell* column = m_ppCells[x];
    for (int y = m_nRows - 1; y >= 0; --y) {
      // The items lie in cache but not the nearest one: asking a few cells ahead hides the wait.
      if (y >= 3) __builtin_prefetch(column[y - 3].m_pItem);
      CCell& cell = column[y];
      // The preview timer is tested first because it also runs on cells that are not live. A live
      // cell without an item must go through as well, since UpdateCell is what reports the gap.
      if (cell.m_fPreviewTimer > 0 ||
          (cell.m_bLive && (!cell.m_pItem || !ItemAtRest(*cell.m_pItem)))) {
        UpdateCell(x, y, dt, refillNeeded, columnGap);
      } else if (cell.m_bLive) {
        // The glint sweeps across a good part of the board at a time: faded without a branch.
        CItem& item = *cell.m_pItem;
        // Same rate as in UpdateCell; a cell takes only one of the two paths per frame, so the
        // glint fades once. It may end slightly below zero, where it stays and is not drawn.
        const float glint = item.m_fGlint;
        item.m_fGlint = glint > 0 ? glint - 1.5f * dt : glint;
      }
    }
    // The flag outlives the frame: a frozen column keeps it and is refilled in the first pass
    // after it thaws. Refilling waits until the column's cells are done, so a gap found in this
    // pass can be filled in the same frame.
    if (columnGap) m_pColumnFlags[x] |= COL_REFILL;
    if ((m_pColumnFlags[x] & COL_REFILL) && !(m_pColumnFlags[x] & COL_FROZEN)) RefillColumn(x);
  }
  return refillNeeded;
}

// Runs the preview timer, then the item's general timers, then one step of its state. A state
// entered here is first advanced in the next frame. The two output flags are only raised, so the
// caller has to start them at false.
void CLevel::UpdateCell(int x, int y, float dt, bool& refillNeeded, bool& columnGap) {
  CCell& cell = m_ppCells[x][y];
  if (cell.m_fPreviewTimer > 0) {
    cell.m_fPreviewTimer -= dt;
    if (cell.m_fPreviewTimer < 0) {
      cell.m_fPreviewTimer = 0;
      BoardParticle pop;
      pop.animation = 12;
      pop.x = 40.0f * x + 20, pop.y = 40.0f * y + 20;
      pop.scale = 0.8f, pop.scaleRate = -0.2f, pop.fadeOut = 0.4f, pop.fadeIn = 0.1f;
      pop.colour = 0x55FFFFFF;
      FxParticle(pop);
    }
  }
  if (!cell.m_bLive) return;
  if (!cell.m_pItem) {
    columnGap = refillNeeded = true;
    return;
  }
  CItem& item = *cell.m_pItem;
  if (item.m_fGlint > 0) item.m_fGlint -= 1.5f * dt;
  if (item.m_nType <= 16 && item.m_fAppear < 1)
    item.m_fAppear = std::fmin(item.m_fAppear + 4 * dt, 1.0f);
  if (g_fTutorialHintDelay <= 0 && !BoardModalOpen()) ItemTutorials(item);
  if ((item.m_nType == ItemBomb || item.m_nType == ItemBlaster) && FxTick50ms()) Sparkle(item);
  // Only lowered here, from the state the item had on entering the frame.
  if (item.m_nState != Idle) m_bAllIdle = 0;
  if (item.m_nState == Falling) refillNeeded = true;
  // A one-shot request for another refill round: it is cleared as it is read, and it wakes an
  // otherwise resting item.
  if (item.m_nFlags & IF_REPASS) {
    item.m_nFlags &= static_cast<uint8_t>(~IF_REPASS);
    refillNeeded = true;
  }
  switch (item.m_nState) {
    case Idle:
      if (item.m_bSelected) {
        item.m_fSelectedTime += dt;
        // The test keeps a highlight already above the maximum from being pulled down at once by
        // the fmin.
        if (item.m_fHighlight < m_fHighlightMax)
          item.m_fHighlight = std::fmin(item.m_fHighlight + 2 * dt, m_fHighlightMax);
      } else {
        if (item.m_fHighlight > 0) item.m_fHighlight = std::fmax(item.m_fHighlight - 2 * dt, 0.0f);
        item.m_fSelectedTime = 0;
      }
      // Its resting place has moved below it. The fall starts from zero speed, and the first
      // movement comes with the next frame's Falling step.
      if (item.m_fHomeY > item.m_fY) {
        item.m_nState = Falling;
        item.m_fFallSpeed = 0;
      }
      // Most items rest: the call is made only for one that bounces.
      if ((item.m_fBounceSpeed != 0 || item.m_fBounce != 0) && AdvanceBounce(item, dt))
        BoardSoundUnlessPlaying(24);
      break;
    case Hit: HandleHit(cell, item, dt); break;
    case Falling:
      if (AdvanceFall(item, dt)) BoardSoundUnlessPlaying(24);
      break;
    case Vanishing: HandleVanishing(cell, item, dt); break;
    default: break;
  }
}

// Callers make sure that more than one layer is left, so a dig cannot turn a cell void, and they
// also award the points. The debris needs the old count, while the edges need the new one; all
// nine cells are redone because the neighbours' outlines depend on this cell's height.
void CLevel::DigOneLayer(CCell& cell, CItem& item) {
  for (int j = 0; j < 4; ++j) FxParticle(Debris(item, j, cell.m_nLayers));
  FxPuff(item.m_fX + 20, item.m_fY + 20, 128);
  cell.m_nLayers -= 1;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) UpdateCellEdges(item.m_nCellX + dx, item.m_nCellY + dy);
  m_nLayersLeft -= 1;
  m_fDigFlash = 1;
  BoardSoundUnlessPlaying(22);
}

// Resolves a hit by type. IF_DIG_FULLY first strips layers, lock and chains, so a matchable item
// goes on to vanish instead of only losing its protection. The points gather in s and appear as
// one popup: 3 layers, a lock and 2 chains give 50 + 10 + 10 = 70.
void CLevel::HandleHit(CCell& cell, CItem& item, float dt) {
  float s = 0;
  int x = item.m_nCellX, y = item.m_nCellY;
  if (item.m_nFlags & IF_DIG_FULLY) {
    if (cell.m_nLayers > 1 && item.m_nType < 16) {
      for (int j = 0; j < 4; ++j) FxParticle(Debris(item, j, cell.m_nLayers));
      FxPuff(item.m_fX + 20, item.m_fY + 20, 128);
      m_fDigFlash = 1;
      m_nLayersLeft -= cell.m_nLayers - 1;
      s = 25.0f * static_cast<float>(cell.m_nLayers - 1);
      cell.m_nLayers = 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) UpdateCellEdges(x + dx, y + dy);
    }
    if (item.m_bLocked) {
      item.m_bLocked = 0;
      LockShards(item, 5);
      s += 10;
    }
    if (item.m_nChains) {
      s += 5.0f * static_cast<float>(item.m_nChains);
      item.m_nChains = 0;
      ChainPieces(item);
      RemoveSupportsBelow(Grid(), x, y);
    }
  }
  switch (item.m_nType) {
    case ItemBomb:
      // A fuse: from 1 it burns for a quarter of a second, during which the bomb stays in Hit. The
      // stripping above adds nothing on those later frames, because the first one left nothing to
      // strip.
      item.m_fTimer -= 4 * dt;
      if (item.m_fTimer > 0) break;
      if (cell.m_nLayers > 1) {
        DigOneLayer(cell, item);
        AddScore(10);
        ThrowScore(item, 10, u"10");
      }
      item.m_fTimer = 1;
      // Set before Blast, whose area includes the bomb's own cell, so the bomb is already
      // Vanishing by then.
      item.m_nState = Vanishing;
      ClearSelection(false);
      // Variants 0, 1 and 2 become powers 2, 3 and 4, which cover 9, 13 and 21 cells.
      Blast(x, y, static_cast<uint8_t>(item.m_nVariant + 2));
      m_fShake = 6;
      BoardSound(15);
      break;
    case ItemBlocker:
    case ItemHeavyBlocker:
      item.m_nState = Vanishing;
      item.m_fTimer = 1;
      Pieces(item, 18, 5, 3, 200, 150);
      if (item.m_nType == ItemHeavyBlocker) ChainPieces(item);
      BoardSoundUnlessPlaying(25);
      s += 10;
      break;
    case ItemArmouredBlocker:
    case ItemHeavyBlock:
      Pieces(item, item.m_nType == ItemArmouredBlocker ? 28 : 19, 5, 4, 300, 200);
      item.m_nState = Vanishing;
      item.m_fTimer = 1;
      BoardSoundUnlessPlaying(26);
      s += item.m_nType == ItemArmouredBlocker ? 10 : 25;
      break;
    case ItemBlaster:
      item.m_fTimer = 1;
      item.m_nState = Vanishing;
      item.m_fAlpha = 1;
      FxRing(item.m_fX + 20, item.m_fY + 20, 0xFFFFFFFF, 40, 32);
      // One projectile per direction bit, with the range taken from the upper bits: 0x305 fires up
      // and down over 3 cells. The order here is up, right, down, left, not that of g_Directions.
      for (int dir = 0; dir < 4; ++dir)
        if (item.m_nVariant & (1 << dir))
          AddObject(Projectile, static_cast<float>(x), static_cast<float>(y), 0, 0, dir,
                    item.m_nVariant >> 8, 0, 0);
      BoardSound(0);
      break;
    default:
      // Remaining types, such as supports, vanish without sound or points of their own.
      if (!IsMatchable(item.m_nType)) {
        item.m_nState = Vanishing;
        item.m_fTimer = 1;
        break;
      }
      HandleMatchableHit(cell, item, s);
      break;
  }
  if (s > 0) {
    AddScore(s);
    ThrowScore(item, s, nullptr);
  }
}

// A lock or chain absorbs the hit: the item loses the lock, or else one chain, scores 5 and
// returns to Idle without touching its neighbours. Otherwise it vanishes or becomes a bomb, digs a
// layer if one is raised, and passes the hit on. Only the dig adds to s.
void CLevel::HandleMatchableHit(CCell& cell, CItem& item, float& s) {
  if (item.m_bLocked || item.m_nChains) {
    bool locked = item.m_bLocked;
    // The item survives, so it must not keep the flag that would hide it when it vanishes later.
    item.m_nFlags &= static_cast<uint8_t>(~IF_THROW_COPY);
    item.m_fFallSpeed = 0;
    item.m_nState = Idle;
    if (locked) {
      item.m_bLocked = 0;
      LockShards(item, 6);
      BoardSoundUnlessPlaying(27);
    } else {
      item.m_nChains -= 1;
      if (item.m_nChains == 0) RemoveSupportsBelow(Grid(), item.m_nCellX, item.m_nCellY);
      item.m_fHighlight = 0;
      item.m_bSelected = 0;
      ChainPieces(item);
    }
    AddScore(5);
    ThrowScore(item, 5, u"5");
    return;
  }
  if (item.m_bSelected) ClearSelection(false);
  item.m_fTimer = 1;
  item.m_nState = Vanishing;
  // An item marked for a bomb stays in its cell and changes type, and Idle replaces the Vanishing
  // set just above. The lowest marked bit wins: IF_BOMB1 gives variant 1.
  const uint8_t bombs[3] = {IF_BOMB0, IF_BOMB1, IF_BOMB2};
  for (int v = 0; v < 3; ++v) {
    if (!(item.m_nFlags & bombs[v])) continue;
    item.m_nFlags &= static_cast<uint8_t>(~bombs[v]);
    item.m_nType = ItemBomb;
    item.m_nState = Idle;
    item.m_nVariant = v;
    FxFlash(item.m_fX + 20, item.m_fY + 20, 1.0f, 0xFFFCDD77, 32);
    BoardSound(2);
    break;
  }
  if (cell.m_nLayers > 1) {
    DigOneLayer(cell, item);
    s += 15;
  }
  if (item.m_nFlags & IF_THROW_COPY) ThrownCopy(item);
  HitNeighbours(item.m_nCellX, item.m_nCellY);
}

// The timer falls from 1 in a third of a second. The item is gone after the last line, so
// everything needing its fields comes before it and the caller must not use its reference
// afterwards. The empty cell is noticed as a gap in the next pass.
void CLevel::HandleVanishing(CCell& cell, CItem& item, float dt) {
  item.m_fTimer -= 3 * dt;
  item.m_fAlpha =
      (item.m_nType == ItemBlaster || item.m_nType == ItemArmouredBlocker) ? item.m_fTimer : 1.0f;
  if (item.m_fTimer > 0) return;
  if (HoldsSupports(item)) RemoveSupportsBelow(Grid(), item.m_nCellX, item.m_nCellY);
  m_nItemsRemoved += 1;
  cell.DeleteItem();
}

void CLevel::RefillColumn(int x) {
  if (!m_ppCells || x < 0 || x >= m_nColumns) return;
  RefillResult r = RefillColumnCells(Grid(), ItemDealer{m_Palette, m_nPaletteSize}, x);
  if (r.dropSelection) ClearSelection(false);
  // A refill that stopped or left the column unfilled keeps the flag, so the next pass tries
  // again.
  if (!r.stopped && r.filled) m_pColumnFlags[x] &= static_cast<uint8_t>(~COL_REFILL);
}

// Offers at most one hint per call. The order of the rules is their priority: an item both locked
// and chained teaches the lock first, and the chain only once 56 is marked in g_Progress.
void CLevel::ItemTutorials(const CItem& item) {
  struct Rule {
    bool holds;
    int id;
  };
  const Rule rules[] = {
      {item.m_bLocked != 0, 56},
      {item.m_nChains > 0, 55},
      {item.m_nType == ItemHeavyBlock, 57},
      {item.m_nType == ItemArmouredBlocker, 54},
      {item.m_nType == ItemBlocker || item.m_nType == ItemHeavyBlocker, 53},
      {item.m_nType == ItemBomb, 67},
      {item.m_nType == ItemBlaster, 58},
  };
  int x = item.m_nCellX, y = item.m_nCellY;
  // Keeps hints away from the window's rim, with a wider margin at the top and sides than at the
  // bottom. A window of columns 0..19 allows 3..16, and rows 0..14 allow 3..13.
  if (!(m_nWindowX0 + 2 < x && x < m_nWindowX1 - 2 && m_nWindowY0 + 2 < y && y < m_nWindowY1))
    return;
  for (const Rule& r : rules) {
    if (!r.holds || g_Progress[r.id] != 0) continue;
    if (BoardShowItemTutorial(r.id, item.m_fX + 20 + m_fOriginX, m_fOriginY + item.m_fY, item.m_fY))
      g_fTutorialHintDelay = 3;
    return;
  }
}
