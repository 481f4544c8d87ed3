/*
 * Replaces Xlib's exiting error handler with one that sets a shared flag and returns; Watch clears
 * the flag, while Rearm and DestroyWindow leave it set.
 */
#include "platform/render/XErrorGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/log/Log.h"

namespace cw {

namespace {

bool g_lost = false;

int OnXError(::Display* display, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(display, e->error_code, text, sizeof text);
  // Logged for the first error after Watch; one lost window can cause many.
  if (!g_lost) Log::Warn("Display: the window is gone (X error: %s, request %d)", text, int(e->request_code));
  g_lost = true;
  return 0;
}

}  // namespace

void XErrorGuard::Watch() {
  g_lost = false;
  Rearm();
}

void XErrorGuard::Rearm() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetErrorHandler(&OnXError);
}

void XErrorGuard::DestroyWindow(SDL_Window* window) {
  if (!window) return;
  ::Display* display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // The display has to be fetched while the window still exists, for the XSync after it is
  // destroyed.
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
  Rearm();
  SDL_DestroyWindow(window);
  if (display) XSync(display, False);
}

bool XErrorGuard::lost() { return g_lost; }

}  // namespace cw
