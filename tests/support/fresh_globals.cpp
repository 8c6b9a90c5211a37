// Every test starts from the game's state at program start and leaves it that way: a listener
// calls the owner of every global before and after each test, so a test binary passes run whole,
// in any shuffled order, or one test per process alike. It is linked into every test binary and
// registers itself; a test needs nothing to be covered.
//
// A new global needs an owner: a Reset function beside it in its module, listed below with the
// global's symbol. tests/globals/ fails, naming the symbol, for a global that has none.
#include "tests/support/fresh_globals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "base/folders.h"
#include "board/board_render.h"
#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/record_files.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "interface/tutorials.h"
#include "media/bitmap_font.h"
#include "media/mesh_manager.h"
#include "media/pack_file.h"
#include "media/particles.h"
#include "media/short_of_memory.h"
#include "media/sound.h"
#include "media/sprite_anim.h"
#include "media/string_table.h"
#include "media/texture_manager.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "platform/os.h"
#include "platform/record.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"
#include "scenes/town.h"
#include "shell/credits.h"
#include "shell/cursor.h"
#include "shell/device_hooks.h"
#include "shell/frame_move.h"
#include "shell/input.h"
#include "shell/loading.h"
#include "shell/memory_notice.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "shell/window.h"

namespace {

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

void RestoreRefusalHandler() { os::SetRefusalHandler(StartRefusalHandler()); }

}  // namespace

