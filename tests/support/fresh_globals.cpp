// Every test starts from the game's state at program start and leaves it that way: a listener
// puts the platform layer and the game's globals back before and after each test, so a test binary
// passes run whole, in any shuffled order, or one test per process alike. It is linked into every
// test binary and registers itself; a test needs nothing to be covered.
//
// A new global the game adds belongs in ResetGame below, with the value it is defined with.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "board/board_render.h"
#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "interface/tutorials.h"
#include "media/bitmap_font.h"
#include "media/mesh_manager.h"
#include "media/pack_file.h"
#include "media/particles.h"
#include "media/sound.h"
#include "media/sprite_anim.h"
#include "media/string_table.h"
#include "media/texture_manager.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "platform/record.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"
#include "scenes/town.h"
#include "shell/credits.h"
#include "shell/cursor.h"
#include "shell/device_hooks.h"
#include "shell/folders.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/loading.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "shell/window.h"
#include "shell/winmain.h"

namespace {

// Most of the game's objects cannot be copied: they are destroyed and made again in place, as the
// program made them.
template <typename T>
void Remake(T& object) {
  std::destroy_at(&object);
  std::construct_at(&object);
}

template <typename T, size_t N>
void Remake(T (&objects)[N]) {
  for (T& object : objects) Remake(object);
}

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return variables;
}

// The environment the binary started with: a test that points SDL at a missing driver must not
// take the next test's window with it.
const std::map<std::string, std::string> kStartEnvironment = Environment();

void RestoreEnvironment() {
  for (const auto& [name, value] : Environment())
    if (!kStartEnvironment.contains(name)) unsetenv(name.c_str());
  for (const auto& [name, value] : kStartEnvironment) setenv(name.c_str(), value.c_str(), 1);
}

// The handler the game installs before main (the log's), taken before the first test changes it:
// a test of the real game must see refusals logged as the game logs them.
os::RefusalHandler StartRefusalHandler() {
  static const os::RefusalHandler s_handler = os::GetRefusalHandler();
  return s_handler;
}

void ResetPlatform() {
  // A test that stopped half-way (a failed ASSERT) may leave a window, a device and a headless
  // run behind; Shutdown is harmless when there is none.
  app::Shutdown();
  RestoreEnvironment();
  os::ClearTestHooks();
  os::SetMessageBoxesEnabled(true);
  os::ShowSystemCursor(true);
  os::ConfineCursor(false);
  os::SetRefusalHandler(StartRefusalHandler());
  audio::SetFakeFaults({});
  audio::SetDefaultMode(audio::Mode::Default);
  crt::SetLogSink(nullptr);
  crt::ForgetKeptLogLines();
  crt::SeedRandom(1);
  record::Reset();
}

void ResetShell() {
  g_fLoadingTimer = 0.0f;
  g_bMoreGamesAvailable = false;
  g_szMoreGamesTarget1.clear();
  g_szMoreGamesTarget2.clear();
  g_bMouseOutside = false;
  g_bQuitting = false;
  g_nWorkAreaWidth = g_nWorkAreaHeight = 0;
  g_szAppPath.clear();
  g_szUserDataPath.clear();
  g_szTempFile.clear();
  g_wDeviceCaps = 0;
  g_pSprite = nullptr;
  g_mOrtho = g_mIdentity;
  g_Material = {{1, 1, 1, 1}, {1, 1, 1, 1}};
  g_CursorAnim = CSpriteAnim().Init(ANIM_CURSOR, 0, 0);
  g_CarriedItemAnim = CSpriteAnim().Init(ANIM_CARRIED_ITEM, 0, 0);
  g_nScreen = SCREEN_PUBLISHERS;
  g_nScreenStep = 0;
  g_Transition = ScreenTransition{};
  g_pCaptureTexture = 0;
  g_nFrameMesh = g_nScreenMesh = g_nFrameTexture = -1;
  Remake(g_FullScreenQuad);
  g_fFlipScale = 0.0f;
  g_vFlipAngles = g_vFlipPosition = {0, 0, 0};
  g_nLeftButton = g_nRightButton = BTN_UP;
  g_bLeftDown = g_bRightDown = false;
  g_nMouseX = g_nMouseY = 0;
  g_bKeyPressed = false;
  g_bTick25ms = g_bTick50ms = g_bTick100ms = g_bTick250ms = g_bTick500ms = g_bTick1s = false;
  g_fTickAcc25ms = g_fTickAcc50ms = g_fTickAcc100ms = g_fTickAcc250ms = g_fTickAcc500ms =
      g_fTickAcc1s = 0.0f;
  g_fCreditsTimer = 0.0f;
  g_fMoreGames = 0.0f;
}

void ResetInterface() {
  // Events queued and never dispatched would reach the next test's first update.
  g_pGuiEventHandler = nullptr;
  DispatchGuiEvents();
  Remake(g_InterfaceManager);
  Remake(g_DialogueLines);
  g_pGuiEventHandler = &OnGUIEvent;
  g_bDragging = false;
  g_pDragControl = nullptr;
  g_fScrollRepeat = 0.0f;
  g_nLastMouseX = g_nLastMouseY = 0;
  g_fCaretBlink = 0.0f;
  g_nQueuedTutorial = -1;
  g_fQueuedTutorialDelay = 0.0f;
  g_bQueuedTutorialForce = g_bQueuedTutorialModal = false;
  for (int32_t& value : g_Progress) value = 0;
  g_fSoundVolume = g_fMusicVolume = 1.0f;
  g_bCustomCursorSetting = g_bCustomCursor = g_bFullScreen = 0;
  Remake(g_HighScores);
  Remake(g_HighScoreView);
  g_Users.clear();
  g_nCurrentUser = -1;
  ResetFileNotices();
}

void ResetGame() {
  // The heap objects first (sound is switched off before its manager goes), then what holds
  // pictures and meshes, then the managers those came from.
  ReleaseGlobals();
  Remake(g_Level);
  g_fTutorialHintDelay = 0;
  g_nBoardQuadVertices = 0;
  Remake(g_WalkZones);  // before the town, whose constructor fills them
  Remake(g_Town);
  Remake(g_TownDrawList);
  g_nTownDrawItems = 0;
  Remake(g_Back);
  g_pPictureSoundHook = nullptr;
  ResetInterface();
  ResetShell();
  Remake(g_ParticleManager);
  Remake(g_Fonts);
  Remake(g_ScratchAnim);
  Remake(g_MeshManager);
  Remake(g_TextureManager);
  Remake(g_PackFile);
}

void ResetAll() {
  ResetPlatform();
  ResetGame();
}

class FreshGlobals : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ResetAll(); }
  void OnTestEnd(const testing::TestInfo&) override { ResetAll(); }
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobals);
  return true;
}();

}  // namespace
