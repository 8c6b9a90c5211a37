// The level end's calls into sound, the mouse, the fonts and the interface.
#include "board/level_end.h"

#include "base/frame_input.h"
#include "interface/interface_manager.h"
#include "media/bitmap_font.h"
#include "media/sound.h"

// The manager is tested first, so without one the condition ends before IsPlaying is called; an id
// that is not playing is left alone.
void EndSoundStop(int id) {
  if (g_pSoundManager && g_pSoundManager->IsPlaying(id)) g_pSoundManager->Stop(id);
}

void EndSoundFadeOut(int id) {
  if (g_pSoundManager && g_pSoundManager->IsPlaying(id)) g_pSoundManager->FadeOut(id);
}

bool EndTick100ms() { return g_bTick100ms; }

// Only ids 0 to 2 index g_Fonts; another, such as -1 or 3, gives 0 without touching it.
int EndLineHeight(int font) { return font >= 0 && font <= 2 ? g_Fonts[font].m_nLineHeight : 0; }

void EndHideTooltip() { g_InterfaceManager.HideTooltip(); }

void EndShowDialogue(int id) { g_InterfaceManager.ShowDialogue(id); }

void EndCloseAllWindows() {
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0, 0);
}