// The platform first: a test that stopped half-way (a failed ASSERT) may leave a window, a device
// and a headless run behind, and their shutdown calls back into the game. Then the heap objects
// (sound is switched off before its manager goes), then what holds pictures and meshes, then the
// managers those came from.
const std::vector<GlobalOwner>& GlobalOwners() {
  static const std::vector<GlobalOwner> kOwners = {
      {"app::Shutdown", &app::Shutdown, {"app::detail::S()::state"}},
      // The device's state goes with the device; the tests' switches and armed failures too.
      {"gfx::test::ResetAll",
       &gfx::test::ResetAll,
       {"gfx::device", "gfx::damage::tracker", "gfx::cached_start::start",
        "gfx::cached_start::enabled", "gfx::cached_start::saves", "gfx::layer::scrolling",
        "gfx::cache::textureVersions", "gfx::gl::glState", "gfx::gl::g_failing",
        "gfx::rasterizerThreads"}},
      {"RestoreEnvironment", &RestoreEnvironment, {}},
      {"os::Reset",
       &os::Reset,
       {"os::g_os", "os::g_nEndSignal", "os::g_bBoxUp", "os::g_bEndFromOutside"}},
      {"os::ResetFiles",
       &os::ResetFiles,
       {"os::g_lockedPath", "os::g_nLockFd", "os::g_bNoFolderReported"}},
      {"os::SetRefusalHandler (the log's, as before main)",
       &RestoreRefusalHandler,
       {"os::g_pRefusalHandler"}},
      {"audio::Reset", &audio::Reset, {"audio::s_defaultMode", "audio::s_faults"}},
      {"crt::Reset",
       &crt::Reset,
       {"crt::g_random", "crt::g_locale", "crt::g_bLocaleChosen", "crt::g_pLogSink",
        "crt::g_KeptLines", "crt::g_LostLines", "crt::g_bWritingLog", "crt::g_nFormatFaults"}},
      {"record::Reset", &record::Reset, {"record::tap"}},
      // The sound manager closes its device, which forgets it as the current one.
      {"ReleaseSound", &ReleaseSound, {"g_pSoundManager", "g_bSoundEnabled", "audio::s_current"}},
      {"ReleaseStrings", &ReleaseStrings, {"g_pStrings"}},
      {"ResetUsers", &ResetUsers, {"g_Users", "g_nCurrentUser"}},
      {"ResetLevel", &ResetLevel, {"g_Level", "g_fTutorialHintDelay"}},
      {"ResetBoardQuads", &ResetBoardQuads, {"g_BoardQuadVertices", "g_nBoardQuadVertices"}},
      {"ResetTown", &ResetTown, {"g_Town", "g_WalkZones"}},
      {"ResetTownDrawList", &ResetTownDrawList, {"g_TownDrawList", "g_nTownDrawItems"}},
      {"ResetBack", &ResetBack, {"g_Back"}},
      {"ResetPictureSoundHook", &ResetPictureSoundHook, {"g_pPictureSoundHook"}},
      // Events queued and never dispatched would reach the next test's first update.
      {"ResetInterfaceInput",
       &ResetInterfaceInput,
       {"g_PendingEvents", "g_pGuiEventHandler", "g_bDragging", "g_pDragControl", "g_fScrollRepeat",
        "g_nLastMouseX", "g_nLastMouseY", "g_fCaretBlink"}},
      {"ResetInterfaceManager", &ResetInterfaceManager, {"g_InterfaceManager"}},
      {"ResetDialogueLines", &ResetDialogueLines, {"g_DialogueLines"}},
      {"ResetTutorialQueue",
       &ResetTutorialQueue,
       {"g_nQueuedTutorial", "g_fQueuedTutorialDelay", "g_bQueuedTutorialForce",
        "g_bQueuedTutorialModal"}},
      {"ResetRecords",
       &ResetRecords,
       {"g_Progress", "g_fSoundVolume", "g_fMusicVolume", "g_bCustomCursorSetting",
        "g_bCustomCursor", "g_bFullScreen"}},
      {"ResetHighScores", &ResetHighScores, {"g_HighScores", "g_HighScoreView", "s_keptFile"}},
      {"ResetFileNotices", &ResetFileNotices, {"s_notices"}},
      {"ResetRecordFiles", &ResetRecordFiles, {"s_recordFiles"}},
      {"ResetLoadingState",
       &ResetLoadingState,
       {"g_fLoadingTimer", "g_bMoreGamesAvailable", "g_szMoreGamesTarget1",
        "g_szMoreGamesTarget2"}},
      {"ResetInputState", &ResetInputState, {"g_bMouseOutside", "g_bQuitting"}},
      {"ResetWorkArea", &ResetWorkArea, {"g_nWorkAreaWidth", "g_nWorkAreaHeight"}},
      {"ResetFullScreenNotice", &ResetFullScreenNotice, {"g_bToldNoFullScreen"}},
      {"ResetMemoryNotice", &ResetMemoryNotice, {"g_bToldShortOfMemory"}},
      {"ResetShortOfMemory", &ResetShortOfMemory, {"g_nShortOfMemory"}},
      {"ResetFolders", &ResetFolders, {"g_szAppPath", "g_szUserDataPath", "g_szTempFile"}},
      {"ResetDeviceHookState",
       &ResetDeviceHookState,
       {"g_wDeviceCaps", "g_pSprite", "g_mIdentity", "g_mOrtho", "g_Material"}},
      {"ResetCursors", &ResetCursors, {"g_CursorAnim", "g_CarriedItemAnim"}},
      {"ResetScreens", &ResetScreens, {"g_nScreen", "g_nScreenStep", "g_nScreenChanges"}},
      {"ResetTransitionState",
       &ResetTransitionState,
       {"g_Transition", "g_pCaptureTexture", "g_nFrameMesh", "g_nScreenMesh", "g_nFrameTexture",
        "g_FullScreenQuad", "g_fFlipScale", "g_vFlipAngles", "g_vFlipPosition"}},
      {"ResetFrameMoveState",
       &ResetFrameMoveState,
       {"g_nLeftButton",  "g_nRightButton", "g_bLeftDown",     "g_bRightDown",    "g_nMouseX",
        "g_nMouseY",      "g_bKeyPressed",  "g_LeftEdges",     "g_RightEdges",    "g_bTick25ms",
        "g_bTick50ms",    "g_bTick100ms",   "g_bTick250ms",    "g_bTick500ms",    "g_bTick1s",
        "g_fTickAcc25ms", "g_fTickAcc50ms", "g_fTickAcc100ms", "g_fTickAcc250ms", "g_fTickAcc500ms",
        "g_fTickAcc1s"}},
      {"ResetCreditsState", &ResetCreditsState, {"g_fCreditsTimer", "g_fMoreGames"}},
      {"ResetParticleManager", &ResetParticleManager, {"g_ParticleManager"}},
      {"ResetFonts", &ResetFonts, {"g_Fonts"}},
      {"ResetScratchAnim", &ResetScratchAnim, {"g_ScratchAnim"}},
      {"ResetMeshManager", &ResetMeshManager, {"g_MeshManager"}},
      {"ResetTextureManager", &ResetTextureManager, {"g_TextureManager"}},
      {"ResetPackFile", &ResetPackFile, {"g_PackFile"}},
      // What holds no state of the game: the same in every test whatever ran before.
      {"none: a constant made once at run time",
       nullptr,
       {"app::KeyFromName()::kNames", "audio::detail::MixerRender()::lb", "audio::s_noCalls",
        "UserLocale()::locale", "kEmptyText", "s_bRefusalsLogged"}},
      {"none: scratch kept only for its capacity, emptied before each use",
       nullptr,
       {"BlasterList()::list"}},
      {"none: the items' allocator, whose slots hold no game state", nullptr, {"Pool()::pool"}},
      {"none: true only while a refusal is being logged", nullptr, {"LogRefusal()::s_bInside"}},
      {"none: a temporary's name must never come back within the process",
       nullptr,
       {"os::CreateTemporary()::s_nCounter"}},
  };
  return kOwners;
}

void ResetAllGlobals() {
  for (const GlobalOwner& owner : GlobalOwners())
    if (owner.reset) owner.reset();
}

namespace {

class FreshGlobals : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ResetAllGlobals(); }
  void OnTestEnd(const testing::TestInfo&) override { ResetAllGlobals(); }
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobals);
  return true;
}();

}  // namespace
