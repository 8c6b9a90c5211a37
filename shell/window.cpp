#include "shell/window.h"

#include "base/log.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "interface/window_catalogue.h"
#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/os.h"

int g_nWorkAreaWidth = 0, g_nWorkAreaHeight = 0;

void ResetWorkArea() { g_nWorkAreaWidth = g_nWorkAreaHeight = 0; }

void RecordWorkArea() {
  os::Rect area = os::DesktopWorkArea();
  g_nWorkAreaWidth = area.width;
  g_nWorkAreaHeight = area.height;
}

int ToggleFullScreen() {
  app::PauseTime(true);
  app::PauseRendering(true);
  bool bWindowed = app::IsWindowed();
  int hr = app::SetWindowed(!bWindowed);
  if (hr < 0 && app::SetWindowed(bWindowed) < 0) {
    LogError("ToggleFullScreen: neither display mode could be set\n");
    app::RequestQuit(1);
  }
  app::PauseRendering(false);
  app::PauseTime(false);
  ShowWindowMode();
  SaveSettings();
  return hr;
}

void ShowWindowMode() {
  if (app::IsWindowed()) RecordWorkArea();
  g_bFullScreen = !app::IsWindowed();
  // The options window's full-screen check box, when it is open, shows the new mode.
  if (CInterfaceControl* pCheckBox = g_InterfaceManager.GetControl(1))
    pCheckBox->m_bChecked = g_bFullScreen;
}

bool g_bToldNoFullScreen = false;

void ResetFullScreenNotice() { g_bToldNoFullScreen = false; }

void RefuseFullScreen() {
  ShowWindowMode();
  if (g_bToldNoFullScreen || !g_InterfaceManager.GetWindow(WND_OPTIONS) ||
      g_InterfaceManager.GetWindow(WND_MESSAGE))
    return;
  g_bToldNoFullScreen = OpenWindow(g_WndMessageNoFullScreenDesc, ANIM_FADE) != nullptr;
}

namespace {

// A device that cannot hold 1024x1024 textures may draw the game wrongly: the player decides.
// (An OpenGL 3.3 device always can, so in practice the question is never asked.)
bool AcceptsDevice() {
  gfx::Caps caps = gfx::GetCaps();
  if (caps.maxTextureWidth <= 0 || caps.maxTextureHeight <= 0) return true;  // caps unknown
  if (caps.maxTextureWidth >= 1024 && caps.maxTextureHeight >= 1024) return true;
  std::u16string text =
      u"- Your graphics card doesn't support large textures (1024x1024) or it doesn't have enough "
      u"video memory\n\n The application may not work properly if run.  Do you wish to continue?";
  return os::AskYesNo(u"Minimum Requirements", text) == os::Answer::Yes;
}

}  // namespace

int RunMainLoop() {
  if (app::HasDevice() && !AcceptsDevice()) return gfx::kFail;
  return app::MainLoop();
}
