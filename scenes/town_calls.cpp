#include "scenes/town_calls.h"

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"

int TownWindowCount() { return int(g_InterfaceManager.m_Windows.size()); }

void TownShowDialogue(int nId) { g_InterfaceManager.ShowDialogue(nId); }

void TownShowTutorial(int nId, bool bForce) { ShowTutorial(nId, bForce, true); }

void TownQueueTutorial(float fDelay, int nId) { QueueTutorial(fDelay, nId, false, true); }

void TownOpenModeRechoice() { OpenWindow(g_WndModeRechoiceDesc, ANIM_MENU); }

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
