#include "scenes/town_calls.h"

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"

int TownWindowCount() { return int(g_InterfaceManager.m_Windows.size()); }

// TODO(dialogues): CInterfaceManager::ShowDialogue once it lands; until then the dialogue only
// counts as seen, as the real one marks it before it opens.
void TownShowDialogue(int nId) {
  if (nId >= PROG_DIALOGUE_FIRST && nId <= PROG_DIALOGUE_LAST) g_Progress[nId] = 1;
}

// TODO(tutorials): ShowTutorial (id, force, modal) once it lands; until then the tutorial only
// counts as seen.
void TownShowTutorial(int nId, bool) {
  if (nId >= PROG_TUTORIAL_FIRST && nId <= PROG_TUTORIAL_LAST) g_Progress[nId] = 1;
}

// TODO(tutorials): QueueTutorial (delay, id, not forced, modal) once it lands.
void TownQueueTutorial(float, int) {}

// TODO(catalogue): WND_MODE_RECHOICE from the window catalogue (modal, focusable, fading and
// sliding in and out, offset (0, 200)) once it lands.
void TownOpenModeRechoice() {}

void TownShowTooltip(int nRow) { g_InterfaceManager.ShowTooltip(nRow); }
void TownHideTooltip() { g_InterfaceManager.HideTooltip(); }

// TODO(interface drawing): CInterfaceManager::DrawPanel and DrawCallout once they land.
void TownDrawPanel(int, int, int, int, int, float) {}
void TownDrawCallout(int, int, int, int, int, int, float) {}

void TownSound(int nId) {
  if (g_pSoundManager) g_pSoundManager->Play(nId, 0);
}

void TownFadeOutIfPlaying(int nId) {
  if (g_pSoundManager && g_pSoundManager->IsPlaying(nId)) g_pSoundManager->FadeOut(nId);
}

void TownFadeOutMusic() { FadeOutMusic(); }

void TownSetString(int nId, const char16_t* szText) {
  if (g_pStrings) g_pStrings->SetString(nId, szText);
}

const char16_t* TownText(int nId) { return g_pStrings ? g_pStrings->GetText(nId) : u""; }

float TownRandom(float a, float b) { return a + float(crt::Random()) * (b - a) / 32767.0f; }
