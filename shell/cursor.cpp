#include "shell/cursor.h"

// Set up before the program's entry point: the frame moves them to the mouse before each draw.
CSpriteAnim g_CursorAnim = CSpriteAnim().Init(ANIM_CURSOR, 0, 0);
CSpriteAnim g_CarriedItemAnim = CSpriteAnim().Init(ANIM_CARRIED_ITEM, 0, 0);

void ResetCursors() {
  g_CursorAnim = CSpriteAnim().Init(ANIM_CURSOR, 0, 0);
  g_CarriedItemAnim = CSpriteAnim().Init(ANIM_CARRIED_ITEM, 0, 0);
}
