#include "shell/winmain.h"

#include <cstdint>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/save_notice.h"
#include "media/short_of_memory.h"
#include "media/sound.h"
#include "media/string_table.h"
#include "platform/app.h"
#include "platform/crt.h"
#include "platform/memory.h"
#include "platform/os.h"
#include "shell/data_folder.h"
#include "shell/device_hooks.h"
#include "base/folders.h"
#include "shell/frame_state.h"
#include "shell/frame_move.h"
#include "shell/game_data.h"
#include "shell/input.h"
#include "base/log.h"
#include "shell/memory_notice.h"
#include "shell/screens.h"
#include "shell/transition.h"
#include "shell/window.h"

std::u16string GameDataFolder(const std::u16string& executableFolder) {
  if (executableFolder.empty() || os::Exists(executableFolder + u"Resources/"))
    return executableFolder;
  // An installed game: <prefix>/bin/orvandel with its data in <prefix>/share/orvandel/.
  const std::u16string installed = executableFolder + u"" ORVANDEL_DATA_FROM_BIN;
  return os::Exists(installed + u"Resources/") ? installed : executableFolder;
}

namespace {

void RegisterCallbacks() {
  app::Callbacks callbacks;
  callbacks.deviceCreated = OnCreateDevice;
  callbacks.deviceReset = OnResetDevice;
  callbacks.deviceLost = OnLostDevice;
  callbacks.deviceDestroyed = OnDestroyDevice;
  callbacks.frameMove = OnFrameMove;
  callbacks.frameRender = OnFrameRender;
  callbacks.keyboard = KeyboardProc;
  callbacks.mouse = OnMouse;
  callbacks.message = MsgProc;
  callbacks.windowClose = OnWindowClose;
  callbacks.toggleFullScreen = [] { ToggleFullScreen(); };
  callbacks.fullScreenRefused = RefuseFullScreen;
  callbacks.frameState = FrameStateName;
  app::SetCallbacks(callbacks);
}

// Window and device: without them nothing may run (no screen, no sound, no mode switch).
bool CreateWindowAndDevice(int argc, char** argv) {
  if (app::Init(argc, argv) < 0) {
    LogError("WinMain: video could not be started\n");
    return false;
  }
  std::u16string title = crt::Format(u"Orvandel - v%s", u"" ORVANDEL_VERSION);
  if (app::CreateMainWindow(title) < 0 || app::CreateDevice(true) < 0) {
    LogError("WinMain: no window or graphics device, the game cannot run\n");
    return false;
  }
  RecordWorkArea();
  return true;
}

void ApplyDisplaySettings() {
  if (g_bFullScreen) {
    ToggleFullScreen();
  } else if (g_nWorkAreaWidth <= 800 && g_nWorkAreaHeight <= 600) {
    g_bCustomCursorSetting = 1;
    LogError("Minimum Desktop Resolution found (800x600) ! Forcing custom mouse cursor !\n");
  }
}

// The window, the software rasterizer with its compiler and every picture and sound the game
// loads take about 400 MB of address space on top of what the program holds before its window
// opens (some 27 MB). Under limits of 400 to 430 MB starts ran short of a sound or a picture now
// and then, and with less the rasterizer's compiler aborts, in code the game cannot reach, when it
// finds no room for the code it makes; from 440 MB on 50 of 50 starts loaded everything, on Xvfb
// and offscreen. A start with less than 455 MB more (a limit of some 480 MB) is ended with a
// message instead (scripts/memory-floor counts the starts under each limit).
constexpr size_t kAddressSpaceNeeded = size_t(455) << 20;

bool EnoughAddressSpace() {
  if (memory::AddressSpaceLeft() >= kAddressSpaceNeeded) return true;
  const int limitMB = int(memory::AddressSpaceLimit() >> 20);
  const int neededMB = int((memory::AddressSpaceInUse() + kAddressSpaceNeeded) >> 20);
  LogError("WinMain: the address space is limited to %d MB, the game needs %d MB\n", limitMB,
           neededMB);
  os::ShowError(u"Orvandel",
                crt::Format(u"Orvandel cannot start: the memory it may use is limited to %d MB of "
                            u"address space, and it needs at least %d MB.",
                            limitMB, neededMB));
  return false;
}

}  // namespace

void RemoveInterruptedSaves() {
  if (int n = os::RemoveLeftoverTemporaries(g_szUserDataPath); n > 0)
    LogError("Removed %d temporary files left by saves a crash interrupted\n", n);
}

void InitGlobals() {
  g_Transition = ScreenTransition{};
  g_bKeyPressed = false;
  // g_mIdentity, g_Material and the capture texture's handle are constant-initialised.
  ResetFlipState();
  ResetFullScreenNotice();
  ResetMemoryNotice();
  ResetShortOfMemory();
  InitFullScreenQuad();
  ClearQueuedTutorial();
  // No window from an earlier run in the same process (the tests) holds the new one still.
  g_InterfaceManager.CloseAllWindows(true);
  g_InterfaceManager.Update(0.0f, 0.0f);
  ResetMouseButtons();
  g_fTickAcc25ms = g_fTickAcc50ms = g_fTickAcc100ms = 0.0f;
  g_fTickAcc250ms = g_fTickAcc500ms = g_fTickAcc1s = 0.0f;
  ClearTickFlags();
}

void ReleaseGlobals() {
  crt::RetryLogLines();  // the last chance for log lines a full disk kept out
  ReleaseSound();
  ReleaseStrings();
  ReleaseUsers();
}

int WinMain(int argc, char** argv) {
  memory::SetUpHeap();          // before the first thread
  os::InstallSignalHandlers();  // before the first write, which a file-size limit may stop
  crt::SeedRandom(os::TickCount());
  g_bCustomCursor = 0;
  g_bMouseOutside = false;
  g_bSoundEnabled = false;
  ResetFileNotices();
  ChooseFolders();
  if (!TakeFolderLock()) return 1;
  RemoveInterruptedSaves();
  // Before any window: without its data the game would open onto a black screen.
  if (!CheckGameData() || !EnoughAddressSpace()) return 1;
  // The graphics-runtime version check of the game's original platform has no meaning here: the
  // version is taken as the required one (9.0c), so its question box is never shown.
  g_wDeviceCaps = 0;
  RegisterCallbacks();
  InitGlobals();
  if (!CreateWindowAndDevice(argc, argv)) {
    ReleaseGlobals();
    app::Shutdown();
    return 1;
  }
  os::ShowSystemCursor(true);
  LoadUsers();
  LoadProgress();
  LoadSettings();
  ApplyDisplaySettings();
  // The sounds decode on worker threads while the first screens show; they are taken in by the
  // frame move once all are done.
  StartSoundLoading();
  ApplySoundVolumes(g_fSoundVolume, g_fMusicVolume);
  SetScreen(SCREEN_PUBLISHERS, 0, 0);
  int nExitCode = RunMainLoop();
  WarnUnsavedAtExit();
  ReleaseGlobals();
  app::Shutdown();
  return nExitCode;
}
