// Level set-up: reading a level entry into the grid, dealing the items, the palette, the time
// limit, supports, the path numbering and every per-level field's starting value.
#include <algorithm>
#include <vector>

#include "base/log.h"
#include "board/board_effects.h"
#include "board/level.h"
#include "board/rules.h"
#include "interface/economy.h"
#include "interface/records.h"
#include "media/pack_file.h"
#include "platform/crt.h"

namespace {

// The values 1 to 8 are the special codes as stored in the file, so the order is part of the
// format. CodeBlaster must stay equal to kSpecialBlaster, by which the parser decides to read two
// more bytes.
enum CellCode {
  CodeBlocker = 1,
  CodeHeavyBlocker,
  CodeHeavyBlock,
  CodeLocked,
  CodeChain1,
  CodeChain2,
  CodeArmoured,
  CodeBlaster
};

}  // namespace

// The entry's buffer belongs to this method and is freed once LoadLevelFromBytes returns, so
// nothing in the level may keep a pointer into it.
int CLevel::LoadLevel(int level) {
  ResetLevelDefaults();
  int size = 0;
  uint8_t* data = g_PackFile.ReadEntry(u"levels.sfp", level, size);
  if (!data) return RejectLevel(level, "its entry is missing or cannot be read");
  int result = LoadLevelFromBytes(level, data, static_cast<size_t>(size));
  delete[] data;
  return result;
}

// BuildGrid adds to m_fTimeLimit, so it has to be put back to 180 before every build or the
// seconds of successive levels would pile up.
void CLevel::ResetLevelDefaults() {
  m_fTimeUsed = 0;
  m_fTimeLimit = 180;
  m_nPaletteSize = 5;
  const int32_t base[5] = {1, 0, 9, 10, 5};
  // The first five entries come from base; entries 5 to 13 hold their own index. The palette size
  // of 5 is handed to the dealer along with them.
  for (int i = 0; i < 14; ++i) m_Palette[i] = i < 5 ? base[i] : i;
  // Palette entries 0 to 2 deal the items the buildings have upgraded.
  const Ledger ledger = ReadLedger(g_Progress);
  for (int entry = 0; entry < 3; ++entry)
    m_Palette[entry] = UpgradedKind(ledger, entry, m_Palette[entry]);
  m_fIntroStep = 0.1f;
  m_fCameraVX = m_fCameraVY = 0;
  m_nMouseCellX = m_nMouseCellY = -1;
  m_fGlintCountdown = 20;
}

