// The software cursor and the picture board's carried-item indicator: two animations of the
// interface bank that the frame draws last, over the transition's overlay.
#pragma once
#include "media/sprite_anim.h"

inline constexpr int ANIM_CURSOR = 6;         // tip, and so the hotspot, at (0, 0)
inline constexpr int ANIM_CARRIED_ITEM = 10;  // the "use here" badge beside the cursor

extern CSpriteAnim g_CursorAnim;
extern CSpriteAnim g_CarriedItemAnim;
void ResetCursors();  // both at their first frame, as the program made them
