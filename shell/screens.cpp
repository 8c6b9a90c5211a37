#include "shell/screens.h"

#include <iterator>

#include "base/folders.h"
#include "base/log.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "scenes/town.h"
#include "shell/credits.h"
#include "shell/frame_move.h"
#include "shell/loading.h"
#include "shell/transition.h"

int g_nScreen = SCREEN_PUBLISHERS;
int g_nScreenStep = 0;

namespace {

int g_nScreenChanges = 0;

constexpr int kUnreadableLevelText = TEXT_LEVEL_UNREADABLE;

bool Playing(int nId) { return g_pSoundManager && g_pSoundManager->IsPlaying(nId); }
void Play(int nId, int nFlags) {
  if (g_pSoundManager) g_pSoundManager->Play(nId, nFlags);
}
void PlayIfSilent(int nId, int nFlags) {
  if (!Playing(nId)) Play(nId, nFlags);
}
void StopIfPlaying(int nId) {
  if (Playing(nId)) g_pSoundManager->Stop(nId);
}
void FadeOutIfPlaying(int nId) {
  if (Playing(nId)) g_pSoundManager->FadeOut(nId);
}
void ApplyVolumes() { ApplySoundVolumes(g_fSoundVolume, g_fMusicVolume); }

void SetText(int nId, const std::u16string& text) {
  if (g_pStrings) g_pStrings->SetString(nId, text.c_str());
}
const char16_t* Text(int nId) { return g_pStrings ? g_pStrings->GetText(nId) : u""; }

void LeaveScreen(int nScreen) {
  switch (nScreen) {
    case SCREEN_TOWN:
      FadeOutMusic();
      StopIfPlaying(SND_TOWN_AMBIENCE);
      g_Town.Release();
      break;
    case SCREEN_LEVEL:
      g_Level.ClearObjects();
      // The backdrop's zoom is reset at once, not eased.
      g_Back.SetZoom(1.0f, 0.0f, 0.0f);
      g_Back.m_fZoom = 1.0f;
      g_Back.m_fOffsetX = g_Back.m_fOffsetY = 0.0f;
      StopIfPlaying(SND_TIME_WARNING);
      FadeOutIfPlaying(SND_LEVEL_END);
      g_Back.Cleanup();
      break;
    case SCREEN_COMICS:
      if (g_Back.m_pTexture) gfx::ReleaseTexture(g_Back.m_pTexture);
      g_Back.m_pTexture = 0;
      g_Back.m_Comic.m_Bank.Unload();
      g_Back.m_Comic.ResetTracks();
      g_Back.Cleanup();
      break;
    case SCREEN_MAINMENU: g_Back.Cleanup(); break;
    case SCREEN_PICTUREBOARD:
      FadeOutIfPlaying(SND_LEVEL_END);
      g_Back.Cleanup();
      break;
    default: break;  // publishers, logo, loading, credits
  }
}

// The three spin-in captions of a level: the next picture board's group, its name and the level.
void AddLevelCaptions() {
  int nGroup = 0, nStage = 0;
  const int nLevel = g_Town.GetNextLevel(&nGroup, &nStage);
  nGroup = NextLevelGroup();
  SetText(77, crt::Format(u"%s %d", Text(106), nGroup + 1));
  SetText(78, crt::Format(u"%s %d", Text(100), nLevel + 1));
  g_Level.AddTextLine(10, 400, 200, 77, 0, 1.0f, 2.0f, 0xFFFFFFFF);
  g_Level.AddTextLine(10, 400, 240, 107 + nGroup, 1, 1.0f, 2.0f, 0xFFFFBF75);
  g_Level.AddTextLine(10, 400, 340, 78, 0, 1.0f, 1.6f, 0xFFFFFFFF);
}

void EnterMainMenu(int a, int nChanges) {
  g_Level.FreeLevel();
  if (g_nCurrentUser >= 0 && g_nCurrentUser < int(g_Users.size()))
    SetText(92, crt::Format(u"%s %s !", Text(91), g_Users[g_nCurrentUser].name));
  g_Back.SetState(BS_MENU, 0, 0);
  if (ScreenChangeCount() != nChanges) return;
  g_InterfaceManager.CloseAllWindows(true);
  // Makes the menu's first update with no window open the high scores.
  if (a == 1) {
    g_Back.m_fPressed[2] = 1.0f;
    g_Back.m_fGlow[2] = -1.0f;
  }
  if (g_nCurrentUser < 0) OpenWindow(g_WndEnterNameDesc, ANIM_FIRST_NAME);
  ApplyVolumes();
  StopIfPlaying(SND_MUSIC_LEVEL_A);
  StopIfPlaying(SND_MUSIC_LEVEL_B);
  PlayIfSilent(SND_MUSIC_MENU, SOUND_LOOPING);
}

// The screen frame sends a player whose level cannot be read back to the town, where he would
// choose the same level again and meet the same empty board: the town tells him why (the loader
// has logged it).
void TellUnreadableLevel(int nLevel) {
  QueueFileNotice(kUnreadableLevelText, {{u"level", crt::Format(u"%d", nLevel + 1)}}, false);
}

void EnterLevel(int a, int nChanges) {
  ApplyVolumes();
  FadeOutMusic();
  int r = crt::Random() % 10;
  g_Level.m_nMusicCounter = r;
  if (!Playing(SND_MUSIC_LEVEL_A) && !Playing(SND_MUSIC_LEVEL_B))
    Play(r % 2 == 0 ? SND_MUSIC_LEVEL_A : SND_MUSIC_LEVEL_B, 0);
  g_InterfaceManager.CloseAllWindows(false);
  g_Back.SetState(BS_LEVEL_BACKDROP, 0, g_Progress[PROG_LEVELS_WON]);
  if (ScreenChangeCount() != nChanges) return;
  if (g_Level.LoadLevel(a) != 0) TellUnreadableLevel(a);
  AddLevelCaptions();
  g_ParticleManager.Clear();
}

void EnterTown() {
  g_InterfaceManager.CloseAllWindows(true);
  SaveProgress();
  g_Level.FreeLevel();
  ApplyVolumes();
  FadeOutMusic();
  PlayIfSilent(SND_MUSIC_TOWN, SOUND_LOOPING);
  PlayIfSilent(SND_TOWN_AMBIENCE, SOUND_LOOPING);
  g_Town.Enter(MediaEntry(MEDIA_TOWN_UI));
}

void EnterPictureBoard(int a, int b) {
  ApplyVolumes();
  FadeOutIfPlaying(SND_MUSIC_MENU);
  PlayIfSilent(SND_MUSIC_LEVEL_A, SOUND_LOOPING);
  g_InterfaceManager.CloseAllWindows(false);
  g_Back.SetState(BS_PICTUREBOARD, a, b);
}

void EnterCredits(int a, int nChanges) {
  g_fCreditsTimer = 0.0f;
  g_fMoreGames = 0.0f;
  g_nScreenStep = a;
  g_Back.SetState(BS_MENU, 0, 0);
  if (ScreenChangeCount() != nChanges) return;
  g_InterfaceManager.CloseAllWindows(true);
  if (g_bMoreGamesAvailable)
    OpenWindow(g_WndBottomBarLongDesc, ANIM_BAR);
  else
    OpenWindow(g_WndBottomBarDesc, ANIM_BAR);
}

void EnterComics(int a) {
  g_InterfaceManager.CloseAllWindows(true);
  FadeOutMusic();
  PlayIfSilent(SND_MUSIC_LEVEL_B, SOUND_LOOPING);
  g_Back.SetState(a == 0 ? BS_INTRO_COMIC : BS_ENDING_COMIC, 0, 0);
}

// Returns false when a nested SetScreen took over.
bool EnterScreen(int nScreen, int a, int b, int nChanges) {
  switch (nScreen) {
    case SCREEN_PUBLISHERS:
    case SCREEN_SEPPIA:
      // Without splash pictures CBack moves on to the logo from inside this call.
      g_Back.SetState(nScreen == SCREEN_PUBLISHERS ? BS_PUBLISHERS : BS_SEPPIA, 0, 0);
      if (ScreenChangeCount() != nChanges) return false;
      g_nScreenStep = 0;
      break;
    case SCREEN_LOADING: g_Back.SetState(BS_LOADING, 0, 0); break;
    case SCREEN_MAINMENU: EnterMainMenu(a, nChanges); break;
    case SCREEN_LEVEL: EnterLevel(a, nChanges); break;
    case SCREEN_TOWN: EnterTown(); break;
    case SCREEN_PICTUREBOARD: EnterPictureBoard(a, b); break;
    case SCREEN_CREDITS: EnterCredits(a, nChanges); break;
    case SCREEN_COMICS: EnterComics(a); break;
    default: break;
  }
  return ScreenChangeCount() == nChanges;
}

}  // namespace

int ScreenChangeCount() { return g_nScreenChanges; }

void ResetScreens() {
  g_nScreen = SCREEN_PUBLISHERS;
  g_nScreenStep = 0;
  g_nScreenChanges = 0;
}

void SetScreen(int nScreen, int a, int b) {
  int nChanges = ++g_nScreenChanges;
  // A tutorial queued on the old screen (under the pause menu, say) never opens on the new one.
  ClearQueuedTutorial();
  g_InterfaceManager.HideTooltip();
  g_ParticleManager.Clear();
  if (nScreen != g_nScreen) LeaveScreen(g_nScreen);
  g_nScreen = nScreen;
  if (!EnterScreen(nScreen, a, b, nChanges)) return;
  // Removes the windows closed at once and recomputes the modal flag.
  g_InterfaceManager.Update(0.0f, 0.0f);
}
