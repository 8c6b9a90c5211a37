// The size the game's window really has. SDL takes a switch to full screen for done and from then
// on reports the desktop's size; on an X server without a window manager (a kiosk, a bare X)
// nothing resizes the window, which keeps its old size, and a picture made for the reported size
// is cut to the window's lower-left corner. The X server itself knows the window's size: it is
// the size of the GL context's drawable.
// The app's state first: X11's headers define words (None, Bool) that the game's headers use.
#include "platform/app_sdl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace app::detail {

bool X11WindowSize(int* width, int* height) {
  SDL_Window* window = S().window;
  if (!window || !S().context) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  // A context made through EGL has no GLX drawable: SDL's own size is all there is.
  // Whether the display has GLX is asked once: each asking is a trip to the X server.
  if (!display) return false;
  if (!S().glxKnown) S().glx = epoxy_has_glx(display), S().glxKnown = true;
  if (!S().glx) return false;
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!drawable) return false;
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  *width = int(w);
  *height = int(h);
  return true;
}

}  // namespace app::detail