int CLevel::LoadLevelFromBytes(int level, const uint8_t* data, size_t size) {
  // A level is never loaded over another, but a stale grid must not survive a failed load either.
  FreeLevel();
  ResetLevelDefaults();
  LevelFileData file;
  // The && keeps BuildGrid from running on a file that failed to parse, whose records may be only
  // partly filled.
  bool ok = ParseLevelFile(data, size, file) == LevelFileError::None && BuildGrid(file);
  const char* why = "it is damaged";
  if (ok) {
    // Supports go in first, so the search for ready runs compares the types the board will really
    // hold.
    PlaceSupports();
    RedealReadyRuns();
    m_fOriginX = m_fOriginY = -40;
    m_bSettled = 1;
    m_bAllIdle = 1;
    BoardGrid g = Grid();
    for (int y = 1; y < m_nRows - 1; ++y)
      for (int x = 1; x < m_nColumns - 1; ++x) {
        // Edges compare neighbouring layers, so they wait until BuildGrid has finished lowering
        // the start and the exit's surroundings.
        UpdateCellEdges(x, y);
        CCell& c = *g.Cell(x, y);
        c.m_nPathLinks = 0;
        if (!(c.m_nPathFlags & PATH_CELL)) continue;
        // Bit k stands for a path neighbour above (1), right (2), below (4) or left (8): a bend
        // joining right and below gets 2 + 4 = 6.
        for (int k = 0; k < 4; ++k) {
          static const Offset kLinkOrder[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
          CCell* n = g.Cell(x + kLinkOrder[k].dx, y + kLinkOrder[k].dy);
          if (n && (n->m_nPathFlags & PATH_CELL)) c.m_nPathLinks |= static_cast<uint8_t>(1 << k);
        }
      }
    NumberPath(m_nStartX, m_nStartY, 0);
    // An exit the path does not reach would keep the level in its intro for ever.
    ok = g.Cell(m_nExitX, m_nExitY)->m_nPathIndex >= 0;
    why = "its path does not reach its exit";
  }
  // By now a grid may have been built; RejectLevel frees it along with the rest.
  if (!ok) return RejectLevel(level, why);
  ClearSelection(false);
  StartPlayFields(level);
  return 0;
}

// A missing or refused entry leaves no grid and nothing of an earlier level: its score, resources
// and results state would otherwise be booked again by a click on the results.
int CLevel::RejectLevel(int level, const char* why) {
  LogError("Resources/levels.sfp: level %d (entry %d) cannot be read: %s\n", level + 1, level, why);
  FreeLevel();
  m_fScore = m_fShownScore = 0;
  for (float& r : m_fResources) r = 0;
  m_nState = Intro;
  m_nSubState = IntroSlide;
  m_fExitFactor = 1;
  m_nBusy = 1;
  m_nLayersLeft = m_nLayersTotal = 0;
  m_nToolsUsed = m_nItemsRemoved = m_nBestCombo = 0;
  return 1;
}

// Builds the cells column by column, as m_ppCells[x][y], with a ring of default cells around the
// file's area: 10 by 8 inner cells make a 12 by 10 grid. The previous grid must be freed
// beforehand, because FreeLevel counts its columns by m_nColumns, which is overwritten here.
bool CLevel::BuildGrid(const LevelFileData& file) {
  m_nLayersLeft = 0;
  m_nStartX = m_nWalkerX = file.m_nStartX;
  m_nStartY = m_nWalkerY = file.m_nStartY;
  m_fWalkerX = static_cast<float>(m_nStartX * kCellSize);
  m_fWalkerY = static_cast<float>(m_nStartY * kCellSize);
  m_nExitX = file.m_nExitX;
  m_nExitY = file.m_nExitY;
  m_fWalkerAlpha = 1;
  m_fIdleTime = 0;
  m_nWalkerMove = 0;
  m_bWalkerArrived = 0;
  m_nColumns = file.m_nInnerColumns + 2;
  m_nRows = file.m_nInnerRows + 2;
  m_ppCells = new CCell*[static_cast<size_t>(m_nColumns)];
  m_pColumnFlags = new uint8_t[static_cast<size_t>(m_nColumns)]();
  for (int x = 0; x < m_nColumns; ++x) m_ppCells[x] = new CCell[static_cast<size_t>(m_nRows)];
  for (int y = 1; y < m_nRows - 1; ++y)
    for (int x = 1; x < m_nColumns - 1; ++x) {
      const LevelRecord& r = file.At(x, y);
      CCell& cell = m_ppCells[x][y];
      if (r.m_nLayers == 0) {
        cell.m_nVoidTile = r.m_nVoidTile;
        cell.m_nVoidEdges = r.m_nVoidEdges;
        std::copy(std::begin(r.m_Decorations), std::end(r.m_Decorations), cell.m_Decorations);
        continue;
      }
      cell.m_nLayers = r.m_nLayers;
      if (r.m_nPath) {
        cell.m_nPathFlags |= PATH_CELL;
        // Each layer above the first on a path cell gives 5 seconds, so three layers give 10; a
        // special code gives 10 more. Layers removed further down do not take this time back.
        m_fTimeLimit += 5.0f * static_cast<float>(r.m_nLayers - 1);
      }
      // The lowest layer is never counted as something to dig: a cell of 4 layers adds 3, a flat
      // one 0.
      m_nLayersLeft += r.m_nLayers - 1;
      if (r.m_nSpecial) m_fTimeLimit += 10;
      cell.m_bLive = 1;
      CItem* item = new CItem{};
      item->m_fX = item->m_fHomeX = static_cast<float>(x * kCellSize);
      item->m_fY = item->m_fHomeY = static_cast<float>(y * kCellSize);
      item->m_nCellX = x;
      item->m_nCellY = y;
      // Cells further from the top-left start further below zero, which staggers their appearance:
      // cell (3, 4) starts at -1.05.
      item->m_fAppear = -0.15f * static_cast<float>(x + y);
      cell.m_pItem = item;
      // A type is dealt before the special code is considered. Locked and chained items keep it,
      // while the blockers, the heavy block and the blaster overwrite it.
      item->m_nType = RandomItemType(x, y, item->m_nVariant);
      switch (r.m_nSpecial) {
        case CodeBlocker: item->m_nType = ItemBlocker; break;
        case CodeHeavyBlocker: item->m_nType = ItemHeavyBlocker; break;
        case CodeHeavyBlock: item->m_nType = ItemHeavyBlock; break;
        case CodeLocked: item->m_bLocked = 1; break;
        case CodeChain1: item->m_nChains = 1; break;
        case CodeChain2: item->m_nChains = 2; break;
        case CodeArmoured: {
          item->m_nType = ItemArmouredBlocker;
          item->m_nVariant = crt::Random() % 3;
          break;
        }
        case CodeBlaster:
          item->m_nType = ItemBlaster;
          // The range goes in the high byte and the direction bits in the low one: range 3 with
          // directions 5 is stored as 773.
          item->m_nVariant = r.m_nBlasterRange * 256 + r.m_nBlasterDirections;
          // A blaster always stands on one layer. The surplus was already counted above, so it is
          // taken off again to keep m_nLayersLeft true to the grid.
          if (cell.m_nLayers > 1) {
            m_nLayersLeft -= cell.m_nLayers - 1;
            cell.m_nLayers = 1;
          }
          break;
        default: break;
      }
    }
  m_nWalkerFacing = 1;
  m_WalkerAnim.Set(4, 0, 0);
  // Looked up only after the loop, when the path flags of all cells are set. A path cell to the
  // left turns the walker from the default facing 1 to 0.
  CCell* left = Grid().Cell(m_nStartX - 1, m_nStartY);
  if (left && (left->m_nPathFlags & PATH_CELL)) {
    m_nWalkerFacing = 0;
    m_WalkerAnim.Set(0, 0, 0);
  }
  // The start and the raised cells around the exit are lowered to one layer.
  auto lower = [&](CCell& c) {
    // Void cells keep their 0, and a cell reached twice, when the start lies beside the exit, is
    // not subtracted a second time.
    if (c.m_nLayers <= 1) return;
    m_nLayersLeft -= c.m_nLayers - 1;
    c.m_nLayers = 1;
  };
  lower(m_ppCells[m_nStartX][m_nStartY]);
  m_ppCells[m_nStartX][m_nStartY].m_nPathFlags |= PATH_VISITED;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (CCell* c = Grid().Cell(m_nExitX + dx, m_nExitY + dy)) lower(*c);
  return true;
}

// Cells below heavy and chained items hold invisible supports down to the next void cell.
void CLevel::PlaceSupports() {
  // Each column is walked from the top with a flag that starts off. With a chained item at row 2,
  // plain items at 3 and 4 and a void at 5, rows 3 and 4 become supports and row 6 is untouched. A
  // locked or unswappable item in between keeps its type without ending the support.
  for (int x = 1; x < m_nColumns - 1; ++x) {
    bool supporting = false;
    for (int y = 1; y < m_nRows - 1; ++y) {
      CCell& c = m_ppCells[x][y];
      CItem* item = c.m_pItem;
      if (item && (item->m_nType == ItemHeavyBlock || item->m_nType == ItemHeavyBlocker ||
                   item->m_nChains > 0)) {
        supporting = true;
      } else if (c.m_nLayers == 0) {
        supporting = false;
      } else if (supporting && item && IsSwappableType(item->m_nType) && !item->m_bLocked) {
        item->m_nType = ItemSupport;
        item->m_nChains = 0;
      }
    }
  }
}

// No ready-made run of three through any item: two passes, bottom row first.
void CLevel::RedealReadyRuns() {
  BoardGrid g = Grid();
  auto sameType = [&](int x, int y, int32_t t) {
    const CItem* n = g.Item(x, y);
    return n && n->m_nType == t;
  };
  // Redealing an item can complete a run centred on a cell already passed, which the second pass
  // gets to see.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = m_nRows - 2; y >= 1; --y)
      for (int x = 1; x <= m_nColumns - 2; ++x) {
        CItem* item = g.Item(x, y);
        if (!item || item->m_nType >= 16) continue;
        // The cap ends the search even when every type dealt would again complete a run.
        for (int tries = 0; tries < 1000; ++tries) {
          int32_t t = item->m_nType;
          // Only the middle of a run is tested. Any run of three has a middle cell, so looking at
          // both sides of each item finds it wherever it lies.
          bool row = sameType(x - 1, y, t) && sameType(x + 1, y, t);
          bool column = sameType(x, y - 1, t) && sameType(x, y + 1, t);
          if (!row && !column) break;
          item->m_nType = RandomItemType(x, y, item->m_nVariant);
        }
      }
}

void CLevel::StartPlayFields(int level) {
  m_RisingPopups.Clear();
  m_fShownDug = 0;
  // Taken after all lowering, so the dug share starts at 0: with 40 in total and 10 left,
  // ShowDugPercentage shows 75%.
  m_nLayersTotal = m_nLayersLeft;
  // The view begins at the exit, not at the walker, and the window is set around that same cell.
  m_nCameraX = m_nExitX;
  m_nCameraY = m_nExitY;
  m_fCameraX = static_cast<float>(m_nExitX * kCellSize);
  m_fCameraY = static_cast<float>(m_nExitY * kCellSize);
  SetWindowAround(m_nCameraX, m_nCameraY);
  m_nSelectedTool = -1;
  m_nToolKind = -1;
  m_nState = Intro;
  m_nSubState = IntroSlide;
  m_fPathPreview = 7;
  m_nStreak = 0;
  m_fExitFactor = 1;
  m_fStateTimer = 0.2f;
  m_fStreakFlash = m_fDigFlash = m_fStreakGlow = 0;
  for (int k = 0; k < 4; ++k) m_fChargeAcc[k] = 0, m_nCharges[k] = 0, m_fChargeFlash[k] = 0;
  m_fShake = m_fShakeX = m_fShakeY = 0;
  m_nBusy = 1;
  m_fScore = m_fShownScore = 0;
  AddScore(0);
  for (float& r : m_fResources) r = 0;
  AddResources(0, 0, 0);
  BoardSetString(50, crt::Format(u"%d", g_Progress[PROG_TOTAL_SCORE]).c_str());
  m_fHintCountdown = 5;
  m_nCombo = m_nHintShown = m_nBestCombo = m_nItemsRemoved = m_nToolsUsed = 0;
  BoardSetString(96, crt::Format(u"%s %d", BoardStringText(101), level + 1).c_str());
  BoardSetString(97, u"0");
  g_fTutorialHintDelay = 8;
  m_fTimeUsed = 0;
  for (GaugeBubble& b : m_Bubbles) b = GaugeBubble{};
  BoardSetBackdropZoom(1.1f, 0, 0);
}

int32_t CLevel::RandomItemType(int x, int y, int32_t& paletteIndex) {
  return DealItemType(Grid(), ItemDealer{m_Palette, m_nPaletteSize}, x, y, paletteIndex);
}

// Edge bits mark lower neighbours above (1), right (2), below (4) and left (8); a missing
// neighbour counts as 0 layers. Both masks are cleared before the early return, so a cell now down
// to one layer loses its old edges.
void CLevel::UpdateCellEdges(int x, int y) {
  BoardGrid g = Grid();
  CCell* cell = g.Cell(x, y);
  if (!cell) return;
  cell->m_nEdges = cell->m_nCorners = 0;
  int layers = cell->m_nLayers;
  if (layers <= 1) return;
  auto lower = [&](int dx, int dy) {
    const CCell* n = g.Cell(x + dx, y + dy);
    return (n ? n->m_nLayers : 0) < layers;
  };
  uint8_t e = 0;
  if (lower(0, -1)) e |= 1;
  if (lower(1, 0)) e |= 2;
  if (lower(0, 1)) e |= 4;
  if (lower(-1, 0)) e |= 8;
  uint8_t c = 0;
  // A corner counts only when the diagonal is lower and neither side next to it is, as those sides
  // already have an edge. With 3 layers here, above and right but 1 diagonally between them, the
  // edges are 0 and the corner bit is 1.
  if (lower(1, -1) && !(e & 1) && !(e & 2)) c |= 1;
  if (lower(1, 1) && !(e & 2) && !(e & 4)) c |= 2;
  if (lower(-1, 1) && !(e & 4) && !(e & 8)) c |= 4;
  if (lower(-1, -1) && !(e & 8) && !(e & 1)) c |= 8;
  cell->m_nEdges = e;
  cell->m_nCorners = c;
}

// Depth-first numbering (right, left, up, down) with an explicit stack, so a long path cannot
// exhaust the call stack. A cell is tested when it is taken from the stack, exactly as a call
// would test it on entry, so the numbers are those of the recursive search.
void CLevel::NumberPath(int x, int y, int index) {
  struct Visit {
    int x, y, n;
  };
  std::vector<Visit> stack{{x, y, index}};
  BoardGrid g = Grid();
  while (!stack.empty()) {
    Visit v = stack.back();
    stack.pop_back();
    CCell* c = g.Cell(v.x, v.y);
    if (!c || !(c->m_nPathFlags & PATH_CELL) || c->m_nPathIndex >= 0) continue;
    c->m_nPathIndex = v.n;
    // Pushed in reverse, since the last one in is taken first: right is followed to its end before
    // left is tried. Both arms of a fork at 4 can start with 5, so an index is a depth along the
    // search and not unique.
    stack.push_back({v.x, v.y + 1, v.n + 1});
    stack.push_back({v.x, v.y - 1, v.n + 1});
    stack.push_back({v.x - 1, v.y, v.n + 1});
    stack.push_back({v.x + 1, v.y, v.n + 1});
  }
}

// Bounds are inclusive: at most 24 columns by 17 rows. Near a border the window is cut, not
// shifted: on a wide board a centre column of 5 gives 0 to 16, one of 20 gives 8 to 31.
void CLevel::SetWindowAround(int cx, int cy) {
  m_nWindowX0 = std::max(0, cx - 12);
  m_nWindowX1 = std::min(m_nColumns - 1, cx + 11);
  m_nWindowY0 = std::max(0, cy - 8);
  m_nWindowY1 = std::min(m_nRows - 1, cy + 8);
}
