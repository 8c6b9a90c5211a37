// The player's mouse on the board: the cell under it and its shine, the HUD's tooltips, the four
// tool buttons, the menu button, firing an armed tool, and selecting and swapping items by two
// clicks or by dragging. All of it runs only while nothing keeps the board busy, except the mouse
// cell (every frame) and the right click (all of play).
#include <cmath>

#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "board/level.h"
#include "interface/records.h"
#include "interface/tutorials.h"

namespace {

constexpr int kSoundClick = 14;
constexpr int kSoundRefused = 20;
constexpr int kSoundDisarm = 21;

bool HasMouse(const HudCircle& c) { return c.Contains(BoardMouseX(), BoardMouseY()); }

// Boxes take their far edges as well, as the screens' hit tests do.
bool HasMouse(const HudBox& b) {
  const float mx = BoardMouseX(), my = BoardMouseY();
  return mx >= b.x && mx <= b.x + b.w && my >= b.y && my <= b.y + b.h;
}

constexpr HudCircle ToolButton(int k) {
  const HudBox& b = kHudToolButtons[k];
  return {b.x + b.w / 2, b.y + b.h / 2, kHudToolPressRadius};
}

constexpr int kTooltipMenu = 0, kTooltipStreak = 1, kTooltipScore = 2, kTooltipTool0 = 3,
              kTooltipGauge = 7, kTooltipResources = 8;

// The HUD lies over the board at the top and around the tool panel: a press there is meant for
// the HUD, never for an item hidden beneath it.
bool OverHud(float x, float y) {
  return y < kHudTopStrip.y + kHudTopStrip.h || kHudToolPanel.Contains(x, y);
}
bool MouseOverHud() { return OverHud(BoardMouseX(), BoardMouseY()); }

bool Swappable(const CLevel& l, const CItem* item) {
  const CCell* cell = item ? l.Grid().Cell(item->m_nCellX, item->m_nCellY) : nullptr;
  return cell && cell->m_bLive && item->m_nState == Idle && IsSwappableType(item->m_nType) &&
         !item->m_nChains && !item->m_bLocked;
}

void ShowHudTooltips(const CLevel& l) {
  bool hovering = false;
  if (l.m_nSelectedTool == -1)
    for (int k = 0; k < 4 && !hovering; ++k)
      if (HasMouse(ToolButton(k))) {
        BoardShowTooltip(kTooltipTool0 + k);
        hovering = true;
      }
  if (HasMouse(kHudMenuButton)) {
    BoardShowTooltip(kTooltipMenu);
    hovering = true;
  }
  if (IsTimedPlay(g_Progress) && HasMouse(kHudTimeGauge)) {
    BoardShowTooltip(kTooltipGauge);
  } else if (HasMouse(kHudResourcePlaque)) {
    BoardShowTooltip(kTooltipResources);
  } else if (HasMouse(kHudStreakRim)) {
    BoardShowTooltip(kTooltipStreak);
  } else if (HasMouse(kHudScorePlaque)) {
    BoardShowTooltip(kTooltipScore);
  } else if (!hovering) {
    BoardShowTooltip(-1);
  }
}

// A press on a tool button arms, disarms or is refused; true when one was under the mouse.
bool PressToolButtons(CLevel& l) {
  bool handled = false;
  for (int k = 0; k < 4; ++k) {
    if (!HasMouse(ToolButton(k))) continue;
    BoardShowTooltip(-1);
    handled = true;
    if (l.m_nCharges[k] == 0) {
      BoardSound(kSoundRefused);
    } else if (l.m_nSelectedTool == k) {
      l.m_nSelectedTool = -1;
      BoardSound(kSoundDisarm);
    } else {
      l.m_nSelectedTool = k;
      BoardSound(kSoundClick);
      l.m_ToolCursor.Set(11 + k, 0, 0);
      l.HideHint();
      l.ClearSelection(true);
      // The "tool is charged" tutorial comes a second after the charge: opening over an armed
      // tool, it would take the click meant for the target.
      BoardTutorialLearnt(TUTORIAL_TOOL_READY);
    }
  }
  return handled;
}

// An armed tool fires on the idle item of a live cell; a use spends every charge the tool had
// (its power is that count). True when the tool took the target.
bool FireArmedTool(CLevel& l, bool onBoard) {
  if (l.m_nSelectedTool == -1 || !onBoard) return false;
  const CCell* cell = l.Grid().Cell(l.m_nMouseCellX, l.m_nMouseCellY);
  if (!cell || !cell->m_bLive || !cell->m_pItem || cell->m_pItem->m_nState != Idle) return false;
  int tool = l.m_nSelectedTool;
  if (!l.UseTool(tool, l.m_nMouseCellX, l.m_nMouseCellY)) return false;
  l.m_fChargeAcc[tool] = 0;
  l.m_nCharges[tool] = 0;
  l.m_nSelectedTool = -1;
  return true;
}

void Select(CLevel& l, int slot, CItem* item) {
  l.m_pSelected[slot] = item;
  item->m_bSelected = 1;
  item->m_fSelectedTime = 0;
}

bool SwapPartner(const CLevel& l, const CItem* first, const CItem* c) {
  return l.IsAdjacent(first->m_nCellX, first->m_nCellY, c->m_nCellX, c->m_nCellY) &&
         c->m_nType != first->m_nType;
}

void PressOnItem(CLevel& l, CItem* c) {
  if (l.m_nSelected == 0) {
    l.m_bSelecting = 1;
    Select(l, 0, c);
    BoardSound(kSoundClick);
    l.m_nSelected = 1;
    return;
  }
  CItem* first = l.m_pSelected[0];
  if (c == first && c->m_nType == ItemBomb) {
    // The fuse is burnt by the item pass from here.
    l.ClearSelection(false);
    c->m_nState = Hit;
    c->m_fTimer = 0.2f;
  } else if (SwapPartner(l, first, c)) {
    Select(l, 1, c);
    BoardSound(kSoundClick);
    l.m_nSelected = 2;
  } else {
    first->m_bSelected = 0;
    first->m_fSelectedTime = 0;
    Select(l, 0, c);
    BoardSound(kSoundClick);
  }
}

void StartSwap(CLevel& l) {
  CItem* a = l.m_pSelected[0];
  CItem* b = l.m_pSelected[1];
  l.m_nSelected = 0;
  l.m_bSelecting = 0;
  l.AddObject(Swap, static_cast<float>(a->m_nCellX), static_cast<float>(a->m_nCellY),
              static_cast<float>(b->m_nCellX), static_cast<float>(b->m_nCellY), a->m_nType,
              b->m_nType, a->m_nVariant, b->m_nVariant);
  for (CItem* item : {a, b}) {
    item->m_bSelected = 0;
    item->m_fHighlight = 0;
    item->m_nState = Swapping;
  }
}

void ClickBoard(CLevel& l) {
  // The item machinery drops the selection when the selected item is hit or moves; should one
  // ever be left selected while it is no longer idle, it must not go into a swap.
  if (l.m_nSelected == 1 && !Swappable(l, l.m_pSelected[0])) l.ClearSelection(false);
  CItem* c = l.Grid().Item(l.m_nMouseCellX, l.m_nMouseCellY);
  if (!Swappable(l, c)) return;
  if (BoardLeftPressed()) {
    PressOnItem(l, c);
  } else if (BoardLeftHeld() && l.m_nSelected == 1 && SwapPartner(l, l.m_pSelected[0], c)) {
    Select(l, 1, c);  // dragged onto a neighbour: no second click, no sound
    l.m_nSelected = 2;
  }
  if (l.m_nSelected == 2) StartSwap(l);
}

}  // namespace

