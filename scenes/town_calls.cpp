/*
 * Passes the town's requests on to the interface manager, the sound manager and the string table.
 * The calls that go through g_pSoundManager or g_pStrings test the pointer first: without it a
 * sound or a string write is dropped and TownText returns an empty string, so a caller need not
 * check.
 */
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

void TownDrawPanel(int nStyle, int x, int y, int w, int h, float fAlpha) {
  g_InterfaceManager.DrawPanel(nStyle, x, y, w, h, -1, fAlpha);
}

void TownDrawCallout(int nStyle, int x, int y, int w, int nTextId, int nFont, float fAlpha) {
  g_InterfaceManager.DrawCallout(nStyle, x, y, w, nTextId, nFont, fAlpha);
}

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

// The draw is scaled linearly onto the range: 0 gives a and 32767 gives b, so TownRandom(-4, 4)
// runs from -4 to 4.
float TownRandom(float a, float b) { return a + float(crt::Random()) * (b - a) / 32767.0f; }
