// The game's window ids and the tables of its windows. A table is a WindowDesc: window id, x, y,
// then one record per control (type, id, x, y, w, h, text id and the type's extra integers).
#pragma once

// TODO: the rest of the window ids.
enum WindowId {
  WND_ENTER_NAME = 2,
  WND_PAUSE = 6,
  WND_BOTTOM_BAR = 10,
};

// TODO: the catalogue's real tables (controls included); these carry only id and position.
inline constexpr int g_WndPauseDesc[] = {WND_PAUSE, 220, 80, -1};
inline constexpr int g_WndEnterNameDesc[] = {WND_ENTER_NAME, 220, 80, -1};
inline constexpr int g_WndBottomBarDesc[] = {WND_BOTTOM_BAR, 0, 0, -1};
