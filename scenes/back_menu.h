// What the main menu's update, actions and drawing share (scenes/back_menu*.cpp).
#pragma once
#include "media/sprite_anim.h"
#include "media/sprite_bank.h"

inline constexpr int MENU_ITEMS = 5;  // play, options, high scores, credits, quit

// Any interface window is open: the menu's items and banner then rest.
bool MenuWindowOpen();
// Item i's area: the hit box of step i of animation 2 of the menu bank.
SpriteHitBox MenuItemBox(const CSpriteBank& bank, int nItem);
bool MouseOnPlayerBanner();
// The player list, its text brought up to date and the current player selected; with fewer
// than two players it cannot delete.
void OpenPlayerList();
