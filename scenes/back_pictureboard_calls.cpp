// The picture board's calls into sound, the interface, the string table and the generator.
// Each is safe with nothing behind it: no sound device (silent), no string table (empty texts).
#include "interface/interface_manager.h"
#include "interface/window_catalogue.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/back_pictureboard.h"

PictureSoundHook g_pPictureSoundHook = nullptr;

void ResetPictureSoundHook() { g_pPictureSoundHook = nullptr; }

namespace {

bool Playing(int id) { return g_pSoundManager && g_pSoundManager->IsPlaying(id); }

}  // namespace

void PictureSound(int id) {
  if (g_pPictureSoundHook) g_pPictureSoundHook(id);
  if (g_pSoundManager) g_pSoundManager->Play(id, 0);
}

void PictureSoundUnlessPlaying(int id) {
  if (!Playing(id)) PictureSound(id);
}

void PictureFadeOutIfPlaying(int id) {
  if (Playing(id)) g_pSoundManager->FadeOut(id);
}

void PictureShowDialogue(int id) { g_InterfaceManager.ShowDialogue(id); }
void PictureQueueTutorial(float delay, int id) { QueueTutorial(delay, id, false, true); }
void PictureShowTooltip(int row) { g_InterfaceManager.ShowTooltip(row); }
void PictureHideTooltip() { g_InterfaceManager.HideTooltip(); }
void PictureOpenPause() { OpenWindow(g_WndPauseDesc, ANIM_MENU); }

void PictureSetString(int id, const char16_t* text) {
  if (g_pStrings) g_pStrings->SetString(id, text);
}

const char16_t* PictureText(int id) { return g_pStrings ? g_pStrings->GetText(id) : u""; }

float PictureRandom(float a, float b) { return a + float(crt::Random()) * (b - a) / 32767.0f; }
