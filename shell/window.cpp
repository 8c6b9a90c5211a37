#include "shell/window.h"

#include "interface/records.h"
#include "platform/app.h"
#include "platform/os.h"
#include "shell/log.h"

int g_nWorkAreaWidth = 0, g_nWorkAreaHeight = 0;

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
  if (app::IsWindowed()) RecordWorkArea();
  app::PauseRendering(false);
  app::PauseTime(false);
  g_bFullScreen = !app::IsWindowed();
  // TODO: the options window's full-screen check box (control 1) follows g_bFullScreen.
  SaveSettings();
  return hr;
}

// Textures of 1024x1024 are guaranteed by the device the platform makes (GL 3.3), so the
// minimum-requirements question never needs asking.
// TODO: ask it anyway from the device's caps once the device reports them.
int RunMainLoop() { return app::MainLoop(); }