bool ScreenPointReachesBoard(float x, float y) {
  return x >= 0 && x < 800 && y >= 0 && y < 600 && !OverHud(x, y) && !kHudMenuButton.Contains(x, y);
}

// The centre of the cell is what counts: an item showing only a sliver beside the HUD is no move
// a player sees. The view is the one that rests on the walker's cell, where the camera settles
// even while he is still stepping there.
bool CLevel::CellInReach(int x, int y) const {
  float sx = kBoardRestX + kBoardCellSize * static_cast<float>(x - m_nWalkerX) + 20;
  float sy = kBoardRestY + kBoardCellSize * static_cast<float>(y - m_nWalkerY) + 20;
  return ScreenPointReachesBoard(sx, sy);
}

// The mouse cell is floored rather than truncated: the 40 pixels left of and above the grid
// would otherwise count as its first column and row.
bool CLevel::TrackMouseCell() {
  m_nMouseCellX = static_cast<int>(std::floor((BoardMouseX() - m_fOriginX) / 40));
  m_nMouseCellY = static_cast<int>(std::floor((BoardMouseY() - m_fOriginY) / 40));
  bool onBoard = m_nMouseCellX >= 0 && m_nMouseCellX < m_nColumns && m_nMouseCellY >= 0 &&
                 m_nMouseCellY < m_nRows;
  if (!onBoard || m_nState != Play) return onBoard;
  CItem* item = Grid().Item(m_nMouseCellX, m_nMouseCellY);
  if (item && item->m_nState == Idle && !item->m_nChains && !item->m_bLocked && item->m_fGlint <= 0)
    item->m_fGlint = 1;
  return onBoard;
}

void CLevel::HandleRightClick() {
  if (!BoardRightReleased()) return;
  if (m_nSelectedTool == -1) {
    ClearSelection(true);
    BoardSound(kSoundRefused);
  } else {
    m_nSelectedTool = -1;
    BoardSound(kSoundDisarm);
  }
}

void CLevel::HandleInput(bool onBoard) {
  ShowHudTooltips(*this);
  bool handled = false;
  if (BoardLeftPressed()) {
    handled = PressToolButtons(*this);
    if (!handled) {
      BoardSound(kSoundClick);
      if (HasMouse(kHudMenuButton)) {
        ClearSelection(true);
        BoardOpenPauseMenu();
        handled = true;  // the press was the menu's, not a shot at the cell beneath
      } else if (!MouseOverHud()) {
        handled = FireArmedTool(*this, onBoard);
      }
    }
  }
  bool blocked = m_nSelectedTool != -1 || m_nToolKind != -1 || handled || MouseOverHud();
  if (!blocked && onBoard) ClickBoard(*this);
  if (m_bSelecting && m_nHintShown) HideHint();
}
