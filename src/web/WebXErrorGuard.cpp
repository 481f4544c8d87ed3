// The browser has no X server: nothing to guard, a window is never lost under the game.
#include <SDL.h>

#include "platform/render/XErrorGuard.h"

namespace cw {

void XErrorGuard::Watch() {}
void XErrorGuard::Rearm() {}
void XErrorGuard::DestroyWindow(SDL_Window* window) {
  if (window) SDL_DestroyWindow(window);
}
bool XErrorGuard::lost() { return false; }

}  // namespace cw
